#include "KxComplexGeometryProcessorInterface.h"

#include <mutex>
#include <utility>

namespace zol::kx {
namespace {

struct CurrentComplexGeometryProcessor {
  std::mutex mutex;
  std::shared_ptr<KxComplexGeometryProcessorInterface> processor;
};

CurrentComplexGeometryProcessor& currentComplexGeometryProcessorHolder() {
  static CurrentComplexGeometryProcessor holder;
  return holder;
}

}  // namespace

std::unique_ptr<KxComplexGeometryTaskResult> KxSynchronousComplexGeometryProcessor::process(
    KxComplexGeometryTask const& task) {
  return task.process();
}

std::shared_ptr<KxComplexGeometryProcessorInterface> getCurrentComplexGeometryProcessor() {
  auto& holder = currentComplexGeometryProcessorHolder();
  std::lock_guard lock(holder.mutex);
  return holder.processor;
}

void setCurrentComplexGeometryProcessor(std::unique_ptr<KxComplexGeometryProcessorInterface> processor) {
  std::shared_ptr<KxComplexGeometryProcessorInterface> previous(std::move(processor));
  auto& holder = currentComplexGeometryProcessorHolder();
  {
    std::lock_guard lock(holder.mutex);
    holder.processor.swap(previous);
  }
  // `previous` now holds the old processor; it is released here, outside the
  // lock, so its destructor may wait for its own work without blocking readers.
}

}  // namespace zol::kx
