#pragma once
// The operations of the select classes that need the member operations:
// copying under copy settings, the select order and the conversion to and
// from attribute values. Included by the generated select sources only.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "HelperFunctions.h"
#include "KxAttributes.h"
#include "SelectSupport.h"
#include "zol/Core/Exception.h"

namespace zol::kx::details {

template <typename Variant, typename Fn>
void forEachAlternative(Fn&& fn) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (fn(std::integral_constant<std::size_t, I + 1>{}), ...);
  }(std::make_index_sequence<std::variant_size_v<Variant> - 1>{});
}

/// Calls fn(index, held value) for the alternative the select holds; nothing
/// for NotSet.
template <typename Variant, typename Fn>
void visitHeld(Variant const& value, Fn&& fn) {
  forEachAlternative<Variant>([&](auto index) {
    if (value.index() == decltype(index)::value) fn(index, std::get<decltype(index)::value>(value));
  });
}

template <typename T> struct IsReferenceList : std::false_type {};
template <typename T> struct IsReferenceList<std::vector<std::shared_ptr<T>>> : std::true_type {};

/// A defined type that holds a list of references (a set of property-set definitions).
template <typename T>
constexpr bool holdsReferenceList() {
  if constexpr (DefinedTypeClass<T>) return IsReferenceList<typename T::ValueType>::value;
  else return false;
}

/// The same alternative, with references mapped to their copies.
template <typename Variant>
Variant selectCopy(Variant const& source, KxCopySettings& settings) {
  Variant copy;
  visitHeld(source, [&](auto index, auto const& held) {
    using Alternative = std::decay_t<decltype(held)>;
    Alternative value{};
    Member<Alternative>::copy(value, held, settings);
    copy.template emplace<decltype(index)::value>(std::move(value));
  });
  return copy;
}

/// The held object, each object of a held set, or the targets of a nested
/// select, reported under the attribute id.
template <typename Variant>
void selectTargets(Variant const& value, EntityCallback const& fn, zol::object::PropertyId const& id) {
  visitHeld(value, [&](auto, auto const& held) {
    using Alternative = std::decay_t<decltype(held)>;
    if constexpr (IsSharedPtr<Alternative>::value) {
      if (held) fn(held, id);
    } else if constexpr (holdsReferenceList<Alternative>()) {
      for (auto const& object : held.value())
        if (object) fn(object, id);
    } else if constexpr (requires { held.forEachTarget(fn, id); }) {
      held.forEachTarget(fn, id);
    }
  });
}

/// A chosen object, or a nested select left without value, leaves NotSet; a
/// held set loses the chosen objects and keeps the order of the others, and
/// leaves NotSet as well when it loses its last one, empty places not counted
/// (such a set has at least one member).
template <typename Variant>
bool selectDrop(Variant& value, ObjectPicker const& picks) {
  bool dropped = false;
  bool emptied = false;
  std::visit(
      [&](auto& held) {
        using Alternative = std::decay_t<decltype(held)>;
        if constexpr (IsSharedPtr<Alternative>::value) {
          emptied = held && picks(*held);
        } else if constexpr (holdsReferenceList<Alternative>()) {
          dropped = Member<typename Alternative::ValueType>::drop(held.value(), picks);
          emptied = dropped && std::none_of(held.value().begin(), held.value().end(),
                                            [](auto const& member) { return member != nullptr; });
        } else if constexpr (requires { held.dropObjects(picks); }) {
          dropped = held.dropObjects(picks);
          emptied = dropped && held.type() == Alternative::Types::NotSet;
        }
      },
      value);
  if (emptied) value.template emplace<0>();
  return dropped || emptied;
}

/// The alternatives in tag order, NotSet last; within one alternative by its
/// value. Lists of references compare by the addresses of their objects.
/// Negative, zero or positive as a orders before, with or after b.
template <typename Variant>
int selectCompare(Variant const& a, Variant const& b) {
  // Index 0 (NotSet) is the last tag.
  auto const tag = [](Variant const& v) { return v.index() == 0 ? std::variant_size_v<Variant> : v.index(); };
  if (tag(a) != tag(b)) return tag(a) < tag(b) ? -1 : 1;
  int result = 0;
  visitHeld(a, [&](auto index, auto const& x) {
    using Alternative = std::decay_t<decltype(x)>;
    auto const& y = std::get<decltype(index)::value>(b);
    if constexpr (holdsReferenceList<Alternative>()) {
      result = lexicographicCompare(x.value(), y.value(), [](auto const& p, auto const& q) {
        return std::less<>()(p.get(), q.get()) ? -1 : std::less<>()(q.get(), p.get()) ? 1 : 0;
      });
    } else {
      result = memberCompare(x, y, nullptr);
    }
  });
  return result;
}

/// NotSet reads as unset, an entity alternative as its object, a nested
/// select as that select's value, a value as its value with "Ifc" + the
/// alternative's name as type name.
template <typename Variant, std::size_t N>
LocalValue selectGetLocalValue(Variant const& value, std::array<char const*, N> const& names) {
  LocalValue result{Unset{}};
  visitHeld(value, [&](auto index, auto const& held) {
    using Alternative = std::decay_t<decltype(held)>;
    if constexpr (IsSharedPtr<Alternative>::value) {
      result = LocalValue(std::shared_ptr<KxBase>(held));
    } else if constexpr (SelectClass<Alternative>) {
      result = held.getLocalValue();
    } else {
      result = Member<Alternative>::toLocal(held, false);
      result.setTypeName("Ifc" + std::string(names[decltype(index)::value - 1]));
    }
  });
  return result;
}

/// Takes an attribute value: a value alternative by the value's type name,
/// then the nested selects in order, then the first entity alternative whose
/// class the object belongs to. False leaves the select as it was.
template <typename Select, typename Variant>
bool selectSetLocalValue(Variant& target, LocalValue value) {
  return takesValue([&] {
    auto const& typeName = value.typeName();
    bool taken = false;
    if (typeName && typeName->size() >= 3) {
      if (auto const type = Select::enumFromName(typeName->c_str() + 3)) {
        forEachAlternative<Variant>([&](auto index) {
          constexpr std::size_t I = decltype(index)::value;
          using Alternative = std::variant_alternative_t<I, Variant>;
          if constexpr (!IsSharedPtr<Alternative>::value && !SelectClass<Alternative>) {
            if (static_cast<std::size_t>(*type) + 1 != I) return;
            Alternative converted{};
            Member<Alternative>::fromLocal(value, converted, false);
            target.template emplace<I>(std::move(converted));
            taken = true;
          }
        });
        if (taken) return true;
      }
    }
    forEachAlternative<Variant>([&](auto index) {
      constexpr std::size_t I = decltype(index)::value;
      using Alternative = std::variant_alternative_t<I, Variant>;
      if constexpr (SelectClass<Alternative>) {
        if (taken) return;
        Alternative nested;
        if (nested.setLocalValue(value)) {
          target.template emplace<I>(std::move(nested));
          taken = true;
        }
      }
    });
    if (taken || value.index() != LocalValue::EntityIndex) return taken;
    auto const& object = value.get<std::shared_ptr<KxBase>>();
    if (!object) return false;
    forEachAlternative<Variant>([&](auto index) {
      constexpr std::size_t I = decltype(index)::value;
      using Alternative = std::variant_alternative_t<I, Variant>;
      if constexpr (IsSharedPtr<Alternative>::value) {
        using Entity = typename Alternative::element_type;
        if (taken || !object->isOfClass<Entity>()) return;
        target.template emplace<I>(std::static_pointer_cast<Entity>(object));
        taken = true;
      }
    });
    return taken;
  });
}

}  // namespace zol::kx::details
