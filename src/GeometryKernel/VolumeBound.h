#pragma once
// Volumes that rule a result out: the bounds the operands' volumes and
// boxes set on what a cut (cutVolumeBounds) or the common part or union of
// two shapes (pairVolumeBounds) may measure, each within its slack. The
// gate holds a result's measured volume to them and reports one they rule
// out as a volume the operands make impossible.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

/// What the result of an operation may measure, from its operands' volumes.
/// Each bound is widened by the slack of the volumes it is found from, so
/// that a bound set by a small operand stays as sharp as that operand's
/// volume: the slack of a large one would swamp it.
struct VolumeBounds {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  /// The most a common part may measure and still be nothing.
  double nothing = 0.0;

  void atLeast(double bound, double slack) { low = std::max(low, bound - slack); }
  void atMost(double bound, double slack) { high = std::min(high, bound + slack); }
  bool admit(double volume) const { return volume >= low && volume <= high; }
};

/// Whether a result of this volume may be right: always when the volume
/// cannot be measured.
inline bool admitted(VolumeBounds const& bounds, double volume) { return !std::isfinite(volume) || bounds.admit(volume); }

/// The boxes of a cut's operands as given (boxOfShape, not optimal): the
/// arguments' then the tools', each measured once, when first asked for, for
/// the bounds of the result's volume and the check of the operands' size.
class OperandBoxes {
public:
  OperandBoxes(CutOperands const& arguments, CutOperands const& tools) : m_arguments(arguments), m_tools(tools) {}

  std::vector<Bnd_Box> const& all() {
    if (!m_boxes) {
      m_boxes.emplace();
      m_boxes->reserve(m_arguments.shapes.size() + m_tools.shapes.size());
      auto const add = [&](TopoDS_Shape const& shape) {
        std::size_t const index = m_boxes->size();
        if (index < m_known.size() && m_known[index]) m_boxes->push_back(*m_known[index]);
        else m_boxes->push_back(boxOfShape(shape, false));
      };
      for (auto const& shape : m_arguments.shapes) add(shape);
      for (auto const& shape : m_tools.shapes) add(shape);
      m_known.clear();
    }
    return *m_boxes;
  }

  /// The box of operand `index` (the arguments', then the tools'), where
  /// the boxes of its solids are measured already: a shape of solids alone,
  /// without edges outside faces or vertices outside edges, is boxed face by
  /// face as its solids are, and its box is theirs together.
  /// A box made here (`madeHere`) is one solid and nothing else.
  void knowSolids(std::size_t index, TopoDS_Shape const& shape, Bnd_Box const& solids, bool madeHere = false) {
    if (m_boxes || (!madeHere && (holdsPartOutside(shape, TopAbs_EDGE, TopAbs_FACE) ||
                                  holdsPartOutside(shape, TopAbs_VERTEX, TopAbs_EDGE))))
      return;
    if (m_known.size() <= index) m_known.resize(index + 1);
    m_known[index] = solids;
  }

private:
  CutOperands const& m_arguments;
  CutOperands const& m_tools;
  std::optional<std::vector<Bnd_Box>> m_boxes;
  std::vector<std::optional<Bnd_Box>> m_known;
};

/// The bounds of the result of a cut by its operands' volumes (none when an
/// operand has faces outside solids or a solid without positive volume): no
/// larger than the arguments' solids together (within their own slack: small
/// arguments cut by a large tool are held to their size), no smaller than
/// the least the argument's solids fill less every tool's solids, and, for
/// one argument and one tool, within the union of their boxes less the least
/// the tool's solids fill (both within the slack of the largest operand),
/// and no larger than the arguments' solids less the least the tools must
/// take of them (leastTakenByTools, within that slack too).
std::optional<VolumeBounds> cutVolumeBounds(CutOperands const& arguments, CutOperands const& tools,
                                            double fuzzyValue, double operandsTolerance, OperandBoxes& operandBoxes,
                                            OperandReadings& readings);

/// The bounds of the common part or the union of two shapes by their
/// volumes and boxes (none when one is not a single solid of positive
/// volume): the common part is no larger than either operand or their boxes'
/// common part (within the slack of the smaller operand, by which a small
/// common part is told from none), and no smaller than what the two must
/// share to fit the union of their boxes; the union no smaller than either
/// operand, and no larger than both together or the union of their boxes
/// (within the slack of the larger operand, as all its bounds are at least
/// its volume).
std::optional<VolumeBounds> pairVolumeBounds(BooleanKind kind, TopoDS_Shape const& first, TopoDS_Shape const& second,
                                             double fuzzyValue);

}  // namespace zol::kx::geometrykernel
