#pragma once
// How a cut ends in one place, on the calling thread or in a worker: the
// volume drawn, whether the kernel's checker finds it valid, and the reports.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace testsupport {

struct CutEnding {
  std::optional<double> volume;
  bool valid = false;
  std::vector<std::string> reports;
};

/// The cut of `arguments` less `tools`, on the calling thread or (`apart`)
/// in a worker, every operation of it run where it was asked to.
inline CutEnding cutEnding(zol::kx::geometrykernel::CutOperands const& arguments,
                           zol::kx::geometrykernel::CutOperands const& tools, bool apart) {
  namespace kernel = zol::kx::geometrykernel;
  kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
  options.apart = apart;
  zol::assert::ScopedRecorder const recorder;
  auto const operations = kernel::kernelOperations();
  auto const runsApart = kernel::booleanRunsApart();
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  EXPECT_EQ(kernel::booleanRunsApart() - runsApart, apart ? kernel::kernelOperations() - operations : 0u);
  CutEnding ending;
  if (!result.IsNull()) {
    ending.volume = volumeOf(result);
    ending.valid = BRepCheck_Analyzer(result).IsValid();
  }
  for (auto const& report : recorder.reports()) ending.reports.push_back(report.message);
  return ending;
}

}  // namespace testsupport
