#pragma once
// MemberOps for every kind of stored member, built from the member operations
// of HelperFunctions.h. Included by the generated class sources only.

#include <type_traits>

#include "HelperFunctions.h"
#include "KxAttributes.h"

namespace zol::kx::details {

template <typename M>
concept ReadOnlyMember = requires(M& member) { Member<M>::clear(member); };

template <typename M>
constexpr MemberOps makeMemberOps() {
  using Ops = Member<M>;
  MemberOps ops{};
  ops.getLocal = [](void const* member, bool optional) { return Ops::toLocal(*static_cast<M const*>(member), optional); };
  ops.forEach = [](void const* member, EntityCallback const& fn, zol::object::PropertyId const& id) {
    Ops::forEach(*static_cast<M const*>(member), fn, id);
  };
  if constexpr (ReadOnlyMember<M>) {
    ops.clear = [](void* member) { Ops::clear(*static_cast<M*>(member)); };
    ops.registerSource = [](void* member, std::shared_ptr<KxBase> const& source) {
      Ops::registerSource(*static_cast<M*>(member), source);
    };
    ops.unregisterSource = [](void* member, std::shared_ptr<KxBase> const& source) {
      Ops::unregisterSource(*static_cast<M*>(member), source);
    };
  } else {
    ops.targets = [](void const* member, EntityCallback const& fn) {
      memberTargets(*static_cast<M const*>(member), fn);
    };
    ops.getText = [](void const* member) { return Ops::getText(*static_cast<M const*>(member)); };
    ops.setText = [](void* member, std::string const& text) { return Ops::setText(*static_cast<M*>(member), text); };
    ops.setLocal = [](KxBase& object, AttributeInfo const& attribute, LocalValue& value) {
      M converted{};
      Ops::fromLocal(value, converted, attribute.optional);
      auto* const member = static_cast<M*>(attribute.member(object));
      if (attribute.partners.empty()) *member = std::move(converted);
      else changeWithUpkeep(object, attribute, [&] { *member = std::move(converted); });
    };
    ops.less = [](void const* a, void const* b) { return Ops::less(*static_cast<M const*>(a), *static_cast<M const*>(b)); };
    ops.lessSkip = [](void const* a, void const* b, SkipPredicate const& skip) {
      return Ops::lessSkip(*static_cast<M const*>(a), *static_cast<M const*>(b), skip);
    };
    ops.assign = [](void* target, void const* source, KxCopySettings& settings) {
      Ops::copy(*static_cast<M*>(target), *static_cast<M const*>(source), settings);
    };
    ops.listed = Ops::listed;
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
template <typename M>
inline constexpr MemberOps memberOps = makeMemberOps<M>();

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

/// A table row of an inverse attribute.
template <auto P, std::string const& (*Name)()>
constexpr AttributeInfo inverse() {
  return {Name, &identifier<Name>, &memberOps<typename MemberPointer<decltype(P)>::Type>, &field<P>, true, true};
}

}  // namespace zol::kx::details
