#pragma once
// The parameters of one generation run. The process-wide record of the objects
// drawn per model lives here; a model drops its entry when it is destroyed.

#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

namespace zol::kx {

class Data;
class KxBase;

class KxGenerateParams {
public:
  /// Forgets what was drawn for this model; nothing happens when nothing was.
  static void removeCache(Data const& model);
  /// Records that root was drawn for the model.
  static void recordDrawn(Data const& model, std::shared_ptr<KxBase const> const& root);
  /// Whether root was drawn for the model.
  static bool wasDrawn(Data const& model, KxBase const& root);
};

}  // namespace zol::kx
