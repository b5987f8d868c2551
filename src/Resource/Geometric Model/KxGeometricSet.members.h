// Hand-written members of KxGeometricSet, included into the generated class
// body: its elements drawn, moved and bounded together.

void draw(KxDrawParams const& params) const override;
/// Openings cut no geometric set: the whole set is drawn beside what they
/// cut, as without them, handed to the sink as any item is.
void drawUncutParts(KxDrawParams const& params) const override;
/// Nothing: a geometric set gives a cut no kernel shape, and is not asked
/// for one.
std::vector<TopoDS_Shape> ocShapesToCut(KxParams const& params) const override;
/// Moves every element; an element listed twice is moved once.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The union of the elements' boxes; none when no element has one.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Annotation, GeometricSet.
zol::generate::draw::Representation representationGet() const override;
