// Hand-written members of KxShellBasedSurfaceModel, included into the
// generated class body: the shells as one face set with shared vertices,
// drawn, bounded, moved and built.

/// All faces of all shells over one point list, each point object once;
/// none when a face has no indexed form (or is missing).
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> generatePolygonalFaceSet() const;
/// The one face set when there is one, else each shell by itself.
void draw(KxDrawParams const& params) const override;
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The union of the shells' boxes; none when no shell has one.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// Body, SurfaceModel.
zol::generate::draw::Representation representationGet() const override;
