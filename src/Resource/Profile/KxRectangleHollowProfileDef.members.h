// Hand-written members of KxRectangleHollowProfileDef, included into the
// generated class body.

/// What the outline is drawn from: half the outer sizes, the wall thickness
/// and the fillet radii that are in use.
struct ProfileData {
  ProfileData(resource::measure::KxPositiveLengthMeasure halfXDim, resource::measure::KxPositiveLengthMeasure halfYDim,
              resource::measure::KxPositiveLengthMeasure wallThickness,
              std::optional<resource::measure::KxPositiveLengthMeasure> innerFilletRadius,
              std::optional<resource::measure::KxPositiveLengthMeasure> outerFilletRadius);
  resource::measure::KxPositiveLengthMeasure halfXDim;
  resource::measure::KxPositiveLengthMeasure halfYDim;
  resource::measure::KxPositiveLengthMeasure wallThickness;
  std::optional<resource::measure::KxPositiveLengthMeasure> innerFilletRadius;
  std::optional<resource::measure::KxPositiveLengthMeasure> outerFilletRadius;
};

/// The outer contour counter-clockwise and the wall's inner side as a
/// clockwise hole, each with sharp or filleted corners.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// The outer curve, then the inner one (clockwise), placed by Position.
std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> getAsIndexedPolyCurves(
    KxParams const& params) const override;
/// The rectangle's move; WallThickness and the fillet radii stay, reported
/// when the matrix scales.
void transform2d(zol::math::_2d::Matrix const& matrix) override;

private:
/// The dimensions the outline uses; fillet radii within the point tolerance
/// of 0 count as absent. Reported on while reports are enabled.
ProfileData profileDataAssert() const;
/// Reports every rule the dimensions break, in a fixed order.
void assertThatProfileDataIsValid(double xDimHalf, double yDimHalf, double wallThickness,
                                  std::optional<double> innerFilletRadius,
                                  std::optional<double> outerFilletRadius) const;

public:
