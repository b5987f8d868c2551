// The per-class rules of the elements, the spatial structure and their
// relationships that a reader would not guess from the schema alone: how empty
// references and selects read, which attributes have no text form, which
// measures are presented, which lists may be absent, and which writes are
// refused. One row per rule, checked through the generic object interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DepartureRules.h"

using namespace departures;

namespace {

// Hands out one table that is built on the first call and lives until the program ends, so the
// returned reference stays valid for checkRules. A row reads entity, attribute, rule and, where
// the rule needs them, a list of texts. What that list holds depends on the rule: an entity name
// for ForeignRefused, as in {"IfcWall"}, the refused input for TextRefused and NameRefused, the
// permitted names for Enumerated. Rows without a list leave it empty. Entities and attributes are
// plain strings, so a misspelt one still compiles and can show up only when the test runs.
std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // One attribute often needs several rows, since how it reads and what it accepts are separate
  // rules. IfcGrid.UAxes reads as a list when empty and refuses the unset value, while the
  // optional WAxes reads as unset and can be cleared. RelatedElements of
  // IfcRelReferencedInSpatialStructure has the text "()", yet that same text is refused as input.
  // Enumeration names are case-sensitive: the space type takes "BERTH" and refuses "berth".
  // ForeignRefused rows often name a near relative: a 2nd level boundary refuses a 1st level one
  // as its CorrespondingBoundary.
  static std::vector<RuleCase> const cases = {
      // Elements, ports and grids.
      {"IfcWall", "Tag", R::Listed},
      {"IfcWall", "ContainedInStructure", R::ReadOnly},
      {"IfcWall", "FillsVoids", R::EmptyReadsUnset},
      {"IfcWall", "HasOpenings", R::EmptyReadsList},
      {"IfcDistributionElement", "HasPorts", R::ReadOnly},
      {"IfcDistributionPort", "ConnectedTo", R::EmptyReadsUnset},
      {"IfcDistributionPort", "ContainedIn", R::ReadOnly},
      {"IfcGrid", "UAxes", R::EmptyReadsList},
      {"IfcGrid", "UAxes", R::UnsetRefused},
      {"IfcGrid", "UAxes", R::NotListed},
      {"IfcGrid", "WAxes", R::EmptyReadsUnset},
      {"IfcGrid", "WAxes", R::UnsetClears},
      {"IfcGrid", "WAxes", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcGrid", "PredefinedType", R::Optional},
      {"IfcOpeningElement", "HasFillings", R::ReadOnly},
      {"IfcOpeningElement", "VoidsElements", R::EmptyReadsUnset},
      // Relationships: required references read as an empty entity, optional ones as unset.
      {"IfcRelConnectsPorts", "RelatingPort", R::EmptyReadsEntity},
      {"IfcRelConnectsPorts", "RealizingElement", R::EmptyReadsUnset},
      {"IfcRelConnectsPorts", "RealizingElement", R::NotListed},
      {"IfcRelConnectsPorts", "RelatingPort", R::ReportedNoText},
      {"IfcRelContainedInSpatialStructure", "RelatingStructure", R::EmptyReadsEntity},
      {"IfcRelContainedInSpatialStructure", "RelatingStructure", R::ForeignRefused, {"IfcWall"}},
      {"IfcRelContainedInSpatialStructure", "RelatedElements", R::EmptyReadsList},
      {"IfcRelServicesBuildings", "RelatingSystem", R::EmptyReadsEntity},
      {"IfcRelServicesBuildings", "RelatingSystem", R::UnsetRefused},
      {"IfcRelPositions", "RelatingPositioningElement", R::EmptyReadsEntity},
      {"IfcRelVoidsElement", "RelatedOpeningElement", R::ForeignRefused, {"IfcWall"}},
      {"IfcRelFillsElement", "RelatingOpeningElement", R::ForeignRefused, {"IfcVoidingFeature"}},
      {"IfcRelFillsElement", "RelatedBuildingElement", R::UnsetRefused},
      {"IfcRelAssociatesMaterial", "RelatingMaterial", R::ForeignRefused, {"IfcWall"}},
      {"IfcRelConnectsWithRealizingElements", "ConnectionType", R::Listed},
      {"IfcRelConnectsWithRealizingElements", "ConnectionType", R::TextTaken, {"welded", "welded"}},
      // Space boundaries.
      {"IfcRelSpaceBoundary", "RelatingSpace", R::EmptyReadsUnsetSilently},
      {"IfcRelSpaceBoundary", "RelatingSpace", R::UnsetRefused},
      {"IfcRelSpaceBoundary", "RelatingSpace", R::ForeignRefused, {"IfcSite"}},
      {"IfcRelSpaceBoundary", "RelatingSpace", R::TextRefused, {"Space(#1)"}},
      {"IfcRelSpaceBoundary", "RelatedBuildingElement", R::EmptyReadsEntity},
      {"IfcRelSpaceBoundary", "RelatedBuildingElement", R::ReportedNoText},
      {"IfcRelSpaceBoundary", "ConnectionGeometry", R::EmptyReadsUnset},
      {"IfcRelSpaceBoundary", "ConnectionGeometry", R::UnsetClears},
      {"IfcRelSpaceBoundary", "PhysicalOrVirtualBoundary", R::Text, {"NOTDEFINED"}},
      {"IfcRelSpaceBoundary", "PhysicalOrVirtualBoundary", R::NameRefused, {"virtual"}},
      {"IfcRelSpaceBoundary", "PhysicalOrVirtualBoundary", R::TextRefused, {"virtual"}},
      {"IfcRelSpaceBoundary", "InternalOrExternalBoundary", R::UnsetRefused},
      {"IfcRelSpaceBoundary1stLevel", "ParentBoundary", R::ForeignRefused, {"IfcRelSpaceBoundary"}},
      {"IfcRelSpaceBoundary1stLevel", "ParentBoundary", R::UnsetClears},
      {"IfcRelSpaceBoundary1stLevel", "InnerBoundaries", R::ReadOnly},
      {"IfcRelSpaceBoundary2ndLevel", "CorrespondingBoundary", R::ForeignRefused, {"IfcRelSpaceBoundary1stLevel"}},
      {"IfcRelSpaceBoundary2ndLevel", "Corresponds", R::EmptyReadsUnset},
      {"IfcRelSpaceBoundary2ndLevel", "Corresponds", R::ReadOnly},
      // References, services, interference.
      {"IfcRelReferencedInSpatialStructure", "RelatedElements", R::Text, {"()"}},
      {"IfcRelReferencedInSpatialStructure", "RelatedElements", R::TextRefused, {"()"}},
      {"IfcRelReferencedInSpatialStructure", "RelatedElements", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcRelReferencedInSpatialStructure", "RelatingStructure", R::ForeignRefused, {"IfcWall"}},
      {"IfcRelInterferesElements", "RelatingElement", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcRelInterferesElements", "RelatingElement", R::UnsetRefused},
      {"IfcRelInterferesElements", "RelatedElement", R::TextRefused, {"SpatialElement(#3)"}},
      {"IfcRelInterferesElements", "InterferenceSpace", R::ForeignRefused, {"IfcSpace"}},
      {"IfcRelInterferesElements", "InterferenceSpace", R::UnsetClears},
      {"IfcRelInterferesElements", "InterferenceType", R::TextTaken, {"", ""}},
      {"IfcRelInterferesElements", "InterferenceType", R::EmptyReadsUnset},
      {"IfcRelInterferesElements", "ImpliedOrder", R::Listed},
      {"IfcSystem", "ServicesBuildings", R::EmptyReadsUnset},
      {"IfcSystem", "ServicesBuildings", R::ReadOnly},
      {"IfcSystem", "ServicesFacilities", R::EmptyReadsList},
      {"IfcZone", "LongName", R::Listed},
      {"IfcZone", "LongName", R::Optional},
      // Sites, spaces and zones.
      {"IfcSite", "RefLatitude", R::EmptyReadsUnsetSilently},
      {"IfcSite", "RefLatitude", R::Listed},
      {"IfcSite", "RefLatitude", R::TextRefused, {"(52, 30, 0)"}},
      {"IfcSite", "RefLatitude", R::NumberRefused, {"real"}},
      {"IfcSite", "RefElevation", R::LengthPresented},
      {"IfcSite", "SiteAddress", R::NotListed},
      {"IfcSite", "SiteAddress", R::ForeignRefused, {"IfcTelecomAddress"}},
      {"IfcSite", "CompositionType", R::Enumerated, {"COMPLEX", "ELEMENT", "PARTIAL"}},
      {"IfcSite", "CompositionType", R::TextRefused, {"partial"}},
      {"IfcSite", "CompositionType", R::NameRefused, {"partial"}},
      {"IfcSpace", "CompositionType", R::Enumerated, {"COMPLEX", "ELEMENT", "PARTIAL"}},
      {"IfcSpace", "ElevationWithFlooring", R::LengthPresented},
      {"IfcSpace", "PredefinedType", R::TextRefused, {"berth"}},
      {"IfcSpace", "BoundedBy", R::EmptyReadsList},
      {"IfcSpace", "HasCoverings", R::ReadOnly},
      {"IfcSpaceType", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcSpaceType", "PredefinedType", R::UnsetRefused},
      {"IfcSpaceType", "PredefinedType", R::TextTaken, {"BERTH", "BERTH"}},
      {"IfcSpaceType", "PredefinedType", R::TextRefused, {"berth"}},
      {"IfcSpatialZone", "PredefinedType", R::UnsetClears},
      {"IfcSpatialZone", "PredefinedType", R::NameRefused, {"no such zone"}},
      {"IfcSpatialZoneType", "PredefinedType", R::UnsetRefused},
      {"IfcBuildingStorey", "Elevation", R::LengthPresented},
      {"IfcExternalSpatialElement", "BoundedBy", R::ReadOnly},
      {"IfcSpatialZone", "ContainsElements", R::EmptyReadsList},
      {"IfcSpace", "ProvidesBoundaries", R::Unknown},
  };
  // The reference avoids copying the table and is sound because the vector has static storage; a
  // plain local would be gone on return. The table is const, so no caller can change the rows
  // another one sees. Row order carries no meaning here: the groups help the reader, and repeated
  // entity and attribute pairs are intended, so do not fold them together.
  return cases;
}

}  // namespace

// The whole table runs as one test, so a filter on test names selects all rows or none. Extending
// the coverage with an existing rule takes one more row and no new code; a new kind of rule needs
// a Rule value and its check in DepartureRules.h first. Because the entities are reached by name,
// this test includes none of their class headers. Rows about inverse attributes, such as
// IfcSpace.BoundedBy, describe how those read and whether they can be written; that they get
// filled by their relationships is checked in the upkeep test.
TEST(ProductExtensionDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }
