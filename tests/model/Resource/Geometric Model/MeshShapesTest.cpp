// Triangle meshes as kernel shapes: closed meshes are solids of their volume
// facing outwards, whatever their point lists and the turn of their
// triangles; bad triangles are left out with a report; open and non-manifold
// meshes stay shells; and so meshes are cut by openings, cut as openings,
// take part in booleans and answer the processor's queries.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <limits>
#include <numbers>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "ExtrudedItems.h"
#include "FaceSetMeasures.h"
#include "GenerationFixtures.h"
#include "HostileGeometry.h"
#include "MeshFixtures.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxDrawStatus.h"
#include "KxGenerateParam.h"
#include "KxParams.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometric Model/KxTriangulatedIrregularNetwork.h"
#include "Resource/Representation/KxRepresentation.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace gen = testsupport::generation;
namespace _3d = zol::math::_3d;
using namespace zol::kx;
using namespace zol::kx::resource::geometricmodel;
using zol::assert::ScopedRecorder;
using Triangles = std::vector<zol::kx::details::IndexTriple>;

/// The box from `low` to `high`: eight corners, twelve triangles (1-based)
/// running counter-clockwise seen from outside.
struct BoxMesh {
  std::vector<_3d::Point> points;
  Triangles triangles{{1, 3, 2}, {1, 4, 3}, {5, 6, 7}, {5, 7, 8}, {1, 2, 6}, {1, 6, 5},
                      {2, 3, 7}, {2, 7, 6}, {3, 4, 8}, {3, 8, 7}, {4, 1, 5}, {4, 5, 8}};
  BoxMesh(_3d::Point low, _3d::Point high)
      : points{{low.x, low.y, low.z},  {high.x, low.y, low.z},  {high.x, high.y, low.z},  {low.x, high.y, low.z},
               {low.x, low.y, high.z}, {high.x, low.y, high.z}, {high.x, high.y, high.z}, {low.x, high.y, high.z}} {}
};

template <typename Mesh = KxTriangulatedFaceSet>
std::shared_ptr<Mesh> meshOf(std::vector<_3d::Point> points, Triangles triangles,
                             std::optional<std::vector<std::int64_t>> pnIndex = std::nullopt) {
  auto mesh = std::make_shared<Mesh>();
  auto list = std::make_shared<KxCartesianPointList3D>();
  list->setCoordList(std::move(points));
  mesh->setCoordinates(list);
  mesh->setCoordIndex(std::move(triangles));
  mesh->setPnIndex(std::move(pnIndex));
  return mesh;
}

std::shared_ptr<KxTriangulatedFaceSet> boxMesh(_3d::Point low, _3d::Point high) {
  BoxMesh const box(low, high);
  return meshOf(box.points, box.triangles);
}

KxParams params() { return KxParams(zol::math::CurveDiscretization{0.01, 8, 64}); }

struct Measured {
  TopAbs_ShapeEnum type = TopAbs_SHAPE;
  double volume = 0.0;
  double area = 0.0;
  bool valid = false;
};

Measured measure(std::vector<TopoDS_Shape> const& shapes) {
  Measured m;
  if (shapes.size() != 1 || shapes.front().IsNull()) return m;
  TopoDS_Shape const& shape = shapes.front();
  m.type = shape.ShapeType();
  GProp_GProps volume, area;
  BRepGProp::VolumeProperties(shape, volume);
  BRepGProp::SurfaceProperties(shape, area);
  m.volume = volume.Mass();
  m.area = area.Mass();
  m.valid = BRepCheck_Analyzer(shape).IsValid();
  return m;
}

std::vector<std::string> messages(ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& r : recorder.reports()) texts.push_back(r.message);
  return texts;
}

_3d::Point const wallLow{0, 0, 0}, wallHigh{4, 0.2, 3};
double const wallVolume = 4 * 0.2 * 3;

}  // namespace

TEST(MeshShapes, ClosedMeshesAreSolidsOfTheirVolumeFacingOutwards) {
  BoxMesh const box(wallLow, wallHigh);
  struct Case {
    char const* name;
    std::function<std::shared_ptr<KxTriangulatedFaceSet>()> make;
  };
  std::vector<Case> const cases{
      {"shared corners", [&] { return meshOf(box.points, box.triangles); }},
      {"corners through PnIndex",
       [&] {
         // The list holds the corners backwards; PnIndex puts them back in order.
         std::vector<_3d::Point> const backwards(box.points.rbegin(), box.points.rend());
         return meshOf(backwards, box.triangles, std::vector<std::int64_t>{8, 7, 6, 5, 4, 3, 2, 1});
       }},
      {"corners repeated for every triangle (flat normals)",
       [&] {
         std::vector<_3d::Point> points;
         Triangles triangles;
         for (auto const& t : box.triangles) {
           for (auto const i : t) points.push_back(box.points[i - 1]);
           auto const n = static_cast<std::int64_t>(points.size());
           triangles.push_back({n - 2, n - 1, n});
         }
         return meshOf(points, triangles);
       }},
      {"every triangle turned inwards",
       [&] {
         Triangles turned = box.triangles;
         for (auto& t : turned) std::swap(t[1], t[2]);
         return meshOf(box.points, turned);
       }},
      {"one triangle turned",
       [&] {
         Triangles turned = box.triangles;
         std::swap(turned[4][1], turned[4][2]);
         return meshOf(box.points, turned);
       }},
      {"irregular network", [&] { return meshOf<KxTriangulatedIrregularNetwork>(box.points, box.triangles); }},
      // An empty PnIndex counts as absent, as it does when the mesh is drawn.
      {"an empty PnIndex", [&] { return meshOf(box.points, box.triangles, std::vector<std::int64_t>{}); }},
  };
  for (auto const& c : cases) {
    ScopedRecorder const reports;
    auto const shape = measure(c.make()->ocRepresentation(params()));
    EXPECT_EQ(shape.type, TopAbs_SOLID) << c.name;
    EXPECT_TRUE(shape.valid) << c.name;
    EXPECT_NEAR(shape.volume, wallVolume, 1e-9) << c.name;
    EXPECT_TRUE(reports.reports().empty()) << c.name << ": " << ::testing::PrintToString(messages(reports));
  }
}

TEST(MeshShapes, BadTrianglesAreLeftOutWithAReportAndOpenMeshesStayShells) {
  BoxMesh const box(wallLow, wallHigh);
  struct Case {
    char const* name;
    std::function<std::shared_ptr<KxTriangulatedFaceSet>()> make;
    TopAbs_ShapeEnum type;  // TopAbs_SHAPE: no shape at all
    double volume;
    std::vector<std::string> reports;
  };
  auto withExtra = [&](std::vector<_3d::Point> extraPoints, zol::kx::details::IndexTriple triangle) {
    auto points = box.points;
    points.insert(points.end(), extraPoints.begin(), extraPoints.end());
    auto triangles = box.triangles;
    triangles.push_back(std::move(triangle));
    return meshOf(points, triangles);
  };
  std::string const outOfRange(reports::geometrychecks::numberOutOfRange);
  std::string const notPlanar = "Could not create opencascade face of KxFace. Its points was probably not on a plane.";
  std::vector<Case> const cases{
      {"a corner repeated", [&] { return withExtra({}, {1, 1, 2}); }, TopAbs_SOLID, wallVolume, {"Invalid polygon"}},
      {"corners on one line", [&] { return withExtra({{2, 0, 0}}, {1, 2, 9}); }, TopAbs_SOLID, wallVolume, {notPlanar}},
      {"a corner that names no point", [&] { return withExtra({}, {1, 2, 99}); }, TopAbs_SOLID, wallVolume,
       {"Illegal index"}},
      {"a corner of index 0", [&] { return withExtra({}, {0, 1, 2}); }, TopAbs_SOLID, wallVolume, {"Illegal index"}},
      {"a triangle missing",
       [&] {
         auto triangles = box.triangles;
         triangles.pop_back();
         return meshOf(box.points, triangles);
       },
       TopAbs_SHELL, 0.0, {}},
      {"a fin on an edge of the box", [&] { return withExtra({{0, -1, -1}}, {1, 2, 9}); }, TopAbs_COMPOUND, 0.0, {}},
      {"a coordinate that is not a number",
       [&] { return withExtra({{std::numeric_limits<double>::quiet_NaN(), 0, 0}}, {1, 2, 9}); }, TopAbs_SHAPE, 0.0,
       {outOfRange}},
      {"a huge coordinate", [&] { return withExtra({{1e300, 0, 0}}, {1, 2, 9}); }, TopAbs_SHAPE, 0.0, {outOfRange}},
  };
  for (auto const& c : cases) {
    ScopedRecorder const reports;
    std::vector<TopoDS_Shape> shapes;
    EXPECT_NO_THROW(shapes = c.make()->ocRepresentation(params())) << c.name;
    auto const shape = measure(shapes);
    EXPECT_EQ(shape.type, c.type) << c.name;
    if (c.type == TopAbs_SOLID) EXPECT_NEAR(shape.volume, c.volume, 1e-9) << c.name;
    EXPECT_EQ(messages(reports), c.reports) << c.name;
  }
}

TEST(MeshShapes, AWallOfAMeshIsCutByAnOpeningInPlaceAndAMeshOpeningCuts) {
  gen::CurrentProcessor const processor;
  gen::Building model;
  auto const meshWall = boxMesh(wallLow, wallHigh);
  // 1 x 0.4 x 2 through the wall's thickness: it takes 1 x 0.2 x 2 = 0.4.
  testsupport::Box const openingBox{1, -0.1, 0.5, 1, 0.4, 2};
  auto const extrudedOpening = testsupport::boxSolid(openingBox);
  auto const meshOpening = boxMesh({1, -0.1, 0.5}, {2, 0.3, 2.5});
  struct Case {
    char const* name;
    std::shared_ptr<resource::geometry::KxRepresentationItem> body;
    std::shared_ptr<resource::geometry::KxRepresentationItem> opening;  // none: no clip list
    double volume;
  };
  for (auto const& c : {Case{"a mesh drawn whole", meshWall, nullptr, wallVolume},
                        Case{"a mesh cut by an extruded opening", meshWall, extrudedOpening, wallVolume - 0.4},
                        Case{"an extrusion cut by a mesh opening", testsupport::boxSolid({0, 0, 0, 4, 0.2, 3}),
                             meshOpening, wallVolume - 0.4},
                        Case{"a mesh cut by a mesh opening", meshWall, meshOpening, wallVolume - 0.4}}) {
    gen::RecordingHost host;
    KxDrawInterfaceWrapper wrapper(host);
    KxClip::ClippingItemsWorker openings(wrapper);
    if (c.opening) openings.addClipObject({c.opening, _3d::Matrix()});
    host.open.push_back("item");
    ScopedRecorder const reports;
    wrapper.drawConstRepresentationItem(c.body, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
    EXPECT_TRUE(reports.reports().empty()) << c.name << ": " << ::testing::PrintToString(messages(reports));
    auto const& drawn = host.drawn["item"];
    EXPECT_NEAR(testsupport::enclosedVolume(drawn.faceSets), c.volume, 1e-6) << c.name;
    auto const bounds = gen::boundsOf(drawn);
    std::array<double, 6> const expected{0, 0, 0, 4, 0.2, 3};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(bounds[i], expected[i], 1e-9) << c.name << " bound " << i;
  }
}

TEST(MeshShapes, MeshesTakePartInBooleansAndAnswerTheProcessorsQueries) {
  gen::CurrentProcessor const processor;
  auto const difference = [](auto first, auto second) {
    auto result = std::make_shared<KxBooleanResult>();
    result->setOperator(KxBooleanOperator::DIFFERENCE);
    result->setFirstOperand(KxBooleanOperand(std::shared_ptr<KxTessellatedFaceSet>(first)));
    result->setSecondOperand(KxBooleanOperand(std::shared_ptr<KxSolidModel>(second)));
    return result;
  };
  // The wall minus a 1 x 0.4 x 2 box through it.
  auto const cut = difference(boxMesh(wallLow, wallHigh), testsupport::boxSolid({1, -0.1, 0.5, 1, 0.4, 2}));
  EXPECT_NEAR(measure(cut->ocRepresentation(params())).volume, wallVolume - 0.4, 1e-9);

  auto const mesh = boxMesh(wallLow, wallHigh);
  double area = 0.0;
  auto const surfaces = mesh->getSurfaces(params(), _3d::Matrix());
  for (auto const& surface : surfaces) {
    auto const& loop = surface.points2d();
    double twice = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i)
      twice += loop[i].x * loop[(i + 1) % loop.size()].y - loop[(i + 1) % loop.size()].x * loop[i].y;
    area += std::abs(twice) / 2.0;
  }
  EXPECT_EQ(surfaces.size(), 6u) << "one surface per side of the box its triangles describe";
  EXPECT_NEAR(area, 2 * (4 * 0.2 + 4 * 3 + 0.2 * 3), 1e-9);

  auto const distance =
      mesh->getDistanceToOtherItem(params(), _3d::Matrix(), *boxMesh({0, 1.2, 0}, {1, 2, 1}), _3d::Matrix());
  ASSERT_TRUE(distance);
  EXPECT_NEAR(*distance, 1.0, 1e-9);
}

namespace {

/// A prism of a regular n-gon of radius r about (cx, cz), from y0 to y1, as
/// a triangle mesh whose caps are fanned from corner `fanFrom`, as exporters
/// triangulate polygons.
std::shared_ptr<KxTriangulatedFaceSet> fannedPrism(std::int64_t n, double r, double cx, double cz, double y0,
                                                   double y1, std::int64_t fanFrom) {
  std::vector<_3d::Point> points;
  for (double y : {y0, y1})
    for (std::int64_t i = 0; i < n; ++i) {
      double const a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
      points.push_back({cx + r * std::cos(a), y, cz + r * std::sin(a)});
    }
  auto at = [n](std::int64_t i, int ring) { return ((i % n) + n) % n + 1 + ring * n; };
  Triangles triangles;
  for (std::int64_t i = 0; i < n; ++i) {
    triangles.push_back({at(i, 0), at(i, 1), at(i + 1, 1)});
    triangles.push_back({at(i, 0), at(i + 1, 1), at(i + 1, 0)});
  }
  for (std::int64_t k = 1; k + 1 < n; ++k) {
    triangles.push_back({at(fanFrom, 0), at(fanFrom + k + 1, 0), at(fanFrom + k, 0)});
    triangles.push_back({at(fanFrom, 1), at(fanFrom + k, 1), at(fanFrom + k + 1, 1)});
  }
  return meshOf(points, triangles);
}

double polygonArea(double n, double r) { return 0.5 * n * r * r * std::sin(2.0 * std::numbers::pi / n); }

/// The box 4 x 0.2 x 3 as a polygonal face set whose front face has a fifth
/// corner in the middle of its bottom edge, where the bottom face runs
/// straight past it.
std::shared_ptr<KxPolygonalFaceSet> tJunctionBox(double dx = 0, double dy = 0, double dz = 0, double sy = 1) {
  std::vector<_3d::Point> points{{0, 0, 0}, {4, 0, 0}, {4, 0.2, 0}, {0, 0.2, 0}, {0, 0, 3},
                                 {4, 0, 3}, {4, 0.2, 3}, {0, 0.2, 3}, {2, 0, 0}};
  for (auto& p : points) p = {p.x + dx, p.y * sy + dy, p.z + dz};
  std::vector<std::vector<std::int64_t>> const faces{{1, 4, 3, 2}, {5, 6, 7, 8},    {1, 9, 2, 6, 5},
                                                     {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  auto list = std::make_shared<KxCartesianPointList3D>();
  list->setCoordList(std::move(points));
  auto set = std::make_shared<KxPolygonalFaceSet>();
  set->setCoordinates(list);
  std::vector<std::shared_ptr<KxIndexedPolygonalFace>> made;
  for (auto const& indices : faces) {
    auto face = std::make_shared<KxIndexedPolygonalFace>();
    face->setCoordIndex(indices);
    made.push_back(face);
  }
  set->setFaces(made);
  set->setClosed(true);
  return set;
}

/// The face sets the host is drawn for `body` under the given openings.
std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> drawnFaceSets(
    std::shared_ptr<resource::geometry::KxRepresentationItem> const& body,
    std::vector<std::shared_ptr<resource::geometry::KxRepresentationItem>> const& openings,
    std::vector<std::string>* reportTexts = nullptr, _3d::Matrix const& openingsPlaced = _3d::Matrix()) {
  gen::RecordingHost host;
  KxDrawInterfaceWrapper wrapper(host);
  KxClip::ClippingItemsWorker worker(wrapper);
  for (auto const& opening : openings) worker.addClipObject({opening, openingsPlaced});
  host.open.push_back("item");
  ScopedRecorder const reports;
  wrapper.drawConstRepresentationItem(body, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
  if (reportTexts) *reportTexts = messages(reports);
  return host.drawn["item"].faceSets;
}

double drawnVolume(std::shared_ptr<resource::geometry::KxRepresentationItem> const& body,
                   std::vector<std::shared_ptr<resource::geometry::KxRepresentationItem>> const& openings,
                   std::vector<std::string>* reportTexts = nullptr, _3d::Matrix const& openingsPlaced = _3d::Matrix()) {
  return testsupport::enclosedVolume(drawnFaceSets(body, openings, reportTexts, openingsPlaced));
}

}  // namespace

TEST(MeshShapes, ARoundOpeningOfTwoMeshesMeetingInACapCutsTheWall) {
  gen::CurrentProcessor const processor;
  // Two 128-gon prisms meeting at y = 0.15 inside the wall, their shared cap
  // triangulated from opposite corners.
  auto const front = fannedPrism(128, 0.5, 2, 1.5, -0.1, 0.15, 0);
  auto const back = fannedPrism(128, 0.5, 2, 1.5, 0.15, 0.4, 64);
  double const expected = 3.6 - 0.3 * polygonArea(128, 0.5);
  std::vector<std::string> reports;
  EXPECT_NEAR(drawnVolume(testsupport::boxSolid({0, 0, 0, 4, 0.3, 3}), {front, back}, &reports), expected, 1e-6);
  EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);

  // The same through generation, the opening's two items in one body.
  gen::Building model;
  model.openingA->Representation()->Representations().front()->setItems(
      {fannedPrism(128, 0.5, 2, 1.5, -0.1, 0.15, 0), fannedPrism(128, 0.5, 2, 1.5, 0.15, 0.4, 64)});
  gen::RecordingHost host;
  gen::Handles handles;
  DrawStatus status;
  KxDrawInterfaceWrapper wrapper(host);
  KxGenerateParams generation(wrapper, handles, status, *model.data, nullptr, nullptr, nullptr);
  model.project->generate(generation);
  EXPECT_NEAR(testsupport::enclosedVolume(host.drawn["wall A"].faceSets),
              gen::Building::wallBox.volume() - 0.3 * polygonArea(128, 0.5), 1e-6);
}

TEST(MeshShapes, AColumnWithFannedCapsIsClippedAsThePolyhedronItIs) {
  gen::CurrentProcessor const processor;
  // 3,996 triangles: a disc 2.8 across and 0.4 thick, cut by a 1 x 1 opening through it.
  auto const column = fannedPrism(1000, 1.4, 2, 1.5, 0, 0.4, 0);
  EXPECT_NEAR(drawnVolume(column, {testsupport::boxSolid({1.5, -0.1, 1, 1, 0.6, 1})}),
              0.4 * (polygonArea(1000, 1.4) - 1.0), 1e-6);
}

TEST(MeshShapes, AFaceSetWhoseCornerLiesOnItsNeighboursEdgeIsTheSolidItBounds) {
  gen::CurrentProcessor const processor;
  {
    ScopedRecorder const reports;
    auto const shape = measure(tJunctionBox()->ocRepresentation(params()));
    EXPECT_EQ(shape.type, TopAbs_SOLID);
    EXPECT_TRUE(shape.valid);
    EXPECT_NEAR(shape.volume, 2.4, 1e-9);
    EXPECT_TRUE(reports.reports().empty()) << ::testing::PrintToString(messages(reports));
  }
  // Under an opening 1 x 0.4 x 2 through it: 2.0 with its reveals.
  EXPECT_NEAR(drawnVolume(tJunctionBox(), {testsupport::boxSolid({1, -0.1, 0.5, 1, 0.4, 2})}), 2.0, 1e-6);
  // As an opening (stretched through a wall 4 x 0.2 x 3 and moved to x = 3) it cuts.
  EXPECT_NEAR(drawnVolume(testsupport::boxSolid({0, 0, 0, 4, 0.2, 3}), {tJunctionBox(3, -0.1, 0.5, 2)}),
              2.4 - 1 * 0.2 * 2.5, 1e-6);

  // A face set marked Closed that does not close is said to be open.
  auto open = tJunctionBox();
  auto faces = open->Faces();
  faces.pop_back();
  open->setFaces(faces);
  ScopedRecorder const reports;
  auto const shape = measure(open->ocRepresentation(params()));
  EXPECT_EQ(shape.type, TopAbs_SHELL);
  EXPECT_EQ(messages(reports), std::vector<std::string>{std::string(reports::facesets::closedFaceSetOpen)});
}

TEST(MeshShapes, ClosedPartsOfOneMeshSharingAFaceOrAnEdgeAreEachASolidAndAreCutAsSuch) {
  gen::CurrentProcessor const processor;
  // Two boxes 1 x 0.2 x 3 in one mesh, each closed, sharing a face (each
  // gives it once, in its own sense) or an edge; also with every second
  // triangle given the other way round.
  auto twoBoxes = [](_3d::Point secondLow, bool everySecondTurned) {
    BoxMesh const first({0, 0, 0}, {1, 0.2, 3});
    BoxMesh const second(secondLow, {secondLow.x + 1, secondLow.y + 0.2, 3});
    auto points = first.points;
    points.insert(points.end(), second.points.begin(), second.points.end());
    auto triangles = first.triangles;
    for (auto t : second.triangles) triangles.push_back({t[0] + 8, t[1] + 8, t[2] + 8});
    if (everySecondTurned)
      for (std::size_t i = 1; i < triangles.size(); i += 2) std::swap(triangles[i][1], triangles[i][2]);
    return meshOf(points, triangles);
  };
  for (auto const& [name, secondLow, turned] :
       {std::tuple{"sharing a face", _3d::Point{1, 0, 0}, false},
        std::tuple{"sharing an edge", _3d::Point{1, 0.2, 0}, false},
        std::tuple{"sharing a face, every second triangle turned", _3d::Point{1, 0, 0}, true},
        std::tuple{"sharing an edge, every second triangle turned", _3d::Point{1, 0.2, 0}, true}}) {
    auto const mesh = twoBoxes(secondLow, turned);
    ScopedRecorder const reports;
    auto const shapes = mesh->ocRepresentation(params());
    ASSERT_EQ(shapes.size(), 1u) << name;
    int solids = 0;
    for (TopExp_Explorer e(shapes.front(), TopAbs_SOLID); e.More(); e.Next()) ++solids;
    EXPECT_EQ(solids, 2) << name;
    EXPECT_TRUE(BRepCheck_Analyzer(shapes.front()).IsValid()) << name;
    GProp_GProps volume;
    BRepGProp::VolumeProperties(shapes.front(), volume);
    EXPECT_NEAR(volume.Mass(), 1.2, 1e-9) << name;
    EXPECT_TRUE(reports.reports().empty()) << name << ": " << ::testing::PrintToString(messages(reports));
    // An opening 1 x 0.6 x 2 through the shared face or edge takes 0.4;
    // the drawn faces close, reveals included.
    EXPECT_NEAR(drawnVolume(mesh, {testsupport::boxSolid({0.5, -0.1, 0.5, 1, 0.6, 2})}), 0.8, 1e-6) << name;
  }
}

TEST(MeshShapes, OverlappingClosedPartsAreMeasuredApartAndUnderACutAHeldOneCountsOnce) {
  gen::CurrentProcessor const processor;
  // The wall, a box 1 x 0.1 x 2 inside it given outwards (0.2) and a cube 0.1
  // across through its top face, half of it above (0.001): three solids.
  std::vector<_3d::Point> points;
  Triangles triangles;
  for (auto const& [low, high] : {std::pair{wallLow, wallHigh},
                                  std::pair{_3d::Point{2.5, 0.05, 0.5}, _3d::Point{3.5, 0.15, 2.5}},
                                  std::pair{_3d::Point{0.2, 0.05, 2.95}, _3d::Point{0.3, 0.15, 3.05}}}) {
    BoxMesh const box(low, high);
    auto const first = static_cast<std::int64_t>(points.size());
    points.insert(points.end(), box.points.begin(), box.points.end());
    for (auto t : box.triangles) triangles.push_back({t[0] + first, t[1] + first, t[2] + first});
  }
  auto const mesh = meshOf(points, triangles);
  double const sum = wallVolume + 0.2 + 0.001;
  auto const volume = mesh->getVolume(params());
  ASSERT_TRUE(volume);
  EXPECT_NEAR(*volume, sum, 1e-9) << "each solid counts with its own volume";
  std::vector<std::string> reports;
  EXPECT_NEAR(drawnVolume(mesh, {}, &reports), sum, 1e-9) << "drawn as given";
  EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
  // Cut by an opening that touches neither, the solids are cut together: the
  // box fills a cavity of the wall (its six faces drawn twice, facing both
  // ways) and counts once. The cube, which crosses the wall's top, is not
  // merged with the wall, which keeps its top whole: the half they share
  // counts twice.
  auto const cut = drawnFaceSets(mesh, {testsupport::boxSolid({1, -0.1, 0.5, 1, 0.4, 2})}, &reports);
  EXPECT_NEAR(testsupport::enclosedVolume(cut), wallVolume - 0.4 + 0.001, 1e-6);
  std::size_t faces = 0;
  for (auto const& set : cut) faces += set.faces.size();
  EXPECT_EQ(faces, 10u + 6 + 6 + 6) << "the wall with its reveals, the cavity, the box and the cube";
  EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
}

TEST(MeshShapes, VolumesAreOfSolidsOnlyAndNoShapeHasNoVolume) {
  BoxMesh const box(wallLow, wallHigh);
  auto triangles = box.triangles;
  triangles.pop_back();
  auto const open = meshOf(box.points, triangles);
  auto const volume = open->getVolume(params());
  ASSERT_TRUE(volume);
  EXPECT_EQ(*volume, 0.0) << "an open shell encloses nothing";

  auto const empty = std::make_shared<KxTriangulatedFaceSet>();
  ScopedRecorder const reports;
  EXPECT_FALSE(empty->getVolume(params()));
}

TEST(MeshShapes, AFlatMeshSeenFromBothSidesBoundsNothingUnderAnOpeningOrInABoolean) {
  gen::CurrentProcessor const processor;
  // A triangle and the same triangle turned round, in the wall's plane y = 0.1.
  auto const flat = meshOf({{0, 0.1, 0}, {4, 0.1, 0}, {0, 0.1, 3}}, {{1, 2, 3}, {1, 3, 2}});
  auto const shape = measure(flat->ocRepresentation(params()));
  EXPECT_EQ(shape.type, TopAbs_SHELL);
  // Cut by an opening, one face with the opening's part of it taken out (the
  // opening reaches past the triangle's long side): 6 - 1.375.
  double area = 0.0;
  for (auto const& face : gen::kernelFaces(drawnFaceSets(flat, {testsupport::boxSolid({1, -0.1, 0.5, 1, 0.4, 2})}))) {
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    area += properties.Mass();
  }
  EXPECT_NEAR(area, 4.625, 1e-9);

  // As the second operand of a difference it takes nothing from the first.
  auto result = std::make_shared<KxBooleanResult>();
  result->setOperator(KxBooleanOperator::DIFFERENCE);
  result->setFirstOperand(KxBooleanOperand(std::shared_ptr<KxSolidModel>(testsupport::boxSolid({0, 0, 0, 4, 0.2, 3}))));
  result->setSecondOperand(KxBooleanOperand(std::shared_ptr<KxTessellatedFaceSet>(flat)));
  EXPECT_NEAR(drawnVolume(result, {}), wallVolume, 1e-6);
}

namespace {

using Loop = testsupport::MeshLoop;

/// A polygonal face set of the given polygons (one loop each), equal points one.
std::shared_ptr<KxPolygonalFaceSet> faceSetOf(std::vector<Loop> const& polygons) {
  std::vector<_3d::Point> points;
  std::map<std::array<double, 3>, std::int64_t> numbers;
  std::vector<std::vector<std::int64_t>> faces;
  for (auto const& polygon : polygons) {
    auto& face = faces.emplace_back();
    for (auto const& p : polygon) {
      auto const [found, added] = numbers.try_emplace({p.x, p.y, p.z}, static_cast<std::int64_t>(points.size()) + 1);
      if (added) points.push_back(p);
      face.push_back(found->second);
    }
  }
  return hostile::polygonalFaceSet(points, faces, std::nullopt);
}

using testsupport::boxQuads;

std::vector<Loop> turned(std::vector<Loop> loops) {
  for (auto& loop : loops) std::reverse(loop.begin(), loop.end());
  return loops;
}

std::vector<Loop> operator+(std::vector<Loop> a, std::vector<Loop> const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(MeshShapes, TouchingAndRepeatedPartsAreMeasuredAndCutAsThePartsTheyAre) {
  gen::CurrentProcessor const processor;
  // The door of touching parts as one face set, as exported and with faces
  // turned as an exporter winding its meshes clockwise writes them; also
  // turned 30 degrees about the vertical and rounded to the tolerance, as
  // exported in a building not drawn along the axes, its opening turned
  // alike.
  auto const door = testsupport::door();
  // An opening through the left jamb and the leaf, 1 high: it takes 0.05 x
  // 0.1 of the jamb and 0.25 x 0.04 of the leaf.
  auto const opening = testsupport::boxSolid({-0.1, -0.1, 0.5, 0.4, 0.3, 1});
  double const cut = door.volume - 0.05 * 0.1 - 0.25 * 0.04;
  double const angle = std::numbers::pi / 6;
  testsupport::Placement const rounded{"", testsupport::turnedAndMoved(gp_Dir(0, 0, 1), angle), 1e-6};
  _3d::Matrix const turnedOpening({0, 0, 0}, {std::cos(angle), std::sin(angle), 0}, {0, 0, 1});
  auto const placed = [&](std::vector<Loop> loops) {
    for (auto& loop : loops)
      for (auto& p : loop) p = rounded(p);
    return loops;
  };
  for (auto const& [name, polygons] : {std::pair{"as exported", door.frame + door.leaf},
                                       std::pair{"every face turned", turned(door.frame + door.leaf)},
                                       std::pair{"the frame's faces turned", turned(door.frame) + door.leaf},
                                       std::pair{"the leaf's faces turned", door.frame + turned(door.leaf)}})
    for (bool const turn : {false, true}) {
      SCOPED_TRACE(turn ? "turned and rounded" : "along the axes");
      auto const set = faceSetOf(turn ? placed(polygons) : polygons);
      ScopedRecorder const reports;
      auto const measured = measure(set->ocRepresentation(params()));
      EXPECT_NEAR(measured.volume, door.volume, turn ? 1e-5 : 1e-9) << name;
      EXPECT_NEAR(drawnVolume(set, {opening}, nullptr, turn ? turnedOpening : _3d::Matrix()), cut, 1e-5) << name;
      EXPECT_TRUE(reports.reports().empty()) << name << ": " << ::testing::PrintToString(messages(reports));
    }
  // A unit cube given twice (once the other way round) beside one sharing
  // its face: two cubes, the repeat adding nothing, also under an opening
  // through the shared face.
  auto const first = boxQuads({0, 0, 0}, {1, 1, 1}), second = boxQuads({1, 0, 0}, {2, 1, 1});
  auto const repeated = faceSetOf(first + turned(first) + second);
  EXPECT_NEAR(measure(repeated->ocRepresentation(params())).volume, 2.0, 1e-9);
  EXPECT_NEAR(drawnVolume(repeated, {testsupport::boxSolid({0.5, -0.1, 0.25, 1, 1.2, 0.5})}), 1.5, 1e-6);
}
