// Hand-written members of KxCurve, included into the generated class body.

/// How a stretch of a curve's parameter is measured: as a plain number, or as
/// a plane angle (in radians).
enum ParameterType { Scalar = 0, PlaneAngle = 1 };

/// One stretch of a curve's parameter range: its length and how it is measured.
using ParametricSegment = std::pair<double, ParameterType>;

/// The stretches of the curve's parameter range, in order along the curve.
/// Trim parameters are converted with them.
virtual std::vector<ParametricSegment> parametricSegments() const = 0;

/// A parameter of this curve given in the model's units (plane angles in the
/// plane-angle unit whose SI value, in radians, is `planeAngleUnit`) as the
/// curve's own parameter, and back. A curve of one angular stretch just
/// scales; otherwise the stretches are walked in order, each converted on its
/// own; a value beyond the last stretch gives the end of the range.
double convertParameterToSi(double value, double planeAngleUnit) const;
double convertParameterFromSi(double value, double planeAngleUnit) const;
