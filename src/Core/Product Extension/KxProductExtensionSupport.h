#pragma once
// Helpers shared by the hand-written members of several product extension
// classes: the steps of the operations that make a relationship on the
// model's behalf and attach both of its ends. Internal to the library's sources.

#include <memory>
#include <utility>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Product Extension/KxRelSpaceBoundary.h"
#include "KxClassSupport.h"

namespace zol::kx::core::productextension::support {

/// A new relationship R in `data`, with a new GlobalId, from `relating` to
/// `related`: the relating end set by `setRelating`, then `onCreate` (may be
/// empty), then the related end by `setRelated`. Both ends' shared pointers
/// are taken before anything is made, so an end that no shared pointer owns
/// (std::bad_weak_ptr) leaves the model as it was.
template <typename R, typename Relating, typename Related, typename OnCreate>
std::shared_ptr<R> relationshipBetween(Data& data, KxBase& relating, KxBase& related,
                                       void (R::*setRelating)(std::shared_ptr<Relating>),
                                       void (R::*setRelated)(std::shared_ptr<Related>), OnCreate const& onCreate) {
  auto from = core::kernel::support::selfOf<Relating>(relating);
  auto to = core::kernel::support::selfOf<Related>(related);
  auto relation = core::kernel::support::newRelationship<R>(data);
  ((*relation).*setRelating)(std::move(from));
  if (onCreate) onCreate(*relation);
  ((*relation).*setRelated)(std::move(to));
  return relation;
}

/// The relationship of the first entry of `held` while it still exists (a
/// later entry is never taken); else a new one made in `data` with a new
/// GlobalId, handed with `relating`'s own shared pointer (as Self, taken
/// before anything is made) to `attach`, which sets its relating end.
template <typename Self, typename R, typename Attach>
std::shared_ptr<R> firstOrNewRelationship(InverseSet<R> const& held, Data& data, KxBase& relating, Attach&& attach) {
  if (auto relation = core::kernel::support::firstEntry(held)) return relation;
  auto self = core::kernel::support::selfOf<Self>(relating);
  auto relation = core::kernel::support::newRelationship<R>(data);
  attach(relation, std::move(self));
  return relation;
}

/// Generates each space boundary of the set whose relationship still exists,
/// in set order.
inline void generateBoundaries(InverseSet<KxRelSpaceBoundary> const& boundaries, KxGenerateParams& params) {
  for (auto const& entry : boundaries)
    if (auto const boundary = entry.lock()) boundary->generate(params);
}

}  // namespace zol::kx::core::productextension::support
