// Hand-written members of KxArbitraryClosedProfileDef, included into the
// generated class body.

/// The closed 2D outline of OuterCurve as one loop, straight edges; empty
/// when OuterCurve is not set. An outer curve that is not closed is reported
/// and closed by the segment from its last point back to its first; one with
/// fewer than three distinct points gives no outline.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// Moves OuterCurve itself (the curve object, shared or not).
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// One planar face bounded by OuterCurve's discretised wire.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
/// The kernel curve of OuterCurve, through the memoizer; empty, with a
/// report, when OuterCurve is not set.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;

protected:
/// The planar box of OuterCurve.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;
/// The closed 2D outline of a bounding curve. A curve that is not closed is
/// closed by the segment from its last point back to its first (closedHere
/// is set, for the caller to report); one with fewer than three distinct
/// points gives none.
static std::optional<std::vector<zol::math::_2d::Point>> closedOutline(geometry::KxCurve const& curve,
                                                                      KxParams const& params, bool& closedHere);

public:
