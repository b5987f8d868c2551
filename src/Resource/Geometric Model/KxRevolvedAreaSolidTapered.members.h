// Hand-written members of KxRevolvedAreaSolidTapered, included into the
// generated class body: the revolution that blends from SweptArea into
// EndSweptArea, drawn and sewn into a kernel solid from the same face sets.

/// One face set per pair of start and end profiles, their rings blending
/// from one into the other, capped at both ends; a pair whose loops or
/// points do not correspond is reported and left out.
void draw(KxDrawParams const& params) const override;
/// One kernel solid per pair of start and end profiles, sewn from the face
/// set that draw gives for the pair (in the parameters' discretisation) and
/// placed by Position; the same checks and reports as draw.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// The revolution of the box around both profiles.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Body, AdvancedSweptSolid.
zol::generate::draw::Representation representationGet() const override;

protected:
/// Moves both profiles (copies of them) in their plane.
void transformProfiles(zol::math::_2d::Matrix const& matrix) override;

public:
