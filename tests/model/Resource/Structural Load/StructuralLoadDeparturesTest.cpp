// The structural load resource: the per-class rules of the loads, the load
// configuration and the boundary and connection conditions, one row per rule
// through the generic object interface; a spot-check of values, text, names,
// optionality and order; the list and list-of-list values written, read back
// and refused as text; and the six stiffness and subgrade-reaction selects in
// every alternative.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"
#include "KxCopySettings.h"
#include "Resource/Structural Load/KxBoundaryEdgeCondition.h"
#include "Resource/Structural Load/KxBoundaryFaceCondition.h"
#include "Resource/Structural Load/KxBoundaryNodeCondition.h"
#include "Resource/Structural Load/KxBoundaryNodeConditionWarping.h"
#include "Resource/Structural Load/KxFailureConnectionCondition.h"
#include "Resource/Structural Load/KxModulusOfRotationalSubgradeReactionSelect.h"
#include "Resource/Structural Load/KxModulusOfSubgradeReactionSelect.h"
#include "Resource/Structural Load/KxModulusOfTranslationalSubgradeReactionSelect.h"
#include "Resource/Structural Load/KxRotationalStiffnessSelect.h"
#include "Resource/Structural Load/KxSlippageConnectionCondition.h"
#include "Resource/Structural Load/KxStructuralLoadConfiguration.h"
#include "Resource/Structural Load/KxStructuralLoadLinearForce.h"
#include "Resource/Structural Load/KxStructuralLoadSingleDisplacementDistortion.h"
#include "Resource/Structural Load/KxStructuralLoadSingleForce.h"
#include "Resource/Structural Load/KxStructuralLoadTemperature.h"
#include "Resource/Structural Load/KxSurfaceReinforcementArea.h"
#include "Resource/Structural Load/KxTranslationalStiffnessSelect.h"
#include "Resource/Structural Load/KxWarpingStiffnessSelect.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace zol::kx::resource::structuralload;
using namespace departures;
using zol::kx::details::Unset;

namespace {

// --- Rules on fresh objects ------------------------------------------------------

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // Built once, on the first call, and returned by reference. A row names a class, an attribute
  // and a rule, with extra arguments where the rule takes them, such as the text to be refused. An
  // attribute appears once per rule, so a new expectation is a new row. The rows for "forcex" and
  // "Force" pin down that attribute names match in full and with their case. WarpingStiffness is
  // unknown to the plain node condition but optional on the warping one, while the stiffnesses of
  // the plain condition are also found on the warping one.
  static std::vector<RuleCase> const cases = {
      // Loads: optional names and measures
      {"IfcStructuralLoadSingleForce", "Name", R::Listed},
      {"IfcStructuralLoadSingleForce", "Name", R::Optional},
      {"IfcStructuralLoadSingleForce", "Name", R::EmptyReadsUnsetSilently},
      {"IfcStructuralLoadSingleForce", "Name", R::NotPresented},
      {"IfcStructuralLoadSingleForce", "ForceX", R::Optional},
      {"IfcStructuralLoadSingleForce", "ForceX", R::EmptyReadsUnsetSilently},
      {"IfcStructuralLoadSingleForce", "ForceX", R::QuantityPresented},
      {"IfcStructuralLoadSingleForce", "ForceX", R::UnsetClears},
      {"IfcStructuralLoadSingleForce", "ForceX", R::NumberRefused, {"integer"}},
      {"IfcStructuralLoadSingleForce", "MomentZ", R::QuantityPresented},
      {"IfcStructuralLoadSingleForceWarping", "WarpingMoment", R::QuantityPresented},
      {"IfcStructuralLoadSingleForceWarping", "ForceY", R::QuantityPresented},
      {"IfcStructuralLoadLinearForce", "LinearMomentZ", R::QuantityPresented},
      {"IfcStructuralLoadPlanarForce", "PlanarForceX", R::QuantityPresented},
      {"IfcStructuralLoadSingleDisplacement", "RotationalDisplacementRX", R::QuantityPresented},
      {"IfcStructuralLoadSingleDisplacementDistortion", "Distortion", R::QuantityPresented},
      {"IfcStructuralLoadSingleDisplacementDistortion", "DisplacementZ", R::LengthPresented},
      {"IfcStructuralLoadTemperature", "DeltaTY", R::QuantityPresented},
      {"IfcStructuralLoadTemperature", "DeltaTY", R::TextRefused, {"abc"}},  // a refused read leaves it unset
      {"IfcStructuralLoadTemperature", "Name", R::Optional},
      {"IfcStructuralLoadTemperature", "Values", R::Unknown},
      {"IfcStructuralLoadSingleForce", "forcex", R::Unknown},
      {"IfcStructuralLoadSingleForce", "Force", R::Unknown},
      // Surface reinforcement: lists of lengths and a ratio, none presented
      {"IfcSurfaceReinforcementArea", "ShearReinforcement", R::Listed},
      {"IfcSurfaceReinforcementArea", "ShearReinforcement", R::Optional},
      {"IfcSurfaceReinforcementArea", "ShearReinforcement", R::NumberNotPresented},
      {"IfcSurfaceReinforcementArea", "SurfaceReinforcement1", R::Listed},
      {"IfcSurfaceReinforcementArea", "SurfaceReinforcement1", R::Optional},
      {"IfcSurfaceReinforcementArea", "SurfaceReinforcement1", R::EmptyReadsUnsetSilently},
      {"IfcSurfaceReinforcementArea", "SurfaceReinforcement2", R::NotPresentedNorEnumerated},
      {"IfcSurfaceReinforcementArea", "SurfaceReinforcement2", R::TextRefused, {"(0.1, 0.2)"}},
      {"IfcSurfaceReinforcementArea", "SurfaceReinforcement2", R::UnsetClears},
      // The configuration: a required list of loads and optional locations
      {"IfcStructuralLoadConfiguration", "Values", R::Required},
      {"IfcStructuralLoadConfiguration", "Values", R::NotListed},
      {"IfcStructuralLoadConfiguration", "Values", R::EmptyReadsList},
      {"IfcStructuralLoadConfiguration", "Values", R::ReportedNoText},
      {"IfcStructuralLoadConfiguration", "Values", R::UnsetRefused},
      {"IfcStructuralLoadConfiguration", "Values", R::ForeignRefused, {"IfcBoundaryNodeCondition"}},
      {"IfcStructuralLoadConfiguration", "Values", R::NotPresented},
      {"IfcStructuralLoadConfiguration", "Locations", R::Listed},
      {"IfcStructuralLoadConfiguration", "Locations", R::Optional},
      {"IfcStructuralLoadConfiguration", "Locations", R::EmptyReadsUnsetSilently},
      {"IfcStructuralLoadConfiguration", "Locations", R::NotPresented},
      {"IfcStructuralLoadConfiguration", "Locations", R::UnsetClears},
      {"IfcStructuralLoadConfiguration", "Locations", R::TextRefused, {"((0.0, 1.0))"}},
      // Boundary conditions: stiffnesses are selects, neither listed nor presented
      {"IfcBoundaryEdgeCondition", "Name", R::Listed},
      {"IfcBoundaryEdgeCondition", "TranslationalStiffnessByLengthX", R::Optional},
      {"IfcBoundaryEdgeCondition", "TranslationalStiffnessByLengthX", R::NotListed},
      {"IfcBoundaryEdgeCondition", "RotationalStiffnessByLengthZ", R::EmptyReadsUnsetSilently},
      {"IfcBoundaryFaceCondition", "TranslationalStiffnessByAreaY", R::UnsetClears},
      {"IfcBoundaryFaceCondition", "TranslationalStiffnessByAreaY", R::NumberRefused, {"real"}},
      {"IfcBoundaryNodeCondition", "TranslationalStiffnessX", R::NotPresentedNorEnumerated},
      {"IfcBoundaryNodeCondition", "RotationalStiffnessY", R::TextRefused, {"RotationalStiffnessMeasure(x)"}},
      {"IfcBoundaryNodeConditionWarping", "WarpingStiffness", R::Optional},
      {"IfcBoundaryNodeConditionWarping", "WarpingStiffness", R::NotListed},
      {"IfcBoundaryNodeConditionWarping", "WarpingStiffness", R::NotPresented},
      {"IfcBoundaryNodeConditionWarping", "TranslationalStiffnessZ", R::Optional},
      {"IfcBoundaryNodeCondition", "WarpingStiffness", R::Unknown},
      // Connection conditions: forces and lengths, presented
      {"IfcFailureConnectionCondition", "CompressionFailureZ", R::QuantityPresented},
      {"IfcFailureConnectionCondition", "TensionFailureX", R::Listed},
      {"IfcFailureConnectionCondition", "TensionFailureX", R::TextRefused, {"x12"}},
      {"IfcSlippageConnectionCondition", "SlippageX", R::LengthPresented},
      {"IfcSlippageConnectionCondition", "SlippageY", R::NumberRefused, {"integer"}},
      {"IfcSlippageConnectionCondition", "SlippageZ", R::UnsetClears},
      {"IfcSlippageConnectionCondition", "Name", R::Optional},
  };
  return cases;
}

}  // namespace

TEST(StructuralLoadDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// Inherited attributes come before a class's own: Name is first throughout, and Distortion follows
// the six displacements. Attributes holding selects or loads are left out, so the node condition
// with warping lists only its Name and the configuration lists Locations but not Values.
TEST(StructuralLoadDepartures, ListedAttributesInOrder) {
  expectListedInOrder({
      {"IfcStructuralLoadSingleForce", {"Name", "ForceX", "ForceY", "ForceZ", "MomentX", "MomentY", "MomentZ"}},
      {"IfcStructuralLoadSingleDisplacementDistortion",
       {"Name", "DisplacementX", "DisplacementY", "DisplacementZ", "RotationalDisplacementRX",
        "RotationalDisplacementRY", "RotationalDisplacementRZ", "Distortion"}},
      {"IfcStructuralLoadTemperature", {"Name", "DeltaTConstant", "DeltaTY", "DeltaTZ"}},
      {"IfcSurfaceReinforcementArea", {"Name", "SurfaceReinforcement1", "SurfaceReinforcement2", "ShearReinforcement"}},
      {"IfcStructuralLoadConfiguration", {"Name", "Locations"}},
      {"IfcBoundaryNodeConditionWarping", {"Name"}},
      {"IfcBoundaryFaceCondition", {"Name"}},
      {"IfcFailureConnectionCondition",
       {"Name", "TensionFailureX", "TensionFailureY", "TensionFailureZ", "CompressionFailureX", "CompressionFailureY",
        "CompressionFailureZ"}},
      {"IfcSlippageConnectionCondition", {"Name", "SlippageX", "SlippageY", "SlippageZ"}},
  });
}

// The key is made from the class that declares the attribute, not from the class of the object
// asked. Name on a face condition is therefore found under IfcBoundaryCondition, and
// RotationalStiffnessX on the warping condition under IfcBoundaryNodeCondition. Each row gives the
// object's class, the attribute and the expected key.
TEST(StructuralLoadDepartures, NamesUseTheDeclaringClassKey) {
  expectNamesUnderKeys(
      "structural-load-keys",
      {
          {"IfcBoundaryFaceCondition", "Name", "IfcBoundaryCondition.Name"},
          {"IfcBoundaryEdgeCondition", "TranslationalStiffnessByLengthX",
           "IfcBoundaryEdgeCondition.TranslationalStiffnessByLengthX"},
          {"IfcBoundaryNodeConditionWarping", "RotationalStiffnessX", "IfcBoundaryNodeCondition.RotationalStiffnessX"},
          {"IfcFailureConnectionCondition", "CompressionFailureZ", "IfcFailureConnectionCondition.CompressionFailureZ"},
          {"IfcSlippageConnectionCondition", "Name", "IfcStructuralConnectionCondition.Name"},
          {"IfcStructuralLoadTemperature", "Name", "IfcStructuralLoad.Name"},
          {"IfcStructuralLoadConfiguration", "Locations", "IfcStructuralLoadConfiguration.Locations"},
          {"IfcSurfaceReinforcementArea", "ShearReinforcement", "IfcSurfaceReinforcementArea.ShearReinforcement"},
      });
}

// --- The generic interface, spot-checked ---------------------------------------------------

namespace {

/// A text written through setAttributeFromString and what the object then answers.
struct TextCase {
  char const* ifcName;
  char const* attribute;
  char const* text;
  // Whether the write is accepted. A row with false still states what the object answers
  // afterwards.
  bool taken;
  // A refused text for a known attribute leaves an explicit Unset here, whereas an unknown
  // attribute name gives a default LocalValue.
  LocalValue value;                  // afterwards
  // Empty when the object has no text to give, which differs from "", the text of a name that is
  // set but empty.
  std::optional<std::string> read;  // afterwards
};

}  // namespace

TEST(StructuralLoadGenericInterface, TextsReadAndWritten) {
  // A plain number is read from the front of the text and the rest is ignored: "3.5 K" gives 3.5
  // and "0.25abc" gives 0.25. Reading back prints six decimals, so the unit or tail is lost. A
  // select is stricter. It needs the alternative's name without "Ifc", then the value in
  // parentheses, and a missing closing parenthesis is refused. An empty text for Name is a value
  // and sets it to "".
  std::vector<TextCase> const cases = {
      {"IfcStructuralLoadSingleForce", "ForceX", "1.5", true, LocalValue(1.5), "1.500000"},
      {"IfcStructuralLoadSingleForce", "Name", "", true, LocalValue(""), ""},
      {"IfcStructuralLoadSingleForce", "name", "x", false, LocalValue(), std::nullopt},
      {"IfcStructuralLoadTemperature", "DeltaTY", "3.5 K", true, LocalValue(3.5), "3.500000"},
      {"IfcSurfaceReinforcementArea", "ShearReinforcement", "0.25abc", true, LocalValue(0.25), "0.250000"},
      {"IfcFailureConnectionCondition", "TensionFailureX", "12.5kN", true, LocalValue(12.5), "12.500000"},
      {"IfcBoundaryEdgeCondition", "Name", "", true, LocalValue(""), ""},
      {"IfcBoundaryNodeCondition", "TranslationalStiffnessX", "LinearStiffnessMeasure(2000)", true,
       withTypeName(LocalValue(2000.0), "IfcLinearStiffnessMeasure"), "2000.000000"},
      {"IfcBoundaryNodeCondition", "TranslationalStiffnessX", "IfcLinearStiffnessMeasure(2000)", false,
       LocalValue(Unset{}), std::nullopt},
      {"IfcBoundaryNodeCondition", "TranslationalStiffnessX", "LinearStiffnessMeasure(2000", false,
       LocalValue(Unset{}), std::nullopt},
      {"IfcBoundaryNodeConditionWarping", "WarpingStiffness", "Boolean(true)", true,
       withTypeName(LocalValue(true), "IfcBoolean"), "true"},
      {"IfcBoundaryNodeConditionWarping", "RotationalStiffnessZ", "RotationalStiffnessMeasure(0.5)", true,
       withTypeName(LocalValue(0.5), "IfcRotationalStiffnessMeasure"), "0.500000"},
      // A value that does not read leaves the select as it was.
      {"IfcBoundaryEdgeCondition", "RotationalStiffnessByLengthX", "Boolean(yes)", false, LocalValue(Unset{}),
       std::nullopt},
      {"IfcBoundaryEdgeCondition", "TranslationalStiffnessByLengthY", "ModulusOfLinearSubgradeReactionMeasure(7)", true,
       withTypeName(LocalValue(7.0), "IfcModulusOfLinearSubgradeReactionMeasure"), "7.000000"},
      {"IfcBoundaryFaceCondition", "TranslationalStiffnessByAreaZ", "NotSet()", false, LocalValue(Unset{}),
       std::nullopt},
  };
  for (TextCase const& c : cases) {
    // Names the row in a failure message, since all rows share the same checks.
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.text);
    // Performs the write and hands back the object written to, so the checks below look at the
    // state that this very write left.
    auto const object = expectWrite({c.ifcName, c.attribute, c.text, writeText(c.text), c.taken, c.read});
    // A missing object ends the whole test, including the rows still to come, because the next
    // lines dereference it.
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->getLocalValue(c.attribute) == c.value);
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.read);
  }
}

TEST(StructuralLoadGenericInterface, StiffnessValuesNeedTheirTypeName) {
  auto const face = std::make_shared<KxBoundaryFaceCondition>();
  std::string const name = "TranslationalStiffnessByAreaY";
  // A select cannot tell from a bare 5.0 which alternative is meant, so the value has to carry a
  // type name.
  ASSERT_TRUE(face->setLocalValue(withTypeName(LocalValue(5.0), "IfcModulusOfSubgradeReactionMeasure"), name));
  // Kept for comparison, so that each refusal below is also shown to leave the stored value
  // untouched.
  LocalValue const five = face->getLocalValue(name);
  // In turn: a number with no type name, a number under the name of the Boolean alternative, a
  // type name shorter than its three-letter prefix, and NotSet given together with a value.
  for (LocalValue refused : {LocalValue(5.0), withTypeName(LocalValue(5.0), "IfcBoolean"),
                             withTypeName(LocalValue(true), "If"), withTypeName(LocalValue(true), "IfcNotSet")}) {
    EXPECT_FALSE(face->setLocalValue(std::move(refused), name));
    EXPECT_TRUE(face->getLocalValue(name) == five);
  }
  // The first three letters of the type name are not compared.
  ASSERT_TRUE(face->setLocalValue(withTypeName(LocalValue(true), "XyzBoolean"), name));
  // The accepted write also switched the alternative from the measure to Boolean, which has a text
  // but no SI value.
  EXPECT_EQ(face->getAttributeAsString(name), "true");
  EXPECT_EQ(face->getAttributeAsSiUnit(Data(), name), std::nullopt);
}

TEST(StructuralLoadGenericInterface, OrderOfConditions) {
  KxBoundaryNodeConditionWarping lower, higher;
  // Here only the warping stiffness differs, and a Boolean orders before a measure whatever their
  // values.
  lower.setWarpingStiffness(KxWarpingStiffnessSelect(resource::measure::KxBoolean(true)));
  higher.setWarpingStiffness(KxWarpingStiffnessSelect(resource::measure::KxWarpingMomentMeasure(1.0)));
  expectOrderedBefore(lower, higher);
  // The node part decides first.
  lower.setRotationalStiffnessZ(KxRotationalStiffnessSelect(KxRotationalStiffnessSelect::Types::NotSet));
  higher.setRotationalStiffnessZ(KxRotationalStiffnessSelect(resource::measure::KxBoolean(false)));
  expectOrderedBefore(higher, lower);
  // Leaving out the deciding attribute hands the decision back to the warping stiffness, and the
  // first order returns.
  SkipPredicate const skip = skipping("RotationalStiffnessZ");
  EXPECT_TRUE(lower.isLessThanSkipAttributes(higher, skip));
  // An unset name before an empty one.
  KxSlippageConnectionCondition unnamed, named;
  // Sets the name to an empty text, which is not the same as leaving it unset.
  named.setName(std::string());
  expectOrderedBefore(unnamed, named);
}

TEST(StructuralLoadGenericInterface, OrderOfLoads) {
  KxStructuralLoadLinearForce unnamed, named;
  named.setName(std::string());
  expectOrderedBefore(unnamed, named);
  // The first object is left untouched, to show that an unset force orders before a force of 0.0
  // and is not treated as zero.
  KxStructuralLoadLinearForce unset, zero, one, two;
  zero.setLinearForceX(0.0);
  one.setLinearForceX(1.0);
  // A later attribute that must not matter: ForceX already decides with 1.0 before 2.0, although
  // the other load has no moment at all.
  one.setLinearMomentZ(9.0);
  two.setLinearForceX(2.0);
  expectOrderedBefore(unset, zero);
  expectOrderedBefore(one, two);
  // A number that cannot be ordered lets the next attribute decide.
  KxStructuralLoadLinearForce nanLow, nanHigh;
  // Every comparison with NaN is false, so neither load is less by ForceX and the comparison goes
  // on. ForceY then decides, unset before 1.0.
  nanLow.setLinearForceX(std::numeric_limits<double>::quiet_NaN());
  nanHigh.setLinearForceX(std::numeric_limits<double>::quiet_NaN());
  nanHigh.setLinearForceY(1.0);
  expectOrderedBefore(nanLow, nanHigh);
  // A copy is neither less nor greater.
  auto const load = std::make_shared<KxStructuralLoadLinearForce>(one);
  // The copy comes back as a base pointer; the cast also checks that it kept the concrete class.
  auto const copy = std::dynamic_pointer_cast<KxStructuralLoadLinearForce>(load->deepCopy());
  ASSERT_TRUE(copy);
  // Both directions have to be false, since one alone would also hold for a copy that ordered
  // strictly after or before its source.
  EXPECT_FALSE(*copy < *load);
  EXPECT_FALSE(*load < *copy);
}

// --- Lists and lists of lists ---------------------------------------------------------------

namespace {

// An empty optional leaves Locations unset, while an empty outer vector sets a list without rows.
// The order tests rely on that difference.
std::shared_ptr<KxStructuralLoadConfiguration> configuration(std::optional<std::vector<std::vector<double>>> locations) {
  auto c = std::make_shared<KxStructuralLoadConfiguration>();
  c->setLocations(std::move(locations));
  return c;
}

// Fills only the first reinforcement list, so two objects made here can differ in nothing else.
std::shared_ptr<KxSurfaceReinforcementArea> reinforcement(std::optional<std::vector<double>> values) {
  auto r = std::make_shared<KxSurfaceReinforcementArea>();
  r->setSurfaceReinforcement1(std::move(values));
  return r;
}

}  // namespace

TEST(StructuralLoadLists, ListsOfListsAreWrittenAsTextAndReadBackUnchanged) {
  auto const c = std::make_shared<KxStructuralLoadConfiguration>();
  // Rows of one, two and three numbers, so the round trip also shows that rows need not be equally
  // long and that a negative number survives.
  LocalValue const value = realRows({{1.0}, {1.0, 2.0}, {3.0, 4.5, -6.0}});
  ASSERT_TRUE(c->setLocalValue(value, "Locations"));
  EXPECT_TRUE(c->getLocalValue("Locations") == value);
  // Each number has six decimals, each row its own parentheses, and ", " separates both numbers
  // and rows.
  std::string const text = "((1.000000), (1.000000, 2.000000), (3.000000, 4.500000, -6.000000))";
  EXPECT_EQ(c->getAttributeAsString("Locations"), text);
  // Reading text is not done: reported, refused, the value kept.
  {
    // The recorder lives only in this block, so it sees the report of this one read and nothing
    // from the checks that follow.
    zol::assert::ScopedRecorder recorder;
    EXPECT_FALSE(c->setAttributeFromString("Locations", text));
    EXPECT_EQ(recorder.reports(), std::vector<zol::assert::RecordedAssert>{recorded(reports::helper::listFromText)});
  }
  EXPECT_TRUE(c->getLocalValue("Locations") == value);
  // Copies carry the same value and text.
  auto const copy = c->deepCopy();
  // Compared by value and by text, so a copy that lost or reordered a row would fail.
  EXPECT_TRUE(copy->getLocalValue("Locations") == value);
  EXPECT_EQ(copy->getAttributeAsString("Locations"), text);
  // No SI value and no presentation, set or not.
  EXPECT_EQ(c->getAttributeAsSiUnit(Data(), "Locations"), std::nullopt);
  EXPECT_EQ(c->createQuantityPresentationLocal("Locations"), nullptr);
  // An empty list of locations is set and reads "()"; a list that holds a
  // number directly is refused.
  ASSERT_TRUE(c->setLocalValue(listOf({}), "Locations"));
  EXPECT_EQ(c->getAttributeAsString("Locations"), "()");
  EXPECT_FALSE(c->setLocalValue(listOf({LocalValue(1.0)}), "Locations"));
  // The nesting is right here but the inner element is a text; "1" is not converted to a number.
  EXPECT_FALSE(c->setLocalValue(listOf({listOf({LocalValue("1")})}), "Locations"));
  // Still the empty list after both refusals, so a refused list changes nothing.
  EXPECT_EQ(c->getAttributeAsString("Locations"), "()");
}

TEST(StructuralLoadLists, ReinforcementListsAreWrittenAsTextAndReadBackUnchanged) {
  auto const area = std::make_shared<KxSurfaceReinforcementArea>();
  // The list is given as numbers, since this attribute takes no text.
  ASSERT_TRUE(area->setLocalValue(reals({0.01, 0.02}), "SurfaceReinforcement1"));
  EXPECT_EQ(area->getAttributeAsString("SurfaceReinforcement1"), "(0.010000, 0.020000)");
  EXPECT_TRUE(area->getLocalValue("SurfaceReinforcement1") == reals({0.01, 0.02}));
  // The second list is written separately and may be empty, like the locations of a configuration.
  ASSERT_TRUE(area->setLocalValue(listOf({}), "SurfaceReinforcement2"));
  EXPECT_EQ(area->getAttributeAsString("SurfaceReinforcement2"), "()");
  // A numeric text inside a list is refused, and the empty list set before stays in place.
  EXPECT_FALSE(area->setLocalValue(listOf({LocalValue("0.1")}), "SurfaceReinforcement2"));
  EXPECT_TRUE(area->getLocalValue("SurfaceReinforcement2") == listOf({}));
  // Asked while the list is set, so the missing SI value does not come from a missing list.
  EXPECT_EQ(area->getAttributeAsSiUnit(Data(), "SurfaceReinforcement1"), std::nullopt);
}

TEST(StructuralLoadLists, ListsOrderElementWiseWithAProperPrefixFirst) {
  // The first two elements are equal, so the shorter list comes first, although the extra element
  // is only 0.5.
  expectOrderedBefore(*reinforcement(std::vector<double>{1.0, 2.0}), *reinforcement(std::vector<double>{1.0, 2.0, 0.5}));
  // The first elements decide, 0.5 before 1.0; the 9.0 that follows is not looked at.
  expectOrderedBefore(*reinforcement(std::vector<double>{0.5, 9.0}), *reinforcement(std::vector<double>{1.0, 2.0}));
  // The empty list is a prefix of every list, and the unset list comes before even that.
  expectOrderedBefore(*reinforcement(std::vector<double>{}), *reinforcement(std::vector<double>{0.0}));
  expectOrderedBefore(*reinforcement(std::nullopt), *reinforcement(std::vector<double>{}));
  using Rows = std::vector<std::vector<double>>;
  expectOrderedBefore(*configuration(Rows{{0, 0}, {1, 0}}), *configuration(Rows{{0, 0}, {1, 0}, {2, 0}}));
  // Rows are compared by the same rule as numbers. The first rows are equal, and in the second 0.5
  // is before 1, so the 7 has no say.
  expectOrderedBefore(*configuration(Rows{{0, 0}, {0.5, 7}}), *configuration(Rows{{0, 0}, {1, 0}}));
  expectOrderedBefore(*configuration(std::nullopt), *configuration(Rows{}));
}

TEST(StructuralLoadLists, ConfigurationsHoldLoadsInOrder) {
  auto const force = std::make_shared<KxStructuralLoadSingleForce>();
  auto const temperature = std::make_shared<KxStructuralLoadTemperature>();
  auto const c = std::make_shared<KxStructuralLoadConfiguration>();
  // An empty element is accepted and keeps its place between the two loads.
  ASSERT_TRUE(c->setLocalValue(listOf({entity(force), entity(nullptr), entity(temperature)}), "Values"));
  LocalValue const value = c->getLocalValue("Values");
  // The empty element compares equal to a null base pointer, so it reads back as an entity without
  // an object and not as an unset value.
  EXPECT_TRUE(value == listOf({entity(force), entity(std::shared_ptr<KxBase>()), entity(temperature)}));
  // Only real loads are reported, in list order. The empty element is passed over, and the flag
  // makes no difference to the result.
  EXPECT_EQ(reported(*c, "Values", false), (std::vector<KxBase const*>{force.get(), temperature.get()}));
  EXPECT_EQ(reported(*c, "Values", true), (std::vector<KxBase const*>{force.get(), temperature.get()}));
  // A list with an object of another class, or with a number, is refused whole.
  EXPECT_FALSE(c->setLocalValue(listOf({entity(force), entity(std::make_shared<KxBoundaryNodeCondition>())}), "Values"));
  EXPECT_FALSE(c->setLocalValue(listOf({LocalValue(1.0)}), "Values"));
  EXPECT_TRUE(c->getLocalValue("Values") == value);
  // One load orders before two, whatever the loads; then an empty element first.
  auto const one = std::make_shared<KxStructuralLoadConfiguration>();
  // Unlike the lists of numbers above, a difference in length counts here before the elements do.
  one->setValues({temperature});
  auto const two = std::make_shared<KxStructuralLoadConfiguration>();
  two->setValues({force, force});
  expectOrderedBefore(*one, *two);
  auto const withEmpty = std::make_shared<KxStructuralLoadConfiguration>();
  // Same length as the other list, so the elements decide, and the null in first place puts this
  // configuration ahead.
  withEmpty->setValues({nullptr, force});
  expectOrderedBefore(*withEmpty, *two);
  // Neither configuration has a name or locations, so without Values nothing is left to tell them
  // apart.
  SkipPredicate const skipValues = skipping("Values");
  EXPECT_TRUE(one->areEqualSkipAttributes(*two, skipValues));
  // A deep copy keeps one load named twice as one copied load.
  auto const copy = std::dynamic_pointer_cast<KxStructuralLoadConfiguration>(two->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Values().size(), 2u);
  // The elements are new objects, not the loads of the source, yet both places point to the same
  // new one. Copying each place on its own would turn one shared load into two.
  EXPECT_NE(copy->Values()[0], force);
  EXPECT_EQ(copy->Values()[0], copy->Values()[1]);
}

// --- The six stiffness and subgrade-reaction selects ------------------------------------------

namespace {

/// One select of the family, with the name of its measure alternative and a
/// reader of the measure it holds.
template <typename Select, typename Measure, typename MeasureOf>
void checkStiffnessSelect(char const* measureName, MeasureOf measureOf) {
  // The same checks run for six selects, so a failure needs the measure's name to show which
  // select it came from.
  SCOPED_TRACE(measureName);
  using Types = typename Select::Types;
  using resource::measure::KxBoolean;
  std::string const name = measureName;
  // Texts use the bare name, while type names on values carry the "Ifc" prefix. Both spellings are
  // needed below.
  std::string const typeName = "Ifc" + name;
  // The enumerator of the measure has a different name in each select, so generic code reaches it
  // by its value, 1. The name checks that follow fail if the alternatives are ever reordered.
  Types const measureType = static_cast<Types>(1);

  // Names: without "Ifc", NotSet last.
  EXPECT_EQ(Select::enumFromName("Boolean"), Types::Boolean);
  EXPECT_EQ(Select::enumFromName(measureName), measureType);
  EXPECT_EQ(Select::enumFromName("NotSet"), Types::NotSet);
  // The prefixed name is unknown here, and a null pointer gives an empty result as well.
  EXPECT_EQ(Select::enumFromName("IfcBoolean"), std::nullopt);
  EXPECT_EQ(Select::enumFromName(nullptr), std::nullopt);
  EXPECT_STREQ(Select::nameFromEnum(measureType), measureName);

  // Each alternative from its tag holds its default value.
  Select const boolean(Types::Boolean), measure(measureType), none(Types::NotSet);
  EXPECT_EQ(boolean.getAsString(true), "Boolean(false)");
  EXPECT_EQ(measure.getAsString(true), name + "(0.000000)");
  EXPECT_EQ(Select(Measure(0.25)).getAsString(true), name + "(0.250000)");
  // The flag chooses between "Name(value)" and the value alone. NotSet has no text even when the
  // name is asked for.
  EXPECT_EQ(Select(Measure(0.25)).getAsString(false), "0.250000");
  EXPECT_EQ(none.getAsString(true), std::nullopt);
  EXPECT_TRUE(boolean.getLocalValue() == withTypeName(LocalValue(false), "IfcBoolean"));
  // The value carries the full type name, so it can be passed to setLocalValue unchanged.
  EXPECT_TRUE(measure.getLocalValue() == withTypeName(LocalValue(0.0), typeName.c_str()));
  EXPECT_TRUE(none.getLocalValue() == LocalValue(Unset{}));
  // Reading an alternative that is not held throws instead of giving a default, so callers have to
  // check the type first.
  EXPECT_THROW((void)measureOf(boolean), zol::exception);
  EXPECT_THROW((void)none.Boolean(), zol::exception);

  // Text: "Name(value)"; a text that does not read leaves the select as it was.
  Select s(Measure(9.0));
  ASSERT_TRUE(s.setFromString("Boolean(true)"));
  EXPECT_TRUE(s.Boolean().value());
  // In turn: a word that is no Boolean, a missing closing parenthesis, a prefixed name, NotSet
  // with a value, and the other alternative with an unreadable number. The last one matters most:
  // its name is valid, so switching before the number is read would lose the stored true.
  for (std::string const refused : {std::string("Boolean(yes)"), std::string("Boolean(true"),
                                    std::string("IfcBoolean(false)"), std::string("NotSet(1)"), name + "(abc)"}) {
    EXPECT_FALSE(s.setFromString(refused)) << refused;
    // Asserted rather than expected, because the accessor on the next line throws when another
    // alternative is held.
    ASSERT_EQ(s.type(), Types::Boolean) << refused;
    EXPECT_TRUE(s.Boolean().value()) << refused;
  }
  ASSERT_TRUE(s.setFromString(name + "(2.5)"));
  EXPECT_EQ(measureOf(s), 2.5);
  // Empty parentheses do not stand for a default value; the text is refused and 2.5 stays.
  EXPECT_FALSE(s.setFromString(name + "()"));
  EXPECT_EQ(measureOf(s), 2.5);
  // Naming an alternative switches to it with its default value.
  ASSERT_TRUE(s.setTypeFromString("NotSet"));
  EXPECT_EQ(s.type(), Types::NotSet);
  // There is no value to set while NotSet is held, so even a readable number is refused.
  EXPECT_FALSE(s.setValueOnTypeFromString("1"));
  ASSERT_TRUE(s.setTypeFromString("Boolean"));
  // The select held true before it became a measure. Coming back to Boolean gives false, so
  // earlier values are not remembered.
  EXPECT_FALSE(s.Boolean().value());
  // Alternative names are case-sensitive, and the failed call leaves the current alternative in
  // place.
  EXPECT_FALSE(s.setTypeFromString("boolean"));
  EXPECT_EQ(s.type(), Types::Boolean);

  // Values: the alternative comes from the type name, its first three letters dropped.
  Select v(Types::NotSet);
  ASSERT_TRUE(v.setLocalValue(withTypeName(LocalValue(4.0), typeName.c_str())));
  EXPECT_EQ(measureOf(v), 4.0);
  // In turn: no type name, an unset value, a number under the Boolean name, a name shorter than
  // the prefix, NotSet with a value, and an integer under the measure's name. The integer is not
  // widened to a real, so the measure has to be given as a floating-point number.
  for (LocalValue refused : {LocalValue(1.0), LocalValue(Unset{}), withTypeName(LocalValue(1.0), "IfcBoolean"),
                             withTypeName(LocalValue(true), "If"), withTypeName(LocalValue(true), "IfcNotSet"),
                             withTypeName(LocalValue(std::int64_t{1}), typeName.c_str())}) {
    EXPECT_FALSE(v.setLocalValue(std::move(refused)));
    EXPECT_EQ(measureOf(v), 4.0);
  }
  // Any three letters serve as the prefix; what follows them has to be an exact alternative name.
  ASSERT_TRUE(v.setLocalValue(withTypeName(LocalValue(true), "abcBoolean")));
  EXPECT_TRUE(v.Boolean().value());

  // Order: Boolean, then the measure, then NotSet; within one by value.
  EXPECT_TRUE(Select(KxBoolean(false)) < Select(KxBoolean(true)));
  // The alternative is compared before the value, so even a very low measure comes after true.
  EXPECT_TRUE(Select(KxBoolean(true)) < Select(Measure(-1.0e9)));
  EXPECT_TRUE(Select(Measure(1.0)) < Select(Measure(2.0)));
  EXPECT_FALSE(Select(Measure(2.0)) < Select(Measure(1.0)));
  EXPECT_TRUE(Select(Measure(1.0e9)) < none);
  // Two selects without a value are equivalent, as a strict order requires.
  EXPECT_FALSE(none < Select(Types::NotSet));

  // Copies take the other's alternative and value; duplicate ignores its object.
  KxCopySettings settings;
  // Copying goes through a constructor that also takes the copy settings; defaults are used here.
  Select const copied(Select(Measure(3.0)), settings);
  EXPECT_EQ(measureOf(copied), 3.0);
  // The result comes from the argument, not from the object the call is made on, which is why that
  // object is still NotSet afterwards.
  Select const duplicated = none.duplicate(Select(KxBoolean(true)), settings);
  EXPECT_TRUE(duplicated.Boolean().value());
  EXPECT_EQ(none.type(), Types::NotSet);
  Select assigned(Types::NotSet);
  // Replaces both alternative and value in an existing select, here from NotSet to a measure of
  // 3.0.
  assigned.assign(copied, settings);
  EXPECT_EQ(measureOf(assigned), 3.0);
}

}  // namespace

TEST(StiffnessSelects, EveryAlternativeOfEverySelectIsReadAndWritten) {
  using namespace resource::measure;
  // The accessor is named after the measure and so differs between selects. Each call therefore
  // passes its own reader along with the name, and the two have to refer to the same alternative.
  checkStiffnessSelect<KxModulusOfRotationalSubgradeReactionSelect, KxModulusOfRotationalSubgradeReactionMeasure>(
      "ModulusOfRotationalSubgradeReactionMeasure",
      [](auto const& s) { return s.ModulusOfRotationalSubgradeReactionMeasure().value(); });
  checkStiffnessSelect<KxModulusOfSubgradeReactionSelect, KxModulusOfSubgradeReactionMeasure>(
      "ModulusOfSubgradeReactionMeasure", [](auto const& s) { return s.ModulusOfSubgradeReactionMeasure().value(); });
  // Select and measure do not share a name here: the translational select holds the linear
  // measure. The name passed has to be that of the measure, because texts and type names are built
  // from it.
  checkStiffnessSelect<KxModulusOfTranslationalSubgradeReactionSelect, KxModulusOfLinearSubgradeReactionMeasure>(
      "ModulusOfLinearSubgradeReactionMeasure",
      [](auto const& s) { return s.ModulusOfLinearSubgradeReactionMeasure().value(); });
  checkStiffnessSelect<KxRotationalStiffnessSelect, KxRotationalStiffnessMeasure>(
      "RotationalStiffnessMeasure", [](auto const& s) { return s.RotationalStiffnessMeasure().value(); });
  // The translational stiffness select likewise holds a measure named for linear stiffness.
  checkStiffnessSelect<KxTranslationalStiffnessSelect, KxLinearStiffnessMeasure>(
      "LinearStiffnessMeasure", [](auto const& s) { return s.LinearStiffnessMeasure().value(); });
  // The warping select holds a moment measure, and its texts start with "WarpingMomentMeasure".
  checkStiffnessSelect<KxWarpingStiffnessSelect, KxWarpingMomentMeasure>(
      "WarpingMomentMeasure", [](auto const& s) { return s.WarpingMomentMeasure().value(); });
}
