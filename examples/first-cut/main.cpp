// A first cut: a box wall less a box window, through the library's cut and
// the options it chooses for the operands. Once on the calling thread, once
// in a worker process; then the wall less 40 round windows within a budget
// too short to finish in, which gives no shape and one report. Lengths in
// metres.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "zol/Core/Assert/Assert.h"

namespace kernel = zol::kx::geometrykernel;

// A box of dx by dy by dz, its lower corner at (x, y, z), its axes the model's.
kernel::KernelBox box(double x, double y, double z, double dx, double dy, double dz) {
  return {zol::math::_3d::Matrix({x, y, z}, {1, 0, 0}, {0, 0, 1}), dx, dy, dz};
}

// The volume of an Open CASCADE shape (a null shape has none).
double volume(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

int main() {
  // Reports are off until the host enables them. This sink keeps their
  // texts; it may be called from several threads at once.
  std::mutex mutex;
  std::vector<std::string> reports;
  zol::assert::Assert::setSink([&](zol::assert::AssertInfo const& report) {
    std::lock_guard const lock(mutex);
    reports.emplace_back(report.message);
  });
  zol::assert::Assert::setEnabled(true);

  // The wall, 5 by 0.3 by 2.5 (3.75 m3), less a window of 1 by 1 deeper than
  // the wall, so that it takes 0.3 m3 out. Each shape goes in with the box it
  // was made from, which tells the cut it is a box.
  kernel::KernelBox const wallBox = box(0, 0, 0, 5, 0.3, 2.5), windowBox = box(2, -0.1, 1, 1, 0.5, 1);
  kernel::CutOperands wall, window;
  wall.add(kernel::makeBox(wallBox), wallBox);
  window.add(kernel::makeBox(windowBox), windowBox);
  double const expected = 5 * 0.3 * 2.5 - 1 * 1 * 0.3;  // 3.45 m3

  // The options cutOptions chooses for these operands: boxes alone, which the
  // kernel cuts in milliseconds, so on the calling thread (apart is false).
  kernel::BooleanOptions const here = kernel::cutOptions(wall, window);
  double const volumeHere = volume(kernel::cut(wall, window, here));

  // The same cut sent to a worker process, which is killed if the budget
  // (60 s unless the host calls setBooleanBudget) runs out. The worker
  // program is installed beside the library, where the library finds it.
  kernel::BooleanOptions apart = here;
  apart.apart = true;
  std::uint64_t const runsApart = kernel::booleanRunsApart();
  double const volumeApart = volume(kernel::cut(wall, window, apart));
  bool const ranApart = kernel::booleanRunsApart() == runsApart + 1;

  // The wall less 40 round windows, a cut the kernel takes far more than
  // 1 ms over, within a budget of 1 ms: the cut is stopped, gives a null
  // shape and reports that, once.
  kernel::CutOperands rounds;
  for (int i = 0; i < 40; ++i) {
    gp_Ax2 const axis(gp_Pnt(0.1 + 0.12 * i, -0.1, 0.5 + 0.03 * i), gp_Dir(0, 1, 0));
    rounds.add(BRepPrimAPI_MakeCylinder(axis, 0.05, 0.5).Shape(), std::nullopt);
  }
  kernel::BooleanOptions hurried = kernel::cutOptions(wall, rounds);
  hurried.apart = true;
  hurried.budget = std::chrono::milliseconds(1);
  bool const stopped = kernel::cut(wall, rounds, hurried).IsNull();

  // Let go of the sink before reading what it kept: no call of it runs after
  // this. The one report is the stop's: the two cuts before reported nothing.
  zol::assert::Assert::setSink({});
  std::printf("first-cut: %.9f m3 here, %.9f m3 in a worker; within 1 ms %s, %zu report: %s\n", volumeHere,
              volumeApart, stopped ? "stopped" : "not stopped", reports.size(),
              reports.empty() ? "" : reports.front().c_str());
  bool const cutRight = !here.apart && std::abs(volumeHere - expected) < 1e-9 && ranApart &&
                        std::abs(volumeApart - expected) < 1e-9;
  return cutRight && stopped && reports.size() == 1 && reports.front() == kernel::texts::booleanStopped ? 0 : 1;
}
