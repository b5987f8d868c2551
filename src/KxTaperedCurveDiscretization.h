#pragma once
// KxTaperedCurveDiscretization: a curve discretisation for the two profiles of
// a tapered swept solid. In a first pass it records every radius asked for; in
// a second pass it answers the n-th request with the n-th recorded radius, so
// that corresponding arcs of the two profiles are cut into the same number of
// segments and their points pair up one by one.

#include <cstddef>
#include <memory>
#include <vector>

#include "zol/Core/Math/CurveDiscretization.h"

namespace zol::kx {

class KxTaperedCurveDiscretization : public zol::math::CurveDiscretization {
public:
  /// The base settings of `base`; not collecting, nothing recorded, replay at 0.
  explicit KxTaperedCurveDiscretization(zol::math::CurveDiscretization const& base);

  /// While collecting, records the radius; otherwise replaces it by the next
  /// recorded one (reporting when none is left). Then the base count.
  std::size_t numberOfCircleSegments(double radius) const override;
  /// A copy with the same settings, recorded radii, switch and replay position.
  std::unique_ptr<zol::math::CurveDiscretization> copy() const override;

  // The two-pass protocol sets these directly; they change inside the const
  // count because the interface's count is const.
  mutable bool collectRadii = false;
  mutable std::vector<double> radii;
  mutable std::size_t replayIndex = 0;
};

}  // namespace zol::kx
