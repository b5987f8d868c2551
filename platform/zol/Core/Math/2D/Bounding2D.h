#pragma once
// Axis-aligned 2D box; Extent is the same type. The default box is the empty
// one. Same rules as the 3D box (see Bounding3D.h).
// Open -> choice: reports name the file "Core/Math/2D/Bounding2D", line 0.

#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math::_2d {

class Bounding {
public:
  Bounding();  // the empty box, built without report
  Bounding(Point const& lowerLeft, Point const& upperRight);

  Point const& lowerLeft() const { return m_lowerLeft; }
  Point const& upperRight() const { return m_upperRight; }

  bool isValid() const;
  void uniteWith(Bounding const& other);
  void uniteWith(Point const& p);
  void intersectWith(Bounding const& other);
  bool isOutside(Bounding const& other) const;

private:
  Point m_lowerLeft;
  Point m_upperRight;
};

using Extent = Bounding;

struct ExtentFactory {
  static std::optional<Extent> fromPoints(std::vector<Point> const& points);  // none for no points
};

}  // namespace zol::math::_2d
