#pragma once
// Axis-aligned box; Extent is the same type. The default box is the empty one:
// lower corner at +M, upper at -M on every axis (M the largest finite double).
//
// Open -> choices: accessor names lowerLeft()/upperRight(); uniteWith(Point) for
// growth by a point; intersectWith stores its result directly (no report; boxes
// that do not meet give an invalid box); corner order of getCornerPoints;
// transformExtent returns an invalid box unchanged. Reports use line 0.

#include <array>
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math::_3d {

class Matrix;

class Bounding {
public:
  Bounding();  // the empty box, built without report
  // Stores both corners unchanged; reports (when enabled) every axis on which the
  // lower coordinate exceeds the upper one, unless it is the empty box's +M.
  Bounding(Point const& lowerLeft, Point const& upperRight);

  Point const& lowerLeft() const { return m_lowerLeft; }
  Point const& upperRight() const { return m_upperRight; }

  // lower <= upper on every axis; a flat box is valid, NaN is not.
  bool isValid() const;
  void uniteWith(Bounding const& other);
  void uniteWith(Point const& p);
  void intersectWith(Bounding const& other);
  // True when the boxes do not meet on some axis; touching boxes meet.
  bool isOutside(Bounding const& other) const;
  // Bottom face counter-clockwise from (xmin, ymin, zmin), then the top face.
  std::array<Point, 8> getCornerPoints() const;
  // The axis-aligned box of the eight moved corners.
  Bounding transformExtent(Matrix const& m) const;

private:
  Point m_lowerLeft;
  Point m_upperRight;
};

using Extent = Bounding;

// Boxes around points: every coordinate lowers the lower corner where it is less
// and raises the upper corner where it is greater (a NaN changes nothing).
struct ExtentFactory {
  static std::optional<Extent> fromPoints(std::vector<Point> const& points);  // none for no points
  static Extent fromPoints(std::array<Point, 2> const& points);
  static Extent fromPoints(std::array<Point, 8> const& points);
};

}  // namespace zol::math::_3d

namespace zol::math {
using ExtentFactory = _3d::ExtentFactory;
}
