// The exact move of a cut's operands near the origin (NearOrigin.h).

#include "GeometryKernel/NearOrigin.h"

#include <cmath>
#include <optional>

#include <gp_XYZ.hxx>

namespace zol::kx::geometrykernel {

std::optional<gp_XYZ> nearOriginMove(gp_XYZ const& centre) {
  gp_XYZ by;
  for (int axis = 1; axis <= 3; ++axis) {
    double const steps = std::round(centre.Coord(axis) / nearOriginStep);
    if (!std::isfinite(steps)) return std::nullopt;
    by.SetCoord(axis, steps * nearOriginStep);
  }
  if (by.X() == 0.0 && by.Y() == 0.0 && by.Z() == 0.0) return std::nullopt;
  return by;
}

}  // namespace zol::kx::geometrykernel
