// Hand-written members of KxRevolvedAreaSolidTapered, included into the
// generated class body: the revolution that blends from SweptArea into
// EndSweptArea. Its kernel shape is the plain revolution of SweptArea.

/// One face set per pair of start and end profiles, their rings blending
/// from one into the other, capped at both ends; a pair whose loops or
/// points do not correspond is reported and left out.
void draw(KxDrawParams const& params) const override;
/// The revolution of the box around both profiles.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Body, AdvancedSweptSolid.
zol::generate::draw::Representation representationGet() const override;

protected:
/// Moves both profiles (copies of them) in their plane.
void transformProfiles(zol::math::_2d::Matrix const& matrix) override;

public:
