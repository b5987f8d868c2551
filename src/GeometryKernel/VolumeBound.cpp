// The bounds of a result's volume found from its operands (VolumeBound.h).

#include "GeometryKernel/VolumeBound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/KernelBox.h"
#include "GeometryKernel/OperandSurvey.h"
#include "HelperFunctionsOC.h"

namespace zol::kx::geometrykernel {

namespace {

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

}  // namespace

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

}  // namespace zol::kx::geometrykernel
