#pragma once
// Helpers that the solids of the geometric model share: the strictly-positive
// test of lengths (reported or not), the edge flags of a reversed profile, the axis lengths
// of a placement matrix, the box of an extruded profile box, how a start and
// an end profile correspond, the faces of a drawn face set as point loops, and
// the box and the shapes of an item made of members.

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/Lengths.h"
#include "KxParams.h"
#include "KxReportSite.h"
#include "KxTaperedCurveDiscretization.h"
#include "Resource/Profile/KxProfileDef.h"

#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx {

/// Reverses every loop's per-point flags, as the loop's points are reversed;
/// one flag for the whole profile stays as it is.
inline void reverseEdgeInformation(zol::generate::draw::Profile2D& profile) {
  if (auto* flags = std::get_if<std::vector<std::vector<bool>>>(&profile.edgeInformation))
    for (auto& loop : *flags) std::reverse(loop.begin(), loop.end());
}

namespace resource::geometricmodel::solidsupport {

/// The outlines of a tapered solid's start and end profiles, cut alike: one
/// discretisation serves both passes, the first recording the radius of every
/// arc of the start profile, the second cutting the end profile's arcs by
/// those radii, so that their points correspond. Empty when either has no
/// outline or their counts differ.
inline std::pair<std::vector<zol::generate::draw::Profile2D>, std::vector<zol::generate::draw::Profile2D>>
taperedProfilePair(resource::profile::KxProfileDef const& start, resource::profile::KxProfileDef const& end,
                   KxParams const& params) {
  KxTaperedCurveDiscretization const tapered(params.curveDiscretization());
  KxParams paired(params, tapered);
  auto& discretization = static_cast<KxTaperedCurveDiscretization&>(paired.curveDiscretization());
  discretization.collectRadii = true;
  auto starts = start.closedProfileWithEnforcedOrientation(paired, true);
  if (starts.empty()) return {};
  discretization.replayIndex = 0;
  discretization.collectRadii = false;
  auto ends = end.closedProfileWithEnforcedOrientation(paired, true);
  if (ends.empty() || ends.size() != starts.size()) return {};
  return {std::move(starts), std::move(ends)};
}

/// Not negative and above the tolerance.
using geometrykernel::isPositiveLength;

/// `value` when it is strictly positive, else none with the report `message`
/// from `site`.
inline std::optional<double> strictlyPositiveOrReported(double value, double tolerance, reports::ReportSite const& site,
                                                        std::string_view message) {
  if (isPositiveLength(value, tolerance)) return value;
  reports::report(site, message);
  return std::nullopt;
}

/// The lengths of the x, y and z axes of a matrix.
inline std::array<double, 3> axisLengths(zol::math::_3d::Matrix const& m) {
  return {m.xAxis().length(), m.yAxis().length(), m.zAxis().length()};
}

/// The matrix with its three axes made unit (an axis that cannot be kept).
inline zol::math::_3d::Matrix withUnitAxes(zol::math::_3d::Matrix const& m) {
  auto unit = [](zol::math::_3d::Vector const& v) { return v.tryNormalized().value_or(v); };
  auto const x = unit(m.xAxis());
  auto const y = unit(m.yAxis());
  auto const z = unit(m.zAxis());
  auto const o = m.origin();
  return zol::math::_3d::Matrix({x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z, o.x, o.y, o.z});
}

/// The box of a profile box at z = 0 and its copy moved by `extrusion`, the
/// eight corners placed by `placement` when there is one.
inline std::optional<zol::math::_3d::Extent> extrudedProfileBox(zol::math::_2d::Extent const& box,
                                                                zol::math::_3d::Vector const& extrusion,
                                                                zol::math::_3d::Matrix const* placement) {
  auto const lo = box.lowerLeft();
  auto const hi = box.upperRight();
  std::vector<zol::math::_3d::Point> corners{{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
  for (std::size_t k = 0; k < 4; ++k) corners.push_back(corners[k] + extrusion);
  if (placement) placement->transformInPlace(corners);
  return zol::math::_3d::ExtentFactory::fromPoints(corners);
}

/// How the loops of a start and an end profile correspond: point for point,
/// or the first way they do not.
enum class ProfilePairing { Matching, LoopCountsDiffer, PointCountsDiffer };
inline ProfilePairing profilePairing(zol::generate::draw::Profile2D const& start,
                                     zol::generate::draw::Profile2D const& end) {
  if (start.loops.size() != end.loops.size()) return ProfilePairing::LoopCountsDiffer;
  for (std::size_t l = 0; l < start.loops.size(); ++l)
    if (start.loops[l].size() != end.loops[l].size()) return ProfilePairing::PointCountsDiffer;
  return ProfilePairing::Matching;
}

/// The union of the boxes that `boxOf` gives for the members; none when no
/// member gives one.
template <typename Members, typename BoxOf>
std::optional<zol::math::_3d::Extent> unitedBoxes(Members const& members, BoxOf const& boxOf) {
  std::optional<zol::math::_3d::Extent> result;
  for (auto const& member : members) geometrykernel::uniteOptionalBox(result, boxOf(member));
  return result;
}

/// The shapes that `shapesOf` gives for the members, one member after another.
template <typename Members, typename ShapesOf>
auto joinedShapes(Members const& members, ShapesOf const& shapesOf) {
  decltype(shapesOf(*std::begin(members))) shapes;
  for (auto const& member : members) {
    auto more = shapesOf(member);
    shapes.insert(shapes.end(), more.begin(), more.end());
  }
  return shapes;
}

/// The faces of a drawing face set as point loops, outer loop first, for
/// sewing by the kernel; an index that names no point is left out.
inline std::vector<std::vector<std::vector<zol::math::_3d::Point>>> faceSetPolygons(
    zol::generate::draw::PolygonalFaceSetOpenGL const& faceSet) {
  std::vector<std::vector<std::vector<zol::math::_3d::Point>>> polygons;
  polygons.reserve(faceSet.faces.size());
  auto pointsOf = [&faceSet](std::vector<std::uint32_t> const& indices) {
    std::vector<zol::math::_3d::Point> loop;
    loop.reserve(indices.size());
    for (std::uint32_t k : indices)
      if (k < faceSet.points.size()) loop.push_back(faceSet.points[k]);
    return loop;
  };
  for (auto const& face : faceSet.faces) {
    auto& loops = polygons.emplace_back();
    loops.push_back(pointsOf(face.outer));
    for (auto const& inner : face.inners) loops.push_back(pointsOf(inner));
  }
  return polygons;
}

}  // namespace resource::geometricmodel::solidsupport
}  // namespace zol::kx
