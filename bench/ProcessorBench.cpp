// Times the complex-geometry processor on independent booleans:
//
//   build/bench/processor_bench [tasks]   (default 300)
//
// Each task is an implicit-clipping task: a 10 x 4 x 3 block (a kernel box)
// minus two 1 x 1 openings through its height, each task with its openings at
// other places. It runs them once on the calling thread (process), then queued
// (processAsync) on processors with 1, 2 and 4 workers, and prints the time of
// each run, its speed-up over one worker and the summed volume, which must be
// 114 per task in every run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>

#include "../tests/model/FaceSetMeasures.h"
#include "BenchChecks.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "Resource/Geometry/KxVector.h"

namespace {

using namespace zol::kx;
namespace _3d = zol::math::_3d;

/// An item that is given its kernel shapes.
class BenchShapeItem : public resource::geometry::KxVector {
public:
  explicit BenchShapeItem(std::vector<TopoDS_Shape> shapes) : m_shapes(std::move(shapes)) {}
  std::vector<TopoDS_Shape> ocRepresentation(KxParams const&) const override { return m_shapes; }

protected:
  std::shared_ptr<KxBase> doAllocateCopy() const override { return std::make_shared<BenchShapeItem>(m_shapes); }

private:
  std::vector<TopoDS_Shape> m_shapes;
};

std::shared_ptr<BenchShapeItem> box(double dx, double dy, double dz) {
  return std::make_shared<BenchShapeItem>(std::vector<TopoDS_Shape>{BRepPrimAPI_MakeBox(dx, dy, dz).Shape()});
}

_3d::Matrix translation(_3d::Point offset) { return {offset, {1, 0, 0}, {0, 0, 1}}; }

std::unique_ptr<KxImplicitClippingTask> blockMinusTwoBoxes(KxParams const& params, int i) {
  double const shift = 0.01 * (i % 100);
  auto const opening = box(1, 1, 5);
  std::vector<KxImplicitClippingTask::ClipObject> clips{{opening, translation({1 + shift, 1, -1})},
                                                        {opening, translation({6 - shift, 2, -1})}};
  return std::make_unique<KxImplicitClippingTask>(params, box(10, 4, 3), _3d::Matrix(), clips);
}

/// The volume the result's face sets enclose, holes in faces included.
double volume(KxComplexGeometryTaskResult const* result) {
  auto const* faceSets = dynamic_cast<KxPolygonalFaceSetResult const*>(result);
  return faceSets ? testsupport::enclosedVolume(faceSets->faceSets) : 0.0;
}

double seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int const tasks = argc > 1 ? std::atoi(argv[1]) : 300;
  KxParams const params(zol::math::CurveDiscretization{0.01, 8, 64});

  // The tasks are made before the clock starts: what is timed is the kernel work.
  auto makeTasks = [&] {
    std::vector<std::unique_ptr<KxImplicitClippingTask>> made;
    for (int i = 0; i < tasks; ++i) made.push_back(blockMinusTwoBoxes(params, i));
    return made;
  };

  // A 10 x 4 x 3 block less two 1 x 1 x 3 openings.
  double const expected = 114.0 * tasks;
  benchchecks::Checks checks;
  {
    auto const made = makeTasks();
    KxSynchronousComplexGeometryProcessor processor;
    auto const start = std::chrono::steady_clock::now();
    double total = 0.0;
    for (auto const& task : made) total += volume(processor.process(*task).get());
    std::printf("%d tasks on the calling thread: %.3f s, volume %.3f\n", tasks, seconds(start), total);
    checks.expect(benchchecks::near(total, expected), "the volume on the calling thread");
  }

  double oneWorker = 0.0;
  for (unsigned workers : {1u, 2u, 4u}) {
    auto made = makeTasks();
    KxThreadedComplexGeometryProcessor processor([workers] { return 2 * workers; });
    KxComplexGeometryProcessorQueueContext context;
    auto const start = std::chrono::steady_clock::now();
    std::vector<KxComplexGeometryTaskFuture> futures;
    for (auto& task : made)
      futures.push_back(processor.processAsync(std::move(task), context, KxComplexGeometryProcessorInterface::Priority::Low));
    double total = 0.0;
    for (auto& future : futures) total += volume(future.get().get());
    double const elapsed = seconds(start);
    if (workers == 1) oneWorker = elapsed;
    std::printf("%d tasks on %u worker(s): %.3f s, speed-up %.2f, volume %.3f\n", tasks, workers, elapsed,
                oneWorker / elapsed, total);
    checks.expect(benchchecks::near(total, expected), "the volume on the workers");
  }
  return checks.exitStatus();
}
