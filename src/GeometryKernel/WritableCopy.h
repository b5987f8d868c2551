#pragma once
// A copy of a shape's topology that the kernel may write into.
//
// A shape the library hands to the kernel may be read by other threads at
// the same time: an item shared by several products, a host's item that keeps
// its shape, the faces of a wall that a cut passes on unchanged into its
// result, each drawn by a task of its own on the processor's workers. Some of
// the kernel's algorithms write into the shapes they are given (the mesher
// puts triangulations into faces and polygons into edges; tolerances and
// curves on faces are widened and added by others). Such an algorithm is
// given this copy instead: faces, edges and vertices of its own, whatever it
// writes stays with the caller, and what the caller gets does not depend on
// what another call wrote first.

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>

namespace zol::kx::geometrykernel {

/// Copies of shapes' topology made together: a part that two of the shapes
/// share is copied once, and the copies share it as the shapes do. Each part
/// is copied as the kernel copies an empty part (a vertex with its point and
/// tolerance, an edge with its curves and their ranges, a face with its
/// surface and tolerance), then given the copies of its parts in its order,
/// orientations and places: its surfaces, curves and points are the
/// original's, which no algorithm of the kernel changes, so the copy costs
/// the topology alone. No triangulation or polygon comes along: a mesh made
/// of a copy depends on the shape alone, not on what was meshed of it before.
/// A part that holds itself, which no shape of the kernel's does, throws
/// Standard_Failure.
class WritableCopies {
public:
  /// The copy of `shape`, in its place and orientation; a null shape gives a
  /// null shape.
  TopoDS_Shape operator()(TopoDS_Shape const& shape) {
    if (shape.IsNull()) return shape;
    // The parts are walked with a stack of their own, each copied once all
    // its parts are, so that a deep shape costs no depth of calls.
    struct Pending {
      TopoDS_Shape part;  // unplaced and forward
      bool opened = false;
    };
    auto const bare = [](TopoDS_Shape const& part) {
      TopoDS_Shape result = part;
      result.Location(TopLoc_Location());
      result.Orientation(TopAbs_FORWARD);
      return result;
    };
    std::vector<Pending> stack{{bare(shape)}};
    std::unordered_set<TopoDS_TShape const*> opened;
    BRep_Builder builder;
    while (!stack.empty()) {
      TopoDS_Shape const part = stack.back().part;
      if (m_copies.count(part.TShape().get()) != 0) {
        stack.pop_back();
        continue;
      }
      if (!stack.back().opened) {
        stack.back().opened = true;
        if (!opened.insert(part.TShape().get()).second) throw Standard_Failure("a shape that holds itself");
        for (TopoDS_Iterator child(part, false, false); child.More(); child.Next())
          if (m_copies.count(child.Value().TShape().get()) == 0) stack.push_back({bare(child.Value())});
        continue;
      }
      TopoDS_Shape copy = part.EmptyCopied();
      for (TopoDS_Iterator child(part, false, false); child.More(); child.Next()) {
        TopoDS_Shape placed = child.Value();
        placed.TShape(m_copies.at(child.Value().TShape().get()));
        builder.Add(copy, placed);
      }
      copy.Closed(part.Closed());
      copy.Orientable(part.Orientable());
      copy.Infinite(part.Infinite());
      copy.Convex(part.Convex());
      m_copies.emplace(part.TShape().get(), copy.TShape());
      if (part.ShapeType() == TopAbs_FACE) m_faceOriginals.emplace(copy.TShape().get(), part.TShape());
      stack.pop_back();
    }
    TopoDS_Shape result = shape;
    result.TShape(m_copies.at(shape.TShape().get()));
    return result;
  }

  /// The copy made here of `part`; null where none was.
  TopoDS_TShape const* copyOf(TopoDS_TShape const* part) const {
    auto const found = m_copies.find(part);
    return found == m_copies.end() ? nullptr : found->second.get();
  }
  /// The face `copy` is a copy of, where it is a face's copy made here
  /// (unplaced and forward); a null shape otherwise.
  TopoDS_Shape faceCopied(TopoDS_TShape const* copy) const {
    TopoDS_Shape face;
    if (auto const found = m_faceOriginals.find(copy); found != m_faceOriginals.end()) {
      face.TShape(found->second);
      face.Orientation(TopAbs_FORWARD);
    }
    return face;
  }

private:
  std::unordered_map<TopoDS_TShape const*, Handle(TopoDS_TShape)> m_copies;
  /// The faces copied, by their copies.
  std::unordered_map<TopoDS_TShape const*, Handle(TopoDS_TShape)> m_faceOriginals;
};

/// The shape with faces, edges, vertices and the shapes holding them of its
/// own (WritableCopies). A null shape gives a null shape.
inline TopoDS_Shape writableCopy(TopoDS_Shape const& shape) { return WritableCopies()(shape); }

}  // namespace zol::kx::geometrykernel
