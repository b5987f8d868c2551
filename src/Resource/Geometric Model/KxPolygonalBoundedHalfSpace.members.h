// Hand-written members of KxPolygonalBoundedHalfSpace, included into the
// generated class body: the finite solid that clipping cuts with, and moving
// the boundary with the half space.

/// What the bounded half space is built from: the extrusion direction of its
/// boundary (turned to the material side), the boundary's position, a point
/// of the base plane and the plane's normal into the material.
struct OcRepresentationData {
  OcRepresentationData(zol::math::_3d::Vector extrusion, zol::math::_3d::Matrix position, zol::math::_3d::Point point,
                       zol::math::_3d::Vector normal);
  zol::math::_3d::Vector extrusion;
  zol::math::_3d::Matrix position;
  zol::math::_3d::Point point;
  zol::math::_3d::Vector normal;
};

/// The half space's data with the boundary's position and extrusion; none,
/// with a report, when the boundary would be extruded within the plane.
std::optional<OcRepresentationData> setupOcRepresentationData() const;
/// Position's matrix; the standard system, with a report, without Position.
zol::math::_3d::Matrix validPosition() const;
/// The unbounded form is not available: reported, no shapes.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// The boundary on the base plane extruded into the material by 1.1 times
/// `diameter`: one solid; none for a diameter that is not positive or when
/// the prism cannot be built.
std::vector<TopoDS_Shape> ocRepresentationForClipping(double diameter, KxParams const& params) const override;
/// Moves the base surface and the boundary's position.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Moves Position by `matrix`; a mirror is taken over by the boundary curve,
/// so that Position stays right-handed.
void transformPolygonalBoundary(zol::math::_3d::Matrix const& matrix);
/// How much longer than the cut item's diagonal the prism reaches.
static double finalSafetyFactorOnExtrusionDepth() { return 1.1; }

private:
TopoDS_Shape ocRepresentationFromBooleanCommonOfHalfSpaceWithFinitePrism(double diameter, KxParams const& params) const;

public:
