#pragma once
// Solids bounded by planes, read as polygons, so that where a point lies is
// told in closed form: inside or outside by more than a margin, or within
// the margin of the boundary, by the parity of the faces a ray from the
// point crosses. A ray that passes within reach of an edge or a vertex of a
// face it meets, or runs in a face's plane, is a tie: it is given up for
// another, and where every ray ties the answer is undecided, never a guess.
// What the checks of a cut ask of points (whether a tool reaches well
// inside an argument, whether the result keeps such a point, whether one
// solid lies wholly inside another) and what the tries of a refused cut
// read of faces (which of a tool's faces lie along an argument's).

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_XY.hxx>
#include <gp_Ax2.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/Boxes.h"

class BRepClass3d_SolidClassifier;

namespace zol::kx::geometrykernel {

/// An axis-aligned box: from `low` to `high` on each axis.
struct FlatBox {
  gp_XYZ low, high;
  bool valid() const { return low.X() <= high.X() && low.Y() <= high.Y() && low.Z() <= high.Z(); }
  bool holds(gp_XYZ const& point, double margin) const;
  bool overlaps(FlatBox const& other, double margin) const;
  gp_XYZ centre() const { return 0.5 * (low + high); }
  /// A box holding nothing, which any box added to it becomes.
  static FlatBox empty();
  /// Widened to hold `other` too.
  void add(FlatBox const& other);
  // As a BoxTree takes it.
  static constexpr int axes = 3;
  double middle(int axis) const { return low.Coord(axis + 1) + high.Coord(axis + 1); }
  bool meets(FlatBox const& other) const { return overlaps(other, 0.0); }
};

/// One face: a plane bounded by straight edges, its loops as polygons in the
/// plane's coordinates.
struct FlatFace {
  gp_XYZ origin;  ///< a point of the plane
  gp_XYZ normal;  ///< unit, pointing out of the solid as the face faces
  gp_XYZ u, v;    ///< unit, in the plane: u x v = normal
  std::vector<std::vector<gp_XY>> loops;
  FlatBox box;
  double area = 0.0;  ///< what the loops enclose, holes taken off
  /// How far its corners lie off its plane at most (a mesh rounded to a
  /// grid, its triangles of one side merged): its loop, taken on its plane,
  /// and its neighbours' may leave a gap or overlap that wide along the
  /// edges they share.
  double offPlane = 0.0;

  /// The plane's coordinates of a point.
  gp_XY inPlane(gp_XYZ const& point) const;
  gp_XYZ at(gp_XY const& uv) const { return origin + uv.X() * u + uv.Y() * v; }
  /// The distance from a point to the face.
  double distance(gp_XYZ const& point) const;
  /// Whether a point of the plane lies inside the loops: none where it lies
  /// within `reach` of an edge.
  std::optional<bool> holds(gp_XY const& uv, double reach) const;
  /// The index of the outer loop, the one enclosing most; the count of the
  /// loops where none encloses any area.
  std::size_t outerLoop() const;
  /// A point inside the face away from its edges (the centre of its outer
  /// loop's area where that lies inside, else the middle of a cut across
  /// it); none where none is found.
  std::optional<gp_XYZ> pointInside() const;
  /// Whether this face lies within `outer`, a face of the same plane, up to
  /// `depth`: each of its corners within `depth` of outer's plane and inside
  /// outer's loops or within `depth` of an edge; no edge of either crossing
  /// one of the other's (each one's ends on either side of the other's line
  /// farther than `depth`); each piece of this face's edges between the
  /// places where outer's edges meet them (or pass within `depth` of their
  /// corners) inside outer or within `depth` of its edges at its middle, and
  /// each such piece of outer's edges not inside this face deeper than
  /// `depth`; and no hole of outer whose corners all lie on this face inside
  /// it. So this face's boundary lies on outer (an edge across the notch of
  /// an L-shaped face leaves it between corners that lie on it) and outer's
  /// boundary nowhere inside this face: it covers no more than outer does,
  /// whether outer is convex or not, holds holes or meets this face along
  /// edges. A convex outer face holds the face where it holds its corners.
  /// `work` is raised by what the look cost: pairs of this face's corners
  /// and outer's, or, where both have many, the edges that trees of their
  /// edges' boxes hand over as lying near an edge or a point (so that the
  /// look costs about what the edges near each other cost).
  bool liesWithin(FlatFace const& outer, double depth, std::size_t& work) const;
  /// The middles of the pieces of this face's edges between the places where
  /// the edges of `others` (faces along its plane) meet them, as liesWithin
  /// cuts its edges against one face (their lines crossing, or a corner of
  /// either within `depth` of the other's edge), added to `middles`: each
  /// piece meets no edge of the others, so its middle tells on which side of
  /// each of their outlines all of the piece lies (an edge across the gap
  /// between two teeth of a comb-shaped face, running from corner to corner
  /// of it, has a piece over the gap). An edge met by none is one piece.
  /// `work` is raised by what the look cost: pairs of this face's corners
  /// and the others'.
  void edgePieceMiddles(std::vector<FlatFace const*> const& others, double depth, std::vector<gp_XYZ>& middles,
                        std::size_t& work) const;
  /// Whether this face lies along the plane of `other`: their normals
  /// parallel within `parallelCosine`, either way, and each of its corners
  /// within `reach` of other's plane (told from other's origin, a point of
  /// its plane by its face, so that far from the origin no digits are lost).
  bool alongPlaneOf(FlatFace const& other, double reach) const;
};

/// Whether `face` is `other` corner for corner: the same loops in the same
/// order, each walked the same way from some corner on, every corner within
/// `reach` of the other's, the normals the same way (a face read back from
/// a copy of a shape, as a worker's result is read, is so to its original).
bool sameFace(FlatFace const& face, FlatFace const& other, double reach);

/// The cosine of the largest angle between the normals of two faces whose
/// planes are taken to lie along each other, corners within reach.
inline constexpr double parallelCosine = 1.0 - 1e-6;

/// The centre of the area a loop of a plane encloses, walked either way;
/// none where it encloses none.
std::optional<gp_XY> areaCentre(std::vector<gp_XY> const& loop);

/// The distance from a point of a plane to the segment from `a` to `b`.
double distanceToSegment(gp_XY const& point, gp_XY const& a, gp_XY const& b);

/// Whether the segments from `a` to `b` and from `c` to `d` cross each
/// other properly: the ends of each lie on either side of the other's
/// line, farther from it than `reach`.
bool segmentsCross(gp_XY const& a, gp_XY const& b, gp_XY const& c, gp_XY const& d, double reach);

/// What reading faces reuses from wire to wire, face to face and solid to
/// solid: a face set's thousands of small faces would otherwise cost as many
/// allocations. Emptied after each wire and face, so that no shape is held
/// past a read.
struct FaceReading {
  std::vector<std::pair<TopoDS_Vertex, TopoDS_Vertex>> ends;
  std::vector<std::size_t> next;
  std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>> inWire, walk;
  std::vector<gp_XYZ> points;
  std::vector<std::size_t> loopEnds;
};

/// The edges of a closed wire in the order the kernel's wire explorer walks
/// a wire alone, each with the vertex it starts from as walked: found from
/// the edges' ends where the explorer walks without choosing, by the
/// explorer otherwise.
std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>> walkOfWire(TopoDS_Wire const& wire);

class FlatSolid {
public:
  /// The faces of a solid (or of a shell, or of every solid of a shape)
  /// as polygons; none where a face is not a plane bounded by straight
  /// edges, or there is no face.
  static std::optional<FlatSolid> of(TopoDS_Shape const& shape);
  /// The same, reading with what `reading` kept of earlier reads.
  static std::optional<FlatSolid> of(TopoDS_Shape const& shape, FaceReading& reading);
  /// The box of the kernel's own making with its corner at the frame's
  /// origin and sides `x`, `y` and `z` along the frame's axes, in closed
  /// form: what `of` reads of that box (its faces in the kernel's order,
  /// each widened by `tolerance`, the tolerance of its edges and vertices),
  /// without walking its topology.
  static FlatSolid ofBox(gp_Ax2 const& frame, double x, double y, double z, double tolerance);
  /// The solid bounded by the faces of `parts` (the shells of one solid,
  /// each read alone), in their order.
  static FlatSolid joined(std::vector<FlatSolid>&& parts);

  /// Builds a tree of the faces' boxes, which each look at points and rays
  /// below then walks, visiting only the faces whose boxes it meets (a
  /// ray's, a point's within the margin): a solid of thousands of small
  /// faces (a prism of many sides, a comb-shaped wall) asked of many points
  /// costs what the faces about each point or along each ray cost. Without
  /// it each look walks every face, which costs less for a solid asked of
  /// few points (a result read to be checked). The answers are the same
  /// either way. Where given, `work` is raised by what a look cost: the
  /// nodes of the tree and the faces it looked at. A solid of few faces
  /// (a door's frame or leaf) is walked face by face all the same: the
  /// tree would cost more to build than it spares.
  void indexFaces();
  bool indexed() const { return !m_tree.empty(); }

  enum class Place { inside, outside, boundary };
  /// Where a point lies: on the boundary within `margin` of a face, else
  /// inside or outside; none where every ray tried ties. The rays are tried
  /// from the `firstRay`th of a fixed set of directions on, so that places
  /// asked with different ones are told along different rays.
  std::optional<Place> place(gp_XYZ const& point, double margin, std::size_t* work = nullptr,
                             std::size_t firstRay = 0) const;
  /// Whether the point lies inside deeper than `margin`: false where it does
  /// not or where it cannot be told (what place tells as inside).
  bool holdsDeep(gp_XYZ const& point, double margin) const;
  /// The distance from a point to the nearest face.
  double distance(gp_XYZ const& point, std::size_t* work = nullptr) const;
  /// How far along the ray from `from` in direction `direction` (unit) the
  /// first face lies beyond `after`; none where the ray meets none.
  std::optional<double> firstHit(gp_XYZ const& from, gp_XYZ const& direction, double after) const;

  std::vector<FlatFace> const& faces() const { return m_faces; }
  FlatBox const& box() const { return m_box; }
  /// Whether the solid was read as convex, so that its planes alone tell
  /// places and hits (see m_convex).
  bool convex() const { return m_convex; }

private:
  /// The parity of the faces the ray crosses; none on a tie.
  std::optional<bool> parity(gp_XYZ const& point, gp_XYZ const& direction, std::size_t& work) const;
  /// Whether a face lies within `margin` of the point (the nearest face's
  /// distance no more than it).
  bool faceWithin(gp_XYZ const& point, double margin, std::size_t& work) const;
  /// The distance to the nearest face; with `margin`, the first face found
  /// within it ends the look (the distance then within it too).
  double nearestFace(gp_XYZ const& point, double margin, std::size_t& work) const;
  /// Calls `visit` with the index of each face (until it answers true) in
  /// the tree's leaves whose nodes' boxes pass `reaches`, or, without a
  /// tree, of every face in turn; `work` raised by the nodes and faces.
  template <class Reaches, class Visit>
  void forFaces(Reaches const& reaches, Visit const& visit, std::size_t& work) const;

  /// Finds whether the solid is convex (m_convex), for a solid of few faces.
  void findConvex();
  /// The highest of a point's heights over the faces' planes (positive
  /// outside them), for a convex solid.
  double highestOver(gp_XYZ const& point) const;

  std::vector<FlatFace> m_faces;
  FlatBox m_box;
  BoxTree<FlatBox> m_tree;
  /// Whether the solid is convex: each face one loop, every corner of every
  /// face on the inner side of every other face's plane or on it within
  /// rounding (`m_flatSlack`), no two faces on one plane, the faces closing
  /// (their areas along their normals summing to nothing). A point's place
  /// and a ray's hits then follow from the planes alone: a point inside lies
  /// as far from the boundary as from the nearest plane, a line meets the
  /// boundary where it enters the last of the planes' half spaces and where
  /// it leaves the first. Those answers are the faces' own, save within
  /// rounding of a tie; where one is near (a point outside within the margin,
  /// a ray along a plane or through an edge) the faces are looked at.
  bool m_convex = false;
  double m_flatSlack = 0.0;
  /// The most any face's corners lie off its plane (FlatFace::offPlane):
  /// an edge two faces share lies that near each one's loop, whichever
  /// face's corners stray, so a ray meeting any face within it of an edge
  /// (over the ray's slope) may pass through a gap between their loops or
  /// cross both.
  double m_offPlane = 0.0;
};

/// A face as a polygon; none where it is not a plane bounded by straight
/// edges walked round as loops. A loop of two straight edges lying on each
/// other bounds nothing: it is left out where another loop bounds the face,
/// and a face of such loops alone is read with them, of no area.
std::optional<FlatFace> flatFaceOf(TopoDS_Shape const& face);

/// The same, reading with `reading`, in whose points the corners of the
/// loops are left as the face's vertices place them (off its plane by up to
/// their tolerances), loop after loop, each loop ending where its loopEnds
/// says.
std::optional<FlatFace> flatFaceOf(TopoDS_Shape const& face, FaceReading& reading);

/// The volume faces enclose, signed as they face (the sum of the cones from
/// `corner` to each face, in closed form), and their area.
struct FacesMeasure {
  double volume = 0.0;
  double area = 0.0;
};
FacesMeasure measureFaces(std::vector<FlatFace> const& faces, gp_XYZ const& corner);

/// The volume a solid's faces enclose and their area (measureFaces), the
/// cones taken from the middle of its box. Each face's outline is its
/// vertices as they lie in its plane: a vertex off the planes of its faces
/// (within its tolerance) lies in each at a point of its own, so the
/// outlines close only to within those distances, and the sum of the cones
/// then moves with their apex, by the gap's vector area times how far the
/// apex lies from the faces. From the middle of the box that lever is at
/// most half the box's diagonal, from a corner all of it: a turned and
/// rounded mesh wall less a niche, cut at a fuzzy value of 1e-4, its
/// niche's corners up to 5.5e-6 off their planes, measured from its box's
/// least corner 8.0e-6 below the kernel's integration (more than the slack
/// its operands' volumes bound it within), from its middle 7e-7 below.
FacesMeasure measureSolid(FlatSolid const& solid);

/// Whether a segment crosses or touches a face, or lies within `depth` of
/// its plane over it: true where that cannot be told either.
bool segmentMeetsFace(std::array<gp_XYZ, 2> const& segment, FlatFace const& face, double depth);

/// Whether `inner` lies wholly inside `outer`: every corner of it inside
/// deeper than `depth`, and no edge of either crossing or touching a face
/// of the other; false where that cannot be told.
bool holdsWholly(FlatSolid const& outer, FlatSolid const& inner, double depth);

/// Whether no face of `along` lies over `face` on its outer side within
/// `shift` (and `reach`) of its plane: none reaches in between, and none
/// lies in its plane facing it back (a neighbour's face against it). Where
/// none does, nothing of the solids `along` bounds lies where the face
/// would move: moving it takes nothing more than the face itself would
/// within `reach`. A face counts as over `face` where their rectangles in
/// its plane overlap by more than `reach` (touching along an edge or at a
/// corner does not count; crossing it in a line does), so that any which
/// might lie over it counts.
bool nothingBeyond(FlatFace const& face, double shift, std::vector<FlatFace> const& along, double reach);

/// The solid `shape` (one solid of one shell, bounded by planes) with each
/// of its faces that lies along a face of `along` (parallel, facing the same
/// way, over it, every corner within `reach` of its plane either side)
/// moved out along its normal until it lies `push` past that plane, every
/// other face kept in its plane: its corners slide along the faces that
/// meet there. None where no face lies so, or where the shape is not such a
/// solid or a corner that moves meets more planes than three.
std::optional<TopoDS_Shape> pushedOut(TopoDS_Shape const& shape, std::vector<FlatFace> const& along, double reach,
                                      double push);

/// The solids of a shape, each as a FlatSolid where its faces allow, with
/// its enclosed volume; solids that enclose none (open, inside out) are
/// left out.
struct ClassifiedSolid {
  TopoDS_Shape solid;
  std::optional<FlatSolid> flat;
  FlatBox box;
  /// What the solid encloses: in closed form from the faces of a FlatSolid,
  /// by the kernel for any other; none where it was not measured.
  std::optional<double> volume;
};
/// With `flatOnly`, a solid not bounded by planes is given without its
/// volume measured, its box void, unclassified (flat none).
std::vector<ClassifiedSolid> classifiedSolids(TopoDS_Shape const& shape, bool flatOnly = false);

/// Where a point lies against a solid, `margin` wide about its boundary: in
/// closed form for a FlatSolid, by the kernel's classifier (`margin` its
/// tolerance) for any other; none where it cannot be told. Where given,
/// `work` is raised by what the look cost: one for the solid's box, and
/// what FlatSolid::place adds (a classifier's look counts as one).
std::optional<FlatSolid::Place> placeIn(ClassifiedSolid const& solid, gp_XYZ const& point, double margin,
                                        std::size_t* work = nullptr);

/// Where the kernel's classifier of `solid` places a point, `margin` its
/// tolerance; none where it cannot tell or fails. The classifier is made and
/// loaded with the solid where `classifier` holds none yet: one kept across
/// looks spares loading the solid's faces again for each point.
std::optional<FlatSolid::Place> placeByClassifier(std::unique_ptr<BRepClass3d_SolidClassifier>& classifier,
                                                  TopoDS_Shape const& solid, gp_XYZ const& point, double margin);

/// Whether a point lies inside a solid deeper than `margin`: false where it
/// does not or where that cannot be told.
bool solidHoldsDeep(ClassifiedSolid const& solid, gp_XYZ const& point, double margin);

}  // namespace zol::kx::geometrykernel
