// Hand-written members of KxAxis2Placement3D, included into the generated
// class body.

/// Empties Axis (the placement's z axis is then the default one).
void clearAxis();
/// Empties RefDirection (the placement's x axis is then the default one).
void clearRefDirection();

/// RefDirection made perpendicular to `zAxis` and of unit length: the x axis
/// of the placement whose z axis is `zAxis`. RefDirection is not changed.
/// Reports a missing or null RefDirection, a null `zAxis` and a RefDirection
/// parallel to it, and still gives a vector: for a parallel RefDirection the
/// (near) zero vector of the cross products. Without RefDirection the default
/// x axis (1, 0, 0) stands in for it.
zol::math::_3d::Vector refDirectionAdjustedToBeOrthonormalTo(zol::math::_3d::Vector const& zAxis) const;
