// Hand-written members of KxCompoundPlaneAngleMeasure, included into the generated class body.

KxCompoundPlaneAngleMeasure() = default;
/// The angle of decimalDegrees as four parts: degrees, minutes, seconds and
/// millionths of a second, each truncated toward zero and carrying the sign
/// of the angle (1.5 gives 1, 30, 0, 0; -1.5 gives -1, -30, 0, 0). A part
/// beyond the 32-bit range is held at the nearest end of it; NaN gives zeros.
explicit KxCompoundPlaneAngleMeasure(double decimalDegrees);

/// The angle in decimal degrees: degrees + minutes / 60 + seconds / 3600, and
/// the millionths of a second when there are exactly four parts; 0.0 for
/// fewer than three parts. Each part keeps its own sign.
double angleMeasure() const;
