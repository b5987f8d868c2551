#include "KxCopySettings.h"

#include <exception>
#include <string>
#include <vector>

#include "Data.h"
#include "Property.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Presentation Appearance/KxIndexedTextureMap.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Utilities/CopyValueAttributes.h"
#include "zol/Core/Assert/Assert.h"

namespace zol::kx {

using resource::geometry::KxRepresentationItem;
using resource::geometricmodel::KxTriangulatedFaceSet;
using resource::representation::KxGeometricRepresentationContext;

// --- KxBase: the entry points of the protocol --------------------------------

std::shared_ptr<KxBase> KxBase::allocateAndQueueCopy(KxCopySettings& settings) const {
  auto const mapped = settings.m_copyMap.find(this);
  if (mapped != settings.m_copyMap.end()) {
    if (!settings.m_reuseCopy || settings.m_reuseCopy(*this, *mapped->second)) return mapped->second;
  }
  if (settings.m_allocator) {
    if (auto standIn = settings.m_allocator(*this)) return standIn;
  }
  auto copy = doAllocateCopy();
  if (!copy) return {};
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
  if (copy) utilities::copyValueAttributes(*copy, *this);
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
    auto const [source, copy] = m_copyQueue.back();
    m_copyQueue.pop_back();
    copy->doAssign(*source, *this);
    copy->updateInverseAttributes();
  }
}

void KxCopySettings::finish() {
  auto const snapshot = m_copyMap;
  for (auto const& [source, copy] : snapshot) {
    if (!copy) continue;
    if (source->isOfClass<KxRepresentationItem>() && copy->isOfClass<KxRepresentationItem>()) {
      if (auto styledItem = static_cast<KxRepresentationItem const*>(source)->StyledByItem().lock())
        styledItem->deepCopy(*this);
    }
    if (source->isOfClass<KxTriangulatedFaceSet>() && copy->isOfClass<KxTriangulatedFaceSet>()) {
      for (auto const& entry : static_cast<KxTriangulatedFaceSet const*>(source)->HasTextures())
        if (auto textureMap = entry.lock()) textureMap->deepCopy(*this);
    }
  }
  m_copyQueue.clear();
  m_allocator = nullptr;
  m_reuseCopy = nullptr;
  m_copyMap.clear();
  m_targetData.reset();
}

void KxCopySettings::initiateCopiedEntities(Data& target, Data const& source) {
  using Context = KxGeometricRepresentationContext;
  auto const [targetBegin, targetEnd] = target.rangeFromId(Context::classIndexFirst, Context::classIndexLast);
  if (targetBegin == targetEnd) return;
  auto const [sourceBegin, sourceEnd] = source.rangeFromId(Context::classIndexFirst, Context::classIndexLast);
  for (auto t = targetBegin; t != targetEnd; ++t) {
    auto const& targetContext = static_cast<Context const&>(**t);
    for (auto s = sourceBegin; s != sourceEnd; ++s) {
      auto const& sourceContext = static_cast<Context const&>(**s);
      if (!(sourceContext < targetContext) && !(targetContext < sourceContext)) {
        m_copyMap[s->get()] = *t;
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
