#pragma once
// Boxes that may be missing, united.

#include <optional>

#include "zol/Core/Math/3D/Bounding3D.h"

namespace zol::kx::geometrykernel {

/// Unites `box` into `united`: nothing happens without a box; the first box
/// is taken as it is.
inline void uniteOptionalBox(std::optional<zol::math::_3d::Extent>& united,
                             std::optional<zol::math::_3d::Extent> const& box) {
  if (!box) return;
  if (united)
    united->uniteWith(*box);
  else
    united = box;
}

}  // namespace zol::kx::geometrykernel
