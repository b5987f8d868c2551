#pragma once
// The boolean operations: the cut (arguments minus tools in one operation of
// the kernel, with the boxes that items which are boxes hand to it instead of
// general solids), the common part and the union of two shapes, and the finite
// solid that stands for a half space in a cut.

#include <optional>
#include <string_view>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/KernelBox.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::geometrykernel {

/// The kernel's box; null for a mirroring placement (a box statement never
/// has one), and, with a report, for lengths the kernel refuses.
TopoDS_Shape makeBox(KernelBox const& box);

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

/// How the kernel runs a boolean operation, the two of its operation options
/// the library sets; the defaults are the kernel's own.
struct BooleanOptions {
  /// Distance within which the kernel takes sub-shapes as touching, on top of
  /// their own tolerances.
  double fuzzyValue = 0.0;
  /// Whether the kernel classifies every solid to find inside-out ones first.
  bool checkInverted = true;
};

/// The options for cutting `tools` from `arguments` with a fuzzy value: the
/// check for inside-out solids runs unless every operand is a box made here,
/// which cannot be inside out (the check costs a classification of every
/// solid).
BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue);

/// Every argument minus every tool, in one operation with the given options.
/// A tool box that reaches beyond a
/// single box argument, with axes along the argument's, is cut down to the
/// part inside the argument first: it removes the same, and the kernel then
/// meets faces lying on faces rather than edges crossing them, which costs it
/// about half as much (openings are commonly modelled thicker than their
/// wall). A failure of the kernel (an exception, or errors it reports) and a
/// null result are reported and give a null shape. Without arguments or
/// tools: a null shape, no report.
TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options);

/// The common part and the union of two shapes. A failure of the kernel is
/// reported with `failed`, a null result with `null`; both give a null shape.
TopoDS_Shape common(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                    std::string_view failed, std::string_view null);
TopoDS_Shape fuse(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                  std::string_view failed, std::string_view null);

/// The finite solid that stands for a plane half space when cutting an item
/// with the box `box`: the part of the half space over the box, with a margin
/// of 1000 point tolerances. `material` lies in the plane, its z axis pointing
/// into the half space. Null when nothing of the box lies in the half space,
/// and, with a report, when the box does not hold finite coordinates or the
/// kernel fails.
TopoDS_Shape limitedHalfSpaceSolid(zol::math::_3d::Extent const& box, zol::math::_3d::Matrix const& material);

}  // namespace zol::kx::geometrykernel
