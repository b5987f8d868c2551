#pragma once
// What several checks of a result share: a point inside a face as the
// kernel finds one, whether the statuses of the kernel's checker hold no
// error, and how near a distance may lie to the checker's bound for the
// checker's own rounding to decide. Small, and inline where they are used.

#include <algorithm>
#include <limits>
#include <optional>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRep_Tool.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepTools.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <IntTools_Context.hxx>
#include <TopoDS_Face.hxx>

namespace zol::kx::geometrykernel {

/// A point inside the face: the middle of its parameters' box where that
/// lies in it (a convex face, as most are), else where the kernel finds one
/// (which costs it a hatching of the face); none where it finds none.
inline std::optional<gp_Pnt> pointInside(TopoDS_Face const& face, Handle(IntTools_Context) const& context) {
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  gp_Pnt2d const middle(0.5 * (u0 + u1), 0.5 * (v0 + v1));
  if (Handle(Geom_Surface) const surface = BRep_Tool::Surface(face);
      !surface.IsNull() && context->IsPointInFace(face, middle))
    return surface->Value(middle.X(), middle.Y());
  gp_Pnt point;
  gp_Pnt2d parameters;
  if (BOPTools_AlgoTools3D::PointInFace(face, point, parameters, context) != 0) return std::nullopt;
  return point;
}

/// Whether the statuses hold no error.
inline bool clean(BRepCheck_ListOfStatus const& statuses) {
  for (auto const status : statuses)
    if (status != BRepCheck_NoError) return false;
  return true;
}

/// How near a distance may lie to the bound the kernel's checker holds it
/// to for the checker's own rounding of the same points to decide, the
/// coordinates of the size `size` (that of the farthest point looked at).
inline double checkerRounding(double size) { return 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, size); }

}  // namespace zol::kx::geometrykernel
