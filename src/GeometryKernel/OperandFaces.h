#pragma once
// The faces of an operation's operands as they were before the kernel ran:
// whether a face a result keeps is an operand's with nothing the checker
// reads of it changed, so that the gate spares it the checker. It compares
// a face's copy with its original; it reports nothing of its own.

#include <array>
#include <cstddef>
#include <memory_resource>
#include <unordered_set>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/WritableCopy.h"

namespace zol::kx::geometrykernel {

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

}  // namespace zol::kx::geometrykernel
