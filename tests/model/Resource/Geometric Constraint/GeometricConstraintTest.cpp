// Alignment segments and connection geometries on small fixtures: the segment
// type names, the surface a connection geometry hands out, what generation
// does without a drawing sink, traversal, the order of selects that hold no
// object, and what a moved-from curve select keeps.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"
#include "DepartureRules.h"
#include "KxDrawStatus.h"
#include "KxGenerateParam.h"
#include "KxObjectInterface.h"
#include "Resource/Geometric Constraint/KxAlignmentHorizontalSegment.h"
#include "Resource/Geometric Constraint/KxAlignmentHorizontalSegmentTypeEnum.h"
#include "Resource/Geometric Constraint/KxAlignmentVerticalSegmentTypeEnum.h"
#include "RecordingSink.h"
#include "Resource/Geometric Constraint/KxConnectionCurveGeometry.h"
#include "Resource/Geometric Constraint/KxConnectionPointEccentricity.h"
#include "Resource/Geometric Constraint/KxConnectionSurfaceGeometry.h"
#include "Resource/Geometric Constraint/KxConnectionVolumeGeometry.h"
#include "Resource/Geometric Constraint/KxCurveOrEdgeCurve.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Topology/KxEdgeCurve.h"
#include "Resource/Topology/KxFaceSurface.h"
#include "Resource/Topology/KxVertexPoint.h"
#include "zol/Generate/GenerateInterface.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometricconstraint;
using resource::geometry::KxCartesianPoint;
using resource::geometry::KxPlane;
using resource::geometry::KxPolyline;
using resource::topology::KxEdgeCurve;
using resource::topology::KxFaceSurface;
using resource::topology::KxVertexPoint;

using departures::visited;

// Each segment enumeration knows its own names only, exactly as written.
TEST(AlignmentSegment, TypeNamesAreExactAndPerEnumeration) {
  using Horizontal = KxAlignmentHorizontalSegmentTypeEnum;
  using Vertical = KxAlignmentVerticalSegmentTypeEnum;
  // The result is an optional, so an unknown name gives nullopt instead of some default
  // enumerator. The lookup is case sensitive: "LINE" is found, "line" is not.
  EXPECT_EQ(Horizontal::enumFromName("LINE"), std::optional<Horizontal::Enum>(Horizontal::LINE));
  EXPECT_EQ(Horizontal::enumFromName("line"), std::nullopt);
  // A null name is valid input and counts as unknown, so it must be checked for before any
  // comparison of characters.
  EXPECT_EQ(Horizontal::enumFromName(nullptr), std::nullopt);
  // The horizontal enumeration has just accepted this same name, so a lookup shared between the
  // two enumerations would fail here.
  EXPECT_EQ(Vertical::enumFromName("LINE"), std::nullopt);
  EXPECT_EQ(Vertical::enumFromName("CONSTANTGRADIENT"), std::optional<Vertical::Enum>(Vertical::CONSTANTGRADIENT));
  EXPECT_STREQ(Horizontal::nameFromEnum(Horizontal::VIENNESEBEND), "VIENNESEBEND");
}

// The start point is the one object a segment reaches; a deep copy copies it.
TEST(AlignmentSegment, StartPointIsWalkedAndCopied) {
  auto const segment = std::make_shared<KxAlignmentHorizontalSegment>();
  // An attribute that is not set is left out of the walk; it is not reported as a null object.
  EXPECT_TRUE(visited(*segment, true).empty());
  auto const point = std::make_shared<KxCartesianPoint>(zol::math::_3d::Point{1.0, 2.0, 0.0});
  segment->setStartPoint(point);
  // A plain number next to the object, so that the copy below can be checked for both kinds of
  // attribute.
  segment->setSegmentLength(12.5);
  using Seen = std::vector<std::pair<KxBase const*, std::string>>;
  // The expected entry holds the address of the point that was set, so the walk has to report that
  // very object, paired with the attribute's name.
  EXPECT_EQ(visited(*segment, false), (Seen{{point.get(), "StartPoint"}}));

  // The copy comes back through a more general pointer type. The cast therefore also checks that
  // the copy has the segment's own class, and the assertions stop the test before a null pointer
  // is used.
  auto const copy = std::dynamic_pointer_cast<KxAlignmentHorizontalSegment>(segment->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->StartPoint());
  // Comparing shared pointers compares addresses. A different address with the same coordinates
  // shows that the point was copied and is not shared with the source.
  EXPECT_NE(copy->StartPoint(), point);
  EXPECT_EQ(copy->StartPoint()->getPoint(), point->getPoint());
  EXPECT_EQ(copy->SegmentLength(), 12.5);
  // The two segments hold different point objects by now, so areEqual has to compare the points by
  // content and not by address.
  EXPECT_TRUE(copy->areEqual(*segment));
}

// The relating surface is handed out whichever kind it is; the related one
// never; a select that holds no object gives none.
TEST(ConnectionSurfaceGeometry, RepresentationItemIsTheSurfaceOnTheRelatingElement) {
  // The same geometry goes through all the steps below, so each expectation also depends on what
  // the earlier setters left in it.
  auto const geometry = std::make_shared<KxConnectionSurfaceGeometry>();
  EXPECT_EQ(geometry->getRepresentationItem(), nullptr);

  auto const face = std::make_shared<KxFaceSurface>();
  auto const plane = std::make_shared<KxPlane>();
  // Only the related side is set here. The result has to stay null, because the related surface is
  // no fallback for a missing relating one.
  geometry->setSurfaceOnRelatedElement(KxSurfaceOrFaceSurface(plane));
  EXPECT_EQ(geometry->getRepresentationItem(), nullptr);
  geometry->setSurfaceOnRelatingElement(KxSurfaceOrFaceSurface(face));
  EXPECT_EQ(geometry->getRepresentationItem(), face);

  // The false return alone would not show whether the select was emptied before the text was
  // rejected, hence the second look at the item. The old value may only be replaced once the new
  // one has been read.
  EXPECT_FALSE(geometry->setAttributeFromString("SurfaceOnRelatingElement", "Surface(#4)"));
  EXPECT_EQ(geometry->getRepresentationItem(), face) << "a failed text read keeps the surface";

  geometry->setSurfaceOnRelatingElement(KxSurfaceOrFaceSurface(plane));
  EXPECT_EQ(geometry->getRepresentationItem(), plane);
  // This select is built from a type tag alone: an alternative is chosen but there is no object.
  // It still replaces the plane, so the result is null and not the surface set before.
  geometry->setSurfaceOnRelatingElement(KxSurfaceOrFaceSurface(KxSurfaceOrFaceSurface::Types::FaceSurface));
  EXPECT_EQ(geometry->getRepresentationItem(), nullptr);
}

// Without a drawing sink no connection geometry draws anything or fails.
TEST(ConnectionGeometry, GenerateWithoutADrawingSinkDoesNothing) {
  // Counts starts and stops in one number, so even a properly paired start and stop would show up
  // as 2. It implements no drawing interface, which is what leaves drawInterface null in the
  // parameters.
  struct Generation : zol::generate::GenerateInterface {
    void startObject(zol::generate::ObjectInterface const*) override { ++calls; }
    void stopObject() override { ++calls; }
    int calls = 0;
  };
  struct NoObjects : ObjectInterfaceFactory {
    ObjectInterface* objectInterface(std::shared_ptr<core::kernel::KxRoot>) const override { return nullptr; }
  };
  Data const model;
  NoObjects const factory;
  DrawStatus const status;
  Generation generation;
  KxGenerateParams params(generation, factory, status, model, nullptr, nullptr, nullptr);
  // Precondition of the whole test: with a drawing sink present, the calls below would exercise a
  // different path.
  ASSERT_EQ(params.drawInterface, nullptr);

  auto const curve = std::make_shared<KxConnectionCurveGeometry>();
  // The curve and the surface geometry each get a relating item, so it is the missing sink that
  // keeps them from drawing, not a missing item. The other three geometries stay empty.
  curve->setCurveOnRelatingElement(KxCurveOrEdgeCurve(std::make_shared<KxPolyline>()));
  auto const surface = std::make_shared<KxConnectionSurfaceGeometry>();
  surface->setSurfaceOnRelatingElement(KxSurfaceOrFaceSurface(std::make_shared<KxFaceSurface>()));
  std::vector<std::shared_ptr<KxConnectionGeometry>> const geometries = {
      curve, surface, std::make_shared<KxConnectionPointGeometry>(), std::make_shared<KxConnectionPointEccentricity>(),
      std::make_shared<KxConnectionVolumeGeometry>()};
  // The loop runs over base class pointers, so the class name is added to tell which geometry
  // failed.
  for (auto const& geometry : geometries) EXPECT_NO_THROW(geometry->generate(params)) << geometry->className();
  EXPECT_EQ(generation.calls, 0);
}

// With a drawing sink, curve and surface connection geometry hand the item on
// the relating element to it once, as a surface; nothing else is drawn.
TEST(ConnectionGeometry, GenerateDrawsTheRelatingItemOnce) {
  // Keeps each drawn item's address and draw type in call order. Raw pointers are enough because
  // the test's own shared pointers keep the items alive until the comparison.
  struct ItemSink : testsupport::RecordingSink {
    std::vector<std::pair<KxBase const*, SurfaceDrawType>> items;
    void drawConstRepresentationItem(std::shared_ptr<zol::kx::resource::geometry::KxRepresentationItem const> item,
                                     zol::kx::KxDrawParams const&, SurfaceDrawType type) override {
      items.emplace_back(item.get(), type);
    }
  };
  struct NoObjects : ObjectInterfaceFactory {
    ObjectInterface* objectInterface(std::shared_ptr<core::kernel::KxRoot>) const override { return nullptr; }
  };
  Data const model;
  NoObjects const factory;
  DrawStatus const status;
  // One object plays both parts here: it is passed as the generate interface and it also receives
  // the drawing calls.
  testsupport::GeneratingSink<ItemSink> sink;
  KxGenerateParams params(sink, factory, status, model, nullptr, nullptr, nullptr);
  using Drawn = std::vector<std::pair<KxBase const*, ItemSink::SurfaceDrawType>>;
  auto const surfaceType = ItemSink::SurfaceDrawType::Surface;

  auto const polyline = std::make_shared<KxPolyline>();
  auto const edge = std::make_shared<KxEdgeCurve>();
  auto const curve = std::make_shared<KxConnectionCurveGeometry>();
  // The related curve stays set for the rest of the curve checks, so drawing it by mistake would
  // add entries to each later comparison.
  curve->setCurveOnRelatedElement(KxCurveOrEdgeCurve(polyline));
  curve->generate(params);
  // Here an alternative is chosen on the relating side but holds no curve. Generation must look at
  // the object and not just at the type, and must not turn to the related curve instead.
  curve->setCurveOnRelatingElement(KxCurveOrEdgeCurve(KxCurveOrEdgeCurve::Types::BoundedCurve));
  curve->generate(params);
  EXPECT_TRUE(sink.items.empty()) << "only the related curve, or an alternative without object";
  // An edge and then a polyline cover both kinds of curve the select can hold. Two generate calls
  // must give exactly two entries; drawing the related polyline as well would give four.
  curve->setCurveOnRelatingElement(KxCurveOrEdgeCurve(edge));
  curve->generate(params);
  curve->setCurveOnRelatingElement(KxCurveOrEdgeCurve(polyline));
  curve->generate(params);
  EXPECT_EQ(sink.items, (Drawn{{edge.get(), surfaceType}, {polyline.get(), surfaceType}}));

  sink.items.clear();
  auto const face = std::make_shared<KxFaceSurface>();
  auto const surface = std::make_shared<KxConnectionSurfaceGeometry>();
  // No surface is set yet, so this call must add nothing. Together with the point and volume
  // geometries below, that leaves the single face entry.
  surface->generate(params);
  surface->setSurfaceOnRelatingElement(KxSurfaceOrFaceSurface(face));
  surface->generate(params);
  std::make_shared<KxConnectionPointGeometry>()->generate(params);
  std::make_shared<KxConnectionVolumeGeometry>()->generate(params);
  EXPECT_EQ(sink.items, (Drawn{{face.get(), surfaceType}}));
}

// Relating first, then related, each under its own name; an alternative
// chosen without an object is skipped; the eccentricity walks as a point
// geometry.
TEST(ConnectionGeometry, WalksRelatingThenRelatedAndSkipsEmptyAlternatives) {
  using Seen = std::vector<std::pair<KxBase const*, std::string>>;
  auto const surface = std::make_shared<KxConnectionSurfaceGeometry>();
  auto const face = std::make_shared<KxFaceSurface>();
  auto const plane = std::make_shared<KxPlane>();
  // The related side is set first on purpose: the expected order must come from the walk and not
  // from the order of the setter calls.
  surface->setSurfaceOnRelatedElement(KxSurfaceOrFaceSurface(plane));
  surface->setSurfaceOnRelatingElement(KxSurfaceOrFaceSurface(face));
  EXPECT_EQ(visited(*surface, false), (Seen{{face.get(), "SurfaceOnRelatingElement"}, {plane.get(), "SurfaceOnRelatedElement"}}));

  auto const curve = std::make_shared<KxConnectionCurveGeometry>();
  auto const edge = std::make_shared<KxEdgeCurve>();
  // The chosen but empty alternative must vanish from the walk altogether, without leaving a null
  // entry in front of the edge.
  curve->setCurveOnRelatingElement(KxCurveOrEdgeCurve(KxCurveOrEdgeCurve::Types::BoundedCurve));
  curve->setCurveOnRelatedElement(KxCurveOrEdgeCurve(edge));
  EXPECT_EQ(visited(*curve, true), (Seen{{edge.get(), "CurveOnRelatedElement"}}));

  auto const eccentricity = std::make_shared<KxConnectionPointEccentricity>();
  auto const vertex = std::make_shared<KxVertexPoint>();
  eccentricity->setPointOnRelatingElement(KxPointOrVertexPoint(vertex));
  // The eccentricity is a number and not an object, so it must not appear in the walk; only the
  // vertex does.
  eccentricity->setEccentricityInX(0.5);
  EXPECT_EQ(visited(*eccentricity, true), (Seen{{vertex.get(), "PointOnRelatingElement"}}));
}

// A curve alternative that holds no object orders before one that holds a
// curve, and two such are equal; nothing is dereferenced.
TEST(ConnectionGeometry, EmptyAlternativeOrdersBeforeAHeldCurve) {
  auto const empty = std::make_shared<KxConnectionCurveGeometry>();
  empty->setCurveOnRelatingElement(KxCurveOrEdgeCurve(KxCurveOrEdgeCurve::Types::BoundedCurve));
  auto const alsoEmpty = std::make_shared<KxConnectionCurveGeometry>();
  alsoEmpty->setCurveOnRelatingElement(KxCurveOrEdgeCurve(KxCurveOrEdgeCurve::Types::BoundedCurve));
  auto const held = std::make_shared<KxConnectionCurveGeometry>();
  held->setCurveOnRelatingElement(KxCurveOrEdgeCurve(std::make_shared<KxPolyline>()));

  // Both directions are checked because an ordering must not call each of two values less than the
  // other. Sorting and ordered containers depend on that.
  EXPECT_TRUE(empty->isLessThan(*held));
  EXPECT_FALSE(held->isLessThan(*empty));
  // Two separate geometries are compared, so the result cannot come from comparing an object with
  // itself.
  EXPECT_TRUE(empty->areEqual(*alsoEmpty));
  EXPECT_FALSE(empty->areEqual(*held));
}

// A moved-from curve select keeps its alternative, without the curve, after a
// move assignment; a move construction leaves it NotSet.
TEST(CurveOrEdgeCurve, MovedFromSourceState) {
  using Types = KxCurveOrEdgeCurve::Types;
  KxCurveOrEdgeCurve source(std::make_shared<KxEdgeCurve>());
  KxCurveOrEdgeCurve target;
  // Move assignment hands over the alternative and the curve, but clears only the curve in the
  // source.
  target = std::move(source);
  EXPECT_EQ(target.type(), Types::EdgeCurve);
  EXPECT_NE(target.EdgeCurve(), nullptr);
  // A type of EdgeCurve is thus no proof that a curve is present. Code that reads a select has to
  // test the pointer too.
  EXPECT_EQ(source.type(), Types::EdgeCurve);  // NOLINT(bugprone-use-after-move): the state is the point
  EXPECT_EQ(source.EdgeCurve(), nullptr);

  // The target held an EdgeCurve until here. Construction resets the type as well, so code must
  // not expect the same leftover state from both kinds of move.
  KxCurveOrEdgeCurve constructed(std::move(target));
  EXPECT_EQ(constructed.type(), Types::EdgeCurve);
  EXPECT_EQ(target.type(), Types::NotSet);  // NOLINT(bugprone-use-after-move)
}
