// Hand-written members of KxFixedReferenceSweptAreaSolid, included into the
// generated class body: the profile swept along the directrix with its x
// axis kept towards FixedReference, drawn as face sets.

/// One face set per closed profile, placed by Position; empty, with a
/// report, without Directrix or SweptArea. StartParam and EndParam are
/// reported and the whole directrix is swept.
std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> generateFaceSet(KxDrawParams const& params) const;
/// Draws every face set of generateFaceSet.
void draw(KxDrawParams const& params) const override;
/// The directrix's box grown by the profile's reach on every side (for a
/// vertical directrix with FixedReference along x, the profile's box stacked
/// along it), placed by Position; none without Directrix, SweptArea or boxes.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Body, SweptSolid.
zol::generate::draw::Representation representationGet() const override;
