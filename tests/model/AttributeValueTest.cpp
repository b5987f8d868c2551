// Attribute values by property identifier (getLocalValue / setLocalValue), and
// the other per-attribute answers: optionality, names, enumerated values and
// the list of value properties.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxRoot.h"
#include "LocalValues.h"
#include "Property.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Geometry/KxTrimmedCurve.h"
#include "Resource/Measure/KxSIUnit.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Topology/KxFaceBound.h"
#include "Resource/Utility/KxOwnerHistory.h"
#include "Shared/Building Elements/KxDoor.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Resource/Localization/Localization.h"

using namespace zol::kx;
using details::Nothing;
using details::Unset;
using core::kernel::KxObjectDefinition;
using core::kernel::KxRelAggregates;
using resource::geometry::KxBSplineCurveWithKnots;
using shared::buildingelements::KxWall;

namespace {

using testsupport::withTypeName;

}  // namespace

// What each kind of attribute reads as, set and unset.
TEST(AttributeValue, EachKindReadsAsItsAlternative) {
  // The wall supplies the optional, inverse and unknown names; the curve and the bound supply
  // required attributes, some of them left at their defaults.
  auto const wall = std::make_shared<KxWall>();
  zol::Guid const id = zol::Guid::generate();
  wall->setGlobalId(id);
  wall->setName("W1");
  auto const curve = std::make_shared<KxBSplineCurveWithKnots>();
  curve->setDegree(3);
  curve->setClosedCurve(zol::LogicalValue::Unknown);
  curve->setKnots({0.0, 1.0});
  auto const bound = std::make_shared<resource::topology::KxFaceBound>();
  struct Case {
    std::shared_ptr<KxBase> object;
    char const* attribute;
    LocalValue expected;
  };
  // The empty answers are distinct and must not be mixed up. Unset stands for an optional or a
  // single inverse without a value, Nothing for a name the class does not have, a null entity for
  // a required reference that is empty, and an empty list for a list or an inverse set without
  // elements.
  std::vector<Case> const cases = {
      {wall, "GlobalId", LocalValue(id)},
      {wall, "OwnerHistory", LocalValue(Unset{})},  // an empty optional reference
      {wall, "Name", LocalValue(std::string("W1"))},
      {wall, "Description", LocalValue(Unset{})},
      {wall, "PredefinedType", LocalValue(Unset{})},
      {wall, "IsDefinedBy", LocalValue(LocalValue::List{})},  // an inverse set
      {wall, "IsTypedBy", LocalValue(Unset{})},               // an empty single inverse
      {wall, "NoSuchAttribute", LocalValue(Nothing{})},
      {wall, "name", LocalValue(Nothing{})},
      {curve, "Degree", LocalValue(std::int64_t{3})},
      {curve, "CurveForm", LocalValue(std::string("UNSPECIFIED"))},  // a new enumeration holds its last name
      {curve, "ClosedCurve", LocalValue(zol::LogicalValue::Unknown)},
      {curve, "ControlPointsList", LocalValue(LocalValue::List{})},
      {curve, "Knots", LocalValue(LocalValue::List{LocalValue(0.0), LocalValue(1.0)})},
      {bound, "Bound", LocalValue(std::shared_ptr<KxBase>())},  // an empty required reference
      {bound, "Orientation", LocalValue(false)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.object->className()) + "." + c.attribute);
    LocalValue const value = c.object->getLocalValue(c.attribute);
    // Compared apart from the value so that a failure shows which alternative came back; the check
    // below can only say true or false.
    EXPECT_EQ(value.index(), c.expected.index());
    EXPECT_TRUE(value == c.expected);
  }
}

// The wall sees its relation through IsTypedBy without keeping it alive. When the last owner lets
// go, the attribute reads as Unset and not as a null entity.
TEST(AttributeValue, ExpiredSingleInverseReadsAsUnset) {
  auto const wall = std::make_shared<KxWall>();
  auto relation = std::make_shared<core::kernel::KxRelDefinesByType>();
  // The wall is not written directly; its inverse attribute is filled from the relation's side.
  relation->setRelatedObjects({wall});
  relation->updateInverseAttributes();
  {
    // This value holds a shared pointer to the relation, so it has to leave scope before the reset
    // below. If it lived on, the relation would not expire and the last check would fail.
    LocalValue const live = wall->getLocalValue("IsTypedBy");
    ASSERT_EQ(live.index(), LocalValue::EntityIndex);
    EXPECT_EQ(live.get<std::shared_ptr<KxBase>>(), relation);
  }
  relation.reset();
  EXPECT_EQ(wall->getLocalValue("IsTypedBy").index(), LocalValue::UnsetIndex);
}

// Writes that fit the attribute are taken; every other write answers false
// and leaves the attribute exactly as it was.
TEST(AttributeValue, SettersTakeFittingValuesAndRefuseTheRest) {
  auto const owner = std::make_shared<resource::utility::KxOwnerHistory>();
  // An entity of the wrong class for OwnerHistory: the write must look at the class of the object
  // and not merely see that an entity was given.
  auto const otherWall = std::make_shared<KxWall>();
  zol::Guid const id = zol::Guid::generate();
  // Object and value both come from functions, so every row works on its own object and on a value
  // that can be moved away without changing the table.
  struct Case {
    std::function<std::shared_ptr<KxBase>()> make;  // the object before the write
    char const* attribute;
    std::function<LocalValue()> value;
    bool taken;
    LocalValue after;  // what the attribute reads as afterwards
  };
  // Turns a set-up step into a factory. The inner lambda copies setUp, because it runs long after
  // this call has returned. The set-ups that capture by reference use owner and id, which outlive
  // the table.
  auto const wallWith = [&](std::function<void(KxWall&)> setUp) {
    return [=] {
      auto wall = std::make_shared<KxWall>();
      setUp(*wall);
      return std::shared_ptr<KxBase>(wall);
    };
  };
  auto const named = wallWith([](KxWall& w) { w.setName("old"); });
  auto const owned = wallWith([&](KxWall& w) { w.setOwnerHistory(owner); });
  auto const identified = wallWith([&](KxWall& w) { w.setGlobalId(id); });
  // Starts from a name other than the ones written, so a refused write (still MOVABLE) differs
  // from a cleared attribute and from a taken write.
  auto const typedWall = wallWith([](KxWall& w) { w.setPredefinedType(shared::buildingelements::KxWallTypeEnum::MOVABLE); });
  // ClosedCurve is not set here; it reads False by default, which is the value expected after the
  // refused bool.
  auto const curve = [] {
    auto c = std::make_shared<KxBSplineCurveWithKnots>();
    c->setDegree(2);
    c->setCurveForm(resource::geometry::KxBSplineCurveForm::ELLIPTIC_ARC);
    return std::shared_ptr<KxBase>(c);
  };
  // Alternatives are not converted into one another: Degree refuses 4.0 although it is a whole
  // number, and ClosedCurve, a logical, refuses a bool. Unset clears optional attributes and is
  // refused by GlobalId, Degree and CurveForm, which are required. For the optional OwnerHistory
  // an empty pointer counts as clearing and reads back as Unset. NOSUCHTYPE is tried on a set and
  // on an unset PredefinedType, since a refusal must neither clear nor fill it.
  std::vector<Case> const cases = {
      {identified, "GlobalId", [] { return LocalValue(Unset{}); }, false, LocalValue(id)},
      {identified, "GlobalId", [] { return LocalValue(std::string("x")); }, false, LocalValue(id)},
      {identified, "GlobalId", [] { return LocalValue(zol::Guid()); }, true, LocalValue(zol::Guid())},
      {owned, "OwnerHistory", [] { return LocalValue(Unset{}); }, true, LocalValue(Unset{})},
      {owned, "OwnerHistory", [&] { return LocalValue(otherWall); }, false, LocalValue(owner)},
      {owned, "OwnerHistory", [] { return LocalValue(std::shared_ptr<KxBase>()); }, true, LocalValue(Unset{})},
      {owned, "OwnerHistory", [] { return LocalValue(2.0); }, false, LocalValue(owner)},
      {named, "Name", [] { return LocalValue(Unset{}); }, true, LocalValue(Unset{})},
      {named, "Name", [] { return LocalValue(std::string("new")); }, true, LocalValue(std::string("new"))},
      {named, "Name", [] { return LocalValue(1.0); }, false, LocalValue(std::string("old"))},
      {typedWall, "PredefinedType", [] { return LocalValue(std::string("NOSUCHTYPE")); }, false,
       LocalValue(std::string("MOVABLE"))},
      {wallWith([](KxWall&) {}), "PredefinedType", [] { return LocalValue(std::string("NOSUCHTYPE")); }, false,
       LocalValue(Unset{})},
      {typedWall, "PredefinedType", [] { return LocalValue(std::string("SOLIDWALL")); }, true,
       LocalValue(std::string("SOLIDWALL"))},
      {typedWall, "PredefinedType", [] { return LocalValue(Unset{}); }, true, LocalValue(Unset{})},
      {curve, "Degree", [] { return LocalValue(std::int64_t{4}); }, true, LocalValue(std::int64_t{4})},
      {curve, "Degree", [] { return LocalValue(4.0); }, false, LocalValue(std::int64_t{2})},
      {curve, "Degree", [] { return LocalValue(Unset{}); }, false, LocalValue(std::int64_t{2})},
      {curve, "CurveForm", [] { return LocalValue(std::string("POLYLINE_FORM")); }, true,
       LocalValue(std::string("POLYLINE_FORM"))},
      {curve, "CurveForm", [] { return LocalValue(std::string("polyline_form")); }, false,
       LocalValue(std::string("ELLIPTIC_ARC"))},
      {curve, "CurveForm", [] { return LocalValue(Unset{}); }, false, LocalValue(std::string("ELLIPTIC_ARC"))},
      {curve, "ClosedCurve", [] { return LocalValue(zol::LogicalValue::Unknown); }, true,
       LocalValue(zol::LogicalValue::Unknown)},
      {curve, "ClosedCurve", [] { return LocalValue(true); }, false, LocalValue(zol::LogicalValue::False)},
      // Inverse and unknown names are not written.
      {named, "IsTypedBy", [] { return LocalValue(Unset{}); }, false, LocalValue(Unset{})},
      {named, "NoSuchAttribute", [] { return LocalValue(1.0); }, false, LocalValue(Nothing{})},
  };
  for (Case const& c : cases) {
    auto const object = c.make();
    LocalValue value = c.value();
    // The trace text takes the index now, before the value is moved into the setter below.
    SCOPED_TRACE(std::string(object->className()) + "." + c.attribute + " <- alternative " +
                 std::to_string(value.index()));
    EXPECT_EQ(object->setLocalValue(std::move(value), c.attribute), c.taken);
    // Checks the effect apart from the answer: a write that answers false but stores something
    // fails here, as does one that answers true and stores nothing.
    EXPECT_TRUE(object->getLocalValue(c.attribute) == c.after);
  }
}

// A list is taken as a whole or refused as a whole: one element that does not fit leaves the old
// list in place.
TEST(AttributeValue, ReferenceListsConvertElementByElement) {
  auto const wall = std::make_shared<KxWall>();
  auto const door = std::make_shared<shared::buildingelements::KxDoor>();
  auto const block = std::make_shared<resource::geometricmodel::KxBlock>();
  auto const relation = std::make_shared<KxRelAggregates>();
  relation->setRelatedObjects({wall});
  using Objects = std::vector<std::shared_ptr<KxObjectDefinition>>;
  // These rows share one relation, so their order matters: a refused row expects the list that the
  // last taken row left behind.
  struct Case {
    LocalValue::List list;
    bool taken;
    Objects after;
  };
  // The second row leaves {wall, nullptr}, and the three refused rows after it must keep exactly
  // that. Two of them begin with a fitting door, so a door in the result would show that elements
  // were stored before the whole list had been checked. An empty pointer is a fitting element,
  // while Unset is not.
  std::vector<Case> const cases = {
      {{LocalValue(wall), LocalValue(door)}, true, Objects{wall, door}},
      {{LocalValue(wall), LocalValue(std::shared_ptr<KxBase>())}, true, Objects{wall, nullptr}},  // length kept
      {{LocalValue(wall), LocalValue(block)}, false, Objects{wall, nullptr}},  // a block is no object definition
      {{LocalValue(door), LocalValue(1.0)}, false, Objects{wall, nullptr}},
      {{LocalValue(door), LocalValue(Unset{})}, false, Objects{wall, nullptr}},
      {{}, true, Objects{}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The row's index is the only mark that tells the rows apart in a failure message.
    SCOPED_TRACE(i);
    EXPECT_EQ(relation->setLocalValue(LocalValue(cases[i].list), "RelatedObjects"), cases[i].taken);
    EXPECT_EQ(relation->RelatedObjects(), cases[i].after);
  }
  // A required reference refuses unset and another class, takes an empty pointer.
  relation->setRelatingObject(wall);
  EXPECT_FALSE(relation->setLocalValue(LocalValue(Unset{}), "RelatingObject"));
  EXPECT_FALSE(relation->setLocalValue(LocalValue(block), "RelatingObject"));
  EXPECT_EQ(relation->RelatingObject(), wall);
  EXPECT_TRUE(relation->setLocalValue(LocalValue(std::shared_ptr<KxBase>()), "RelatingObject"));
  EXPECT_EQ(relation->RelatingObject(), nullptr);
  // Being required only means that Unset is refused. An empty pointer can be stored, and it reads
  // back as an entity that is null, not as Unset.
  LocalValue const empty = relation->getLocalValue("RelatingObject");
  ASSERT_EQ(empty.index(), LocalValue::EntityIndex);
  EXPECT_EQ(empty.get<std::shared_ptr<KxBase>>(), nullptr);

  // An unset optional list reads unset; a present empty one as an empty list.
  auto const person = std::make_shared<resource::actor::KxPerson>();
  EXPECT_EQ(person->getLocalValue("Roles").index(), LocalValue::UnsetIndex);
  ASSERT_TRUE(person->setLocalValue(LocalValue(LocalValue::List{}), "Roles"));
  EXPECT_TRUE(person->getLocalValue("Roles") == LocalValue(LocalValue::List{}));
  // Unset takes the present but empty list away again, so Roles() gives no vector at all.
  EXPECT_TRUE(person->setLocalValue(LocalValue(Unset{}), "Roles"));
  EXPECT_EQ(person->Roles(), std::nullopt);
}

// Several alternatives of a select can share one kind of value, so the value alone does not say
// which is meant. Reading adds the type name, and writing a measure needs it: 2.5 named
// IfcLengthMeasure goes in and comes back with the same name.
TEST(AttributeValue, SelectAttributesCarryTheirTypeName) {
  using resource::presentationappearance::KxSizeSelect;
  auto const style = std::make_shared<resource::presentationappearance::KxCurveStyle>();
  EXPECT_EQ(style->getLocalValue("CurveWidth").index(), LocalValue::UnsetIndex);
  ASSERT_TRUE(style->setLocalValue(withTypeName(LocalValue(2.5), "IfcLengthMeasure"), "CurveWidth"));
  LocalValue const width = style->getLocalValue("CurveWidth");
  EXPECT_TRUE(width == withTypeName(LocalValue(2.5), "IfcLengthMeasure"));

  auto const circle = std::make_shared<resource::geometry::KxCircle>();
  circle->setRadius(2.5);
  EXPECT_TRUE(circle->getLocalValue("Radius") == LocalValue(2.5));  // no type name outside selects

  struct Case {
    LocalValue value;
    char const* why;
  };
  // Name and kind both have to fit. The text "2.5" is not converted to a real although its type
  // name is right, and 3.0 finds no alternative without a known name. Where the number itself is a
  // real it is 3.0 and not the held 2.5, so a value taken by mistake would show.
  std::vector<Case> const refused = {
      {withTypeName(LocalValue(std::string("2.5")), "IfcLengthMeasure"), "wrong kind for the named alternative"},
      {LocalValue(3.0), "no type name"},
      {withTypeName(LocalValue(3.0), "IfcNoSuchMeasure"), "unknown type name"},
  };
  for (Case const& c : refused) {
    EXPECT_FALSE(style->setLocalValue(c.value, "CurveWidth")) << c.why;
    EXPECT_EQ(style->CurveWidth().type(), KxSizeSelect::Types::LengthMeasure) << c.why;
    EXPECT_EQ(style->CurveWidth().LengthMeasure().value(), 2.5) << c.why;
  }

  // A select of entities only takes no text.
  auto const map = std::make_shared<resource::geometry::KxRepresentationMap>();
  auto const placement = std::make_shared<resource::geometry::KxAxis2Placement3D>();
  // An entity goes in without a type name, unlike the measures above.
  ASSERT_TRUE(map->setLocalValue(LocalValue(placement), "MappingOrigin"));
  // Even a text that resembles the name of an alternative is refused; the select wants the object
  // itself.
  EXPECT_FALSE(map->setLocalValue(LocalValue(std::string("Axis2Placement3D")), "MappingOrigin"));
  // Compares addresses, so the select must still refer to the very same placement and not to an
  // equal one.
  EXPECT_EQ(map->MappingOrigin().getEntity(), placement.get());
}

// Every select attribute of every concrete class, as the schema gives them:
// unset clears an optional one (NotSet reads back as unset) and is refused by
// a required one, which keeps its value.
TEST(AttributeValue, UnsetClearsOptionalSelectsOnly) {
  // One select attribute with a value it accepts. The kind decides how that value is built; what
  // names the entity class to make or, for the other kinds, the type name to attach.
  struct Row {
    char const* ifcName;
    char const* attribute;
    bool optional;
    std::string_view kind;
    char const* what;
  };
  // The included file supplies the initialisers, so its rows have to follow the field order of
  // Row.
  static constexpr Row rows[] = {
#include "SelectAttributes.inc"
  };
  // Builds a value that the row's attribute must accept. Any kind not named here ends up as a
  // logical, so a further kind needs its own branch.
  auto const taken = [](Row const& row) {
    if (row.kind == "entity") return LocalValue(testsupport::make(row.what));
    LocalValue value = row.kind == "real"      ? LocalValue(1.5)
                       : row.kind == "integer" ? LocalValue(std::int64_t{2})
                       : row.kind == "text"    ? LocalValue(std::string("x"))
                       : row.kind == "bool"    ? LocalValue(true)
                                               : LocalValue(zol::LogicalValue::True);
    return withTypeName(std::move(value), row.what);
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(std::string(row.ifcName) + "." + row.attribute);
    // This object stays unwritten until its default has been read and offered to a second new
    // object; only then is it filled.
    auto const object = testsupport::make(row.ifcName);
    ASSERT_TRUE(object);
    zol::object::PropertyId const id(row.attribute);
    EXPECT_EQ(object->isOptional(id), row.optional);
    // What a fresh object reads, it takes back when the attribute is optional.
    EXPECT_EQ(testsupport::make(row.ifcName)->setLocalValue(object->getLocalValue(id), id), row.optional);

    // Noted with EXPECT and kept, so that a failing row is reported and the remaining rows still
    // run.
    bool const set = object->setLocalValue(taken(row), id);
    EXPECT_TRUE(set);
    // Read before the attempt to clear, because a required select must afterwards still equal
    // exactly this value.
    LocalValue const held = object->getLocalValue(id);
    EXPECT_NE(held.index(), LocalValue::UnsetIndex);
    // The checks below presuppose a held value, so they are left out for a row whose write was
    // refused.
    if (!set) continue;
    // Answer and effect must agree: an optional select answers true and then reads Unset, a
    // required one answers false and keeps what it held.
    EXPECT_EQ(object->setLocalValue(LocalValue(Unset{}), id), row.optional);
    if (row.optional) EXPECT_EQ(object->getLocalValue(id).index(), LocalValue::UnsetIndex);
    else EXPECT_TRUE(object->getLocalValue(id) == held);
  }
}

// Trim1 mixes both sorts of alternative in one list: the parameter carries its type name and the
// point is a plain entity.
TEST(AttributeValue, SelectListsRoundTripAndRefuseNotSetElements) {
  using resource::geometry::KxTrimmingSelect;
  auto const point = std::make_shared<resource::geometry::KxCartesianPoint>();
  auto const curve = std::make_shared<resource::geometry::KxTrimmedCurve>();
  curve->setTrim1({KxTrimmingSelect(resource::measure::KxParameterValue(0.5)), KxTrimmingSelect(point)});
  LocalValue const trim = curve->getLocalValue("Trim1");
  EXPECT_TRUE(trim == LocalValue(LocalValue::List{withTypeName(LocalValue(0.5), "IfcParameterValue"), LocalValue(point)}));

  // A new curve, so that an equal list can only come from the write and was not there before.
  auto const copy = std::make_shared<resource::geometry::KxTrimmedCurve>();
  EXPECT_TRUE(copy->setLocalValue(trim, "Trim1"));
  EXPECT_TRUE(copy->getLocalValue("Trim1") == trim);
  // The first element would fit and only the second is Unset; the whole list is refused, and the
  // next check finds the earlier one unchanged.
  EXPECT_FALSE(copy->setLocalValue(LocalValue(LocalValue::List{LocalValue(point), LocalValue(Unset{})}), "Trim1"));
  EXPECT_TRUE(copy->getLocalValue("Trim1") == trim);
}

// Whatever getLocalValue gives for a set attribute, setLocalValue takes back.
TEST(AttributeValue, ValuesRoundTrip) {
  auto const wall = std::make_shared<KxWall>();
  wall->setGlobalId(zol::Guid::generate());
  wall->setOwnerHistory(std::make_shared<resource::utility::KxOwnerHistory>());
  wall->setName("N");
  wall->setTag("T");
  wall->setPredefinedType(shared::buildingelements::KxWallTypeEnum::SHEAR);
  auto const curve = std::make_shared<KxBSplineCurveWithKnots>();
  curve->setDegree(-3);
  curve->setClosedCurve(zol::LogicalValue::True);
  curve->setKnots({0.5, 1.5});
  curve->setKnotMultiplicities({1, 2});
  curve->setControlPointsList({std::make_shared<resource::geometry::KxCartesianPoint>()});
  // The wall brings an id, texts and an enumeration; the curve brings integers, a logical and
  // lists of numbers.
  for (auto const& object : std::vector<std::shared_ptr<KxBase>>{wall, curve}) {
    auto const target = object->shallowCopy();
    ASSERT_TRUE(target);
    for (auto const& property : object->getLocalProperties()) {
      SCOPED_TRACE(std::string(object->className()) + "." + property->id.name);
      LocalValue const value = object->getLocalValue(property->id);
      // Attributes without a value are passed over, since the round trip is about values that are
      // present.
      if (value.index() == LocalValue::UnsetIndex) continue;
      EXPECT_TRUE(target->setLocalValue(value, property->id));
      EXPECT_TRUE(target->getLocalValue(property->id) == value);
    }
  }
}

// A false answer has more than one meaning: the attribute is required, is an inverse, or is not
// known under that exact name. It does not prove that the attribute exists.
TEST(AttributeValue, OptionalityFollowsTheSchema) {
  auto const wall = std::make_shared<KxWall>();
  auto const curve = std::make_shared<KxBSplineCurveWithKnots>();
  struct Case {
    std::shared_ptr<KxBase> object;
    char const* attribute;
    bool optional;
  };
  for (Case const& c : {Case{wall, "GlobalId", false}, Case{wall, "OwnerHistory", true}, Case{wall, "Name", true},
                        Case{wall, "PredefinedType", true}, Case{wall, "Tag", true}, Case{wall, "IsDefinedBy", false},
                        Case{wall, "name", false}, Case{wall, "NoSuchAttribute", false}, Case{curve, "Degree", false},
                        Case{curve, "CurveForm", false}}) {
    EXPECT_EQ(c.object->isOptional(c.attribute), c.optional) << c.attribute;
  }
}

// Enumeration attributes answer with their names also on subclasses of the
// class that declares them.
TEST(AttributeValue, EnumeratedValuesIncludeInheritedAttributes) {
  // In IFC, CurveForm belongs to the B-spline curve and UnitType to the named unit, so these two
  // are the inherited cases here; KnotSpec belongs to the class itself.
  auto const curve = std::make_shared<KxBSplineCurveWithKnots>();
  auto const unit = std::make_shared<resource::measure::KxSIUnit>();
  auto const wall = std::make_shared<KxWall>();
  struct Case {
    std::shared_ptr<KxBase> object;
    char const* attribute;
    std::vector<std::string> names;  // empty: no enumerated values
  };
  // The names of CurveForm are written out, which fixes their content and order. The other
  // enumerations are compared with their own enumNames().
  std::vector<Case> const cases = {
      {curve, "CurveForm",
       {"CIRCULAR_ARC", "ELLIPTIC_ARC", "HYPERBOLIC_ARC", "PARABOLIC_ARC", "POLYLINE_FORM", "UNSPECIFIED"}},
      {curve, "KnotSpec", resource::geometry::KxKnotType::enumNames()},
      {unit, "UnitType", resource::measure::KxUnitEnum::enumNames()},
      {unit, "Name", resource::measure::KxSIUnitName::enumNames()},
      {unit, "Prefix", resource::measure::KxSIPrefix::enumNames()},
      {wall, "PredefinedType", shared::buildingelements::KxWallTypeEnum::enumNames()},
      {curve, "Degree", {}},
      {wall, "Name", {}},
      {wall, "NoSuchAttribute", {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.object->className()) + "." + c.attribute);
    // Both answers have to agree: no enumerated values means false here and an empty list below,
    // for a plain attribute as well as for an unknown name.
    EXPECT_EQ(c.object->hasEnumeratedValues(c.attribute), !c.names.empty());
    EXPECT_EQ(c.object->getEnumeratedValues(c.attribute), c.names);
  }
}

TEST(AttributeValue, LocalPropertiesListValueAttributesOnly) {
  // Collects the names in listing order and checks on the way that each property refers back to
  // the object it was asked from.
  auto const names = [](std::shared_ptr<KxBase> const& object) {
    std::vector<std::string> result;
    for (auto const& property : object->getLocalProperties()) {
      EXPECT_EQ(property->owner, object);
      result.push_back(property->id.name);
    }
    return result;
  };
  // The vectors are compared in order, so the order of the attributes counts as well. OwnerHistory
  // is absent because it is a reference.
  EXPECT_EQ(names(std::make_shared<core::kernel::KxRoot>()), (std::vector<std::string>{"GlobalId", "Name", "Description"}));
  // The three names of the root come first and the wall's own PredefinedType last.
  EXPECT_EQ(names(std::make_shared<KxWall>()),
            (std::vector<std::string>{"GlobalId", "Name", "Description", "ObjectType", "Tag", "PredefinedType"}));
  // No references, lists of references, selects or select lists.
  EXPECT_EQ(names(std::make_shared<resource::actor::KxPerson>()),
            (std::vector<std::string>{"Identification", "FamilyName", "GivenName", "MiddleNames", "PrefixTitles",
                                      "SuffixTitles"}));
  EXPECT_EQ(names(std::make_shared<resource::geometry::KxTrimmedCurve>()),
            (std::vector<std::string>{"SenseAgreement", "MasterRepresentation"}));
  // CurveWidth is missing because it is a select, although it can hold a plain measure.
  EXPECT_EQ(names(std::make_shared<resource::presentationappearance::KxCurveStyle>()),
            (std::vector<std::string>{"Name", "ModelOrDraughting"}));
}

TEST(AttributeValue, PropertyNamesAreLocalisedInContextOrder) {
  auto const wall = std::make_shared<KxWall>();
  // Without a translation, name and description both fall back to the attribute's own name; an
  // unknown attribute gives an empty text for both.
  EXPECT_EQ(wall->getPropertyName("Name"), "Name");
  EXPECT_EQ(wall->getPropertyDescription("Name"), "Name");
  EXPECT_EQ(wall->getPropertyName("IsDefinedBy"), "IsDefinedBy");  // inverse attributes have names too
  EXPECT_EQ(wall->getPropertyName("NoSuchAttribute"), "");
  EXPECT_EQ(wall->getPropertyDescription("NoSuchAttribute"), "");

  using zol::localization::Dictionaries;
  // The dictionaries are static state shared with other tests in the process, so the contexts are
  // kept here and put back at the end. The checks in between use EXPECT, which goes on after a
  // failure, so the restoring lines are still reached.
  std::vector<std::string> const savedContexts = Dictionaries::getContexts("IFC");
  // The order decides which translation wins. Description is translated in both contexts and takes
  // "Beschreibung" from the first; Name has a usable entry only in the second and is found there.
  Dictionaries::setContexts("IFC", {"first", "second"});
  Dictionaries::addTranslation("second", "IfcRoot.Name", "Bezeichnung");
  Dictionaries::addTranslation("first", "IfcRoot.Description", "Beschreibung");
  Dictionaries::addTranslation("second", "IfcRoot.Description", "Erklaerung");
  // The description has its own key, made of the attribute's key and the ending _Description.
  Dictionaries::addTranslation("second", "IfcRoot.Name_Description", "Der Name");
  Dictionaries::addTranslation("first", "IfcWall.Name", "not the declaring class");
  struct Case {
    char const* attribute;
    std::string name;
    std::string description;
  };
  // Name and description are looked up separately: Description has a translated name but no entry
  // for its description, which therefore stays "Description". GlobalId has neither entry and falls
  // back twice.
  for (Case const& c : {Case{"Name", "Bezeichnung", "Der Name"}, Case{"Description", "Beschreibung", "Description"},
                        Case{"GlobalId", "GlobalId", "GlobalId"}}) {
    EXPECT_EQ(wall->getPropertyName(c.attribute), c.name) << c.attribute;
    EXPECT_EQ(wall->getPropertyDescription(c.attribute), c.description) << c.attribute;
  }
  // Removes the translations; the contexts are then restored by a call of their own.
  Dictionaries::clear();
  Dictionaries::setContexts("IFC", savedContexts);
  // The plain name is back at once on the same wall, so the object does not hold on to a
  // translation it gave earlier.
  EXPECT_EQ(wall->getPropertyName("Name"), "Name");
}
