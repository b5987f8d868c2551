#pragma once
// Plane angles, in radians.

namespace zol::math {

struct Angle {
  // a modulo 2*pi, in [0, 2*pi).
  static double calculateModulusTwoTimesPI(double a);
};

}  // namespace zol::math
