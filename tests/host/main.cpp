/*
 * Runs the host checks one after another and turns the first failure into the exit code: 1 and 2
 * for making and naming a wall, 4 to 6 for the checks defined in the sibling sources, and 3 for
 * the box corner, which runs last.
 */
#include <cstring>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>

#include "KxFactory.h"
#include "Shared/Building Elements/KxWall.h"

// Open CASCADE's own headers compile against the installed package too: a box
// of 1 x 2 x 3 has its far corner at (1, 2, 3).
static bool boxCornerIsRead() {
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape();
  gp_Pnt far(0.0, 0.0, 0.0);
  int vertices = 0;
  for (TopExp_Explorer it(box, TopAbs_VERTEX); it.More(); it.Next(), ++vertices) {
    gp_Pnt const p = BRep_Tool::Pnt(TopoDS::Vertex(it.Current()));
    // The sum finds the far corner because no coordinate is negative: (1, 2, 3) gives 6, and every
    // other corner gives less.
    if (p.X() + p.Y() + p.Z() > far.X() + far.Y() + far.Z()) far = p;
  }
  return vertices > 0 && far.IsEqual(gp_Pnt(1.0, 2.0, 3.0), 1e-9);
}

bool memoizerIsMade();
bool clipMembersAreReached();
bool booleanRunsInAnInstalledWorker();

int main() {
  auto const object = zol::kx::Factory::objectFromIfcName(zol::StringHash("IfcWall"));
  auto const wall = zol::kx::dynamicPointerCast<zol::kx::shared::buildingelements::KxWall>(object);
  if (!wall) return 1;
  wall->setName(std::string("Host wall"));
  if (std::strcmp(wall->className(), "IfcWall") != 0 || *wall->Name() != "Host wall") return 2;
  if (!memoizerIsMade()) return 4;
  if (!clipMembersAreReached()) return 5;
  if (!booleanRunsInAnInstalledWorker()) return 6;
  return boxCornerIsRead() ? 0 : 3;
}
