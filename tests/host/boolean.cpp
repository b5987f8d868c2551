// The installed library finds its installed worker program: a curved cut runs
// in a worker, with no report, and comes back right.
#include <cmath>
#include <numbers>

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "zol/Core/Assert/Assert.h"

bool booleanRunsInAnInstalledWorker() {
  namespace kernel = zol::kx::geometrykernel;
  zol::assert::ScopedRecorder recorder;
  kernel::CutOperands arguments, tools;
  arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.2, 3).Solid(), std::nullopt);
  tools.add(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, -0.1, 1.5), gp_Dir(0, 1, 0)), 0.5, 0.4).Solid(), std::nullopt);
  auto const runs = kernel::booleanRunsApart();
  TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools, 1e-6));
  if (result.IsNull() || !recorder.reports().empty() || kernel::booleanRunsApart() != runs + 1) return false;
  GProp_GProps properties;
  BRepGProp::VolumeProperties(result, properties);
  return std::abs(properties.Mass() - (2.4 - std::numbers::pi * 0.25 * 0.2)) < 1e-6;
}
