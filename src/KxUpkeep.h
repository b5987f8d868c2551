#pragma once
// The typed relationship setters: each change of a forward attribute that an
// inverse attribute partners removes the object from the inverses of what it
// no longer names and enters it into the inverses of what it names now. An
// inverse is only ever cleared when it names this very object, so a
// relationship that lets go never breaks another relationship's link.
//
// Ownership (a shared pointer to the object) is needed only to enter the
// object into an inverse, since inverses hold weak pointers. An object no
// shared pointer owns has nothing to leave: no inverse can name it but by an
// expired entry, which reads as nothing. So storing an empty value, clearing
// or erasing works on any object, and a value that designates an object is
// refused with std::bad_weak_ptr before anything changes.
// Included by the generated class sources and the member operations only.

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "HelperFunctions.h"
#include "KxAttributes.h"

namespace zol::kx::details {

/// True when a value of a forward attribute designates an object.
template <typename Value>
KX_LIBRARY_LOCAL bool designatesAny(Value const& value) {
  bool any = false;
  memberTargets(value, [&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const&) { any = true; });
  return any;
}

/// The owner of the object for entering it into inverses. An unowned object
/// gives null, or, when `enters` says it must be entered somewhere, throws
/// std::bad_weak_ptr.
inline std::shared_ptr<KxBase> upkeepSource(KxBase& object, bool enters) {
  std::shared_ptr<KxBase> source = object.weak_from_this().lock();
  if (!source && enters) throw std::bad_weak_ptr();
  return source;
}

/// Stores `value` through `change`, a store that cannot fail (values are
/// converted before), with the object leaving the inverses of the old value
/// and entering those of the new one.
template <typename Value, typename Change>
void changeWithUpkeep(KxBase& object, AttributeInfo const& attribute, Value const& value, Change&& change) {
  std::shared_ptr<KxBase> const source = upkeepSource(object, designatesAny(value));
  if (!source) {
    change();
    return;
  }
  unregisterTargets(source, attribute);
  change();
  registerTargets(source, attribute);
}

/// Empties a forward attribute with the same upkeep; never needs ownership.
template <typename Change>
void clearWithUpkeep(KxBase& object, AttributeInfo const& attribute, Change&& change) {
  if (std::shared_ptr<KxBase> const source = upkeepSource(object, false)) unregisterTargets(source, attribute);
  change();
}

template <typename E>
void registerElement(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, E const& element) {
  if (!source) return;
  memberTargets(element, [&](std::shared_ptr<KxBase> const& target, auto const&) { registerTarget(source, attribute, *target); });
}

template <typename E>
void unregisterElement(std::shared_ptr<KxBase> const& source, AttributeInfo const& attribute, E const& element) {
  if (!source) return;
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
  std::shared_ptr<KxBase> const source = upkeepSource(object, designatesAny(element));
  registerElement(source, attribute, element);
  auto& elements = listOf(list);
  KxBase const* const held = heldObject(element);
  bool const present = std::any_of(elements.begin(), elements.end(), [&](E const& e) { return heldObject(e) == held; });
  if (!present) elements.push_back(std::move(element));
}

/// List semantics: registered and appended, always.
template <typename List, typename E>
void pushBackWithUpkeep(KxBase& object, AttributeInfo const& attribute, List& list, E element) {
  std::shared_ptr<KxBase> const source = upkeepSource(object, designatesAny(element));
  registerElement(source, attribute, element);
  listOf(list).push_back(std::move(element));
}

/// Removes every element holding the element's object; the object's inverse
/// lets go only when the list held it.
template <typename E>
void eraseWithUpkeep(KxBase& object, AttributeInfo const& attribute, std::vector<E>& list, E const& element) {
  std::shared_ptr<KxBase> const source = upkeepSource(object, false);
  KxBase const* const held = heldObject(element);
  auto const removed = std::erase_if(list, [&](E const& e) { return heldObject(e) == held; });
  if (removed > 0) unregisterElement(source, attribute, element);
}
template <typename E>
void eraseWithUpkeep(KxBase& object, AttributeInfo const& attribute, std::optional<std::vector<E>>& list, E const& element) {
  if (list) eraseWithUpkeep(object, attribute, *list, element);
}

}  // namespace zol::kx::details
