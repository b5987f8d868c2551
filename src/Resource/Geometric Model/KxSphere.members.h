// Hand-written members of KxSphere, included into the generated class body.

/// The sphere about the local origin as latitude bands of triangles, the
/// band count from the discretisation; empty for no bands.
zol::generate::draw::TriangulatedFaceSetOpenGL getFaceSet(zol::math::CurveDiscretization const& discretization) const;
/// The triangles under Position.
void draw(KxDrawParams const& params) const override;
/// Places the sphere by its placement followed by `matrix`; a uniform scale
/// scales Radius, any other scale is refused with a report.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The cube around the centre with half-edge Radius.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The kernel sphere about Position's origin.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
