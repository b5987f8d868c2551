// The operands of a cut held and read (CutOperands.h).

#include "GeometryKernel/CutOperands.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include <Precision.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/KernelBox.h"
#include "GeometryKernel/ShapeParts.h"
#include "HelperFunctionsOC.h"

namespace zol::kx::geometrykernel {

bool CutOperands::add(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  if (shape.IsNull()) return false;
  // The two vectors grow together, one entry each per shape, since OperandReadings::read finds a
  // shape's box by the shape's index.
  shapes.push_back(shape);
  boxes.push_back(box);
  return true;
}

bool CutOperands::allBoxes() const {
  // True for no shapes as well, so an empty side has to be told apart with empty().
  return std::all_of(boxes.begin(), boxes.end(), [](auto const& box) { return box.has_value(); });
}

OperandSolids operandSolids(TopoDS_Shape const& shape) {
  OperandSolids read;
  read.facesOutsideSolids = holdsPartOutside(shape, TopAbs_FACE, TopAbs_SOLID);
  std::size_t solids = 0;
  forEachPart(shape, TopAbs_SOLID, [&](TopoDS_Shape const&) { ++solids; });
  read.solids = classifiedSolids(shape, true);
  // Three solids met and two read, say, set the flag.
  read.solidsLeftOut = read.solids.size() != solids;
  return read;
}

OperandSolids boxSolids(TopoDS_Shape const& shape, KernelBox const& box) {
  // The type is that of the shape itself, so a compound holding a single box is read the general
  // way too.
  if (shape.ShapeType() != TopAbs_SOLID || box.placement.isMirror()) return operandSolids(shape);
  // Both flags stay false: the shape is itself one solid, and it is always entered below.
  OperandSolids read;
  FlatSolid flat = FlatSolid::ofBox(createGpAx2(box.placement), box.x, box.y, box.z, Precision::Confusion());
  // Volume and bounds are taken before the flat solid is moved into the record, which leaves
  // nothing to measure here.
  double const volume = measureSolid(flat).volume;
  FlatBox const bounds = flat.box();
  read.solids.push_back(ClassifiedSolid{shape, std::move(flat), bounds, volume});
  return read;
}

}  // namespace zol::kx::geometrykernel
