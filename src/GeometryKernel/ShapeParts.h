#pragma once
// Walks down a shape's structure that meet its parts as the kernel's
// explorer meets them, without setting an explorer up: an explorer
// allocates its stack each time, which costs more than the walk on the
// small shapes the checks of every boolean look at.

#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// Calls `visit` with each part of `shape` of kind `type` as an explorer
/// meets them (placed and turned as the shapes above them place and turn
/// them; not looked into once met).
template <class Visit>
void forEachPart(TopoDS_Shape const& shape, TopAbs_ShapeEnum type, Visit const& visit) {
  auto const walk = [&](auto const& self, TopoDS_Shape const& part) -> void {
    if (part.ShapeType() == type) {
      visit(part);
      return;
    }
    // A simpler part holds none.
    if (part.ShapeType() > type) return;
    for (TopoDS_Iterator child(part); child.More(); child.Next()) self(self, child.Value());
  };
  if (!shape.IsNull()) walk(walk, shape);
}

/// The first part of `shape` of kind `type` an explorer meets that lies
/// outside every part of kind `avoid` (an explorer of `type` avoiding
/// `avoid`); null where there is none.
inline TopoDS_Shape firstPart(TopoDS_Shape const& shape, TopAbs_ShapeEnum type,
                              TopAbs_ShapeEnum avoid = TopAbs_SHAPE) {
  TopoDS_Shape found;
  auto const walk = [&](auto const& self, TopoDS_Shape const& part) -> bool {
    if (part.ShapeType() == avoid) return false;
    if (part.ShapeType() == type) {
      found = part;
      return true;
    }
    // A simpler part holds none.
    if (part.ShapeType() > type) return false;
    for (TopoDS_Iterator child(part); child.More(); child.Next())
      if (self(self, child.Value())) return true;
    return false;
  };
  if (!shape.IsNull()) walk(walk, shape);
  return found;
}

/// Whether `shape` holds a part of kind `type` outside every part of kind
/// `avoid`.
inline bool holdsPartOutside(TopoDS_Shape const& shape, TopAbs_ShapeEnum type, TopAbs_ShapeEnum avoid) {
  return !firstPart(shape, type, avoid).IsNull();
}

/// Calls `visit` with each edge of `face` as an explorer meets them, in its
/// wires or its own; not `placed` where only what the edges are matters
/// (their shapes, tolerances, flags), not where they lie or how they turn,
/// which spares composing their places.
template <class Visit>
void forEachEdgeOfFace(TopoDS_Shape const& face, Visit const& visit, bool placed = true) {
  for (TopoDS_Iterator part(face, placed, placed); part.More(); part.Next()) {
    if (part.Value().ShapeType() == TopAbs_EDGE) visit(TopoDS::Edge(part.Value()));
    else if (part.Value().ShapeType() == TopAbs_WIRE)
      for (TopoDS_Iterator edge(part.Value(), placed, placed); edge.More(); edge.Next())
        if (edge.Value().ShapeType() == TopAbs_EDGE) visit(TopoDS::Edge(edge.Value()));
  }
}

}  // namespace zol::kx::geometrykernel
