// The faces of a result meshed to see that they can be drawn
// (FacesDrawn.h).

#include "GeometryKernel/FacesDrawn.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/OperandSurvey.h"

namespace zol::kx::geometrykernel {

// Meshes faces to learn whether they get triangles: undrawableFace gathers a result's faces and
// hands them to undrawableFaceAtWidenedVertex, which calls meshable only for those about a widened
// vertex.
bool meshable(TopoDS_Face const& face) {
  auto const meshes = [&](double deflection) {
    // The copy leaves existing triangles behind, so a triangulation found afterwards comes from
    // this deflection alone.
    TopoDS_Shape const copy = BRepBuilderAPI_Copy(face, true, false).Shape();
    BRepMesh_IncrementalMesh const mesh(copy, deflection, false, 0.5, false);
    TopLoc_Location location;
    return !BRep_Tool::Triangulation(TopoDS::Face(copy), location).IsNull();
  };
  try {
    double const finest = std::max(meshDeflection(face, std::numeric_limits<double>::min()), Precision::Confusion());
    // Coarser deflections go first and the first bare one settles it; with a finest of 0.003, 0.02
    // and 0.005 are tried, 0.001 is skipped, and 0.003 comes last.
    for (double const tried : deflectionsTried)
      if (tried > finest && !meshes(tried)) return false;
    return meshes(finest);
  } catch (Standard_Failure const&) {
    return false;
  }
}

bool undrawableFace(TopoDS_Shape const& result, std::vector<TopoDS_Shape> const& operands) {
  if (result.IsNull()) return false;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(result, TopAbs_FACE, faces);
  // No face counts as kept here, so unchanged ones are looked at too.
  return undrawableFaceAtWidenedVertex(faces, operands, largestTolerance(result),
                                       [](TopoDS_Shape const&) { return false; });
}

}  // namespace zol::kx::geometrykernel
