#pragma once
// MemberOps for every kind of stored member, built from the member operations
// of HelperFunctions.h. Included by the generated class sources only.

#include <type_traits>

#include "HelperFunctions.h"
#include "KxAttributes.h"
#include "KxUpkeep.h"

// Everything below is instantiated by the generated class sources alone and
// reached by hosts only through the attribute tables: kept local to the
// library (see KxLibraryLocal.h).
#pragma GCC visibility push(hidden)

namespace zol::kx::details {

template <typename M>
concept ReadOnlyMember = requires(M& member) { Member<M>::clear(member); };

/// Stores a value, already converted, into the object's attribute, keeping
/// the inverses it partners in step.
template <typename M>
void storeWithUpkeep(KxBase& object, AttributeInfo const& attribute, M& member, M&& value) {
  if (attribute.partners.empty()) member = std::move(value);
  else changeWithUpkeep(object, attribute, value, [&] { member = std::move(value); });
}

template <typename M>
constexpr MemberOps makeMemberOps() {
  using Ops = Member<M>;
  MemberOps ops{};
  if constexpr (ReadOnlyMember<M>) {
    // Inverse attributes live in the object's inverse store, where a missing
    // slot reads as the empty value.
    ops.getLocal = [](void const* member, bool optional) {
      return Ops::toLocal(member ? *static_cast<M const*>(member) : emptyInverse<M>(), optional);
    };
    ops.forEach = [](void const* member, EntityCallback const& fn, zol::object::PropertyId const& id) {
      if (member) Ops::forEach(*static_cast<M const*>(member), fn, id);
    };
    ops.clear = [](void* member) {
      if (member) Ops::clear(*static_cast<M*>(member));
    };
    ops.registerSource = [](KxBase& holder, InverseKey key, std::shared_ptr<KxBase> const& source) {
      Ops::registerSource(holder.inverseSlotForWrite<M>(key), source);
    };
    ops.unregisterSource = [](void* member, std::shared_ptr<KxBase> const& source) {
      if (member) Ops::unregisterSource(*static_cast<M*>(member), source);
    };
  } else {
    ops.getLocal = [](void const* member, bool optional) { return Ops::toLocal(*static_cast<M const*>(member), optional); };
    ops.forEach = [](void const* member, EntityCallback const& fn, zol::object::PropertyId const& id) {
      Ops::forEach(*static_cast<M const*>(member), fn, id);
    };
    ops.getText = [](void const* member) { return Ops::getText(*static_cast<M const*>(member)); };
    ops.setText = [](KxBase& object, AttributeInfo const& attribute, std::string const& text) {
      auto* const member = static_cast<M*>(attribute.member(object));
      if (attribute.partners.empty()) return Ops::setText(*member, text);
      // Read into a copy, so that the upkeep sees the old value leave and the
      // new one arrive, as when the value is set directly.
      M parsed = *member;
      if (!Ops::setText(parsed, text)) return false;
      storeWithUpkeep(object, attribute, *member, std::move(parsed));
      return true;
    };
    ops.setLocal = [](KxBase& object, AttributeInfo const& attribute, LocalValue& value) {
      M converted{};
      Ops::fromLocal(value, converted, attribute.optional);
      storeWithUpkeep(object, attribute, *static_cast<M*>(attribute.member(object)), std::move(converted));
    };
    ops.compare = [](void const* a, void const* b, SkipPredicate const* skip) {
      return memberCompare(*static_cast<M const*>(a), *static_cast<M const*>(b), skip);
    };
    ops.assign = [](void* target, void const* source, KxCopySettings& settings) {
      Ops::copy(*static_cast<M*>(target), *static_cast<M const*>(source), settings);
    };
    ops.listed = Ops::listed;
    if constexpr (MayHoldObjects<M>::value) {
      ops.release = [](void* member, std::vector<std::shared_ptr<KxBase>>& pending) {
        auto& held = *static_cast<M*>(member);
        memberTargets(held, [&](std::shared_ptr<KxBase> const& object, auto const&) { pending.push_back(object); });
        held = M{};
      };
      ops.drop = [](void* member, ObjectPicker const& picks) { return Ops::drop(*static_cast<M*>(member), picks); };
    }
  }
  if constexpr (EnumerationClass<M>) {
    ops.enumeratedValues = &M::enumNames;
  } else if constexpr (requires { typename M::value_type; } ) {
    if constexpr (EnumerationClass<typename M::value_type> && std::is_same_v<M, std::optional<typename M::value_type>>)
      ops.enumeratedValues = &M::value_type::enumNames;
  }
  return ops;
}

/// One constant table of operations per member type.
// (The pragma above does not reach variable templates: named here.)
template <typename M>
KX_LIBRARY_LOCAL inline constexpr MemberOps memberOps = makeMemberOps<M>();

template <typename> struct MemberPointer;
template <typename C, typename M> struct MemberPointer<M C::*> {
  using Class = C;
  using Type = M;
};

/// The member that P points to, in an object of P's class.
template <auto P>
void const* field(KxBase const& object) {
  using Class = typename MemberPointer<decltype(P)>::Class;
  return &(static_cast<Class const&>(object).*P);
}

/// The identifier of the attribute whose name Name gives, made once.
template <std::string const& (*Name)()>
zol::object::PropertyId const& identifier() {
  static zol::object::PropertyId const id(Name());
  return id;
}

/// A table row of an explicit attribute: its member P and its name.
template <auto P, std::string const& (*Name)()>
constexpr AttributeInfo attribute(bool optional, std::span<Partner const> partners = {},
                                  std::unique_ptr<zol::unit::QuantityPresentationBase> (*presentation)(double) = nullptr) {
  return {Name,    &identifier<Name>, &memberOps<typename MemberPointer<decltype(P)>::Type>, &field<P>, optional, false,
          partners, presentation};
}

/// The inverse attribute named by Name in the object's inverse store; null
/// while it never held anything.
template <std::string const& (*Name)()>
void const* inverseField(KxBase const& object) {
  return object.inverseSlot(Name);
}

/// A table row of an inverse attribute held as an M.
template <typename M, std::string const& (*Name)()>
constexpr AttributeInfo inverse() {
  return {Name, &identifier<Name>, &memberOps<M>, &inverseField<Name>, true, true};
}

}  // namespace zol::kx::details

#pragma GCC visibility pop
