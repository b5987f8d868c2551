// Hand-written members of KxLine, included into the generated class body.
// The line runs through Pnt along the vector Dir; the parameter t names the
// point Pnt + t * Dir, so parameters count multiples of the whole vector
// (Orientation times Magnitude), not lengths.

/// A line through `point` along `vector`; new point and vector objects.
KxLine(zol::math::_2d::Point const& point, zol::math::_2d::Vector const& vector);
KxLine(zol::math::_3d::Point const& point, zol::math::_3d::Vector const& vector);
/// A line from `from` to `to`: through `from` along to - from.
KxLine(zol::math::_2d::Point const& from, zol::math::_2d::Point const& to);
KxLine(zol::math::_3d::Point const& from, zol::math::_3d::Point const& to);

/// One stretch of length 1: the parameter counts multiples of Dir.
std::vector<ParametricSegment> parametricSegments() const override;

/// A line never closes.
bool isClosed(KxParams const& params) const override;
/// Point and vector both without z (point tolerance).
bool is2d() const override;
/// Two points: the start (Pnt, the point of a parameter, or a given point)
/// and the end (Pnt + Dir by default), swapped when reversed.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params,
                                                           std::optional<KxTrimmingSelect> trim1,
                                                           std::optional<KxTrimmingSelect> trim2,
                                                           bool reverse) const override;
std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                            std::optional<KxTrimmingSelect> trim2, bool reverse) const override;
/// The unbounded kernel line through Pnt along Dir's orientation. Its
/// parameter is the distance along the line: the point of line parameter t
/// is at kernel parameter t * |Dir|.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;

/// The stretch from Pnt to Pnt + Dir.
void draw(KxDrawParams const& params) const override;
/// The box of Pnt and Pnt + Dir.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Gives the line a new point and a new vector at their moved places (the old
/// ones may be shared with other items); both become two-dimensional when
/// the moved line lies in the plane z = 0.
void transform(zol::math::_3d::Matrix const& matrix) override;
