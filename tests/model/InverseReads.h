#pragma once
// Both ends of a relationship read back for comparison: the live objects an
// inverse attribute names, through the generic value, and the objects a
// forward list holds, in order. Compared by address, so a test says which
// objects, not which equal ones.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KxBase.h"

namespace testsupport {

using Objects = std::set<zol::kx::KxBase const*>;

/// The live objects an inverse attribute names, read through the typed value.
inline Objects inverse(zol::kx::KxBase const& holder, char const* attribute) {
  using zol::kx::LocalValue;
  LocalValue const value = holder.getLocalValue(attribute);
  Objects result;
  if (value.index() == LocalValue::EntityIndex) {
    result.insert(value.get<std::shared_ptr<zol::kx::KxBase>>().get());
  } else if (value.index() == LocalValue::ListIndex) {
    for (LocalValue const& element : value.get<LocalValue::List>()) {
      EXPECT_EQ(element.index(), LocalValue::EntityIndex);
      result.insert(element.get<std::shared_ptr<zol::kx::KxBase>>().get());
    }
  } else {
    EXPECT_EQ(value.index(), LocalValue::UnsetIndex) << attribute << " is no inverse attribute";
  }
  return result;
}

template <typename... T>
Objects objects(std::shared_ptr<T> const&... elements) {
  return Objects{elements.get()...};
}

/// The objects a list of references or of entity selects holds, in order;
/// null for an empty element.
template <typename E>
std::vector<zol::kx::KxBase const*> heldObjects(std::vector<E> const& list) {
  std::vector<zol::kx::KxBase const*> result;
  for (auto const& element : list) {
    if constexpr (requires { element.getEntity(); }) result.push_back(element.getEntity());
    else result.push_back(element.get());
  }
  return result;
}

template <typename... T>
std::vector<zol::kx::KxBase const*> list(std::shared_ptr<T> const&... elements) {
  return {elements.get()...};
}

}  // namespace testsupport
