// Hand-written members of KxCompositeCurveSegment, included into the generated
// class body.

/// The whole parent curve, turned round when SameSense is false; no value,
/// with a report, without a parent curve, and none when the parent has no 2D
/// points.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params) const override;
/// The same in 3D; always a list (possibly empty) when the parent is set.
std::optional<std::vector<zol::math::_3d::Point>> curve(KxParams const& params) const override;
/// ParentCurve.
std::shared_ptr<KxCurve const> getParentCurve() const override;
