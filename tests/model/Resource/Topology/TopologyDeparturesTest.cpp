// The per-class rules of the topology classes, of the shape, topology and
// styled representations and of the well-known text that a reader would not
// guess from an attribute's kind alone, one row per rule through the generic
// object interface; then a spot-check of the generic interface (values, text,
// names, optionality, order), the faces' HasTextureMaps kept in step with the
// texture maps, the shell select in each alternative, and the well-known text
// linked to its coordinate reference system.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"
#include "KxCopySettings.h"
#include "KxFactory.h"
#include "Core/Kernel/KxProject.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Presentation Appearance/KxTextureMap.h"
#include "Resource/Representation/KxCoordinateReferenceSystem.h"
#include "Resource/Representation/KxProjectedCRS.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Resource/Representation/KxWellKnownText.h"
#include "Resource/Topology/KxAdvancedFace.h"
#include "Resource/Topology/KxClosedShell.h"
#include "Resource/Topology/KxConnectedFaceSet.h"
#include "Resource/Topology/KxEdge.h"
#include "Resource/Topology/KxEdgeCurve.h"
#include "Resource/Topology/KxFace.h"
#include "Resource/Topology/KxFaceBound.h"
#include "Resource/Topology/KxFaceOuterBound.h"
#include "Resource/Topology/KxFaceSurface.h"
#include "Resource/Topology/KxOpenShell.h"
#include "Resource/Topology/KxOrientedEdge.h"
#include "Resource/Topology/KxPath.h"
#include "Resource/Topology/KxPolyLoop.h"
#include "Resource/Topology/KxShell.h"
#include "Resource/Topology/KxVertex.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace zol::kx::resource::topology;
using namespace departures;
using zol::kx::details::Unset;
using zol::kx::resource::presentationappearance::KxTextureMap;
using zol::kx::resource::representation::KxCoordinateReferenceSystem;
using zol::kx::resource::representation::KxProjectedCRS;
using zol::kx::resource::representation::KxShapeRepresentation;
using zol::kx::resource::representation::KxWellKnownText;

namespace {

// --- Rules on fresh objects ------------------------------------------------------

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // A row gives the class, the attribute and the rule, then whatever the rule needs: for
  // ForeignRefused the class name of an object to offer, for Text and TextRefused a text, for
  // NumberRefused the kind of number, for Value a LocalValue after an empty list. One attribute
  // may have several rows, each with another rule. The table is static, so the returned reference
  // stays valid after the call.
  static std::vector<RuleCase> const cases = {
      // Edges: references are required, have no text and read empty as an entity
      {"IfcEdge", "EdgeStart", R::Required},
      {"IfcEdge", "EdgeStart", R::NotListed},
      {"IfcEdge", "EdgeStart", R::EmptyReadsEntity},
      {"IfcEdge", "EdgeStart", R::ReportedNoText},
      {"IfcEdge", "EdgeStart", R::UnsetRefused},
      {"IfcEdge", "EdgeStart", R::ForeignRefused, {"IfcFace"}},
      {"IfcEdge", "EdgeEnd", R::NotPresentedNorEnumerated},
      // An oriented edge keeps EdgeStart and EdgeEnd as stored attributes
      {"IfcOrientedEdge", "EdgeStart", R::EmptyReadsEntity},
      {"IfcOrientedEdge", "EdgeEnd", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcOrientedEdge", "EdgeElement", R::ForeignRefused, {"IfcVertex"}},
      {"IfcOrientedEdge", "Orientation", R::Listed},
      {"IfcOrientedEdge", "Orientation", R::Required},
      {"IfcOrientedEdge", "Orientation", R::Text, {"false"}},
      {"IfcOrientedEdge", "Orientation", R::TextRefused, {"TRUE"}},
      {"IfcOrientedEdge", "Orientation", R::TextRefused, {"1"}},
      {"IfcOrientedEdge", "Orientation", R::TextRefused, {""}},
      {"IfcOrientedEdge", "Orientation", R::UnsetRefused},
      {"IfcOrientedEdge", "Orientation", R::NumberRefused, {"integer"}},
      {"IfcEdgeCurve", "SameSense", R::Value, {}, LocalValue(false)},
      {"IfcEdgeCurve", "EdgeGeometry", R::ReportedNoText},
      {"IfcEdgeCurve", "EdgeGeometry", R::ForeignRefused, {"IfcPlane"}},
      {"IfcSubedge", "ParentEdge", R::EmptyReadsEntity},
      {"IfcSubedge", "ParentEdge", R::ForeignRefused, {"IfcPath"}},
      // Paths and loops: lists of one class only, read empty as an empty list
      {"IfcPath", "EdgeList", R::EmptyReadsList},
      {"IfcPath", "EdgeList", R::NotListed},
      {"IfcPath", "EdgeList", R::ForeignRefused, {"IfcEdge"}},
      {"IfcPath", "EdgeList", R::ReportedNoText},
      {"IfcEdgeLoop", "EdgeList", R::ForeignRefused, {"IfcSubedge"}},
      {"IfcPolyLoop", "Polygon", R::EmptyReadsList},
      {"IfcPolyLoop", "Polygon", R::ForeignRefused, {"IfcDirection"}},
      // Bounds and faces
      {"IfcFaceBound", "Bound", R::ForeignRefused, {"IfcEdge"}},
      {"IfcFaceOuterBound", "Orientation", R::Listed},
      {"IfcFaceOuterBound", "Bound", R::EmptyReadsEntity},
      {"IfcFace", "Bounds", R::ForeignRefused, {"IfcFace"}},
      {"IfcFace", "Bounds", R::ReportedNoText},
      {"IfcFace", "HasTextureMaps", R::Required},
      {"IfcFace", "HasTextureMaps", R::NotListed},
      {"IfcFace", "HasTextureMaps", R::ReadOnly},
      {"IfcFace", "HasTextureMaps", R::EmptyReadsList},
      {"IfcFace", "HasTextureMaps", R::SilentNoText},
      {"IfcAdvancedFace", "HasTextureMaps", R::EmptyReadsList},
      {"IfcAdvancedFace", "SameSense", R::Listed},
      {"IfcFaceSurface", "FaceSurface", R::ForeignRefused, {"IfcFace"}},
      {"IfcFaceSurface", "FaceSurface", R::NotPresented},
      // Face sets and shells
      {"IfcConnectedFaceSet", "CfsFaces", R::ReportedNoText},
      {"IfcClosedShell", "CfsFaces", R::EmptyReadsList},
      {"IfcOpenShell", "CfsFaces", R::ForeignRefused, {"IfcEdge"}},
      // Classes without the attribute answer neutrally
      {"IfcVertex", "EdgeStart", R::Unknown},
      {"IfcLoop", "Polygon", R::Unknown},
      {"IfcClosedShell", "SameSense", R::Unknown},
      {"IfcEdge", "samesense", R::Unknown},
      // Representations pass everything to their bases
      {"IfcShapeRepresentation", "RepresentationIdentifier", R::Listed},
      {"IfcShapeRepresentation", "RepresentationIdentifier", R::Optional},
      {"IfcShapeRepresentation", "Items", R::NotListed},
      {"IfcShapeRepresentation", "ContextOfItems", R::EmptyReadsEntity},
      {"IfcShapeRepresentation", "OfShapeAspect", R::ReadOnly},
      {"IfcTopologyRepresentation", "OfShapeAspect", R::EmptyReadsUnset},
      {"IfcTopologyRepresentation", "RepresentationType", R::Listed},
      {"IfcStyledRepresentation", "ContextOfItems", R::ReportedNoText},
      {"IfcStyledRepresentation", "OfShapeAspect", R::Unknown},
      // The well-known text: both attributes required, only the text listed
      {"IfcWellKnownText", "WellKnownText", R::Required},
      {"IfcWellKnownText", "WellKnownText", R::Listed},
      {"IfcWellKnownText", "WellKnownText", R::Text, {""}},
      {"IfcWellKnownText", "WellKnownText", R::UnsetRefused},
      {"IfcWellKnownText", "WellKnownText", R::NumberRefused, {"real"}},
      {"IfcWellKnownText", "WellKnownText", R::NotPresented},
      {"IfcWellKnownText", "CoordinateReferenceSystem", R::Required},
      {"IfcWellKnownText", "CoordinateReferenceSystem", R::NotListed},
      {"IfcWellKnownText", "CoordinateReferenceSystem", R::EmptyReadsEntity},
      {"IfcWellKnownText", "CoordinateReferenceSystem", R::ReportedNoText},
      {"IfcWellKnownText", "CoordinateReferenceSystem", R::UnsetRefused},
      {"IfcWellKnownText", "CoordinateReferenceSystem", R::ForeignRefused, {"IfcProject"}},
      {"IfcWellKnownText", "Name", R::Unknown},
  };
  return cases;
}

}  // namespace

// Classes and attributes are named by strings in the table, so a new rule needs only a new row
// there and no new test.
TEST(TopologyDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

TEST(TopologyDepartures, ListedAttributesInOrder) {
  // An empty list states that the class lists nothing, which is the case for classes that only
  // hold references, such as IfcEdge with its two vertices. A class with both kinds shows only its
  // plain values: IfcAdvancedFace gives SameSense but neither Bounds nor FaceSurface.
  expectListedInOrder({
      {"IfcVertex", {}},
      {"IfcEdge", {}},
      {"IfcEdgeCurve", {"SameSense"}},
      {"IfcOrientedEdge", {"Orientation"}},
      {"IfcSubedge", {}},
      {"IfcPath", {}},
      {"IfcPolyLoop", {}},
      {"IfcFaceOuterBound", {"Orientation"}},
      {"IfcFace", {}},
      {"IfcAdvancedFace", {"SameSense"}},
      {"IfcClosedShell", {}},
      {"IfcTopologyRepresentation", {"RepresentationIdentifier", "RepresentationType"}},
      {"IfcWellKnownText", {"WellKnownText"}},
  });
}

TEST(TopologyDepartures, NamesUseTheDeclaringClassKey) {
  // The third column is the expected key. It is built from the class that declares the attribute,
  // not the one asked: FaceSurface asked of IfcAdvancedFace gives IfcFaceSurface.FaceSurface,
  // while Bounds, from one class further up, gives IfcFace.Bounds.
  expectNamesUnderKeys("topology-keys", {
                                            {"IfcAdvancedFace", "FaceSurface", "IfcFaceSurface.FaceSurface"},
                                            {"IfcAdvancedFace", "Bounds", "IfcFace.Bounds"},
                                            {"IfcFace", "HasTextureMaps", "IfcFace.HasTextureMaps"},
                                            {"IfcOrientedEdge", "EdgeStart", "IfcEdge.EdgeStart"},
                                            {"IfcClosedShell", "CfsFaces", "IfcConnectedFaceSet.CfsFaces"},
                                            {"IfcStyledRepresentation", "Items", "IfcRepresentation.Items"},
                                            {"IfcWellKnownText", "CoordinateReferenceSystem",
                                             "IfcWellKnownText.CoordinateReferenceSystem"},
                                        });
}

// --- The generic interface, spot-checked -----------------------------------------------

namespace {

/// A value written through the generic interface and what the object then
/// answers: its value, its text (none: no text form) and whether it is optional.
struct ValueCase {
  char const* ifcName;
  char const* attribute;
  // A function rather than a finished value, so building the table creates no objects and no two
  // rows share one.
  std::function<LocalValue()> value;  // objects are made per row
  // Decides two expectations at once: the text to be returned, and whether asking for it files a
  // report.
  std::optional<std::string> text;
};

// Each call wraps a newly made object, so two calls with the same name give two distinct entities.
LocalValue entityOf(char const* ifcName) { return entity(make(ifcName)); }

}  // namespace

// Besides plain values the rows cover an empty reference (EdgeStart), a list with an empty element
// (EdgeList) and lists that mix a class with one derived from it (Bounds, CfsFaces). All of these
// must be accepted and come back as written.
TEST(TopologyGenericInterface, WrittenValuesReadBack) {
  std::vector<ValueCase> const cases = {
      {"IfcEdgeCurve", "SameSense", [] { return LocalValue(true); }, "true"},
      {"IfcOrientedEdge", "Orientation", [] { return LocalValue(true); }, "true"},
      {"IfcFaceBound", "Orientation", [] { return LocalValue(true); }, "true"},
      {"IfcAdvancedFace", "SameSense", [] { return LocalValue(true); }, "true"},
      {"IfcOrientedEdge", "EdgeStart", [] { return entityOf("IfcVertexPoint"); }, std::nullopt},
      {"IfcSubedge", "ParentEdge", [] { return entityOf("IfcOrientedEdge"); }, std::nullopt},
      {"IfcFaceBound", "Bound", [] { return entityOf("IfcPolyLoop"); }, std::nullopt},
      {"IfcFaceSurface", "FaceSurface", [] { return entityOf("IfcPlane"); }, std::nullopt},
      {"IfcEdgeCurve", "EdgeStart", [] { return entity(std::shared_ptr<KxBase>()); }, std::nullopt},
      {"IfcPath", "EdgeList", [] { return listOf({entityOf("IfcOrientedEdge"), entity(nullptr)}); }, std::nullopt},
      {"IfcFace", "Bounds", [] { return listOf({entityOf("IfcFaceOuterBound"), entityOf("IfcFaceBound")}); },
       std::nullopt},
      {"IfcOpenShell", "CfsFaces", [] { return listOf({entityOf("IfcFace"), entityOf("IfcAdvancedFace")}); },
       std::nullopt},
      {"IfcPolyLoop", "Polygon", [] { return listOf({entityOf("IfcCartesianPoint")}); }, std::nullopt},
      {"IfcWellKnownText", "WellKnownText", [] { return LocalValue("GEOGCS[\"WGS 84\"]"); }, "GEOGCS[\"WGS 84\"]"},
      {"IfcWellKnownText", "CoordinateReferenceSystem", [] { return entityOf("IfcProjectedCRS"); }, std::nullopt},
  };
  for (ValueCase const& c : cases) {
    // A failure inside the loop is reported with its row, for example IfcFace.Bounds.
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    // The function is called once and its result kept, because a second call would make new
    // objects and the read-back has to be compared with the ones written.
    LocalValue const value = c.value();
    ASSERT_TRUE(object->setLocalValue(value, c.attribute));
    EXPECT_TRUE(object->getLocalValue(c.attribute) == value);
    EXPECT_FALSE(object->isOptional(c.attribute));
    // Started only after the write and the reads above, so the count below covers the text request
    // alone.
    zol::assert::ScopedRecorder recorder;
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.text);
    // A reference or a list answers with no text and files exactly one report; a boolean or a
    // string answers with its text and files none.
    EXPECT_EQ(recorder.reports().size(), c.text ? 0u : 1u);
  }
}

TEST(TopologyGenericInterface, OnlyObjectsThatListAPropertyNeedAnOwner) {
  // These objects live outside any shared_ptr. That does no harm here because neither class lists
  // a property, so the owner is never asked for.
  EXPECT_TRUE(KxEdge().getLocalProperties().empty());
  EXPECT_TRUE(KxClosedShell().getLocalProperties().empty());
  // SameSense and, below, Orientation are listed properties, and listing one needs a shared_ptr to
  // the object. With no owner that request throws std::bad_weak_ptr, so callers must hold such
  // objects in a shared_ptr before asking for their properties.
  EXPECT_THROW((void)KxEdgeCurve().getLocalProperties(), std::bad_weak_ptr);
  EXPECT_THROW((void)KxFaceOuterBound().getLocalProperties(), std::bad_weak_ptr);
}

TEST(TopologyGenericInterface, BooleansAreReadFromExactlyTrueOrFalse) {
  auto const edge = std::make_shared<KxOrientedEdge>();
  EXPECT_TRUE(edge->setAttributeFromString("Orientation", "true"));
  EXPECT_TRUE(edge->Orientation());
  // A different case is enough for refusal, and the refusal must not touch the flag: it still
  // holds the true set just before.
  EXPECT_FALSE(edge->setAttributeFromString("Orientation", "False"));
  EXPECT_TRUE(edge->Orientation());
  EXPECT_TRUE(edge->setAttributeFromString("Orientation", "false"));
  EXPECT_FALSE(edge->Orientation());
  // The inherited references are tried and reported before the own names.
  zol::assert::ScopedRecorder recorder;
  EXPECT_FALSE(edge->setAttributeFromString("EdgeStart", "#1"));
  // Comparing the whole vector proves that the failed read files one report and no second one from
  // a later step.
  EXPECT_EQ(recorder.reports(), std::vector<zol::assert::RecordedAssert>{recorded(reports::helper::referenceFromText)});
}

namespace {

std::shared_ptr<KxVertex> vertex() { return std::make_shared<KxVertex>(); }

// Either end may be null; the order tests use this to set an empty reference against a present
// one.
std::shared_ptr<KxEdge> edge(std::shared_ptr<KxVertex> start, std::shared_ptr<KxVertex> end) {
  auto e = std::make_shared<KxEdge>();
  e->setEdgeStart(std::move(start));
  e->setEdgeEnd(std::move(end));
  return e;
}

std::shared_ptr<KxOrientedEdge> oriented(bool orientation = true) {
  auto e = std::make_shared<KxOrientedEdge>();
  e->setOrientation(orientation);
  return e;
}

// Null elements are allowed and keep their position, which the order and copy tests below depend
// on.
std::shared_ptr<KxPath> path(std::vector<std::shared_ptr<KxOrientedEdge>> edges) {
  auto p = std::make_shared<KxPath>();
  p->setEdgeList(std::move(edges));
  return p;
}

}  // namespace

TEST(TopologyGenericInterface, Order) {
  auto const v = vertex();
  // Objects without attributes of their own are never ordered.
  EXPECT_FALSE(*vertex() < *vertex());
  // Two separate face sets without faces tie as well, so neither comes before the other.
  EXPECT_FALSE(KxClosedShell() < KxClosedShell());
  // An empty EdgeStart first, whatever EdgeEnd; then EdgeEnd decides.
  expectOrderedBefore(*edge(nullptr, v), *edge(v, nullptr));
  // Both starts are empty and tie, so the comparison moves on to EdgeEnd, where empty again
  // precedes present.
  expectOrderedBefore(*edge(nullptr, nullptr), *edge(nullptr, v));
  // Equal edge parts, the same geometry: SameSense false first.
  KxEdgeCurve against, along;
  // Only one curve is changed. The other keeps the false that a new edge curve starts with, and
  // both have empty ends and no geometry, so nothing earlier in the order can decide.
  along.setSameSense(true);
  expectOrderedBefore(against, along);
  // Paths: the shorter first, whatever the edges; then an empty element first.
  expectOrderedBefore(*path({oriented(true), oriented(true)}), *path({oriented(false), oriented(false), nullptr}));
  // Both paths hold two edges, so the length ties and the first position decides: empty against
  // present. The second position, where the right-hand path is the empty one, would say the
  // opposite but is not reached.
  expectOrderedBefore(*path({nullptr, oriented(false)}), *path({oriented(false), nullptr}));
  // A bound with the same loop: Orientation false first.
  auto const loop = std::make_shared<KxPolyLoop>();
  KxFaceBound reversed, forward;
  // Both bounds get the same loop object, so Bound ties and the flag has to decide. Orientation is
  // not set on this one; the test counts on it starting as false.
  reversed.setBound(loop);
  forward.setBound(loop);
  forward.setOrientation(true);
  expectOrderedBefore(reversed, forward);
}

TEST(TopologyGenericInterface, OrderSkippingAnAttribute) {
  auto const a = edge(vertex(), nullptr);
  auto const b = edge(nullptr, nullptr);
  // Without skipping, EdgeStart decides: b has none and a has one. Both ends are empty, so this is
  // the only difference between the two edges.
  expectOrderedBefore(*b, *a);
  SkipPredicate const skipStart = skipping("EdgeStart");
  // With the one difference skipped, neither edge is less than the other and they count as equal.
  // Order and equality must agree under the same predicate, or sorted lookups would treat equal
  // objects as different.
  EXPECT_FALSE(a->isLessThanSkipAttributes(*b, skipStart));
  EXPECT_FALSE(b->isLessThanSkipAttributes(*a, skipStart));
  EXPECT_TRUE(a->areEqualSkipAttributes(*b, skipStart));
}

TEST(TopologyGenericInterface, WalksCopiesAndWalksAgain) {
  auto const start = vertex();
  auto const e = oriented();
  e->setEdgeStart(start);
  e->setEdgeEnd(vertex());
  // The vertex called start is now referenced three times: once by the oriented edge itself and
  // twice by its edge element. The checks on the copy follow these three references.
  e->setEdgeElement(edge(start, start));
  // Inherited attributes are walked before the class's own. Orientation is absent because it holds
  // a plain value and not an object.
  EXPECT_EQ(namesReported(*e, false), (std::vector<std::string>{"EdgeStart", "EdgeEnd", "EdgeElement"}));
  // A deep copy keeps one shared vertex shared.
  auto const copy = std::dynamic_pointer_cast<KxOrientedEdge>(e->deepCopy());
  ASSERT_TRUE(copy);
  auto const element = std::dynamic_pointer_cast<KxEdge>(copy->EdgeElement());
  ASSERT_TRUE(element);
  // The copy has a vertex of its own, so changing it leaves the original untouched.
  EXPECT_NE(element->EdgeStart(), start);
  EXPECT_EQ(element->EdgeStart(), element->EdgeEnd());
  // All three references lead to one copied vertex, across the two edges as well as within one.
  // Copying each reference separately would give up to three vertices and break the connection
  // between the edges.
  EXPECT_EQ(copy->EdgeStart(), element->EdgeStart());
  EXPECT_TRUE(copy->Orientation());
  // An empty element of a path stays empty and in place.
  auto const p = path({oriented(), nullptr, oriented()});
  auto const pathCopy = std::dynamic_pointer_cast<KxPath>(p->deepCopy());
  ASSERT_TRUE(pathCopy);
  ASSERT_EQ(pathCopy->EdgeList().size(), 3u);
  EXPECT_EQ(pathCopy->EdgeList()[1], nullptr);
  // The walk passes over empty elements: three positions, one of them empty, give two reported
  // objects.
  EXPECT_EQ(reported(*pathCopy, "EdgeList", false).size(), 2u);
  // Equality goes by content, including the empty position, and not by the identity of the two
  // paths.
  EXPECT_TRUE(p->areEqual(*pathCopy));
}

// --- HasTextureMaps in step with the texture maps ----------------------------------------

namespace {

// Returns the maps as the face reports them through the generic interface, as raw pointers meant
// for comparing identity. They own nothing, so they are good only while the maps themselves are
// alive. The value is held in a local variable so that the list outlives the loop over it.
std::vector<KxBase const*> textureMapsOf(KxFace const& face) {
  std::vector<KxBase const*> maps;
  LocalValue const value = face.getLocalValue("HasTextureMaps");
  for (LocalValue const& element : value.get<LocalValue::List>())
    maps.push_back(element.get<std::shared_ptr<KxBase>>().get());
  return maps;
}

}  // namespace

TEST(TopologyTextureMaps, HasTextureMapsFollowsSetRepointAndErase) {
  auto const first = std::make_shared<KxFace>();
  auto const second = std::make_shared<KxAdvancedFace>();
  auto const map = std::make_shared<KxTextureMap>();
  auto const other = std::make_shared<KxTextureMap>();

  // Only the map is written to. The face's list must follow by itself, since it is read-only
  // through the generic interface.
  map->setMappedTo(first);
  other->setMappedTo(first);
  EXPECT_EQ(textureMapsOf(*first).size(), 2u);
  // The flag of the walk decides whether inverse attributes are visited: with true both maps are
  // reported, with false none, as the next check shows.
  EXPECT_EQ(reported(*first, "HasTextureMaps", true).size(), 2u);
  EXPECT_TRUE(reported(*first, "HasTextureMaps", false).empty());

  // Re-pointing moves the map from one face to the other.
  map->setMappedTo(second);
  // Comparing pointers shows which map stayed, not merely that one did: first keeps the map that
  // was not re-pointed.
  EXPECT_EQ(textureMapsOf(*first), std::vector<KxBase const*>{other.get()});
  EXPECT_EQ(textureMapsOf(*second), std::vector<KxBase const*>{map.get()});

  // The same map set twice is held once.
  map->setMappedTo(second);
  EXPECT_EQ(textureMapsOf(*second).size(), 1u);

  // Erasing the link, or dropping the map, leaves the face without it.
  other->setMappedTo(nullptr);
  EXPECT_TRUE(textureMapsOf(*first).empty());
  {
    // The map lives only inside this block. Its link must not keep it alive, so the face counts
    // two maps here and is back to one after the closing brace.
    auto const transient = std::make_shared<KxTextureMap>();
    transient->setMappedTo(second);
    EXPECT_EQ(textureMapsOf(*second).size(), 2u);
  }
  EXPECT_EQ(textureMapsOf(*second), std::vector<KxBase const*>{map.get()});

  // The inverse is neither written nor compared.
  EXPECT_FALSE(second->setLocalValue(listOf({}), "HasTextureMaps"));
  EXPECT_TRUE(first->areEqual(KxFace()));
}

TEST(TopologyTextureMaps, WalksOfAFaceSurfaceVisitTheMapsBetweenBoundsAndSurface) {
  auto const face = std::make_shared<KxFaceSurface>();
  face->setBounds({std::make_shared<KxFaceOuterBound>()});
  face->setFaceSurface(std::make_shared<resource::geometry::KxPlane>());
  auto const map = std::make_shared<KxTextureMap>();
  map->setMappedTo(face);
  // Attributes are walked from the base class down: Bounds and then HasTextureMaps come from the
  // face, FaceSurface from the derived class. With inverses left out, the order of the other two
  // stays the same.
  EXPECT_EQ(namesReported(*face, true), (std::vector<std::string>{"Bounds", "HasTextureMaps", "FaceSurface"}));
  EXPECT_EQ(namesReported(*face, false), (std::vector<std::string>{"Bounds", "FaceSurface"}));
  // A copy of the face alone starts without texture maps.
  auto const copy = std::dynamic_pointer_cast<KxFace>(face->deepCopy());
  ASSERT_TRUE(copy);
  // The link is owned by the map, and the map still points at the original face. The copy is
  // therefore mapped to by nothing, while the original keeps its map.
  EXPECT_TRUE(textureMapsOf(*copy).empty());
  EXPECT_EQ(textureMapsOf(*face), std::vector<KxBase const*>{map.get()});
}

// --- The shell select ------------------------------------------------------------------

TEST(TopologyShellSelect, EachAlternativeIsWrittenAndRead) {
  auto const closed = std::make_shared<KxClosedShell>();
  auto const open = std::make_shared<KxOpenShell>();
  // The object is held through its base pointer, so the same loop body can serve both shell
  // classes.
  struct Case {
    KxShell::Types type;
    std::shared_ptr<KxBase> object;
  };
  for (Case const& c : {Case{KxShell::Types::ClosedShell, closed}, Case{KxShell::Types::OpenShell, open}}) {
    SCOPED_TRACE(KxShell::nameFromEnum(c.type));
    // Starting from NotSet makes the write choose the alternative from the class of the object
    // alone.
    KxShell shell(KxShell::Types::NotSet);
    ASSERT_TRUE(shell.setLocalValue(entity(c.object)));
    EXPECT_EQ(shell.type(), c.type);
    EXPECT_EQ(shell.getEntity(), c.object.get());
    LocalValue const value = shell.getLocalValue();
    EXPECT_TRUE(value == entity(c.object));
    // The value carries no type name, so a reader has to tell the alternative from the object's
    // class or from type().
    EXPECT_EQ(value.typeName(), std::nullopt);
    EXPECT_EQ(shell.getAsString(true), std::nullopt);
    EXPECT_EQ(shell.getAsString(false), std::nullopt);
    // Name and enumerator convert into each other without loss, for both alternatives.
    EXPECT_EQ(KxShell::enumFromName(KxShell::nameFromEnum(c.type)), c.type);
    // Made from the alternative alone: an empty pointer, read as an empty entity.
    KxShell empty(c.type);
    // An alternative that holds nothing still reads as an entity, an empty one. This differs from
    // NotSet, which reads as unset further down.
    EXPECT_TRUE(empty.getLocalValue() == entity(std::shared_ptr<KxBase>()));
    EXPECT_EQ(empty.getEntity(), nullptr);
    // An empty pointer orders before a present one.
    EXPECT_TRUE(empty < shell);
    EXPECT_FALSE(shell < empty);
  }
  KxShell const none(KxShell::Types::NotSet);
  // No alternative is chosen, so there is not even an empty entity to return.
  EXPECT_EQ(none.getLocalValue().index(), LocalValue::UnsetIndex);
  EXPECT_EQ(none.getAsString(true), std::nullopt);
  EXPECT_EQ(KxShell::enumFromName("NotSet"), KxShell::Types::NotSet);
  // Names must match in case as well; an unknown name gives no enumerator, and so does a null
  // pointer on the next line.
  EXPECT_EQ(KxShell::enumFromName("closedShell"), std::nullopt);
  EXPECT_EQ(KxShell::enumFromName(nullptr), std::nullopt);
  // Reading an alternative that is not the current one throws instead of returning null. Check
  // type() first, because null already means that the alternative is chosen but empty.
  EXPECT_THROW((void)none.ClosedShell(), zol::exception);
  EXPECT_THROW((void)KxShell(closed).OpenShell(), zol::exception);
  // Closed before open before nothing; two NotSet selects are equal.
  EXPECT_TRUE(KxShell(closed) < KxShell(open));
  // NotSet goes last although it holds nothing: the alternative is compared before its content, so
  // the rule that empty precedes present applies only within one alternative.
  EXPECT_TRUE(KxShell(open) < none);
  EXPECT_FALSE(none < KxShell(KxShell::Types::NotSet));
}

TEST(TopologyShellSelect, HeldByAnOwnerEachAlternativeIsWrittenAndRead) {
  auto const model = make("IfcShellBasedSurfaceModel");
  ASSERT_TRUE(model);
  // Open before closed, the reverse of the order of the selects, so a list that was sorted on the
  // way in would show up in the read-back.
  LocalValue const shells = listOf({entity(std::make_shared<KxOpenShell>()), entity(std::make_shared<KxClosedShell>())});
  ASSERT_TRUE(model->setLocalValue(shells, "SbsmBoundary"));
  EXPECT_TRUE(model->getLocalValue("SbsmBoundary") == shells);
  // The name is reported once for each element, so two shells give the same name twice.
  EXPECT_EQ(namesReported(*model, false), (std::vector<std::string>{"SbsmBoundary", "SbsmBoundary"}));
  // A list with anything but a shell is refused whole.
  EXPECT_FALSE(model->setLocalValue(listOf({entity(std::make_shared<KxClosedShell>()), entity(std::make_shared<KxFace>())}),
                                    "SbsmBoundary"));
  // The first element of the refused list was a valid shell. The old list is still complete, so
  // nothing is taken over before every element has been accepted.
  EXPECT_TRUE(model->getLocalValue("SbsmBoundary") == shells);
}

TEST(TopologyShellSelect, OnlyClosedAndOpenShellsAreTaken) {
  auto const closed = std::make_shared<KxClosedShell>();
  KxShell shell(closed);
  // Refused are an empty entity, a plain face set, which is the base of both shells, a face, an
  // unset value and a text. An empty entity is accepted by a reference such as EdgeStart but not
  // here. The loop variable is a copy because elements of an initializer list are const and could
  // not be moved from.
  for (LocalValue value : {entity(std::shared_ptr<KxBase>()), entity(std::make_shared<KxConnectedFaceSet>()),
                           entity(std::make_shared<KxFace>()), LocalValue(Unset{}), LocalValue("ClosedShell")}) {
    EXPECT_FALSE(shell.setLocalValue(std::move(value)));
    EXPECT_EQ(shell.ClosedShell(), closed);
  }
}

TEST(TopologyShellSelect, NamesSwitchTheAlternativeButTextIsNeverTaken) {
  auto const closed = std::make_shared<KxClosedShell>();
  KxShell shell(closed);
  // Reading a reference from text fails even when the alternative is already chosen.
  EXPECT_FALSE(shell.setValueOnTypeFromString("#1"));
  // A text read that fails leaves the select exactly as it was.
  for (char const* text : {"OpenShell(#1)", "OpenShell", "OpenShell(#1", "Shell(#1)", "NotSet()"}) {
    // The texts range from a complete form through a bare name and a missing bracket to an unknown
    // name. The first three name the other alternative, so a read that switched before it failed
    // would lose the closed shell.
    EXPECT_FALSE(shell.setFromString(text)) << text;
    EXPECT_EQ(shell.ClosedShell(), closed) << text;
  }
  EXPECT_FALSE(shell.setTypeFromString("openShell"));
  EXPECT_EQ(shell.ClosedShell(), closed);
  // Switching by name succeeds but brings no object along: the closed shell is let go and the open
  // alternative starts empty, so the caller has to set the shell afterwards.
  ASSERT_TRUE(shell.setTypeFromString("OpenShell"));
  EXPECT_EQ(shell.type(), KxShell::Types::OpenShell);
  EXPECT_EQ(shell.OpenShell(), nullptr);
  ASSERT_TRUE(shell.setTypeFromString("NotSet"));
  EXPECT_EQ(shell.type(), KxShell::Types::NotSet);
}

TEST(TopologyShellSelect, MovesCopiesAndCopiesUnderSettings) {
  auto const closed = std::make_shared<KxClosedShell>();
  KxShell source(closed);
  KxShell moved(std::move(source));
  // Move construction resets the source to NotSet. Move assignment, tested below, does not, so
  // code must not rely on one state for all moved-from selects.
  EXPECT_EQ(source.type(), KxShell::Types::NotSet);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.ClosedShell(), closed);

  KxShell target(KxShell::Types::NotSet);
  target = std::move(moved);
  EXPECT_EQ(target.ClosedShell(), closed);
  // A move assignment leaves the source on its alternative, holding nothing.
  EXPECT_EQ(moved.type(), KxShell::Types::ClosedShell);  // NOLINT(bugprone-use-after-move)
  // The moved-from select can still be read without throwing, because ClosedShell is still its
  // current alternative.
  EXPECT_EQ(moved.ClosedShell(), nullptr);

  KxShell const shared(target);
  // A plain copy shares the shell: both selects point to the same object, and a change through one
  // is seen through the other.
  EXPECT_EQ(shared.ClosedShell(), closed);
  KxCopySettings settings;
  KxShell const copied(target, settings);
  ASSERT_TRUE(copied.ClosedShell());
  // Copying with settings makes a new shell instead of sharing the old one.
  EXPECT_NE(copied.ClosedShell(), closed);
  KxShell const copiedEmpty(KxShell(KxShell::Types::OpenShell), settings);
  // With nothing to copy, the choice of alternative is still carried over and the pointer stays
  // null.
  EXPECT_EQ(copiedEmpty.type(), KxShell::Types::OpenShell);
  EXPECT_EQ(copiedEmpty.OpenShell(), nullptr);
}

// --- The well-known text and its coordinate reference system --------------------------------

namespace {

// The system holds its text weakly, so it does not keep the text alive. The result is null when no
// text is linked or when the linked one is gone.
std::shared_ptr<KxBase> linkedText(KxCoordinateReferenceSystem const& system) {
  return system.WellKnownText().lock();
}

}  // namespace

TEST(WellKnownText, LinksItsCoordinateReferenceSystem) {
  auto const system = std::make_shared<KxProjectedCRS>();
  auto const another = std::make_shared<KxProjectedCRS>();
  auto const a = std::make_shared<KxWellKnownText>();
  auto const b = std::make_shared<KxWellKnownText>();

  a->setCoordinateReferenceSystem(system);
  EXPECT_EQ(linkedText(*system), a);
  EXPECT_EQ(reported(*a, "CoordinateReferenceSystem", false), std::vector<KxBase const*>{system.get()});
  // Setting the same system again must not end with the link cleared, which could happen if the
  // old link were dropped after the new one was made.
  a->setCoordinateReferenceSystem(system);  // the same again
  EXPECT_EQ(linkedText(*system), a);

  // The last text to name a system is the one it names back.
  b->setCoordinateReferenceSystem(system);
  // Both texts now refer to the system, but it has room for one link back, so a is no longer found
  // from it.
  EXPECT_EQ(linkedText(*system), b);
  // When a lets go of the system, the system still names b.
  a->setCoordinateReferenceSystem(another);
  // A text that lets go may clear the link back only if the link leads to itself. Here it leads to
  // b, and clearing it anyway would cut off a text that still refers to the system.
  EXPECT_EQ(linkedText(*system), b);
  EXPECT_EQ(linkedText(*another), a);

  // Through the generic interface, with the same upkeep.
  ASSERT_TRUE(b->setLocalValue(entity(another), "CoordinateReferenceSystem"));
  EXPECT_EQ(linkedText(*another), b);
  // This time the link did lead to the text that left, so it is cleared.
  EXPECT_EQ(linkedText(*system), nullptr);
  // An object of another class is refused, both sides kept.
  EXPECT_FALSE(b->setLocalValue(entity(std::make_shared<core::kernel::KxProject>()), "CoordinateReferenceSystem"));
  // The refusal comes before any unlinking; otherwise b would have lost its system although the
  // write failed.
  EXPECT_EQ(b->CoordinateReferenceSystem(), another);
  EXPECT_EQ(linkedText(*another), b);
  // An empty pointer lets go.
  ASSERT_TRUE(b->setLocalValue(entity(std::shared_ptr<KxBase>()), "CoordinateReferenceSystem"));
  EXPECT_EQ(b->CoordinateReferenceSystem(), nullptr);
  // The link led to b and is cleared. The other text, a, still refers to this system but is not
  // put back in its place: a lost link returns only when that text is set again or updates its
  // inverses.
  EXPECT_EQ(linkedText(*another), nullptr);
  EXPECT_TRUE(reported(*b, "CoordinateReferenceSystem", true).empty());
}

TEST(WellKnownText, CopiesAreLinkedWhenTheirInversesAreUpdated) {
  auto const system = std::make_shared<KxProjectedCRS>();
  auto const text = std::make_shared<KxWellKnownText>();
  text->setWellKnownText("PROJCS[\"ETRS89 / UTM 32N\"]");
  text->setCoordinateReferenceSystem(system);
  auto const copy = std::dynamic_pointer_cast<KxWellKnownText>(text->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->WellKnownText(), text->WellKnownText());
  ASSERT_TRUE(copy->CoordinateReferenceSystem());
  // The system is copied together with the text, so the copy does not compete with the original
  // for one link.
  EXPECT_NE(copy->CoordinateReferenceSystem(), system);
  // Each system names the text on its own side: the copied system the copy, the original system
  // the original.
  EXPECT_EQ(linkedText(*copy->CoordinateReferenceSystem()), copy);
  EXPECT_EQ(linkedText(*system), text);
  // updateInverseAttributes points the system back at the text that names it.
  auto const other = std::make_shared<KxWellKnownText>();
  other->setLocalValue(LocalValue("x"), "WellKnownText");
  ASSERT_TRUE(other->setLocalValue(entity(system), "CoordinateReferenceSystem"));
  // The system now leads to the newer text, which is the state the update below has to change.
  EXPECT_EQ(linkedText(*system), other);
  text->updateInverseAttributes();
  // The update takes the link over from other, although other still refers to the system as well.
  // With several texts on one system, the last to update is the one that is found.
  EXPECT_EQ(linkedText(*system), text);
}

TEST(WellKnownText, TextsAreTakenAsTheyAreAndReferencesNot) {
  auto const text = std::make_shared<KxWellKnownText>();
  // The content is not checked against any grammar: empty brackets pass, and so does an empty
  // text.
  EXPECT_TRUE(text->setAttributeFromString("WellKnownText", "GEOGCS[]"));
  EXPECT_TRUE(text->setAttributeFromString("WellKnownText", ""));
  // An empty text is a value of its own and reads back as such, not as a missing text.
  EXPECT_EQ(text->getAttributeAsString("WellKnownText"), "");
  for (LocalValue value : {LocalValue(Unset{}), LocalValue(true), entity(std::make_shared<KxProjectedCRS>())})
    EXPECT_FALSE(text->setLocalValue(std::move(value), "WellKnownText"));
  // The attribute name is matched with its case, so this writes nothing.
  EXPECT_FALSE(text->setAttributeFromString("wellknowntext", "x"));
  // The text is still the empty one from above, so none of the refused writes has changed it.
  EXPECT_EQ(text->WellKnownText(), "");
}

TEST(WellKnownText, OrderByTextThenSystem) {
  KxWellKnownText shorter, longer;
  shorter.setWellKnownText("GEOGCS");
  longer.setWellKnownText("GEOGCS[]");
  // Held by a shared_ptr, unlike the other two, because it is given a system and linking requires
  // an owner.
  auto const owner = std::make_shared<KxWellKnownText>();
  owner->setWellKnownText("GEOGCS[]");
  owner->setCoordinateReferenceSystem(std::make_shared<KxProjectedCRS>());
  // GEOGCS is the beginning of GEOGCS[], and a text goes before its own extension.
  expectOrderedBefore(shorter, longer);
  // The texts are equal, so the system decides: none goes before one.
  expectOrderedBefore(longer, *owner);
  SkipPredicate const skipText = skipping("WellKnownText");
  // With the text skipped, only the system is left, and both have none, so the order that held
  // above is gone.
  EXPECT_FALSE(shorter.isLessThanSkipAttributes(longer, skipText));
  EXPECT_FALSE(owner->isLessThanSkipAttributes(shorter, skipText));
  // Only the owner has a system, so the one without goes first; the check above is the same pair
  // the other way round.
  EXPECT_TRUE(shorter.isLessThanSkipAttributes(*owner, skipText));
}

TEST(WellKnownText, AnUnownedTextIsNotLinked) {
  KxWellKnownText unowned;
  // Ownership is asked for before anything changes.
  auto const system = std::make_shared<KxProjectedCRS>();
  // The system needs a weak pointer back to the text, which can be had only from a text held by a
  // shared_ptr.
  EXPECT_THROW(unowned.setCoordinateReferenceSystem(system), std::bad_weak_ptr);
  // The failed call leaves both sides as they were: the text has no system and the system has no
  // text, so there is no half-made link.
  EXPECT_EQ(unowned.CoordinateReferenceSystem(), nullptr);
  EXPECT_EQ(linkedText(*system), nullptr);
}

TEST(ShapeRepresentation, AssigningToALayerChangesNothing) {
  auto const representation = std::make_shared<KxShapeRepresentation>();
  representation->setRepresentationIdentifier(std::string("Body"));
  // A snapshot taken before the call, so that the comparison below would show a changed attribute.
  auto const before = representation->shallowCopy();
  representation->vAssignToLayer("A", "B", "C");
  // The cast down from the base type is valid because the copy has the same class as the object it
  // was made from.
  EXPECT_TRUE(representation->areEqual(static_cast<KxShapeRepresentation const&>(*before)));
  // Checked separately from the comparison, so that a layer assignment added by the call is
  // noticed in its own right.
  EXPECT_TRUE(representation->LayerAssignments().empty());
}
