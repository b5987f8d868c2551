#pragma once
// The arc flags of an outline, one list per loop.

#include <variant>
#include <vector>

#include "Resource/Profile/KxProfileSupport.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx {

/// The outline's flags, one list per loop with one flag per point, made first
/// from its single flag (false when it has none) when it holds no lists yet.
/// A caller appending a loop appends its flags to the returned lists.
inline std::vector<std::vector<bool>>& edgeFlagsPerContour(zol::generate::draw::Profile2D& profile) {
  resource::profile::support::edgeFlagsPerContour(profile);
  return std::get<std::vector<std::vector<bool>>>(profile.edgeInformation);
}

}  // namespace zol::kx
