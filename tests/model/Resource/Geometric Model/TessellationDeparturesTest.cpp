// The per-class rules of the tessellated face sets, the directrix swept solid,
// representation items, representation maps and mapped items that a reader
// would not guess from the attribute's kind alone: which attributes are
// listed, optional, read-only, how a new one reads, which values and texts are
// refused, and where the swept solid is registered. One row per rule, checked
// through the generic object interface only.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data.h"
#include "KxFactory.h"
#include "KxRegistry.h"
#include "LocalValueBase.h"
#include "Property.h"
#include "Resource/Geometric Model/KxFixedReferenceSweptAreaSolid.h"
#include "Resource/Geometry/KxDirectrixCurveSweptAreaSolid.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using details::CoordinateTriple;
using details::IndexTriple;
using zol::assert::ScopedRecorder;
using namespace departures;

namespace {

// The select attributes StartParam and EndParam need to know which alternative a number stands
// for. A bare real is refused there, so the type name is attached to the value.
LocalValue typed(double value, char const* typeName) { return withTypeName(LocalValue(value), typeName); }

// --- Rules on new objects ------------------------------------------------------

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // A row states one rule about one attribute, so the same attribute may appear several times.
  // Being listed and being required are separate matters: Coordinates is required but not listed.
  // Likewise a read-only attribute such as HasColours can count as required. The table is static
  // because the function returns a reference to it.
  static std::vector<RuleCase> const cases = {
      // Triangulated face sets and irregular networks
      {"IfcTriangulatedIrregularNetwork", "Normals", R::Listed},
      {"IfcTriangulatedIrregularNetwork", "Closed", R::Listed},
      {"IfcTriangulatedIrregularNetwork", "CoordIndex", R::Listed},
      {"IfcTriangulatedIrregularNetwork", "PnIndex", R::Listed},
      {"IfcTriangulatedIrregularNetwork", "Flags", R::Listed},
      {"IfcTriangulatedIrregularNetwork", "Coordinates", R::NotListed},
      {"IfcTriangulatedIrregularNetwork", "HasColours", R::NotListed},
      {"IfcTriangulatedIrregularNetwork", "HasTextures", R::NotListed},
      {"IfcTriangulatedIrregularNetwork", "Normals", R::Optional},
      {"IfcTriangulatedIrregularNetwork", "Closed", R::Optional},
      {"IfcTriangulatedIrregularNetwork", "PnIndex", R::Optional},
      {"IfcTriangulatedIrregularNetwork", "CoordIndex", R::Required},
      {"IfcTriangulatedIrregularNetwork", "Flags", R::Required},
      {"IfcTriangulatedIrregularNetwork", "Coordinates", R::Required},
      {"IfcTriangulatedIrregularNetwork", "HasColours", R::Required},
      {"IfcTriangulatedFaceSet", "Normals", R::EmptyReadsUnsetSilently},
      {"IfcTriangulatedFaceSet", "Closed", R::EmptyReadsUnsetSilently},
      {"IfcTriangulatedFaceSet", "PnIndex", R::EmptyReadsUnsetSilently},
      {"IfcTriangulatedFaceSet", "HasColours", R::EmptyReadsUnsetSilently},
      {"IfcTriangulatedFaceSet", "CoordIndex", R::EmptyReadsList},
      {"IfcTriangulatedFaceSet", "HasTextures", R::EmptyReadsList},
      {"IfcTriangulatedFaceSet", "Coordinates", R::EmptyReadsEntity},
      {"IfcTriangulatedFaceSet", "HasColours", R::ReadOnly},
      {"IfcTriangulatedFaceSet", "HasTextures", R::ReadOnly},
      {"IfcTriangulatedFaceSet", "CoordIndex", R::UnsetRefused},
      {"IfcTriangulatedFaceSet", "Coordinates", R::UnsetRefused},
      {"IfcTriangulatedIrregularNetwork", "Flags", R::UnsetRefused},
      {"IfcTriangulatedFaceSet", "Normals", R::NotPresentedNorEnumerated},
      {"IfcPolygonalFaceSet", "HasTextures", R::ReadOnly},
      {"IfcPolygonalFaceSet", "PnIndex", R::EmptyReadsUnsetSilently},
      // Swept solids along a directrix (reached through a concrete subclass)
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", R::Required},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", R::Optional},
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", R::Optional},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", R::NotListed},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", R::NotListed},
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", R::NotListed},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", R::EmptyReadsEntity},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", R::EmptyReadsUnsetSilently},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", R::UnsetClears},
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", R::UnsetClears},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", R::UnsetRefused},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", R::NotPresentedNorEnumerated},
      // Representation items: the inverses every item has
      {"IfcMappedItem", "LayerAssignment", R::ReadOnly},
      {"IfcMappedItem", "StyledByItem", R::ReadOnly},
      {"IfcMappedItem", "LayerAssignment", R::EmptyReadsUnsetSilently},
      {"IfcTriangulatedFaceSet", "StyledByItem", R::EmptyReadsUnsetSilently},
      {"IfcMappedItem", "StyledByItem", R::NotListed},
      {"IfcMappedItem", "StyledByItem", R::Required},
      // Mapped items and representation maps
      {"IfcMappedItem", "MappingSource", R::NotListed},
      {"IfcMappedItem", "MappingTarget", R::Required},
      {"IfcMappedItem", "MappingSource", R::EmptyReadsEntity},
      {"IfcMappedItem", "MappingTarget", R::EmptyReadsEntity},
      {"IfcMappedItem", "MappingSource", R::UnsetRefused},
      {"IfcMappedItem", "MappingTarget", R::UnsetRefused},
      {"IfcRepresentationMap", "MappingOrigin", R::Required},
      {"IfcRepresentationMap", "MappingOrigin", R::NotListed},
      {"IfcRepresentationMap", "MappingOrigin", R::EmptyReadsUnsetSilently},
      {"IfcRepresentationMap", "MappingOrigin", R::UnsetRefused},
      {"IfcRepresentationMap", "MappedRepresentation", R::EmptyReadsEntity},
      {"IfcRepresentationMap", "MappedRepresentation", R::UnsetRefused},
      {"IfcRepresentationMap", "MapUsage", R::EmptyReadsList},
      {"IfcRepresentationMap", "MapUsage", R::ReadOnly},
      {"IfcRepresentationMap", "HasShapeAspects", R::EmptyReadsList},
      {"IfcRepresentationMap", "HasShapeAspects", R::Required},
  };
  return cases;
}

}  // namespace

// Add a rule by adding a row to the table; the test itself has no knowledge of single classes.
TEST(TessellationDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// The value attributes of an irregular network, its bases' first, in schema order.
TEST(TessellationDepartures, IrregularNetworkListsItsValueAttributesInOrder) {
  // These are the same five names that the table marks as listed. The table can't express their
  // order, which is checked here: Flags, the network's own attribute, follows those of its base.
  expectListedInOrder({{"IfcTriangulatedIrregularNetwork", {"Normals", "Closed", "CoordIndex", "PnIndex", "Flags"}}});
}

// --- Values: taken whole, or refused without a change ---------------------------

namespace {

// A row is run on a fresh object, so rows don't depend on each other or on their order.
struct ValueCase {
  char const* ifcName;
  char const* attribute;
  // A function and not a ready value, so that the objects some rows refer to are made only when
  // their row is run.
  std::function<LocalValue()> value;
  bool taken;  // taken: reads back equal; refused: false, attribute unchanged
};

std::vector<ValueCase> valueCases() {
  // The two lists look alike, being triples of numbers, but differ in the kind of number. Each is
  // offered to the attribute that wants it and to the one that doesn't.
  auto const indexTriples = [] { return listOf({LocalValue(IndexTriple{1, 2, 3}), LocalValue(IndexTriple{3, 2, 1})}); };
  auto const realTriples = [] { return listOf({LocalValue(CoordinateTriple{0, 0, 1})}); };
  // No kind is converted into another, even where nothing would be lost: 4.0 is refused as an
  // index and 1 as a truth value. An empty list is a value of its own and is taken. For references
  // the class decides, and a subclass will do: a polyline serves as a directrix, while a 2D point
  // list is no replacement for a 3D one.
  return {
      {"IfcTriangulatedFaceSet", "Normals", realTriples, true},
      {"IfcTriangulatedFaceSet", "Normals", [] { return listOf({}); }, true},
      {"IfcTriangulatedFaceSet", "Normals", indexTriples, false},
      {"IfcTriangulatedFaceSet", "CoordIndex", indexTriples, true},
      {"IfcTriangulatedFaceSet", "CoordIndex", realTriples, false},
      // Stored as given: indices are checked where they are used, not here.
      {"IfcTriangulatedFaceSet", "CoordIndex", [] { return listOf({LocalValue(IndexTriple{0, -1, 99})}); }, true},
      {"IfcTriangulatedFaceSet", "PnIndex", [] { return listOf({LocalValue(std::int64_t{4})}); }, true},
      {"IfcTriangulatedFaceSet", "PnIndex", [] { return listOf({LocalValue(4.0)}); }, false},
      {"IfcTriangulatedFaceSet", "Closed", [] { return LocalValue(true); }, true},
      {"IfcTriangulatedFaceSet", "Closed", [] { return LocalValue(std::int64_t{1}); }, false},
      {"IfcTriangulatedIrregularNetwork", "Flags", [] { return listOf({LocalValue(std::int64_t{-1})}); }, true},
      // An object of another class is refused, not stored as an empty reference.
      {"IfcTriangulatedFaceSet", "Coordinates", [] { return LocalValue(make("IfcCartesianPointList3D")); }, true},
      {"IfcTriangulatedFaceSet", "Coordinates", [] { return LocalValue(make("IfcCartesianPointList2D")); }, false},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", [] { return LocalValue(make("IfcPolyline")); }, true},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", [] { return LocalValue(make("IfcCartesianPoint")); }, false},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", [] { return LocalValue(2.0); }, false},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", [] { return typed(2.5, "IfcLengthMeasure"); }, true},
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", [] { return typed(0.5, "IfcParameterValue"); }, true},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", [] { return LocalValue(2.5); }, false},
      {"IfcMappedItem", "MappingTarget", [] { return LocalValue(make("IfcCartesianTransformationOperator3DnonUniform")); }, true},
      {"IfcMappedItem", "MappingTarget", [] { return LocalValue(make("IfcAxis2Placement3D")); }, false},
      {"IfcMappedItem", "MappingSource", [] { return LocalValue(make("IfcCartesianPoint")); }, false},
      {"IfcRepresentationMap", "MappingOrigin", [] { return LocalValue(make("IfcAxis2Placement3D")); }, true},
      {"IfcRepresentationMap", "MappingOrigin", [] { return LocalValue(make("IfcCartesianPoint")); }, false},
      {"IfcRepresentationMap", "MappedRepresentation", [] { return LocalValue(make("IfcPolyline")); }, false},
  };
}

}  // namespace

TEST(TessellationDepartures, ValuesAreTakenWholeOrRefusedWithoutChange) {
  for (ValueCase const& c : valueCases()) {
    // Puts class and attribute into the failure message, which otherwise would only name the line
    // in the loop.
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    // Has to be read before the attempt, since it is what a refused value is compared with. This
    // shows that a refusal leaves the attribute as it was, rather than cleared or half written.
    LocalValue const before = object->getLocalValue(c.attribute);
    LocalValue const value = c.value();
    EXPECT_EQ(object->setLocalValue(value, c.attribute), c.taken);
    // The return value alone would not be enough: a taken value must read back equal to the one
    // given, a refused one must have left no trace.
    EXPECT_TRUE(object->getLocalValue(c.attribute) == (c.taken ? value : before));
  }
}

// --- Texts of the selects and the reference kinds ------------------------------

namespace {

// A row holds the text under test and what is to be seen after it. Without a text in after, the
// attribute is expected to have none.
struct TextCase {
  char const* ifcName;
  char const* attribute;
  std::optional<char const*> first;  // read before the text under test
  char const* text;
  bool taken;
  std::optional<std::string> after;  // the attribute's text afterwards
  bool reported;                     // "Not implemented"
};

std::vector<TextCase> textCases() {
  // Select texts name the alternative without the Ifc prefix and put the value in brackets; a name
  // alone is refused. Reading back gives only the number, so ParameterValue(0.25) returns as
  // 0.250000. Truth values are matched by case: true is read, True is not. Plain references such
  // as #1 are refused with a report, whereas the select around #3 is refused silently.
  return {
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", std::nullopt, "ParameterValue(0.25)", true, "0.250000", false},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", std::nullopt, "LengthMeasure(2.5)", true, "2.500000", false},
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", std::nullopt, "LengthMeasure", false, std::nullopt, false},
      // A value that cannot be read keeps the select's alternative and value.
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", "LengthMeasure(2.5)", "ParameterValue(x)", false, "2.500000", false},
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", "LengthMeasure(2.5)", "NotSet(0)", false, "2.500000", false},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", std::nullopt, "#1", false, std::nullopt, true},
      {"IfcTriangulatedFaceSet", "Closed", std::nullopt, "true", true, "true", false},
      {"IfcTriangulatedFaceSet", "Closed", "true", "True", false, "true", false},
      {"IfcTriangulatedFaceSet", "Coordinates", std::nullopt, "#2", false, std::nullopt, true},
      {"IfcRepresentationMap", "MappingOrigin", std::nullopt, "Axis2Placement3D(#3)", false, std::nullopt, false},
      {"IfcMappedItem", "MappingSource", std::nullopt, "#4", false, std::nullopt, true},
  };
}

}  // namespace

TEST(TessellationDepartures, TextsAreReadOrRefusedWithoutChange) {
  for (TextCase const& c : textCases()) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.text);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    // Gives the attribute a value first, so that a refused text can be seen to keep it:
    // LengthMeasure(2.5) must still read 2.500000 after the bad text. It runs before the recorder
    // starts, so its own reports, if there were any, would not count.
    if (c.first) ASSERT_TRUE(object->setAttributeFromString(c.attribute, *c.first));
    ScopedRecorder recorder;
    EXPECT_EQ(object->setAttributeFromString(c.attribute, c.text), c.taken);
    // Only whether something was reported is checked, not the wording or the number of reports.
    bool const reported = !recorder.reports().empty();
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.after);
  }
}

// The swept solid along a directrix is registered with the geometry module,
// while its base and its subclasses are in the geometric model.
TEST(TessellationDepartures, DirectrixSolidIsRegisteredWithTheGeometryModule) {
  // A row is the expected registration of one class: its module, with and without the layer name,
  // its index range, and whether an object of it can be made.
  struct Row {
    char const* ifcName;
    char const* domain;
    char const* domainWithLayer;
    std::uint32_t first, last;
    bool creatable;
  };
  // The ranges nest as the classes do: 286 to 294 holds 287 to 290, which in turn holds 288 to 289
  // and 290. The directrix solid thus stays between its base and its subclasses in the numbering,
  // although its module differs from theirs. The numbers are fixed, so they have to follow if the
  // numbering shifts.
  Row const rows[] = {
      {"IfcDirectrixCurveSweptAreaSolid", "Geometry", "Resource.Geometry", 287, 290, false},
      {"IfcSweptAreaSolid", "Geometric Model", "Resource.Geometric Model", 286, 294, false},
      {"IfcFixedReferenceSweptAreaSolid", "Geometric Model", "Resource.Geometric Model", 288, 289, true},
      {"IfcSurfaceCurveSweptAreaSolid", "Geometric Model", "Resource.Geometric Model", 290, 290, true},
  };
  auto const& registry = details::registryRows();
  for (Row const& row : rows) {
    SCOPED_TRACE(row.ifcName);
    // One side is made a string so that the texts are compared; row.ifcName is a bare pointer, and
    // comparing pointers would say nothing about the names.
    auto const found = std::find_if(registry.begin(), registry.end(),
                                    [&](auto const& r) { return std::string(r.name) == row.ifcName; });
    // Stops the test if the class isn't registered, because the iterator is read right after.
    ASSERT_NE(found, registry.end());
    EXPECT_STREQ(found->domain, row.domain);
    EXPECT_STREQ(found->domainWithLayer, row.domainWithLayer);
    EXPECT_EQ(found->first, row.first);
    EXPECT_EQ(found->last, row.last);
    // A registered class without a create function can't be instantiated by name. That applies to
    // the base and the directrix solid, which exist only through their subclasses here.
    EXPECT_EQ(found->create != nullptr, row.creatable);
    // The range can also be asked for by the hash of the name. Both ways must agree, or a class
    // test would depend on which of them was used.
    auto const bound = Factory::boundFromIfcName(zol::StringHash(std::string(row.ifcName)));
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->first, row.first);
    EXPECT_EQ(bound->second, row.last);
  }
  // The same seen from an object: it is of the geometry module's class by inheritance, yet reports
  // the module of its own class.
  auto const solid = std::make_shared<resource::geometricmodel::KxFixedReferenceSweptAreaSolid>();
  EXPECT_TRUE(solid->isOfClass<resource::geometry::KxDirectrixCurveSweptAreaSolid>());
  EXPECT_STREQ(solid->domain(), "Geometric Model");
}

// --- Order: unset and empty first, shorter prefixes first, NotSet last ----------

namespace {

// Two objects of the same class are made, differing in this one attribute only, so the attribute
// alone decides which comes first.
struct OrderCase {
  char const* ifcName;
  char const* attribute;
  std::function<std::optional<LocalValue>()> lower;  // none: left as new
  std::function<std::optional<LocalValue>()> higher;
};

std::vector<OrderCase> orderCases() {
  auto const none = [] { return std::optional<LocalValue>(); };
  // Wraps a ready value in a function so that it fits the row type. Rows that need an object use
  // their own function and make it when called.
  auto const value = [](LocalValue v) { return [v] { return std::optional<LocalValue>(v); }; };
  // The first list is the beginning of the second. With equal elements throughout, only the length
  // is left to decide, and the shorter one comes first.
  LocalValue const one = listOf({LocalValue(IndexTriple{1, 2, 3})});
  LocalValue const two = listOf({LocalValue(IndexTriple{1, 2, 3}), LocalValue(IndexTriple{1, 2, 3})});
  // An unset optional comes before an empty list and before false. Triples compare from the left,
  // so (0, 0, 1) precedes (0, 1, 0). The selects differ in two ways: unset comes last, after even
  // 9.0, and the alternative is compared before the number, so a length of 9.0 precedes a
  // parameter of 1.0.
  return {
      {"IfcTriangulatedFaceSet", "Normals", none, value(listOf({}))},
      {"IfcTriangulatedFaceSet", "Normals", value(listOf({LocalValue(CoordinateTriple{0, 0, 1})})),
       value(listOf({LocalValue(CoordinateTriple{0, 1, 0})}))},
      {"IfcTriangulatedFaceSet", "CoordIndex", value(one), value(two)},
      {"IfcTriangulatedFaceSet", "Closed", none, value(LocalValue(false))},
      {"IfcTriangulatedFaceSet", "Closed", value(LocalValue(false)), value(LocalValue(true))},
      {"IfcTriangulatedFaceSet", "PnIndex", none, value(listOf({}))},
      {"IfcTriangulatedIrregularNetwork", "Flags", value(listOf({LocalValue(std::int64_t{-1})})),
       value(listOf({LocalValue(std::int64_t{0})}))},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", value(typed(9.0, "IfcParameterValue")), none},
      {"IfcFixedReferenceSweptAreaSolid", "EndParam", value(typed(9.0, "IfcLengthMeasure")),
       value(typed(1.0, "IfcParameterValue"))},
      {"IfcFixedReferenceSweptAreaSolid", "Directrix", none, [] { return LocalValue(make("IfcPolyline")); }},
      {"IfcMappedItem", "MappingTarget", none,
       [] { return LocalValue(make("IfcCartesianTransformationOperator3D")); }},
  };
}

// Returns the item with one attribute set, or as new when no value is given. The result is null if
// the class can't be made or is no representation item, and the caller has to check for that.
std::shared_ptr<resource::geometry::KxRepresentationItem> itemWith(char const* ifcName, char const* attribute,
                                                                 std::optional<LocalValue> const& value) {
  auto const object = std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem>(make(ifcName));
  // A refused value is noted as a failure but doesn't stop the test: ASSERT_TRUE can't be used in
  // a function that returns something.
  if (object && value) EXPECT_TRUE(object->setLocalValue(*value, attribute));
  return object;
}

}  // namespace

TEST(TessellationDepartures, OrderByEachAttribute) {
  for (OrderCase const& c : orderCases()) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const lower = itemWith(c.ifcName, c.attribute, c.lower());
    auto const higher = itemWith(c.ifcName, c.attribute, c.higher());
    // Both are dereferenced below, so a null one must end the test here.
    ASSERT_TRUE(lower && higher);
    expectOrderedBefore(*lower, *higher);
    // Order and equality must agree: two items of which one comes before the other may not count
    // as equal.
    EXPECT_FALSE(lower->areEqual(*higher));
  }
}
