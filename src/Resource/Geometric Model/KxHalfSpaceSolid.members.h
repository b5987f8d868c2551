// Hand-written members of KxHalfSpaceSolid, included into the generated class
// body.

/// What the solid-kernel half space is built from: a point of the base plane
/// and the plane's normal.
struct OcRepresentationData {
  OcRepresentationData(zol::math::_3d::Point point, zol::math::_3d::Vector normal);
  zol::math::_3d::Point point;
  zol::math::_3d::Vector normal;
};
