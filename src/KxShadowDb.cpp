#include "KxShadowDb.h"

#include "Core/Kernel/KxRoot.h"
#include "Data.h"
#include "FrameworkReportTexts.h"
#include "KxCopySettings.h"

namespace zol::kx {

using core::kernel::KxRoot;

KxShadowDb::KxShadowDb() : m_data(std::make_shared<Data>()) {}

KxShadowDb::KxShadowDb(std::vector<std::shared_ptr<KxRoot>> shadowEntities, std::vector<std::shared_ptr<KxBase>> others)
    : m_shadowEntities(std::move(shadowEntities)), m_data(std::make_shared<Data>()) {
  for (auto& object : others) m_data->entityAdd(std::move(object), false);
}

bool KxShadowDb::mergeInto(Data& target) const {
  KxCopySettings settings;
  settings.m_targetData = target.shared_from_this();
  bool complete = true;
  for (auto const& shadow : m_shadowEntities) {
    auto counterpart = target.entityFromGuid(shadow->GlobalId());
    if (!counterpart) {
      complete = false;
      continue;
    }
    // A counterpart of another class than its shadow would be stored in
    // references typed for the shadow's class.
    if (typeid(*counterpart) != typeid(*shadow)) {
      reports::report(reports::copying::shadowCounterpartOfOtherClass);
      complete = false;
      continue;
    }
    settings.m_copyMap[shadow.get()] = std::move(counterpart);
  }
  if (!complete) {
    // Nothing was copied; the settings must not finish into the target.
    settings.m_targetData.reset();
    return false;
  }
  for (auto const& shadow : m_shadowEntities) {
    for (auto const& object : Data::getAllReferencedEntities(shadow)) {
      object->allocateAndQueueCopy(settings);
      settings.drainQueue();
    }
  }
  return true;
}

}  // namespace zol::kx
