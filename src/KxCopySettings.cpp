/*
 * Runs a deep copy as a work list instead of by recursion. allocateAndQueueCopy gives a reference
 * its copy and queues the pair; drainQueue later fills the copies with doAssign, which receives
 * the settings so that references met there can be queued in turn. The settings hold the state
 * both steps share, so one object used for several deepCopy calls keeps the earlier copies mapped.
 * With a target model, the destructor finishes by copying the companions of the mapped objects.
 */
#include "KxCopySettings.h"

#include <exception>
#include <string>
#include <vector>

#include "Data.h"
#include "FrameworkReportTexts.h"
#include "KxAttributes.h"
#include "KxValueCopy.h"
#include "Property.h"
#include "zol/Core/Assert/Assert.h"

namespace zol::kx {

// --- KxBase: the entry points of the protocol --------------------------------

std::shared_ptr<KxBase> KxBase::allocateAndQueueCopy(KxCopySettings& settings) const {
  auto const mapped = settings.m_copyMap.find(this);
  if (mapped != settings.m_copyMap.end()) {
    // A mapping turned down by m_reuseCopy is not replaced: try_emplace below leaves the first
    // copy in the map, and the new copy serves only this reference.
    if (!settings.m_reuseCopy || settings.m_reuseCopy(*this, *mapped->second)) return mapped->second;
  }
  if (settings.m_allocator) {
    if (auto standIn = settings.m_allocator(*this)) return standIn;
  }
  auto copy = doAllocateCopy();
  if (!copy) return {};
  // Mapped while still empty, so that a cycle back to this object finds the copy instead of
  // allocating another.
  settings.m_copyMap.try_emplace(this, copy);
  settings.m_copyQueue.emplace_back(this, copy.get());
  if (settings.m_targetData) settings.m_targetData->entityAdd(copy, false);
  return copy;
}

std::shared_ptr<KxBase> KxBase::deepCopy(KxCopySettings& settings) const {
  auto result = allocateAndQueueCopy(settings);
  settings.drainQueue();
  return result;
}

std::shared_ptr<KxBase> KxBase::deepCopy() const {
  KxCopySettings settings;
  return deepCopy(settings);
}

std::shared_ptr<KxBase> KxBase::shallowCopy() const {
  auto copy = doAllocateCopy();
  if (copy) details::copyValueAttributesWithIdentity(*copy, *this);
  return copy;
}

// --- KxCopySettings ----------------------------------------------------------

KxCopySettings::KxCopySettings() = default;

KxCopySettings::~KxCopySettings() {
  if (!m_targetData) return;
  // A destructor must not throw: what the finishing step throws is reported.
  try {
    finish();
  } catch (std::exception const& failure) {
    reports::report(reports::copying::finishFailed, failure.what());
  }
}

void KxCopySettings::drainQueue() {
  while (!m_copyQueue.empty()) {
    // The pair is taken by value and removed first, because doAssign can queue more pairs at the
    // same end.
    auto const [source, copy] = m_copyQueue.back();
    m_copyQueue.pop_back();
    copy->doAssign(*source, *this);
    copy->updateInverseAttributes();
  }
}

void KxCopySettings::finish() {
  // copyCompanions gets the settings and can extend m_copyMap; the loop covers just the entries
  // present at the start.
  auto const snapshot = m_copyMap;
  for (auto const& [source, copy] : snapshot)
    if (copy) source->copyCompanions(*copy, *this);
  m_copyQueue.clear();
  m_allocator = nullptr;
  m_reuseCopy = nullptr;
  m_copyMap.clear();
  m_targetData.reset();
}

void KxCopySettings::initiateCopiedEntities(Data& target, Data const& source) {
  auto const shared = [](Data const& model) {
    std::vector<std::shared_ptr<KxBase>> found;
    for (auto const& object : model.m_entities)
      if (object->sharedWithCopyTarget()) found.push_back(object);
    return found;
  };
  auto const targetObjects = shared(target);
  if (targetObjects.empty()) return;
  auto const sourceObjects = shared(source);
  for (auto const& targetObject : targetObjects) {
    for (auto const& sourceObject : sourceObjects) {
      if (details::compareObjects(*sourceObject, *targetObject, nullptr) == 0) {
        m_copyMap[sourceObject.get()] = targetObject;
        break;
      }
    }
  }
}

void details::reportCopyOfWrongClass(KxBase const& copy) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string const message = std::string("A copy of class '") + copy.className() + "' does not fit the reference";
  reports::report(reports::copying::copyOfWrongClass, message);
}

}  // namespace zol::kx
