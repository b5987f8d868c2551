// Texture vertices hold one pair of texture parameters, texture vertex lists
// an ordered list of pairs: what they take, read and how they order, through
// the generic object interface only.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Resource/Presentation Appearance/KxTextureVertex.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"

#include "DepartureRules.h"

namespace {

using namespace zol::kx;
using departures::listOf;
using departures::Rule;
using details::CoordinatePair;
using details::CoordinateTriple;
using resource::presentationappearance::KxTextureVertex;
using resource::presentationappearance::KxTextureVertexList;

// Table-driven test: the rows are data and checkRules does the work, reaching both classes by
// entity and attribute name.
TEST(TextureVertex, Rules) {
  using R = Rule;
  // A row gives an entity, an attribute and a rule, then texts and a value where the rule needs
  // them; the Value row passes {} for the texts to reach the value. The row with a small
  // "coordinates" shows that names are matched by case.
  departures::checkRules({
      {"IfcTextureVertex", "Coordinates", R::Listed},
      {"IfcTextureVertex", "Coordinates", R::Required},
      {"IfcTextureVertex", "Coordinates", R::Value, {}, LocalValue(CoordinatePair{0.0, 0.0})},
      {"IfcTextureVertex", "Coordinates", R::Text, {"(0.000000, 0.000000)"}},
      {"IfcTextureVertex", "Coordinates", R::TextRefused, {"(1, 2)"}},
      {"IfcTextureVertex", "Coordinates", R::UnsetRefused},
      {"IfcTextureVertex", "Coordinates", R::NotPresentedNorEnumerated},
      {"IfcTextureVertex", "coordinates", R::Unknown},
      {"IfcTextureVertexList", "TexCoordsList", R::Listed},
      {"IfcTextureVertexList", "TexCoordsList", R::Required},
      {"IfcTextureVertexList", "TexCoordsList", R::EmptyReadsList},
      {"IfcTextureVertexList", "TexCoordsList", R::Text, {"()"}},
      {"IfcTextureVertexList", "TexCoordsList", R::TextRefused, {"((1, 2))"}},
      {"IfcTextureVertexList", "TexCoordsList", R::UnsetRefused},
      {"IfcTextureVertexList", "TexCoordsList", R::NotPresentedNorEnumerated},
  });
}

TEST(TextureVertex, OnlyPairsAreTaken) {
  auto vertex = std::make_shared<KxTextureVertex>();
  // A triple is refused outright, not cut down to its first two numbers.
  EXPECT_FALSE(vertex->setLocalValue(LocalValue(CoordinateTriple{1.0, 2.0, 3.0}), "Coordinates"));
  // Two numbers in a list are not a pair either: the kind of the value counts, not how many
  // numbers it holds.
  EXPECT_FALSE(vertex->setLocalValue(listOf({LocalValue(1.0), LocalValue(2.0)}), "Coordinates"));
  ASSERT_TRUE(vertex->setLocalValue(LocalValue(CoordinatePair{0.0, 1.0}), "Coordinates"));
  EXPECT_EQ(vertex->getAttributeAsString("Coordinates"), "(0.000000, 1.000000)");

  auto list = std::make_shared<KxTextureVertexList>();
  LocalValue const pairs = listOf({LocalValue(CoordinatePair{0.0, 1.0}), LocalValue(CoordinatePair{0.5, 0.25})});
  ASSERT_TRUE(list->setLocalValue(pairs, "TexCoordsList"));
  EXPECT_EQ(list->getAttributeAsString("TexCoordsList"), "((0.000000, 1.000000), (0.500000, 0.250000))");
  // The first entry is a valid pair and the second is not. The whole list is refused, and the next
  // check shows that (1, 1) did not slip in before the refusal.
  EXPECT_FALSE(list->setLocalValue(
      listOf({LocalValue(CoordinatePair{1.0, 1.0}), LocalValue(CoordinateTriple{1.0, 2.0, 3.0})}), "TexCoordsList"));
  EXPECT_TRUE(list->getLocalValue("TexCoordsList") == pairs);
  // An empty list is a valid value and replaces the two pairs, although the attribute is required.
  EXPECT_TRUE(list->setLocalValue(listOf({}), "TexCoordsList"));
  EXPECT_TRUE(list->TexCoordsList().empty());
}

// The first parameter decides: 0 comes before 1, so low is first although its second parameter, 5,
// is the larger.
TEST(TextureVertex, OrderIsLexicographic) {
  KxTextureVertex low;
  KxTextureVertex high;
  low.setCoordinates({0.0, 5.0});
  high.setCoordinates({1.0, 0.0});
  departures::expectOrderedBefore(low, high);

  KxTextureVertexList shorter;
  KxTextureVertexList longer;
  // The lists agree on their first pair, so the one that ends there comes first, even though the
  // extra pair (0, 0) is smaller than (0, 1).
  shorter.setTexCoordsList({{0.0, 1.0}});
  longer.setTexCoordsList({{0.0, 1.0}, {0.0, 0.0}});
  departures::expectOrderedBefore(shorter, longer);
}

}  // namespace
