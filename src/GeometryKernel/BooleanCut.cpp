#include "GeometryKernel/BooleanCut.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <limits>
#include <optional>
#include <string>
#include <vector>


#include <BRepGProp.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <gp_XYZ.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS.hxx>
#include <TopExp.hxx>
#include <Geom_Line.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Curve.hxx>
#include <BRep_Tool.hxx>
#include <BRepBndLib.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Face.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Circ.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/CutBoundary.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/CutPrisms.h"
#include "GeometryKernel/FailedBooleans.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/NearlyCoplanarFaces.h"
#include "GeometryKernel/ShapeParts.h"
#include "GeometryKernel/ShapeQueries.h"
#include "GeometryKernel/ThinParts.h"
#include "HelperFunctionsOC.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {
std::atomic<std::chrono::milliseconds::rep> processBooleanBudget{defaultBooleanBudget.count()};
}  // namespace

std::chrono::milliseconds booleanBudget() {
  return std::chrono::milliseconds(processBooleanBudget.load(std::memory_order_relaxed));
}

void setBooleanBudget(std::chrono::milliseconds budget) {
  processBooleanBudget.store(std::max<std::chrono::milliseconds::rep>(budget.count(), 0), std::memory_order_relaxed);
}

TopoDS_Shape makeBox(KernelBox const& box) {
  if (box.placement.isMirror()) return {};
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape { return BRepPrimAPI_MakeBox(createGpAx2(box.placement), box.x, box.y, box.z).Solid(); },
      std::string(texts::boxFailed), std::string(texts::boxNull));
}

bool CutOperands::add(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  if (shape.IsNull()) return false;
  shapes.push_back(shape);
  boxes.push_back(box);
  return true;
}

Bnd_Box kernelBoxBounds(KernelBox const& box) {
  // The corners, which the box's edges end at, widened by the tolerance the
  // kernel makes a box's faces and edges with.
  Bnd_Box bounds;
  gp_Ax2 const axes = createGpAx2(box.placement);
  gp_XYZ const origin = axes.Location().XYZ(), x = axes.XDirection().XYZ() * box.x,
               y = axes.YDirection().XYZ() * box.y, z = axes.Direction().XYZ() * box.z;
  for (int i = 0; i < 8; ++i)
    bounds.Add(gp_Pnt(origin + ((i & 1) ? x : gp_XYZ()) + ((i & 2) ? y : gp_XYZ()) + ((i & 4) ? z : gp_XYZ())));
  bounds.Enlarge(Precision::Confusion());
  return bounds;
}

std::optional<gp_XYZ> nearOriginMove(gp_XYZ const& centre) {
  gp_XYZ by;
  for (int axis = 1; axis <= 3; ++axis) {
    double const steps = std::round(centre.Coord(axis) / nearOriginStep);
    if (!std::isfinite(steps)) return std::nullopt;
    by.SetCoord(axis, steps * nearOriginStep);
  }
  if (by.X() == 0.0 && by.Y() == 0.0 && by.Z() == 0.0) return std::nullopt;
  return by;
}

bool CutOperands::allBoxes() const {
  return std::all_of(boxes.begin(), boxes.end(), [](auto const& box) { return box.has_value(); });
}

namespace {

using zol::math::_3d::Point;
using zol::math::_3d::Vector;

/// Where a tool box lies in the frame of an argument box, from `low` to
/// `high` along each of the argument's axes, when the tool's axes run along
/// the argument's (either way round); none otherwise.
struct BoxSpan {
  std::array<Vector, 3> axes;
  std::array<double, 3> size{}, low{}, high{};

  /// The box from `low` to `high` in the argument's frame.
  KernelBox box(Point const& origin) const {
    Point const corner = origin + axes[0] * low[0] + axes[1] * low[1] + axes[2] * low[2];
    return {zol::math::_3d::Matrix(corner, axes[0], axes[2]), high[0] - low[0], high[1] - low[1], high[2] - low[2]};
  }
};

std::optional<BoxSpan> spanIn(KernelBox const& tool, KernelBox const& argument) {
  auto const& frame = argument.placement;
  if (frame.isMirror() || tool.placement.isMirror()) return std::nullopt;
  BoxSpan span{{frame.xAxis(), frame.yAxis(), frame.zAxis()}, {argument.x, argument.y, argument.z}, {}, {}};
  Vector const offset = tool.placement.origin() - frame.origin();
  for (std::size_t j = 0; j < 3; ++j) span.low[j] = span.high[j] = offset.dot(span.axes[j]);
  std::array<Vector, 3> const toolAxes{tool.placement.xAxis(), tool.placement.yAxis(), tool.placement.zAxis()};
  std::array<double, 3> const toolSize{tool.x, tool.y, tool.z};
  std::array<bool, 3> covered{};
  for (std::size_t k = 0; k < 3; ++k) {
    // Each tool axis must be one of the argument's, either way round.
    std::size_t along = 3;
    for (std::size_t j = 0; j < 3; ++j) {
      double const c = toolAxes[k].dot(span.axes[j]);
      if (std::abs(std::abs(c) - 1.0) <= 1e-9) along = j;
      else if (!(std::abs(c) <= 1e-9)) return std::nullopt;
    }
    if (along == 3 || covered[along]) return std::nullopt;
    covered[along] = true;
    double const step = toolSize[k] * (toolAxes[k].dot(span.axes[along]) > 0.0 ? 1.0 : -1.0);
    (step > 0.0 ? span.high : span.low)[along] += step;
  }
  return span;
}

/// The part of the tool box inside the argument box, when the tool's axes run
/// along the argument's and it reaches beyond one of the argument's faces;
/// none otherwise, and when the two share no volume. Cutting with it removes
/// exactly what the whole tool removes, while the kernel meets faces that lie
/// on the argument's faces instead of edges crossing them, which it resolves
/// at about half the cost.
std::optional<KernelBox> insideArgument(KernelBox const& tool, KernelBox const& argument, double tolerance) {
  auto span = spanIn(tool, argument);
  if (!span) return std::nullopt;
  bool clipped = false;
  for (std::size_t j = 0; j < 3; ++j) {
    if (span->low[j] < 0.0) span->low[j] = 0.0, clipped = true;
    if (span->high[j] > span->size[j]) span->high[j] = span->size[j], clipped = true;
    // A sliver the kernel would not make a box of (a neighbour touching
    // the tool, its faces a rounding apart) is cut by the tool as given.
    if (!(span->high[j] - span->low[j] > std::max(tolerance, Precision::Confusion()))) return std::nullopt;
  }
  if (!clipped) return std::nullopt;
  return span->box(argument.placement.origin());
}

/// Whether a plane face of a box whose axes run along the argument box's
/// lies off the argument's faces, farther than `flush` from the plane of
/// each of them across its normal: a side of a tool box cut down to the
/// argument (insideArgument) that is the tool's own, not one moved onto
/// the argument's face.
bool offArgumentFaces(TopoDS_Face const& face, KernelBox const& argument, double flush) {
  BRepAdaptor_Surface const surface(face, false);
  if (surface.GetType() != GeomAbs_Plane) return false;
  gp_Pln const plane = surface.Plane();
  gp_XYZ const normal = plane.Axis().Direction().XYZ();
  Point const origin = argument.placement.origin();
  gp_XYZ const from = plane.Location().XYZ() - gp_XYZ(origin.x, origin.y, origin.z);
  std::array<Vector, 3> const axes{argument.placement.xAxis(), argument.placement.yAxis(), argument.placement.zAxis()};
  std::array<double, 3> const size{argument.x, argument.y, argument.z};
  for (std::size_t j = 0; j < 3; ++j) {
    gp_XYZ const axis(axes[j].x, axes[j].y, axes[j].z);
    if (!(std::abs(std::abs(normal.Dot(axis)) - 1.0) <= 1e-9)) continue;
    double const at = from.Dot(axis);
    return std::abs(at) > flush && std::abs(at - size[j]) > flush;
  }
  return false;
}

/// The tool box with each face that lies within `reach` of the argument
/// box's face on the same side (an opening flush with a wall's face, or a
/// hair inside or beyond it) moved out `push` past it, when the tool's axes
/// run along the argument's; none where no face lies so.
std::optional<KernelBox> pushedBox(KernelBox const& tool, KernelBox const& argument, double reach, double push) {
  auto span = spanIn(tool, argument);
  if (!span) return std::nullopt;
  bool pushed = false;
  for (std::size_t j = 0; j < 3; ++j) {
    if (std::abs(span->low[j]) <= reach) span->low[j] = -push, pushed = true;
    if (std::abs(span->high[j] - span->size[j]) <= reach) span->high[j] = span->size[j] + push, pushed = true;
  }
  if (!pushed) return std::nullopt;
  return span->box(argument.placement.origin());
}

/// The solids of a cut's operands (operandSolids): each operand read once,
/// when first asked for, for the bounds of the result's volume, the points
/// a right cut keeps and takes, and the faces a tool's are pushed past.
/// A box made here (makeBox) read as the checks read a solid, in closed
/// form from what makes it: reading its faces from the kernel's topology
/// cost most of what the checks of a storey's walls cost to read their
/// openings. A shape that is not one solid, or a box mirrored (which the
/// kernel does not make), is read as any other.
OperandSolids boxSolids(TopoDS_Shape const& shape, KernelBox const& box) {
  if (shape.ShapeType() != TopAbs_SOLID || box.placement.isMirror()) return operandSolids(shape);
  OperandSolids read;
  FlatSolid flat = FlatSolid::ofBox(createGpAx2(box.placement), box.x, box.y, box.z, Precision::Confusion());
  double const volume = measureSolid(flat).volume;
  FlatBox const bounds = flat.box();
  read.solids.push_back(ClassifiedSolid{shape, std::move(flat), bounds, volume});
  return read;
}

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

/// The faces of the arguments' solids bounded by planes that a tool's face
/// may be pushed `push` past, or that a push may meet: those whose boxes
/// come within `reach` and the push of a tool's, save where another solid
/// of the arguments meets them face to face (a face of it along the same
/// plane within `push`, facing the other way, their boxes overlapping
/// within `push`: the contact of two layers of a wall, rounded), as a tool
/// pushed past such a face would cut into that solid what it does not reach
/// (a niche ending at the layers' contact took a slab as deep as the push
/// off the second layer). The faces near the tools are paired along x by
/// their boxes, sorted, so a fine mesh's faces cost about their number.
std::vector<FlatFace> pushableFaces(CutOperands const& arguments, CutOperands const& tools, double reach,
                                    double push, OperandReadings& readings) {
  std::vector<FlatBox> toolBoxes;
  for (std::size_t k = 0; k < tools.shapes.size(); ++k)
    for (auto const& solid : readings.tool(k).solids)
      if (solid.box.valid()) toolBoxes.push_back(solid.box);
  struct Near {
    FlatFace const* face;
    std::size_t solid;
  };
  std::vector<Near> near;
  std::size_t solidIndex = 0;
  for (std::size_t k = 0; k < arguments.shapes.size(); ++k)
    for (auto const& solid : readings.argument(k).solids) {
      if (solid.flat)
        for (auto const& face : solid.flat->faces())
          if (std::any_of(toolBoxes.begin(), toolBoxes.end(),
                          [&](FlatBox const& box) { return box.overlaps(face.box, reach + push); }))
            near.push_back({&face, solidIndex});
      ++solidIndex;
    }
  std::vector<std::size_t> order(near.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return near[a].face->box.low.X() < near[b].face->box.low.X(); });
  std::vector<bool> met(near.size(), false);
  for (std::size_t i = 0; i < order.size(); ++i) {
    Near const& a = near[order[i]];
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      Near const& b = near[order[j]];
      if (b.face->box.low.X() > a.face->box.high.X() + push) break;
      if (a.solid == b.solid || a.face->normal.Dot(b.face->normal) > -parallelCosine ||
          !a.face->box.overlaps(b.face->box, push))
        continue;
      if (a.face->alongPlaneOf(*b.face, push) || b.face->alongPlaneOf(*a.face, push))
        met[order[i]] = met[order[j]] = true;
    }
  }
  std::vector<FlatFace> pushable;
  for (std::size_t i = 0; i < near.size(); ++i)
    if (!met[i]) pushable.push_back(*near[i].face);
  return pushable;
}

/// The tools with their faces that lie within their own reach (`reaches`,
/// one a tool) of an argument's face on the same side, parallel and over
/// it, moved out `push` past it (see pushedBox and pushedOut), never past a
/// face where another argument's solid meets it (pushableFaces): the cut
/// they make differs from the tools' by less than the reach times the area
/// of those faces, and the kernel meets no faces a few tolerances apart.
/// None where no tool has such a face.
std::optional<CutOperands> pushedTools(CutOperands const& arguments, CutOperands const& tools,
                                       std::vector<double> const& reaches, double push, OperandReadings& readings) {
  bool const oneBox = arguments.shapes.size() == 1 && arguments.boxes.front().has_value();
  std::optional<std::vector<FlatFace>> along;
  CutOperands result;
  bool any = false;
  double const farthest = reaches.empty() ? 0.0 : *std::max_element(reaches.begin(), reaches.end());
  for (std::size_t i = 0; i < tools.shapes.size(); ++i) {
    double const reach = i < reaches.size() ? reaches[i] : farthest;
    // A box along the argument box's axes is pushed as a box; one turned
    // to it (a window turned a hair, flush within its own turn) has its
    // faces pushed out as any other tool's.
    if (oneBox && tools.boxes[i] && spanIn(*tools.boxes[i], *arguments.boxes.front())) {
      if (auto const box = pushedBox(*tools.boxes[i], *arguments.boxes.front(), reach, push))
        if (TopoDS_Shape shape = makeBox(*box); !shape.IsNull()) {
          result.add(shape, box);
          any = true;
          continue;
        }
      result.add(tools.shapes[i], tools.boxes[i]);
      continue;
    }
    if (!along) along = pushableFaces(arguments, tools, farthest, push, readings);
    if (auto const shape = pushedOut(tools.shapes[i], *along, reach, push)) {
      result.add(*shape, std::nullopt);
      any = true;
    } else {
      result.add(tools.shapes[i], tools.boxes[i]);
    }
  }
  if (!any) return std::nullopt;
  return result;
}

/// Whether any shape is too large for the kernel's tolerance (reported).
bool refusedOperands(std::vector<TopoDS_Shape> const& shapes) {
  if (!operandTooLarge(shapes)) return false;
  reportBoolean(texts::booleanOperandTooLarge);
  return true;
}

/// Whether the operands are more than the kernel can finish in bounded time
/// and memory (reported).
bool refusedForComplexity(std::vector<TopoDS_Shape> const& shapes, OperandsSurvey const* survey = nullptr) {
  if (!(survey ? operandsTooComplex(shapes, *survey) : operandsTooComplex(shapes))) return false;
  reportBoolean(texts::booleanTooComplex);
  return true;
}

// --- Volumes that rule a result out -----------------------------------------------------

/// The volume of the solids a shape is made of, when every face of it lies
/// in a solid and each solid's volume is positive: their sum, the least they
/// fill together (the sum less what the boxes of each two of them share,
/// which is all the two can share, and never less than the largest solid),
/// and how many there are. A box made here is one solid of its lengths.
struct SolidsVolume {
  double sum = 0.0;
  double atLeast = 0.0;
  std::size_t solids = 0;
  /// The union of the solids' boxes (boxOfShape, not optimal), where they
  /// were measured and none is void.
  std::optional<Bnd_Box> around;
};

/// The most solids of one shape whose boxes are compared pair by pair for
/// the least they fill together; beyond it, the largest solid is that least.
constexpr std::size_t mostSolidsCompared = 1'000;

double commonBoxVolume(Bnd_Box const& a, Bnd_Box const& b);

/// The volume of the solids `eachSolid` hands, one by one, to the `measure`
/// it is given with each one's volume: none where one of them is not
/// positive and finite (measure answers false, and eachSolid stops and
/// answers false) or there is none.
template <typename EachSolid>
std::optional<SolidsVolume> solidsVolumeOf(EachSolid const& eachSolid) {
  SolidsVolume result;
  std::vector<TopoDS_Shape> compared;
  double largest = 0.0;
  auto const measure = [&](TopoDS_Shape const& solid, double volume) {
    if (!(volume > 0.0) || !std::isfinite(volume)) return false;
    result.sum += volume;
    largest = std::max(largest, volume);
    if (++result.solids <= mostSolidsCompared) compared.push_back(solid);
    return true;
  };
  if (!eachSolid(measure) || result.solids == 0) return std::nullopt;
  result.atLeast = largest;
  // One solid shares nothing with another: its box is not measured.
  if (result.solids > 1 && result.solids <= mostSolidsCompared) {
    std::vector<Bnd_Box> boxes;
    boxes.reserve(compared.size());
    for (auto const& solid : compared) boxes.push_back(boxOfShape(solid, false));
    if (std::none_of(boxes.begin(), boxes.end(), [](Bnd_Box const& box) { return box.IsVoid(); })) {
      result.around.emplace();
      for (auto const& box : boxes) result.around->Add(box);
    }
    double shared = 0.0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      walkStep();
      for (std::size_t j = i + 1; j < boxes.size(); ++j) shared += commonBoxVolume(boxes[i], boxes[j]);
    }
    result.atLeast = std::max(largest, result.sum - shared);
  }
  return result;
}

/// The volume of a box made here: one solid of its lengths.
std::optional<SolidsVolume> kernelBoxVolume(KernelBox const& box) {
  double const volume = box.x * box.y * box.z;
  if (!(volume > 0.0)) return std::nullopt;
  return SolidsVolume{volume, volume, 1, kernelBoxBounds(box)};
}

std::optional<SolidsVolume> solidsVolume(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  if (box) return kernelBoxVolume(*box);
  if (TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More()) return std::nullopt;
  return solidsVolumeOf([&](auto const& measure) {
    for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next())
      if (!measure(solids.Current(), enclosedVolume(solids.Current()))) return false;
    return true;
  });
}

/// The same from the operand's solids as the checks read them: a FlatSolid's
/// volume as the reading measured it, any other solid's measured here, once,
/// and kept with it.
std::optional<SolidsVolume> solidsVolume(OperandSolids& read) {
  if (read.facesOutsideSolids || read.solidsLeftOut) return std::nullopt;
  return solidsVolumeOf([&](auto const& measure) {
    for (auto& solid : read.solids) {
      if (!solid.volume) solid.volume = enclosedVolume(solid.solid);
      if (!measure(solid.solid, *solid.volume)) return false;
    }
    return true;
  });
}

/// The volume of a shape that is one solid and nothing else, when it is
/// positive: a box made here by its lengths, any other by the kernel.
std::optional<double> solidVolume(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  auto const volume = solidsVolume(shape, box);
  if (!volume || volume->solids != 1) return std::nullopt;
  return volume->sum;
}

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

/// The volumes of the boxes of two shapes, apart and together, and the
/// surfaces of each box and of the box around both; none when a box is void
/// or open.
struct BoxVolumes {
  double both = 0.0;          // the union of the two boxes
  double common = 0.0;        // their common part
  double surface = 0.0;       // the surface of the box around both
  double firstSurface = 0.0;  // the surface of the first shape's box
  double secondSurface = 0.0; // the surface of the second shape's box
};

double boxVolume(Bnd_Box const& box) {
  if (box.IsVoid()) return 0.0;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return std::max(x1 - x0, 0.0) * std::max(y1 - y0, 0.0) * std::max(z1 - z0, 0.0);
}

/// The volume two boxes share; 0 when either is void or open.
double commonBoxVolume(Bnd_Box const& a, Bnd_Box const& b) {
  if (a.IsVoid() || b.IsVoid() || a.IsOpen() || b.IsOpen()) return 0.0;
  double ax0, ay0, az0, ax1, ay1, az1, bx0, by0, bz0, bx1, by1, bz1;
  a.Get(ax0, ay0, az0, ax1, ay1, az1);
  b.Get(bx0, by0, bz0, bx1, by1, bz1);
  return std::max(std::min(ax1, bx1) - std::max(ax0, bx0), 0.0) * std::max(std::min(ay1, by1) - std::max(ay0, by0), 0.0) *
         std::max(std::min(az1, bz1) - std::max(az0, bz0), 0.0);
}

/// The surface of a box; 0 for a void or open one.
double boxSurface(Bnd_Box const& box) {
  if (box.IsVoid() || box.IsOpen()) return 0.0;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return 2.0 * ((x1 - x0) * (y1 - y0) + (y1 - y0) * (z1 - z0) + (z1 - z0) * (x1 - x0));
}

std::optional<BoxVolumes> boxVolumes(Bnd_Box const& a, Bnd_Box const& b) {
  if (a.IsVoid() || b.IsVoid() || a.IsOpen() || b.IsOpen()) return std::nullopt;
  double ax0, ay0, az0, ax1, ay1, az1, bx0, by0, bz0, bx1, by1, bz1;
  a.Get(ax0, ay0, az0, ax1, ay1, az1);
  b.Get(bx0, by0, bz0, bx1, by1, bz1);
  Bnd_Box common;
  if (std::max(ax0, bx0) <= std::min(ax1, bx1) && std::max(ay0, by0) <= std::min(ay1, by1) &&
      std::max(az0, bz0) <= std::min(az1, bz1))
    common.Update(std::max(ax0, bx0), std::max(ay0, by0), std::max(az0, bz0), std::min(ax1, bx1), std::min(ay1, by1),
                  std::min(az1, bz1));
  Bnd_Box around = a;
  around.Add(b);
  BoxVolumes volumes;
  volumes.common = boxVolume(common);
  volumes.both = boxVolume(a) + boxVolume(b) - volumes.common;
  volumes.surface = boxSurface(around);
  volumes.firstSurface = boxSurface(a);
  volumes.secondSurface = boxSurface(b);
  return volumes;
}

std::optional<BoxVolumes> boxVolumes(TopoDS_Shape const& first, TopoDS_Shape const& second) {
  return boxVolumes(boxOfShape(first, false), boxOfShape(second, false));
}

/// How far a right result may stray from a bound found from volumes up to
/// `largest`: a millionth of that volume, and a layer of the fuzzy value and
/// the kernel's tolerance over `surface`, the surface of the box around the
/// operands the bound is found from (faces within it of each other are
/// merged); and `layer`, a volume that how far the operands' faces may lie
/// off their planes adds (cutVolumeBounds).
double volumeSlack(double largest, double surface, double fuzzyValue, double layer = 0.0) {
  return 1e-6 * largest + (std::max(fuzzyValue, 0.0) + Precision::Confusion()) * surface + layer;
}

/// Whether a result of this volume may be right: always when the volume
/// cannot be measured.
bool admitted(VolumeBounds const& bounds, double volume) { return !std::isfinite(volume) || bounds.admit(volume); }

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

/// A solid of an argument in a frame of its own, for the least a tool takes
/// of it: a box made here in its own axes; a solid bounded by planes along
/// its largest face, turned about that face's normal to the edge of the face
/// along which its corners' box is least; the box of its corners there and
/// its volume.
struct FramedArgument {
  gp_Trsf toFrame;
  FlatBox box;
  double volume = 0.0;
};

double flatBoxVolume(FlatBox const& box) {
  if (!box.valid()) return 0.0;
  gp_XYZ const size = box.high - box.low;
  return size.X() * size.Y() * size.Z();
}

/// The box of `points` in the coordinates `toFrame` takes them to.
FlatBox framedBox(std::vector<gp_XYZ> const& points, gp_Trsf const& toFrame) {
  FlatBox box = FlatBox::empty();
  for (gp_XYZ point : points) {
    toFrame.Transforms(point);
    box.add({point, point});
  }
  return box;
}

/// The corners of a solid bounded by planes, as its faces' loops hold
/// them (each as often as a loop does).
std::vector<gp_XYZ> cornersOf(FlatSolid const& solid) {
  std::vector<gp_XYZ> corners;
  for (auto const& face : solid.faces())
    for (auto const& loop : face.loops)
      for (auto const& uv : loop) corners.push_back(face.at(uv));
  return corners;
}

/// The corners of a box made here, as its shape stands.
std::vector<gp_XYZ> cornersOf(KernelBox const& box) {
  gp_Ax2 const axes = createGpAx2(box.placement);
  gp_XYZ const origin = axes.Location().XYZ(), x = axes.XDirection().XYZ() * box.x,
               y = axes.YDirection().XYZ() * box.y, z = axes.Direction().XYZ() * box.z;
  std::vector<gp_XYZ> corners;
  for (int i = 0; i < 8; ++i)
    corners.push_back(origin + ((i & 1) ? x : gp_XYZ()) + ((i & 2) ? y : gp_XYZ()) + ((i & 4) ? z : gp_XYZ()));
  return corners;
}

std::optional<FramedArgument> framedArgument(KernelBox const& box) {
  if (box.placement.isMirror()) return std::nullopt;
  FramedArgument framed;
  framed.toFrame.SetTransformation(gp_Ax3(createGpAx2(box.placement)));
  framed.box = {{0.0, 0.0, 0.0}, {box.x, box.y, box.z}};
  framed.volume = box.x * box.y * box.z;
  return framed;
}

std::optional<FramedArgument> framedArgument(FlatSolid const& solid, double volume) {
  // The edges of the largest face looked along: a face of a mesh is often a
  // triangle, one of whose edges runs along the wall.
  constexpr std::size_t edgesLooked = 8;
  auto const& faces = solid.faces();
  auto const largest = std::max_element(faces.begin(), faces.end(),
                                        [](FlatFace const& a, FlatFace const& b) { return a.area < b.area; });
  if (largest == faces.end() || largest->outerLoop() >= largest->loops.size()) return std::nullopt;
  auto const& outer = largest->loops[largest->outerLoop()];
  std::vector<gp_XYZ> const corners = cornersOf(solid);
  std::optional<FramedArgument> best;
  double least = 0.0;
  for (std::size_t k = 0; k < std::min(outer.size(), edgesLooked); ++k) {
    gp_XY const along = outer[(k + 1) % outer.size()] - outer[k];
    if (!(along.Modulus() > Precision::Confusion())) continue;
    gp_XYZ const x = along.X() * largest->u + along.Y() * largest->v;
    gp_Trsf toFrame;
    try {
      toFrame.SetTransformation(gp_Ax3(gp_Pnt(largest->origin), gp_Dir(largest->normal), gp_Dir(x)));
    } catch (Standard_Failure const&) {
      continue;
    }
    FlatBox const box = framedBox(corners, toFrame);
    double const boxVolume = flatBoxVolume(box);
    if (best && !(boxVolume < least)) continue;
    best = FramedArgument{toFrame, box, volume};
    least = boxVolume;
  }
  return best;
}

/// What a tool's solid must take of an argument's solid: the tool's volume
/// less all of its box in the argument's frame (`toolBox`) outside the
/// argument's box there, and less all of that box the argument does not
/// fill; a tool can leave only that much outside the argument.
double leastTaken(FramedArgument const& argument, FlatBox const& toolBox, double toolVolume) {
  FlatBox const common{{std::max(toolBox.low.X(), argument.box.low.X()), std::max(toolBox.low.Y(), argument.box.low.Y()),
                        std::max(toolBox.low.Z(), argument.box.low.Z())},
                       {std::min(toolBox.high.X(), argument.box.high.X()),
                        std::min(toolBox.high.Y(), argument.box.high.Y()),
                        std::min(toolBox.high.Z(), argument.box.high.Z())}};
  return toolVolume - (flatBoxVolume(toolBox) - flatBoxVolume(common)) - (flatBoxVolume(argument.box) - argument.volume);
}

/// The least all the tools take of the arguments' solids together: for each
/// solid of an argument bounded by planes (or a box made here), the most
/// any one tool's solid must take of it (leastTaken; the tools may overlap
/// one another, so what two take is not summed), each tool's box measured
/// in that solid's frame where the boxes of the two operands meet. So a
/// round window poking a hair past a wall's head, whose box along the
/// world's axes reaches past the turned wall's, is still held to take most
/// of what it holds from the wall: a result of the wall whole is ruled out.
/// `volumes` must have measured every operand (solidsVolume), so that each
/// read solid holds its volume.
double leastTakenByTools(CutOperands const& arguments, CutOperands const& tools, std::vector<Bnd_Box> const& boxes,
                         OperandReadings& readings) {
  struct ToolSolid {
    std::size_t operand;
    ClassifiedSolid const* solid;  // none for a box made here
    std::vector<gp_XYZ> corners;   // none for a curved solid
    double volume;
  };
  std::vector<ToolSolid> toolSolids;
  std::size_t const toolsFrom = arguments.shapes.size();
  for (std::size_t j = 0; j < tools.shapes.size(); ++j) {
    if (tools.boxes[j]) {
      KernelBox const& box = *tools.boxes[j];
      toolSolids.push_back({j, nullptr, cornersOf(box), box.x * box.y * box.z});
      continue;
    }
    for (auto const& solid : readings.tool(j).solids) {
      if (!solid.volume || !(*solid.volume > 0.0)) continue;
      toolSolids.push_back({j, &solid, solid.flat ? cornersOf(*solid.flat) : std::vector<gp_XYZ>{}, *solid.volume});
    }
  }
  double taken = 0.0;
  auto const takenFrom = [&](std::size_t i, FramedArgument const& argument) {
    double most = 0.0;
    for (auto const& tool : toolSolids) {
      walkStep();
      if (boxes[i].IsOut(boxes[toolsFrom + tool.operand])) continue;
      std::optional<FlatBox> box;
      if (!tool.solid || tool.solid->flat) box = framedBox(tool.corners, argument.toFrame);
      else box = boxInFrame(tool.solid->solid, argument.toFrame);
      if (box) most = std::max(most, leastTaken(argument, *box, tool.volume));
    }
    taken += most;
  };
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i) {
    if (arguments.boxes[i]) {
      if (auto const framed = framedArgument(*arguments.boxes[i])) takenFrom(i, *framed);
      continue;
    }
    for (auto const& solid : readings.argument(i).solids)
      if (solid.flat && solid.volume)
        if (auto const framed = framedArgument(*solid.flat, *solid.volume)) takenFrom(i, *framed);
  }
  return taken;
}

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
                                            OperandReadings& readings) {
  double argumentsVolume = 0.0, argumentFills = 0.0, toolsVolume = 0.0, toolFills = 0.0, largest = 0.0;
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i) {
    // A box made here is one solid of its lengths: it is not read.
    auto const volume =
        arguments.boxes[i] ? kernelBoxVolume(*arguments.boxes[i]) : solidsVolume(readings.argument(i));
    if (!volume) return std::nullopt;
    if (volume->around)
      operandBoxes.knowSolids(i, arguments.shapes[i], *volume->around, arguments.boxes[i].has_value());
    argumentsVolume += volume->sum;
    argumentFills = volume->atLeast;
    largest = std::max(largest, volume->sum);
  }
  for (std::size_t i = 0; i < tools.shapes.size(); ++i) {
    auto const volume = tools.boxes[i] ? kernelBoxVolume(*tools.boxes[i]) : solidsVolume(readings.tool(i));
    if (!volume) return std::nullopt;
    if (volume->around)
      operandBoxes.knowSolids(arguments.shapes.size() + i, tools.shapes[i], *volume->around, tools.boxes[i].has_value());
    toolsVolume += volume->sum;
    toolFills = volume->atLeast;
    largest = std::max(largest, volume->sum);
  }
  // Each operand's box measured once, for the bounds of both kinds.
  std::vector<Bnd_Box> const& boxes = operandBoxes.all();
  auto const toolsFrom = boxes.begin() + static_cast<std::ptrdiff_t>(arguments.shapes.size());
  Bnd_Box argumentsBox;
  for (auto box = boxes.begin(); box != toolsFrom; ++box) argumentsBox.Add(*box);
  Bnd_Box around = argumentsBox;
  for (auto box = toolsFrom; box != boxes.end(); ++box) around.Add(*box);
  // Where the tools cut the arguments, the result's faces are made anew,
  // and a face whose corners lie off its plane by up to the operands'
  // tolerance (a mesh rounded far from the origin) measures anywhere within
  // that layer of it: the tools' box's surface times that tolerance (two
  // layers of a wall so rounded, less a niche ending at their contact, were
  // cut right 1.1e-6 to 7.5e-6 above the bound without it). The arguments'
  // own faces are measured alike in them and in the result.
  Bnd_Box toolsBox;
  for (auto box = toolsFrom; box != boxes.end(); ++box) toolsBox.Add(*box);
  double const layer = operandsTolerance > Precision::Confusion() ? operandsTolerance * boxSurface(toolsBox) : 0.0;
  double const argumentsSlack = volumeSlack(argumentsVolume, boxSurface(argumentsBox), fuzzyValue, layer);
  double const slack = volumeSlack(largest, boxSurface(around), fuzzyValue, layer);
  VolumeBounds bounds;
  bounds.atLeast(0.0, argumentsSlack);
  bounds.atMost(argumentsVolume, argumentsSlack);
  // Arguments may overlap one another, so only one argument has a known
  // least volume; the tools remove at most all their solids hold.
  if (arguments.shapes.size() == 1) bounds.atLeast(argumentFills - toolsVolume, slack);
  if (arguments.shapes.size() == 1 && tools.shapes.size() == 1)
    if (auto const both = boxVolumes(boxes.front(), *toolsFrom)) bounds.atMost(both->both - toolFills, slack);
  if (double const taken = leastTakenByTools(arguments, tools, boxes, readings); taken > 0.0)
    bounds.atMost(argumentsVolume - taken, slack);
  return bounds;
}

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
                                             double fuzzyValue) {
  auto const a = solidVolume(first, std::nullopt);
  if (!a) return std::nullopt;
  auto const b = solidVolume(second, std::nullopt);
  if (!b) return std::nullopt;
  auto const boxes = boxVolumes(first, second);
  double const largerSlack = volumeSlack(std::max(*a, *b), boxes ? boxes->surface : 0.0, fuzzyValue);
  double const smallerSurface = !boxes ? 0.0 : *a <= *b ? boxes->firstSurface : boxes->secondSurface;
  double const smallerSlack = volumeSlack(std::min(*a, *b), smallerSurface, fuzzyValue);
  VolumeBounds bounds;
  if (kind == BooleanKind::common) {
    bounds.atLeast(0.0, smallerSlack);
    bounds.atMost(std::min(*a, *b), smallerSlack);
    if (boxes) {
      bounds.atMost(boxes->common, smallerSlack);
      bounds.atLeast(*a + *b - boxes->both, largerSlack);
    }
    bounds.nothing = smallerSlack;
  } else {
    bounds.atLeast(std::max(*a, *b), largerSlack);
    bounds.atMost(*a + *b, largerSlack);
    if (boxes) bounds.atMost(boxes->both, largerSlack);
  }
  return bounds;
}

}  // namespace

namespace {
std::atomic<std::uint64_t> kernelOperationCount{0};
}  // namespace

std::uint64_t kernelOperations() { return kernelOperationCount.load(std::memory_order_relaxed); }

TopoDS_Shape runKernelOperation(BooleanRun const& run, BooleanOptions const& options, std::string_view failed,
                                std::string_view null, ResultMeasure* measure) {
  kernelOperationCount.fetch_add(1, std::memory_order_relaxed);
  if (measure) *measure = {};
  BooleanClock::time_point const deadline = std::min(options.deadline, deadlineAfter(options.budget));
  std::optional<KernelOutcome> outcome;
  if (options.apart && booleanPlace() == BooleanPlace::workers) {
    outcome = performInWorker(run, deadline);
    // No worker to be had: it runs here, and what it gives is remembered
    // as the calling thread's.
    if (outcome) noteRanInWorker();
    else noteRanHere();
  }
  if (!outcome) outcome = performBoolean(run, deadline);
  switch (outcome->ending) {
    case KernelEnding::done:
      if (outcome->shape.IsNull()) reportBoolean(null);
      else if (measure) *measure = std::move(outcome->measure);
      return outcome->shape;
    case KernelEnding::failed:
      reportBoolean(failed);
      return {};
    case KernelEnding::exhausted:
      reportBoolean(failed, BooleanEnding::exhausted);
      return {};
    case KernelEnding::stopped:
      reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
      return {};
    case KernelEnding::unstarted:
      reportBoolean(texts::booleanStopped, BooleanEnding::unstarted);
      return {};
    case KernelEnding::invalid:
      reportBoolean(texts::booleanResultInvalid);
      return {};
    case KernelEnding::looseTolerance:
      reportBoolean(texts::booleanResultTolerance);
      return {};
    case KernelEnding::insideRemoved:
      reportBoolean(texts::cutResultInsideTool);
      return {};
    case KernelEnding::voidReachesSurface:
      reportBoolean(texts::booleanVoidReachesSurface);
      return {};
    case KernelEnding::undrawableFace:
      reportBoolean(texts::booleanFaceUndrawable);
      return {};
  }
  return {};
}

namespace {

/// Whether the box of all `tools` holds the box of all `arguments`, within
/// the fuzzy value and the kernel's tolerance: if it does not, the tools
/// cannot remove everything. The tools' box is the kernel's quick one, which
/// may be larger than the tools; the arguments' the closest it gives, so that
/// a cut that does remove everything is never doubted.
bool toolsMayCover(std::vector<TopoDS_Shape> const& arguments, std::vector<TopoDS_Shape> const& tools,
                   double fuzzyValue) {
  Bnd_Box argumentsBox, toolsBox;
  for (auto const& shape : arguments) argumentsBox.Add(boxOfShape(shape, true));
  for (auto const& shape : tools) toolsBox.Add(boxOfShape(shape, false));
  return argumentsBox.IsVoid() || boxHolds(toolsBox, argumentsBox, std::max(fuzzyValue, 0.0) + Precision::Confusion());
}

}  // namespace

/// The options with the moment their budget is spent, counted from now,
/// unless a call that runs this one has set it already.
static BooleanOptions fromTheCall(BooleanOptions options) {
  if (options.deadline == BooleanClock::time_point::max()) options.deadline = deadlineAfter(options.budget);
  return options;
}

/// The shapes of both sides of a cut, arguments first.
static std::vector<TopoDS_Shape> allShapes(CutOperands const& arguments, CutOperands const& tools) {
  std::vector<TopoDS_Shape> shapes = arguments.shapes;
  shapes.insert(shapes.end(), tools.shapes.begin(), tools.shapes.end());
  return shapes;
}

/// Whether a boolean of the shapes runs on the calling thread for what they
/// hold: few flat parts (largestFlatFaceCountHere), no two faces of
/// different solids lying nearly on each other (nearlyCoplanarFacesMeet),
/// where the kernel's steps that never ask whether to go on run for seconds
/// however few the parts.
static bool fitsCallingThread(std::vector<TopoDS_Shape> const& shapes, double fuzzyValue) {
  return fewFlatParts(shapes, largestFlatFaceCountHere, largestFlatEdgeCountHere) &&
         !nearlyCoplanarFacesMeet(shapes, fuzzyValue);
}

BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue) {
  bool const boxesAlone = arguments.allBoxes() && tools.allBoxes();
  bool const here = boxesAlone || fitsCallingThread(allShapes(arguments, tools), fuzzyValue);
  return {fuzzyValue, !boxesAlone, booleanBudget(), !here};
}

BooleanOptions pairOptions(TopoDS_Shape const& first, TopoDS_Shape const& second) {
  BooleanOptions options;
  options.apart = !fitsCallingThread({first, second}, options.fuzzyValue);
  return options;
}

namespace {
/// What is known already of a cut's operands where they are those a cut was
/// asked for: their boxes, and the largest tolerance they hold.
struct KnownOperands {
  OperandBoxes* boxes = nullptr;
  std::optional<double> tolerance;
  /// What one walk over the operands told.
  OperandsSurvey const* survey = nullptr;
};
}  // namespace

/// The cut itself, handed to the kernel as `arguments` less `tools`. What
/// the run checks where it ran is held to the gate's limits (`gate`: the
/// tolerance bound and flatness of the whole cut, never of the try's fuzzy
/// value, and the whole cut's tools as what the result must not reach
/// into), the faces as they were those of the operands it was handed;
/// `measure` as runKernelOperation sets it.
static TopoDS_Shape cutOnce(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options,
                           ResultLimits const& gate, KnownOperands const& known = {},
                           ResultMeasure* measure = nullptr) {
  if (measure) *measure = {};
  if (arguments.empty() || tools.empty()) return {};
  if (known.boxes) {
    if (operandTooLarge(known.boxes->all())) {
      reportBoolean(texts::booleanOperandTooLarge);
      return {};
    }
  } else if (refusedOperands(arguments.shapes) || refusedOperands(tools.shapes)) {
    return {};
  }
  std::vector<TopoDS_Shape> operands = allShapes(arguments, tools);
  if (refusedForComplexity(operands, known.survey)) return {};
  std::vector<TopoDS_Shape> toolShapes = tools.shapes;
  ResultLimits limits = gate;
  if (arguments.shapes.size() == 1 && arguments.boxes.front()) {
    KernelBox const& argument = *arguments.boxes.front();
    double const flush = std::max(options.fuzzyValue, Precision::Confusion());
    for (std::size_t i = 0; i < toolShapes.size(); ++i) {
      if (!tools.boxes[i]) continue;
      auto const inside = insideArgument(*tools.boxes[i], argument, options.fuzzyValue);
      if (!inside) continue;
      TopoDS_Shape shape = makeBox(*inside);
      if (shape.IsNull()) continue;
      // Where the tools are those the gate holds the result to, the sides of
      // the box cut down that lie off the argument's faces lie on the tool's
      // own: a face of the result split from one lies on the tool's
      // boundary, as one split from the tool's face would.
      if (known.boxes && i < gate.removed.size()) {
        BRep_Builder builder;
        TopoDS_Compound sides;
        builder.MakeCompound(sides);
        bool any = false;
        for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
          if (offArgumentFaces(TopoDS::Face(face.Current()), argument, flush)) {
            builder.Add(sides, face.Current());
            any = true;
          }
        if (any) limits.unions.push_back({sides, {i}});
      }
      toolShapes[i] = std::move(shape);
    }
  }
  limits.operands = std::move(operands);
  BooleanRun const run{BooleanKind::cut, options.fuzzyValue, options.checkInverted, arguments.shapes,
                       std::move(toolShapes), std::move(limits)};
  return runKernelOperation(run, options, texts::cutFailed, texts::cutNull, measure);
}

namespace {

/// Whether the common part of two solids cannot be empty: the first's centre
/// of mass lies inside both (a kernel that misses where near-tangent faces of
/// large solids cross answers nothing).
bool commonCannotBeEmpty(TopoDS_Shape const& first, TopoDS_Shape const& second) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(first, properties);
  gp_Pnt const centre = properties.CentreOfMass();
  auto const inside = [&](TopoDS_Shape const& shape) {
    BRepClass3d_SolidClassifier classifier(shape, centre, Precision::Confusion());
    return classifier.State() == TopAbs_IN;
  };
  return inside(first) && inside(second);
}

TopoDS_Shape pairOperation(BooleanKind kind, TopoDS_Shape const& first, TopoDS_Shape const& second,
                           BooleanOptions const& untimed, std::string_view failed, std::string_view null) {
  BooleanOptions const options = fromTheCall(untimed);
  return unlessRemembered([&] { return pairKey(kind, first, second, options); }, options, [&]() -> TopoDS_Shape {
    if (refusedOperands({first, second}) || refusedForComplexity({first, second})) return {};
    // Two solids of positive volume, which bound the result's, are not
    // inside out: the kernel need not classify them to find out.
    auto const bounds = pairVolumeBounds(kind, first, second, options.fuzzyValue);
    BooleanRun const run{kind, options.fuzzyValue, options.checkInverted && !bounds, {first}, {second},
                         resultLimits({first, second}, options.fuzzyValue)};
    ResultMeasure measured;
    TopoDS_Shape const result = runKernelOperation(run, options, failed, null, &measured);
    if (result.IsNull()) return result;
    if (!bounds) return result;
    // Bounds are known only for two solids of positive volume.
    double const volume = measured.volume ? *measured.volume : enclosedVolume(result);
    if (!admitted(*bounds, volume) ||
        (kind == BooleanKind::common && !(volume > bounds->nothing) && commonCannotBeEmpty(first, second))) {
      reportBoolean(texts::booleanVolumeImpossible);
      return {};
    }
    return result;
  });
}

}  // namespace

namespace {

/// The solids of the arguments, each apart (an argument that is one solid
/// keeps its box), where they hold more than one and nothing outside
/// solids; none otherwise.
std::optional<CutOperands> solidsApart(CutOperands const& arguments) {
  CutOperands solids;
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i) {
    TopoDS_Shape const& shape = arguments.shapes[i];
    if (TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More() ||
        TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More())
      return std::nullopt;
    std::vector<TopoDS_Shape> held;
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) held.push_back(solid.Current());
    if (held.size() == 1) solids.add(shape, arguments.boxes[i]);
    else
      for (auto const& solid : held) solids.add(solid, std::nullopt);
  }
  if (solids.shapes.size() < 2) return std::nullopt;
  return solids;
}

/// Whether the segment from `p` to `q` crosses the face: its ends lie on
/// either side of the face's plane farther than `depth`, and it passes the
/// plane inside the face deeper than `depth` from its edges.
bool crossesFace(gp_XYZ const& p, gp_XYZ const& q, FlatFace const& face, double depth) {
  double const hp = (p - face.origin).Dot(face.normal), hq = (q - face.origin).Dot(face.normal);
  if (!((hp > depth && hq < -depth) || (hp < -depth && hq > depth))) return false;
  auto const inside = face.holds(face.inPlane(p + hp / (hp - hq) * (q - p)), depth);
  return inside && *inside;
}

/// Whether an edge of `one` crosses a face of `other` (crossesFace).
bool edgeCrossesFace(FlatSolid const& one, FlatSolid const& other, double depth) {
  for (FlatFace const& face : one.faces())
    for (auto const& loop : face.loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        gp_XYZ const p = face.at(loop[i]), q = face.at(loop[(i + 1) % n]);
        for (FlatFace const& against : other.faces()) {
          walkStep();
          if (crossesFace(p, q, against, depth)) return true;
        }
      }
  return false;
}

/// Whether solid `inner` lies inside solid `outer`, touching its boundary
/// or not, both bounded by planes: no corner of it outside `outer` farther
/// than `depth`, no edge of either crossing a face of the other (a part
/// resting on its holder's floor), and points deep inside it inside
/// `outer`, so that the two share material. `work` is raised by the edges
/// times the faces looked at; none where it would pass `most`, or where too
/// few points deep inside it are placed, or they disagree.
std::optional<bool> liesInside(FlatSolid const& inner, FlatSolid const& outer, double depth, std::size_t& work,
                               std::size_t most) {
  std::size_t innerCorners = 0, outerCorners = 0;
  for (FlatFace const& face : inner.faces())
    for (auto const& loop : face.loops) innerCorners += loop.size();
  for (FlatFace const& face : outer.faces())
    for (auto const& loop : face.loops) outerCorners += loop.size();
  work += (innerCorners + 1) * outer.faces().size() + outerCorners * inner.faces().size();
  if (work > most) return std::nullopt;
  for (FlatFace const& face : inner.faces())
    for (auto const& loop : face.loops)
      for (gp_XY const& corner : loop) {
        walkStep();
        auto const place = outer.place(face.at(corner), depth);
        if (!place) return std::nullopt;
        if (*place == FlatSolid::Place::outside) return false;
      }
  // Its corners on the boundary of `outer` and no edge crossing leave its
  // inside either inside `outer` or wholly out of it, in a void of `outer`
  // (a part filling its holder's cavity, its corners on the cavity's
  // faces): points deep inside it tell which. One point alone may be
  // placed wrong by a ray passing by an edge of the cavity (off it by more
  // than a tie, less than the faces' rounding): left out on that, the part
  // was lost. So it lies inside only where points of different faces,
  // each placed along rays of its own, agree that it does; one placed
  // outside, or on the boundary of `outer` (a face of it through the
  // part), tells that it does not.
  constexpr std::size_t agreeing = 3;
  // Where along its chord each point lies, point after point, so that the
  // chords of a box, which meet at its middle, give points apart.
  constexpr double along[] = {0.5, 1.0 / 3.0, 2.0 / 3.0};
  std::size_t placed = 0, inside = 0;
  for (FlatFace const& face : inner.faces()) {
    work += 3 * inner.faces().size() + outer.faces().size();
    if (work > most) return std::nullopt;
    walkStep();
    auto const from = face.pointInside();
    if (!from) continue;
    gp_XYZ const into = face.normal.Reversed();
    auto const length = inner.firstHit(*from, into, depth);
    if (!length) continue;
    gp_XYZ point = *from + along[placed % std::size(along)] * *length * into;
    if (!inner.holdsDeep(point, depth)) {
      point = *from + 0.5 * *length * into;
      if (!inner.holdsDeep(point, depth)) continue;
    }
    auto const place = outer.place(point, depth, nullptr, placed++);
    if (!place) continue;
    if (*place == FlatSolid::Place::outside) return false;
    if (*place == FlatSolid::Place::boundary) return std::nullopt;
    if (++inside == agreeing) break;
  }
  if (inside < agreeing) return std::nullopt;
  return !edgeCrossesFace(inner, outer, depth) && !edgeCrossesFace(outer, inner, depth);
}

/// Beyond this many points and edges times the faces looked at, which
/// solids share material is not told.
constexpr std::size_t mostSharingWork = 4'000'000;

/// Calls `visit` with each pair of `solids` (their indices; each one solid
/// bounded by planes) whose boxes overlap, either way round, met sweeping
/// along x, until it answers true; answers whether it did.
template <typename Visit>
bool anyPairOverlapping(std::vector<ClassifiedSolid const*> const& solids, Visit const& visit) {
  std::vector<std::size_t> along(solids.size());
  for (std::size_t i = 0; i < along.size(); ++i) along[i] = i;
  auto const lowOf = [&](std::size_t i) { return solids[i]->box.low.X(); };
  std::sort(along.begin(), along.end(), [&](std::size_t a, std::size_t b) { return lowOf(a) < lowOf(b); });
  for (std::size_t a = 0; a < along.size(); ++a)
    for (std::size_t b = a + 1; b < along.size() && lowOf(along[b]) <= solids[along[a]]->box.high.X(); ++b) {
      walkStep();
      if (visit(along[a], along[b]) || visit(along[b], along[a])) return true;
    }
  return false;
}

/// Whether a solid of a result lies inside another, sharing material with
/// it (liesInside): a part held inside its holder that the
/// kernel left whole inside it, rather than as its void (a box on its
/// holder's floor, cut with it), counts twice. Solids that cross each
/// other's surface are not looked for: a part crossing another's keeps
/// what they share, as the cut of the whole gives it.
bool solidInsideAnother(std::vector<ClassifiedSolid> const& solids, double depth) {
  std::vector<ClassifiedSolid const*> flat;
  for (auto const& solid : solids)
    if (solid.flat) flat.push_back(&solid);
  if (flat.size() < 2) return false;
  std::size_t work = 0;
  return anyPairOverlapping(flat, [&](std::size_t i, std::size_t j) {
    // Inside, its box lies within the other's: parts that merely touch
    // (a door's leaf beside its frame) are most often told by that alone.
    FlatBox const& outer = flat[j]->box;
    if (!outer.holds(flat[i]->box.low, depth) || !outer.holds(flat[i]->box.high, depth)) return false;
    auto const inside = liesInside(*flat[i]->flat, *flat[j]->flat, depth, work, mostSharingWork);
    return inside && *inside;
  });
}

/// Whether a shape holds more than one solid.
bool holdsSeveralSolids(TopoDS_Shape const& shape) {
  // Asked of every result: a walk that stops at the second solid and sets up
  // no explorer (whose stack it allocates).
  int solids = 0;
  auto const walk = [&](auto const& self, TopoDS_Shape const& part) -> bool {
    if (part.ShapeType() == TopAbs_SOLID) return ++solids > 1;
    // A simpler part holds none.
    if (part.ShapeType() > TopAbs_SOLID) return false;
    for (TopoDS_Iterator child(part); child.More(); child.Next())
      if (self(self, child.Value())) return true;
    return false;
  };
  return !shape.IsNull() && walk(walk, shape);
}

/// What a face, or a group of faces, bounds towards a point: the volume of
/// the cones from the point over it, and its area.
struct FaceMeasure {
  double volume = 0.0, area = 0.0;
};

/// The closed form of a plane face bounded by lines and circles, told from
/// `from`: the cones from `from` over its polygon of its vertices, as its
/// wires walk them, laid on its plane, each arc adding what lies between it
/// and its chord; none where the face is not a plane, an edge is another
/// curve or lacks a vertex. The kernel integrates a plane face over its
/// plane, bounded by its edges' curves laid on it: the vertices of a rounded
/// mesh off their face's plane by their tolerance move neither, and what is
/// left to tell the two apart is where the lines end along the plane.
std::optional<FaceMeasure> planeFaceMeasure(TopoDS_Face const& face, gp_XYZ const& from) {
  TopLoc_Location location;
  Handle(Geom_Surface) const surface = BRep_Tool::Surface(face, location);
  if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane)) return std::nullopt;
  gp_Pln const plane = Handle(Geom_Plane)::DownCast(surface)->Pln().Transformed(location.Transformation());
  gp_XYZ const normal = plane.Axis().Direction().XYZ();
  // Told from `from`, a point of the shell, so that far from the origin no
  // digits are lost.
  gp_XYZ const origin = plane.Location().XYZ() - from;
  auto const laid = [&](TopoDS_Vertex const& vertex) {
    gp_XYZ const p = BRep_Tool::Pnt(vertex).XYZ() - from;
    return p - (p - origin).Dot(normal) * normal;
  };
  gp_XYZ twice(0.0, 0.0, 0.0);
  for (TopExp_Explorer part(face, TopAbs_EDGE); part.More(); part.Next()) {
    TopoDS_Edge const& edge = TopoDS::Edge(part.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return std::nullopt;
    Handle(Standard_Type) const type = curve->DynamicType();
    if (type != STANDARD_TYPE(Geom_Line) && type != STANDARD_TYPE(Geom_Circle)) return std::nullopt;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end, true);
    if (start.IsNull() || end.IsNull()) return std::nullopt;
    twice += laid(start).Crossed(laid(end));
    if (type == STANDARD_TYPE(Geom_Circle)) {
      // What lies between an arc of radius r over the angle a and its chord
      // is r^2 (a - sin a) / 2, on the side the arc turns about its axis.
      gp_Circ const circle = Handle(Geom_Circle)::DownCast(curve)->Circ();
      gp_XYZ const axis = circle.Axis().Direction().XYZ();
      if (std::abs(std::abs(axis.Dot(normal)) - 1.0) > 1e-9) return std::nullopt;
      double const angle = last - first, r = circle.Radius();
      double const segment = r * r * (angle - std::sin(angle)) * (axis.Dot(normal) > 0.0 ? 1.0 : -1.0);
      twice += (edge.Orientation() == TopAbs_REVERSED ? -segment : segment) * normal;
    }
  }
  return FaceMeasure{origin.Dot(twice) / 6.0, 0.5 * twice.Modulus()};
}

/// Whether a face lies on a plane.
bool isPlane(TopoDS_Face const& face) {
  TopLoc_Location location;
  Handle(Geom_Surface) const surface = BRep_Tool::Surface(face, location);
  return !surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane);
}

/// The kernel's integral of `faces`, none a plane (of a plane face alone it
/// gives no such cones): the volume of the cones from `from`
/// over them, and their area. The kernel measures a shape's cones from the
/// origin of its location: the faces are placed back by `from` inside a
/// group placed at `from`, where they lie as they were.
FaceMeasure kernelFaceMeasure(std::vector<TopoDS_Face> const& faces, gp_XYZ const& from) {
  gp_Trsf shift;
  shift.SetTranslation(gp_Vec(from));
  TopLoc_Location const back(shift.Inverted());
  BRep_Builder builder;
  TopoDS_Compound group;
  builder.MakeCompound(group);
  for (TopoDS_Face const& face : faces) builder.Add(group, face.Moved(back));
  group.Location(TopLoc_Location(shift));
  GProp_GProps volume, area;
  BRepGProp::VolumeProperties(group, volume);
  BRepGProp::SurfaceProperties(group, area);
  return {volume.Mass(), area.Mass()};
}

/// Whether the kernel's integration of a result's shells strays from the
/// closed form of the polygons of their vertices by more than the operands'
/// tolerance over the result's faces explains. A kernel may join a vertex to
/// one near it (within a fuzzy value), or place one where two faces a
/// rounding apart meet, far along their edge, and widen its tolerance to
/// cover the edges whose lines end where the vertex should lie: its checker
/// accepts that, and the checks measure the vertices' polygons, but
/// whatever follows the edges' curves (a volume, a tessellation) draws what
/// the lines bound. Only the shells holding a straight edge whose line ends
/// off its vertex by more than the operands' tolerance are measured both
/// ways (a closed shell's measure does not hang on the point the cones are
/// taken from): the kernel's integral of the whole shell against the closed
/// form of its plane faces bounded by lines and circles together with the
/// kernel's integral of its other faces (a cylinder's, a plane bounded by
/// another curve), the cones of both from one point of the shell. What
/// they stray by, together, is held to the operands' tolerance over the
/// faces of every closed shell of the result: the result's volume, which
/// the other checks bound, is known no closer than that. A vertex slid a
/// third of a millimetre along its line at the foot of a comb's tooth
/// standing on a slot strays by less; one joined to another across a door's
/// foot, whose edge keeps its line from where the other lay, strays by
/// more, whether or not a round window's faces share the shell. A line
/// ending at a curve's vertex is not counted as straying: there the kernel
/// fits a line to where a curved face meets a plane, and the closed form
/// knows that place no better than the curves do.
bool curvesStrayFromVertices(TopoDS_Shape const& result, double operandsTolerance,
                             std::optional<double> resultTolerance) {
  double const reach = std::max(operandsTolerance, Precision::Confusion());
  // Where no part of the result holds a tolerance above the operands', no
  // line is evaluated (below), and the result's largest may be known.
  if (resultTolerance && *resultTolerance <= reach) return false;
  auto const strays = [&](TopoDS_Shape const& shell) {
    // The ends of the shell's curves: a line ending there off its vertex
    // is the kernel's fit of a line to where a curved face meets a plane
    // (a round window grazing a wall's head), which the closed form of the
    // vertices does not measure closer than the curves do; a line joined
    // across to another vertex of lines is. Found once a line of the shell
    // ends off its vertex, which most shells hold none of.
    std::optional<TopTools_IndexedMapOfShape> curveEnds;
    auto const atCurveEnd = [&](TopoDS_Vertex const& start, TopoDS_Vertex const& end) {
      if (!curveEnds) {
        curveEnds.emplace();
        for (TopExp_Explorer part(shell, TopAbs_EDGE); part.More(); part.Next()) {
          TopoDS_Edge const& edge = TopoDS::Edge(part.Current());
          double first = 0.0, last = 0.0;
          Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
          if (BRep_Tool::Degenerated(edge) || curve.IsNull() || curve->DynamicType() == STANDARD_TYPE(Geom_Line))
            continue;
          TopExp::MapShapes(edge, TopAbs_VERTEX, *curveEnds);
        }
      }
      return curveEnds->Contains(start) || curveEnds->Contains(end);
    };
    // Walked without an explorer (whose stack it allocates), as every
    // result whose tolerances were widened is.
    bool found = false;
    forEachPart(shell, TopAbs_EDGE, [&](TopoDS_Shape const& part) {
      if (found) return;
      TopoDS_Edge const& edge = TopoDS::Edge(part);
      if (BRep_Tool::Degenerated(edge)) return;
      TopoDS_Vertex start, end;
      TopExp::Vertices(edge, start, end);
      if (start.IsNull() || end.IsNull()) return;
      // The result's checks hold a line's ends within the larger of its
      // edge's and its vertices' tolerances: where none passes the operands',
      // the line cannot end off its vertex by more, and is not evaluated.
      if (std::max({BRep_Tool::Tolerance(edge), BRep_Tool::Tolerance(start), BRep_Tool::Tolerance(end)}) <= reach)
        return;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line)) return;
      found = (curve->Value(first).Distance(BRep_Tool::Pnt(start)) > reach ||
               curve->Value(last).Distance(BRep_Tool::Pnt(end)) > reach) &&
              !atCurveEnd(start, end);
    });
    return found;
  };
  // Most results hold no such line: their faces are not measured.
  bool any = false;
  forEachPart(result, TopAbs_SHELL, [&](TopoDS_Shape const& shell) {
    if (!any) any = shell.Closed() && strays(shell);
  });
  if (!any) return false;
  double straying = 0.0, area = 0.0;
  bool measured = false;
  for (TopExp_Explorer shell(result, TopAbs_SHELL); shell.More(); shell.Next()) {
    if (!shell.Current().Closed()) continue;
    TopExp_Explorer corner(shell.Current(), TopAbs_VERTEX);
    if (!corner.More()) continue;
    gp_XYZ const from = BRep_Tool::Pnt(TopoDS::Vertex(corner.Current())).XYZ();
    FaceMeasure closed;
    bool told = false, measurable = true;
    std::vector<TopoDS_Face> others;
    for (TopExp_Explorer face(shell.Current(), TopAbs_FACE); face.More(); face.Next()) {
      TopoDS_Face const& current = TopoDS::Face(face.Current());
      if (auto const plane = planeFaceMeasure(current, from)) {
        closed.volume += plane->volume;
        closed.area += plane->area;
        told = true;
      } else if (isPlane(current)) {
        // A plane bounded by another curve is measured neither way.
        measurable = false;
        break;
      } else {
        others.push_back(current);
      }
    }
    if (!measurable) continue;
    // A shell of no face told in closed form would measure the kernel
    // against itself.
    if (!told) continue;
    bool const stray = strays(shell.Current());
    FaceMeasure const kernel = others.empty() ? FaceMeasure{} : kernelFaceMeasure(others, from);
    area += closed.area + kernel.area;
    if (!stray) continue;
    GProp_GProps integrated;
    BRepGProp::VolumeProperties(shell.Current(), integrated);
    straying += std::abs(std::abs(integrated.Mass()) - std::abs(closed.volume + kernel.volume));
    measured = true;
  }
  return measured && straying > reach * area;
}

/// A result one way of making a cut gave, for the gate to judge.
struct CutCandidate {
  TopoDS_Shape shape;
  /// What the checks of the run that made it measured and read of it.
  ResultMeasure measure;
  /// Whether the run that made it held it to the gate's limits where it ran
  /// (resultFault, with the mending and the kernel's second run that go with
  /// it), or each part of it in the run that made the part (the cuts of solids
  /// one at a time); a shape punched without the kernel is held to them by
  /// the gate.
  bool runChecked = false;
  /// The faces of the operands the shape keeps as they were, where its
  /// maker knows them (spared the checker).
  std::optional<TopTools_IndexedMapOfShape> kept;
  /// The fuzzy value within which the kernel took parts as touching.
  double fuzzyValue = 0.0;
  /// Whether the gate judged it already, whole, against the operands moved
  /// exactly near the origin (the cut made there), so that it is judged
  /// alike wherever the operands lie: the kernel's classifier, which the
  /// checks ask of curved solids, misplaces points far from the origin.
  bool judgedNearOrigin = false;
};

/// The report of what resultFault found.
void reportFault(ResultFault fault) {
  switch (fault) {
    case ResultFault::none: return;
    case ResultFault::invalid: reportBoolean(texts::booleanResultInvalid); return;
    case ResultFault::looseTolerance: reportBoolean(texts::booleanResultTolerance); return;
    case ResultFault::insideRemoved: reportBoolean(texts::cutResultInsideTool); return;
    case ResultFault::voidReachesSurface: reportBoolean(texts::booleanVoidReachesSurface); return;
    case ResultFault::undrawableFace: reportBoolean(texts::booleanFaceUndrawable); return;
  }
}

/// The gate of one cut: what every candidate is judged against, whichever
/// way made it: the operands as given, whose volumes bound the result's, the
/// points a right cut keeps and leaves out (found when a first candidate is
/// judged), and one tolerance bound, built from the distance tolerance and
/// what the operands hold, never from the fuzzy value a try ran with (at a
/// hundred times the distance tolerance, that would be a bound of 0.1 m).
struct CutCheck {
  CutCheck(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue)
      : arguments(arguments), tools(tools), fuzzyValue(fuzzyValue), boxes(arguments, tools), readings(arguments, tools),
        survey(surveyOperands(allShapes(arguments, tools))), operandsTolerance(survey.largestTolerance),
        depth(resultToleranceBound(operandsTolerance, fuzzyValue)) {}

  CutOperands const& arguments;
  CutOperands const& tools;
  /// The fuzzy value the cut was asked with (not a try's).
  double fuzzyValue = 0.0;
  /// The operands' boxes, for the bounds and the check of their size on
  /// every try that hands the kernel the operands as given.
  OperandBoxes boxes;
  /// The operands' solids, read once for the bounds of the result's volume,
  /// the points a right cut keeps and takes, and the tries that push tools.
  OperandReadings readings;
  /// One walk over the operands: the largest tolerance they hold and their
  /// parts counted.
  OperandsSurvey survey;
  /// The largest tolerance the operands hold, and the tolerance bound of a
  /// result made of them.
  double operandsTolerance = 0.0;
  double depth = 0.0;
  std::optional<CutWitnesses> witnesses;
  /// The points beside the operands' faces, found for each depth a
  /// candidate is told at (boundaryDepth), of which one cut meets a few.
  std::vector<BoundaryWitnesses> boundaries;

  BoundaryWitnesses const& boundaryAt(double at) {
    for (BoundaryWitnesses const& found : boundaries)
      if (found.depth == at) return found;
    return boundaries.emplace_back(boundaryWitnesses(readings.arguments(), readings.tools(), at));
  }
  std::optional<ThinParts> thin;
  /// The operands' rounding (operandsRounding), found once for the gate and
  /// the way that pushes tools: at least the distance tolerance, at most a
  /// hundred times it, the fuzzy value of the last way.
  std::optional<double> rounded;
  /// Where the tools open the arguments' faces flush (flushMouths), found
  /// when a first candidate is looked at there, or the way that pushes
  /// tools asks how far they reach.
  std::optional<FlushMouths> mouths;
  /// The bounds of the result's volume, found once for all tries; none
  /// inside where the operands set none.
  std::optional<std::optional<VolumeBounds>> bounds;
  std::optional<ResultLimits> limits;
  /// The tools that are pieces of one prism merged into it, found once for
  /// the gate and the ways that cut by them (mergedPrismPieces), at
  /// `prismTolerance`; none where the arguments are one box and every tool
  /// a box.
  std::optional<MergedPrisms> merged;
  double const prismTolerance = std::max(zol::math::Epsilon::current().point(), Precision::Confusion());

  /// Whether the arguments are one box and every tool a box: then no tool
  /// is a prism to merge or cut down.
  bool boxesOnly() const { return arguments.shapes.size() == 1 && arguments.boxes.front() && tools.allBoxes(); }

  MergedPrisms const& mergedTools() {
    if (!merged) {
      merged.emplace();
      if (!boxesOnly())
        *merged = mergedPrismPieces(tools.shapes, prismTolerance);
    }
    return *merged;
  }

  /// The merged tools (or those given where none merge) with the prisms
  /// among them cut down to the arguments' span along their axes
  /// (prismsWithinArguments), and the sides of each one cut down; found once
  /// for the gate and the ways that cut by them. Empty where no prism is cut
  /// down, or where the arguments are one box and every tool a box.
  struct WithinTools {
    std::vector<TopoDS_Shape> tools, sides;
  };
  std::optional<WithinTools> within;

  WithinTools const& withinTools() {
    if (!within) {
      within.emplace();
      if (!boxesOnly()) {
        MergedPrisms const& found = mergedTools();
        within->tools = prismsWithinArguments(arguments.shapes, found.tools.empty() ? tools.shapes : found.tools,
                                              prismTolerance, &within->sides);
      }
    }
    return *within;
  }

  /// The distance tolerance: the least a rounding is taken for, and a
  /// hundred times it the most.
  double const roundingTolerance =
      std::min(1e-3, std::max(zol::math::Epsilon::current().point(), Precision::Confusion()));

  double rounding() {
    if (!rounded)
      rounded = operandsRounding(readings.arguments(), readings.tools(), roundingTolerance, 100.0 * roundingTolerance);
    return *rounded;
  }

  FlushMouths const& flushed() {
    if (!mouths) mouths = flushMouths(readings.arguments(), readings.tools(), rounding(), 100.0 * roundingTolerance);
    return *mouths;
  }

  /// Whether a curved tool grazes or crosses a plane face of the arguments
  /// along its axis within a few tolerance bounds (curvedToolGrazes), found
  /// once where asked.
  bool grazed() {
    if (!grazes) grazes = curvedToolGrazes(readings.arguments(), readings.tools(), 4.0 * depth);
    return *grazes;
  }
  std::optional<bool> grazes;

  std::optional<VolumeBounds> const& volumeBounds() {
    if (!bounds) bounds = cutVolumeBounds(arguments, tools, fuzzyValue, operandsTolerance, boxes, readings);
    return *bounds;
  }

  /// What a try that hands the kernel these operands as given need not
  /// measure again. The bounds of the result's volume, which every result
  /// is checked against, are found first: an operand of several solids is
  /// then boxed from the boxes of its solids they measured.
  KnownOperands known() {
    volumeBounds();
    return {&boxes, operandsTolerance, &survey};
  }

  /// The limits every run of the cut holds its result to where it ran, and
  /// the gate holds a candidate made otherwise to: the tolerance bound, the
  /// flatness of a shell of the cut as asked, and the tools as given, which
  /// no right result reaches into, whatever tools a try handed the kernel.
  ResultLimits const& gate() {
    if (!limits) {
      volumeBounds();
      limits.emplace();
      limits->toleranceBound = depth;
      limits->distanceTolerance = std::max(fuzzyValue, Precision::Confusion());
      limits->removed = tools.shapes;
      std::vector<Bnd_Box> const& all = boxes.all();
      for (std::size_t i = 0; i < tools.shapes.size(); ++i) limits->removedBoxes.emplace_back(all[arguments.shapes.size() + i]);
      // Pieces of one prism merged: a face on the merged prism's boundary
      // lies on the boundary of the pieces together; one on a side of a
      // prism cut down from a tool (or from a merged prism) lies on that
      // tool's boundary (on the pieces' together), as one split from the
      // tool's own side would.
      MergedPrisms const& found = mergedTools();
      for (std::size_t i = 0; i < found.tools.size(); ++i)
        if (found.pieces[i].size() > 1) limits->unions.push_back({found.tools[i], found.pieces[i]});
      WithinTools const& cutDown = withinTools();
      for (std::size_t i = 0; i < cutDown.sides.size(); ++i) {
        if (cutDown.sides[i].IsNull()) continue;
        limits->unions.push_back(
            {cutDown.sides[i], found.tools.empty() ? std::vector<std::size_t>{i} : found.pieces[i]});
      }
    }
    return *limits;
  }

  /// The one judgement of a candidate, whichever way made it; reported
  /// where it is refused.
  bool judge(CutCandidate& candidate) {
    if (candidate.judgedNearOrigin) return true;
    // Each check walks under the deadline; the clock is looked at before
    // the first and between those that hand the kernel the whole result.
    deadlineStep();
    if (!candidate.runChecked) {
      ResultLimits checked = gate();
      checked.operands = allShapes(arguments, tools);
      ResultMeasure measure;
      measure.readSolids = true;
      ResultFault const fault = candidate.kept ? resultFault(candidate.shape, checked, *candidate.kept, &measure)
                                               : resultFault(candidate.shape, checked, &measure);
      if (fault != ResultFault::none) {
        reportFault(fault);
        return false;
      }
      candidate.measure = std::move(measure);
      candidate.runChecked = true;
    }
    // Nothing left where the tools cannot reach everything is the kernel
    // losing its way (it does so on solids near the limit of its tolerance),
    // not a result. Arguments without faces (curves, points) had none to lose.
    if (!hasFaces(candidate.shape) && std::any_of(arguments.shapes.begin(), arguments.shapes.end(), hasFaces) &&
        !toolsMayCover(arguments.shapes, tools.shapes, gate().distanceTolerance)) {
      reportBoolean(texts::cutEmptyUnexplained);
      return false;
    }
    double const volume = candidate.measure.volume ? *candidate.measure.volume : enclosedVolume(candidate.shape);
    if (volumeBounds() && !admitted(*volumeBounds(), volume)) {
      reportBoolean(texts::booleanVolumeImpossible);
      return false;
    }
    std::vector<ClassifiedSolid> read;
    std::vector<ClassifiedSolid> const* solids = candidate.measure.solids ? &*candidate.measure.solids : nullptr;
    // A solid of the result inside another counts twice.
    if (!solids && holdsSeveralSolids(candidate.shape)) solids = &(read = classifiedSolids(candidate.shape, true));
    if (solids && solidInsideAnother(*solids, depth)) {
      reportBoolean(texts::cutResultSolidInsideAnother);
      return false;
    }
    if (curvesStrayFromVertices(candidate.shape, operandsTolerance, candidate.measure.largestTolerance)) {
      reportBoolean(texts::booleanCurvesStray);
      return false;
    }
    deadlineStep();
    if (!witnesses) {
      witnesses = cutWitnesses(readings.arguments(), readings.tools(), depth, operandsTolerance);
      witnesses->operandsTolerance = operandsTolerance;
    }
    solids = candidate.measure.solids ? &*candidate.measure.solids : nullptr;
    switch (witnessFault(candidate.shape, *witnesses, depth, solids)) {
      case WitnessFault::none: break;
      case WitnessFault::keepsTaken: reportBoolean(texts::cutResultKeepsTool); return false;
      case WitnessFault::lacksKept: reportBoolean(texts::cutResultLacksArgument); return false;
      case WitnessFault::beyondArguments: reportBoolean(texts::cutResultBeyondArgument); return false;
      case WitnessFault::offOperands: reportBoolean(texts::cutResultOffOperands); return false;
      case WitnessFault::unfinished: reportBoolean(texts::cutResultUnfinished); return false;
    }
    double const largest = candidate.measure.largestTolerance ? *candidate.measure.largestTolerance
                                                              : largestTolerance(candidate.shape);
    switch (boundaryFault(candidate.shape,
                          boundaryAt(boundaryDepth(candidate.fuzzyValue, operandsTolerance, largest, depth)), solids)) {
      case WitnessFault::keepsTaken: reportBoolean(texts::cutResultKeepsTool); return false;
      case WitnessFault::lacksKept: reportBoolean(texts::cutResultLacksArgument); return false;
      default: break;
    }
    // A skin thinner than the rounding left across a mouth the tools open
    // flush (the kernel meeting faces that close): valid, of the right
    // volume, and beside no witness, whose points lie farther off.
    if (mouthShut(candidate.shape, flushed(), solids)) {
      reportBoolean(texts::cutResultKeepsTool);
      return false;
    }
    // A skin the model holds, thicker than its pair's rounding, opened (a
    // door's foot five tolerances above its wall's, merged by a fuzzy value).
    if (skinLost(candidate.shape, flushed(), solids)) {
      reportBoolean(texts::cutResultLacksArgument);
      return false;
    }
    // A kernel taking parts as touching within a fuzzy value merges faces
    // closer than it: the fins, webs, slivers and gaps of the operands
    // thinner than ten times that value are looked at in the result.
    if (candidate.fuzzyValue > 0.0) {
      if (!thin) thin = thinParts(readings.arguments(), readings.tools(), thinPartFloor(operandsTolerance));
      if (thinPartLost(*thin, 10.0 * candidate.fuzzyValue, candidate.shape, solids)) {
        reportBoolean(texts::cutResultThinPartLost);
        return false;
      }
    }
    // Each solid read outward by the kernel's classifier, last: it loads
    // every face of the result, and is asked once, of the candidate that
    // passed all else. The classifier misreads a solid where the cut widened
    // its parts' tolerances past what the operands held (a rounded comb's
    // tooth of tolerance 2.6e-4, whose rays fall within those tolerance
    // zones); a result whose every tolerance lies within the operands' is
    // placed by the closed-form checks above, and the look, half the
    // gate's cost on a storey of walls less box openings, is not taken;
    // nor for a solid read as faces of planes facing outwards, a thousand
    // times thicker than that tolerance and every face and edge of it
    // wider, along which no ray falls within a tolerance zone (a door's
    // frame cut through, tolerances widened to 1.06e-6, faces 0.02 wide).
    // Told alike wherever the candidate was made: a worker's result comes
    // without its largest tolerance, which is then found here.
    bool const widened = largest > std::max(operandsTolerance, Precision::Confusion());
    constexpr double widerThanTolerance = 1000.0;
    deadlineStep();
    // A worker's result comes without its solids read: they are read here
    // (as faces of planes only, a twentieth of what classifying them costs)
    // where they were not for the solids inside one another.
    if (widened && !solids) solids = !read.empty() ? &read : &(read = classifiedSolids(candidate.shape, true));
    if (widened && !solidsReadOutward(candidate.shape, solids, widerThanTolerance * largest)) {
      reportBoolean(texts::booleanSolidInsideOut);
      return false;
    }
    return true;
  }
};

/// The ways a cut's candidates are made, in the order they are tried:
/// - punched: prisms passing straight through a solid of plane faces
///   punched through it without the kernel (the tools that are pieces of
///   one prism merged, cut down to the arguments' span along their axes);
/// - within: the kernel's cut by those merged and trimmed prisms
///   (mergedPrisms: an opening given as two prisms whose caps of many sides
///   lie on each other costs the kernel about twice what the one prism
///   does; prismsWithinArguments: one deeper than its wall several times
///   what one whose caps lie on the wall's faces does), on the calling
///   thread where they are few flat parts with the arguments;
/// - given: the tools as given;
/// - nearOrigin: where the arguments lie farther than nearOriginReach from
///   the origin, every way tried with the operands moved near it exactly,
///   each candidate judged there, as cutResultPasses judges a far result;
///   where all are refused there, none is tried far away again (the kernel
///   computes them no better there), and where the first of the kernel's
///   tries far away is refused (the flush faces pushed, the prisms, the
///   tools as given) the others before this way are left to it, so that a
///   cut every way refuses runs one try far away and every way once near
///   the origin, and the ways below are tried far away only where a candidate
///   passed near the origin and failed the kernel's checker moved back. It
///   comes after the tools as given, not before them: a cut the kernel gets
///   right where the operands lie is drawn as before, at its cost (drawn
///   near the origin first, every such cut paid for the move, the move back
///   and the checker's look at the result where it lies, a fifth more over
///   the families of cuts);
/// - solidBySolid: where the arguments are several solids and nothing else
///   (touching parts of one mesh), each solid cut alone by all the tools,
///   each tried every way: on meshes turned and rounded the kernel, meeting
///   their coincident faces besides the tools', may split them wrongly
///   every way it cuts them together, where it cuts each alone right;
/// - fuzzyNone: no fuzzy value (the kernel's own tolerance);
/// - pushed: the tools' faces that lie within a few tolerances of the
///   arguments' faces, parallel and over them, moved out past them (an
///   opening flush with a wall's face, or a hair inside or beyond it, then
///   cuts through it: the cut differs by less than those tolerances times
///   the faces' area, and the kernel meets no faces a few tolerances apart);
/// - fuzzyTolerance: the distance tolerance as fuzzy value;
/// - fuzzyRounding: a fuzzy value a hundred times the distance tolerance:
///   operands rounded to a grid coarser than that tolerance (a mesh wall
///   rounded to 1e-5, less a door placed exactly) hold faces meant to lie on
///   one plane up to the rounding apart, which the kernel, at the finer
///   values, splits into slivers, leaves uncut or joins with tolerances as
///   wide as a face. It merges faces closer than that value: its result may
///   differ from the right one by that value times the area of the faces
///   it merged, and where the operands hold a fin, web, gap or sliver
///   thinner than ten times it, its result is kept only with those as they
///   are.
/// A way that would hand the kernel what an earlier one did is passed
/// over. On 525 cuts of walls, doors and windows placed as exporters place
/// them, the given way drew 510 right and refused 15, each of which the
/// moved faces alone, or the tolerance alone, drew right; a frame in which
/// the argument's main faces lie along the axes drew 5 of them.
enum class CutWay {
  punched,
  within,
  given,
  nearOrigin,
  solidBySolid,
  fuzzyNone,
  pushed,
  fuzzyTolerance,
  fuzzyRounding,
  /// The tools' faces flush with the arguments' within their rounding
  /// alone pushed out: tried before the kernel is handed the prisms or the
  /// tools as given where the tools open the arguments' faces flush (see
  /// cutTried), not in the order below.
  pushedFlush
};
constexpr std::array<CutWay, 9> cutWays{CutWay::punched,      CutWay::within,    CutWay::given,
                                        CutWay::nearOrigin,   CutWay::solidBySolid, CutWay::fuzzyNone,
                                        CutWay::pushed,       CutWay::fuzzyTolerance, CutWay::fuzzyRounding};

/// Whether a way's refusal goes unreported where a later way is tried: the
/// merged and trimmed prisms, and the flush faces pushed first, are
/// shortcuts, whose refusal says nothing of the cut as asked.
constexpr bool quietWay(CutWay way) {
  return way == CutWay::punched || way == CutWay::within || way == CutWay::pushedFlush;
}

/// Whether a way hands the kernel the arguments as given, so that where
/// they were refused before the kernel ran (too large, too complex
/// together) it is refused again alike.
constexpr bool wholeWay(CutWay way) { return way != CutWay::solidBySolid; }

/// The time left until `deadline`, the one moment a cut's budget is spent
/// (set once, by the call, see fromTheCall), rounded up to the millisecond:
/// a budget handed on from it never ends before the deadline, and every way
/// and every cut nested in another (one solid at a time, near the origin)
/// counts to that one moment, never the time spent once more from a start
/// of its own. No limit where the deadline is the clock's end.
std::chrono::milliseconds budgetLeft(BooleanClock::time_point deadline) {
  if (deadline == BooleanClock::time_point::max()) return std::chrono::milliseconds::max();
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::ceil<std::chrono::milliseconds>(deadline - BooleanClock::now()));
}

TopoDS_Shape cutSolidsApart(CutOperands const& solids, CutOperands const& tools, BooleanOptions const& options,
                            bool nearOriginTried);
TopoDS_Shape cutTried(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options,
                      bool nearOriginTried);

/// The move that brings the arguments near the origin (nearOriginMove of
/// their box's centre), where they lie far enough from it for the move to
/// change the kernel's arithmetic: a coordinate of their box farther from
/// it than nearOriginReach. None where they lie nearer (moved, the kernel
/// would compute alike, and every way would run twice for nothing), or are
/// unbounded.
std::optional<gp_XYZ> towardsOrigin(CutOperands const& arguments) {
  Bnd_Box box;
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i)
    box.Add(arguments.boxes[i] ? kernelBoxBounds(*arguments.boxes[i]) : boxOfShape(arguments.shapes[i], false));
  if (box.IsVoid() || box.IsOpen()) return std::nullopt;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  double const farthest =
      std::max({std::abs(x0), std::abs(y0), std::abs(z0), std::abs(x1), std::abs(y1), std::abs(z1)});
  if (!(farthest > nearOriginReach)) return std::nullopt;
  return nearOriginMove(gp_XYZ(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1)));
}

/// A cut's operands, and a result of them where one is judged, moved by
/// `-by` together, in one move of the kernel's that shares what they shared
/// (a result holding an operand's faces holds the moved operand's): the
/// geometry itself moved, not given a location, so that the kernel computes
/// with the near coordinates; a box made here keeps its box, moved alike.
/// None where the kernel cannot move them.
struct MovedCut {
  CutOperands arguments, tools;
  TopoDS_Shape result;
};

std::optional<MovedCut> movedBack(CutOperands const& arguments, CutOperands const& tools, TopoDS_Shape const& result,
                                  gp_XYZ const& by) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(by.Reversed()));
  BRep_Builder builder;
  TopoDS_Compound all;
  builder.MakeCompound(all);
  for (CutOperands const* side : {&arguments, &tools})
    for (TopoDS_Shape const& shape : side->shapes) builder.Add(all, shape);
  if (!result.IsNull()) builder.Add(all, result);
  TopoDS_Shape moved;
  try {
    BRepBuilderAPI_Transform transform(all, move, true);
    if (!transform.IsDone()) return std::nullopt;
    moved = transform.Shape();
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  MovedCut near;
  TopoDS_Iterator part(moved, false, false);
  for (auto const& [side, to] : {std::pair{&arguments, &near.arguments}, std::pair{&tools, &near.tools}})
    for (std::size_t i = 0; i < side->shapes.size(); ++i, part.Next()) {
      if (!part.More()) return std::nullopt;
      std::optional<KernelBox> box = side->boxes[i];
      if (box) {
        auto const origin = box->placement.origin();
        box->placement.setOrigin({origin.x - by.X(), origin.y - by.Y(), origin.z - by.Z()});
      }
      if (!to->add(part.Value(), box)) return std::nullopt;
    }
  if (!result.IsNull()) {
    if (!part.More()) return std::nullopt;
    near.result = part.Value();
  }
  return near;
}

/// The result of a cut made near the origin moved back by `by`, its
/// geometry moved (as the operands' were); none where the kernel cannot.
TopoDS_Shape movedOut(TopoDS_Shape const& result, gp_XYZ const& by) {
  gp_Trsf back;
  back.SetTranslation(gp_Vec(by));
  try {
    BRepBuilderAPI_Transform transform(result, back, true);
    if (transform.IsDone()) return transform.Shape();
  } catch (Standard_Failure const&) {
  }
  return {};
}

/// The makers of one cut's candidates, one way each.
class CutMakers {
public:
  /// `nearOriginTried`: these operands lie near the origin already, moved
  /// there by a cut this one is nested in, or every way was tried there
  /// for them; the near-origin way is then passed over, as are the cuts
  /// nested in this one.
  CutMakers(CutOperands const& arguments, CutOperands const& tools, CutCheck& check, bool nearOriginTried)
      : m_arguments(arguments), m_tools(tools), m_check(check), m_nearOriginTried(nearOriginTried) {}

  /// Whether the near-origin way tried every way near the origin and the
  /// gate refused all of them there: the ways after it would hand the
  /// kernel far away what it was refused near, and are not tried again.
  /// Not so where a candidate passed there and failed the kernel's checker
  /// moved back (the move back rounds every coordinate), nor where the
  /// way did not apply.
  bool refusedEveryWayNearOrigin() const { return m_refusedNearOrigin; }

  /// Whether the near-origin way would move these operands: they lie past
  /// nearOriginReach and were not moved already.
  bool movesNearOrigin() {
    if (!m_farAway) m_farAway = !m_nearOriginTried && towardsOrigin(m_arguments).has_value();
    return *m_farAway;
  }

  /// The candidate `way` makes with `options` (what is left of the budget);
  /// none where the way does not apply to these operands (unreported) or
  /// fails (reported).
  std::optional<CutCandidate> make(CutWay way, BooleanOptions options) {
    double const tolerance = std::min(1e-3, std::max(zol::math::Epsilon::current().point(), Precision::Confusion()));
    CutCandidate candidate;
    candidate.fuzzyValue = options.fuzzyValue;
    switch (way) {
      case CutWay::punched: {
        if (!prisms()) return std::nullopt;
        HeldBooleanReports quiet;
        auto punched = punchedThrough(m_arguments.shapes, m_prisms->tools(m_tools), m_prisms->tolerance);
        if (!punched) return std::nullopt;
        candidate.shape = std::move(punched->shape);
        candidate.kept = std::move(punched->kept);
        return candidate;
      }
      case CutWay::within: {
        if (!prisms() || m_prisms->within.empty()) return std::nullopt;
        CutOperands trimmed;
        for (auto const& shape : m_prisms->within) trimmed.add(shape, std::nullopt);
        // Pieces of one prism merged are fewer faces than those given: the
        // cut of a wall and one round opening needs no worker where that of
        // the wall and the opening's pieces did.
        options.apart = options.apart && !fitsCallingThread(allShapes(m_arguments, trimmed), options.fuzzyValue);
        candidate.shape = cutOnce(m_arguments, trimmed, options, m_check.gate(), {}, &candidate.measure);
        break;
      }
      case CutWay::given:
        candidate.shape = cutOnce(m_arguments, m_tools, options, m_check.gate(), m_check.known(), &candidate.measure);
        break;
      case CutWay::nearOrigin: {
        // Moved once at most: operands wider than twice the reach lie past
        // it wherever they are moved.
        if (m_nearOriginTried) return std::nullopt;
        auto const by = towardsOrigin(m_arguments);
        if (!by) return std::nullopt;
        deadlineStep();
        auto const near = movedBack(m_arguments, m_tools, {}, *by);
        if (!near) return std::nullopt;
        // Every way tried near the origin and judged there by the gate,
        // against the operands moved exactly: what passed is the cut, moved
        // back, where the kernel's checker still passes it (the move back
        // rounds every coordinate, and far away a rounded mesh's layers less
        // a niche, valid near the origin, failed the checker).
        m_nearOriginTried = true;
        TopoDS_Shape const made = cutTried(near->arguments, near->tools, options, true);
        if (made.IsNull()) {
          m_refusedNearOrigin = true;
          return std::nullopt;
        }
        deadlineStep();
        candidate.shape = movedOut(made, *by);
        if (candidate.shape.IsNull()) return std::nullopt;
        deadlineStep();
        if (!BRepCheck_Analyzer(candidate.shape).IsValid()) {
          reportBoolean(texts::booleanResultInvalid);
          return std::nullopt;
        }
        if (undrawableFace(candidate.shape, allShapes(m_arguments, m_tools))) {
          reportBoolean(texts::booleanFaceUndrawable);
          return std::nullopt;
        }
        candidate.judgedNearOrigin = true;
        return candidate;
      }
      case CutWay::solidBySolid: {
        auto const solids = solidsApart(m_arguments);
        if (!solids) return std::nullopt;
        candidate.shape = cutSolidsApart(*solids, m_tools, options, m_nearOriginTried);
        // Each solid's cut was judged with its own fuzzy value.
        candidate.fuzzyValue = 0.0;
        break;
      }
      case CutWay::fuzzyNone:
      case CutWay::fuzzyTolerance:
      case CutWay::fuzzyRounding: {
        double const fuzzy = way == CutWay::fuzzyNone        ? 0.0
                             : way == CutWay::fuzzyTolerance ? tolerance
                                                             : 100.0 * tolerance;
        if (fuzzy == options.fuzzyValue) return std::nullopt;
        options.fuzzyValue = candidate.fuzzyValue = fuzzy;
        candidate.shape = cutOnce(m_arguments, m_tools, options, m_check.gate(), m_check.known(), &candidate.measure);
        break;
      }
      case CutWay::pushed:
      case CutWay::pushedFlush: {
        // Each tool's faces within its own rounding of an argument's (five
        // tolerances at least; the largest a mouth of that tool the gate
        // looks through was found at), pushed well past it: ten times the
        // farthest reach, a hundred tolerances at least. Tried first where
        // mouths are flush, each tool's rounding alone: a skin the model
        // holds a few tolerances thick (a door's foot above its wall's) is
        // kept where the kernel keeps it, whatever another tool's turn.
        FlushMouths const& mouths = m_check.flushed();
        std::vector<double> reaches = mouths.toolRounding;
        reaches.resize(m_tools.shapes.size(), mouths.rounding);
        double farthest = 0.0;
        for (double& reach : reaches) {
          if (way == CutWay::pushed) reach = std::max(5.0 * tolerance, reach);
          farthest = std::max(farthest, reach);
        }
        auto const pushed =
            pushedTools(m_arguments, m_tools, reaches, std::max(100.0 * tolerance, 10.0 * farthest), m_check.readings);
        if (!pushed) return std::nullopt;
        candidate.shape = cutOnce(m_arguments, *pushed, options, m_check.gate(), {}, &candidate.measure);
        break;
      }
    }
    if (candidate.shape.IsNull()) return std::nullopt;
    // Each solid's cut passed the checks of its run against the same tools,
    // at a bound no looser than the whole's (the operands' tolerance of one
    // solid and the tools, at most the whole's): its compound is not run
    // through them again, and the gate judges it against the whole.
    candidate.runChecked = true;
    return candidate;
  }

private:
  /// The tools that are prisms merged (pieces of one prism) and cut down
  /// to the arguments' span along their axes, found once for the ways
  /// that use them.
  struct PrismTools {
    double tolerance = 0.0;
    std::vector<TopoDS_Shape> merged, within;
    std::vector<TopoDS_Shape> const& tools(CutOperands const& given) const {
      return !within.empty() ? within : !merged.empty() ? merged : given.shapes;
    }
  };
  /// None where the arguments are one box and every tool a box.
  std::optional<PrismTools> const& prisms() {
    if (!m_prismsFound) {
      m_prismsFound = true;
      if (m_check.boxesOnly()) return m_prisms;
      PrismTools found;
      found.tolerance = m_check.prismTolerance;
      // The merged and cut-down prisms the gate knows for unions of the
      // tools.
      found.merged = m_check.mergedTools().tools;
      found.within = m_check.withinTools().tools;
      if (found.within.empty()) found.within = found.merged;
      m_prisms = std::move(found);
    }
    return m_prisms;
  }

  CutOperands const& m_arguments;
  CutOperands const& m_tools;
  CutCheck& m_check;
  bool m_nearOriginTried;
  std::optional<bool> m_farAway;
  bool m_refusedNearOrigin = false;
  bool m_prismsFound = false;
  std::optional<PrismTools> m_prisms;
};

/// Whether a failure ended so that no other way is worth trying: the
/// budget spent, memory run out, or operands the kernel is not given.
bool triesEnd(std::string_view message, BooleanEnding ending) {
  return ending != BooleanEnding::failed || message == texts::booleanOperandTooLarge ||
         message == texts::booleanTooComplex;
}

/// What a failed cut reports: the first refusal, unless a later try was cut
/// off (the budget spent, memory run out), which is then what ended it: a
/// stop is reported as a stop (a larger budget may yet find a way), not
/// with a refusal's text.
void reportTries(std::string const& first, BooleanEnding ending, std::optional<std::string> const& last) {
  if (ending == BooleanEnding::stopped || ending == BooleanEnding::unstarted)
    reportBoolean(texts::booleanStopped, ending);
  else reportBoolean(ending == BooleanEnding::failed || !last ? first : *last, ending);
}

/// The cut tried the ways of cutWays, one after another, each handed what
/// is left until the options' deadline (set once by the call, which every
/// cut nested in this one shares), each candidate judged by the one gate:
/// the first that passes is the cut. Where none does, the first refusal is
/// reported, or the stop where the last try was cut off (reportTries). A
/// way's failure that ends the tries (a stop, memory run out) ends them
/// all; operands refused before the kernel ran end the ways that hand it
/// the same arguments; and where every way was tried near the origin and
/// refused there, the ways after that one are not tried far away. Where
/// `nearOriginTried` (the operands moved near the origin by the cut this
/// one is nested in, or tried there already), not near the origin again.
TopoDS_Shape cutTried(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options,
                      bool nearOriginTried) {
  if (arguments.empty() || tools.empty()) return {};
  CutCheck check(arguments, tools, options.fuzzyValue);
  CutMakers makers(arguments, tools, check, nearOriginTried);
  // Operands whose every solid encloses a positive volume (which the check
  // of the result's volume measures anyway) are none of them inside out:
  // the kernel need not classify each solid to find out.
  bool const inverted = options.checkInverted && !check.volumeBounds();
  std::optional<std::string> first, last;
  BooleanEnding ending = BooleanEnding::failed;
  bool wholeRefusedUnrun = false;
  // Where the tools open the arguments' faces flush, the kernel handed them
  // as given mostly leaves a skin across the mouth, which the gate refuses:
  // the faces within the rounding alone pushed out (pushedFlush) are tried
  // before the kernel is handed the prisms or the tools as given, a
  // shortcut whose refusal goes unreported where a later way is tried; the
  // pushed way keeps its own place, reaching farther. The mouths are asked
  // for once the punched prisms are done with.
  std::optional<bool> pushedFirst;
  auto const pushesFirst = [&] {
    if (!pushedFirst) pushedFirst = !check.flushed().segments.empty();
    return *pushedFirst;
  };
  std::vector<CutWay> ways;
  for (CutWay const way : cutWays) {
    if (way == CutWay::within) ways.push_back(CutWay::pushedFlush);
    ways.push_back(way);
  }
  // Far from the origin the kernel is handed the operands where they lie
  // once: where its first candidate there is refused, the ways before the
  // near-origin way are not tried far away (each would be tried again near
  // the origin, where the kernel computes no worse), so that a cut every way
  // refuses costs one try more than near the origin.
  bool refusedFarAway = false;
  // Far from the origin the kernel cuts a curved tool grazing or crossing a
  // plane face along its axis wrong at some placements (a cone whose top
  // crosses a wall's head at mid depth: 2 % of the volume lost, valid to
  // its checker, beside no witness), which it gets right near the origin:
  // such a cut is made near the origin first. Where every way is refused
  // there, the ways far away are tried all the same: a face the mesher
  // leaves bare near the origin may be drawn whole where it lies.
  bool const nearFirst = makers.movesNearOrigin() && check.grazed();
  if (nearFirst) {
    ways.erase(std::find(ways.begin(), ways.end(), CutWay::nearOrigin));
    ways.insert(ways.begin(), CutWay::nearOrigin);
  }
  for (CutWay const way : ways) {
    if (way == CutWay::pushedFlush && !pushesFirst()) continue;
    if (refusedFarAway && (way == CutWay::within || way == CutWay::given)) continue;
    if (wholeRefusedUnrun && wholeWay(way)) continue;
    // A way tried once the deadline has passed would only be stopped: the
    // cut is (DeadlinePassed, reported by the call that set the deadline).
    deadlineStep();
    BooleanOptions left = options;
    left.checkInverted = inverted;
    left.budget = budgetLeft(options.deadline);
    HeldBooleanReports held;
    if (std::optional<CutCandidate> candidate = makers.make(way, left); candidate && check.judge(*candidate))
      return candidate->shape;
    if (!held.message) {
      // Nothing to cut, unreported: the tools as given found nothing, here
      // or near the origin.
      if (way == CutWay::given || (way == CutWay::nearOrigin && makers.refusedEveryWayNearOrigin())) return {};
      continue;
    }
    if ((way == CutWay::pushedFlush || way == CutWay::within || way == CutWay::given) &&
        held.ending == BooleanEnding::failed && makers.movesNearOrigin())
      refusedFarAway = true;
    if (quietWay(way) && held.ending == BooleanEnding::failed) continue;
    if (!first) first = held.message;
    last = held.message;
    ending = held.ending;
    if (ending != BooleanEnding::failed) break;
    if (wholeWay(way) && triesEnd(*held.message, held.ending)) wholeRefusedUnrun = true;
    // The same gate refused every way near the origin: far away the later
    // ways would run a second time what the kernel computes no better there.
    if (way == CutWay::nearOrigin && makers.refusedEveryWayNearOrigin() && !nearFirst) break;
  }
  if (first) reportTries(*first, ending, last);
  return {};
}

/// Whether solid `inner` lies wholly inside solid `outer`, in closed form
/// (holdsWholly); false where that cannot be told.
bool heldWhollyIn(ClassifiedSolid const& inner, ClassifiedSolid const& outer, double depth) {
  return inner.flat && outer.flat && holdsWholly(*outer.flat, *inner.flat, depth);
}

/// The solids cut one at a time, each by all the tools, gathered into one
/// compound, each within what is left until the options' deadline; a
/// solid whose box the tools' boxes do not reach is kept as it is,
/// unchecked, and one held wholly inside another is left out, as the other
/// holds it (cut together, the two are one), and so is one inside another
/// touching its boundary (a part resting on its holder's floor). Any cut
/// that fails fails the whole, as one operation would. Each solid's cut is
/// tried near the origin unless `nearOriginTried` (as for cutTried).
TopoDS_Shape cutSolidsApart(CutOperands const& solids, CutOperands const& tools, BooleanOptions const& options,
                            bool nearOriginTried) {
  Bnd_Box toolsBox;
  for (auto const& shape : tools.shapes) toolsBox.Add(boxOfShape(shape, false));
  toolsBox.Enlarge(std::max(options.fuzzyValue, 0.0) + Precision::Confusion());
  std::vector<std::vector<ClassifiedSolid>> classified;
  for (auto const& solid : solids.shapes) classified.push_back(classifiedSolids(solid));
  double const depth = std::max(zol::math::Epsilon::current().point(), Precision::Confusion());
  auto const heldInAnother = [&](std::size_t i) {
    if (classified[i].size() != 1) return false;
    for (std::size_t j = 0; j < classified.size(); ++j)
      if (j != i && classified[j].size() == 1 && heldWhollyIn(classified[i].front(), classified[j].front(), depth))
        return true;
    return false;
  };
  std::vector<bool> left(solids.shapes.size(), false);
  for (std::size_t i = 0; i < solids.shapes.size(); ++i) left[i] = heldInAnother(i);
  // Which solids share material is told deeper than the checks of a cut
  // tell a point inside (the tolerance bound of a result of them): touching
  // parts of a rounded mesh lie in each other by their rounding. Past the
  // work it is worth, it is not told, and the solids are cut apart.
  double const deep = resultToleranceBound(largestTolerance(solids.shapes), options.fuzzyValue);
  // A solid sharing material with another that lies inside it, touching
  // its boundary (a part resting on its holder's floor), is left out as one
  // held wholly inside is; solids crossing each other's surface are cut
  // apart, each keeping what they share.
  std::vector<ClassifiedSolid const*> flat;
  std::vector<std::size_t> indexOf;
  for (std::size_t i = 0; i < solids.shapes.size(); ++i)
    if (!left[i] && classified[i].size() == 1 && classified[i].front().flat) {
      flat.push_back(&classified[i].front());
      indexOf.push_back(i);
    }
  std::size_t work = 0;
  anyPairOverlapping(flat, [&](std::size_t one, std::size_t other) {
    if (left[indexOf[one]] || left[indexOf[other]]) return false;
    auto const inside = liesInside(*flat[one]->flat, *flat[other]->flat, deep, work, mostSharingWork);
    if (inside && *inside) left[indexOf[one]] = true;
    return work > mostSharingWork;
  });
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (std::size_t i = 0; i < solids.shapes.size(); ++i) {
    TopoDS_Shape const& solid = solids.shapes[i];
    if (left[i]) continue;
    Bnd_Box const box = boxOfShape(solid, false);
    if (!box.IsVoid() && toolsBox.IsOut(box)) {
      builder.Add(compound, solid);
      continue;
    }
    deadlineStep();
    CutOperands one;
    one.add(solid, solids.boxes[i]);
    TopoDS_Shape const result = cutTried(one, tools, options, nearOriginTried);
    if (result.IsNull()) return {};
    builder.Add(compound, result);
  }
  return compound;
}

}  // namespace

TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& untimed) {
  if (arguments.empty() || tools.empty()) return {};
  BooleanOptions const options = fromTheCall(untimed);
  return unlessRemembered([&] { return cutKey(arguments, tools, options); }, options,
                          [&] { return cutTried(arguments, tools, options, false); });
}

bool cutResultPasses(CutOperands const& arguments, CutOperands const& tools, TopoDS_Shape const& result,
                     double fuzzyValue) {
  if (result.IsNull() || arguments.empty() || tools.empty()) return false;
  // Judged as the cut judges what it makes there: far from the origin, with
  // the operands and the result moved near it together and exactly, and
  // valid to the kernel's checker where it lies.
  std::optional<MovedCut> near;
  if (auto const by = towardsOrigin(arguments)) near = movedBack(arguments, tools, result, *by);
  CutOperands const& judgedArguments = near ? near->arguments : arguments;
  CutOperands const& judgedTools = near ? near->tools : tools;
  CutCheck check(judgedArguments, judgedTools, cutFuzzyValue);
  CutCandidate candidate;
  candidate.shape = near ? near->result : result;
  candidate.fuzzyValue = fuzzyValue;
  if (!check.judge(candidate)) return false;
  if (near && !BRepCheck_Analyzer(result).IsValid()) {
    reportBoolean(texts::booleanResultInvalid);
    return false;
  }
  if (near && undrawableFace(result, allShapes(arguments, tools))) {
    reportBoolean(texts::booleanFaceUndrawable);
    return false;
  }
  return true;
}

TopoDS_Shape cutSolidBySolid(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  auto const solids = solidsApart(arguments);
  if (!solids || tools.empty()) return {};
  // One deadline from this call for every solid's cut and its ways, which
  // its walks look at too, as a cut's do.
  BooleanOptions const timed = fromTheCall(options);
  WalkDeadline const walks(timed.deadline);
  try {
    return cutSolidsApart(*solids, tools, timed, false);
  } catch (DeadlinePassed const&) {
    reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
    return {};
  }
}

bool cutVolumeRuledOut(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue, double volume) {
  OperandBoxes boxes(arguments, tools);
  OperandReadings readings(arguments, tools);
  auto const bounds =
      cutVolumeBounds(arguments, tools, fuzzyValue, largestTolerance(allShapes(arguments, tools)), boxes, readings);
  return bounds && !admitted(*bounds, volume);
}

bool cutIsRemembered(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  return isRemembered(cutKey(arguments, tools, options), options.budget);
}

TopoDS_Shape common(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                    std::string_view failed, std::string_view null) {
  return pairOperation(BooleanKind::common, first, second, options, failed, null);
}

TopoDS_Shape fuse(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                  std::string_view failed, std::string_view null) {
  return pairOperation(BooleanKind::fuse, first, second, options, failed, null);
}

TopoDS_Shape limitedHalfSpaceSolid(zol::math::_3d::Extent const& box, zol::math::_3d::Matrix const& material) {
  if (!box.isValid() || !isFiniteExtent(box)) {
    reports::report(texts::limitedHalfSpace, texts::limitedHalfSpaceFailed);
    return {};
  }
  auto const origin = material.origin();
  auto const x = material.xAxis();
  auto const y = material.yAxis();
  auto const z = material.zAxis();
  double const infinity = std::numeric_limits<double>::infinity();
  double xMin = infinity, yMin = infinity, xMax = -infinity, yMax = -infinity, zMax = -infinity;
  for (auto const& corner : box.getCornerPoints()) {
    Vector const v{corner.x - origin.x, corner.y - origin.y, corner.z - origin.z};
    xMin = std::min(xMin, v.dot(x));
    xMax = std::max(xMax, v.dot(x));
    yMin = std::min(yMin, v.dot(y));
    yMax = std::max(yMax, v.dot(y));
    zMax = std::max(zMax, v.dot(z));
  }
  double const margin = 1000.0 * zol::math::Epsilon::current().point();
  // A box wholly outside the material has nothing to lose.
  if (zMax + margin <= 0.0) return {};
  auto const at = [&](double u, double v) {
    return gp_Pnt(origin.x + u * x.x + v * y.x, origin.y + u * x.y + v * y.y, origin.z + u * x.z + v * y.z);
  };
  double const depth = zMax + margin;
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape {
        BRepBuilderAPI_MakePolygon polygon;
        polygon.Add(at(xMin - margin, yMin - margin));
        polygon.Add(at(xMax + margin, yMin - margin));
        polygon.Add(at(xMax + margin, yMax + margin));
        polygon.Add(at(xMin - margin, yMax + margin));
        polygon.Close();
        BRepBuilderAPI_MakeFace face(gp_Pln(createGpAx3(material)), polygon.Wire(), true);
        if (!face.IsDone()) return {};
        BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(z.x * depth, z.y * depth, z.z * depth), false, true);
        return prism.Shape();
      },
      std::string(texts::limitedHalfSpaceFailed), std::string(texts::limitedHalfSpaceNull));
}

}  // namespace zol::kx::geometrykernel
