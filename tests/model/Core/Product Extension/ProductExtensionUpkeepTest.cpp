// Both ends of the connection, containment, opening, covering, boundary,
// reference, service, interference and position relationships and of the
// grid stay in step, written through the generic object interface: a table of
// forward attributes with the inverse each fills, run through one sequence of
// claims, re-pointing, updates, clearing and refused writes. A relationship
// that lets go never breaks the link another one made.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace departures;

namespace {

using Objects = std::set<KxBase const*>;

/// The live objects an inverse attribute names.
Objects namedIn(KxBase const& holder, std::string const& attribute) { return inverseObjects(holder, attribute); }

// A row reads as relationship.attribute -> target.inverse: writing the attribute on the first
// entity must make the inverse on the second name it. The first entity need not be a relationship,
// as the IfcGrid rows show. The two flags are independent: one describes the shape of the value
// written, the other what happens on a second claim.
struct UpkeepCase {
  char const* relationship;
  char const* attribute;
  char const* target;
  char const* inverse;
  bool list;           // the forward attribute is a list
  bool singleInverse;  // the inverse names one relationship at most
};

std::vector<UpkeepCase> const& upkeepCases() {
  // A forward attribute has several rows where it accepts several kinds of target, because the
  // inverse may differ: RelatedElements of IfcRelReferencedInSpatialStructure fills
  // ReferencedInStructures on a wall but ServicesFacilities on a system. Some subtypes have rows
  // of their own to show that an inherited attribute keeps its upkeep. The flags must match the
  // schema, or the steps below expect the wrong shape or the wrong claims.
  static std::vector<UpkeepCase> const cases = {
      {"IfcRelConnectsElements", "RelatingElement", "IfcWall", "ConnectedTo", false, false},
      {"IfcRelConnectsElements", "RelatedElement", "IfcBeam", "ConnectedFrom", false, false},
      {"IfcRelConnectsWithRealizingElements", "RelatingElement", "IfcWall", "ConnectedTo", false, false},
      {"IfcRelConnectsWithRealizingElements", "RealizingElements", "IfcMember", "IsConnectionRealization", true, false},
      {"IfcRelConnectsPortToElement", "RelatingPort", "IfcDistributionPort", "ContainedIn", false, true},
      {"IfcRelConnectsPortToElement", "RelatedElement", "IfcDistributionElement", "HasPorts", false, false},
      {"IfcRelConnectsPorts", "RelatingPort", "IfcDistributionPort", "ConnectedTo", false, true},
      {"IfcRelConnectsPorts", "RelatedPort", "IfcDistributionPort", "ConnectedFrom", false, true},
      {"IfcRelContainedInSpatialStructure", "RelatedElements", "IfcWall", "ContainedInStructure", true, true},
      {"IfcRelContainedInSpatialStructure", "RelatedElements", "IfcAnnotation", "ContainedInStructure", true, true},
      {"IfcRelContainedInSpatialStructure", "RelatedElements", "IfcGrid", "ContainedInStructure", true, true},
      {"IfcRelContainedInSpatialStructure", "RelatingStructure", "IfcBuildingStorey", "ContainsElements", false, false},
      {"IfcRelAdheresToElement", "RelatingElement", "IfcWall", "HasSurfaceFeatures", false, false},
      {"IfcRelAdheresToElement", "RelatedSurfaceFeatures", "IfcSurfaceFeature", "AdheresToElement", true, true},
      {"IfcRelAssociatesMaterial", "RelatingMaterial", "IfcMaterial", "AssociatedTo", false, false},
      {"IfcGrid", "UAxes", "IfcGridAxis", "PartOfU", true, true},
      {"IfcGrid", "VAxes", "IfcGridAxis", "PartOfV", true, true},
      {"IfcGrid", "WAxes", "IfcGridAxis", "PartOfW", true, true},
      {"IfcRelVoidsElement", "RelatingBuildingElement", "IfcWall", "HasOpenings", false, false},
      {"IfcRelVoidsElement", "RelatedOpeningElement", "IfcOpeningElement", "VoidsElements", false, true},
      {"IfcRelFillsElement", "RelatingOpeningElement", "IfcOpeningElement", "HasFillings", false, false},
      {"IfcRelFillsElement", "RelatedBuildingElement", "IfcDoor", "FillsVoids", false, true},
      {"IfcRelProjectsElement", "RelatingElement", "IfcSlab", "HasProjections", false, false},
      {"IfcRelProjectsElement", "RelatedFeatureElement", "IfcProjectionElement", "ProjectsElements", false, true},
      {"IfcRelSpaceBoundary", "RelatingSpace", "IfcSpace", "BoundedBy", false, false},
      {"IfcRelSpaceBoundary", "RelatingSpace", "IfcExternalSpatialElement", "BoundedBy", false, false},
      {"IfcRelSpaceBoundary", "RelatedBuildingElement", "IfcWall", "ProvidesBoundaries", false, false},
      {"IfcRelSpaceBoundary2ndLevel", "RelatedBuildingElement", "IfcWindow", "ProvidesBoundaries", false, false},
      {"IfcRelSpaceBoundary1stLevel", "ParentBoundary", "IfcRelSpaceBoundary1stLevel", "InnerBoundaries", false, false},
      {"IfcRelSpaceBoundary2ndLevel", "ParentBoundary", "IfcRelSpaceBoundary2ndLevel", "InnerBoundaries", false, false},
      {"IfcRelSpaceBoundary2ndLevel", "CorrespondingBoundary", "IfcRelSpaceBoundary2ndLevel", "Corresponds", false, true},
      {"IfcRelReferencedInSpatialStructure", "RelatedElements", "IfcWall", "ReferencedInStructures", true, false},
      {"IfcRelReferencedInSpatialStructure", "RelatedElements", "IfcZone", "ReferencedInStructures", true, false},
      {"IfcRelReferencedInSpatialStructure", "RelatedElements", "IfcSystem", "ServicesFacilities", true, false},
      {"IfcRelReferencedInSpatialStructure", "RelatingStructure", "IfcSite", "ReferencesElements", false, false},
      {"IfcRelServicesBuildings", "RelatingSystem", "IfcDistributionSystem", "ServicesBuildings", false, true},
      {"IfcRelServicesBuildings", "RelatedBuildings", "IfcBuilding", "ServicedBySystems", true, false},
      {"IfcRelInterferesElements", "RelatingElement", "IfcWall", "InterferesElements", false, false},
      {"IfcRelInterferesElements", "RelatingElement", "IfcSpace", "InterferesElements", false, false},
      {"IfcRelInterferesElements", "RelatedElement", "IfcDuctSegment", "IsInterferedByElements", false, false},
      {"IfcRelInterferesElements", "RelatedElement", "IfcSpatialZone", "IsInterferedByElements", false, false},
      {"IfcRelPositions", "RelatingPositioningElement", "IfcGrid", "Positions", false, false},
      {"IfcRelPositions", "RelatedProducts", "IfcWall", "PositionedRelativeTo", true, false},
      {"IfcRelCoversBldgElements", "RelatingBuildingElement", "IfcWall", "HasCoverings", false, false},
      {"IfcRelCoversBldgElements", "RelatedCoverings", "IfcCovering", "CoversElements", true, true},
      {"IfcRelCoversSpaces", "RelatingSpace", "IfcSpace", "HasCoverings", false, false},
      {"IfcRelCoversSpaces", "RelatedCoverings", "IfcCovering", "CoversSpaces", true, true},
  };
  return cases;
}

// Wraps the target in a list of one where the attribute takes a list, so the test body can treat
// both shapes alike.
LocalValue pointingAt(UpkeepCase const& c, std::shared_ptr<KxBase> const& target) {
  return c.list ? listOf({entity(target)}) : entity(target);
}

}  // namespace

TEST(ProductExtensionUpkeep, ClaimsRepointingUpdatesAndClearing) {
  for (UpkeepCase const& c : upkeepCases()) {
    SCOPED_TRACE(std::string(c.relationship) + "." + c.attribute + " -> " + c.target + "." + c.inverse);
    // Fresh objects for each row, so no link carries over from the row before. The steps within a
    // row, however, build on each other and cannot be reordered.
    auto const first = make(c.relationship);
    auto const second = make(c.relationship);
    auto const a = make(c.target);
    auto const b = make(c.target);
    // An ASSERT leaves the whole test, so a failure here also skips the remaining rows; the EXPECT
    // checks let the loop go on.
    ASSERT_TRUE(first && second && a && b);

    ASSERT_TRUE(first->setLocalValue(pointingAt(c, a), c.attribute));
    EXPECT_EQ(namedIn(*a, c.inverse), Objects{first.get()});
    // Setting the same value again changes nothing.
    ASSERT_TRUE(first->setLocalValue(pointingAt(c, a), c.attribute));
    EXPECT_EQ(namedIn(*a, c.inverse), Objects{first.get()});

    // A second claim: a single inverse names the newest, a set holds both.
    ASSERT_TRUE(second->setLocalValue(pointingAt(c, a), c.attribute));
    // The comparison is by object identity and ignores order. With a single inverse, the first
    // relationship still points at a although a no longer names it.
    EXPECT_EQ(namedIn(*a, c.inverse), c.singleInverse ? Objects{second.get()} : (Objects{first.get(), second.get()}));

    // Re-pointing the first leaves the second's link alone.
    ASSERT_TRUE(first->setLocalValue(pointingAt(c, b), c.attribute));
    // For a single inverse this is the delicate case: the first lets go of a, whose inverse by now
    // belongs to the second. Clearing it without checking who it names would break the second's
    // link.
    EXPECT_EQ(namedIn(*a, c.inverse), Objects{second.get()});
    EXPECT_EQ(namedIn(*b, c.inverse), Objects{first.get()});

    // Updates only add, and twice is once.
    a->clearInverseAttributes();
    EXPECT_TRUE(namedIn(*a, c.inverse).empty());
    // Clearing the inverses leaves the forward side as it was, which is what makes the rebuilding
    // below possible.
    EXPECT_FALSE(second->getLocalValue(c.attribute) == LocalValue(zol::kx::details::Unset{}));
    // The relationship puts itself back into the inverse of the object its forward attribute
    // names. The second call must find the link there and leave it alone.
    second->updateInverseAttributes();
    second->updateInverseAttributes();
    // Just the second returns, also where the inverse is a set, because the first has pointed at b
    // since the re-pointing.
    EXPECT_EQ(namedIn(*a, c.inverse), Objects{second.get()});
    EXPECT_EQ(namedIn(*b, c.inverse), Objects{first.get()});

    // A refused write changes neither end.
    {
      zol::assert::ScopedRecorder quiet;
      // A point is no valid target for any attribute in the table. It is wrapped like a valid
      // target, so list attributes refuse it for its type and not for the shape of the value.
      auto const foreign = make("IfcCartesianPoint");
      EXPECT_FALSE(first->setLocalValue(pointingAt(c, foreign), c.attribute));
      EXPECT_EQ(namedIn(*b, c.inverse), Objects{first.get()});
    }

    // Letting go: the first takes nothing, or the unset value where it may be absent.
    first->setLocalValue(c.list ? listOf({}) : LocalValue(zol::kx::details::Unset{}), c.attribute);
    // Checked only where letting go is possible; after a refusal the first rightly still points at
    // b.
    if (c.list || first->isOptional(c.attribute)) EXPECT_TRUE(namedIn(*b, c.inverse).empty());
    EXPECT_EQ(namedIn(*a, c.inverse), Objects{second.get()});

    // A relationship that is gone is skipped by every reader.
    Objects const before = namedIn(*b, c.inverse);
    {
      // The only owner of this relationship is the local pointer, so it is destroyed at the end of
      // the block while b lives on.
      auto const gone = make(c.relationship);
      ASSERT_TRUE(gone->setLocalValue(pointingAt(c, b), c.attribute));
      // While it is alive, b must name it, whether the inverse is single or a set; otherwise the
      // check after the block would prove nothing.
      EXPECT_EQ(namedIn(*b, c.inverse).count(gone.get()), 1U);
    }
    Objects const after = namedIn(*b, c.inverse);
    // Two outcomes are right. A set goes back to what it held before. A single inverse was taken
    // over by the relationship now gone, so it reads empty, even if it named the first before.
    EXPECT_TRUE(after.empty() || after == before);
    // The vanished relationship has to be left out altogether, not reported as a null entry.
    EXPECT_EQ(after.count(nullptr), 0U);
  }
}
