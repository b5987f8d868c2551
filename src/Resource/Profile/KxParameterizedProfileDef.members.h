// Hand-written members of KxParameterizedProfileDef, included into the
// generated class body.

/// The one poly-curve of generateIndexedPolycurve.
std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> getAsIndexedPolyCurves(
    KxParams const& params) const override;
/// The outline of generateIndexedPolycurve's curve; empty when it gives none.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// Moves Position (creating it when unset); the identity changes nothing.
/// The dimensions of the outline stay as they are, reported when the matrix
/// scales: classes that scale theirs override this.
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// One planar face bounded by the discretised first poly-curve, the further
/// curves as holes; empty when the first curve gives no wire.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
/// The outline as one closed poly-curve made for the call.
virtual std::shared_ptr<resource::geometry::KxIndexedPolyCurve> generateIndexedPolycurve() const;

/// Position as a 2D matrix; the identity when Position is unset.
zol::math::_2d::Matrix validPosition() const;

protected:
/// Moves Position by the matrix (creating it when unset).
void movePosition(zol::math::_2d::Matrix const& matrix);

public:
