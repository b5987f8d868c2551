// Hand-written members of KxSweptAreaSolid, included into the generated class
// body.

/// Position's matrix, or the standard coordinate system (silently) when
/// Position is unset.
zol::math::_3d::Matrix validPosition() const;
/// Transforms the solid's profiles in their plane. Each profile is replaced by
/// a transformed copy, so a profile that other solids share stays as it is.
virtual void transformProfiles(zol::math::_2d::Matrix const& matrix);
