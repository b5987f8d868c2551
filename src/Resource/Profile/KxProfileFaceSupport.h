#pragma once
// Planar kernel faces of profiles: one outer wire with holes cut out, from
// wires the profile's curves give or from the loops of an outline.

#include <cstddef>
#include <optional>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>

#include "Resource/Profile/ProfileReportTexts.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/PlanarWires.h"
#include <Precision.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include "HelperFunctionsOC.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::resource::profile::support {

/// The closed kernel wire through the points of a loop in the profile plane.
inline TopoDS_Wire closedWireOfLoop(std::vector<zol::math::_2d::Point> const& loop) {
  std::vector<zol::math::_3d::Point> points;
  points.reserve(loop.size());
  for (auto const& p : loop) points.push_back({p.x, p.y, 0.0});
  return getClosedWireFromPoints(points);
}

/// The planar face bounded by `outer` with every non-null hole wire cut out
/// (the holes already run against `outer`); none when `outer` is null or the
/// kernel makes no face of it. Holes are only added to a face that was made:
/// the kernel would otherwise count the face as done without one.
inline std::vector<TopoDS_Face> planarFaceOfWires(TopoDS_Wire const& outer, std::vector<TopoDS_Wire> const& holes,
                                                  bool onlyPlane = false) {
  if (outer.IsNull()) return {};
  // A degenerate outline (a zero side, two equal points) makes the kernel throw.
  return geometrykernel::guardedKernelCall(
      [&]() -> std::vector<TopoDS_Face> {
        // A profile's wire lies in its plane, which is found from the wire's
        // points far more cheaply than the kernel fits a surface to it (a
        // tenth of drawing a wall with a round window), and turned as the
        // fit turns it; the fit is left for a wire that leaves its plane.
        std::optional<BRepBuilderAPI_MakeFace> made;
        if (auto const plane = geometrykernel::planeOfClosedWire(outer, Precision::Confusion()))
          made.emplace(*plane, outer, false);
        else made.emplace(outer, onlyPlane);
        BRepBuilderAPI_MakeFace& maker = *made;
        if (!maker.IsDone()) return {};
        for (TopoDS_Wire const& hole : holes)
          if (!hole.IsNull()) maker.Add(hole);
        if (!maker.IsDone()) return {};
        return {maker.Face()};
      },
      std::vector<TopoDS_Face>{}, reports::geometrychecks::profileFaces, reports::geometrychecks::kernelFailed);
}

/// planarFaceOfWires of an outline's loops: the first loop bounds the face,
/// the further loops are its holes; none without loops.
inline std::vector<TopoDS_Face> planarFaceOfLoops(std::vector<std::vector<zol::math::_2d::Point>> const& loops,
                                                  bool onlyPlane) {
  if (loops.empty()) return {};
  TopoDS_Wire const outer = closedWireOfLoop(loops.front());
  if (outer.IsNull()) return {};
  std::vector<TopoDS_Wire> holes;
  for (std::size_t i = 1; i < loops.size(); ++i) holes.push_back(closedWireOfLoop(loops[i]));
  return planarFaceOfWires(outer, holes, onlyPlane);
}

}  // namespace zol::kx::resource::profile::support
