// Hand-written members of KxEllipse, included into the generated class body.
// SemiAxis1 lies along the placement's x axis, SemiAxis2 along its y axis;
// trimming parameters are the angles t of the points
// (SemiAxis1 cos t, SemiAxis2 sin t) in the placement.

/// An ellipse always closes.
bool isClosed(KxParams const& params) const override;
/// The placement keeps the plane z = 0 in itself.
bool is2d() const override;
/// The full ellipse placed in the xy plane once around, from angle 0 of its
/// own x axis, its start not repeated; none for an ellipse out of that plane
/// or with a semi-axis that is not positive (reported).
std::optional<std::vector<zol::math::_2d::Point>> closedCurve2dGet(KxParams const& params) const override;
/// The (trimmed) ellipse placed in the xy plane.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params,
                                                           std::optional<KxTrimmingSelect> trim1,
                                                           std::optional<KxTrimmingSelect> trim2,
                                                           bool reverse) const override;
std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                            std::optional<KxTrimmingSelect> trim2, bool reverse) const override;
/// The square around the centre with the larger semi-axis as half its side,
/// which holds the ellipse however it is turned.
std::optional<zol::math::_2d::Extent> planarBox(KxParams const& params) const override;
/// Moves the placement and scales the semi-axes; a mirror or a matrix that
/// scales its axes differently is refused with a report.
void transform(zol::math::_3d::Matrix const& matrix) override;

/// The trimmed ellipse in its own placement (centre at the origin): from the
/// angle of trim1 to that of trim2, counter-clockwise or, reversed,
/// clockwise. Empty for a semi-axis that is not positive and for two trims
/// that coincide (both reported).
std::vector<zol::math::_2d::Point> getUnpositionedCurve(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                        std::optional<KxTrimmingSelect> trim2, bool reverse) const;
/// The angle one trimming argument names on `ellipse` (centred at the
/// origin); a point is first brought into the placement by `inversePlacement`.
/// 0 when absent.
static double getTrimAngle(std::optional<KxTrimmingSelect> const& trim, zol::math::_2d::Ellipse const& ellipse,
                           zol::math::_3d::Matrix const& inversePlacement);
