// Hand-written members of KxRightCircularCylinder, included into the generated
// class body.

/// The discretised circle extruded by Height in the local frame, all side
/// faces soft; none when Height or Radius is not strictly positive.
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> buildFaceSet(KxParams const& params) const;
/// The face set under the valid position.
void draw(KxDrawParams const& params) const override;
/// Places the cylinder by its placement followed by `matrix`. A mirror is
/// taken out by reversing the local x axis (the solid is symmetric about its
/// axis); a scale equal in x and y scales Radius and the z scale Height. A new
/// placement object replaces Position, so a shared placement is never moved.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The local box (-r, -r, 0) to (r, r, Height), moved by Position.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The kernel cylinder moved by Position.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
