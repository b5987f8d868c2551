// Hand-written members of KxFaceBasedSurfaceModel, included into the
// generated class body: the connected face sets drawn, bounded, moved and
// built one after the other. Empty members are reported and passed over.

void draw(KxDrawParams const& params) const override;
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The union of the members' boxes; none when no member has one.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Every member's shapes, in member order.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
