#pragma once
// The checks a boolean operation's operands pass before the kernel is given
// them, and those its result passes before anything draws, measures or keeps
// it. They answer whether an operand is too large for the kernel's
// tolerance, whether the operands together hold more than the kernel can
// finish in bounded time and memory (the limits in BooleanLimits.h), and whether
// the kernel's result is one its own checker accepts, with tolerances near
// the distance tolerance; the operation reports the refusal.

#include <array>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <unordered_set>
#include <vector>

#include <Bnd_Box.hxx>
#include <Geom_Surface.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>
#include <gp_Trsf.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/WritableCopy.h"

namespace zol::kx::geometrykernel {

/// The box of a shape as the kernel measures it, the closest one it gives
/// when `optimal`; void when it cannot.
Bnd_Box boxOfShape(TopoDS_Shape const& shape, bool optimal);
/// The same (not optimal) in the coordinates `toFrame` (a move, a turn or
/// both) takes points to: a solid's box along its own axes, or another's;
/// none where it is void or open.
std::optional<FlatBox> boxInFrame(TopoDS_Shape const& shape, gp_Trsf const& toFrame);

/// Whether any shape's box diagonal exceeds largestBooleanOperand(). An
/// unbounded shape (a half space) has no size to measure.
bool operandTooLarge(std::vector<TopoDS_Shape> const& shapes);
/// The same told from the shapes' boxes (boxOfShape, not optimal), where
/// they are measured already.
bool operandTooLarge(std::vector<Bnd_Box> const& boxes);

/// Whether the operands of one operation are more than the kernel can finish
/// in bounded time and memory: too many faces outside closed
/// solids (a soup of triangles joins into as many open shells); too many
/// pairs of faces, edges and vertices whose boxes overlap at all, which the
/// kernel lists before it looks at any (a step that never asks whether to go
/// on, whose time and memory grow with their number: a fan of many faces
/// round one apex, whose boxes all hold the apex, gives a number that grows
/// with the square of its faces, a jagged cone of 6,000 sides 73 million
/// pairs, cut in 21 s, of 20,000 sides about 800 million, 230 s and 8.5 GB
/// before the cut failed, while the parts of a clean solid overlap only their
/// neighbours); or too many pairs of faces whose boxes overlap, counting a
/// pair of which one face lies in a closed solid only when the two share no
/// vertex. Faces of a solid that share a vertex are neighbours on its
/// boundary (every face of a closed mesh overlaps its neighbours' boxes, and
/// only theirs), so that count stays near zero for a clean solid however many
/// of its faces meet at one apex, and near the number of faces that meet for
/// a cut. Faces outside closed solids count whatever they share: a corner
/// shared by loose triangles says nothing of how they lie, and the kernel
/// intersects them all the same (triangles strewn round one common corner, an
/// open fan round one apex), while a clean open mesh overlaps only its
/// neighbours' boxes, a dozen or so a triangle. Both counts are taken in one
/// walk over the pairs of overlapping boxes, which stops at either limit.
bool operandsTooComplex(std::vector<TopoDS_Shape> const& shapes);

/// What one walk over operands tells: the largest tolerance they hold
/// (largestTolerance), and how many faces (and of them outside solids),
/// edges and vertices they hold, each as often as it is met.
struct OperandsSurvey {
  double largestTolerance = 0.0;
  std::size_t faces = 0, looseFaces = 0, edges = 0, vertices = 0;
};
OperandsSurvey surveyOperands(std::vector<TopoDS_Shape> const& shapes);
/// operandsTooComplex of shapes whose survey is known.
bool operandsTooComplex(std::vector<TopoDS_Shape> const& shapes, OperandsSurvey const& survey);

/// Whether box `outer`, widened by `margin`, holds box `inner`: never where
/// either is void, always where `outer` is open, never where only `inner` is.
bool boxHolds(Bnd_Box outer, Bnd_Box const& inner, double margin);

/// Whether the shapes hold at most `faces` faces, each a plane, and `edges`
/// edges, each a line, together.
bool fewFlatParts(std::vector<TopoDS_Shape> const& shapes, std::size_t faces, std::size_t edges);

/// The largest tolerance of any vertex, edge or face of the shape; 0 for a
/// shape without any.
double largestTolerance(TopoDS_Shape const& shape);

/// The largest tolerance a boolean's result may hold: largestResultTolerance
/// times the distance tolerance (the larger of `distanceTolerance` and the
/// kernel's own), or the largest an operand already holds, whichever is
/// larger: a result may keep an operand's vertex as it was, but what the
/// operation made must not lie farther than that from where it belongs.
double resultToleranceBound(std::vector<TopoDS_Shape> const& operands, double distanceTolerance);
/// The same from the largest tolerance the operands hold, where it is known.
double resultToleranceBound(double operandsTolerance, double distanceTolerance);
/// The largest tolerance any of the shapes holds (largestTolerance).
double largestTolerance(std::vector<TopoDS_Shape> const& shapes);

/// What is wrong with a boolean's result, as the kernel's checker and its
/// tolerances tell: nothing; a vertex, edge or face whose tolerance exceeds
/// the limits' bound; a shape the checker finds invalid: a face the
/// operation made or changed (one that is not a face of the operands as it
/// was), with its wires, edges and vertices, that the kernel's checks of
/// faces, wires, edges and vertices (with their geometric checks) refuse, or
/// a shell of a solid that does not close, a solid that is not one outer
/// shell about its voids (two outer shells, a void lying outside the outer
/// shell, a shell folded flat or turned inside out); or a face or an edge that lies
/// inside a solid the result must not reach (a piece of what a cut's tool
/// removes left standing), deeper than the tolerance bound; or a void of a
/// solid that reaches the solid's surface: a face or an edge of it within
/// the tolerances concerned of the outer shell or of another void; or a
/// face the operation made or changed that holds a vertex widened well
/// past the operands' tolerances and that the kernel's mesher leaves
/// without triangles, which no host can draw (undrawableFace).
enum class ResultFault { none, invalid, looseTolerance, insideRemoved, voidReachesSurface, undrawableFace };

/// What a boolean's result is checked against: the operands it was made
/// from, the largest tolerance it may hold, and the shapes whose solids it
/// must not reach into (a cut's tools; solids without positive volume, which
/// have no inside to tell, are passed over).
struct ResultLimits {
  std::vector<TopoDS_Shape> operands;
  double toleranceBound = 0.0;
  std::vector<TopoDS_Shape> removed;
  /// The box of each of `removed` as boxOfShape measures it, where the
  /// caller measured it already (none, or fewer than `removed`, where not).
  std::vector<std::optional<Bnd_Box>> removedBoxes;
  /// Shapes whose faces each lie on the boundary of the union of some of
  /// `removed`, with the indices there of those tools: a solid proven to be
  /// the union of several (pieces of one prism merged into it:
  /// mergedPrismPieces), or the sides of a tool box cut down to the
  /// argument's box that are the tool's own. A face of the result on the
  /// surface of one of their faces lies on the boundary of those tools
  /// together (a reveal along both pieces of a window), as one on a tool's
  /// own face lies on that tool's, and is told against none of them, only
  /// against the other tools.
  struct RemovedUnion {
    TopoDS_Shape shape;
    std::vector<std::size_t> pieces;
  };
  std::vector<RemovedUnion> unions;
  /// The distance within which the operation took parts as touching: a
  /// shell that encloses less than this layer over its faces is folded flat.
  /// The kernel's own tolerance where 0.
  double distanceTolerance = 0.0;
};
/// The limits of a result made from `operands`, its tolerance bound by
/// resultToleranceBound.
ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance);
/// The same where the largest tolerance the operands hold is known.
ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance, double operandsTolerance);

/// What the checks of a result measured and read of it on the way, for the
/// checks that follow, so that they need not read it again: the volume its
/// shells enclose (enclosedVolume), none where they did not measure them
/// all; and its solids as classifiedSolids gives them, each read as faces of
/// planes, none where a solid was not so read.
struct ResultMeasure {
  /// Whether the solids are to be read and handed on (the checks of a cut
  /// place points in them; those of other operations do not).
  bool readSolids = false;
  std::optional<double> volume;
  std::optional<std::vector<ClassifiedSolid>> solids;
  /// The largest tolerance of any part of the result, found on the walk
  /// that holds it to its bound.
  std::optional<double> largestTolerance;
};

/// Where `measure` is given, it is set to what the checks measured and read.
ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, ResultMeasure* measure = nullptr);

/// The faces of an operation's operands as they were before the kernel ran,
/// for a kernel that may write into its operands: it raises tolerances of
/// their faces, edges and vertices in place and stores curves of their edges
/// on planes (those it would compute on every look). The operands are
/// copies (WritableCopies) of shapes nothing writes into, so a copy's state
/// before the kernel ran is that of the face it copies, read when asked. A
/// face the result keeps is taken as the operand's as it was, and spared the
/// checker, only where nothing the checker reads of it changed: the same
/// surface, edges and vertices (the copies of the original's, placed and
/// turned alike), the same tolerances, vertex points and flags of its
/// edges, the same curves of its edges (the same curves and surfaces, placed
/// alike, over the same ranges), each told from the handles and numbers the
/// parts hold. Of curves the kernel added, only lines on planes it stores
/// as it would compute them leave a face as it was: a line on the plane
/// over the range of the edge's line, agreeing with it within the edge's
/// tolerance at both ends.
class OperandFaces {
public:
  /// `operands` are copies made by `copies`, which must outlive this.
  OperandFaces(std::vector<TopoDS_Shape> operands, WritableCopies const& copies);
  /// The operands' faces whose state is still what it was.
  TopTools_IndexedMapOfShape keptAsTheyWere() const;
  /// Whether `face` is a copy of a face whose state is still what it was.
  bool keptAsItWas(TopoDS_Shape const& face) const;
  /// The edges found as they were (with their vertices) while faces are
  /// asked of one after another: an edge the faces share is compared once.
  class EdgesAsTheyWere {
  public:
    bool holds(TopoDS_TShape const* edge) const { return m_edges.count(edge) != 0; }
    void add(TopoDS_TShape const* edge) { m_edges.insert(edge); }

  private:
    // The few hundred edges of most results are kept in place, not
    // allocated one by one.
    std::array<std::byte, 8192> m_room;
    std::pmr::monotonic_buffer_resource m_memory{m_room.data(), m_room.size()};
    std::pmr::unordered_set<TopoDS_TShape const*> m_edges{&m_memory};
  };
  bool keptAsItWas(TopoDS_Shape const& face, EdgesAsTheyWere& same) const;

private:
  std::vector<TopoDS_Shape> m_operands;
  WritableCopies const& m_copies;
};

/// resultFault, sparing the checker only the faces of `kept` (the operands'
/// faces as they were) where the result holds them.
ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits,
                        TopTools_IndexedMapOfShape const& kept, ResultMeasure* measure = nullptr);
/// The same, the operands' faces as they were told by `before` for the faces
/// the result holds alone.
ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, OperandFaces const& before,
                        ResultMeasure* measure = nullptr);

/// The volume a closed shell encloses, signed as its faces face (negative
/// for a void's shell, whose faces face inwards), and the area of its faces.
struct ShellMeasure {
  double volume = 0.0;
  double area = 0.0;
};
/// A shell of planes bounded by straight edges is measured in closed form
/// from its vertices, any other by the kernel's integration (its area only
/// `withArea`: integrating a curved shell's surface costs about as much as
/// its volume).
ShellMeasure measureShell(TopoDS_Shape const& shell, bool withArea = true);

/// Whether a face of `result` about a vertex widened past ten times the
/// largest tolerance of `operands` (and the point tolerance) gets no
/// triangles from the kernel's mesher where the result is drawn by meshing:
/// the check of undrawableFace, for a result judged elsewhere (near the
/// origin) and moved back to where it is drawn, as the mesher's answer
/// changes with where a face lies.
bool undrawableFace(TopoDS_Shape const& result, std::vector<TopoDS_Shape> const& operands);

/// The volume the shells of a shape enclose, signed as they face, as the
/// kernel's integration over its faces gives it: each shell measured by
/// measureShell; by the kernel where the shape holds faces outside shells.
double enclosedVolume(TopoDS_Shape const& shape);

/// Points whose place a right cut fixes: `taken`, inside a solid of a tool
/// and a solid of an argument, which a right cut leaves outside its result;
/// `kept`, inside a solid of an argument and outside every tool's, which it
/// keeps inside. Each lies farther than twice `depth` (the tolerance bound
/// of the result) from the boundaries it is told by, found in closed form
/// where the solids are bounded by planes: the centre of the part of a
/// tool's box inside an argument's, and the middles of chords from the
/// middle of each of a tool's largest faces, into the tool (taken) and out
/// of it, through an argument to its boundary (kept). At most two of each
/// for each pair of a tool's solid and an argument's; none where a tool is
/// too thin to hold one, or an argument too thin beside it. Where the cut
/// has several arguments, whose volume then bounds the result's from above
/// only, at most two kept for each argument's solid besides, found from it
/// alone: the middles of chords from its largest faces straight in, outside
/// every tool by more than twice `depth`.
/// Every solid of every argument is looked into so, however many
/// arguments and solids the cut has: one argument less its tools bounds the
/// result's volume from below only by all the tools hold, which says nothing
/// where a tool reaches far past the argument (a slab cut off a wall whole).
/// And each piece of an argument's solid that the tools leave apart (a
/// solid of the result to be) is looked into too, in `thin`: the faces of
/// the solid that no tool reaches (beyond a tool's box, or beyond one of the
/// planes of its largest faces moved out to its farthest corner; a curved
/// tool's, its boxes) are grouped through the edges two of them share, and
/// each group gives the point of a chord from its largest face straight in
/// to the first face of the argument or of a tool (a tooth of a comb
/// standing apart over a slot along its gaps' floor, which no tool's face
/// and none of the argument's largest faces look into).
/// A curved tool takes no point here: what it takes is witnessed beside its
/// faces (boundaryWitnesses, CutBoundary.h), as what it leaves is. A curved
/// tool leaves a point outside it where the point lies outside either of
/// its boxes (a thin cylinder running aslant holds little of its box along
/// the world's axes), or where the kernel's classifier finds it outside and
/// its distance to the tool exceeds the margin. The looks of the classifier
/// are bounded for each curved tool (a few points kept), not for the cut, so
/// that however many curved tools a cut has, each of them is looked at.
/// A part thinner than the tolerance bound (a sliver left before a tool's
/// face, a fin between two tools) is witnessed in `thin`: the middle of a
/// chord from a tool's face out, or from an argument's face in, to the first
/// face of the argument or of a tool, where the chord is longer than
/// several times the operands' tolerances and the distance tolerance (the
/// faces of a rounded mesh meant to lie on one plane lie up to the rounding
/// apart, and a part that thin is none), each with its own depth, the
/// smaller of `depth` and a sixth of its chord: it lies farther than twice
/// that inside the argument and outside every tool. At most two of those
/// for each pair of a tool's solid and an argument's, and two for each
/// argument's solid.
struct CutWitnesses {
  std::vector<gp_XYZ> taken, kept;
  /// A point a right cut keeps, told with a depth of its own.
  struct ThinKept {
    gp_XYZ point;
    double depth = 0.0;
  };
  std::vector<ThinKept> thin;
  /// The arguments' solids bounded by planes, which a face of a right
  /// result never lies outside of.
  std::vector<ClassifiedSolid> arguments;
  /// The surfaces of the tools' faces, in the order of their addresses: a
  /// face of a result on the surface of an argument's face that no tool's
  /// face shares (or on a surface of its own along that face's plane),
  /// lying within that face's bounds (its corners and edges, not only a
  /// point inside it), is a piece of that face.
  std::vector<Geom_Surface const*> toolSurfaces;
  /// The tools' solids, where every tool was read as solids bounded by
  /// planes (and the arguments were): a face of a right result inside an
  /// argument, away from the arguments' boundaries, lies on one of them.
  std::vector<FlatSolid> tools;
  /// The work the placing of a result's points past each face's point
  /// inside and corners may take (the middles of its edges' pieces, the
  /// points inside the holes it covers), counted as the nodes of the trees
  /// of the arguments' faces' boxes and the faces those placements looked
  /// at: reaching it, the look is unfinished (witnessFault).
  std::size_t mostPlacingWork = 4'000'000;
  /// The largest tolerance the operands hold, where the caller knows it;
  /// else found from the arguments' solids when first asked for.
  std::optional<double> operandsTolerance;
};

/// One operand of a cut as the checks of its result read it, once for all
/// of them: its solids as classifiedSolids reads them flat only (a solid
/// not bounded by planes unmeasured, a FlatSolid with its volume), and
/// what that reading leaves out.
struct OperandSolids {
  std::vector<ClassifiedSolid> solids;
  /// The shape holds faces outside its solids.
  bool facesOutsideSolids = false;
  /// A solid of it was left out for enclosing no volume (open, inside out).
  bool solidsLeftOut = false;
};
OperandSolids operandSolids(TopoDS_Shape const& shape);

/// The points of a cut of the operands read as `arguments` and `tools`;
/// `operandsTolerance`, the largest tolerance they hold where the caller
/// knows it, else found from their solids where a thin part asks for it.
CutWitnesses cutWitnesses(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                          double depth, std::optional<double> operandsTolerance = std::nullopt);

/// What the points tell of a cut's result: that it keeps a point a tool
/// takes (a solid of it holds the point deeper than `depth`: the kernel may
/// give back the argument uncut, with no error, where a tool's face lies a
/// few tolerances from the argument's), or lacks a point no tool takes
/// (every solid of it leaves the point outside, farther than `depth`, or
/// than its own depth for a thin one: a tool cut twice, a neighbouring part
/// lost, a sliver shaved off), or has a face outside every
/// argument farther than `depth` (a piece of a tool added to a part's shell,
/// a corner of a face past the notch of an L-shaped wall, an edge of one
/// across the gaps of a comb-shaped wall between corners of its teeth), or
/// has a face
/// inside an argument, away from the arguments' boundaries,
/// that lies on no tool's boundary either, farther than `depth` (a hole cut
/// by another opening than the tool); or could not be looked at wholly
/// within the work the look may take (unfinished: a face along an
/// argument's face whose edges' pieces were not all placed, where nothing
/// placed was found out of place); nothing where each point lies where it
/// must, or where its place cannot be told. A curved solid's place of a
/// point, told by the kernel's classifier, stands where it would refuse
/// the result only where the classifier tells it so at the point moved a
/// quarter of the margin too (it may err along a solid's edges).
enum class WitnessFault { none, keepsTaken, lacksKept, beyondArguments, offOperands, unfinished };
/// `solids`, where given, are the result's solids as classifiedSolids gives
/// them (ResultMeasure), which are then not read again.
WitnessFault witnessFault(TopoDS_Shape const& result, CutWitnesses const& witnesses, double depth,
                          std::vector<ClassifiedSolid> const* solids = nullptr);

/// How far the faces of a cut's operands may lie off where they are meant
/// to lie, their rounding: at least `tolerance` (the distance tolerance),
/// and for faces read off meshes or polygons four times the most any of
/// their corners lies off its face's plane (FlatFace::offPlane), no more
/// than `cap`. The operands' largest, not a pair's own: a triangle's
/// corners lie on its plane however they were rounded, while the merged
/// sides of one mesh show what its grid did to all of it; and two faces
/// meant to lie on one plane, each rounded, lie up to twice a corner's
/// rounding apart, which a face of four corners or more understates by
/// about half as its plane fits them. A mesh rounded to 1e-5 holds sides
/// 2 to 5 um off their planes, a kernel box none (the distance tolerance).
double operandsRounding(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                        double tolerance, double cap);

/// Where a cut's tools open its arguments' faces: where a tool's face and
/// an argument's face, both planes, are parallel, face the same way and lie
/// within a rounding of each other over their overlap (an opening flush
/// with a wall's face, or a door's foot with its wall's), the tool takes
/// what lies under the argument's face there, so a right cut holds no face
/// across the overlap however the rounding left them. A pair's rounding is
/// the operands' (`rounding`, operandsRounding) or how far the two faces'
/// turn to each other (their planes' tilt, or the turn of their outlines'
/// long edges nearly parallel) carries one off the other across the larger
/// face, whichever is larger, at most `cap`: faces of a mesh or polygons each
/// rounded lie so turned where their own corners lie on their planes (a
/// plan rounded to 1e-5 and extruded along z: its sides are planes
/// exactly, a wall's and its door's opening's 1 to 4 um apart; boxes
/// rounded so that each stays a parallelepiped, a wall's side and its
/// window's nearly parallel yet 5 um apart, their edges turned), while
/// faces parallel by their making (kernel boxes, extrusions) show none.
/// The largest rounding a pair of one tool found flush within shows
/// (`toolRounding` of the result) is what the grid did to that tool, so
/// another pair of the same tool of a smaller one, its faces tilted less by
/// chance, is looked at again within that; never another tool's pair, so a
/// window turned a little opens its own mouths and leaves a skin the model
/// holds beside it (a niche 50 um short of the back, a door's foot five
/// tolerances above the wall's) as it is. Each is looked at along short
/// segments along the argument face's normal, each through a point of the
/// overlap inside both faces farther than eight of the pair's roundings
/// from their edges, from twice that rounding beyond the argument's face, a
/// point no argument holds, to as far inside it, a point the tool holds:
/// where another solid of the arguments meets the face from beyond (layers
/// of a wall face to face, a window flush with a neighbouring part, whose
/// face a right cut keeps), where a face of the arguments rises past the
/// tool's face over it, from within four of the pair's roundings of its
/// plane to past two (a comb's teeth standing on a slot along its gaps'
/// floor: nothingBeyond), or where the tool is thinner than that, no
/// segment is taken. Every pair found flush gives one segment before any
/// gives a second, up to mostMouths pairs (a wall of 80 flush windows'
/// mouths each looked through), then more shared out over the pairs from
/// the largest up to mostMouthSegments a cut in all where fewer pairs are
/// flush; the faces paired through their boxes sorted along x.
inline constexpr std::size_t mostMouthSegments = 64;
inline constexpr std::size_t mostMouths = 1024;
struct FlushMouths {
  std::vector<std::array<gp_XYZ, 2>> segments;
  /// How near a face must come to a segment to count as crossing it.
  double reach = 0.0;
  /// The operands' rounding the mouths were looked for within.
  double rounding = 0.0;
  /// For each tool, the largest rounding a pair of its faces was found
  /// flush within, no less than the operands': how far that tool's faces
  /// may lie off the arguments' they open.
  std::vector<double> toolRounding;
  /// Where a tool's face lies inside an argument's face it is paired with
  /// farther than twice the pair's rounding and four times the operands'
  /// (and within the cap), the pair
  /// opening no mouth: the middle of the skin between the two, which a right
  /// cut keeps, and how thick it is there.
  struct Skin {
    gp_XYZ middle;
    double thickness = 0.0;
  };
  std::vector<Skin> skins;
};
FlushMouths flushMouths(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                        double rounding, double cap);

/// Whether a face of a cut's result crosses a segment of `mouths`: a skin,
/// sheet or sliver left across a flush opening's mouth or under a door's
/// foot, thinner than the rounding (the kernel, meeting faces that close,
/// may keep one and close the opening over a cavity of the right volume).
/// Told in closed form for solids read as faces of planes (`solids`, where
/// given, as classifiedSolids gives them), along the segments' lines by the
/// kernel for any other result.
bool mouthShut(TopoDS_Shape const& result, FlushMouths const& mouths,
               std::vector<ClassifiedSolid> const* solids = nullptr);

/// Whether a cut's result lost a skin of `mouths` (FlushMouths::skins): no
/// solid of it holds the skin's middle a quarter of its thickness inside,
/// where that is told. A way that pushes tools' faces, or a fuzzy value,
/// merges a skin thinner than it (a door's foot five tolerances above its
/// wall's) and cuts the opening through: valid, of about the right volume,
/// and beside every witness, whose points lie farther off.
bool skinLost(TopoDS_Shape const& result, FlushMouths const& mouths,
              std::vector<ClassifiedSolid> const* solids = nullptr);

/// What is wrong with the solids of `shape`, where a solid is not what a
/// solid must be: nothing where each is exactly one shell enclosing volume
/// (its outer one) about voids held inside it as a whole (voidsPlace: no
/// face or edge of a void within the tolerances concerned of the outer
/// shell or of another void, a point of each inside the outer shell and
/// outside every other void), and each shell encloses more than `flatness`
/// over its area and, in a solid of several shells, more than its own
/// largest tolerance over it (else folded flat, as two layers of the same
/// faces: invalid); a void
/// another solid of the shape fills (fillsVoid: a part held inside its
/// holder, cut with it) is that part's room, which may lie on the outer
/// shell, each of its corners inside the outer shell or on it; a void that
/// reaches its solid's surface, voidReachesSurface; anything else, invalid.
/// Where `measure` is given and the shape is bounded, its volume is set to
/// what the shape's shells enclose, summed as enclosedVolume sums them,
/// where those are all its shells and it holds no face outside them (none
/// otherwise), and, where it asks for them (readSolids), its solids as they
/// were read to measure them, where each was read as faces of planes.
ResultFault solidsFault(TopoDS_Shape const& shape, double flatness, ResultMeasure* measure = nullptr);

/// Whether the kernel's classifier tells a point far outside each solid of
/// `shape` (a metre past the low corner of its box) outside it: a solid it
/// reads inside out places every point a host asks of it wrongly, whatever
/// its shells' own orientation says. Where given, `read` holds the solids
/// as the result's checks read them (ResultMeasure::solids), whose boxes
/// are taken for theirs. Where `wide` is above zero, a solid among them
/// read as faces of planes that enclose volume as they face, thicker than
/// `wide` and every face and edge of it wider, is told outward without the
/// classifier.
bool solidsReadOutward(TopoDS_Shape const& shape, std::vector<ClassifiedSolid> const* read = nullptr,
                       double wide = 0.0);

}  // namespace zol::kx::geometrykernel
