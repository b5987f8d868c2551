#pragma once
// Checks of the numbers that geometry is about to hand to the solid kernel or
// to return as a box or a point, and guards that keep a kernel failure inside
// the operation that met it.
//
// Model files come from outside. A NaN or an infinity reaching Open CASCADE
// can make it loop for ever or read out of bounds, and a coordinate of 1e200
// overflows its tolerance arithmetic; a kernel failure thrown through a public
// operation would end a host that does not know Open CASCADE's exceptions.
// This unit knows no model class: the model classes ask it about the numbers
// they hold and the shapes they built.

#include <exception>
#include <string_view>

#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>

#include "KxReportSite.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"

namespace zol::generate::draw {
class Profile2D;
struct PolygonalFaceSetOpenGL;
}  // namespace zol::generate::draw

namespace zol::kx::geometrykernel {

struct KernelBox;

/// The largest magnitude of a coordinate, length or parameter that geometry
/// takes, in the model's own unit: georeferenced coordinates fit, numbers that
/// would overflow the kernel's tolerances do not.
inline constexpr double largestMagnitude = 1e9;

/// Finite and of magnitude at most largestMagnitude.
bool isSaneNumber(double value);
/// A sane number above the distance tolerance: a length or radius that the
/// kernel can build.
bool isSaneLength(double value);
bool isSanePoint(zol::math::_2d::Point const& point);
bool isSanePoint(zol::math::_3d::Point const& point);
/// Sane components and a length above the distance tolerance, so that it can
/// be made a unit vector.
bool isSaneDirection(zol::math::_3d::Vector const& direction);
/// Every entry sane.
bool isSaneMatrix(zol::math::_3d::Matrix const& matrix);
/// A sane placement and sane lengths above the distance tolerance.
bool isSaneBox(KernelBox const& box);
/// Both corners finite; boxes of sane geometry may reach beyond
/// largestMagnitude (a point far out extruded farther), so only finiteness
/// is asked.
bool isFiniteExtent(zol::math::_2d::Extent const& box);
bool isFiniteExtent(zol::math::_3d::Extent const& box);
/// Every point of every loop sane.
bool isSaneProfile(zol::generate::draw::Profile2D const& profile);
/// Every point sane.
bool isSaneFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL const& faceSet);
/// A non-null shape whose box is finite and bounded. A void box (a shape
/// without geometry) and an open one (an unbounded half space, open on
/// purpose) count as sane.
bool isSaneShape(TopoDS_Shape const& shape);

/// The linear deflection to mesh `shape` with: the `requested` one, but never
/// finer than a fixed share of the shape's box diagonal, so that the number of
/// triangles along a curved edge, and so the meshing time, does not grow with
/// the unit or the size of the model.
double meshDeflection(TopoDS_Shape const& shape, double requested);
/// The share of the box diagonal below which meshDeflection does not go:
/// about 150 segments along a full circle that spans the box, at most.
inline constexpr double smallestRelativeDeflection = 1e-4;

/// Reports an exception stopped at the boundary of an operation: the fixed
/// prefix and the exception's own text. Call it only inside a catch block.
void reportStoppedException(reports::ReportSite const& site);

/// Runs `operation` and gives its result; a kernel failure it throws is
/// reported from `site` with `message` and gives `fallback` instead. A
/// standard exception (the kernel running out of memory above all) is stopped
/// at the same boundary and gives `fallback` too, reported from `site` with
/// its own text.
template <typename Result, typename Operation>
Result guardedKernelCall(Operation&& operation, Result fallback, reports::ReportSite const& site,
                         std::string_view message) {
  try {
    return operation();
  } catch (Standard_Failure const&) {
    reports::report(site, message);
    return fallback;
  } catch (std::exception const&) {
    reportStoppedException(site);
    return fallback;
  }
}

}  // namespace zol::kx::geometrykernel
