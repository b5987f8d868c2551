// Solids as numbers: the kernel solids of CSG primitives, CSG solids,
// extrusions (plain and tapered) and bounding-box items against closed-form
// volumes, centroids and boxes, each in the standard coordinate system and
// under a tilted, moved Position; their tessellations and their drawn face sets
// are closed and face outwards (checked through the signed volume they enclose
// and, for convex solids, face by face).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>

#include "ExtrudedItems.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometric Model/KxBoundingBox.h"
#include "Resource/Geometric Model/KxCsgSolid.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolidTapered.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxRectangularPyramid.h"
#include "Resource/Geometric Model/KxRightCircularCone.h"
#include "Resource/Geometric Model/KxRightCircularCylinder.h"
#include "Resource/Geometric Model/KxSphere.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxCircleHollowProfileDef.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxIShapeProfileDef.h"
#include "Resource/Profile/KxRectangleHollowProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometricmodel;
using zol::assert::ScopedRecorder;
namespace _3d = zol::math::_3d;
namespace draw = zol::generate::draw;
using resource::geometry::KxGeometricRepresentationItem;
using Placement = std::shared_ptr<resource::geometry::KxAxis2Placement3D>;

namespace {

constexpr double pi = std::numbers::pi;

zol::math::CurveDiscretization const& fineDiscretization() {
  static zol::math::CurveDiscretization const discretization{0.0005, 64, 512};
  return discretization;
}

KxParams const& solidParams() {
  static KxParams const params(fineDiscretization());
  return params;
}

/// A rigid placement that tilts the local z axis by 20 degrees about x and
/// moves the origin to (1, 2, 3).
_3d::Matrix tiltedMatrix() {
  double const a = 20.0 * pi / 180.0;
  return _3d::Matrix({1, 2, 3}, {1, 0, 0}, {0, -std::sin(a), std::cos(a)});
}

Placement placementOf(_3d::Matrix const& m) { return std::make_shared<resource::geometry::KxAxis2Placement3D>(m); }

std::shared_ptr<resource::profile::KxRectangleProfileDef> rectangleProfile(double x, double y) {
  auto profile = std::make_shared<resource::profile::KxRectangleProfileDef>();
  profile->setXDim(x);
  profile->setYDim(y);
  return profile;
}

std::shared_ptr<resource::profile::KxCircleProfileDef> circleProfile(double r) {
  auto profile = std::make_shared<resource::profile::KxCircleProfileDef>();
  profile->setRadius(r);
  return profile;
}

std::shared_ptr<resource::profile::KxCircleHollowProfileDef> ringProfile(double r, double wall) {
  auto profile = std::make_shared<resource::profile::KxCircleHollowProfileDef>();
  profile->setRadius(r);
  profile->setWallThickness(wall);
  return profile;
}

/// An I section `width` wide and `depth` deep, centred on the origin, with
/// filleted web-flange corners.
std::shared_ptr<resource::profile::KxIShapeProfileDef> iProfile(double width, double depth, double web, double flange,
                                                              double fillet) {
  auto profile = std::make_shared<resource::profile::KxIShapeProfileDef>();
  profile->setOverallWidth(width);
  profile->setOverallDepth(depth);
  profile->setWebThickness(web);
  profile->setFlangeThickness(flange);
  profile->setFilletRadius(fillet);
  return profile;
}

using testsupport::extrusion;

// --- Measures of meshes ---------------------------------------------------------

/// Newell's normal of a loop: twice its area vector.
_3d::Vector newell(std::vector<_3d::Point> const& loop) {
  _3d::Vector n;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    auto const& a = loop[i];
    auto const& b = loop[(i + 1) % loop.size()];
    n = n + _3d::Vector{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return n;
}

/// A mesh as loops of points per face (outer first), whatever it came from.
using MeshFaces = std::vector<std::vector<std::vector<_3d::Point>>>;

MeshFaces facesOf(draw::PolygonalFaceSetOpenGL const& set, _3d::Matrix const& m = _3d::Matrix::identity()) {
  MeshFaces faces;
  auto loopOf = [&](std::vector<std::uint32_t> const& indices) {
    std::vector<_3d::Point> loop;
    for (auto i : indices) loop.push_back(m.transform(set.points.at(i)));
    return loop;
  };
  for (auto const& face : set.faces) {
    auto& loops = faces.emplace_back();
    loops.push_back(loopOf(face.outer));
    for (auto const& inner : face.inners) loops.push_back(loopOf(inner));
  }
  return faces;
}

MeshFaces facesOf(draw::TriangulatedFaceSetOpenGL const& set) {
  MeshFaces faces;
  for (auto const& t : set.triangles) faces.push_back({{set.points.at(t[0]), set.points.at(t[1]), set.points.at(t[2])}});
  return faces;
}

/// The volume the faces enclose, positive when they face outwards.
double signedVolume(MeshFaces const& faces) {
  double volume = 0.0;
  for (auto const& loops : faces) {
    _3d::Vector area;
    for (auto const& loop : loops) area = area + newell(loop);
    auto const& p = loops.front().front();
    volume += (p.x * area.x + p.y * area.y + p.z * area.z) / 6.0;
  }
  return volume;
}

/// Every edge of every loop is met once the other way round by another loop:
/// the faces close without gaps or overlaps (points compared on a fine grid).
bool isClosed(MeshFaces const& faces) {
  auto key = [](_3d::Point const& p) {
    return std::make_tuple(std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6));
  };
  std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
  for (auto const& loops : faces)
    for (auto const& loop : loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        auto const a = key(loop[i]);
        auto const b = key(loop[(i + 1) % loop.size()]);
        if (a != b) ++edges[{a, b}];
      }
  for (auto const& [edge, count] : edges) {
    auto const back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) return false;
  }
  return !edges.empty();
}

/// Faces of a convex solid around `inside` whose normal points inwards.
int inwardFaces(MeshFaces const& faces, _3d::Point const& inside) {
  int inward = 0;
  for (auto const& loops : faces) {
    _3d::Vector centre;
    for (auto const& p : loops.front()) centre = centre + _3d::Vector{p.x, p.y, p.z};
    centre = centre / static_cast<double>(loops.front().size());
    _3d::Vector const normal = newell(loops.front());
    if (normal.length() < 1e-12) continue;  // a sliver where a mesh meets a pole or an apex
    if (normal.dot(centre - _3d::Vector{inside.x, inside.y, inside.z}) <= 0.0) ++inward;
  }
  return inward;
}

GProp_GProps volumeOf(TopoDS_Shape const& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props;
}

void expectBoxNear(_3d::Extent const& actual, _3d::Extent const& expected, double tolerance) {
  EXPECT_NEAR(actual.lowerLeft().x, expected.lowerLeft().x, tolerance);
  EXPECT_NEAR(actual.lowerLeft().y, expected.lowerLeft().y, tolerance);
  EXPECT_NEAR(actual.lowerLeft().z, expected.lowerLeft().z, tolerance);
  EXPECT_NEAR(actual.upperRight().x, expected.upperRight().x, tolerance);
  EXPECT_NEAR(actual.upperRight().y, expected.upperRight().y, tolerance);
  EXPECT_NEAR(actual.upperRight().z, expected.upperRight().z, tolerance);
}

// --- The table of solids -------------------------------------------------------------

struct SolidCase {
  std::string name;
  /// The solid under the given placement (none: the standard system).
  std::function<std::shared_ptr<KxGeometricRepresentationItem>(Placement)> make;
  double volume;
  _3d::Point centroid;  // local
  _3d::Extent box;      // local, the item's own box
  bool convex;
  double meshTolerance;  // relative, for faceted forms of curved solids
};

std::vector<SolidCase> const& solidCases() {
  double const r = 1.5, h = 2.0;
  static std::vector<SolidCase> const cases{
      {"Block",
       [](Placement p) {
         auto block = std::make_shared<KxBlock>();
         block->setPosition(std::move(p));
         block->setXLength(2);
         block->setYLength(3);
         block->setZLength(4);
         return block;
       },
       24.0, {1, 1.5, 2}, {{0, 0, 0}, {2, 3, 4}}, true, 1e-9},
      {"RightCircularCylinder",
       [=](Placement p) {
         auto cylinder = std::make_shared<KxRightCircularCylinder>();
         cylinder->setPosition(std::move(p));
         cylinder->setRadius(r);
         cylinder->setHeight(h);
         return cylinder;
       },
       pi * r * r * h, {0, 0, h / 2}, {{-r, -r, 0}, {r, r, h}}, true, 1e-3},
      {"RightCircularCone",
       [=](Placement p) {
         auto cone = std::make_shared<KxRightCircularCone>();
         cone->setPosition(std::move(p));
         cone->setBottomRadius(r);
         cone->setHeight(h);
         return cone;
       },
       pi * r * r * h / 3, {0, 0, h / 4}, {{-r, -r, 0}, {r, r, h}}, true, 1e-3},
      {"Sphere",
       [=](Placement p) {
         auto sphere = std::make_shared<KxSphere>();
         sphere->setPosition(std::move(p));
         sphere->setRadius(r);
         return sphere;
       },
       4.0 / 3.0 * pi * r * r * r, {0, 0, 0}, {{-r, -r, -r}, {r, r, r}}, true, 2e-3},
      {"RectangularPyramid",
       [](Placement p) {
         auto pyramid = std::make_shared<KxRectangularPyramid>();
         pyramid->setPosition(std::move(p));
         pyramid->setXLength(2);
         pyramid->setYLength(4);
         pyramid->setHeight(3);
         return pyramid;
       },
       8.0, {1, 2, 0.75}, {{0, 0, 0}, {2, 4, 3}}, true, 1e-9},
      {"ExtrudedRectangle",
       [](Placement p) {
         auto solid = extrusion(rectangleProfile(2, 1), {0, 0, 1}, 3);
         solid->setPosition(std::move(p));
         return solid;
       },
       6.0, {0, 0, 1.5}, {{-1, -0.5, 0}, {1, 0.5, 3}}, true, 1e-9},
      {"ExtrudedCircle",
       [=](Placement p) {
         auto solid = extrusion(circleProfile(r), {0, 0, 2}, h);
         solid->setPosition(std::move(p));
         return solid;
       },
       pi * r * r * h, {0, 0, h / 2}, {{-r, -r, 0}, {r, r, h}}, true, 1e-3},
      // Two flanges and the web, less the four fillets' corner squares
      // outside their quarter circles: 2 w tf + (d - 2 tf) tw + (4 - pi) rf^2.
      {"ExtrudedIShape",
       [](Placement p) {
         auto solid = extrusion(iProfile(2, 3, 0.4, 0.5, 0.2), {0, 0, 1}, 4);
         solid->setPosition(std::move(p));
         return solid;
       },
       (2 * 2 * 0.5 + (3 - 2 * 0.5) * 0.4 + (4 - pi) * 0.2 * 0.2) * 4, {0, 0, 2}, {{-1, -1.5, 0}, {1, 1.5, 4}}, false,
       1e-3},
      // A hollow section extruded obliquely, so that the prism shears and has
      // inner walls.
      {"ExtrudedCircleHollowOblique",
       [=](Placement p) {
         auto solid = extrusion(ringProfile(r, 0.5), {1, 0, 1}, std::sqrt(2.0));
         solid->setPosition(std::move(p));
         return solid;
       },
       pi * (r * r - 1.0) * 1.0, {0.5, 0, 0.5}, {{-r, -r, 0}, {r + 1, r, 1}}, false, 1e-3},
      {"ExtrudedRectangleTapered",
       [](Placement p) {
         auto solid = std::make_shared<KxExtrudedAreaSolidTapered>();
         solid->setSweptArea(rectangleProfile(4, 2));
         solid->setEndSweptArea(rectangleProfile(2, 1));
         solid->setExtrudedDirection(std::make_shared<resource::geometry::KxDirection>(_3d::Vector{0, 0, 1}));
         solid->setDepth(3);
         solid->setPosition(std::move(p));
         return solid;
       },
       // Prismatoid: h/6 (A0 + 4 Am + A1) with the middle section 3 x 1.5.
       // The centroid height: the integral of z A(z) over the volume.
       3.0 / 6.0 * (8.0 + 4.0 * 4.5 + 2.0), {0, 0, 33.0 / 28.0},
       {{-2, -1, 0}, {2, 1, 3}}, true, 1e-9},
      {"CsgSolidOfBlock",
       [](Placement p) {
         auto block = std::make_shared<KxBlock>();
         block->setPosition(std::move(p));
         block->setXLength(1);
         block->setYLength(2);
         block->setZLength(3);
         auto solid = std::make_shared<KxCsgSolid>();
         solid->setTreeRootExpression(KxCsgSelect(std::shared_ptr<KxCsgPrimitive3D>(block)));
         return solid;
       },
       6.0, {0.5, 1, 1.5}, {{0, 0, 0}, {1, 2, 3}}, true, 1e-9},
  };
  return cases;
}

void PrintTo(SolidCase const& solid, std::ostream* os) { *os << solid.name; }

class SolidVolumes : public ::testing::TestWithParam<std::tuple<SolidCase, bool>> {};

std::string solidCaseName(::testing::TestParamInfo<std::tuple<SolidCase, bool>> const& info) {
  return std::get<0>(info.param).name + (std::get<1>(info.param) ? "Placed" : "Standard");
}

TEST_P(SolidVolumes, KernelSolidBoxAndTessellationMatchClosedForms) {
  auto const& [solid, placed] = GetParam();
  _3d::Matrix const m = placed ? tiltedMatrix() : _3d::Matrix::identity();
  // The cone and cylinder primitives move only by a set Position; give the
  // unplaced ones the identity, so that none reports a missing placement.
  auto const item = solid.make(placementOf(m));

  auto const shapes = item->ocRepresentation(solidParams());
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_FALSE(shapes[0].IsNull());
  auto const props = volumeOf(shapes[0]);
  double const tolerance = solid.volume * solid.meshTolerance + 1e-9;
  EXPECT_NEAR(props.Mass(), solid.volume, tolerance);
  _3d::Point const centroid = m.transform(solid.centroid);
  EXPECT_NEAR(props.CentreOfMass().X(), centroid.x, 1e-3);
  EXPECT_NEAR(props.CentreOfMass().Y(), centroid.y, 1e-3);
  EXPECT_NEAR(props.CentreOfMass().Z(), centroid.z, 1e-3);

  // The item's box: the local box moved by the placement (a sphere's box only
  // moves), and it holds the kernel solid's tight box.
  auto const box = item->boundingBox(solidParams());
  ASSERT_TRUE(box);
  _3d::Vector const shift{m.origin().x, m.origin().y, m.origin().z};
  _3d::Extent const expected = solid.name == "Sphere"
                                   ? _3d::Extent(solid.box.lowerLeft() + shift, solid.box.upperRight() + shift)
                                   : solid.box.transformExtent(m);
  expectBoxNear(*box, expected, 1e-9);
  Bnd_Box kernelBox;
  BRepBndLib::AddOptimal(shapes[0], kernelBox, false, false);
  double x0, y0, z0, x1, y1, z1;
  kernelBox.Get(x0, y0, z0, x1, y1, z1);
  double const slack = 1e-6;
  EXPECT_LE(box->lowerLeft().x, x0 + slack);
  EXPECT_LE(box->lowerLeft().y, y0 + slack);
  EXPECT_LE(box->lowerLeft().z, z0 + slack);
  EXPECT_GE(box->upperRight().x, x1 - slack);
  EXPECT_GE(box->upperRight().y, y1 - slack);
  EXPECT_GE(box->upperRight().z, z1 - slack);

  // The tessellation encloses the volume with outward faces.
  auto const sets = KxPolygonalFaceSet::getFaceSetsFromShapes(shapes, fineDiscretization());
  ASSERT_EQ(sets.size(), 1u);
  auto const faces = facesOf(sets[0]);
  EXPECT_NEAR(signedVolume(faces), solid.volume, solid.volume * 0.01);
  if (solid.convex) EXPECT_EQ(inwardFaces(faces, centroid), 0);
}

/// Drawing gives closed face sets that face outwards, in the sink's frame.
TEST_P(SolidVolumes, DrawingGivesClosedOutwardFaceSets) {
  auto const& [solid, placed] = GetParam();
  _3d::Matrix const m = placed ? tiltedMatrix() : _3d::Matrix::identity();
  auto const item = solid.make(placementOf(m));
  // The sink keeps face sets in the item's frame; note the frame of each.
  struct FrameRecorder : testsupport::RecordingSink {
    using RecordingSink::RecordingSink;
    using RecordingSink::polygonalFaceSet;
    using RecordingSink::triangulatedFaceSet;
    std::vector<_3d::Matrix> frames;
    void polygonalFaceSet(draw::PolygonalFaceSetOpenGL&& set) override {
      frames.push_back(transformation);
      RecordingSink::polygonalFaceSet(std::move(set));
    }
    void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& set) override {
      frames.push_back(transformation);
      RecordingSink::triangulatedFaceSet(std::move(set));
    }
  } recorder(fineDiscretization());
  item->draw(KxDrawParams(recorder));
  EXPECT_TRUE(recorder.transformation.isIdentity()) << "the sink's transformation is restored";

  MeshFaces faces;
  std::size_t frame = 0;
  for (auto const& set : recorder.polygonSets) {
    auto const setFaces = facesOf(set, recorder.frames.at(frame++));
    faces.insert(faces.end(), setFaces.begin(), setFaces.end());
  }
  for (auto const& set : recorder.triangleSets) {
    auto const& f = recorder.frames.at(frame++);
    for (auto loops : facesOf(set)) {
      for (auto& p : loops.front()) p = f.transform(p);
      faces.push_back(std::move(loops));
    }
  }
  // The cone's base is a polygon of its own, computed in the parent's frame.
  for (auto const& polygon : recorder.polygons) faces.push_back(polygon.loops);
  ASSERT_FALSE(faces.empty());
  EXPECT_TRUE(isClosed(faces));
  EXPECT_NEAR(signedVolume(faces), solid.volume, solid.volume * 0.01);
  if (solid.convex) EXPECT_EQ(inwardFaces(faces, m.transform(solid.centroid)), 0);
}

INSTANTIATE_TEST_SUITE_P(Solids, SolidVolumes, ::testing::Combine(::testing::ValuesIn(solidCases()), ::testing::Bool()),
                         solidCaseName);

}  // namespace
