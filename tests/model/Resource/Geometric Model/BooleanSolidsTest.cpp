// Solids built by the solid kernel from other items: revolutions, faceted and
// advanced breps, half spaces and boolean results, measured through Open
// CASCADE against closed forms; swept disks drawn and sewn into solids.

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "KxComplexGeometryProcessorInterface.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "FaceSetMeasures.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "HostileGeometry.h"
#include "RecordingSink.h"
#include "ShapeMeasures.h"
#include "Resource/Geometric Model/KxAdvancedBrep.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxFacetedBrep.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometric Model/KxPolygonalBoundedHalfSpace.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxRevolvedAreaSolid.h"
#include "Resource/Geometric Model/KxRevolvedAreaSolidTapered.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxFaceBasedSurfaceModel.h"
#include "Resource/Geometric Model/KxFacetedBrepWithVoids.h"
#include "Resource/Geometric Model/KxFixedReferenceSweptAreaSolid.h"
#include "Resource/Geometric Model/KxGeometricCurveSet.h"
#include "Resource/Geometric Model/KxGeometricSet.h"
#include "Resource/Geometric Model/KxShellBasedSurfaceModel.h"
#include "Resource/Geometric Model/KxSweptDiskSolid.h"
#include "Resource/Geometric Model/KxSweptDiskSolidPolygonal.h"
#include "Resource/Geometry/KxArcIndex.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxLineIndex.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Topology/KxClosedShell.h"
#include "Resource/Topology/KxFace.h"
#include "TopologyFixtures.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace {

using namespace zol::kx::resource::geometricmodel;
using zol::assert::ScopedRecorder;
using zol::kx::KxParams;
namespace geometry = zol::kx::resource::geometry;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
constexpr double pi = std::numbers::pi;

using ItemPtr = std::shared_ptr<geometry::KxGeometricRepresentationItem>;

// The same three values are spelled out again in the tests that hand a discretization to their
// sink. There the expected segment counts come from that local object, not from here, so changing
// these numbers moves the slack of the mesh comparison but not those counts.
KxParams params() { return KxParams(zol::math::CurveDiscretization{0.01, 8, 64}); }

// Copies the texts in the order they were reported. Tests compare the whole vector, so an extra
// report, a missing one or a changed order fails as much as a wrong text does.
std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& entry : recorder.reports()) messages.push_back(entry.message);
  return messages;
}

using testsupport::volumeOf;

// Sums the surface areas so that the mesh check can turn a length tolerance into a volume
// tolerance. Null shapes are passed over, and an empty list gives 0, which leaves just the fixed
// 1e-9 as slack.
double areaOf(std::vector<TopoDS_Shape> const& shapes) {
  double area = 0.0;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(shape, properties);
    area += properties.Mass();
  }
  return area;
}

/// The volume that the tessellation of the shapes encloses matches theirs:
/// no point of the mesh strays more than the length tolerance from the
/// surface, so the two differ by at most the area times the tolerance. Being
/// positive, it also shows that the faces point outwards.
void expectTessellationEncloses(std::vector<TopoDS_Shape> const& shapes, zol::math::CurveDiscretization const& discretization) {
  double const kernelVolume = volumeOf(shapes);
  // With a tolerance of 0.01, the box from (1, 2, 3) to (3, 5, 7) has an area of 2 * (6 + 8 + 12)
  // = 52 and so a slack of 0.52 on a volume of 24. The added 1e-9 leaves room for rounding when
  // the area term is tiny.
  double const slack = areaOf(shapes) * discretization.lengthTolerance() + 1e-9;
  auto const faceSets = KxPolygonalFaceSet::getFaceSetsFromShapes(shapes, discretization);
  // A fatal assertion in a helper returns from the helper alone; the calling test goes on with its
  // next check. The helper has to return void for the macro to compile.
  ASSERT_FALSE(faceSets.empty());
  double const enclosed = testsupport::enclosedVolume(faceSets);
  // Checked apart from the comparison below, because for a thin solid the slack can exceed the
  // volume, and a mesh turned inside out could then still come close enough.
  EXPECT_GT(enclosed, 0.0);
  EXPECT_NEAR(enclosed, kernelVolume, slack);
}

// Gathers one box around the shapes from their exact geometry: the two false arguments leave out
// both an existing triangulation and the tolerances of the shapes. With either of them the box
// would be off by more than the 1e-9 that several tests allow.
std::optional<_3d::Extent> kernelBoxOf(std::vector<TopoDS_Shape> const& shapes) {
  Bnd_Box box;
  for (auto const& shape : shapes)
    if (!shape.IsNull()) BRepBndLib::AddOptimal(shape, box, false, false);
  // Nothing was added, either because the list was empty or because it held null or empty shapes.
  // Bnd_Box::Get throws on a void box, so this has to come before it.
  if (box.IsVoid()) return std::nullopt;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return _3d::Extent({x0, y0, z0}, {x1, y1, z1});
}

// Compares the two corners coordinate by coordinate, so that a failure names the side that is off.
// An absent box ends the helper before the optional is dereferenced.
void expectBox(std::optional<_3d::Extent> const& box, _3d::Point low, _3d::Point high, double tolerance) {
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->lowerLeft().x, low.x, tolerance);
  EXPECT_NEAR(box->lowerLeft().y, low.y, tolerance);
  EXPECT_NEAR(box->lowerLeft().z, low.z, tolerance);
  EXPECT_NEAR(box->upperRight().x, high.x, tolerance);
  EXPECT_NEAR(box->upperRight().y, high.y, tolerance);
  EXPECT_NEAR(box->upperRight().z, high.z, tolerance);
}

// --- Builders ----------------------------------------------------------------------------------

std::shared_ptr<geometry::KxAxis2Placement3D> placement(_3d::Point origin, _3d::Vector x = {1, 0, 0},
                                                        _3d::Vector z = {0, 0, 1}) {
  // The y axis is not passed: it follows as z cross x. For x = (1, 0, 0) and z = (0, -1, 0) it is
  // (0, 0, 1), which is what the cylinder below uses to stand its profile upright.
  return std::make_shared<geometry::KxAxis2Placement3D>(_3d::Matrix(origin, x, z));
}

/// The closed shell of the box between two corners, faces running
/// counter-clockwise seen from outside, each corner one shared point.
std::shared_ptr<zol::kx::resource::topology::KxClosedShell> boxShell(_3d::Point low, _3d::Point high) {
  using topologytest::at;
  std::vector<std::shared_ptr<geometry::KxCartesianPoint>> p;
  // The bits of the index choose the corner: bit 0 takes the high x, bit 1 the high y, bit 2 the
  // high z. Corner 5, binary 101, is (high x, low y, high z). The faces below are written in these
  // numbers.
  for (int i = 0; i < 8; ++i)
    p.push_back(at(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z));
  // Faces that name the same index get the same point object, so neighbouring faces share their
  // corners by identity and not just by coordinates. The face count and point count checks on
  // shells build on this.
  auto face = [&](int a, int b, int c, int d) { return topologytest::polygonFace({p[a], p[b], p[c], p[d]}); };
  auto shell = std::make_shared<zol::kx::resource::topology::KxClosedShell>();
  // In order: bottom, top, low y, high y, low x, high x. Bottom runs 0, 2, 3, 1, that is first
  // along y and then along x, which by the right-hand rule gives a normal along -z, out of the
  // box. Another test picks the top face by its position 1 in this list, so the order matters.
  shell->setCfsFaces({face(0, 2, 3, 1), face(4, 5, 7, 6), face(0, 1, 5, 4), face(2, 6, 7, 3), face(0, 4, 6, 2),
                      face(1, 3, 7, 5)});
  return shell;
}

// Works for brep types that take a closed shell as their outer. Without a template argument it
// makes a faceted brep; the caching tests ask for the advanced one. A new shell with new points is
// built per call, so two blocks share nothing.
template <typename Brep = KxFacetedBrep>
std::shared_ptr<Brep> block(_3d::Point low, _3d::Point high) {
  auto brep = std::make_shared<Brep>();
  brep->setOuter(boxShell(low, high));
  return brep;
}

/// The rectangle [x0, x1] x [y0, y1] of the profile plane.
std::shared_ptr<zol::kx::resource::profile::KxRectangleProfileDef> rectangle(double x0, double x1, double y0,
                                                                             double y1) {
  auto profile = std::make_shared<zol::kx::resource::profile::KxRectangleProfileDef>();
  profile->setXDim(x1 - x0);
  profile->setYDim(y1 - y0);
  auto position = std::make_shared<geometry::KxAxis2Placement2D>();
  // The profile is centred on its position, so the location is the middle of the wanted ranges.
  // For x in [1, 2] and y in [0, 1] that is a 1 by 1 rectangle at (1.5, 0.5). The upper bounds
  // must exceed the lower ones for the dimensions to be positive.
  position->setLocation(std::make_shared<geometry::KxCartesianPoint>(_2d::Point{(x0 + x1) / 2, (y0 + y1) / 2}));
  profile->setPosition(position);
  return profile;
}

/// The rectangle [x0, x1] x [y0, y1] turned by `angle` about the profile's y
/// axis.
std::shared_ptr<KxRevolvedAreaSolid> revolution(double x0, double x1, double y0, double y1, double angle,
                                                std::shared_ptr<geometry::KxAxis2Placement3D> position = nullptr) {
  // The axis runs through the origin along y and so lies in the profile plane z = 0, as the solid
  // requires. By the right-hand rule a positive angle carries +x towards -z: the profile x in [1,
  // 2] turned by a quarter ends at z in [-2, -1]. Without a position the result stays in these
  // coordinates.
  auto solid = std::make_shared<KxRevolvedAreaSolid>();
  solid->setSweptArea(rectangle(x0, x1, y0, y1));
  auto axis = std::make_shared<geometry::KxAxis1Placement>();
  axis->setLocation(std::make_shared<geometry::KxCartesianPoint>(_3d::Point{0, 0, 0}));
  axis->setAxis(std::make_shared<geometry::KxDirection>(_3d::Vector{0, 1, 0}));
  solid->setAxis(axis);
  solid->setAngle(angle);
  solid->setPosition(std::move(position));
  return solid;
}

/// A cylinder of radius r along global z over [z0, z1] through (x, y): a
/// revolved rectangle whose profile y axis is placed along z.
std::shared_ptr<KxRevolvedAreaSolid> cylinder(double x, double y, double r, double z0, double z1) {
  // The rectangle touches its axis at x = 0, so the turn gives a full cylinder without a bore. The
  // placement sends profile y to global z, hence y in [z0, z1] becomes the height. Callers let it
  // stick out of the block, for example -1 to 5 against 0 to 4, so that the end faces do not
  // coincide.
  return revolution(0, r, z0, z1, 2 * pi, placement({x, y, 0}, {1, 0, 0}, {0, -1, 0}));
}

std::shared_ptr<geometry::KxPlane> plane(_3d::Point origin, _3d::Vector normal) {
  auto made = std::make_shared<geometry::KxPlane>();
  // Any vector not close to parallel with the normal will do, since the cross product is then a
  // usable in-plane x axis. For the normal (0, 0, 1) the helper is (1, 0, 0) and the x axis
  // becomes (0, -1, 0). With the z axis as helper the product would be zero there.
  _3d::Vector const helper = std::abs(normal.z) < 0.9 ? _3d::Vector{0, 0, 1} : _3d::Vector{1, 0, 0};
  made->setPosition(placement(origin, helper.cross(normal), normal));
  return made;
}

// With a false agreement the material lies on the side the normal points to, with a true one on
// the other. For a 4 by 4 by 4 block and the plane z = 1 with its normal up, subtracting the false
// one leaves the 16 below and subtracting the true one leaves the 48 above.
std::shared_ptr<KxHalfSpaceSolid> halfSpace(_3d::Point origin, _3d::Vector normal, bool agreement) {
  auto made = std::make_shared<KxHalfSpaceSolid>();
  made->setBaseSurface(plane(origin, normal));
  made->setAgreementFlag(agreement);
  return made;
}

/// A unit square boundary at `origin` of the boundary's position, on the
/// plane z = planeZ with the material above.
std::shared_ptr<KxPolygonalBoundedHalfSpace> boundedHalfSpace(double planeZ, bool agreement, _3d::Point origin,
                                                              _3d::Vector positionZ = {0, 0, 1}) {
  auto made = std::make_shared<KxPolygonalBoundedHalfSpace>();
  // The base plane ignores `origin` and `positionZ`; those place just the boundary. The material
  // is above the plane when `agreement` is false and below it when true.
  made->setBaseSurface(plane({0, 0, planeZ}, {0, 0, 1}));
  made->setAgreementFlag(agreement);
  // The x axis must not be parallel to the z axis of the position. A boundary axis along x
  // therefore gets z as its x axis, which the test of a direction parallel to the plane needs.
  _3d::Vector const x = std::abs(positionZ.x) > 0.9 ? _3d::Vector{0, 0, 1} : _3d::Vector{1, 0, 0};
  made->setPosition(placement(origin, x, positionZ));
  auto boundary = std::make_shared<geometry::KxPolyline>();
  // The first point is repeated to close the ring, and the flag is true as for the closed
  // directrix further down; the open polylines pass false.
  boundary->setPoints(std::vector<_2d::Point>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true);
  made->setPolygonalBoundary(boundary);
  return made;
}

// The operands are passed on by pointer and not copied, so a result refers to the very objects the
// caller holds. That is what lets a test share one block between a result and itself. The pointer
// types are deduced exactly, which is why many calls go through the upcasting helpers below.
template <typename First, typename Second>
std::shared_ptr<KxBooleanResult> combine(KxBooleanOperator::Enum op, std::shared_ptr<First> first,
                                         std::shared_ptr<Second> second) {
  auto result = std::make_shared<KxBooleanResult>();
  result->setOperator(op);
  result->setFirstOperand(KxBooleanOperand(std::move(first)));
  result->setSecondOperand(KxBooleanOperand(std::move(second)));
  return result;
}

// Template deduction does not convert a pointer to a derived class into one to its base. Passing
// through this function does, so the operand is made from the general solid type and not from a
// brep or a revolution. The next function does the same for half spaces.
std::shared_ptr<KxSolidModel> solid(std::shared_ptr<KxSolidModel> model) { return model; }
std::shared_ptr<KxHalfSpaceSolid> asHalfSpace(std::shared_ptr<KxHalfSpaceSolid> item) { return item; }

// --- Volumes and boxes --------------------------------------------------------------------------

using Box = std::optional<std::pair<_3d::Point, _3d::Point>>;
Box boxOf(_3d::Point low, _3d::Point high) { return std::make_pair(low, high); }

// One row of the table of closed forms. An empty `box` skips the box checks for that row; volume
// and mesh are still checked.
struct SolidCase {
  std::string name;
  // A factory and not a finished item, so that building happens inside the loop, with the case
  // name traced and the recorder already in place. Reports made during construction count against
  // the case too.
  std::function<ItemPtr()> make;
  double volume;
  /// The item's own box, where it gives one of its own.
  Box box;
};

TEST(BooleanSolids, VolumesAndBoxesMatchClosedForms) {
  // Used for the 30 degree turns. The sector covers x in [0, 2] and y in [0, 1] in its own frame.
  // After the turn the point (0, 1) gives the lowest x, -0.5; (2, 0) gives the highest x, about
  // 1.732; and (2, 1) gives the highest y, 2 * 0.5 + 0.866, about 1.866.
  double const c30 = std::cos(pi / 6), s30 = std::sin(pi / 6);
  using Op = KxBooleanOperator;
  // The volumes follow from simple sums. The tube is pi * (4 - 1) * 1. The cylinder takes 4 * pi
  // from a block, because just 4 of its 6 units of height lie inside. The union is 8 + 8 - 1 = 15.
  // The box given for a difference is that of its first operand, even where the cut lowers the
  // solid: the block cut at z = 1 still expects a top of 4.
  std::vector<SolidCase> const cases = {
      {"faceted brep box", [] { return block({1, 2, 3}, {3, 5, 7}); }, 24.0, boxOf({1, 2, 3}, {3, 5, 7})},
      // Pappus: the area 1 turned about an axis 1.5 away.
      {"tube: rectangle turned through 360 degrees", [] { return revolution(1, 2, 0, 1, 2 * pi); }, 3 * pi,
       boxOf({-2, 0, -2}, {2, 1, 2})},
      {"sector: rectangle turned through 90 degrees", [] { return revolution(1, 2, 0, 1, pi / 2); }, 0.75 * pi,
       boxOf({0, 0, -2}, {2, 1, 0})},
      // The quarter annulus x in [0, 2], z in [-2, 0] times y in [0, 1],
      // turned 30 degrees about z.
      {"sector under a rotated position",
       [=] { return revolution(1, 2, 0, 1, pi / 2, placement({0, 0, 0}, {c30, s30, 0}, {0, 0, 1})); }, 0.75 * pi,
       boxOf({-s30, 0, -2}, {2 * c30, 2 * s30 + c30, 0})},
      {"block minus cylinder",
       [] { return combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), solid(cylinder(2, 2, 1, -1, 5))); },
       64 - 4 * pi, boxOf({0, 0, 0}, {4, 4, 4})},
      {"block minus cylinder, both under a rotated position",
       [=] {
         auto result =
             combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), solid(cylinder(2, 2, 1, -1, 5)));
         // Applied to the finished result, the move has to reach both operands alike. If it moved
         // just one of them, the cylinder would no longer pass through the middle of the block and
         // the volume would change.
         result->transform(_3d::Matrix({10, 0, 0}, {c30, s30, 0}, {0, 0, 1}));
         return result;
       },
       64 - 4 * pi, std::nullopt},
      {"block minus the half space above z = 1",
       [] { return combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), halfSpace({0, 0, 1}, {0, 0, 1}, false)); },
       16.0, boxOf({0, 0, 0}, {4, 4, 4})},
      {"block minus the half space below z = 1 (agreement flag)",
       [] { return combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), halfSpace({0, 0, 1}, {0, 0, 1}, true)); },
       48.0, std::nullopt},
      {"block minus a tilted half space",
       [] {
         // The plane x + y = 4 is vertical and runs through the centre of the block, so it halves
         // the 64 whatever side is taken away.
         return combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})),
                        halfSpace({2, 2, 2}, {std::sqrt(0.5), std::sqrt(0.5), 0}, false));
       },
       32.0, std::nullopt},
      {"block minus a bounded half space",
       [] {
         // The unit square sits over [1, 2] x [1, 2] and the material begins at z = 1, so inside
         // the block the tool takes a column of 1 * 1 * 3, leaving 61.
         return combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})),
                        asHalfSpace(boundedHalfSpace(1, false, {1, 1, 0})));
       },
       61.0, std::nullopt},
      // A gable: the two roof planes through the ridge x = 2, z = 4 each take
      // a triangle of area 2 across the block's depth of 4.
      {"block minus both half spaces of a gable roof",
       [] {
         // The normals have unit length and lean outwards. The left plane is z = x + 2 and the
         // right one z = 6 - x; what lies above either is removed. Two triangles of area 2 over a
         // depth of 4 take 16 from 64.
         double const r = std::sqrt(0.5);
         auto const left = combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), halfSpace({2, 0, 4}, {-r, 0, r}, false));
         return combine(Op::DIFFERENCE, left, halfSpace({2, 0, 4}, {r, 0, r}, false));
       },
       48.0, std::nullopt},
      {"block minus two bounded half spaces whose boundaries touch",
       [] {
         auto const first = combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})),
                                    asHalfSpace(boundedHalfSpace(1, false, {1, 1, 0})));
         // The second square covers x in [2, 3] and so meets the first hole in the face x = 2.
         // Each tool takes 3, and 58 is reached only if the shared wall neither stays as a sliver
         // nor is counted twice.
         return combine(Op::DIFFERENCE, first, asHalfSpace(boundedHalfSpace(1, false, {2, 1, 0})));
       },
       58.0, std::nullopt},
      {"union of overlapping blocks",
       [] { return combine(Op::UNION, solid(block({0, 0, 0}, {2, 2, 2})), solid(block({1, 1, 1}, {3, 3, 3}))); },
       15.0, boxOf({0, 0, 0}, {3, 3, 3})},
      {"intersection of overlapping blocks",
       [] {
         // The blocks overlap in the unit cube from (1, 1, 1) to (2, 2, 2). Here the box is
         // narrower than either operand's, unlike for a difference.
         return combine(Op::INTERSECTION, solid(block({0, 0, 0}, {2, 2, 2})), solid(block({1, 1, 1}, {3, 3, 3})));
       },
       1.0, boxOf({1, 1, 1}, {2, 2, 2})},
      {"intersection of block and cylinder",
       [] {
         return combine(Op::INTERSECTION, solid(block({0, 0, 0}, {4, 4, 4})), solid(cylinder(2, 2, 1, -1, 5)));
       },
       4 * pi, boxOf({1, 1, 0}, {3, 3, 4})},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    auto const item = c.make();
    auto const shapes = item->ocRepresentation(params());
    ASSERT_FALSE(shapes.empty());
    // The tolerance is relative for volumes above 1 and an absolute 1e-6 below that: 6.4e-5 for a
    // volume of 64, 1e-6 for the unit cube.
    EXPECT_NEAR(volumeOf(shapes), c.volume, 1e-6 * std::max(1.0, c.volume));
    expectTessellationEncloses(shapes, params().curveDiscretization());
    if (c.box) {
      // The box given by the item is held to 1e-9, whereas the box of the kernel shape below gets
      // 1e-6.
      expectBox(item->boundingBox(params()), c.box->first, c.box->second, 1e-9);
      // A kernel shape never reaches beyond its item's box.
      auto const kernelBox = kernelBoxOf(shapes);
      ASSERT_TRUE(kernelBox);
      auto copy = *item->boundingBox(params());
      // Uniting can grow the box but not shrink it, so an unchanged box proves that the kernel
      // shape lies within it. The kernel box itself may be smaller: the block cut at z = 1 reaches
      // just to 1, while its item's box reaches to 4.
      copy.uniteWith(*kernelBox);
      expectBox(copy, c.box->first, c.box->second, 1e-6);
    }
    // The streamed text is evaluated only when the expectation fails, that is when there is at
    // least one report. Taking the front of an empty list is thereby ruled out.
    EXPECT_TRUE(recorder.reports().empty()) << messagesOf(recorder).front();
  }
}

TEST(BooleanSolids, RevolvedSolidsScaleUniformlyAndRefuseWhatTheyCannotTake) {
  auto const sector = revolution(1, 2, 0, 1, pi / 2);
  // A scale by 2 about the origin multiplies lengths by 2 and the volume by 8. The sector's box
  // from (0, 0, -2) to (2, 1, 0) becomes (0, 0, -4) to (4, 2, 0).
  sector->transform(_3d::Matrix::createScale(2, 2, 2));
  EXPECT_NEAR(volumeOf(sector->ocRepresentation(params())), 8 * 0.75 * pi, 1e-9);
  expectBox(sector->boundingBox(params()), {0, 0, -4}, {4, 2, 0}, 1e-9);

  struct Refusal {
    std::string name;
    _3d::Matrix matrix;
    std::string message;
  };
  for (auto const& c : std::vector<Refusal>{{"non-uniform", _3d::Matrix::createScale(2, 2, 1),
                                             "Non uniform scaling is not implemented"},
                                            {"mirror", _3d::Matrix::createScale(-1, 1, 1),
                                             "Must fixed implementation if mirror should be allowed"}}) {
    SCOPED_TRACE(c.name);
    auto const tube = revolution(1, 2, 0, 1, 2 * pi);
    ScopedRecorder recorder;
    tube->transform(c.matrix);
    // A refused transform must make exactly one report and leave the solid as it was. The next two
    // checks hold it to that: the position is still unset, as `revolution` left it, and the volume
    // is still 3 * pi.
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{c.message});
    EXPECT_FALSE(tube->Position());
    EXPECT_NEAR(volumeOf(tube->ocRepresentation(params())), 3 * pi, 1e-9);
  }
}

TEST(BooleanSolids, RevolvedSolidsNeedAnAxisInTheProfilePlane) {
  struct AxisCase {
    std::string name;
    // Damages the axis of an otherwise valid tube in one respect, so that the expected message can
    // come from that respect alone. The axis object is made anew by `revolution` for each case, so
    // the damage does not carry over.
    std::function<void(KxRevolvedAreaSolid&)> spoil;
    std::string message;
  };
  std::vector<AxisCase> const cases = {
      {"no axis", [](KxRevolvedAreaSolid& s) { s.setAxis(nullptr); }, "Axis should exist"},
      {"axis off the plane",
       [](KxRevolvedAreaSolid& s) {
         s.Axis()->setLocation(std::make_shared<geometry::KxCartesianPoint>(_3d::Point{0, 0, 1}));
       },
       "Axis location must have a Z value of 0"},
      {"axis leaving the plane",
       [](KxRevolvedAreaSolid& s) { s.Axis()->setAxis(std::make_shared<geometry::KxDirection>(_3d::Vector{0, 1, 1})); },
       "Axis direction must have a Z value of 0"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const tube = revolution(1, 2, 0, 1, 2 * pi);
    c.spoil(*tube);
    ScopedRecorder recorder;
    EXPECT_TRUE(tube->ocRepresentation(params()).empty());
    EXPECT_FALSE(tube->boundingBox(params()));
    // The message is expected twice because the shape and the box are asked for separately, and
    // both queries check the axis and report. A change that drops the check from one of them shows
    // up here as a single message.
    EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{c.message, c.message}));
  }
}

// --- Half spaces ---------------------------------------------------------------------------------

TEST(BooleanSolids, PlainHalfSpacesBecomeBoxesJustLargeEnoughForTheCutItem) {
  _3d::Extent const box({0, 0, 0}, {10, 10, 10});
  for (bool const agreement : {false, true}) {
    SCOPED_TRACE(agreement);
    // The box stands for the item to be cut, and the returned solid replaces the infinite half
    // space. It ends exactly on the plane, because that face makes the cut, and passes the box by
    // a small margin on the other sides, so those faces do not coincide with the item's.
    auto const shape = KxBooleanResult::limitedHalfSpaceSolid(box, *halfSpace({0, 0, 5}, {0, 0, 1}, agreement));
    ASSERT_FALSE(shape.IsNull());
    double const m = 0.001;  // 1000 point tolerances
    if (!agreement)
      expectBox(kernelBoxOf({shape}), {-m, -m, 5}, {10 + m, 10 + m, 10 + m}, 1e-9);
    else
      expectBox(kernelBoxOf({shape}), {-m, -m, -m}, {10 + m, 10 + m, 5}, 1e-9);
  }
  // The unbounded solid holds the side its normal points to.
  for (bool const agreement : {false, true}) {
    // The normal has length 2 on purpose: its direction decides the side, not its length. The
    // probe at z = 6 must lie inside when the agreement is false, the one at z = 4 when it is
    // true.
    auto const shapes = halfSpace({0, 0, 5}, {0, 0, 2}, agreement)->ocRepresentation(params());
    ASSERT_EQ(shapes.size(), 1u);
    BRepClass3d_SolidClassifier classifier(shapes[0], gp_Pnt(0, 0, agreement ? 4 : 6), 1e-7);
    EXPECT_EQ(classifier.State(), TopAbs_IN);
  }
  // An empty box never sizes a kernel solid.
  ScopedRecorder recorder;
  // A default-made extent is the empty one and yields a null shape. A plain half space has no box
  // of its own either, since it is unbounded.
  EXPECT_TRUE(KxBooleanResult::limitedHalfSpaceSolid(_3d::Extent(), *halfSpace({0, 0, 5}, {0, 0, 1}, false)).IsNull());
  EXPECT_FALSE(halfSpace({0, 0, 5}, {0, 0, 1}, false)->boundingBox(params()));
}

TEST(BooleanSolids, BoundedHalfSpacesClipWithAFinitePrismIntoTheMaterial) {
  struct PrismCase {
    std::string name;
    bool agreement;
    _3d::Point origin;
    _3d::Vector positionZ;
    _3d::Point low, high;
  };
  // A clipping diameter of 10 gives a prism 11 deep over the unit square. The depth direction
  // follows the agreement flag, not the boundary's axis: with that axis down, y becomes -y and the
  // square covers y in [-1, 0], but the prism still rises to 11. A boundary 3 above the plane
  // changes nothing, since the prism starts on the plane.
  std::vector<PrismCase> const cases = {
      {"material above", false, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 1, 11}},
      {"boundary axis pointing down", false, {0, 0, 0}, {0, 0, -1}, {0, -1, 0}, {1, 0, 11}},
      {"material below", true, {0, 0, 0}, {0, 0, 1}, {0, 0, -11}, {1, 1, 0}},
      {"boundary standing off the plane", false, {0, 0, 3}, {0, 0, 1}, {0, 0, 0}, {1, 1, 11}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const shapes = boundedHalfSpace(0, c.agreement, c.origin, c.positionZ)->ocRepresentationForClipping(10, params());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(volumeOf(shapes), 11.0, 1e-9);
    expectBox(kernelBoxOf(shapes), c.low, c.high, 1e-9);
  }
  ScopedRecorder recorder;
  // Three refusals, in the order of the messages below: a boundary axis along x, which runs
  // parallel to the plane z = 0 and so cannot reach it; a diameter of 0, which gives no depth; and
  // the unclipped query, which this class does not offer.
  EXPECT_TRUE(boundedHalfSpace(0, false, {0, 0, 0}, {1, 0, 0})->ocRepresentationForClipping(10, params()).empty());
  EXPECT_TRUE(boundedHalfSpace(0, false, {0, 0, 0})->ocRepresentationForClipping(0, params()).empty());
  EXPECT_TRUE(boundedHalfSpace(0, false, {0, 0, 0})->ocRepresentation(params()).empty());
  auto const messages = messagesOf(recorder);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Polygons extrusion direction can't be parallel to the half space surface.");
  EXPECT_EQ(messages[1], "Expect to have strictly positive diameter of first operand");
  // Searching backwards from position 0 can match at the very start alone, so this tests the
  // beginning of the text. What follows it, the class name, is left open.
  EXPECT_EQ(messages[2].rfind("ocRepresentation(const zol::kx::KxParams&) not implemented for class: ", 0), 0u);
}

// --- Boolean results ------------------------------------------------------------------------------

TEST(BooleanSolids, ADifferenceChainKeepsItsCutsWhenOneToolFails) {
  using Op = KxBooleanOperator;
  // A brep that gives no shape, and one that gives a single face, which the
  // kernel will not cut a solid with.
  auto const broken = std::make_shared<KxFacetedBrep>();
  auto const open = std::make_shared<KxFacetedBrep>();
  auto const lid = boxShell({0, 0, 0}, {4, 4, 4});
  // Index 1 is the top face in the order used by `boxShell`. Left on its own it bounds no volume.
  lid->setCfsFaces({lid->CfsFaces()[1]});
  open->setOuter(lid);
  // (((block - cylinder) - broken) - open) - half space above z = 3.
  auto const chain = combine(
      Op::DIFFERENCE,
      combine(Op::DIFFERENCE,
              combine(Op::DIFFERENCE,
                      combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), solid(cylinder(2, 2, 1, -1, 5))),
                      solid(broken)),
              solid(open)),
      halfSpace({0, 0, 3}, {0, 0, 1}, false));
  ScopedRecorder recorder;
  auto const shapes = chain->ocRepresentation(params());
  ASSERT_EQ(shapes.size(), 1u);
  // The block loses the unit circle from its 4 by 4 section and everything above z = 3, hence (16
  // - pi) * 3. The two unusable tools contribute nothing, and the half space that comes after them
  // in the chain still cuts.
  EXPECT_NEAR(volumeOf(shapes), (16 - pi) * 3, 1e-6);
  // The kernel's refusal and the empty tool are reported; the cuts before
  // and after them stay.
  EXPECT_EQ(messagesOf(recorder),
            (std::vector<std::string>{"OpenCascade boolean 'cut' operation did not fail, but the resulting shape is Null.",
                                      "Outer should exist",
                                      "Skipping a ifc clipping operation because the second operand was invalid."}));
}

TEST(BooleanSolids, OperandsThatCannotTakePartAreReported) {
  using Op = KxBooleanOperator;
  struct OperandCase {
    std::string name;
    std::shared_ptr<KxBooleanResult> result;
    std::string message;
  };
  // The second operand is left at its default to stand for a missing tool. The operator and the
  // first operand are valid, so nothing else can cause the report.
  auto const unset = std::make_shared<KxBooleanResult>();
  unset->setOperator(Op::DIFFERENCE);
  unset->setFirstOperand(KxBooleanOperand(solid(block({0, 0, 0}, {1, 1, 1}))));
  std::vector<OperandCase> const cases = {
      {"difference of a half space", combine(Op::DIFFERENCE, asHalfSpace(halfSpace({0, 0, 0}, {0, 0, 1}, false)),
                                             solid(block({0, 0, 0}, {1, 1, 1}))),
       "First operand of boolean difference operation has type which is not supported for difference operations"},
      {"difference without a tool", unset,
       "Second operand of boolean difference operation has type which is not supported for difference operations"},
      {"union with a half space", combine(Op::UNION, solid(block({0, 0, 0}, {1, 1, 1})),
                                          asHalfSpace(halfSpace({0, 0, 0}, {0, 0, 1}, false))),
       "Second operand of boolean union operation has type which is not supported for union operations"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    EXPECT_TRUE(c.result->ocRepresentation(params()).empty());
    EXPECT_FALSE(c.result->boundingBox(params()));
    // Once for the shape and once for the box: either query checks the operand types by itself.
    // The operands are built before the recorder exists, so the two messages come from the
    // queries.
    EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{c.message, c.message}));
  }
  // Boxes that do not meet have no common box.
  auto const apart =
      combine(Op::INTERSECTION, solid(block({0, 0, 0}, {1, 1, 1})), solid(block({2, 2, 2}, {3, 3, 3})));
  // The boxes are apart on the x, y and z axes alike. The result must be no box, not one with its
  // corners swapped.
  EXPECT_FALSE(apart->boundingBox(params()));
}

TEST(BooleanSolids, MovingAResultLeavesSharedOperandsWhereTheyWere) {
  using Op = KxBooleanOperator;
  auto const shared = block({0, 0, 0}, {2, 2, 2});
  auto const result = combine(Op::DIFFERENCE, solid(shared), solid(cylinder(1, 1, 0.5, -1, 3)));
  // The block is held both here and by the result. To move, the result has to work on copies of
  // its operands; moving them in place would also shift the block for its other holder, which the
  // first box check below would show.
  result->transform(_3d::Matrix({5, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  expectBox(shared->boundingBox(params()), {0, 0, 0}, {2, 2, 2}, 1e-12);
  expectBox(result->boundingBox(params()), {5, 0, 0}, {7, 2, 2}, 1e-12);
  // The hole has radius 0.5 and 2 units of height inside the block, so it takes pi * 0.25 * 2 =
  // 0.5 * pi from 8.
  EXPECT_NEAR(volumeOf(result->ocRepresentation(params())), 8 - 0.5 * pi, 1e-6);
}

// Installs a synchronous processor for complex geometry before each test and removes it
// afterwards. The current processor is global, and a boolean result or an advanced brep box cannot
// be worked out without one. A test may clear or replace it midway; the teardown sets it to null
// in either case.
class BooleanDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    zol::kx::setCurrentComplexGeometryProcessor(std::make_unique<zol::kx::KxSynchronousComplexGeometryProcessor>());
  }
  void TearDown() override { zol::kx::setCurrentComplexGeometryProcessor(nullptr); }
};

TEST_F(BooleanDrawing, ABooleanResultIsDrawnAsTessellatedFaceSets) {
  auto const result = combine(KxBooleanOperator::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})),
                              solid(cylinder(2, 2, 1, -1, 5)));
  testsupport::RecordingSink sink;
  zol::kx::KxDrawParams const drawParams(sink);
  result->draw(drawParams);
  ASSERT_EQ(sink.polygonSets.size(), 1u);
  auto const box = zol::math::ExtentFactory::fromPoints(sink.polygonSets[0].points);
  expectBox(box, {0, 0, 0}, {4, 4, 4}, 1e-9);
  // The hole's wall is there: points on the cylinder of radius 1.
  bool onWall = false;
  // The corners of the block lie about 2.83 from the cylinder's axis, so a point at distance 1 can
  // come from the wall of the hole alone. The box check above would pass for an uncut block too.
  for (auto const& p : sink.polygonSets[0].points)
    onWall = onWall || std::abs(std::hypot(p.x - 2, p.y - 2) - 1) < 1e-9;
  EXPECT_TRUE(onWall);

  // Without a processor the drawing must stay empty and say so once, and not fall back to drawing
  // the uncut block.
  zol::kx::setCurrentComplexGeometryProcessor(nullptr);
  testsupport::RecordingSink empty;
  zol::kx::KxDrawParams const emptyParams(empty);
  ScopedRecorder recorder;
  result->draw(emptyParams);
  EXPECT_TRUE(empty.polygonSets.empty());
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"No KxComplexGeometryProcessorInterface implementation set."});
}

TEST_F(BooleanDrawing, AnOperandWithoutKernelShapeIsDrawnWholeWhereTheKernelHasNothingToCombine) {
  // A swept disk gives the kernel no shape: a difference draws it whole,
  // uncut; a union draws both operands; an intersection cannot be told.
  auto const diskAlong = [] {
    auto disk = std::make_shared<KxSweptDiskSolid>();
    auto directrix = std::make_shared<geometry::KxPolyline>();
    directrix->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {4, 0, 0}}, false);
    disk->setDirectrix(directrix);
    disk->setRadius(0.1);
    return disk;
  };
  testsupport::RecordingSink alone;
  diskAlong()->draw(zol::kx::KxDrawParams(alone));
  ASSERT_EQ(alone.polygonSets.size(), 1u);
  // The volume of the disk as drawn serves as the reference, not pi * r * r * length. The drawn
  // disk has flat sides, so the exact figure would miss by more than the 1e-6 allowed below.
  double const diskVolume = testsupport::enclosedVolume(alone.polygonSets);
  ASSERT_GT(diskVolume, 0.0);

  namespace texts = zol::kx::reports::booleans;
  struct Case {
    char const* name;
    KxBooleanOperator::Enum op;
    bool diskFirst;
    double volume;
    std::string report;
  };
  // In the union both operands are drawn whole and their overlap is not removed, so the volumes
  // simply add up: the disk plus 2 * 2 * 2 = 8, in either order of the operands. The intersection
  // draws nothing, which counts as 0.
  for (auto const& c : {Case{"difference", KxBooleanOperator::DIFFERENCE, true, diskVolume,
                             std::string(texts::differenceOperandDrawnWhole) + "IfcSweptDiskSolid"},
                        Case{"union, disk first", KxBooleanOperator::UNION, true, diskVolume + 8,
                             std::string(texts::unionOperandsDrawnWhole) + "IfcSweptDiskSolid"},
                        Case{"union, disk second", KxBooleanOperator::UNION, false, diskVolume + 8,
                             std::string(texts::unionOperandsDrawnWhole) + "IfcSweptDiskSolid"},
                        Case{"intersection", KxBooleanOperator::INTERSECTION, true, 0.0,
                             std::string(texts::intersectionNotDrawn) + "IfcSweptDiskSolid"}}) {
    auto const box = solid(block({1, -1, -1}, {3, 1, 1}));
    auto const result = c.diskFirst ? combine(c.op, solid(diskAlong()), box) : combine(c.op, box, solid(diskAlong()));
    testsupport::RecordingSink sink;
    ScopedRecorder recorder;
    result->draw(zol::kx::KxDrawParams(sink));
    EXPECT_NEAR(testsupport::enclosedVolume(sink.polygonSets), c.volume, 1e-6) << c.name;
    // Asking the disk for its kernel shape reports on its own; the drawing adds one report.
    auto const messages = messagesOf(recorder);
    ASSERT_FALSE(messages.empty()) << c.name;
    EXPECT_EQ(messages.back(), c.report) << c.name;
    // The last message must be the drawing's own, and it must occur once. Earlier messages are
    // allowed but not spelled out, as they belong to the query for the kernel shape.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), c.report), 1) << c.name;
  }

  // A difference that removes its first operand entirely draws nothing and says nothing.
  auto const cutAway = combine(KxBooleanOperator::DIFFERENCE, solid(block({1, 1, 1}, {2, 2, 2})),
                               solid(block({0, 0, 0}, {3, 3, 3})));
  // Here the kernel succeeds and nothing remains, since the second block contains the first. An
  // empty result must be told apart from a refused one; if it were not, the block would be drawn
  // whole and a report made.
  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  cutAway->draw(zol::kx::KxDrawParams(sink));
  EXPECT_TRUE(sink.polygonSets.empty());
  EXPECT_TRUE(recorder.reports().empty());
}

TEST_F(BooleanDrawing, ADifferenceWhoseEveryCutTheKernelRefusesDrawsTheItemItCutsAsThatItemDrawsItself) {
  using Op = KxBooleanOperator;
  // A prism capped by faces of 2,000 jagged corners, whose cut the kernel
  // refuses, less a box through it, and that difference less another box:
  // the host receives the prism's face set as it draws itself, its faces as
  // given, not the uncut kernel shape meshed (which is slow and looks other).
  auto const prism = std::static_pointer_cast<KxTessellatedFaceSet>(hostile::jaggedPrism(2'000));
  testsupport::RecordingSink alone;
  prism->draw(zol::kx::KxDrawParams(alone));
  ASSERT_EQ(alone.polygonSets.size(), 1u);
  auto const& given = alone.polygonSets[0];
  auto const once = combine(Op::DIFFERENCE, prism, solid(block({-0.3, -2, -1}, {0.3, 2, 2})));
  // The first operand is the difference `once`, not the prism, so the fallback has to go down
  // through two results to find the item to draw. It still draws that item a single time.
  auto const twice = combine(Op::DIFFERENCE, once, solid(block({-2, -0.3, 0.5}, {2, 0.3, 2})));
  struct Case {
    char const* name;
    std::shared_ptr<KxBooleanResult> result;
    std::size_t refusals;
  };
  for (auto const& c : {Case{"one cut", once, 1}, Case{"a chain of two cuts", twice, 2}}) {
    SCOPED_TRACE(c.name);
    testsupport::RecordingSink sink;
    ScopedRecorder recorder;
    c.result->draw(zol::kx::KxDrawParams(sink));
    ASSERT_EQ(sink.polygonSets.size(), 1u);
    auto const& drawn = sink.polygonSets[0];
    EXPECT_TRUE(drawn.points == given.points) << "the points as given";
    // Comparing index loops is meaningful because the points were found equal, in the same order,
    // just before. The four-iterator form of std::equal used below also fails when the numbers of
    // faces differ.
    auto const sameFace = [](auto const& a, auto const& b) { return a.outer == b.outer && a.inners == b.inners; };
    EXPECT_TRUE(std::equal(drawn.faces.begin(), drawn.faces.end(), given.faces.begin(), given.faces.end(), sameFace))
        << "the faces as given";
    // One refusal is reported per cut: the chain of two gives the same text twice.
    EXPECT_EQ(messagesOf(recorder),
              std::vector<std::string>(c.refusals, std::string(zol::kx::geometrykernel::texts::booleanTooComplex)));
  }
}

TEST_F(BooleanDrawing, TheAdvancedBrepBoxIsCachedUntilTheBrepMoves) {
  auto const brep = block<KxAdvancedBrep>({0, 0, 0}, {1, 2, 3});
  expectBox(brep->boundingBox(params()), {0, 0, 0}, {1, 2, 3}, 1e-9);

  // With the processor gone, the box cannot be worked out again. The same answer without a report
  // therefore has to come from the cache filled by the first query.
  zol::kx::setCurrentComplexGeometryProcessor(nullptr);
  {
    ScopedRecorder recorder;
    expectBox(brep->boundingBox(params()), {0, 0, 0}, {1, 2, 3}, 1e-9);
    EXPECT_TRUE(recorder.reports().empty());
  }
  brep->transform(_3d::Matrix({10, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  {
    ScopedRecorder recorder;
    // The move must discard the cached box. As nothing can compute a new one at this point, there
    // is no box and one report. Returning the old box would be wrong by 10 in x.
    EXPECT_FALSE(brep->boundingBox(params()));
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"No current complex geometry processor is set up."});
  }
  // The failed query before must not have been stored as the answer: once a processor is back, the
  // box is worked out afresh at the new place.
  zol::kx::setCurrentComplexGeometryProcessor(std::make_unique<zol::kx::KxSynchronousComplexGeometryProcessor>());
  expectBox(brep->boundingBox(params()), {10, 0, 0}, {11, 2, 3}, 1e-9);
}

TEST_F(BooleanDrawing, TheAdvancedBrepBoxFollowsAReplacedOuter) {
  auto const brep = block<KxAdvancedBrep>({0, 0, 0}, {1, 2, 3});
  expectBox(brep->boundingBox(params()), {0, 0, 0}, {1, 2, 3}, 1e-9);
  brep->setOuter(boxShell({5, 5, 5}, {6, 8, 9}));
  expectBox(brep->boundingBox(params()), {5, 5, 5}, {6, 8, 9}, 1e-9);
  // The outer can also be set by attribute name through a generic value. That route has to drop
  // the cached box just as the setter does, or the box of the previous shell would come back.
  EXPECT_TRUE(brep->setLocalValue(zol::kx::LocalValue(std::shared_ptr<zol::kx::KxBase>(boxShell({-2, 0, 0}, {0, 1, 1}))),
                                  "Outer"));
  expectBox(brep->boundingBox(params()), {-2, 0, 0}, {0, 1, 1}, 1e-9);
}

// --- Swept disks ---------------------------------------------------------------------------------

/// The face set sewn into a kernel solid.
TopoDS_Shape sewnSolidOf(zol::generate::draw::PolygonalFaceSetOpenGL const& faceSet) {
  // Turns a loop of point indices into a closed wire. The lookup with `at` throws on an index
  // outside the points, so a wrong index in a face set ends the test with an error and does not
  // read past the array.
  auto wireOf = [&](std::vector<std::uint32_t> const& loop) {
    BRepBuilderAPI_MakePolygon polygon;
    for (auto index : loop) {
      auto const& p = faceSet.points.at(index);
      polygon.Add(gp_Pnt(p.x, p.y, p.z));
    }
    polygon.Close();
    return polygon.Wire();
  };
  // The faces are made one by one and share no edges at first, even where they use the same point
  // indices. Sewing joins edges that lie within 1e-6 of one another into common ones.
  BRepBuilderAPI_Sewing sewing(1e-6);
  for (auto const& face : faceSet.faces) {
    // The flag asks for a plane through the wire. A loop that is not flat gives no face, and
    // taking it then throws, so this helper also checks that the drawn faces are planar.
    BRepBuilderAPI_MakeFace made(wireOf(face.outer), true);
    for (auto const& inner : face.inners) made.Add(wireOf(inner));
    sewing.Add(made.Face());
  }
  sewing.Perform();
  TopoDS_Shape const sewn = sewing.SewedShape();
  TopExp_Explorer shells(sewn, TopAbs_SHELL);
  // A null solid tells the caller that the faces did not join into a shell; the tests assert on
  // that before measuring. If there are several shells, just the first is used, so the others
  // would be absent from the volume.
  if (!shells.More()) return {};
  return BRepBuilderAPI_MakeSolid(TopoDS::Shell(shells.Current())).Solid();
}

TEST(BooleanSolids, SweptDisksAlongAPolylineEncloseTheSectionTimesTheLength) {
  struct DiskCase {
    std::string name;
    std::optional<double> innerRadius;
  };
  zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  // The area of the regular polygon with n corners on the circle: n triangles of r * r * sin(2 *
  // pi / n) / 2. For n = 8 that is about 2.83 * r * r against 3.14 * r * r for the circle.
  // Expected volumes must use it, because the drawn tube has flat sides.
  auto const polygonArea = [&](double r) {
    double const n = static_cast<double>(discretization.numberOfCircleSegments(r));
    return n / 2 * r * r * std::sin(2 * pi / n);
  };
  for (auto const& c : std::vector<DiskCase>{{"disk", std::nullopt}, {"ring", 0.25}}) {
    SCOPED_TRACE(c.name);
    auto const disk = std::make_shared<KxSweptDiskSolid>();
    auto const directrix = std::make_shared<geometry::KxPolyline>();
    directrix->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10, 10, 5}}, false);
    disk->setDirectrix(directrix);
    disk->setRadius(0.5);
    disk->setInnerRadius(c.innerRadius);
    // The sink gets the same discretization object that `polygonArea` reads. With different
    // settings the drawn section could have another number of sides and the volumes would not
    // match.
    testsupport::RecordingSink sink(discretization);
    ScopedRecorder recorder;
    disk->draw(zol::kx::KxDrawParams(sink));
    EXPECT_TRUE(recorder.reports().empty());
    ASSERT_EQ(sink.polygonSets.size(), 1u);
    TopoDS_Shape const sewn = sewnSolidOf(sink.polygonSets[0]);
    ASSERT_FALSE(sewn.IsNull());
    double const section = polygonArea(0.5) - (c.innerRadius ? polygonArea(*c.innerRadius) : 0.0);
    // Positive: the faces point outwards.
    EXPECT_NEAR(volumeOf({sewn}), section * 25.0, 1e-6);
    expectTessellationEncloses({sewn}, discretization);
    // The item's box is the directrix widened by the radius on every side. It is therefore larger
    // than the solid at the ends: the first cap lies at x = 0, but the box starts at -0.5.
    expectBox(disk->boundingBox(params()), {-0.5, -0.5, -0.5}, {10.5, 10.5, 5.5}, 1e-12);
  }
  auto const disk = std::make_shared<KxSweptDiskSolid>();
  disk->setDirectrix(std::make_shared<geometry::KxPolyline>());
  disk->setRadius(0.5);
  // Equal radii leave no wall and are refused as well. The directrix is empty too, yet the radius
  // message is the one report, so the radii are checked first and end the drawing.
  disk->setInnerRadius(0.5);
  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  disk->draw(zol::kx::KxDrawParams(sink));
  EXPECT_TRUE(sink.polygonSets.empty());
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"KxSweptDiskSolid InnerRadius should be less than Radius"});
}

// StartParam and EndParam are not applied: the disk is swept along the whole
// directrix, and a parameter off the matching end of the directrix's range is
// reported. A polyline of n points runs from 0 to n - 1 (one unit per segment,
// whatever its length), a composite curve over the ranges of its segments one
// after the other, a circle over a full turn.
TEST(BooleanSolids, SweptDisksTellParametersTheyDoNotApply) {
  // The two texts are shared by the table below. Where both apply, the one for the start is
  // expected first.
  std::string const start = "StartParam is not applied: the disk is swept from the start of the Directrix";
  std::string const end = "EndParam is not applied: the disk is swept to the end of the Directrix";
  auto const polylineThrough = [](std::vector<_3d::Point> const& points) {
    auto const curve = std::make_shared<geometry::KxPolyline>();
    curve->setPoints(points, false);
    return curve;
  };
  // Three points, 20 long: the range is 0 to 2.
  auto const polyline = [&] {
    return std::shared_ptr<geometry::KxCurve>(polylineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
  };
  // Five points: 0 to 4.
  auto const fivePoints = [&] {
    return std::shared_ptr<geometry::KxCurve>(
        polylineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}, {20, 30, 0}}));
  };
  // Polylines of three and two points: 0 to 2 + 1.
  auto const composite = [&] {
    // Wraps a curve into a segment of the composite in its own direction. The second polyline
    // begins where the first ends, at (10, 10, 0), so the directrix is continuous.
    auto const segment = [](std::shared_ptr<geometry::KxCurve> parent) {
      auto const s = std::make_shared<geometry::KxCompositeCurveSegment>();
      s->setParentCurve(std::move(parent));
      s->setSameSense(true);
      s->setTransition(geometry::KxTransitionCode::CONTINUOUS);
      return std::shared_ptr<geometry::KxSegment>(s);
    };
    auto const curve = std::make_shared<geometry::KxCompositeCurve>();
    curve->setSegments({segment(polylineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})),
                        segment(polylineThrough({{10, 10, 0}, {0, 10, 0}}))});
    return std::shared_ptr<geometry::KxCurve>(curve);
  };
  auto const circle = [] {
    auto const curve = std::make_shared<geometry::KxCircle>();
    curve->setRadius(5);
    curve->setPosition(geometry::KxAxis2Placement(placement({0, 0, 0})));
    return std::shared_ptr<geometry::KxCurve>(curve);
  };
  struct Case {
    char const* name;
    std::function<std::shared_ptr<geometry::KxCurve>()> directrix;
    std::optional<double> startParam, endParam;
    std::vector<std::string> reports;
  };
  // The parameter counts segments, not length: the polyline of three points is 20 long but ends at
  // 2, so an end of 20 is reported like one of 3 or 1.5. An unset parameter makes no report. For
  // the composite, 2 is the end of its first part and not of the whole, which is 3.
  Case const cases[] = {
      {"polyline, no parameters", polyline, std::nullopt, std::nullopt, {}},
      {"polyline, its whole range", polyline, 0.0, 2.0, {}},
      {"polyline of five points, its whole range", fivePoints, 0.0, 4.0, {}},
      {"polyline, its length taken for its range", polyline, 0.0, 20.0, {end}},
      {"polyline, a later start", polyline, 0.5, std::nullopt, {start}},
      {"polyline, an earlier end", polyline, std::nullopt, 1.5, {end}},
      {"polyline, an end beyond it", polyline, 0.0, 3.0, {end}},
      {"polyline, both within", polyline, 0.5, 1.5, {start, end}},
      {"composite of polylines, its whole range", composite, 0.0, 3.0, {}},
      {"composite of polylines, its first segment only", composite, 0.0, 2.0, {end}},
      {"circle, its full turn", circle, 0.0, 2 * pi, {}},
      {"circle, half a turn", circle, 0.0, pi, {end}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const disk = std::make_shared<KxSweptDiskSolid>();
    disk->setDirectrix(c.directrix());
    disk->setRadius(0.5);
    // Drawn before the parameters are set and before the recorder starts, as the reference for a
    // full sweep. The later drawing must have as many points whatever the parameters say.
    testsupport::RecordingSink whole;
    disk->draw(zol::kx::KxDrawParams(whole));
    disk->setStartParam(c.startParam);
    disk->setEndParam(c.endParam);
    testsupport::RecordingSink sink;
    ScopedRecorder recorder;
    disk->draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(messagesOf(recorder), c.reports);
    ASSERT_EQ(sink.polygonSets.size(), 1u);
    ASSERT_EQ(whole.polygonSets.size(), 1u);
    EXPECT_EQ(sink.polygonSets[0].points.size(), whole.polygonSets[0].points.size()) << "swept all along all the same";
  }
}

TEST(BooleanSolids, FixedReferenceSweepsEncloseTheProfileTimesTheLength) {
  auto const sweep = std::make_shared<KxFixedReferenceSweptAreaSolid>();
  // The section is 1 wide in its x and 2 in its y, so its area is 2. The two legs of the directrix
  // add up to 20, and the mitre at the corner leaves the product of 40 unchanged.
  sweep->setSweptArea(rectangle(-0.5, 0.5, -1, 1));
  auto const directrix = std::make_shared<geometry::KxPolyline>();
  directrix->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  sweep->setDirectrix(directrix);
  sweep->setFixedReference(std::make_shared<geometry::KxDirection>(_3d::Vector{0, 0, 1}));
  sweep->setPosition(placement({0, 0, 5}));
  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  sweep->draw(zol::kx::KxDrawParams(sink));
  EXPECT_TRUE(recorder.reports().empty());
  ASSERT_EQ(sink.polygonSets.size(), 1u);
  // Three rings of four points: at the start, on the corner's mitre plane and at the end.
  EXPECT_EQ(sink.polygonSets[0].points.size(), 12u);
  TopoDS_Shape const sewn = sewnSolidOf(sink.polygonSets[0]);
  ASSERT_FALSE(sewn.IsNull());
  EXPECT_NEAR(volumeOf({sewn}), 2.0 * 20.0, 1e-9);
  // The section's x axis stays along +z: the profile's y extent lies flat.
  expectBox(zol::math::ExtentFactory::fromPoints(sink.polygonSets[0].points), {0, -1, 4.5}, {11, 10, 5.5}, 1e-9);
  auto const box = sweep->boundingBox(params());
  ASSERT_TRUE(box);
  // The item's own box allows for the profile's half diagonal, about 1.118, whichever way the
  // section is turned. Its low z is thus near 3.882, while the drawn points go down to just 4.5.
  EXPECT_NEAR(box->lowerLeft().z, 5 - std::hypot(0.5, 1), 1e-9);
}

TEST(BooleanSolids, PolygonalSweptDisksRoundTheirCorners) {
  auto const disk = std::make_shared<KxSweptDiskSolidPolygonal>();
  auto const directrix = std::make_shared<geometry::KxPolyline>();
  directrix->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  disk->setDirectrix(directrix);
  disk->setRadius(0.25);
  disk->setFilletRadius(1.0);
  auto const curve = disk->getDirectrixAsIndexedPolyCurve();
  auto const list = std::dynamic_pointer_cast<KxCartesianPointList3D>(curve->Points());
  ASSERT_TRUE(list);
  double const m = 1 - std::sqrt(0.5);  // the arc's middle, 1 from its centre (9, 1)
  // A fillet of radius 1 at the right-angled corner (10, 0) starts 1 before it and ends 1 after
  // it, at (9, 0) and (10, 1). The arc's middle is about (9.707, 0.293), and the corner itself is
  // no longer in the list.
  std::vector<_3d::Point> const expected = {{0, 0, 0}, {9, 0, 0}, {9 + std::sqrt(0.5), m, 0}, {10, 1, 0}, {10, 10, 0}};
  ASSERT_EQ(list->CoordList().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(list->CoordList()[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(list->CoordList()[i].y, expected[i].y, 1e-12) << i;
    EXPECT_NEAR(list->CoordList()[i].z, expected[i].z, 1e-12) << i;
  }
  ASSERT_TRUE(curve->Segments());
  ASSERT_EQ(curve->Segments()->size(), 3u);
  using geometry::KxSegmentIndexSelect;
  std::vector<KxSegmentIndexSelect> const segments = {
      geometry::KxLineIndex(std::vector<std::int64_t>{1, 2}),
      geometry::KxArcIndex(std::array<std::int64_t, 3>{2, 3, 4}),
      geometry::KxLineIndex(std::vector<std::int64_t>{4, 5})};
  for (std::size_t i = 0; i < segments.size(); ++i) EXPECT_EQ((*curve->Segments())[i].compare(segments[i]), 0) << i;

  // The disk follows the rounded curve: its wall keeps 0.25 from the arc.
  testsupport::RecordingSink sink;
  disk->draw(zol::kx::KxDrawParams(sink));
  ASSERT_EQ(sink.polygonSets.size(), 1u);
  TopoDS_Shape const sewn = sewnSolidOf(sink.polygonSets[0]);
  ASSERT_FALSE(sewn.IsNull());
  // Just the sign is tested: the surface has to sew into a solid whose faces point outwards round
  // the arc too.
  EXPECT_GT(volumeOf({sewn}), 0.0);
}

TEST(BooleanSolids, ClippingThatLeavesOutBrepsStillCutsWithOtherSolids) {
  using Op = KxBooleanOperator;
  KxParams skipping = params();
  // The flag is set on a copy, so the later calls with plain `params()` still cut. With it the
  // brep tool is left out and the block keeps its 64; without it the 1 by 4 by 4 slab goes and 48
  // remain. The cylinder, being a revolution, cuts either way, and the omission is not reported.
  skipping.skipFaceSetAndBrepClipObjects = true;
  auto const byBrep = combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), solid(block({0, 0, 0}, {1, 4, 4})));
  auto const bySweep = combine(Op::DIFFERENCE, solid(block({0, 0, 0}, {4, 4, 4})), solid(cylinder(2, 2, 1, -1, 5)));
  ScopedRecorder recorder;
  EXPECT_NEAR(volumeOf(byBrep->ocRepresentation(skipping)), 64.0, 1e-9);
  EXPECT_NEAR(volumeOf(byBrep->ocRepresentation(params())), 48.0, 1e-9);
  EXPECT_NEAR(volumeOf(bySweep->ocRepresentation(skipping)), 64 - 4 * pi, 1e-6);
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(BooleanSolids, BrepsSurfaceModelsAndSetsGatherTheirMembers) {
  using zol::generate::draw::Representation;
  // A brep with a void: only the outer shell is drawn; the void moves along.
  auto const hollow = std::make_shared<KxFacetedBrepWithVoids>();
  hollow->setOuter(boxShell({0, 0, 0}, {4, 4, 4}));
  hollow->setVoids({boxShell({1, 1, 1}, {2, 2, 2})});
  {
    testsupport::RecordingSink sink;
    ScopedRecorder recorder;
    hollow->draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Not implemented for KxFacetedBrepWithVoids, voids will not be drawn"});
    // Either form of output is accepted: the shell may reach the sink as face sets or as single
    // polygons.
    EXPECT_FALSE(sink.polygonSets.empty() && sink.polygons.empty());
  }
  hollow->transform(_3d::Matrix({10, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  // The void is not drawn, but it has to be moved with the outer shell, or the two would drift
  // apart after a transform.
  expectBox(hollow->Voids()[0]->boundingBox(params()), {11, 1, 1}, {12, 2, 2}, 1e-12);
  EXPECT_EQ(hollow->representationGet().type, Representation::Type::Brep);

  // A face-based model with an empty member: reported and passed over.
  auto const faces = std::make_shared<KxFaceBasedSurfaceModel>();
  // The null member stands first, so the test also shows that the model goes on after it: the
  // drawing reports it once, and the box and the volume of 1 * 2 * 3 = 6 come from the second
  // member.
  faces->setFbsmFaces({nullptr, boxShell({0, 0, 0}, {1, 2, 3})});
  {
    testsupport::RecordingSink sink;
    ScopedRecorder recorder;
    faces->draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Expect to have a valid connected face set"});
  }
  expectBox(faces->boundingBox(params()), {0, 0, 0}, {1, 2, 3}, 1e-12);
  EXPECT_NEAR(volumeOf(faces->ocRepresentation(params())), 6.0, 1e-9);
  EXPECT_FALSE(std::make_shared<KxFaceBasedSurfaceModel>()->boundingBox(params()));

  // A shell-based model of two shells: one face set, each corner once.
  auto const shells = std::make_shared<KxShellBasedSurfaceModel>();
  shells->setSbsmBoundary({zol::kx::resource::topology::KxShell(boxShell({0, 0, 0}, {1, 1, 1})),
                           zol::kx::resource::topology::KxShell(boxShell({2, 0, 0}, {3, 1, 1}))});
  auto const faceSet = shells->generatePolygonalFaceSet();
  ASSERT_TRUE(faceSet);
  // Two boxes bring 8 corners and 6 faces each. A corner used by three faces must occur once, or
  // there would be 48 points; merging the two shells must also leave their separate corners apart.
  EXPECT_EQ(faceSet->points.size(), 16u);
  EXPECT_EQ(faceSet->faces.size(), 12u);
  expectBox(shells->boundingBox(params()), {0, 0, 0}, {3, 1, 1}, 1e-12);
  EXPECT_EQ(shells->representationGet().type, Representation::Type::SurfaceModel);

  // A geometric set of a point and a curve: the box around both.
  auto const set = std::make_shared<KxGeometricSet>();
  auto const curve = std::make_shared<geometry::KxPolyline>();
  curve->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {2, 1, 0}}, false);
  // The last element is an empty selection. It has neither an item nor a box and must not affect
  // the box of the set, which runs from the start of the curve to the point at (5, 5, 5).
  set->setElements({KxGeometricSetSelect(std::shared_ptr<geometry::KxPoint>(topologytest::at(5, 5, 5))),
                    KxGeometricSetSelect(std::shared_ptr<geometry::KxCurve>(curve)), KxGeometricSetSelect()});
  expectBox(set->boundingBox(params()), {0, 0, 0}, {5, 5, 5}, 1e-12);
  EXPECT_EQ(set->representationGet().type, Representation::Type::GeometricSet);
  EXPECT_EQ(KxGeometricCurveSet().representationGet().type, Representation::Type::GeometricCurveSet);
  EXPECT_FALSE(KxGeometricSetSelect().getAsRepresentationItem());
  EXPECT_FALSE(KxGeometricSetSelect().boundingBox(params()));
}

TEST(BooleanSolids, RevolvedSolidsAreDrawnRingByRing) {
  zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  for (double const angle : {pi / 2, 2 * pi}) {
    SCOPED_TRACE(angle);
    auto const solid = revolution(1, 2, 0, 1, angle, placement({0, 0, 3}));
    testsupport::RecordingSink sink(discretization);
    ScopedRecorder recorder;
    solid->draw(zol::kx::KxDrawParams(sink));
    EXPECT_TRUE(recorder.reports().empty());
    // The placement at z = 3 must not be left to the sink as a transformation.
    EXPECT_TRUE(sink.transformation.isIdentity());
    ASSERT_EQ(sink.polygonSets.size(), 1u);
    auto const& faceSet = sink.polygonSets[0];
    // The radius 2 is that of the outermost points, where the chords stray furthest from the arc.
    double const segments = static_cast<double>(discretization.numberOfArcSegments(2, angle));
    bool const full = angle > 6;
    // A ring has the 4 corners of the profile. A partial turn needs one ring more than it has
    // steps; a full turn comes back to its first ring and must not repeat it. The limit of 6
    // merely tells 2 * pi, about 6.28, from pi / 2.
    EXPECT_EQ(faceSet.points.size(), static_cast<std::size_t>(4 * (full ? segments : segments + 1)));
    // Each step a wedge between the radii 1 and 2, one high; positive when
    // every face points outwards.
    TopoDS_Shape const sewn = sewnSolidOf(faceSet);
    ASSERT_FALSE(sewn.IsNull());
    // A step is the triangle of radius 2 less that of radius 1, so sin(step) / 2 * (4 - 1) at
    // height 1. If a quarter turn had 8 steps, the sum would be about 2.341, against 2.356 for the
    // exact sector.
    EXPECT_NEAR(volumeOf({sewn}), segments / 2 * std::sin(angle / segments) * (4 - 1), 1e-9);
  }
  // An angle of 7 is beyond a full turn of about 6.28. The solid is refused with a report and not
  // wrapped round or cut back.
  auto const tooFar = revolution(1, 2, 0, 1, 7);
  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  tooFar->draw(zol::kx::KxDrawParams(sink));
  EXPECT_TRUE(sink.polygonSets.empty());
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Angle should be between 0 and 2pi (or 360 deg)"});
}

TEST(BooleanSolids, TaperedRevolutionsBlendIntoTheirEndProfile) {
  auto const tapered = std::make_shared<KxRevolvedAreaSolidTapered>();
  auto const plain = revolution(1, 2, 0, 1, pi / 2);
  // The start profile and the axis are the same objects as in the plain solid. The scaling at the
  // end of the test depends on this to show that shared parts are not changed.
  tapered->setSweptArea(plain->SweptArea());
  tapered->setAxis(plain->Axis());
  tapered->setAngle(pi / 2);
  tapered->setEndSweptArea(rectangle(1, 3, 0, 1));
  // The box takes the wider of the two profiles over the whole turn, so its x reaches 3 although
  // the solid starts with a profile that ends at 2.
  expectBox(tapered->boundingBox(params()), {0, 0, -3}, {3, 1, 0}, 1e-12);

  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  tapered->draw(zol::kx::KxDrawParams(sink));
  EXPECT_TRUE(recorder.reports().empty());
  ASSERT_EQ(sink.polygonSets.size(), 1u);
  auto const& points = sink.polygonSets[0].points;
  // The last ring is the end profile turned by the whole angle: x = 0, z from -1 to -3.
  auto const lastRing = zol::math::ExtentFactory::fromPoints(std::vector<_3d::Point>(points.end() - 4, points.end()));
  expectBox(lastRing, {0, 0, -3}, {0, 1, -1}, 1e-12);
  TopoDS_Shape const sewn = sewnSolidOf(sink.polygonSets[0]);
  ASSERT_FALSE(sewn.IsNull());
  // The solid widens from the plain sector's profile, so it must hold about as much as that sector
  // or more. The factor 0.9 leaves room for what the chords cut off.
  EXPECT_GT(volumeOf({sewn}), 0.75 * pi * 0.9);

  // Scaling takes both profiles along.
  tapered->transform(_3d::Matrix::createScale(2, 2, 2));
  expectBox(tapered->boundingBox(params()), {0, 0, -6}, {6, 2, 0}, 1e-9);
  // The start profile was shared with the plain solid, which keeps its own.
  expectBox(plain->boundingBox(params()), {0, 0, -2}, {2, 1, 0}, 1e-12);
}

TEST(BooleanSolids, HalfSpacesMoveTheirPlaneAndBoundary) {
  struct MoveCase {
    std::string name;
    _3d::Matrix matrix;
    bool withPosition;
    _3d::Point low, high;
  };
  // The square covers [1, 2] in x and y and the prism is 11 deep. Moving by (5, 0, 2) also lifts
  // the plane, so z runs from 2 to 13. The mirror and the quarter turn both send the square to x
  // in [-2, -1], y in [1, 2]. Without a position the square starts at the origin.
  std::vector<MoveCase> const cases = {
      {"translation", _3d::Matrix({5, 0, 2}, {1, 0, 0}, {0, 0, 1}), true, {6, 1, 2}, {7, 2, 13}},
      {"mirror in x", _3d::Matrix::createScale(-1, 1, 1), true, {-2, 1, 0}, {-1, 2, 11}},
      {"quarter turn about z", _3d::Matrix({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), true, {-2, 1, 0}, {-1, 2, 11}},
      {"translation without a boundary position", _3d::Matrix({5, 0, 0}, {1, 0, 0}, {0, 0, 1}), false, {5, 0, 0}, {6, 1, 11}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const bounded = boundedHalfSpace(0, false, {1, 1, 0});
    if (!c.withPosition) bounded->setPosition(nullptr);
    // This second pointer makes the plane a shared one. The transform has to give the half space a
    // plane of its own; changing the plane in place would move it for other holders as well.
    auto const sharedPlane = std::static_pointer_cast<geometry::KxPlane>(bounded->BaseSurface());
    auto const planeBefore = sharedPlane->Position()->placementGet();
    ScopedRecorder recorder;
    bounded->transform(c.matrix);
    auto const shapes = bounded->ocRepresentationForClipping(10, params());
    ASSERT_EQ(shapes.size(), 1u);
    expectBox(kernelBoxOf(shapes), c.low, c.high, 1e-9);
    // The plane held elsewhere as well stays where it was.
    EXPECT_NE(bounded->BaseSurface(), sharedPlane);
    auto const planeAfter = sharedPlane->Position()->placementGet();
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(planeAfter[i], planeBefore[i]) << i;
    // A missing boundary position is reported once, yet the boundary still moves with the plane,
    // as the box checked above shows.
    EXPECT_EQ(recorder.reports().size(), c.withPosition ? 0u : 1u);
  }
}

TEST(BooleanSolids, ASweptDiskAlongAClosedDirectrixHasNoCaps) {
  zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  auto const disk = std::make_shared<KxSweptDiskSolid>();
  auto const directrix = std::make_shared<geometry::KxPolyline>();
  // The last point equals the first, so there are four distinct corners and four legs of 10. The
  // seam at the origin must be mitred like the other corners.
  directrix->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, true);
  disk->setDirectrix(directrix);
  disk->setRadius(0.5);
  testsupport::RecordingSink sink(discretization);
  disk->draw(zol::kx::KxDrawParams(sink));
  ASSERT_EQ(sink.polygonSets.size(), 1u);
  std::size_t const n = discretization.numberOfCircleSegments(0.5);
  // Four rings of n points on the four mitre planes, joined all round.
  EXPECT_EQ(sink.polygonSets[0].points.size(), 4 * n);
  // Four legs with n side faces each. An end cap at the seam would add to this number and close
  // the tube off inside.
  EXPECT_EQ(sink.polygonSets[0].faces.size(), 4 * n);
  TopoDS_Shape const sewn = sewnSolidOf(sink.polygonSets[0]);
  ASSERT_FALSE(sewn.IsNull());
  // The polygon area again, with 0.25 as the square of the radius 0.5. The perimeter of 40 takes
  // the place of the length.
  double const section = static_cast<double>(n) / 2 * 0.25 * std::sin(2 * pi / static_cast<double>(n));
  EXPECT_NEAR(volumeOf({sewn}), section * 40.0, 1e-6);
}

}  // namespace
