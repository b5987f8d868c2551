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

// --- As drawing-library face sets ----------------------------------------------------

/// A drawing-library face set in the colour of one colour-map entry; no
/// material means the material the sink holds.
struct FaceSetWithMaterial {
  zol::generate::draw::PolygonalFaceSetOpenGL faceSet;
  std::shared_ptr<zol::generate::draw::Material const> material;
};
/// All points and every face whose indices all name points, as 0-based loops;
/// bad faces and voids are left out with a report. No value, with a report,
/// without points.
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> createZolPolygonalFaceSet() const;
/// One face set per colour of the colour map that some face has, each with
/// the points its faces use and a material of that colour; without a usable
/// map the single face set of createZolPolygonalFaceSet.
std::vector<FaceSetWithMaterial> createFaceSetsWithMaterials() const;
/// Draws the colour split when the sink takes materials, else the plain set.
void draw(KxDrawParams const& params) const override;
/// A new face set holding the drawing face set's points and faces (indices
/// made 1-based) and, when it has texture coordinates, a new texture map onto
/// it holding them.
static std::pair<std::shared_ptr<KxPolygonalFaceSet>,
                 std::shared_ptr<resource::presentationappearance::KxIndexedPolygonalTextureMap>>
fromZolPolygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL const& faceSet);
/// Calls `fn` with the loops of every face whose indices are good, outer first.
void forEachPolygon(std::function<void(PolygonLoops const&)> const& fn) const;
/// The points at the 1-based `indices` (through PnIndex when set) into
/// `points`; false, with a report, when an index names nothing.
bool getPointsInPolygon(std::vector<std::int64_t> const& indices, std::vector<zol::math::_3d::Point>& points) const;
/// The 1-based position of the first point exactly equal to `point`,
/// appending it when there is none (Coordinates is made when unset).
std::int64_t addPoint(zol::math::_3d::Point const& point);
/// Moves the points into a new point list (a list shared with other items is
/// not moved under them); a mirror reverses every loop so faces keep facing
/// outwards.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Reverses the outer and inner loops of every face.
void reversePointIndexesOfFacesAndVoids();
/// The faces joined along their shared edges (shapeJoinedFrom).
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;

// --- Tessellation of kernel shapes --------------------------------------------------------

/// Each shape meshed and turned into one face set: planar faces as polygons
/// with holes traced along their edges, other faces as triangles; points equal
/// within the point tolerance merged per shape. Faces used reversed come out
/// reversed, so every face faces out of its solid.
static std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> getFaceSetsFromShapes(
    std::vector<TopoDS_Shape> const& shapes, zol::math::CurveDiscretization const& discretization);

// --- Face sets from profiles ------------------------------------------------------------

using Face = zol::generate::draw::PolygonalFaceSetOpenGL::Face;
/// The profile's loop points at z = 0, loop after loop (each reversed when
/// `reverse`), with room for `rings` more rings.
static std::vector<zol::math::_3d::Point> getPointsInProfileForGeneratingFaceSet(
    zol::generate::draw::Profile2D const& profile, std::size_t rings, bool reverse);
/// The cap on the first ring, facing away from the profile's +z side.
static Face generateBottomFace(zol::generate::draw::Profile2D const& profile);
/// The cap on the ring starting at `ringSize`, facing the other way from `bottom`.
static Face generateTopFace(Face const& bottom, std::size_t ringSize, bool hasHoles);
/// The side quadrilaterals between the ring ending at `index` and the next,
/// loop by loop; soft ones (next to a soft point) into `softFaces` when given.
static void addIndexedFacesForSides(zol::generate::draw::Profile2D const& profile, std::size_t ringSize,
                                    std::size_t& index, std::vector<Face>& faces, std::vector<Face>* softFaces);
/// Appends the first ring moved by `offset` and the sides up to it.
static void addExtrudedRing(zol::generate::draw::Profile2D const& profile, zol::math::_3d::Vector const& offset,
                            std::vector<zol::math::_3d::Point>& points, std::vector<Face>& faces,
                            std::vector<zol::math::_3d::Point>& softPoints, std::vector<Face>& softFaces);
/// Whether the profile has per-point flags or its one flag is set.
static bool profileHasSoftEdges(zol::generate::draw::Profile2D const& profile);
