// Hand-written members of KxCircle, included into the generated class body.
// Trimming parameters are angles in radians from the placement's x axis;
// trimming points are turned into such angles about the centre.

/// A circle always closes.
bool isClosed(KxParams const& params) const override;
/// Centre in the plane z = 0 and the plane's normal along z (either sense).
bool is2d() const override;
/// The full circle once around, from angle 0 of the model's x axis.
std::optional<std::vector<zol::math::_2d::Point>> closedCurve2dGet(KxParams const& params) const override;
/// The arc from trim1 to trim2 (counter-clockwise in the circle's own plane,
/// clockwise reversed); the whole circle without trimming.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params,
                                                           std::optional<KxTrimmingSelect> trim1,
                                                           std::optional<KxTrimmingSelect> trim2,
                                                           bool reverse) const override;
std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                            std::optional<KxTrimmingSelect> trim2, bool reverse) const override;
/// The kernel circle in the placement's plane; throws std::invalid_argument
/// for a mirroring placement, which the kernel's axes cannot hold.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;
/// The square around the circle in the xy plane.
std::optional<zol::math::_2d::Extent> planarBox(KxParams const& params) const override;
/// Moves the placement and scales the radius; a matrix that scales its axes
/// differently is refused with a report.
void transform(zol::math::_3d::Matrix const& matrix) override;

private:
/// Start angle and signed sweep of the arc asked for; none when the trims
/// coincide (after a report from `site`).
std::optional<std::pair<double, double>> arcAngles(std::optional<KxTrimmingSelect> const& trim1,
                                                   std::optional<KxTrimmingSelect> const& trim2, bool reverse,
                                                   reports::ReportSite const& site) const;
/// The angle one trimming argument names; 0 when absent.
double trimAngle(std::optional<KxTrimmingSelect> const& trim) const;
/// Whether Radius is usable; reported from `site` when it is not.
bool radiusValid(reports::ReportSite const& site) const;

public:
