#pragma once
// The operands of a cut: as the operation is handed them (CutOperands,
// each shape with the box it was made from), and as the checks of its
// result read them, once for all of them (OperandSolids, OperandReadings).
// The cut, its gate and every check of its result read these; they read
// none of them.

#include <cstddef>
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/KernelBox.h"

namespace zol::kx::geometrykernel {

/// The shapes of one side of a cut, each with the box it was made from when it
/// is a box this module made (a solid that cannot be inside out), in the
/// coordinates the shape stands in.
struct CutOperands {
  std::vector<TopoDS_Shape> shapes;
  std::vector<std::optional<KernelBox>> boxes;

  /// Adds a non-null shape; false for a null one, which is left out.
  bool add(TopoDS_Shape const& shape, std::optional<KernelBox> const& box);
  bool empty() const { return shapes.empty(); }
  /// Whether every shape is a box made here.
  bool allBoxes() const;
};

/// The shapes of both sides of a cut, arguments first.
inline std::vector<TopoDS_Shape> allShapes(CutOperands const& arguments, CutOperands const& tools) {
  std::vector<TopoDS_Shape> shapes = arguments.shapes;
  shapes.insert(shapes.end(), tools.shapes.begin(), tools.shapes.end());
  return shapes;
}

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

/// The solids of a cut's operands (operandSolids): each operand read once,
/// when first asked for, for the bounds of the result's volume, the points
/// a right cut keeps and takes, and the faces a tool's are pushed past.
/// A box made here (makeBox) read as the checks read a solid, in closed
/// form from what makes it: reading its faces from the kernel's topology
/// cost most of what the checks of a storey's walls cost to read their
/// openings. A shape that is not one solid, or a box mirrored (which the
/// kernel does not make), is read as any other.
OperandSolids boxSolids(TopoDS_Shape const& shape, KernelBox const& box);

class OperandReadings {
public:
  OperandReadings(CutOperands const& arguments, CutOperands const& tools)
      : m_arguments(arguments), m_tools(tools), m_argumentSolids(arguments.shapes.size()),
        m_toolSolids(tools.shapes.size()), m_argumentsRead(arguments.shapes.size(), false),
        m_toolsRead(tools.shapes.size(), false) {}

  OperandSolids& argument(std::size_t index) { return read(m_arguments, m_argumentSolids, m_argumentsRead, index); }
  OperandSolids& tool(std::size_t index) { return read(m_tools, m_toolSolids, m_toolsRead, index); }

  /// Every argument read.
  std::vector<OperandSolids> const& arguments() {
    for (std::size_t i = 0; i < m_argumentSolids.size(); ++i) argument(i);
    return m_argumentSolids;
  }
  /// Every tool read.
  std::vector<OperandSolids> const& tools() {
    for (std::size_t i = 0; i < m_toolSolids.size(); ++i) tool(i);
    return m_toolSolids;
  }

private:
  static OperandSolids& read(CutOperands const& operands, std::vector<OperandSolids>& solids, std::vector<bool>& done,
                             std::size_t index) {
    if (!done[index]) {
      solids[index] = operands.boxes[index] ? boxSolids(operands.shapes[index], *operands.boxes[index])
                                            : operandSolids(operands.shapes[index]);
      done[index] = true;
    }
    return solids[index];
  }

  CutOperands const& m_arguments;
  CutOperands const& m_tools;
  std::vector<OperandSolids> m_argumentSolids, m_toolSolids;
  std::vector<bool> m_argumentsRead, m_toolsRead;
};

}  // namespace zol::kx::geometrykernel
