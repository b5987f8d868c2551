// Hand-written members of KxManifoldSolidBrep, included into the generated
// class body: the outer shell drawn, as a solid and moved.

/// Hands Outer to the drawing interface as a surface.
void draw(KxDrawParams const& params) const override;
/// Outer sewn into a solid.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// True: a brep is a clip object that parameters may leave out.
bool isFaceSetOrBrep() const override;
/// Moves Outer.
void transform(zol::math::_3d::Matrix const& matrix) override;
