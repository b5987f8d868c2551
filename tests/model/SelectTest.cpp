// Select operations: names, text forms, attribute values, moving and copying
// lists of selects.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxDefinitionSelect.h"
#include "Core/Kernel/KxProcessSelect.h"
#include "Core/Kernel/KxProductSelect.h"
#include "Core/Kernel/KxPropertySetDefinitionSelect.h"
#include "Core/Kernel/KxResourceSelect.h"
#include "Core/Product Extension/KxInterferenceSelect.h"
#include "Core/Product Extension/KxSpaceBoundarySelect.h"
#include "Core/Product Extension/KxSpatialReferenceSelect.h"
#include "Core/Kernel/KxPropertySet.h"
#include "HelperFunctions.h"
#include "KxCopySettings.h"
#include "LocalValues.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxCurveMeasureSelect.h"
#include "Resource/Geometry/KxCurveOnSurface.h"
#include "Resource/Geometry/KxSegmentIndexSelect.h"
#include "Resource/Geometry/KxTrimmingSelect.h"
#include "Resource/Geometry/KxVectorOrDirection.h"
#include "Resource/Material/KxMaterialSelect.h"
#include "Resource/Measure/KxMeasureValue.h"
#include "Resource/Measure/KxSimpleValue.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Presentation Appearance/KxSizeSelect.h"
#include "Resource/Topology/KxShell.h"
#include "Shared/Building Elements/KxWall.h"

using namespace zol::kx;

using details::Unset;
using core::kernel::KxDefinitionSelect;
using resource::geometry::KxTrimmingSelect;
using resource::measure::KxLengthMeasure;
using resource::presentationappearance::KxSizeSelect;

namespace {

using testsupport::withTypeName;

// Equality by ordering alone: two selects count as the same when neither sorts before the other.
// This asks only operator< of the select, so it works for nested selects too, and it sees the held
// value as well as the alternative only as far as that ordering does.
template <typename S>
bool sameSelect(S const& a, S const& b) {
  return !(a < b) && !(b < a);
}

}  // namespace

TEST(SelectNames, LookupIsExact) {
  // An empty `type` means the lookup finds nothing. That differs from finding NotSet, which is a
  // name like the others and gives an enumerator.
  struct Case {
    char const* name;
    std::optional<KxDefinitionSelect::Types> type;
  };
  // The refused names each differ from a valid one in a single way: the case of the letters, or
  // the Ifc prefix that belongs to the schema's name and not to the alternative's. Empty and null
  // names must both come back as no result.
  for (Case const& c : {Case{"ObjectDefinition", KxDefinitionSelect::Types::ObjectDefinition},
                        Case{"PropertyDefinition", KxDefinitionSelect::Types::PropertyDefinition},
                        Case{"NotSet", KxDefinitionSelect::Types::NotSet}, Case{"propertydefinition", std::nullopt},
                        Case{"IfcPropertyDefinition", std::nullopt}, Case{"", std::nullopt},
                        Case{nullptr, std::nullopt}}) {
    EXPECT_EQ(KxDefinitionSelect::enumFromName(c.name), c.type) << (c.name ? c.name : "null");
  }
  // The numbers themselves are pinned. NotSet is 2 and not 0, so a zero-initialised Types would
  // not mean "not set", and code that stores or compares the integers depends on this order.
  EXPECT_EQ(static_cast<int>(KxDefinitionSelect::Types::PropertyDefinition), 1);
  EXPECT_EQ(static_cast<int>(KxDefinitionSelect::Types::NotSet), 2);
  EXPECT_STREQ(KxDefinitionSelect::nameFromEnum(KxDefinitionSelect::Types::NotSet), "NotSet");
  EXPECT_STREQ(KxDefinitionSelect::nameFromEnum(KxDefinitionSelect::Types::ObjectDefinition), "ObjectDefinition");
}

// "Name(value)" switches to the named alternative and reads the value; a text
// that is not taken leaves the select exactly as it was.
TEST(SelectText, TypedFormsAreReadWholeOrNotAtAll) {
  // For a refused text, `type` and `valueText` repeat the starting state, LengthMeasure with
  // 2.500000, which is how a row shows that nothing changed.
  struct Case {
    char const* text;
    bool taken;
    KxSizeSelect::Types type;
    char const* valueText;  // getAsString(false) afterwards
  };
  using T = KxSizeSelect::Types;
  // The value runs up to the closing parenthesis that ends the text, so "DescriptiveMeasure(a(b))"
  // yields "a(b)", while a trailing space after the parenthesis is refused. "RatioMeasure(abc)" is
  // the telling row: its name is valid and its value is not, so the select must still be a
  // LengthMeasure afterwards and not an empty RatioMeasure.
  for (Case const& c : {Case{"LengthMeasure(3)", true, T::LengthMeasure, "3.000000"},
                        Case{"RatioMeasure(0.5)", true, T::RatioMeasure, "0.500000"},
                        Case{"DescriptiveMeasure(a(b))", true, T::DescriptiveMeasure, "a(b)"},
                        Case{"DescriptiveMeasure()", true, T::DescriptiveMeasure, ""},
                        Case{"LengthMeasure 3", false, T::LengthMeasure, "2.500000"},
                        Case{"LengthMeasure(3", false, T::LengthMeasure, "2.500000"},
                        Case{"LengthMeasure(3) ", false, T::LengthMeasure, "2.500000"},
                        Case{"Length(3)", false, T::LengthMeasure, "2.500000"},
                        Case{"LengthMeasure(abc)", false, T::LengthMeasure, "2.500000"},
                        Case{"RatioMeasure(abc)", false, T::LengthMeasure, "2.500000"},
                        Case{"NotSet()", false, T::LengthMeasure, "2.500000"},
                        Case{"(3)", false, T::LengthMeasure, "2.500000"},
                        Case{"", false, T::LengthMeasure, "2.500000"}}) {
    // A new select for each row keeps a taken text from becoming the starting state of the next.
    // No row sets 2.5, so that value afterwards can only be the old one.
    KxSizeSelect select(KxLengthMeasure(2.5));
    EXPECT_EQ(select.setFromString(c.text), c.taken) << c.text;
    EXPECT_EQ(select.type(), c.type) << c.text;
    EXPECT_EQ(select.getAsString(false), c.valueText) << c.text;
  }
  KxSizeSelect select(KxLengthMeasure(2.5));
  EXPECT_EQ(select.getAsString(true), "LengthMeasure(2.500000)");
  EXPECT_EQ(select.getAsString(false), "2.500000");
  // A select without an alternative has no text at all, even when the type name is asked for. An
  // empty DescriptiveMeasure, by contrast, has a text that is merely empty.
  EXPECT_EQ(KxSizeSelect().getAsString(true), std::nullopt);
}

TEST(SelectText, EntitiesAreNeverReadFromText) {
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  // The pointer is converted to the base class first, so that the constructor for the
  // ObjectDefinition alternative is the one chosen.
  KxDefinitionSelect select{std::shared_ptr<core::kernel::KxObjectDefinition>(wall)};
  EXPECT_FALSE(select.setFromString("ObjectDefinition(anything)"));
  EXPECT_EQ(select.type(), KxDefinitionSelect::Types::ObjectDefinition);
  // Comparing addresses shows that the refused text left the very same object in place, not an
  // equal or newly made one.
  EXPECT_EQ(select.getEntity(), wall.get());
  // An entity alternative gives no text although it is set, so a missing text does not prove that
  // a select is NotSet.
  EXPECT_EQ(select.getAsString(false), std::nullopt);
}

// Taking an alternative by name discards the held value, NotSet included.
TEST(SelectText, TypeNamesSwitchTheAlternative) {
  KxSizeSelect size(KxLengthMeasure(2.5));
  EXPECT_TRUE(size.setTypeFromString("RatioMeasure"));
  EXPECT_EQ(size.type(), KxSizeSelect::Types::RatioMeasure);
  // The 2.5 is not carried over from the length to the ratio: the new alternative starts from its
  // own default, which prints as 0.000000.
  EXPECT_EQ(size.getAsString(false), "0.000000");
  // A name in the wrong case is refused and leaves the alternative chosen just before.
  EXPECT_FALSE(size.setTypeFromString("ratiomeasure"));
  EXPECT_EQ(size.type(), KxSizeSelect::Types::RatioMeasure);
  EXPECT_TRUE(size.setTypeFromString("NotSet"));
  EXPECT_EQ(size.type(), KxSizeSelect::Types::NotSet);
  EXPECT_EQ(size.getAsString(false), std::nullopt);

  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  KxDefinitionSelect definition{std::shared_ptr<core::kernel::KxObjectDefinition>(wall)};
  EXPECT_TRUE(definition.setTypeFromString("NotSet"));
  EXPECT_EQ(definition.type(), KxDefinitionSelect::Types::NotSet);
  EXPECT_EQ(definition.getEntity(), nullptr);

  // Clearing by enumerator, on an existing select or in the constructor, must end in the same
  // state as clearing by name.
  KxSizeSelect cleared(KxLengthMeasure(1.0));
  cleared.set(KxSizeSelect::Types::NotSet);
  EXPECT_EQ(cleared.type(), KxSizeSelect::Types::NotSet);
  EXPECT_EQ(KxSizeSelect(KxSizeSelect::Types::NotSet).type(), KxSizeSelect::Types::NotSet);

  // A select of selects looks in its nested selects' names only.
  resource::measure::KxValue value;
  // The call succeeds, yet the outer select does not become NotSet: the name is found in the
  // nested derived measure select, so the outer type is DerivedMeasureValue around an unset inner
  // select. Code that asks whether such a value is empty has to look at the inner type as well.
  EXPECT_TRUE(value.setTypeFromString("NotSet"));
  EXPECT_EQ(value.type(), resource::measure::KxValue::Types::DerivedMeasureValue);
  EXPECT_EQ(value.DerivedMeasureValue().type(), resource::measure::KxDerivedMeasureValue::Types::NotSet);
}

TEST(SelectValue, ValueAlternativesCarryTheirTypeName) {
  EXPECT_EQ(KxTrimmingSelect().getLocalValue().index(), LocalValue::UnsetIndex);
  KxTrimmingSelect const held(resource::measure::KxParameterValue(0.5));
  LocalValue const value = held.getLocalValue();
  // The alternative ParameterValue travels as a plain number tagged with its schema name, "Ifc" in
  // front of the alternative's name. The tag is what lets setLocalValue find the alternative
  // again.
  EXPECT_TRUE(value == withTypeName(LocalValue(0.5), "IfcParameterValue"));

  auto const point = std::make_shared<resource::geometry::KxCartesianPoint>();
  auto const block = std::make_shared<resource::geometricmodel::KxBlock>();
  struct Case {
    LocalValue value;
    bool taken;
    KxTrimmingSelect::Types type;
  };
  using T = KxTrimmingSelect::Types;
  // A value alternative needs both the right type name and the right kind: the integer 1 is not
  // converted to a real for IfcParameterValue. Objects are placed by their class, so a point is
  // taken with or without a type name. A null object and Unset are refused, so this call is no way
  // to clear a select.
  std::vector<Case> const cases = {
      {value, true, T::ParameterValue},
      {LocalValue(0.5), false, T::NotSet},                                        // no type name
      {withTypeName(LocalValue(0.5), "If"), false, T::NotSet},                           // too short a type name
      {withTypeName(LocalValue(0.5), "IfcNotSet"), false, T::NotSet},
      {withTypeName(LocalValue(0.5), "IfcLengthMeasure"), false, T::NotSet},             // no such alternative
      {withTypeName(LocalValue(std::string("0.5")), "IfcParameterValue"), false, T::NotSet},  // wrong kind
      {withTypeName(LocalValue(std::int64_t{1}), "IfcParameterValue"), false, T::NotSet},
      {LocalValue(point), true, T::CartesianPoint},
      {withTypeName(LocalValue(point), "IfcCartesianPoint"), true, T::CartesianPoint},
      {LocalValue(block), false, T::NotSet},                                      // not a point
      {LocalValue(std::shared_ptr<KxBase>()), false, T::NotSet},
      {LocalValue(Unset{}), false, T::NotSet},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    KxTrimmingSelect select;
    EXPECT_EQ(select.setLocalValue(cases[i].value), cases[i].taken);
    EXPECT_EQ(select.type(), cases[i].type);
  }
  // The table starts from NotSet selects, where a half-done change could pass unseen. Here the
  // select already holds a point, which a refused value must leave alone and an accepted one must
  // replace.
  KxTrimmingSelect select(point);
  EXPECT_FALSE(select.setLocalValue(withTypeName(LocalValue(std::string("x")), "IfcParameterValue")));
  EXPECT_EQ(select.getEntity(), point.get());
  // Stops the test on failure, because the next line reads the parameter and needs that
  // alternative to be the current one.
  ASSERT_TRUE(select.setLocalValue(value));
  EXPECT_EQ(select.ParameterValue().value(), 0.5);
}

TEST(SelectValue, EntitiesTakeTheAlternativeOfTheirClass) {
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  auto const propertySet = std::make_shared<core::kernel::KxPropertySet>();
  auto const block = std::make_shared<resource::geometricmodel::KxBlock>();
  KxDefinitionSelect select;
  // Neither object is of an alternative's own class: a property set fits PropertyDefinition and a
  // wall fits ObjectDefinition through their base classes. The second value also replaces the
  // first across alternatives.
  ASSERT_TRUE(select.setLocalValue(LocalValue(propertySet)));
  EXPECT_EQ(select.type(), KxDefinitionSelect::Types::PropertyDefinition);
  EXPECT_EQ(select.getEntity(), propertySet.get());
  ASSERT_TRUE(select.setLocalValue(LocalValue(wall)));
  EXPECT_EQ(select.type(), KxDefinitionSelect::Types::ObjectDefinition);
  // The refused values cover an object of an unrelated class, a null object, no value, and a text
  // that happens to spell an alternative's name. The wall from the step before must survive each
  // of them.
  for (LocalValue refused : {LocalValue(block), LocalValue(std::shared_ptr<KxBase>()), LocalValue(Unset{}),
                             LocalValue(std::string("ObjectDefinition"))}) {
    EXPECT_FALSE(select.setLocalValue(std::move(refused)));
    EXPECT_EQ(select.getEntity(), wall.get());
  }
  EXPECT_TRUE(select.getLocalValue() == LocalValue(wall));
  // Entities carry no type name, unlike value alternatives; the object's own class is enough to
  // find the alternative on the way back.
  EXPECT_FALSE(select.getLocalValue().typeName());
}

// Nested selects: the value keeps the innermost alternative's type name and
// finds its way back through the nested selects.
TEST(SelectValue, NestedSelectsRoundTrip) {
  using resource::measure::KxValue;
  std::vector<KxValue> const values = {KxValue(resource::measure::KxSimpleValue(resource::measure::KxLabel("door"))),
                                       KxValue(resource::measure::KxMeasureValue(KxLengthMeasure(2.5)))};
  std::vector<char const*> const typeNames = {"IfcLabel", "IfcLengthMeasure"};
  for (std::size_t i = 0; i < values.size(); ++i) {
    LocalValue const value = values[i].getLocalValue();
    // Only the innermost name is kept: KxValue around KxSimpleValue around a label reports
    // "IfcLabel", with no trace of the level between. Setting the value must therefore search the
    // nested selects to rebuild both levels.
    EXPECT_EQ(value.typeName(), std::string(typeNames[i]));
    KxValue back;
    EXPECT_TRUE(back.setLocalValue(value)) << typeNames[i];
    EXPECT_EQ(back.type(), values[i].type()) << typeNames[i];
    // The type check above sees only the outer alternative; this comparison also covers what the
    // nested select holds.
    EXPECT_TRUE(sameSelect(back, values[i])) << typeNames[i];
  }
  KxValue refused;
  // A bare 2.5 could belong to many measures, so without a type name it is refused and not given
  // to some first match.
  EXPECT_FALSE(refused.setLocalValue(LocalValue(2.5)));  // no type name
  EXPECT_EQ(refused.type(), KxValue::Types::NotSet);
}

TEST(SelectLifetime, MovingLeavesTheSourceNotSet) {
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  KxDefinitionSelect source{std::shared_ptr<core::kernel::KxObjectDefinition>(wall)};
  KxDefinitionSelect const target(std::move(source));
  // The source is read after the move on purpose: its state is part of the contract here, and it
  // must hold neither the alternative nor the object.
  EXPECT_EQ(source.type(), KxDefinitionSelect::Types::NotSet);
  EXPECT_EQ(source.getEntity(), nullptr);
  EXPECT_EQ(target.getEntity(), wall.get());
}

TEST(SelectLifetime, CopySelectsTakesTheSourceLength) {
  std::vector<KxSizeSelect> const source = {KxSizeSelect(KxLengthMeasure(1.0)),
                                            KxSizeSelect(resource::measure::KxDescriptiveMeasure("wide")),
                                            KxSizeSelect()};
  // Against a source of three, the lengths make the target shrink, grow, stay as it is and start
  // from empty.
  for (std::size_t targetLength : {5u, 1u, 3u, 0u}) {
    // The filler is a RatioMeasure, an alternative the source does not contain, so an element left
    // uncopied shows up by its type. This matters most for the third one, which must be turned
    // back to NotSet.
    std::vector<KxSizeSelect> target(targetLength, KxSizeSelect(resource::measure::KxRatioMeasure(9.0)));
    KxCopySettings settings;
    copySelects(target, source, settings);
    // Must stop on failure, since the loop below indexes the target by the source's length.
    ASSERT_EQ(target.size(), source.size()) << targetLength;
    for (std::size_t i = 0; i < source.size(); ++i) {
      EXPECT_EQ(target[i].type(), source[i].type()) << targetLength << " " << i;
      EXPECT_TRUE(sameSelect(target[i], source[i])) << targetLength << " " << i;
    }
  }
}

namespace {

/// What a moved-from select holds: nothing, its alternative with that
/// alternative's empty value, or its alternative and value as they were.
enum class MovedFrom { NotSet, Emptied, Kept };

// The check is a std::function so that rows for different select classes fit into one vector; the
// class is known only inside moveRow.
struct MoveRow {
  std::string label;
  std::function<void()> check;
};

/// Moves a copy of held by construction and by assignment into a NotSet
/// target; the target takes the value, the source is left as the row says.
template <typename S>
MoveRow moveRow(std::string label, S const& held, MovedFrom construction, MovedFrom assignment) {
  // `held` is captured by copy because the check runs later, when the temporary passed to moveRow
  // is gone. An ASSERT inside leaves only this lambda, so the remaining rows still run.
  return {std::move(label), [held, construction, assignment] {
            // A NotSet select would make the comparisons below pass without testing a move. This
            // also catches a `holding` call that could not place its object.
            ASSERT_NE(held.type(), S::Types::NotSet);
            LocalValue const value = held.getLocalValue();
            auto const expectSource = [&](S const& source, MovedFrom after, char const* how) {
              EXPECT_EQ(source.type(), after == MovedFrom::NotSet ? S::Types::NotSet : held.type()) << how;
              // The expected remainder for Emptied is taken from a select newly made with the same
              // alternative, so each alternative defines its own empty value: no object, or an
              // empty index list.
              LocalValue const left = after == MovedFrom::NotSet  ? LocalValue(Unset{})
                                      : after == MovedFrom::Kept ? held.getLocalValue()
                                                                 : S(held.type()).getLocalValue();
              EXPECT_TRUE(source.getLocalValue() == left) << how;
            };
            S constructedFrom(held);
            S const constructed(std::move(constructedFrom));
            EXPECT_TRUE(constructed.getLocalValue() == value) << "construction";
            expectSource(constructedFrom, construction, "construction");

            // A second copy is needed, since the first has been moved from; `held` itself stays
            // untouched as the reference for both.
            S assignedFrom(held);
            S assigned;
            assigned = std::move(assignedFrom);
            EXPECT_TRUE(assigned.getLocalValue() == value) << "assignment";
            expectSource(assignedFrom, assignment, "assignment");
          }};
}

/// A select holding an object of the class with this IFC name, in the first
/// alternative that fits it.
template <typename S>
S holding(std::string const& ifcName) {
  S select;
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. On failure the select goes back as NotSet and its row then fails in the check.
  EXPECT_TRUE(select.setLocalValue(LocalValue(testsupport::make(ifcName)))) << ifcName;
  return select;
}

}  // namespace

TEST(SelectLifetime, MovedFromSourcesKeepWhatTheirSelectKeeps) {
  namespace kernel = core::kernel;
  namespace pe = core::productextension;
  namespace geometry = resource::geometry;
  using MovedFrom::Emptied;
  using MovedFrom::Kept;
  using MovedFrom::NotSet;
  // In each row the first state is for move construction, the second for move assignment. For the
  // wall in the DefinitionSelect row, construction leaves the source NotSet, while assignment
  // leaves its type at ObjectDefinition with no object behind it. Code that reuses an
  // assigned-from source must therefore test the object and not just the type.
  std::vector<MoveRow> const rows = {
      // Selects of objects: the assignment leaves the alternative without its object.
      moveRow("DefinitionSelect", holding<KxDefinitionSelect>("IfcWall"), NotSet, Emptied),
      moveRow("ProcessSelect", holding<kernel::KxProcessSelect>("IfcTask"), NotSet, Emptied),
      moveRow("ProductSelect", holding<kernel::KxProductSelect>("IfcWall"), NotSet, Emptied),
      moveRow("ResourceSelect", holding<kernel::KxResourceSelect>("IfcCrewResource"), NotSet, Emptied),
      moveRow("PropertySetDefinitionSelect", holding<kernel::KxPropertySetDefinitionSelect>("IfcPropertySet"), NotSet,
              Emptied),
      moveRow("InterferenceSelect", holding<pe::KxInterferenceSelect>("IfcWall"), NotSet, Emptied),
      moveRow("SpaceBoundarySelect", holding<pe::KxSpaceBoundarySelect>("IfcSpace"), NotSet, Emptied),
      moveRow("SpatialReferenceSelect", holding<pe::KxSpatialReferenceSelect>("IfcWall"), NotSet, Emptied),
      moveRow("Shell", holding<resource::topology::KxShell>("IfcClosedShell"), NotSet, Emptied),
      moveRow("MaterialSelect", holding<resource::material::KxMaterialSelect>("IfcMaterial"), NotSet, Emptied),
      // Geometry selects: the same for objects and index lists; numbers stay.
      moveRow("Axis2Placement", holding<geometry::KxAxis2Placement>("IfcAxis2Placement3D"), NotSet, Emptied),
      moveRow("CurveOnSurface", holding<geometry::KxCurveOnSurface>("IfcPcurve"), NotSet, Emptied),
      moveRow("VectorOrDirection", holding<geometry::KxVectorOrDirection>("IfcDirection"), NotSet, Emptied),
      moveRow("TrimmingSelect point", holding<KxTrimmingSelect>("IfcCartesianPoint"), NotSet, Emptied),
      moveRow("TrimmingSelect parameter", KxTrimmingSelect(resource::measure::KxParameterValue(0.5)), Kept, Kept),
      moveRow("SegmentIndexSelect line",
              geometry::KxSegmentIndexSelect(geometry::KxLineIndex(std::vector<std::int64_t>{1, 2, 3})), NotSet,
              Emptied),
      moveRow("SegmentIndexSelect arc",
              geometry::KxSegmentIndexSelect(geometry::KxArcIndex(std::array<std::int64_t, 3>{1, 2, 3})), NotSet,
              Emptied),
      moveRow("CurveMeasureSelect", geometry::KxCurveMeasureSelect(resource::measure::KxParameterValue(0.5)), Kept, Kept),
      // Size: a number stays in the source, a text moves out.
      moveRow("SizeSelect number", KxSizeSelect(KxLengthMeasure(2.5)), Kept, Kept),
      moveRow("SizeSelect text", KxSizeSelect(resource::measure::KxDescriptiveMeasure("wide")), NotSet, NotSet),
  };
  for (MoveRow const& row : rows) {
    SCOPED_TRACE(row.label);
    row.check();
  }
}
