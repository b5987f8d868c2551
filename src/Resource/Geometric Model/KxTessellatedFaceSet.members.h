// Hand-written members of KxTessellatedFaceSet, included into the generated
// class body. Readers of the stored indices for the face-set evaluation: every
// 1-based index is checked against its list before the element is read.

/// The points of Coordinates at the 1-based `indices`, each index first taken
/// through `pnIndex` when that is set. No value without Coordinates (no report:
/// the caller knows what it asked for), and no value with the "Illegal index"
/// report as soon as an index names no element of its list.
std::optional<std::vector<zol::math::_3d::Point>> pointsAtIndices(
    std::span<std::int64_t const> indices, std::optional<std::vector<std::int64_t>> const& pnIndex) const;

/// The colour of the face at position `face` of the face list, from the colour
/// map of HasColours: the map's ColourIndex entry at that position is a 1-based
/// index into its colour list. No value while no map is alive, the map has no
/// colour list or no entry for the face; an entry that names no colour gives no
/// value with the "Illegal index" report.
std::optional<details::CoordinateTriple> faceColour(std::size_t face) const;

/// The point loops of one polygon (the geometry kernel's): outer loop first,
/// then its holes.
using PolygonLoops = geometrykernel::PolygonLoops;

/// The one kernel shape of the polygons of a face set: joined along their
/// shared edges into shells, each made a solid when it closes (see the
/// geometry kernel's shapeFromPolygons). Polygons that cannot be built are
/// reported from `site` and left out; a kernel failure is reported and gives
/// a null shape. A face set marked `closed` whose polygons still leave a
/// shell open is reported from `site` too.
static std::vector<TopoDS_Shape> shapeJoinedFrom(std::vector<PolygonLoops> const& polygons, bool closed,
                                                 reports::ReportSite const& site);

/// The PnIndex through which CoordIndex is read, or null when the points are
/// read directly: an empty PnIndex counts as absent, for the kernel shape and
/// the drawing alike (it maps nothing, so read as given every index would be
/// illegal).
static std::vector<std::int64_t> const* pnIndexInUse(std::optional<std::vector<std::int64_t>> const& pnIndex);

/// True: a face set is a clip object that parameters may leave out.
bool isFaceSetOrBrep() const override;

/// The box of the points of Coordinates. No value, with a report, without
/// Coordinates or when the list holds no point.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;

/// The texture vertices of the first texture map of HasTextures that is still
/// alive, each narrowed to a pair of floats (s, t), in their order. No value
/// without such a map or when it has no texture vertex list.
std::optional<std::vector<std::array<float, 2>>> getTextureCoordinates() const;
