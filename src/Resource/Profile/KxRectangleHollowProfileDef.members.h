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
