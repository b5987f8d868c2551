// Hand-written members of KxShell, included into the generated class body:
// the geometric operations of the shell it holds. Holding none (NotSet, or an
// alternative without an object) gives no shapes, no box, and draws and
// moves nothing.

/// The held shell as a connected face set; empty when there is none.
std::shared_ptr<KxConnectedFaceSet const> getAsConnectedFaceSet() const;
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const;
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const;
/// Hands the held shell to the drawing interface as a surface.
void draw(KxDrawParams const& params) const;
/// Moves the held shell.
void transform(zol::math::_3d::Matrix const& matrix);
