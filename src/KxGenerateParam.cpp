#include "KxGenerateParam.h"

#include <map>

namespace zol::kx {

namespace {
// A model may be destroyed on any thread, so the record is guarded.
struct DrawnRecord {
  std::mutex mutex;
  std::unordered_map<Data const*, std::set<KxBase const*>> drawn;
};

DrawnRecord& drawnRecord() {
  static DrawnRecord record;
  return record;
}
}  // namespace

void KxGenerateParams::removeCache(Data const& model) {
  auto& record = drawnRecord();
  std::lock_guard lock(record.mutex);
  record.drawn.erase(&model);
}

void KxGenerateParams::recordDrawn(Data const& model, std::shared_ptr<KxBase const> const& root) {
  auto& record = drawnRecord();
  std::lock_guard lock(record.mutex);
  record.drawn[&model].insert(root.get());
}

bool KxGenerateParams::wasDrawn(Data const& model, KxBase const& root) {
  auto& record = drawnRecord();
  std::lock_guard lock(record.mutex);
  auto const found = record.drawn.find(&model);
  return found != record.drawn.end() && found->second.count(&root) > 0;
}

}  // namespace zol::kx
