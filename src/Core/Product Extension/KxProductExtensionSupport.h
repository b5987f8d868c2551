#pragma once
// Helpers that several classes of the product extension share.

#include "Core/Product Extension/KxRelSpaceBoundary.h"
#include "KxClassSupport.h"

namespace zol::kx::core::productextension::support {

/// Generates each space boundary of the set whose relationship still exists,
/// in set order.
inline void generateBoundaries(InverseSet<KxRelSpaceBoundary> const& boundaries, KxGenerateParams& params) {
  for (auto const& entry : boundaries)
    if (auto const boundary = entry.lock()) boundary->generate(params);
}

}  // namespace zol::kx::core::productextension::support
