// Hand-written members of KxGeometricSet, included into the generated class
// body: its elements drawn, moved and bounded together.

void draw(KxDrawParams const& params) const override;
/// Moves every element; an element listed twice is moved once.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The union of the elements' boxes; none when no element has one.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Annotation, GeometricSet.
zol::generate::draw::Representation representationGet() const override;
