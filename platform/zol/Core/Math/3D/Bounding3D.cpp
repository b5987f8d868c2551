/*
 * Maintains axis-aligned 3D boxes as a lower and an upper corner. Point sets and transformed boxes
 * all go through boxAround, which widens the empty box point by point. Unions and boxAround end in
 * the reporting two-corner constructor; intersectWith does not. Crossed corners therefore can
 * exist, and isValid is the test for them.
 */
#include "zol/Core/Math/3D/Bounding3D.h"

#include <limits>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::math::_3d {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr char kFunction[] = "zol::math::_3d::Bounding::Bounding";
constexpr char kFile[] = "Core/Math/3D/Bounding3D";

// Lower 1 against upper 0 is reversed, but a lower value of exactly kMax is let through as the
// mark of the empty box. A NaN on either side compares false and is not reported.
bool reversed(double lower, double upper) { return lower > upper && lower != kMax; }

void lowerTo(double& corner, double value) {
  if (value < corner) corner = value;
}
void raiseTo(double& corner, double value) {
  if (value > corner) corner = value;
}

// The empty box's corners lie at the far ends, so the first finite point sets both of them: x
// values 4 and then -1 give 4..4 and then -1..4.
template <class Points>
Extent boxAround(Points const& points) {
  Extent empty;
  Point lower = empty.lowerLeft(), upper = empty.upperRight();
  for (auto const& p : points) {
    lowerTo(lower.x, p.x), lowerTo(lower.y, p.y), lowerTo(lower.z, p.z);
    raiseTo(upper.x, p.x), raiseTo(upper.y, p.y), raiseTo(upper.z, p.z);
  }
  return Extent(lower, upper);
}

}  // namespace

Bounding::Bounding() : m_lowerLeft{kMax, kMax, kMax}, m_upperRight{-kMax, -kMax, -kMax} {}

Bounding::Bounding(Point const& lowerLeft, Point const& upperRight) : m_lowerLeft(lowerLeft), m_upperRight(upperRight) {
  if (!assert::Assert::isEnabled()) return;
  if (reversed(lowerLeft.x, upperRight.x)) assert::report(0, kFunction, kFile, 0, "LowerLeft is not left of UpperRight");
  if (reversed(lowerLeft.y, upperRight.y)) assert::report(0, kFunction, kFile, 0, "LowerLeft is not lower than UpperRight");
  if (reversed(lowerLeft.z, upperRight.z)) assert::report(0, kFunction, kFile, 0, "LowerLeft is not nearer than UpperRight");
}

bool Bounding::isValid() const {
  return m_lowerLeft.x <= m_upperRight.x && m_lowerLeft.y <= m_upperRight.y && m_lowerLeft.z <= m_upperRight.z;
}

void Bounding::uniteWith(Bounding const& other) {
  // Uniting with the empty box changes nothing, since its kMax never lowers a corner and its -kMax
  // never raises one. Two crossed boxes can still give a crossed union, which the constructor
  // reports.
  Point lower = m_lowerLeft, upper = m_upperRight;
  lowerTo(lower.x, other.m_lowerLeft.x), lowerTo(lower.y, other.m_lowerLeft.y), lowerTo(lower.z, other.m_lowerLeft.z);
  raiseTo(upper.x, other.m_upperRight.x), raiseTo(upper.y, other.m_upperRight.y), raiseTo(upper.z, other.m_upperRight.z);
  *this = Bounding(lower, upper);
}

void Bounding::uniteWith(Point const& p) { uniteWith(Bounding(p, p)); }

void Bounding::intersectWith(Bounding const& other) {
  // Cutting a finite box with the empty box gives the empty box, because kMax wins the raise and
  // -kMax wins the lowering.
  raiseTo(m_lowerLeft.x, other.m_lowerLeft.x), raiseTo(m_lowerLeft.y, other.m_lowerLeft.y),
      raiseTo(m_lowerLeft.z, other.m_lowerLeft.z);
  lowerTo(m_upperRight.x, other.m_upperRight.x), lowerTo(m_upperRight.y, other.m_upperRight.y),
      lowerTo(m_upperRight.z, other.m_upperRight.z);
}

bool Bounding::isOutside(Bounding const& other) const {
  // One separated axis is enough. The strict comparisons make 0..2 and 2..5 meet, because neither
  // 0 > 5 nor 2 < 2 holds.
  auto apart = [](double lowA, double upA, double lowB, double upB) { return lowA > upB || upA < lowB; };
  return apart(m_lowerLeft.x, m_upperRight.x, other.m_lowerLeft.x, other.m_upperRight.x) ||
         apart(m_lowerLeft.y, m_upperRight.y, other.m_lowerLeft.y, other.m_upperRight.y) ||
         apart(m_lowerLeft.z, m_upperRight.z, other.m_lowerLeft.z, other.m_upperRight.z);
}

std::array<Point, 8> Bounding::getCornerPoints() const {
  Point const& l = m_lowerLeft;
  Point const& u = m_upperRight;
  // Corner i + 4 lies directly above corner i, for i from 0 to 3.
  return {Point{l.x, l.y, l.z}, Point{u.x, l.y, l.z}, Point{u.x, u.y, l.z}, Point{l.x, u.y, l.z},
          Point{l.x, l.y, u.z}, Point{u.x, l.y, u.z}, Point{u.x, u.y, u.z}, Point{l.x, u.y, u.z}};
}

Bounding Bounding::transformExtent(Matrix const& m) const {
  // Without this return the empty box's corners, mixed from kMax and -kMax, would come back from
  // boxAround as a huge valid box even under the identity.
  if (!isValid()) return *this;
  auto corners = getCornerPoints();
  // All eight corners must be moved, as a rotation can bring a different one to each extreme. A
  // unit square in x and y turned 45 degrees about z spans about -0.71..0.71 in x and 0..1.41 in
  // y, so turning it back does not restore the original size.
  for (auto& c : corners) c = m.transform(c);
  return boxAround(corners);
}

std::optional<Extent> ExtentFactory::fromPoints(std::vector<Point> const& points) {
  if (points.empty()) return std::nullopt;
  return boxAround(points);
}
// A fixed array is never empty, so no optional is needed, and the two points may come in any
// order.
Extent ExtentFactory::fromPoints(std::array<Point, 2> const& points) { return boxAround(points); }
Extent ExtentFactory::fromPoints(std::array<Point, 8> const& points) { return boxAround(points); }

}  // namespace zol::math::_3d
