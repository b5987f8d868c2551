/*
 * Implements the non-template parts of the member operations: the shared empty attribute name, the
 * reports for unsupported text forms, and the text and order of FixedPoint. The order has two
 * modes, chosen per thread by the lifetime of ExactCoordinateOrder objects.
 */
#include "HelperFunctions.h"
#include "FrameworkReportTexts.h"
#include "KxCoordinateOrder.h"

#include <algorithm>
#include <cmath>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::details {

zol::object::PropertyId const& anyAttribute() {
  // Created on the first call and kept until the program ends, so the returned reference stays
  // valid for callers.
  static zol::object::PropertyId const none("");
  return none;
}

void reportNoTextOfObject() { reports::report(reports::helper::referenceAsText); }
void reportNoObjectFromText() { reports::report(reports::helper::referenceFromText); }
void reportNoListFromText() { reports::report(reports::helper::listFromText); }

std::optional<std::string> Member<FixedPoint>::getText(FixedPoint const& value) {
  return zol::math::_3d::Point{value.values[0], value.values[1], value.values[2]}.toString();
}

namespace {
bool& exactCoordinateOrderOnThisThread() {
  // Each thread has its own flag, so an exact scope on one thread does not change comparisons on
  // another.
  thread_local bool exact = false;
  return exact;
}
}  // namespace

// Remembers the earlier state rather than assuming false, so when an inner scope ends inside an
// outer one, the order stays exact.
ExactCoordinateOrder::ExactCoordinateOrder() : m_previous(exactCoordinateOrderOnThisThread()) {
  exactCoordinateOrderOnThisThread() = true;
}
ExactCoordinateOrder::~ExactCoordinateOrder() { exactCoordinateOrderOnThisThread() = m_previous; }
bool ExactCoordinateOrder::active() { return exactCoordinateOrderOnThisThread(); }

// Within the point tolerance the order is no strict weak order; containers
// that order by value compare inside an ExactCoordinateOrder, where the
// numbers order exactly (NaN last, as everywhere).
bool Member<FixedPoint>::less(FixedPoint const& a, FixedPoint const& b) {
  if (ExactCoordinateOrder::active()) {
    for (std::size_t i = 0; i < 3; ++i) {
      // Both directions are tested, because only when neither number is less does the next
      // coordinate decide.
      if (realLess(a.values[i], b.values[i])) return true;
      if (realLess(b.values[i], a.values[i])) return false;
    }
    return false;
  }
  // With a tolerance of 1, the x values 0 and 0.8 tie, as do 0.8 and 1.6, yet 0 orders before 1.6.
  // Such ties do not carry over, which is why sorted containers need the exact branch.
  double const tolerance = zol::math::Epsilon::current().point();
  for (std::size_t i = 0; i < 3; ++i) {
    if (std::abs(a.values[i] - b.values[i]) > tolerance) return a.values[i] < b.values[i];
  }
  return false;
}

}  // namespace zol::kx::details
