#pragma once
// The options and the state of one copy operation. A copy is iterative: a
// reference met while copying an object is mapped to a new, still empty copy
// and queued; the queue is drained newest first, so graphs of any depth and
// with cycles are copied without recursion and every source object at most
// once per settings object.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "KxBase.h"

namespace zol::kx {

class Data;

class KxCopySettings {
public:
  KxCopySettings();
  /// With a target model, adds the styled items of the copied representation
  /// items and the texture maps of the copied triangulated face sets to it.
  ~KxCopySettings();
  KxCopySettings(KxCopySettings const&) = delete;
  KxCopySettings& operator=(KxCopySettings const&) = delete;

  /// Maps the source model's geometric representation contexts onto equal
  /// contexts of the target, so that copies use the target's contexts.
  void initiateCopiedEntities(Data& target, Data const& source);

  /// Assigns queued (source, copy) pairs, newest first, until the queue is empty.
  void drainQueue();

  bool m_generateGuids = false;
  std::shared_ptr<Data> m_targetData;
  std::map<KxBase const*, std::shared_ptr<KxBase>> m_copyMap;
  std::function<bool(KxBase const& source, KxBase const& mapped)> m_reuseCopy;
  std::function<std::shared_ptr<KxBase>(KxBase const& source)> m_allocator;
  std::deque<std::pair<KxBase const*, KxBase*>> m_copyQueue;

private:
  void finish();
};

namespace details {
/// Reports a copy that is not of the class its reference needs.
void reportCopyOfWrongClass(KxBase const& copy);
}  // namespace details

/// The copy that stands for the referenced object; an empty reference stays
/// empty. A stand-in of another class (from an allocator or a mapping) is
/// refused with a report and gives an empty reference.
template <typename T>
std::shared_ptr<T> copyReference(T const& object, KxCopySettings& settings) {
  std::shared_ptr<KxBase> copy = object.allocateAndQueueCopy(settings);
  if (!copy) return {};
  auto typed = dynamicPointerCast<T>(copy);
  if (!typed) details::reportCopyOfWrongClass(*copy);
  return typed;
}

template <typename T>
std::shared_ptr<T> copyReference(std::shared_ptr<T> const& reference, KxCopySettings& settings) {
  if (!reference) return {};
  return copyReference(*reference, settings);
}

/// Same length and order; empty elements stay empty, an object held twice is
/// copied once and held twice.
template <typename T>
std::vector<std::shared_ptr<T>> copyReferences(std::vector<std::shared_ptr<T>> const& list,
                                               KxCopySettings& settings) {
  std::vector<std::shared_ptr<T>> copies;
  copies.reserve(list.size());
  for (auto const& element : list) copies.push_back(copyReference(element, settings));
  return copies;
}

template <typename T>
std::optional<std::vector<std::shared_ptr<T>>> copyReferences(
    std::optional<std::vector<std::shared_ptr<T>>> const& list, KxCopySettings& settings) {
  if (!list) return std::nullopt;
  return copyReferences(*list, settings);
}

}  // namespace zol::kx
