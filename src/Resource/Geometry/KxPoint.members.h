// Hand-written members of KxPoint, included into the generated class body.
// What every point answers about its position; the classes that hold their
// coordinates themselves override these. The versions here report that the
// class has no such answer and give a neutral one.

/// Whether the point lies in the xy plane.
virtual bool is2d() const;
/// The point's coordinates; the origin when the class has none of its own.
virtual zol::math::_3d::Point getPoint() const;
/// The point's x and y.
virtual zol::math::_2d::Point getPoint2d() const;
/// 2 or 3; 3 when the class has no dimension of its own.
virtual std::int32_t getDimension() const;
/// Openings cut no point: the whole point is drawn beside what they cut, as
/// without them, handed to the sink as any item is.
void drawUncutParts(KxDrawParams const& params) const override;
/// Nothing: a point gives a cut no kernel shape, and is not asked for one.
std::vector<TopoDS_Shape> ocShapesToCut(KxParams const& params) const override;
