// Hand-written members of KxGeometricSetSelect: the geometric operations of
// the curve, point or surface it holds. Holding none (NotSet, or an
// alternative without an object) draws and moves nothing and has no box.

/// The held curve, point or surface; empty when there is none.
std::shared_ptr<resource::geometry::KxRepresentationItem> getAsRepresentationItem();
std::shared_ptr<resource::geometry::KxRepresentationItem const> getAsRepresentationItem() const;
/// Hands the held item to the drawing interface as a surface.
void draw(KxDrawParams const& params) const;
void transform(zol::math::_3d::Matrix const& matrix);
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const;
