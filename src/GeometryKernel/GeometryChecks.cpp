/*
 * Tests numbers, points, boxes and shapes on their way into or out of the solid kernel, and words
 * the report of a caught exception. Points, directions, matrices and kernel boxes all come down to
 * isSaneNumber, while extents need only be finite. isSaneShape and meshDeflection share
 * measuredShapeBox, whose empty result means there is nothing to measure and whose NaN box means
 * the kernel failed. The tests only answer true or false; reporting a refusal is left to the
 * caller.
 */
#include "GeometryKernel/GeometryChecks.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/KernelBox.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::geometrykernel {

namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

namespace {
/// Beyond this a shape's box is taken for the kernel's own stand-in for
/// infinity (an unbounded half space) or for numbers gone astray.
constexpr double largestShapeExtent = 1e12;

bool isFinitePoint(_3d::Point const& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

bool isSaneNumber(double value) { return std::isfinite(value) && std::abs(value) <= largestMagnitude; }

// The comparison is strict, so zero, negative lengths and a length equal to the tolerance fail.
// The tolerance is read at each call.
bool isSaneLength(double value) { return isSaneNumber(value) && value > zol::math::Epsilon::current().distance(); }

bool isSanePoint(_2d::Point const& point) { return isSaneNumber(point.x) && isSaneNumber(point.y); }

bool isSanePoint(_3d::Point const& point) {
  return isSaneNumber(point.x) && isSaneNumber(point.y) && isSaneNumber(point.z);
}

bool isSaneDirection(_3d::Vector const& direction) {
  if (!isSaneNumber(direction.x) || !isSaneNumber(direction.y) || !isSaneNumber(direction.z)) return false;
  return direction.tryNormalized().has_value();
}

bool isSaneMatrix(_3d::Matrix const& matrix) {
  for (std::size_t i = 0; i < 12; ++i)
    if (!isSaneNumber(matrix[i])) return false;
  return true;
}

bool isSaneBox(KernelBox const& box) {
  return isSaneMatrix(box.placement) && isSaneLength(box.x) && isSaneLength(box.y) && isSaneLength(box.z);
}

bool isFiniteExtent(_2d::Extent const& box) {
  for (auto const& corner : {box.lowerLeft(), box.upperRight()})
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return false;
  return true;
}

bool isFiniteExtent(_3d::Extent const& box) {
  return isFinitePoint(box.lowerLeft()) && isFinitePoint(box.upperRight());
}

// One bad point refuses the whole profile; a profile without loops passes.
bool isSaneProfile(zol::generate::draw::Profile2D const& profile) {
  for (auto const& loop : profile.loops)
    for (auto const& point : loop)
      if (!isSanePoint(point)) return false;
  return true;
}

bool isSaneFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL const& faceSet) {
  for (auto const& point : faceSet.points)
    if (!isFinitePoint(point)) return false;
  return true;
}

namespace {
/// The shape's box without gap; none when it is void or unbounded; a box of
/// NaN when the kernel cannot measure it.
std::optional<_3d::Extent> measuredShapeBox(TopoDS_Shape const& shape) {
  try {
    Bnd_Box box;
    // The last argument keeps triangulations out, so the box does not depend on whether the shape
    // was meshed before.
    BRepBndLib::Add(shape, box, false);
    // An unbounded solid (a half space) is open on purpose: nothing to measure.
    if (box.IsVoid() || box.IsOpen()) return std::nullopt;
    // Get widens the corners by the gap, which holds the shape's tolerances. It also throws on a
    // void box, so the test above must come first.
    box.SetGap(0.0);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    return _3d::Extent({x0, y0, z0}, {x1, y1, z1});
  } catch (Standard_Failure const&) {
    // NaN rather than nullopt, which isSaneShape accepts: this way it refuses the shape, and
    // meshDeflection falls back on the absolute value.
    return _3d::Extent({NAN, NAN, NAN}, {NAN, NAN, NAN});
  }
}

bool withinShapeExtent(_3d::Point const& p) {
  return std::abs(p.x) <= largestShapeExtent && std::abs(p.y) <= largestShapeExtent &&
         std::abs(p.z) <= largestShapeExtent;
}
}  // namespace

bool isSaneShape(TopoDS_Shape const& shape) {
  if (shape.IsNull()) return false;
  auto const box = measuredShapeBox(shape);
  if (!box) return true;
  return isFiniteExtent(*box) && withinShapeExtent(box->lowerLeft()) && withinShapeExtent(box->upperRight());
}

double meshDeflection(TopoDS_Shape const& shape, double requested) {
  double const absolute = std::isfinite(requested) && requested > 0.0 ? requested : 0.01;
  auto const box = measuredShapeBox(shape);
  if (!box || !isFiniteExtent(*box)) return absolute;
  double const diagonal = (box->upperRight() - box->lowerLeft()).length();
  // Finite corners can still lie so far apart that their distance overflows; std::max would then
  // return infinity.
  if (!std::isfinite(diagonal)) return absolute;
  // With a diagonal of 1000 the floor is 0.1: a requested 0.01 is raised to 0.1, a requested 0.5
  // stays.
  return std::max(absolute, diagonal * smallestRelativeDeflection);
}

void reportStoppedException(reports::ReportSite const& site) {
  namespace texts = reports::geometrychecks;
  std::string message(texts::exceptionStopped);
  try {
    // Rethrows the exception being handled so that the clauses below sort it by type; with none
    // being handled this calls std::terminate.
    throw;
  } catch (std::exception const& error) {
    message += error.what();
  } catch (Standard_Failure const& failure) {
    char const* text = failure.GetMessageString();
    message += text && *text ? text : texts::unknownException.data();
  } catch (...) {
    message += texts::unknownException;
  }
  reports::report(site, message);
}

}  // namespace zol::kx::geometrykernel
