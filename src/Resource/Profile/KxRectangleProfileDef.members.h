// Hand-written members of KxRectangleProfileDef, included into the generated
// class body.

/// The way a contour runs.
enum class Orientation { Clockwise = 0, CounterClockwise = 1 };

/// The four corner arcs of a rounded rectangle in the order a contour visits
/// them, where the first starts and the (equal) sweep of each, in radians.
struct ArcsInCyclicOrder {
  ArcsInCyclicOrder() = default;
  /// Corners of the rectangle around `origin` with unit axes `u` and `v`;
  /// reported and all zeros for an unknown orientation.
  ArcsInCyclicOrder(zol::math::_2d::Point const& origin, zol::math::_2d::Vector const& u,
                    zol::math::_2d::Vector const& v, double xDimHalf, double yDimHalf, double roundingRadius,
                    Orientation orientation);
  std::array<zol::math::_2d::Point, 4> centers{};
  double startAngle = 0.0;
  double sweepAngle = 0.0;
};

/// LL, LR, UR, UL around validPosition (the reverse for Clockwise).
std::vector<zol::math::_2d::Point> contourWithSharpCorners(double xDimHalf, double yDimHalf,
                                                           Orientation orientation) const;
/// Fills `profile` with one contour with four corners rounded by the radius,
/// or a circle when the radius is both halves.
void contourWithRoundedCorners(zol::generate::draw::Profile2D& profile, double xDimHalf, double yDimHalf,
                               double roundingRadius, Orientation orientation,
                               zol::math::CurveDiscretization const& discretization) const;
void contourWithRoundedCornersThatIsCircular(zol::generate::draw::Profile2D& profile,
                                             zol::math::_2d::Point const& centre, double roundingRadius,
                                             zol::math::_2d::Vector const& xAxis, Orientation orientation,
                                             zol::math::CurveDiscretization const& discretization) const;
void contourWithRoundedCornersThatIsNotCircular(zol::generate::draw::Profile2D& profile,
                                                zol::math::_2d::Point const& origin,
                                                zol::math::_2d::Vector const& xAxis,
                                                zol::math::_2d::Vector const& yAxis, double xDimHalf,
                                                double yDimHalf, double roundingRadius, Orientation orientation,
                                                zol::math::CurveDiscretization const& discretization) const;

/// The four sharp corners, counter-clockwise, single flag false.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// One four-line curve in the profile's axes, placed by Position.
std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> getAsIndexedPolyCurves(
    KxParams const& params) const override;
/// Moves Position, then sets XDim and YDim to the lengths of the mapped sides.
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// The box of the four outer corners under Position, rotation included.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

protected:
/// XDim, reported when not positive.
double XDimAssert() const;
/// YDim, reported when not positive.
double YDimAssert() const;
/// Places curves written in the profile's own axes by Position.
void placeCurves(std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> const& curves) const;
/// Writes the four-line rectangle X by Y around (0, 0), counter-clockwise.
static void writeSharpRectangle(resource::geometry::KxIndexedPolyCurve& curve, double xDim, double yDim);
/// Writes the X by Y rectangle around (0, 0) with corners rounded by r,
/// counter-clockwise.
static void writeRoundedRectangle(resource::geometry::KxIndexedPolyCurve& curve, double xDim, double yDim, double r);

public:

/// Refuses lengths that are not strictly positive, so that no degenerate
/// outline reaches the solid kernel.
std::string_view geometryRefusal() const override;
