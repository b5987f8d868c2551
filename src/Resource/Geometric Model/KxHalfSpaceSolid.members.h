// Hand-written members of KxHalfSpaceSolid, included into the generated class
// body: the half space as a solid-kernel solid, its finite form for clipping,
// its (absent) box and its transformation.

/// What the solid-kernel half space is built from: a point of the base plane
/// and the plane's unit normal, turned so that it points into the material.
struct OcRepresentationData {
  OcRepresentationData(zol::math::_3d::Point point, zol::math::_3d::Vector normal);
  zol::math::_3d::Point point;
  zol::math::_3d::Vector normal;
};

/// The base plane's point and the normal into the material; none, with a
/// report, when BaseSurface is not a plane. A plane without Position stands
/// for z = 0 with normal +z (reported).
std::optional<OcRepresentationData> setupOcRepresentationData() const;

/// The unbounded half-space solid: one shape, null when the kernel fails
/// (reported); empty without setup data.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// The solid that clipping cuts with, for a cut item whose box has the
/// diagonal `diameter`. A plain half space gives its unbounded solid.
virtual std::vector<TopoDS_Shape> ocRepresentationForClipping(double diameter, KxParams const& params) const;
/// A half space is unbounded: never a box.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Moves the base surface (a copy of it when other objects share it).
void transform(zol::math::_3d::Matrix const& matrix) override;

protected:
/// The half space on the plane through `location` with its material on the
/// side `direction` points to; null when the kernel fails (reported).
TopoDS_Solid ocHalfSpaceSolid(zol::math::_3d::Point const& location, zol::math::_3d::Vector const& direction) const;
/// Moves the base surface, which must be set.
void transformBaseSurface(zol::math::_3d::Matrix const& matrix);

public:
