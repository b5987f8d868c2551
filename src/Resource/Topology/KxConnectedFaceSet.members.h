// Hand-written members of KxConnectedFaceSet, included into the generated
// class body: the faces as one solid-kernel shape, as an indexed polygonal
// face set, drawn, bounded and moved.

/// The faces built on their surfaces or planes and sewn together, then
/// healed: one solid when they close up into a shell, else the healed shape
/// as it comes; nothing when no face could be made. A face that cannot be
/// made, for whatever reason, is reported and left out.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// The faces over one list of points, each point object once; none when a
/// face has no indexed form (a face on a surface, a loop other than a poly loop).
virtual std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> generatePolygonalFaceSet() const;
/// A single plain face is drawn as that face; polygonal faces as one indexed
/// face set; anything else needs a complex-geometry processor.
void draw(KxDrawParams const& params) const override;
/// The union of the faces' boxes; none when no face has one.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Moves every face; objects the faces share are moved once and stay shared.
void transform(zol::math::_3d::Matrix const& matrix) override;
