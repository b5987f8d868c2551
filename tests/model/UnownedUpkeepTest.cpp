// Relationship setters on objects that no shared pointer owns: storing an
// empty value, clearing and erasing need no owner, since only entering the
// object into an inverse does (inverses hold weak pointers). A value that
// designates an object is still refused before anything changes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Kernel/KxRelAggregates.h"
#include "Shared/Building Elements/KxWall.h"
#include "Domain/Structural Analysis/KxStructuralLoadCase.h"
#include "Domain/Structural Analysis/KxStructuralResultGroup.h"
#include "Resource/Geometric Model/KxTessellatedFaceSet.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Representation/KxProjectedCRS.h"
#include "Resource/Representation/KxWellKnownText.h"

namespace {

using namespace zol::kx;
using core::kernel::KxRelAggregates;
using details::Unset;
using domain::structuralanalysis::KxStructuralResultGroup;
using resource::presentationappearance::KxIndexedColourMap;
using resource::representation::KxWellKnownText;

// One row of the table behind the parameterized test. The callable builds its own object, so rows
// share no state and can run in any order; returning a bool lets one test body judge classes that
// have no getter in common.
struct UnownedCase {
  char const* name;
  /// Empties an attribute of a fresh object on the stack; true when it is empty afterwards.
  std::function<bool()> empty;
};

// Built on the first call and kept until the program ends, so the reference stays valid. The names
// become test name suffixes, where GoogleTest accepts just letters, digits and underscores,
// without duplicates.
std::vector<UnownedCase> const& unownedCases() {
  static std::vector<UnownedCase> const cases = {
      {"ColourMapMappedToNull",
       [] {
         KxIndexedColourMap map;
         map.setMappedTo(nullptr);
         return map.MappedTo() == nullptr;
       }},
      {"WellKnownTextWithoutSystem",
       [] {
         KxWellKnownText text;
         text.setCoordinateReferenceSystem(nullptr);
         return text.CoordinateReferenceSystem() == nullptr;
       }},
      {"WellKnownTextSystemUnsetByValue",
       [] {
         KxWellKnownText text;
         // The generic route: the attribute is chosen by its name and the value states that it is
         // unset. The return value is dropped here, so the getter alone decides; the result
         // group's row also demands that the call reports success.
         text.setLocalValue(LocalValue(Unset{}), "CoordinateReferenceSystem");
         return text.CoordinateReferenceSystem() == nullptr;
       }},
      {"ResultGroupSetToNull",
       [] {
         KxStructuralResultGroup group;
         group.setResultForLoadGroup(nullptr);
         return group.ResultForLoadGroup() == nullptr;
       }},
      {"ResultGroupCleared",
       [] {
         KxStructuralResultGroup group;
         group.clearResultForLoadGroup();
         return group.ResultForLoadGroup() == nullptr;
       }},
      {"ResultGroupUnsetByValue",
       [] {
         KxStructuralResultGroup group;
         return group.setLocalValue(LocalValue(Unset{}), "ResultForLoadGroup") && group.ResultForLoadGroup() == nullptr;
       }},
      {"AggregationEmptyList",
       [] {
         KxRelAggregates relation;
         relation.setRelatedObjects({});
         return relation.RelatedObjects().empty();
       }},
      {"AggregationErasesEmptyPointer",
       [] {
         KxRelAggregates relation;
         relation.eraseRelatedObjects(nullptr);
         return relation.RelatedObjects().empty();
       }},
      {"AggregationErasesAbsentObject",
       [] {
         KxRelAggregates relation;
         // The wall lives until the end of this statement. The list holds nothing, so there is no
         // entry to take out and no inverse to reach, which is why the stack object gets by
         // without an owner.
         relation.eraseRelatedObjects(std::make_shared<shared::buildingelements::KxWall>());
         return relation.RelatedObjects().empty();
       }},
  };
  return cases;
}

class UnownedUpkeep : public ::testing::TestWithParam<UnownedCase> {};

TEST_P(UnownedUpkeep, EmptyingNeedsNoOwner) {
  bool emptied = false;
  EXPECT_NO_THROW(emptied = GetParam().empty());
  EXPECT_TRUE(emptied);
}

INSTANTIATE_TEST_SUITE_P(Setters, UnownedUpkeep, ::testing::ValuesIn(unownedCases()),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(UnownedUpkeepRefusal, APartnerToEnterIsRefusedWithNothingChanged) {
  // Each setter below would enter the unowned object into an inverse.
  KxStructuralResultGroup group;
  // The load case has an owner, so the throw comes from the group's side: std::bad_weak_ptr is
  // what shared_from_this raises for an object that no shared pointer owns.
  auto const loadCase = std::make_shared<domain::structuralanalysis::KxStructuralLoadCase>();
  EXPECT_THROW(group.setResultForLoadGroup(loadCase), std::bad_weak_ptr);
  EXPECT_EQ(group.ResultForLoadGroup(), nullptr);
  EXPECT_EQ(loadCase->SourceOfResultGroup().lock(), nullptr);

  KxRelAggregates relation;
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  EXPECT_THROW(relation.insertRelatedObjects(wall), std::bad_weak_ptr);
  // With the empty element first, a setter that stored elements one at a time would leave an entry
  // behind before it met the wall; the empty list below rules that out.
  EXPECT_THROW(relation.setRelatedObjects({nullptr, wall}), std::bad_weak_ptr);
  EXPECT_TRUE(relation.RelatedObjects().empty());
  EXPECT_EQ(wall->Decomposes().lock(), nullptr);

  // Owned afterwards, the same value links as usual.
  auto const owned = std::make_shared<KxStructuralResultGroup>();
  // Reusing the load case that was refused above also shows that the failed call left nothing in
  // it that blocks a later link.
  owned->setResultForLoadGroup(loadCase);
  EXPECT_EQ(loadCase->SourceOfResultGroup().lock(), owned);
  owned->setResultForLoadGroup(nullptr);
  EXPECT_EQ(loadCase->SourceOfResultGroup().lock(), nullptr);
}

}  // namespace
