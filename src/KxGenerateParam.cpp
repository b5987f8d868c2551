#include "KxGenerateParam.h"

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "Core/Kernel/KxRoot.h"
#include "Data.h"
#include "KxDrawInterface.h"
#include "KxDrawStatus.h"
#include "KxObjectInterface.h"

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

// A model announces its destruction; its entry goes with it. Subscribed while
// the library loads, before any model can exist.
std::int32_t const drawnRecordSubscription =
    Data::destroyedEvent().iHandlerAdd([](Data const& model) { KxGenerateParams::removeCache(model); });
}  // namespace

KxGenerateParams::KxGenerateParams(zol::generate::GenerateInterface& generation, ObjectInterfaceFactory const& factory,
                                   DrawStatus const& status, Data const& model,
                                   RepresentationInterface* representation,
                                   RepresentationContextInterface const* context, ObjectInterface* object)
    : generateInterface(generation),
      drawInterface(dynamic_cast<KxDrawInterface*>(&generation)),
      representationContextInterface(context),
      data(model),
      objectInterfaceFactory(factory),
      representationInterface(representation),
      drawStatus(status),
      connectionLineInterface(object) {}

bool KxGenerateParams::isEnabled(resource::representation::KxRepresentation const& representation) const {
  return drawStatus.shouldDraw(representation);
}

ObjectInterface* KxGenerateParams::object(std::shared_ptr<core::kernel::KxRoot> root) {
  ObjectInterface* const handle = objectInterfaceFactory.objectInterface(root);
  if (!handle) return nullptr;
  recordDrawn(data, root);
  handle->set(std::shared_ptr<KxBase>(std::move(root)));
  return handle;
}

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
