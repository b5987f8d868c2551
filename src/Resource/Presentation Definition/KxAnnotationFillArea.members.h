// Hand-written members of KxAnnotationFillArea, included into the generated
// class body. The area draws itself as one polygon with holes; how it is
// filled or hatched is the sink's business.

/// One polygon: the outer boundary's points, then each inner boundary's.
void draw(KxDrawParams const& params) const override;
/// Moves the boundary curves themselves, each distinct curve once.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The outer boundary's box; the holes lie inside it.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Annotation, fill area.
zol::generate::draw::Representation representationGet() const override;
