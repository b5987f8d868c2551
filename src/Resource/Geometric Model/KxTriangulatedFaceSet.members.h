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

/// A drawing-library mesh with the material it is drawn in; no material means
/// whatever material the drawing interface holds.
struct FaceSetWithMaterial {
  FaceSetWithMaterial(zol::generate::draw::TriangulatedFaceSetOpenGL const& faceSet,
                      std::shared_ptr<zol::generate::draw::Material> material)
      : faceSet(faceSet), material(std::move(material)) {}
  zol::generate::draw::TriangulatedFaceSetOpenGL faceSet;
  std::shared_ptr<zol::generate::draw::Material> material;
};

/// The mesh of a drawing-library face set: its 0-based triangles become
/// 1-based CoordIndex triples, its points a new point list, its normals (when
/// it has them) Normals. Closed and PnIndex stay unset; texture coordinates
/// are not taken (see fromZolPolygonalFaceSet).
explicit KxTriangulatedFaceSet(zol::generate::draw::TriangulatedFaceSetOpenGL const& faceSet);

/// A new mesh made from `faceSet` as above and, when the face set has texture
/// coordinates, a new triangle texture map onto the mesh holding them as its
/// texture vertices (the map empty otherwise).
static std::pair<std::shared_ptr<KxTriangulatedFaceSet>,
                 std::shared_ptr<resource::presentationappearance::KxIndexedTextureMap>>
fromZolPolygonalFaceSet(zol::generate::draw::TriangulatedFaceSetOpenGL const& faceSet);

/// The mesh as one drawing-library face set: all points, with the normals and
/// texture coordinates when their counts match the points, and every triangle
/// whose corners all name points. Triangles with a corner that does not are
/// left out with a report; no value, with a report, without points.
std::optional<zol::generate::draw::TriangulatedFaceSetOpenGL> createZolTriangulatedFaceSet() const;

/// The mesh split by the colour map of HasColours: one face set per colour
/// that some triangle has, in the order of the colour list, each holding the
/// points its triangles use (numbered in order of first use) and a material
/// of that colour. Without a usable colour map, or when the map does not fit
/// the mesh, the single face set of createZolTriangulatedFaceSet without
/// material (none when that gives no value).
std::vector<FaceSetWithMaterial> createFaceSetsWithMaterials() const;

/// Draws the colour split when the sink also takes materials (setting each
/// face set's material before it, and leaving the last one set), else the
/// single face set.
void draw(KxDrawParams const& params) const override;

/// Moves the points into a new point list (a list other items share is not
/// moved under them), turns the normals by the inverse transposed matrix and
/// normalises them, and reverses every triangle under a mirroring matrix so
/// that faces keep facing outwards.
void transform(zol::math::_3d::Matrix const& matrix) override;

/// The mesh as a kernel shape: every triangle a planar face, joined along
/// their shared edges into a shell, made a solid when it closes (an open mesh
/// stays a shell). A triangle that names a point that does not exist is left
/// out with the "Illegal index" report, one without area with the report of
/// the joining; nothing, with a report, without Coordinates.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;

/// Normals as vectors; no value while unset.
std::optional<std::vector<zol::math::_3d::Vector>> getNormals() const;

/// The number of triangles (CoordIndex triples).
std::uint64_t numberOfFaces() const { return CoordIndex().size(); }

/// Whether some triangle has the three points in any order, each coordinate
/// within the point tolerance. Triangles with an index that names nothing are
/// skipped with the "Illegal index" report; false, with a report, without
/// Coordinates.
bool containsTriangularFace(std::array<zol::math::_3d::Point, 3> const& face) const;
