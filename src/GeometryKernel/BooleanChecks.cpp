// The gate of a boolean's result: its checks run in order (BooleanChecks.h).

#include "GeometryKernel/BooleanChecks.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include <BRep_Tool.hxx>
#include <BRepCheck_Shell.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/FacesDrawn.h"
#include "GeometryKernel/FlatFaceChecker.h"
#include "GeometryKernel/OperandFaces.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ReachesInto.h"
#include "GeometryKernel/ResultLimits.h"
#include "GeometryKernel/ResultSolids.h"

namespace zol::kx::geometrykernel {

ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance, double operandsTolerance) {
  double const bound = resultToleranceBound(operandsTolerance, distanceTolerance);
  ResultLimits limits;
  limits.operands = std::move(operands);
  limits.toleranceBound = bound;
  limits.distanceTolerance = std::max(distanceTolerance, Precision::Confusion());
  return limits;
}

ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance) {
  double const operandsTolerance = largestTolerance(operands);
  return resultLimits(std::move(operands), distanceTolerance, operandsTolerance);
}

namespace {

/// How often a shell holds an edge, and how often more forward than
/// reversed, as the faces holding it turn it; how often any face of it
/// holds it, bounding or not, and the first face of the shell that does.
struct HeldEdge {
  int count = 0, forward = 0;
  int total = 0;
  std::size_t face = 0;
};

/// The faces of one shell joined through the edges they share: a forest
/// of the faces as the shell holds them, in their order.
struct JoinedFaces {
  std::vector<std::size_t> parent;

  std::size_t root(std::size_t face) {
    while (parent[face] != face) face = parent[face] = parent[parent[face]];
    return face;
  }
  void join(std::size_t a, std::size_t b) {
    a = root(a), b = root(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
  /// Whether every face is joined to the first.
  bool one() {
    for (std::size_t face = 0; face < parent.size(); ++face)
      if (root(face) != 0) return false;
    return true;
  }
};

/// resultFault, sparing the checker the faces `kept` tells were the
/// operands' as they were.
template <typename Kept>
ResultFault resultFaultSparing(TopoDS_Shape const& result, ResultLimits const& limits, Kept const& kept,
                               ResultMeasure* measure) {
  if (measure) *measure = ResultMeasure{measure->readSolids};
  if (result.IsNull()) return ResultFault::none;
  // The tolerances first: they cost one walk, the checker far more, and a
  // shape the kernel had to widen that far is wrong whatever the checker says.
  // The faces are mapped on the same walk, each as an explorer meets it
  // first (placed and turned as the shapes above it place and turn it), and
  // the edges of each shell of a solid are counted for the check that it
  // closes and is oriented, which is told after the checker's.
  TopTools_IndexedMapOfShape faces;
  double largest = 0.0;
  bool closed = true;
  NCollection_DataMap<TopoDS_Shape, HeldEdge, TopTools_ShapeMapHasher> held;
  // The faces of the shell being walked, joined through their edges; for
  // each face of the result, the last shell (counted from one) that held it.
  JoinedFaces joined;
  std::vector<std::size_t> shellOfFace;
  std::size_t shells = 0;
  constexpr std::size_t noFace = std::numeric_limits<std::size_t>::max();
  std::size_t inFace = noFace;
  bool heldTwice = false;
  // An edge of a solid's shell with its vertices: its tolerances, and how
  // often the shell holds it and which way, as its checker counts; the face
  // holding it joined to the others that do.
  auto const edgeOfShell = [&](TopoDS_Shape const& part) {
    TopoDS_Edge const& edge = TopoDS::Edge(part);
    // The edge's tolerance and its vertices' (all an edge holds), read in
    // place: the walk down an edge that largestTolerance takes cost as much
    // again as the rest of this walk over a shell's edges. A step is taken
    // for each part as that walk takes it, so the deadline's clock is looked
    // at where it was.
    walkStep();
    largest = std::max(largest, BRep_Tool::Tolerance(edge));
    for (TopoDS_Iterator vertex(edge, false, false); vertex.More(); vertex.Next()) {
      walkStep();
      if (vertex.Value().ShapeType() == TopAbs_VERTEX)
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Value())));
    }
    if (inFace == noFace) return;
    HeldEdge* count = held.ChangeSeek(edge);
    if (count == nullptr) count = held.Bound(edge, HeldEdge{0, 0, 0, inFace});
    ++count->total;
    joined.join(count->face, inFace);
    TopAbs_Orientation const orientation = edge.Orientation();
    // Edges inside or outside a face bound nothing; a degenerate one is a point.
    if ((orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) || BRep_Tool::Degenerated(edge)) return;
    ++count->count;
    count->forward += orientation == TopAbs_FORWARD ? 1 : -1;
  };
  // Whatever lies in a solid's shell: its tolerances, each face mapped and
  // each edge counted, in one walk.
  auto const inShell = [&](auto const& self, TopoDS_Shape const& part) -> void {
    switch (part.ShapeType()) {
      case TopAbs_EDGE: edgeOfShell(part); return;
      case TopAbs_VERTEX: largest = std::max(largest, largestTolerance(part)); return;
      case TopAbs_FACE: {
        walkStep();
        auto const index = static_cast<std::size_t>(faces.Add(part));
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Face(part)));
        if (shellOfFace.size() <= index) shellOfFace.resize(2 * index + 1, 0);
        heldTwice = heldTwice || shellOfFace[index] == shells;
        shellOfFace[index] = shells;
        inFace = joined.parent.size();
        joined.parent.push_back(inFace);
        for (TopoDS_Iterator child(part); child.More(); child.Next()) self(self, child.Value());
        inFace = noFace;
        return;
      }
      default: break;
    }
    for (TopoDS_Iterator child(part); child.More(); child.Next()) self(self, child.Value());
  };
  auto const above = [&](auto const& self, TopoDS_Shape const& part, bool inSolid) -> void {
    if (part.ShapeType() >= TopAbs_FACE) {
      if (part.ShapeType() == TopAbs_FACE) faces.Add(part);
      largest = std::max(largest, largestTolerance(part));
      return;
    }
    walkStep();
    if (inSolid && part.ShapeType() == TopAbs_SHELL) {
      held.Clear();
      joined.parent.clear();
      ++shells;
      heldTwice = false;
      inShell(inShell, part);
      // An edge two faces hold runs one way in one and the other way in the
      // other, as the faces of a shell turned all out or all in walk it
      // (a seam, which one face holds twice, is walked both ways too): the
      // checker of shells finds a face turned against its neighbour
      // unorientable. An edge more faces hold is walked as often each way.
      bool pinched = false;
      for (NCollection_DataMap<TopoDS_Shape, HeldEdge, TopTools_ShapeMapHasher>::Iterator count(held); count.More();
           count.Next()) {
        HeldEdge const& edge = count.Value();
        pinched = pinched || edge.total > 2;
        if (edge.count == 0) continue;
        closed = closed && edge.count >= 2 && edge.forward == 0;
      }
      // One sheet: every face reached from the first through the edges they
      // share, and no face held twice (the two sides of a sliver, which the
      // checker counts twice and reaches once). A shell that holds an edge
      // in more than two faces is one sheet to the checker only where the
      // faces joined through the other edges make one closed piece about
      // it, not two touching there (a bubble on an edge of a layer): its
      // checker of a shell's closure decides, which looks at every part once.
      closed = closed && !heldTwice && joined.one();
      if (closed && pinched) {
        Handle(BRepCheck_Shell) const shellCheck = new BRepCheck_Shell(TopoDS::Shell(part));
        closed = shellCheck->Closed() == BRepCheck_NoError;
      }
      return;
    }
    for (TopoDS_Iterator child(part); child.More(); child.Next())
      self(self, child.Value(), inSolid || part.ShapeType() == TopAbs_SOLID);
  };
  above(above, result, false);
  if (measure) measure->largestTolerance = largest;
  if (!(largest <= limits.toleranceBound)) return ResultFault::looseTolerance;
  // The checker looks at the faces the operation made or changed, with their
  // wires, edges and vertices; a face of an operand kept as it was is that
  // operand's (checking the untouched base of a cone of 20,000 sides took
  // as long as a third of its cut). The checker's vectors are kept by the
  // thread from result to result: grown afresh for each, the segments of a
  // face of a few edges were an allocation large enough to make the
  // allocator merge every small block the kernel had just freed, half of
  // what checking those faces cost (emptied after each face, they hold no
  // shape).
  thread_local FlatScratch scratch;
  for (int i = 1; i <= faces.Extent(); ++i) {
    walkStep();
    if (!kept(faces(i)) && !checkerAccepts(TopoDS::Face(faces(i)), scratch)) return ResultFault::invalid;
  }
  // Every shell of a solid closes and is oriented: a face the operation lost
  // leaves edges that only one face holds (each held at least twice, a seam
  // twice by one face, as the kernel's checker of shells asks, counted on
  // the walk above in one map where the checker builds maps of every part
  // and ancestor), and an edge two faces hold is walked once each way, a
  // face kept as it was among them: sparing a face the checker spares it
  // its own checks, not its place in the shell.
  if (!closed) return ResultFault::invalid;
  if (reachesInto(result, faces, limits.removed, limits.removedBoxes, limits.unions, limits.toleranceBound))
    return ResultFault::insideRemoved;
  if (undrawableFaceAtWidenedVertex(faces, limits.operands, largest, kept)) return ResultFault::undrawableFace;
  // Each solid is one outer shell about voids inside it: the kernel lost on
  // touching parts may give a solid of two shells whose second is a
  // neighbouring part added as a void lying outside the first, which the
  // checker accepts and whose volume is less the neighbour's.
  return solidsFault(result, std::max(limits.distanceTolerance, Precision::Confusion()), measure);
}

}  // namespace

ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, ResultMeasure* measure) {
  TopTools_IndexedMapOfShape given;
  for (auto const& operand : limits.operands) TopExp::MapShapes(operand, TopAbs_FACE, given);
  return resultFault(result, limits, given, measure);
}

ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits,
                        TopTools_IndexedMapOfShape const& kept, ResultMeasure* measure) {
  return resultFaultSparing(
      result, limits, [&](TopoDS_Shape const& face) { return kept.Contains(face); }, measure);
}

ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, OperandFaces const& before,
                        ResultMeasure* measure) {
  OperandFaces::EdgesAsTheyWere same;
  return resultFaultSparing(
      result, limits, [&](TopoDS_Shape const& face) { return before.keptAsItWas(face, same); }, measure);
}

}  // namespace zol::kx::geometrykernel
