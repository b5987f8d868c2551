// Hand-written members of KxPolygonalFaceSet, included into the generated
// class body.

/// The points of one face: its outer loop and, for a face with voids, its
/// inner loops, in the order the face lists them.
struct FaceLoops {
  std::vector<zol::math::_3d::Point> outer;
  std::vector<std::vector<zol::math::_3d::Point>> inners;
};

/// The loops of the face at position `face` of Faces: each 1-based index of
/// the face, taken through PnIndex when that is set, into the points of
/// Coordinates. No value for a position beyond Faces or an empty entry there;
/// without Coordinates a report; an index that names no element is refused
/// with the "Illegal index" report and the face gives no value.
std::optional<FaceLoops> facePoints(std::size_t face) const;
