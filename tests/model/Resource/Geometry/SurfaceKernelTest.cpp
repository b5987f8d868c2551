// Surfaces as kernel surfaces, evaluated at parameters where the IFC
// definition gives the point; swept surfaces through their profile's curve;
// the memoizer building each surface once; and the curve-bounded plane drawn,
// boxed and made a face with its holes.

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Surface.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCurveBoundedPlane.h"
#include "Resource/Geometry/KxCylindricalSurface.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxRationalBSplineSurfaceWithKnots.h"
#include "Resource/Geometry/KxSurfaceOfLinearExtrusion.h"
#include "Resource/Geometry/KxSurfaceOfRevolution.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxArbitraryOpenProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/3D/Matrix3D.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using zol::assert::ScopedRecorder;
using zol::kx::resource::profile::KxArbitraryClosedProfileDef;
using zol::kx::resource::profile::KxArbitraryOpenProfileDef;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
using std::numbers::pi;

namespace {

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

std::shared_ptr<KxCartesianPoint> pointAt(double x, double y, double z = 0) {
  return std::make_shared<KxCartesianPoint>(_3d::Point{x, y, z});
}

// The matrix takes the origin, then x, then z, and y follows as z cross x: with x = (0, 1, 0) and
// the default z, y is (-1, 0, 0).
std::shared_ptr<KxAxis2Placement3D> placementAt(_3d::Point const& origin, _3d::Vector const& x = {1, 0, 0},
                                                _3d::Vector const& z = {0, 0, 1}) {
  return std::make_shared<KxAxis2Placement3D>(_3d::Matrix(origin, x, z));
}

// A null position is passed on, which gives the tests a plane without Position.
std::shared_ptr<KxPlane> planeAt(std::shared_ptr<KxAxis2Placement3D> position) {
  auto plane = std::make_shared<KxPlane>();
  plane->setPosition(std::move(position));
  return plane;
}

// The radius is taken as it comes, so that the failure cases can ask for a negative one.
std::shared_ptr<KxCylindricalSurface> cylinder(std::shared_ptr<KxAxis2Placement3D> position, double radius) {
  auto surface = std::make_shared<KxCylindricalSurface>();
  surface->setPosition(std::move(position));
  surface->setRadius(radius);
  return surface;
}

using PointGrid = std::vector<std::vector<std::shared_ptr<KxCartesianPoint>>>;

// The outer list of poles runs along u, the inner ones along v. In each direction the
// multiplicities have to add up to poles + degree + 1: two poles of degree 1 need 2 + 2 = 4. With
// a multiplicity of degree + 1 at both knots the surface is a single Bezier patch over 0 to 1.
template <typename Surface>
std::shared_ptr<Surface> bSplineSurface(PointGrid poles, std::int64_t uDegree, std::int64_t vDegree,
                                        std::vector<std::int64_t> uMultiplicities,
                                        std::vector<std::int64_t> vMultiplicities) {
  auto surface = std::make_shared<Surface>();
  surface->setControlPointsList(std::move(poles));
  surface->setUDegree(uDegree);
  surface->setVDegree(vDegree);
  surface->setUKnots({0, 1});
  surface->setVKnots({0, 1});
  surface->setUMultiplicities(std::move(uMultiplicities));
  surface->setVMultiplicities(std::move(vMultiplicities));
  return surface;
}

/// S(u, v) = (u, v, u) on the unit square.
std::shared_ptr<KxBSplineSurfaceWithKnots> bilinearPatch() {
  // The poles of the second list lie at u = 1 and z = 1, which makes z grow with u: (0.25, 0.5)
  // gives (0.25, 0.5, 0.25).
  return bSplineSurface<KxBSplineSurfaceWithKnots>({{pointAt(0, 0), pointAt(0, 1)}, {pointAt(1, 0, 1), pointAt(1, 1, 1)}},
                                                   1, 1, {2, 2}, {2, 2});
}

/// A quarter of the cylinder of radius r about z, from z = 0 to 1: a circle
/// quarter along u, straight along v.
std::shared_ptr<KxRationalBSplineSurfaceWithKnots> quarterCylinder(double r, std::vector<std::vector<double>> weights) {
  // Three poles of degree 2 along u need 3 + 3 knots, two of degree 1 along v need 2 + 2. The
  // middle pole (r, r) is where the end tangents meet; the arc is an exact circle when its weight
  // is cos 45 degrees = sqrt(0.5) and the end weights are 1. The caller passes the weights so that
  // tests can also give ones that do not work.
  auto surface = bSplineSurface<KxRationalBSplineSurfaceWithKnots>(
      {{pointAt(r, 0), pointAt(r, 0, 1)}, {pointAt(r, r), pointAt(r, r, 1)}, {pointAt(0, r), pointAt(0, r, 1)}}, 2, 1,
      {3, 3}, {2, 2});
  surface->setWeightsData(std::move(weights));
  return surface;
}

/// A kernel B-spline curve through the given poles (a Bezier segment).
std::shared_ptr<KxBSplineCurveWithKnots> bezier(std::vector<std::shared_ptr<KxCartesianPoint>> poles) {
  auto curve = std::make_shared<KxBSplineCurveWithKnots>();
  // Read before the poles are moved away. Four poles give degree 3 and multiplicities of 4 and 4,
  // which is the 4 + 3 + 1 = 8 that a B-spline needs.
  auto const count = static_cast<std::int64_t>(poles.size());
  curve->setControlPointsList(std::move(poles));
  curve->setDegree(count - 1);
  curve->setKnots({0, 1});
  curve->setKnotMultiplicities({count, count});
  return curve;
}

std::shared_ptr<KxArbitraryClosedProfileDef> closedProfile(std::shared_ptr<KxCurve> curve) {
  auto profile = std::make_shared<KxArbitraryClosedProfileDef>();
  profile->setOuterCurve(std::move(curve));
  return profile;
}

std::shared_ptr<KxArbitraryOpenProfileDef> openProfile(std::shared_ptr<KxBoundedCurve> curve) {
  auto profile = std::make_shared<KxArbitraryOpenProfileDef>();
  profile->setCurve(std::move(curve));
  return profile;
}

// An empty direction leaves ExtrudedDirection unset, whereas a zero vector is set as it is; the
// failure cases use both. The curve of the profile runs along u, the extrusion along v.
std::shared_ptr<KxSurfaceOfLinearExtrusion> extrusion(std::shared_ptr<resource::profile::KxProfileDef> profile,
                                                      std::optional<_3d::Vector> direction,
                                                      std::shared_ptr<KxAxis2Placement3D> position = nullptr) {
  auto surface = std::make_shared<KxSurfaceOfLinearExtrusion>();
  surface->setSweptCurve(std::move(profile));
  if (direction) surface->setExtrudedDirection(std::make_shared<KxDirection>(*direction));
  surface->setPosition(std::move(position));
  return surface;
}

// Without an axis, AxisPosition stays unset and the revolution is about the global z axis. Here u
// is the angle and v the parameter on the profile's curve.
std::shared_ptr<KxSurfaceOfRevolution> revolution(std::shared_ptr<resource::profile::KxProfileDef> profile,
                                                  std::optional<std::pair<_3d::Point, _3d::Vector>> axis,
                                                  std::shared_ptr<KxAxis2Placement3D> position = nullptr) {
  auto surface = std::make_shared<KxSurfaceOfRevolution>();
  surface->setSweptCurve(std::move(profile));
  if (axis) {
    auto placement = std::make_shared<KxAxis1Placement>();
    placement->setLocation(std::make_shared<KxCartesianPoint>(axis->first));
    placement->setAxis(std::make_shared<KxDirection>(axis->second));
    surface->setAxisPosition(std::move(placement));
  }
  surface->setPosition(std::move(position));
  return surface;
}

/// The planar cubic from (0, 0) over (1, 2) and (3, 2) to (4, 0).
std::shared_ptr<KxBSplineCurveWithKnots> arch() {
  // At 0.5 the Bezier weights are 1, 3, 3 and 1 over 8: x = (3 * 1 + 3 * 3 + 4) / 8 = 2 and y = (3
  // * 2 + 3 * 2) / 8 = 1.5.
  return bezier({pointAt(0, 0), pointAt(1, 2), pointAt(3, 2), pointAt(4, 0)});
}

/// The segment from (1, 0, 0) to (1, 0, 2).
std::shared_ptr<KxBSplineCurveWithKnots> upright() { return bezier({pointAt(1, 0), pointAt(1, 0, 2)}); }

// A pair of kernel parameters and the global point that the surface has there.
struct Sample {
  double u, v;
  _3d::Point expected;
};

void expectSamples(Geom_Surface const& surface, std::vector<Sample> const& samples, char const* name) {
  for (auto const& s : samples) {
    gp_Pnt const p = surface.Value(s.u, s.v);
    EXPECT_NEAR(p.X(), s.expected.x, 1e-12) << name << " at " << s.u << ", " << s.v;
    EXPECT_NEAR(p.Y(), s.expected.y, 1e-12) << name << " at " << s.u << ", " << s.v;
    EXPECT_NEAR(p.Z(), s.expected.z, 1e-12) << name << " at " << s.u << ", " << s.v;
  }
}

}  // namespace

TEST(SurfaceKernel, SurfacesPassThroughThePointsTheirDefinitionGives) {
  double const r = 2;
  // At u = 0.5 the quarter cylinder is at 45 degrees by symmetry, so x and y are both 2 / sqrt(2),
  // about 1.414.
  double const diagonal = r / std::sqrt(2.0);
  // An explicit Position other than the identity is reported and not applied: the arch extruded
  // with its Position at (0, 0, 7) still passes through (4, 0, 1).
  std::string const extrusionPosition = "KxSurfaceOfLinearExtrusion::ocSurface does not support explicit Position";
  std::string const revolutionPosition = "KxSurfaceOfRevolution::ocSurface does not support explicit Position";
  struct Case {
    char const* name;
    std::shared_ptr<KxSurface> surface;
    std::vector<Sample> samples;
    std::vector<std::string> messages;
  };
  // On a cylinder u is the angle and v the height: (pi / 2, 3) from z = 1 is (0, 2, 4). On an
  // extrusion v is a true length: along (0, 0, 2), v = 3 gives z = 3 and not 6. Half a turn about
  // the axis through (2, 0, 0) takes (1, 0, 0) to (3, 0, 0).
  for (auto const& c : {
           // Origin (1, 2, 3), x along global y, so y along global -x.
           Case{"placed plane", planeAt(placementAt({1, 2, 3}, {0, 1, 0})), {{0, 0, {1, 2, 3}}, {2, 3, {-2, 4, 3}}}, {}},
           Case{"plane without Position", planeAt(nullptr), {{1, 2, {1, 2, 0}}},
                {"Position() of plane is not set. Will assume standard coordinate system now."}},
           Case{"placed cylinder", cylinder(placementAt({0, 0, 1}), r), {{0, 0, {r, 0, 1}}, {pi / 2, 3, {0, r, 4}}}, {}},
           Case{"cylinder without Position", cylinder(nullptr, r), {{pi, 5, {-r, 0, 5}}}, {}},
           Case{"bilinear B-spline", bilinearPatch(), {{0.25, 0.5, {0.25, 0.5, 0.25}}, {1, 1, {1, 1, 1}}}, {}},
           Case{"rational quarter cylinder", quarterCylinder(r, {{1, 1}, {std::sqrt(0.5), std::sqrt(0.5)}, {1, 1}}),
                {{0, 1, {r, 0, 1}}, {0.5, 0.5, {diagonal, diagonal, 0.5}}, {1, 0, {0, r, 0}}}, {}},
           Case{"extruded arch", extrusion(closedProfile(arch()), _3d::Vector{0, 0, 2}),
                {{0, 3, {0, 0, 3}}, {0.5, 1, {2, 1.5, 1}}}, {}},
           Case{"extruded with the identity Position", extrusion(closedProfile(arch()), _3d::Vector{0, 0, 1}, placementAt({})),
                {{1, 1, {4, 0, 1}}}, {}},
           Case{"extruded with another Position",
                extrusion(closedProfile(arch()), _3d::Vector{0, 0, 1}, placementAt({0, 0, 7})), {{1, 1, {4, 0, 1}}},
                {extrusionPosition}},
           Case{"upright revolved about z", revolution(openProfile(upright()), std::nullopt),
                {{pi / 2, 0.5, {0, 1, 1}}, {pi, 1, {-1, 0, 2}}}, {}},
           Case{"upright revolved about a shifted axis",
                revolution(openProfile(upright()), std::make_pair(_3d::Point{2, 0, 0}, _3d::Vector{0, 0, 3})),
                {{pi, 0, {3, 0, 0}}}, {}},
           Case{"revolved with another Position",
                revolution(openProfile(upright()), std::nullopt, placementAt({0, 0, 0}, {0, 1, 0})),
                {{pi / 2, 0, {0, 1, 0}}}, {revolutionPosition}},
       }) {
    ScopedRecorder recorder;
    // A new memoizer for each case, so no curve or surface is carried over from another one.
    ocMemoizer memoizer;
    auto const surface = memoizer.getSurface(*c.surface);
    // Two things can be absent: the memoizer's result, and the kernel handle inside it. Both are
    // checked before the double dereference below.
    ASSERT_TRUE(surface && !surface->IsNull()) << c.name;
    expectSamples(**surface, c.samples, c.name);
    EXPECT_EQ(messagesOf(recorder), c.messages) << c.name;
  }
}

TEST(SurfaceKernel, SurfacesThatCannotBeBuiltAreEmptyWithAReport) {
  std::string const poleMissing = "Missing KxBSplineSurface::ControlPointsList";
  std::string const refused = "Could not create OpenCascade bspline surface.";
  // Degrees and multiplicities fit a 2 by 2 grid, so in these cases the poles alone are at fault.
  auto const patchWith = [](PointGrid poles) {
    return bSplineSurface<KxBSplineSurfaceWithKnots>(std::move(poles), 1, 1, {2, 2}, {2, 2});
  };
  struct Case {
    char const* name;
    std::shared_ptr<KxSurface> surface;
    std::string message;
  };
  // Absent input gives a message that starts with "Missing"; input that is there but refused by
  // the kernel gives "Could not create". A second row of one pole counts as a missing pole, while
  // one of three poles beside a row of two is refused. Multiplicities of 3 and 3 add up to 6 where
  // two poles of degree 1 need 4. A zero vector has no direction, so neither an extrusion nor a
  // revolution can be made along it.
  for (auto const& c : {
           Case{"cylinder of negative radius", cylinder(nullptr, -1), "Could not create OpenCascade cylindrical surface."},
           Case{"a pole missing", patchWith({{pointAt(0, 0), nullptr}, {pointAt(1, 0), pointAt(1, 1)}}), poleMissing},
           Case{"a shorter list", patchWith({{pointAt(0, 0), pointAt(0, 1)}, {pointAt(1, 0)}}), poleMissing},
           Case{"a longer list", patchWith({{pointAt(0, 0), pointAt(0, 1)}, {pointAt(1, 0), pointAt(1, 1), pointAt(1, 2)}}),
                refused},
           Case{"multiplicities that do not fit",
                bSplineSurface<KxBSplineSurfaceWithKnots>({{pointAt(0, 0), pointAt(0, 1)}, {pointAt(1, 0), pointAt(1, 1)}},
                                                          1, 1, {3, 3}, {2, 2}),
                refused},
           Case{"a weight of zero", quarterCylinder(1, {{1, 1}, {0, 1}, {1, 1}}),
                "Could not create OpenCascade rational bspline surface."},
           Case{"more weight rows than pole rows", quarterCylinder(1, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}),
                "Could not create OpenCascade rational bspline surface."},
           Case{"extrusion without a curve", extrusion(nullptr, _3d::Vector{0, 0, 1}),
                "Missing SweptCurve on KxSurfaceOfLinearExtrusion"},
           Case{"extrusion of a profile without a curve", extrusion(closedProfile(nullptr), _3d::Vector{0, 0, 1}),
                "Missing KxArbitraryClosedProfileDef::OuterCurve"},
           Case{"extrusion without a direction", extrusion(closedProfile(arch()), std::nullopt),
                "Missing KxSurfaceOfLinearExtrusion::ExtrudedDirection"},
           Case{"extrusion along nothing", extrusion(closedProfile(arch()), _3d::Vector{0, 0, 0}),
                "Could not create OpenCascade surface of linear extrusion."},
           Case{"revolution without a curve", revolution(nullptr, std::nullopt), "Missing SweptCurve on KxSurfaceOfRevolution"},
           Case{"revolution of a profile without a curve", revolution(openProfile(nullptr), std::nullopt),
                "Missing KxArbitraryOpenProfileDef::Curve"},
           Case{"revolution about nothing",
                revolution(openProfile(upright()), std::make_pair(_3d::Point{}, _3d::Vector{0, 0, 0})),
                "Could not create OpenCascade surface of revolution."},
       }) {
    ScopedRecorder recorder;
    ocMemoizer memoizer;
    EXPECT_FALSE(memoizer.getSurface(*c.surface)) << c.name;
    // Exactly one message, so a failure deep in a profile is not reported a second time by the
    // surface built on it.
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{c.message}) << c.name;
  }
}

TEST(SurfaceKernel, TheMemoizerBuildsEachSurfaceOnceAndRemembersAFailure) {
  auto const plane = planeAt(nullptr);
  // The negative radius makes the kernel refuse the cylinder, which gives a failure to remember.
  auto const broken = cylinder(nullptr, -1);
  ScopedRecorder recorder;
  ocMemoizer memoizer;
  auto const first = memoizer.getSurface(*plane);
  auto const second = memoizer.getSurface(*plane);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  // Both calls give an empty result, the second from memory.
  EXPECT_FALSE(memoizer.getSurface(*broken));
  EXPECT_FALSE(memoizer.getSurface(*broken));
  // Four calls but two messages: neither the plane's warning nor the cylinder's failure is
  // repeated, which shows that the second calls built nothing.
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{
                                      "Position() of plane is not set. Will assume standard coordinate system now.",
                                      "Could not create OpenCascade cylindrical surface."}));

  // Two surfaces swept from one profile share its kernel curve.
  auto const profile = closedProfile(arch());
  memoizer.getSurface(*extrusion(profile, _3d::Vector{0, 0, 1}));
  // Fetched between the two sweeps, so that the comparison after the second one would reveal a
  // curve built anew.
  auto const curve = memoizer.getCurve(*profile);
  memoizer.getSurface(*extrusion(profile, _3d::Vector{1, 0, 1}));
  EXPECT_EQ(memoizer.getCurve(*profile), curve);
  // Asking for the outer curve itself gives the same object as asking for the profile, so the two
  // share one entry's result.
  EXPECT_EQ(memoizer.getCurve(*profile->OuterCurve()), curve);
}

// --- Curve-bounded planes ------------------------------------------------------------

namespace {

/// A polyline through fixed points that answers the curve operations itself.
class LoopCurve : public KxPolyline {
public:
  // Passes false because the lists given to it already repeat their first point; closing them
  // again would add a sixth entry to a square.
  explicit LoopCurve(std::vector<_2d::Point> const& points) { setPoints(points, false); }
  bool is2d() const override { return true; }
  // The trims and the flag are ignored: the stored points come back as they are, in their order.
  std::vector<_3d::Point> curveGet(KxParams const&, std::optional<KxTrimmingSelect>, std::optional<KxTrimmingSelect>,
                                   bool) const override {
    std::vector<_3d::Point> result;
    for (auto const& point : Points()) result.push_back(point->getPoint());
    return result;
  }
  // The same points in two dimensions; the optional is filled each time, even for an empty list.
  std::optional<std::vector<_2d::Point>> curve2d(KxParams const&, std::optional<KxTrimmingSelect>,
                                                 std::optional<KxTrimmingSelect>, bool) const override {
    std::vector<_2d::Point> result;
    for (auto const& point : Points()) result.push_back(point->getPoint2d());
    return result;
  }
  // The qualified name calls the version of KxCurve directly; without it the call would come back
  // to this override without end.
  std::optional<_2d::Extent> planarBox(KxParams const& params) const override { return KxCurve::planarBox(params); }
};

/// The square from (x, y) with sides `size`, counter-clockwise or clockwise,
/// its first point repeated at the end.
std::shared_ptr<KxCurve> square(double x, double y, double size, bool counterClockwise = true) {
  // For (0, 0) and size 4: (0, 0), (4, 0), (4, 4), (0, 4), (0, 0).
  std::vector<_2d::Point> points{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}};
  // As both ends are equal, the reversed loop starts at the same corner and differs only in its
  // sense: (0, 0), (0, 4), (4, 4), (4, 0), (0, 0).
  if (!counterClockwise) std::reverse(points.begin(), points.end());
  return std::make_shared<LoopCurve>(points);
}

/// A 4 by 4 square with a hole of 1 by 1, on the plane whose origin is
/// (1, 0, 5) and whose x axis is the global y axis: local (x, y) is global
/// (1 - y, x, 5).
std::shared_ptr<KxCurveBoundedPlane> squareWithHole(bool holeCounterClockwise = true) {
  auto plane = std::make_shared<KxCurveBoundedPlane>();
  // With x along global y and z up, the local y axis points along global -x, which is where 1 - y
  // comes from.
  plane->setBasisSurface(planeAt(placementAt({1, 0, 5}, {0, 1, 0})));
  plane->setOuterBoundary(square(0, 0, 4));
  plane->setInnerBoundaries({square(1, 1, 1, holeCounterClockwise)});
  return plane;
}

// For surface properties the kernel's mass is the area, as the density is taken as 1.
double areaOf(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties);
  return properties.Mass();
}

// Both objects are function-local statics made on the first call, so the returned reference stays
// valid for the whole run.
KxParams const& planeParams() {
  static zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  static KxParams const params(discretization);
  return params;
}

}  // namespace

TEST(CurveBoundedPlane, IsAFaceWithItsHolesCutOut) {
  // The outer loop is counter-clockwise in both rounds, so the hole comes once with the same sense
  // and once with the opposite one. The face must be the same either way.
  for (bool const holeCounterClockwise : {true, false}) {
    ScopedRecorder recorder;
    auto const shapes = squareWithHole(holeCounterClockwise)->ocRepresentation(planeParams());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].ShapeType(), TopAbs_FACE);
    // The area alone would not tell a well-formed face from a badly oriented one, so the kernel's
    // own checker looks at the topology too.
    EXPECT_TRUE(BRepCheck_Analyzer(shapes[0]).IsValid());
    EXPECT_NEAR(areaOf(shapes[0]), 16 - 1, 1e-9);
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(shapes[0], properties);
    gp_Pnt const centre = properties.CentreOfMass();
    EXPECT_NEAR(centre.Z(), 5, 1e-9);
    // The hole's corner (1, 1) pulls the centre away from (2, 2): global (1 - y, x).
    double const local = (16 * 2 - 1 * 1.5) / 15;
    // The mean of the full square is weighted by 16 and that of the hole, 1.5, is taken off with
    // weight 1: 30.5 / 15 is about 2.033. The global centre is therefore near (-1.033, 2.033, 5).
    EXPECT_NEAR(centre.X(), 1 - local, 1e-9);
    EXPECT_NEAR(centre.Y(), local, 1e-9);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(CurveBoundedPlane, IsBoxedAndDrawnWhereItsPlaneIs) {
  auto const plane = squareWithHole();
  auto const box = plane->boundingBox(planeParams());
  ASSERT_TRUE(box);
  // Local y runs from 0 to 4, so global x = 1 - y runs from -3 to 1, and global y = x from 0 to 4.
  // The plane is level, which makes the box flat at z = 5.
  EXPECT_NEAR(box->lowerLeft().x, -3, 1e-12);
  EXPECT_NEAR(box->lowerLeft().y, 0, 1e-12);
  EXPECT_NEAR(box->lowerLeft().z, 5, 1e-12);
  EXPECT_NEAR(box->upperRight().x, 1, 1e-12);
  EXPECT_NEAR(box->upperRight().y, 4, 1e-12);
  EXPECT_NEAR(box->upperRight().z, 5, 1e-12);

  testsupport::RecordingSink sink;
  plane->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.polygons.size(), 1u);
  auto const& polygon = sink.polygons[0];
  EXPECT_FALSE(polygon.drawType.has_value());
  // One polygon with two loops, the outer boundary first and the hole after it.
  ASSERT_EQ(polygon.loops.size(), 2u);
  // The repeated first point is kept in the drawn loop, hence five points for four corners.
  ASSERT_EQ(polygon.loops[0].size(), 5u);
  EXPECT_NEAR(polygon.loops[0][1].x, 1, 1e-12);  // local (4, 0)
  EXPECT_NEAR(polygon.loops[0][1].y, 4, 1e-12);
  EXPECT_NEAR(polygon.loops[0][1].z, 5, 1e-12);
  // 1 - 1 = 0 and x = 1, so the hole's first corner is at (0, 1, 5).
  EXPECT_NEAR(polygon.loops[1][0].x, 0, 1e-12);  // local (1, 1)
  EXPECT_NEAR(polygon.loops[1][0].y, 1, 1e-12);
}

TEST(CurveBoundedPlane, AnIncompletePlaneGivesNothingButTheEmptyBox) {
  struct Case {
    char const* name;
    // Takes one part away from an otherwise complete plane.
    void (*change)(KxCurveBoundedPlane&);
    std::string message;
  };
  for (auto const& c : {
           Case{"no outer boundary", [](KxCurveBoundedPlane& p) { p.setOuterBoundary(nullptr); }, "Outer boundary not set"},
           Case{"no basis surface", [](KxCurveBoundedPlane& p) { p.setBasisSurface(nullptr); }, "Basis surface not set"},
           Case{"no position", [](KxCurveBoundedPlane& p) { p.BasisSurface()->setPosition(nullptr); },
                "Invalid KxCurveBoundedPlane. Missing surface position."},
       }) {
    // Built anew in each round, because the changes are permanent; the last one reaches through to
    // the basis surface.
    auto const plane = squareWithHole();
    c.change(*plane);
    // Made after the change, so that it holds the reports of the three calls below and nothing
    // from the setup.
    ScopedRecorder recorder;
    // A box that holds nothing, not "no box".
    auto const box = plane->boundingBox(planeParams());
    ASSERT_TRUE(box) << c.name;
    // The low corner is at the largest double and the high one at its negative, so the first point
    // added to such a box would set both.
    double const m = std::numeric_limits<double>::max();
    for (double const low : {box->lowerLeft().x, box->lowerLeft().y, box->lowerLeft().z}) EXPECT_EQ(low, m) << c.name;
    for (double const high : {box->upperRight().x, box->upperRight().y, box->upperRight().z})
      EXPECT_EQ(high, -m) << c.name;
    testsupport::RecordingSink sink;
    plane->draw(KxDrawParams(sink));
    EXPECT_TRUE(sink.polygons.empty()) << c.name;
    EXPECT_TRUE(plane->ocRepresentation(planeParams()).empty()) << c.name;
    // One message from each of boundingBox, draw and ocRepresentation; none of them stays silent
    // or reports twice.
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>(3, c.message)) << c.name;
  }

  // An inner boundary that is not there is passed over.
  auto const plane = squareWithHole();
  // A list with one null entry, which differs from an empty list: the entry is reported but does
  // not stop the face from being built.
  plane->setInnerBoundaries({nullptr});
  ScopedRecorder recorder;
  auto const shapes = plane->ocRepresentation(planeParams());
  ASSERT_EQ(shapes.size(), 1u);
  // The full 4 by 4 square, since there is no hole to take off.
  EXPECT_NEAR(areaOf(shapes[0]), 16, 1e-9);
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Missing KxCurveBoundedPlane::InnerBoundaries"});
}
