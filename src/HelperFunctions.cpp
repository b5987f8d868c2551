#include "HelperFunctions.h"

#include <algorithm>
#include <cmath>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::details {

zol::object::PropertyId const& anyAttribute() {
  static zol::object::PropertyId const none("");
  return none;
}

void reportNoTextOfObject() { reports::report(reports::helper::referenceAsText); }
void reportNoObjectFromText() { reports::report(reports::helper::referenceFromText); }
void reportNoListFromText() { reports::report(reports::helper::listFromText); }

std::optional<std::string> Member<FixedPoint>::getText(FixedPoint const& value) {
  return zol::math::_3d::Point{value.values[0], value.values[1], value.values[2]}.toString();
}

bool Member<FixedPoint>::less(FixedPoint const& a, FixedPoint const& b) {
  double const tolerance = zol::math::Epsilon::current().point();
  for (std::size_t i = 0; i < 3; ++i) {
    if (std::abs(a.values[i] - b.values[i]) > tolerance) return a.values[i] < b.values[i];
  }
  return false;
}

}  // namespace zol::kx::details
