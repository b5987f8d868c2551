#include "KxGenerateParam.h"

#include <map>
#include <mutex>
#include <set>

#include "Core/Kernel/KxProduct.h"
#include "Core/Kernel/KxRoot.h"
#include "Data.h"
#include "KxDrawInterface.h"
#include "KxObjectInterface.h"
#include "KxReportTextsGeneration.h"
#include "Resource/Representation/KxRepresentation.h"

namespace zol::kx {

namespace {
// Which roots were handed to the host for which model. Weak pointers ordered
// by owner never keep a root alive, and a root that has gone compares by its
// control block only. A model may be destroyed on any thread, so the record
// is guarded.
struct DrawnRecord {
  std::mutex mutex;
  std::map<Data const*, std::set<std::weak_ptr<KxBase const>, std::owner_less<std::weak_ptr<KxBase const>>>> drawn;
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

bool KxGenerateParams::isEnabled(core::kernel::KxRoot const& root) const { return drawStatus.shouldDraw(root); }

bool KxGenerateParams::isEnabled(resource::representation::KxRepresentation const& representation) const {
  return drawStatus.shouldDraw(representation);
}

void KxGenerateParams::handleRepresentationState(core::kernel::KxRoot const& root) const {
  if (!representationStateCallback) return;
  if (auto const state = drawStatus.getRepresentationState(root)) representationStateCallback(root, *state);
}

ObjectInterface* KxGenerateParams::object(std::shared_ptr<core::kernel::KxRoot> root) {
  ObjectInterface* const handle = objectInterfaceFactory.objectInterface(root);
  if (!handle) return nullptr;
  recordDrawn(data, root);
  handle->set(std::shared_ptr<KxBase>(std::move(root)));
  return handle;
}

ObjectInterface* KxGenerateParams::objectConnectionLine(std::shared_ptr<core::kernel::KxProduct> product) {
  if (!connectionLineInterface) {
    reports::report(reports::generation::noConnectionLineInterface);
    return nullptr;
  }
  connectionLineInterface->set(std::shared_ptr<KxBase>(std::move(product)));
  return connectionLineInterface;
}

void KxGenerateParams::vCableToConnectionLineMapEntry(
    std::shared_ptr<core::productextension::KxRelConnectsWithRealizingElements> relation,
    std::shared_ptr<core::kernel::KxProduct const> product) const {
  if (cableToConnectionLine) cableToConnectionLine(std::move(relation), std::move(product));
}

Data const* KxGenerateParams::dataFromObject(std::shared_ptr<core::kernel::KxRoot> const& root) {
  if (!root) return nullptr;
  std::weak_ptr<KxBase const> const key = std::static_pointer_cast<KxBase const>(root);
  auto& record = drawnRecord();
  std::lock_guard lock(record.mutex);
  for (auto const& [model, roots] : record.drawn)
    if (roots.count(key) > 0) return model;
  return nullptr;
}

void KxGenerateParams::removeCache(Data const& model) {
  auto& record = drawnRecord();
  std::lock_guard lock(record.mutex);
  record.drawn.erase(&model);
}

void KxGenerateParams::recordDrawn(Data const& model, std::shared_ptr<KxBase const> const& root) {
  if (!root) return;
  auto& record = drawnRecord();
  std::lock_guard lock(record.mutex);
  record.drawn[&model].insert(root);
}

bool KxGenerateParams::wasDrawn(Data const& model, KxBase const& root) {
  std::weak_ptr<KxBase const> const key = root.weak_from_this();
  if (key.expired()) return false;
  auto& record = drawnRecord();
  std::lock_guard lock(record.mutex);
  auto const found = record.drawn.find(&model);
  return found != record.drawn.end() && found->second.count(key) > 0;
}

}  // namespace zol::kx
