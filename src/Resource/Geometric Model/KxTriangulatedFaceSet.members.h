// Hand-written members of KxTriangulatedFaceSet, included into the generated
// class body.

/// A copied face set brings along its styled item and its texture maps.
void copyCompanions(KxBase const& copy, KxCopySettings& settings) const override;

/// The three corners of the triangle at position `triangle` of CoordIndex: its
/// 1-based indices, taken through PnIndex when that is set, into the points of
/// Coordinates. No value for a position beyond CoordIndex; without Coordinates
/// a report; an index that names no element is refused with the "Illegal
/// index" report and nothing is read.
std::optional<std::array<zol::math::_3d::Point, 3>> trianglePoints(std::size_t triangle) const;

/// The normals at the three corners of that triangle: its CoordIndex entries
/// index Normals as they index the points. No value while Normals is unset or
/// the position lies beyond CoordIndex; an index that names no normal is
/// refused with the "Illegal index" report.
std::optional<std::array<zol::math::_3d::Vector, 3>> triangleNormals(std::size_t triangle) const;

/// The texture coordinates that `map` gives the three corners of that
/// triangle: the map's TexCoordIndex entry at the position, or the triangle's
/// CoordIndex entry when the map has no TexCoordIndex, indexes the map's
/// texture vertices. No value without texture vertices or an entry for the
/// position; an index that names no vertex is refused with the "Illegal index"
/// report.
std::optional<std::array<details::CoordinatePair, 3>> triangleTextureCoordinates(
    resource::presentationappearance::KxIndexedTriangleTextureMap const& map, std::size_t triangle) const;
