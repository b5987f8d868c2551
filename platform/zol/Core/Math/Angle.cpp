#include "zol/Core/Math/Angle.h"

#include <cmath>
#include <numbers>

namespace zol::math {

double Angle::calculateModulusTwoTimesPI(double a) {
  constexpr double twoPi = 2.0 * std::numbers::pi;
  double r = std::fmod(a, twoPi);
  if (r < 0.0) r += twoPi;
  return r >= twoPi ? 0.0 : r;  // -tiny + 2*pi may round up to 2*pi
}

}  // namespace zol::math
