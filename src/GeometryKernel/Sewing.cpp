#include "GeometryKernel/Sewing.h"

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/JoinerMesh.h"
#include "GeometryKernel/JoinerOutlines.h"
#include "GeometryKernel/JoinerRegions.h"
#include "GeometryKernel/JoinerShapes.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

/// Polygons joined along the edges they share. Points within the tolerance of
/// each other, also through a chain of such points, become one vertex, and
/// the segment between two vertices one edge, whichever polygons run along
/// it; so neighbouring faces meet on the same edge without a search for
/// partners, and the work grows with the number of corners alone. A corner
/// that lies on the edge of a neighbour (a T-junction, which exporters write)
/// splits that edge, so the faces still close. About each edge the faces are
/// taken in the order they turn about it, and the sides of the faces that
/// look into one region of space are its surface: each region enclosed is a
/// part, whatever the winding of the faces (closed parts that share an edge
/// or a face, open faces running along a part's edges).
/// Neighbouring polygons in one plane become one face, and a corner where its
/// outline runs straight on between the same two faces is dropped: the kernel
/// then meets the polyhedron the polygons describe, not the edges of their
/// triangulation.
TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons, reports::ReportSite const& site) {
  joining::Mesh mesh = joining::indexPolygons(polygons, zol::math::Epsilon::current().distance(), site);
  std::size_t const count = mesh.faces.size();
  std::vector<std::uint32_t> const surface = joining::closedAsGiven(mesh);
  bool repeats = joining::pairFaces(mesh);
  std::vector<bool> turned;
  std::vector<joining::Group> groups = joining::joinGroups(mesh, turned);
  // Where the regions leave a surface that closes as given open, or mix two
  // of them in one part (closed parts turned into each other about an edge
  // they share), the rule cannot settle those regions: each such surface is
  // a solid of its own as given, and the rule settles the rest without it.
  std::vector<std::uint32_t> asGiven;
  for (int round = 0; round < 3 && joining::takeUnsettledAsGiven(mesh, surface, groups, asGiven); ++round) {
    joining::unpairFaces(mesh, count);
    repeats = joining::pairFaces(mesh, asGiven);
    groups = joining::joinGroups(mesh, turned);
  }
  if (repeats) mesh.reportRepeat();
  // Faces in one plane are not cut along each other's outlines: where they
  // overlap in part and no closed part orders them, the parts they bound
  // may be wrong, and that is said.
  if (mesh.overlapUnsettled) reports::report(mesh.site, texts::partsOverlapInPart);
  joining::reportLostPolygons(mesh, count, groups);
  // A closed group inside another and given facing the other way is a void
  // of it; one inside a void is a solid of its own again, as is one given
  // facing as its holder does or crossing its surface.
  std::vector<std::uint32_t> const holder = joining::holders(mesh, groups, turned);
  std::vector<std::vector<joining::Face>> faces = joining::outlines(mesh, groups, turned);
  return joining::shapeOf(mesh, std::move(groups), std::move(faces), holder);
}

std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces) {
  BRepBuilderAPI_Sewing sewing(zol::math::Epsilon::current().distance(), true, true, true, false);
  for (auto const& face : faces) sewing.Add(face);
  sewing.Perform();
  TopoDS_Shape const sewed = sewing.SewedShape();
  if (sewed.IsNull()) return {};
  ShapeFix_Shape fix(sewed);
  fix.SetMaxTolerance(zol::math::Epsilon::current().point());
  fix.Perform();
  TopoDS_Shape const healed = fix.Shape();
  if (healed.IsNull()) return {};
  if (healed.ShapeType() == TopAbs_SHELL) {
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(healed));
    if (solid.IsDone()) return {solid.Solid()};
  }
  return {healed};
}

}  // namespace zol::kx::geometrykernel
