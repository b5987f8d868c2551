// Hand-written members of KxConic, included into the generated class body.
// A conic lies in the plane of its Position; its parameter is the angle
// from the placement's x axis towards its y axis.

/// One turn, measured as a plane angle.
std::vector<ParametricSegment> parametricSegments() const override;

/// Moves the Position by a matrix that neither scales nor mirrors (refused,
/// with a report, otherwise). The new position is a new placement object.
void transform(zol::math::_3d::Matrix const& matrix) override;

protected:
/// Position becomes a new placement made from `matrix`.
void setPositionTransformation(zol::math::_3d::Matrix const& matrix);
/// Whether the trimming argument names something (an empty point names
/// nothing and counts as absent).
static bool trimGiven(std::optional<KxTrimmingSelect> const& trim);
/// The signed sweep from trim angle `start` to `end` (both in [0, 2pi)):
/// counter-clockwise, or clockwise when reversed; coinciding angles make a
/// full turn. `start` or `end` is moved by 2pi where the sense asks for it.
static double sweepBetween(double& start, double& end, bool reverse);

public:
