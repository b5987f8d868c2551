// Hand-written members of KxSweptDiskSolid, included into the generated class
// body: a disk or ring swept along the directrix, drawn as one face set whose
// sections meet on the mitre plane of every corner.

/// The swept face set; nothing, with a report, without Directrix, with a
/// radius that is not positive or an InnerRadius not below Radius.
/// StartParam and EndParam are not applied: the whole directrix is swept,
/// with a report when either is set off the end of the directrix's
/// parameter range.
void draw(KxDrawParams const& params) const override;
/// The directrix's box grown by Radius on every side; none without points.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Moves the directrix (a copy of it when other objects share it); the radii
/// stay.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Body, AdvancedSweptSolid.
zol::generate::draw::Representation representationGet() const override;

/// The points the disk is swept along.
virtual std::vector<zol::math::_3d::Point> getSweptDiskCurve(KxParams const& params) const;
