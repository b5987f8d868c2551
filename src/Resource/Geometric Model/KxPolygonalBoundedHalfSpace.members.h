// Hand-written members of KxPolygonalBoundedHalfSpace, included into the
// generated class body.

/// What the bounded half space is built from: the extrusion direction of its
/// boundary, the boundary's position, a point of the base plane and the
/// plane's normal.
struct OcRepresentationData {
  OcRepresentationData(zol::math::_3d::Vector extrusion, zol::math::_3d::Matrix position, zol::math::_3d::Point point,
                       zol::math::_3d::Vector normal);
  zol::math::_3d::Vector extrusion;
  zol::math::_3d::Matrix position;
  zol::math::_3d::Point point;
  zol::math::_3d::Vector normal;
};
