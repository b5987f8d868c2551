// Topology to solid-kernel shapes: vertices, edges, and connected face sets
// sewn into shells and solids, measured through Open CASCADE.

#include <BRepAdaptor_Surface.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Resource/Topology/KxAdvancedFace.h"
#include "Resource/Topology/KxClosedShell.h"
#include "Resource/Topology/KxConnectedFaceSet.h"
#include "TopologyFixtures.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"
#include "ShapeMeasures.h"

namespace {

using namespace topologytest;
using zol::assert::ScopedRecorder;

// Copies the texts in report order, so a comparison with a literal list fails on an extra, a
// missing or a swapped message alike.
std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& entry : recorder.reports()) messages.push_back(entry.message);
  return messages;
}

// With no density set, the mass of the linear properties is the length of the edges in the shape.
double lengthOf(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::LinearProperties(shape, properties);
  return properties.Mass();
}

double areaOf(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties);
  return properties.Mass();
}

using testsupport::volumeOf;

// The explorer visits a subshape once per occurrence, so an edge used by two faces would count
// twice. The tests count faces with it; where distinct edges matter, an indexed map is used
// instead.
int countOf(TopoDS_Shape const& shape, TopAbs_ShapeEnum type) {
  int count = 0;
  for (TopExp_Explorer explorer(shape, type); explorer.More(); explorer.Next()) ++count;
  return count;
}

gp_Pnt pointOf(TopoDS_Vertex const& vertex) { return BRep_Tool::Pnt(vertex); }

/// The face's normal at the middle of its parameter range, as the face is oriented.
gp_Dir normalOf(TopoDS_Face const& face, gp_Pnt& at) {
  double u0, u1, v0, v1;
  // The bounds come from the face's own wires, not from the surface, which for a plane is
  // unbounded. Their middle lies on the face for the squares measured here, but would miss a face
  // with a hole at its centre.
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  BRepAdaptor_Surface surface(face);
  gp_Vec du, dv;
  surface.D1((u0 + u1) / 2, (v0 + v1) / 2, at, du, dv);
  // gp_Dir normalises the cross product and raises an exception if it has no length, so the two
  // derivatives must not be parallel at this point.
  gp_Dir normal(du.Crossed(dv));
  // The adaptor describes the underlying surface and takes no notice of the face's orientation
  // flag, so the flip has to be made by hand.
  if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
  return normal;
}

// Makes the plain base class, not a closed shell. Whether the result is a solid therefore has to
// come out of how the faces meet, not out of the type of the set. Null faces may be passed in.
std::shared_ptr<KxConnectedFaceSet> faceSet(std::vector<std::shared_ptr<KxFace>> faces) {
  auto made = std::make_shared<KxConnectedFaceSet>();
  made->setCfsFaces(std::move(faces));
  return made;
}

TEST(TopologyKernelEdges, VertexPointsAreKernelVerticesAtTheirPoint) {
  ocMemoizer memoizer;
  auto const made = memoizer.getVertex(*vertex(at(1, 2, 3)));
  ASSERT_TRUE(made && !made->IsNull());
  EXPECT_TRUE(pointOf(*made).IsEqual(gp_Pnt(1, 2, 3), 1e-15));
  // The kernel vertex carries the library's current point tolerance instead of the kernel's own
  // default.
  EXPECT_DOUBLE_EQ(BRep_Tool::Tolerance(*made), zol::math::Epsilon::current().point());

  // Recording starts after the successful case, so the list below holds what the two failing calls
  // report, one message from each, in call order.
  ScopedRecorder recorder;
  EXPECT_FALSE(memoizer.getVertex(KxVertexPoint()));
  // A plain vertex has no place: an edge ending there cannot be made.
  EXPECT_FALSE(memoizer.getEdge(*edge(vertex(at(0, 0, 0)), std::make_shared<KxVertex>())));
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"Missing KxVertexPoint::VertexGeometry",
                                                            "Cannot create point of KxVertex. KxVertexPoint should be used."}));
}

TEST(TopologyKernelEdges, EdgeCurvesFollowTheirSenseOnTheCurve) {
  // From (1, 0) to (0, 1) on the unit circle: a quarter with the circle's
  // sense, three quarters against it; either way from EdgeStart to EdgeEnd.
  for (bool const sameSense : {true, false}) {
    SCOPED_TRACE(sameSense);
    auto const curveEdge = edge<KxEdgeCurve>(vertex(at(1, 0, 0)), vertex(at(0, 1, 0)));
    curveEdge->setEdgeGeometry(std::make_shared<UnitCircle>());
    curveEdge->setSameSense(sameSense);
    ocMemoizer memoizer;
    auto const made = memoizer.getEdge(*curveEdge);
    ASSERT_TRUE(made && !made->IsNull());
    // The radius is 1, so length equals angle: a quarter turn is 0.5 pi and the remaining three
    // quarters are 1.5 pi.
    EXPECT_NEAR(lengthOf(*made), (sameSense ? 0.5 : 1.5) * std::numbers::pi, 1e-9);
    // The second argument makes the kernel take the edge's orientation into account. Without it, a
    // reversed edge would name its vertices in the order of the curve, not from EdgeStart to
    // EdgeEnd.
    EXPECT_TRUE(pointOf(TopExp::FirstVertex(*made, true)).IsEqual(gp_Pnt(1, 0, 0), 1e-9));
    EXPECT_TRUE(pointOf(TopExp::LastVertex(*made, true)).IsEqual(gp_Pnt(0, 1, 0), 1e-9));
  }
}

TEST(TopologyKernelEdges, AClosedEdgeCurveIsTheWholeCurve) {
  auto const point = vertex(at(1, 0, 0));
  for (bool const sameSense : {true, false}) {
    SCOPED_TRACE(sameSense);
    // The same vertex object serves as start and end, so there is no shorter or longer arc to
    // choose between: both senses give the full 2 pi, and the sense shows in the orientation
    // alone.
    auto const circle = edge<KxEdgeCurve>(point, point);
    circle->setEdgeGeometry(std::make_shared<UnitCircle>());
    circle->setSameSense(sameSense);
    ocMemoizer memoizer;
    auto const made = memoizer.getEdge(*circle);
    ASSERT_TRUE(made && !made->IsNull());
    EXPECT_NEAR(lengthOf(*made), 2 * std::numbers::pi, 1e-9);
    EXPECT_EQ(made->Orientation(), sameSense ? TopAbs_FORWARD : TopAbs_REVERSED);
  }
}

TEST(TopologyKernelEdges, OrientedEdgesShareTheirElementsEdge) {
  auto const element = edge(vertex(at(0, 0, 0)), vertex(at(1, 0, 0)));
  ocMemoizer memoizer;
  // The element is asked for first, so that the two oriented edges below can be compared with what
  // the memoizer already holds for it.
  auto const cached = memoizer.getEdge(*element);
  auto const along = memoizer.getEdge(*oriented(element, true));
  auto const against = memoizer.getEdge(*oriented(element, false));
  ASSERT_TRUE(cached && along && against);
  EXPECT_EQ(along, cached);
  EXPECT_NE(against, cached);
  // IsSame ignores orientation: the reversed edge is still the same kernel edge underneath, which
  // is what lets two faces that walk it in opposite directions join along it.
  EXPECT_TRUE(against->IsSame(*cached));
  EXPECT_EQ(against->Orientation(), TopAbs_REVERSED);
  // Asking for the reversed edge must not turn the cached one round, or later users of the element
  // would get it backwards.
  EXPECT_EQ(cached->Orientation(), TopAbs_FORWARD);

  ScopedRecorder recorder;
  EXPECT_FALSE(memoizer.getEdge(KxOrientedEdge()));
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"Missing KxOrientedEdge::EdgeElement"}));
}

/// The faces of the unit cube over eight shared point objects, each running
/// counter-clockwise seen from outside; the bottom face's points are given
/// the other way round and used reversed.
std::vector<std::shared_ptr<KxFace>> unitCubeFaces() {
  // Fresh points are made on every call, so a test may transform or extend one cube without
  // changing another.
  std::array<std::shared_ptr<KxCartesianPoint>, 8> p;
  for (int i = 0; i < 8; ++i) p[i] = at(i & 1, (i >> 1) & 1, (i >> 2) & 1);  // index = x + 2y + 4z
  // Points 0, 1, 3, 2 run counter-clockwise seen from above, just as 4, 5, 7, 6 do for the top.
  // Seen from below that is clockwise, hence the false that turns the bottom face round.
  return {polygonFace({p[0], p[1], p[3], p[2]}, false),  // bottom, reversed
          polygonFace({p[4], p[5], p[7], p[6]}),         // top
          polygonFace({p[0], p[1], p[5], p[4]}),         // front
          polygonFace({p[2], p[6], p[7], p[3]}),         // back
          polygonFace({p[0], p[4], p[6], p[2]}),         // left
          polygonFace({p[1], p[3], p[7], p[5]})};        // right
}

TEST(TopologyFaceSetShapes, TheSixFacesOfACubeCloseIntoASolidWithOutwardNormals) {
  // Flipping the x axis turns a counter-clockwise loop into a clockwise one. Unless the
  // transformation makes up for this, the mirrored cube would have its normals pointing inwards.
  auto mirror = _3d::Matrix::identity();
  mirror.reverseLocalXAxis();
  struct Case {
    char const* name;
    _3d::Matrix matrix;
    gp_Pnt centre;
  };
  // The mirrored cube fills x from -1 to 0, which puts its centre at x = -0.5.
  for (Case const& c : {Case{"as given", _3d::Matrix::identity(), gp_Pnt(0.5, 0.5, 0.5)},
                        Case{"mirrored", mirror, gp_Pnt(-0.5, 0.5, 0.5)}}) {
    SCOPED_TRACE(c.name);
    auto const set = faceSet(unitCubeFaces());
    set->transform(c.matrix);
    ScopedRecorder recorder;
    auto const shapes = set->ocRepresentation(params());
    EXPECT_TRUE(recorder.reports().empty());
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0].ShapeType(), TopAbs_SOLID);
    EXPECT_NEAR(volumeOf(shapes[0]), 1.0, 1e-9);
    EXPECT_EQ(countOf(shapes[0], TopAbs_FACE), 6);
    // The centre must be classified as inside. In a solid whose shell is inside out, the bounded
    // region counts as outside and this would fail.
    BRepClass3d_SolidClassifier classifier(shapes[0], c.centre, 1e-7);
    EXPECT_EQ(classifier.State(), TopAbs_IN);
    for (TopExp_Explorer explorer(shapes[0], TopAbs_FACE); explorer.More(); explorer.Next()) {
      gp_Pnt at;
      gp_Dir const normal = normalOf(TopoDS::Face(explorer.Current()), at);
      // From the centre to the middle of a face is 0.5 along the face's normal, so an outward
      // normal gives 0.5 and an inward one -0.5. The limit of 0.4 leaves room for rounding.
      EXPECT_GT(gp_Vec(normal).Dot(gp_Vec(c.centre, at)), 0.4);
    }
  }
}

TEST(TopologyFaceSetShapes, AFaceWithAHoleHasTheOuterAreaLessTheHoles) {
  Points const outer{at(0, 0, 0), at(4, 0, 0), at(4, 4, 0), at(0, 4, 0)};
  // The hole's points run the same way as the outer ones: used reversed.
  auto const given =
      face({bound<KxFaceOuterBound>(polyLoop(outer)),
            bound(polyLoop({at(1, 1, 0), at(3, 1, 0), at(3, 2, 0), at(1, 2, 0)}), false)});
  // Both polygons run counter-clockwise here and no orientation is passed: the constructor itself
  // has to set the hole against the outer loop.
  auto const fromPolygons = std::make_shared<KxFace>(
      std::vector<std::vector<_2d::Point>>{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 2}, {1, 2}}});
  for (auto const& holed : {given, fromPolygons}) {
    auto const shapes = faceSet({holed})->ocRepresentation(params());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(countOf(shapes[0], TopAbs_FACE), 1);
    // The outer square covers 4 x 4 = 16 and the hole 2 x 1 = 2, which leaves 14.
    EXPECT_NEAR(areaOf(shapes[0]), 16.0 - 2.0, 1e-9);
  }
}

TEST(TopologyFaceSetShapes, FacesSharingTwoPointObjectsShareTheEdgeBetweenThem) {
  // Two unit squares side by side, sharing the points at x = 1.
  auto const a = at(0, 0, 0);
  // These two objects are passed to both faces. The edge between them is what the faces have in
  // common.
  auto const b = at(1, 0, 0);
  auto const c = at(1, 1, 0);
  auto const d = at(0, 1, 0);
  auto const shapes =
      faceSet({polygonFace({a, b, c, d}), polygonFace({b, at(2, 0, 0), at(2, 1, 0), c})})->ocRepresentation(params());
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(countOf(shapes[0], TopAbs_FACE), 2);
  EXPECT_NEAR(areaOf(shapes[0]), 2.0, 1e-9);
  // The map holds each distinct edge once, whatever its orientation, together with the faces that
  // use it.
  TopTools_IndexedDataMapOfShapeListOfShape facesOfEdges;
  TopExp::MapShapesAndAncestors(shapes[0], TopAbs_EDGE, TopAbs_FACE, facesOfEdges);
  // Two squares have eight sides. With the one between b and c shared, seven distinct edges
  // remain; eight would mean the faces merely touch.
  EXPECT_EQ(facesOfEdges.Extent(), 7);
  int shared = 0;
  // Kernel maps are indexed from 1, up to and including Extent().
  for (int i = 1; i <= facesOfEdges.Extent(); ++i) {
    if (facesOfEdges(i).Extent() != 2) continue;
    ++shared;
    TopoDS_Edge const& edge = TopoDS::Edge(facesOfEdges.FindKey(i));
    // Either end may come first, since the direction in which the shared edge was built is not
    // part of what is tested.
    EXPECT_TRUE(pointOf(TopExp::FirstVertex(edge)).IsEqual(gp_Pnt(1, 0, 0), 1e-9) ||
                pointOf(TopExp::FirstVertex(edge)).IsEqual(gp_Pnt(1, 1, 0), 1e-9));
  }
  EXPECT_EQ(shared, 1);
}

TEST(TopologyFaceSetShapes, AFaceThatCannotBeMadeIsReportedAndLeftOut) {
  struct Case {
    char const* name;
    std::shared_ptr<KxLoop> loop;
    std::vector<std::string> messages;
  };
  auto const a = vertex(at(0, 0, 0));
  auto const b = vertex(at(1, 0, 0));
  std::vector<Case> const cases{
      {"plain vertex", edgeLoopThrough({a, b, std::make_shared<KxVertex>()}),
       {"Cannot create point of KxVertex. KxVertexPoint should be used.",
        "Skipping an unsupported or invalid KxFace. One or more edges could not be created."}},
      // Two vertex points at one place: the kernel refuses the edge between them.
      {"kernel failure", edgeLoopThrough({a, b, vertex(at(1, 0, 0))}),
       {"Something went wrong in construction of a OpenCascade face in an advanced geometry."}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto faces = unitCubeFaces();
    // The bad face goes in among the good ones, so those after it show that the work carries on.
    faces.insert(faces.begin() + 2, face({bound<KxFaceOuterBound>(c.loop)}));
    // A null entry is passed over silently: the expected messages are those of the bad face alone.
    faces.push_back(nullptr);
    ScopedRecorder recorder;
    auto const shapes = faceSet(faces)->ocRepresentation(params());
    // The plain vertex ends two sides of its loop but is reported once, followed by one message
    // for the face that is dropped.
    EXPECT_EQ(messagesOf(recorder), c.messages);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(countOf(shapes[0], TopAbs_FACE), 6);
    // Leaving the bad face out must not open the shell: the other six still close round a volume
    // of 1.
    EXPECT_NEAR(volumeOf(shapes[0]), 1.0, 1e-9);
  }

  // The three points make a proper triangle, but its sole bound is a plain one, not a
  // KxFaceOuterBound. The face is reported and the result is an empty list, not a list with an
  // empty shape.
  ScopedRecorder recorder;
  EXPECT_TRUE(faceSet({face({bound(edgeLoopThrough({a, b, vertex(at(0, 1, 0))}))})})
                  ->ocRepresentation(params())
                  .empty());
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"Missing wire plane. Invalid IFC data?"}));
}

TEST(TopologyFaceSetShapes, FacesOnASurfaceFaceAsTheirSenseSays) {
  auto const square =
      edgeLoopThrough({vertex(at(0, 0, 0)), vertex(at(1, 0, 0)), vertex(at(1, 1, 0)), vertex(at(0, 1, 0))});
  for (bool const sameSense : {true, false}) {
    SCOPED_TRACE(sameSense);
    // Against the plane's normal the loop is used reversed, so that it still
    // bounds the square.
    auto const onPlane = face<KxAdvancedFace>({bound<KxFaceOuterBound>(square, sameSense)});
    onPlane->setFaceSurface(std::make_shared<GroundPlane>());
    onPlane->setSameSense(sameSense);
    auto const shapes = faceSet({onPlane})->ocRepresentation(params());
    ASSERT_EQ(shapes.size(), 1u);
    // This has to be an assertion that stops the test: the explorer below is read without a More()
    // check, and Current() fails when there is no face.
    ASSERT_EQ(countOf(shapes[0], TopAbs_FACE), 1);
    EXPECT_NEAR(areaOf(shapes[0]), 1.0, 1e-9);
    gp_Pnt at;
    // The temporary explorer lives until the end of the full expression, so the face it refers to
    // is still there while normalOf runs.
    gp_Dir const normal = normalOf(TopoDS::Face(TopExp_Explorer(shapes[0], TopAbs_FACE).Current()), at);
    EXPECT_NEAR(normal.Z(), sameSense ? 1.0 : -1.0, 1e-12);
  }

  // The loop is flat and could give a plane of its own, but an advanced face without its surface
  // is not built from the loop instead; it is reported and left out.
  auto const withoutSurface = face<KxAdvancedFace>({bound<KxFaceOuterBound>(square)});
  ScopedRecorder recorder;
  EXPECT_TRUE(faceSet({withoutSurface})->ocRepresentation(params()).empty());
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"Missing KxFaceSurface::FaceSurface"}));
}

}  // namespace
