// A text that an attribute does not take leaves it exactly as it was, for every
// kind of member: an unset optional stays unset (no text, the unset value), a
// set one keeps its value. Lists have no text form at all, so every text is
// refused for them, with the "Not implemented" report.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KxFactory.h"
#include "LocalValues.h"
#include "LocalValueBase.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using details::CoordinateTriple;
using details::IndexTriple;
using details::Unset;
using zol::assert::ScopedRecorder;

namespace {

using testsupport::listOf;
using testsupport::make;

struct RefusedTextCase {
  char const* ifcName;
  char const* attribute;
  char const* kind;                 // what the row stands for
  std::optional<LocalValue> value;  // written before the text; none: left as new
  char const* text;                 // a text the attribute does not take
  bool reported;                    // lists report that they have no text form
};

std::vector<RefusedTextCase> refusedTextCases() {
  LocalValue const normals = listOf({LocalValue(CoordinateTriple{0, 0, 1}), LocalValue(CoordinateTriple{1, 0, 0})});
  LocalValue const triangles = listOf({LocalValue(IndexTriple{1, 2, 3})});
  LocalValue const reals = listOf({LocalValue(1.5), LocalValue(-2.0)});
  LocalValue const grid = listOf({listOf({LocalValue(1.0), LocalValue(2.0)}), listOf({LocalValue(3.0)})});
  LocalValue const indices = listOf({LocalValue(std::int64_t{1}), LocalValue(std::int64_t{2})});
  return {
      {"IfcTriangulatedFaceSet", "Normals", "optional list of triples", std::nullopt, "((0, 0, 1))", true},
      {"IfcTriangulatedFaceSet", "Normals", "optional list of triples", normals, "()", true},
      {"IfcIndexedTriangleTextureMap", "TexCoordIndex", "optional list of index triples", std::nullopt, "((1, 2, 3))", true},
      {"IfcIndexedTriangleTextureMap", "TexCoordIndex", "optional list of index triples", triangles, "()", true},
      {"IfcStructuralLoadConfiguration", "Locations", "optional list of lists", std::nullopt, "((1.0))", true},
      {"IfcStructuralLoadConfiguration", "Locations", "optional list of lists", grid, "()", true},
      {"IfcPolynomialCurve", "CoefficientsX", "optional list of reals", std::nullopt, "(1.0, 2.0)", true},
      {"IfcPolynomialCurve", "CoefficientsX", "optional list of reals", reals, "()", true},
      {"IfcTriangulatedFaceSet", "PnIndex", "optional list of integers", std::nullopt, "(1, 2)", true},
      {"IfcPolygonalFaceSet", "PnIndex", "optional list of integers", indices, "(3)", true},
      {"IfcTriangulatedFaceSet", "Closed", "optional scalar", std::nullopt, "TRUE", false},
      {"IfcTriangulatedFaceSet", "Closed", "optional scalar", LocalValue(false), "yes", false},
      {"IfcPolynomialCurve", "Position", "required reference", std::nullopt, "#1", true},
      {"IfcTriangulatedFaceSet", "CoordIndex", "required list", triangles, "()", true},
      {"IfcTriangulatedIrregularNetwork", "Flags", "required list", indices, "(0)", true},
      {"IfcIndexedPolygonalFaceWithVoids", "InnerCoordIndices", "required list of lists", std::nullopt, "((1))", true},
  };
}

}  // namespace

TEST(FailedTextRead, LeavesEveryKindOfAttributeAsItWas) {
  for (RefusedTextCase const& c : refusedTextCases()) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " (" + c.kind + ")");
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    if (c.value) ASSERT_TRUE(object->setLocalValue(*c.value, c.attribute));
    LocalValue const before = object->getLocalValue(c.attribute);
    std::optional<std::string> const textBefore = object->getAttributeAsString(c.attribute);
    if (!c.value && object->isOptional(c.attribute)) {
      // A new optional attribute is unset: no text, the unset value.
      EXPECT_EQ(before.index(), LocalValue::UnsetIndex);
      EXPECT_EQ(textBefore, std::nullopt);
    }

    ScopedRecorder recorder;
    EXPECT_FALSE(object->setAttributeFromString(c.attribute, c.text));
    auto const reports = recorder.reports();
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) EXPECT_EQ(reports.front().message, "Not implemented");
    EXPECT_TRUE(object->getLocalValue(c.attribute) == before);
    EXPECT_EQ(object->getAttributeAsString(c.attribute), textBefore);
  }
}

// The unset state of an optional list survives the other ways of writing too:
// a refused value leaves it unset, and the unset value clears a set one.
TEST(FailedTextRead, OptionalListsKeepUnsetApartFromEmpty) {
  auto const faces = make("IfcTriangulatedFaceSet");
  ASSERT_TRUE(faces);
  EXPECT_FALSE(faces->setLocalValue(listOf({LocalValue(IndexTriple{1, 2, 3})}), "Normals"));
  EXPECT_EQ(faces->getLocalValue("Normals").index(), LocalValue::UnsetIndex);

  ASSERT_TRUE(faces->setLocalValue(listOf({}), "Normals"));
  EXPECT_EQ(faces->getAttributeAsString("Normals"), "()");  // present and empty
  ASSERT_TRUE(faces->setLocalValue(LocalValue(Unset{}), "Normals"));
  EXPECT_EQ(faces->getAttributeAsString("Normals"), std::nullopt);
}
