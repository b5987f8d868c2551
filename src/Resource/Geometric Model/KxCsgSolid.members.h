// Hand-written members of KxCsgSolid, included into the generated class body.
// Every operation goes to the item at the root of the tree.

/// The boolean result or primitive at the root; null, with a report, when the
/// tree root is not set.
std::shared_ptr<resource::geometry::KxRepresentationItem> getRepresentationItemNonConst() const;
std::shared_ptr<resource::geometry::KxRepresentationItem const> getRepresentationItem() const;

/// Hands the root item to the sink, which draws it like any item.
void draw(KxDrawParams const& params) const override;
void transform(zol::math::_3d::Matrix const& matrix) override;
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Body, CSG.
zol::generate::draw::Representation representationGet() const override;
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
