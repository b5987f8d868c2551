// Hand-written members of KxSweptDiskSolidPolygonal, included into the
// generated class body: the polyline directrix with its corners rounded by
// FilletRadius.

/// The directrix as an indexed poly-curve: lines between the corners and,
/// with FilletRadius, an arc of that radius in every corner.
std::shared_ptr<resource::geometry::KxIndexedPolyCurve> getDirectrixAsIndexedPolyCurve() const;
/// The filleted directrix discretised by the caller's parameters.
std::vector<zol::math::_3d::Point> getSweptDiskCurve(KxParams const& params) const override;
