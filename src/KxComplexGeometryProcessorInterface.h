#pragma once
// The complex-geometry processor: work that needs the solid kernel and may take
// long (surfaces of an item, distances, tessellating kernel shapes) is packed
// into a self-contained task and handed to the process-wide current processor,
// which the host installs. `process` runs a task at once on the calling thread.
//
// The current processor is held by a shared owner behind a mutex: a caller
// takes its own owner for as long as it uses the processor, so the host may
// replace or remove the processor on another thread meanwhile; the old one is
// destroyed when its last user lets go of it.

#include <memory>

#include "KxComplexGeometryTask.h"
#include "KxReportTexts.h"

namespace zol::kx {

class KxComplexGeometryProcessorInterface {
public:
  enum class Priority : int { High = 0, Low = 1 };

  virtual ~KxComplexGeometryProcessorInterface() = default;

  /// Runs the task on the calling thread and gives its result, which may be
  /// empty. What the task throws reaches the caller.
  virtual std::unique_ptr<KxComplexGeometryTaskResult> process(KxComplexGeometryTask const& task) = 0;

  /// process, with the result cast to the class the caller expects. A result
  /// of another class is reported and dropped: an empty pointer, as for no
  /// result.
  template <typename Result>
  std::unique_ptr<Result> processAndCast(KxComplexGeometryTask const& task) {
    std::unique_ptr<KxComplexGeometryTaskResult> result = process(task);
    if (!result) return {};
    if (auto* typed = dynamic_cast<Result*>(result.get())) {
      result.release();
      return std::unique_ptr<Result>(typed);
    }
    reports::report(reports::placeditems::unexpectedResultType);
    return {};
  }
};

/// A processor that runs every task at once on the thread that hands it over.
class KxSynchronousComplexGeometryProcessor : public KxComplexGeometryProcessorInterface {
public:
  std::unique_ptr<KxComplexGeometryTaskResult> process(KxComplexGeometryTask const& task) override;
};

/// The current processor, or empty when the host has set none. The caller
/// keeps the processor alive for as long as it holds the pointer.
std::shared_ptr<KxComplexGeometryProcessorInterface> getCurrentComplexGeometryProcessor();

/// Installs `processor` as the current one (an empty pointer removes it). The
/// processor held before is destroyed once no caller holds it any more.
void setCurrentComplexGeometryProcessor(std::unique_ptr<KxComplexGeometryProcessorInterface> processor);

}  // namespace zol::kx
