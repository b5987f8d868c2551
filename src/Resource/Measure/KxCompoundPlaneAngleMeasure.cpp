// KxCompoundPlaneAngleMeasure: between the four-part form of an angle and decimal degrees.

#include "Resource/Measure/KxCompoundPlaneAngleMeasure.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zol::kx::resource::measure {

namespace {
// Truncation toward zero into 32 bits. Beyond that range a plain conversion
// would be undefined, so such parts are held at the nearest end and NaN is 0.
std::int64_t compoundAnglePart(double value) {
  if (std::isnan(value)) return 0;
  double const truncated = std::trunc(value);
  if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(truncated);
}
}  // namespace

KxCompoundPlaneAngleMeasure::KxCompoundPlaneAngleMeasure(double decimalDegrees) {
  double rest = decimalDegrees;
  std::int64_t const degrees = compoundAnglePart(rest);
  rest -= static_cast<double>(degrees);
  std::int64_t const minutes = compoundAnglePart(rest * 60.0);
  rest -= static_cast<double>(minutes) / 60.0;
  std::int64_t const seconds = compoundAnglePart(rest * 3600.0);
  rest -= static_cast<double>(seconds) / 3600.0;
  // 3.6e9 millionths of a second make one degree.
  std::int64_t const millionths = compoundAnglePart(rest * 3.6e9);
  value() = {degrees, minutes, seconds, millionths};
}

double KxCompoundPlaneAngleMeasure::angleMeasure() const {
  auto const& parts = value();
  if (parts.size() < 3) return 0.0;
  double angle = static_cast<double>(parts[0]) + static_cast<double>(parts[1]) / 60.0 +
                 static_cast<double>(parts[2]) / 3600.0;
  // Only the complete four-part form carries millionths; a longer list is no
  // compound angle of the schema, and its further parts are not read.
  if (parts.size() == 4) angle += static_cast<double>(parts[3]) / 3.6e9;
  return angle;
}

}  // namespace zol::kx::resource::measure
