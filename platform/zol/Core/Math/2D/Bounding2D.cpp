/*
 * Keeps axis-aligned 2D boxes as two corners and grows, cuts and compares them. Unions and
 * fromPoints work on copies of the corners and finish in the two-corner constructor, which reports
 * reversed axes, while intersectWith edits the corners in place and so bypasses that check.
 * Starting from the empty box spares the min/max steps a special case for the first element.
 */
#include "zol/Core/Math/2D/Bounding2D.h"

#include <limits>

#include "zol/Core/Assert/Assert.h"

namespace zol::math::_2d {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr char kFunction[] = "zol::math::_2d::Bounding::Bounding";
constexpr char kFile[] = "Core/Math/2D/Bounding2D";

// A lower value of exactly kMax is exempt, so corners copied from the empty box pass the
// constructor without a report.
bool reversed(double lower, double upper) { return lower > upper && lower != kMax; }
void lowerTo(double& corner, double value) {
  if (value < corner) corner = value;
}
void raiseTo(double& corner, double value) {
  if (value > corner) corner = value;
}

}  // namespace

Bounding::Bounding() : m_lowerLeft{kMax, kMax}, m_upperRight{-kMax, -kMax} {}

Bounding::Bounding(Point const& lowerLeft, Point const& upperRight) : m_lowerLeft(lowerLeft), m_upperRight(upperRight) {
  if (!assert::Assert::isEnabled()) return;
  if (reversed(lowerLeft.x, upperRight.x)) assert::report(0, kFunction, kFile, 0, "LowerLeft is not left of UpperRight");
  if (reversed(lowerLeft.y, upperRight.y)) assert::report(0, kFunction, kFile, 0, "LowerLeft is not lower than UpperRight");
}

bool Bounding::isValid() const { return m_lowerLeft.x <= m_upperRight.x && m_lowerLeft.y <= m_upperRight.y; }

void Bounding::uniteWith(Bounding const& other) {
  Point lower = m_lowerLeft, upper = m_upperRight;
  lowerTo(lower.x, other.m_lowerLeft.x), lowerTo(lower.y, other.m_lowerLeft.y);
  raiseTo(upper.x, other.m_upperRight.x), raiseTo(upper.y, other.m_upperRight.y);
  *this = Bounding(lower, upper);
}

// A point counts as a box of zero size: the empty box united with (2, 3) becomes the valid flat
// box from (2, 3) to (2, 3).
void Bounding::uniteWith(Point const& p) { uniteWith(Bounding(p, p)); }

void Bounding::intersectWith(Bounding const& other) {
  // Disjoint boxes leave crossed corners: x ranges 0..2 and 5..7 give lower 5 and upper 2, which
  // isValid then rejects.
  raiseTo(m_lowerLeft.x, other.m_lowerLeft.x), raiseTo(m_lowerLeft.y, other.m_lowerLeft.y);
  lowerTo(m_upperRight.x, other.m_upperRight.x), lowerTo(m_upperRight.y, other.m_upperRight.y);
}

bool Bounding::isOutside(Bounding const& other) const {
  return m_lowerLeft.x > other.m_upperRight.x || m_upperRight.x < other.m_lowerLeft.x ||
         m_lowerLeft.y > other.m_upperRight.y || m_upperRight.y < other.m_lowerLeft.y;
}

std::optional<Extent> ExtentFactory::fromPoints(std::vector<Point> const& points) {
  if (points.empty()) return std::nullopt;
  Extent empty;
  Point lower = empty.lowerLeft(), upper = empty.upperRight();
  for (auto const& p : points) {
    lowerTo(lower.x, p.x), lowerTo(lower.y, p.y);
    raiseTo(upper.x, p.x), raiseTo(upper.y, p.y);
  }
  return Extent(lower, upper);
}

}  // namespace zol::math::_2d
