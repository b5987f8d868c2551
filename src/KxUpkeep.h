#pragma once
// The typed relationship setters: each change of a forward attribute that an
// inverse attribute partners removes the object from the inverses of what it
// no longer names and enters it into the inverses of what it names now. An
// inverse is only ever cleared when it names this very object, so a
// relationship that lets go never breaks another relationship's link.
// Included by the generated class sources only.

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "HelperFunctions.h"
#include "KxAttributes.h"

namespace zol::kx::details {

template <typename E>
void registerElement(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, E const& element) {
  memberTargets(element, [&](std::shared_ptr<KxBase> const& target, auto const&) { registerTarget(source, attribute, *target); });
}

template <typename E>
void unregisterElement(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, E const& element) {
  memberTargets(element, [&](std::shared_ptr<KxBase> const& target, auto const&) { unregisterTarget(source, attribute, *target); });
}

/// The object an element of a relationship list stands for (null for none).
template <typename T>
KxBase const* heldObject(std::shared_ptr<T> const& element) {
  return element.get();
}
template <SelectClass S>
KxBase const* heldObject(S const& element) {
  if constexpr (requires { element.getEntity(); }) return element.getEntity();
  else return nullptr;
}

template <typename E>
std::vector<E>& listOf(std::vector<E>& list) {
  return list;
}
template <typename E>
std::vector<E>& listOf(std::optional<std::vector<E>>& list) {
  if (!list) list.emplace();
  return *list;
}

/// Set semantics: the element is registered (also when already held) and
/// appended unless an element holding the same object is there.
template <typename List, typename E>
void insertWithUpkeep(KxBase& object, AttributeInfo const& attribute, List& list, E element) {
  std::shared_ptr<KxBase> const source = object.shared_from_this();
  registerElement(source, attribute, element);
  auto& elements = listOf(list);
  KxBase const* const held = heldObject(element);
  bool const present = std::any_of(elements.begin(), elements.end(), [&](E const& e) { return heldObject(e) == held; });
  if (!present) elements.push_back(std::move(element));
}

/// List semantics: registered and appended, always.
template <typename List, typename E>
void pushBackWithUpkeep(KxBase& object, AttributeInfo const& attribute, List& list, E element) {
  std::shared_ptr<KxBase> const source = object.shared_from_this();
  registerElement(source, attribute, element);
  listOf(list).push_back(std::move(element));
}

/// Removes every element holding the element's object; the object's inverse
/// lets go only when the list held it.
template <typename E>
void eraseWithUpkeep(KxBase& object, AttributeInfo const& attribute, std::vector<E>& list, E const& element) {
  std::shared_ptr<KxBase> const source = object.shared_from_this();
  KxBase const* const held = heldObject(element);
  auto const removed = std::erase_if(list, [&](E const& e) { return heldObject(e) == held; });
  if (removed > 0) unregisterElement(source, attribute, element);
}
template <typename E>
void eraseWithUpkeep(KxBase& object, AttributeInfo const& attribute, std::optional<std::vector<E>>& list, E const& element) {
  if (list) eraseWithUpkeep(object, attribute, *list, element);
}

}  // namespace zol::kx::details
