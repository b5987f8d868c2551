#pragma once
// The families of cuts that exporters' walls, doors and windows make, drawn
// from a seed: a wall 4 x 0.3 x 2 (a kernel box, or a mesh of triangles or
// quadrilaterals) with a door whose foot lies up to 5 tolerances above or
// below the wall's foot (the door deeper than the wall, or as deep), a
// window whose head lies that far from the wall's head, an opening flush
// with the wall's end or a hair inside or beyond it, and a door through
// several touching parts of a wall (side by side, in layers, stacked);
// along the axes, turned about the vertical and about slanted axes, moved
// up to 1e6, their coordinates rounded to 1e-6 or 1e-9. Each case comes
// with what a right cut leaves, in closed form from the boxes as drawn
// (never from a cut), and the kernel's plain cut of it is at hand, to tell
// a cut the kernel gets wrong from one the library refuses.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "CutCases.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/KernelBox.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"

namespace testsupport {

/// How far a right cut may stray from the closed-form volume: the rounding
/// of the operands' corners to 1e-6 moves their faces by up to about 1e-6
/// over some 20 square metres, and a sliver of up to 5 tolerances left
/// under a door measures 1.5e-6.
inline constexpr double familyVolumeTolerance = 2e-5;

/// One cut of a family: its operands as the library is handed them, and
/// the volume a right cut leaves.
struct FamilyCut {
  std::string name;
  zol::kx::geometrykernel::CutOperands arguments, tools;
  double left = 0.0;
  /// How far a right cut may stray from `left`.
  double tolerance = familyVolumeTolerance;
};

/// The families, in the order the cases take them.
enum class CutFamily { doorFoot, flushDoorFoot, windowHead, endOpening, touchingParts };
inline constexpr std::size_t cutFamilyCount = 5;
/// How the operands are given: kernel boxes (the boxes a box item hands the
/// cut), the kernel's solids of those boxes alone (as an extruded
/// rectangle gives them), or meshes.
inline constexpr std::size_t cutFormCount = 3;
/// Where they are placed.
inline constexpr std::size_t cutPlacementCount = 7;
/// The cases a run of the families draws by default: each family, form and
/// placement five times over, each with an offset of its own.
inline constexpr std::uint64_t cutFamilyCases = 525;


namespace familydetail {

namespace _3d = zol::math::_3d;
namespace kernel = zol::kx::geometrykernel;

struct LocalBox {
  _3d::Point l, h;
  double volume() const { return (h.x - l.x) * (h.y - l.y) * (h.z - l.z); }
};

inline double overlap(LocalBox const& a, LocalBox const& b) {
  auto const along = [](double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
  };
  return along(a.l.x, a.h.x, b.l.x, b.h.x) * along(a.l.y, a.h.y, b.l.y, b.h.y) * along(a.l.z, a.h.z, b.l.z, b.h.z);
}

/// An offset of up to 5 tolerances (1e-6) either way: a third of the
/// cases one of those exporters give most often (flush, a rounding's
/// worth, a few tolerances), the rest anywhere between.
inline double drawOffset(Draws& draws) {
  static constexpr std::array<double, 13> picked{0.0, 0.36, -0.36, 0.5, -0.5, 1.0, -1.0, 1.2, -1.2, 2.0, -2.0, 5.0, -5.0};
  if (draws.chance(1.0 / 3.0)) return picked[draws.below(picked.size())] * 1e-6;
  return draws.between(-5.0, 5.0) * 1e-6;
}

inline Placement drawPlacement(Draws& draws, std::size_t kind) {
  double const pi = 3.14159265358979323846;
  std::ostringstream name;
  name.precision(9);
  gp_Dir const up(0, 0, 1), slanted(1, 2, 3);
  auto const far = [&] { return gp_Vec(draws.direction()) * draws.between(1e3, 1e6); };
  switch (kind) {
    case 0: return {"along the axes", gp_Trsf(), 0.0};
    case 1: {
      double const angle = draws.between(0.0, 2 * pi);
      name << "turned " << angle << " rad about the vertical, rounded to 1e-6";
      return {name.str(), turnedAndMoved(up, angle), 1e-6};
    }
    case 2: {
      double const angle = draws.between(0.0, 2 * pi);
      name << "turned " << angle << " rad about the vertical, rounded to 1e-9";
      return {name.str(), turnedAndMoved(up, angle), 1e-9};
    }
    case 3: {
      double const angle = draws.between(0.0, 2 * pi);
      name << "turned " << angle << " rad about (1, 2, 3), rounded to 1e-6";
      return {name.str(), turnedAndMoved(slanted, angle), 1e-6};
    }
    case 4: {
      gp_Dir const axis = draws.direction();
      double const angle = draws.between(0.0, 2 * pi);
      gp_Vec const offset = far();
      name << "turned " << angle << " rad about (" << axis.X() << ", " << axis.Y() << ", " << axis.Z()
           << "), moved by (" << offset.X() << ", " << offset.Y() << ", " << offset.Z() << "), rounded to 1e-6";
      return {name.str(), turnedAndMoved(axis, angle, offset), 1e-6};
    }
    case 5: {
      double const angle = draws.between(0.0, 2 * pi);
      gp_Vec const offset = far();
      name << "turned " << angle << " rad about (1, 2, 3), moved by (" << offset.X() << ", " << offset.Y() << ", "
           << offset.Z() << "), rounded to 1e-9";
      return {name.str(), turnedAndMoved(slanted, angle, offset), 1e-9};
    }
    default: {
      gp_Vec const offset = far();
      name << "moved by (" << offset.X() << ", " << offset.Y() << ", " << offset.Z() << "), rounded to 1e-6";
      return {name.str(), turnedAndMoved(up, 0.0, offset), 1e-6};
    }
  }
}

/// A box of the local frame as the kernel's box under the placement: its
/// corner placed and rounded, its axes turned.
inline kernel::KernelBox placedKernelBox(LocalBox const& box, Placement const& placement) {
  gp_Vec const x = gp_Vec(1, 0, 0).Transformed(placement.move), z = gp_Vec(0, 0, 1).Transformed(placement.move);
  return {_3d::Matrix(placement(box.l), {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()}), box.h.x - box.l.x,
          box.h.y - box.l.y, box.h.z - box.l.z};
}

/// A box of the local frame as a mesh: 12 triangles, or 6 quadrilaterals.
inline Polygons boxMesh(LocalBox const& box, Draws& draws) {
  return draws.coin() ? boxTriangles(box.l, box.h) : polygonsOf(boxQuads(box.l, box.h));
}

}  // namespace familydetail

/// Case `index` of the families under `seed`.
inline FamilyCut familyCut(std::uint64_t seed, std::uint64_t index) {
  using namespace familydetail;
  Draws draws(seed, index);
  auto const family = static_cast<CutFamily>(index % cutFamilyCount);
  std::size_t const form = (index / cutFamilyCount) % cutFormCount;
  std::size_t const placing = (index / (cutFamilyCount * cutFormCount)) % cutPlacementCount;
  double const offset = drawOffset(draws);
  LocalBox const wall{{0, 0, 0}, {4, 0.3, 2}};
  std::vector<LocalBox> parts{wall};
  LocalBox tool;
  std::ostringstream name;
  name.precision(3);
  switch (family) {
    case CutFamily::doorFoot:
      tool = {{1, -0.1, offset}, {2, 0.4, 1.4}};
      name << "a door whose foot lies " << offset / 1e-6 << " tolerances above the wall's foot";
      break;
    case CutFamily::flushDoorFoot:
      tool = {{1, 0, offset}, {2, 0.3, 1.4}};
      name << "a door as deep as the wall whose foot lies " << offset / 1e-6 << " tolerances above the wall's foot";
      break;
    case CutFamily::windowHead:
      tool = {{1, -0.1, 0.8}, {2, 0.4, 2 - offset}};
      name << "a window whose head lies " << offset / 1e-6 << " tolerances below the wall's head";
      break;
    case CutFamily::endOpening:
      tool = {{3, -0.1, 0.5}, {4 - offset, 0.4, 1.5}};
      name << "an opening whose end lies " << offset / 1e-6 << " tolerances inside the wall's end";
      break;
    case CutFamily::touchingParts: {
      tool = {{1, -0.1, offset}, {2, 0.4, 1.4}};
      std::size_t const split = draws.below(3);
      if (split == 0) parts = {{{0, 0, 0}, {1.5, 0.3, 2}}, {{1.5, 0, 0}, {4, 0.3, 2}}};
      else if (split == 1)
        parts = {{{0, 0, 0}, {4, 0.1, 2}}, {{0, 0.1, 0}, {4, 0.2, 2}}, {{0, 0.2, 0}, {4, 0.3, 2}}};
      else
        parts = {{{0, 0, 0}, {4, 0.3, 1}}, {{0, 0, 1}, {4, 0.3, 2}}};
      name << "a door whose foot lies " << offset / 1e-6 << " tolerances above the foot of a wall "
           << (split == 0 ? "of two parts side by side" : split == 1 ? "of three layers" : "of two parts stacked");
      break;
    }
  }
  Placement const placement = drawPlacement(draws, placing);
  FamilyCut cut;
  cut.left = 0.0;
  for (auto const& part : parts) cut.left += part.volume() - overlap(part, tool);
  if (form < 2) {
    auto const given = [&](kernel::KernelBox const& box) {
      return form == 0 ? std::optional<kernel::KernelBox>(box) : std::nullopt;
    };
    for (auto const& part : parts) {
      auto const box = placedKernelBox(part, placement);
      cut.arguments.add(kernel::makeBox(box), given(box));
    }
    auto const box = placedKernelBox(tool, placement);
    cut.tools.add(kernel::makeBox(box), given(box));
  } else {
    Polygons mesh;
    for (auto const& part : parts) mesh = mesh + boxMesh(part, draws);
    cut.arguments.add(joinedShape(placed(mesh, placement)), std::nullopt);
    cut.tools.add(joinedShape(placed(boxMesh(tool, draws), placement)), std::nullopt);
  }
  cut.name = "case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + name.str() + (form == 0 ? ", kernel boxes, " : form == 1 ? ", kernel solids, " : ", meshes, ") + placement.name;
  return cut;
}

/// The blocks of unit cubes whose middle a tool takes with its faces flush
/// with the neighbours' faces: five by five by five less a column, three
/// by three less the middle cube, a row of three less the middle one, and
/// five by five by five less a middle slab.
enum class FlushBlock { column, square, row, slab };
inline constexpr std::size_t flushBlockCount = 4;
/// The cases a run of the blocks draws by default: 44 placements, each
/// block given as one mesh (each cube a part) and as kernel boxes in turn.
inline constexpr std::uint64_t flushBlockCases = 44;

/// Case `index` of the blocks under `seed`: the block placed by a turn
/// about any axis and a move up to 1,000, its corners rounded to 1e-6; the
/// tool's ends beyond the block flush with its outer faces or half a cube
/// out, as drawn.
inline FamilyCut flushBlockCut(std::uint64_t seed, std::uint64_t index) {
  using namespace familydetail;
  Draws draws(seed, index);
  auto const block = static_cast<FlushBlock>(index % flushBlockCount);
  bool const boxes = (index / flushBlockCount) % 2 == 1;
  std::array<int, 3> size{5, 5, 5};
  std::array<std::array<double, 2>, 3> taken{{{2, 3}, {2, 3}, {0, 5}}};
  std::array<bool, 3> through{false, false, true};
  std::string shape = "five by five by five less a column";
  switch (block) {
    case FlushBlock::column: break;
    case FlushBlock::square:
      size = {3, 3, 1}, taken = {{{1, 2}, {1, 2}, {0, 1}}}, shape = "three by three less the middle cube";
      break;
    case FlushBlock::row:
      size = {3, 1, 1}, taken = {{{1, 2}, {0, 1}, {0, 1}}}, through = {false, true, true};
      shape = "a row of three less the middle one";
      break;
    case FlushBlock::slab:
      taken = {{{0, 5}, {0, 5}, {2, 3}}}, through = {true, true, false}, shape = "five by five by five less a slab";
      break;
  }
  std::ostringstream name;
  name << "case " << index << ", seed " << seed << ": " << shape;
  for (std::size_t k = 0; k < 3; ++k)
    if (through[k])
      for (double& end : taken[k])
        if (draws.coin()) {
          end += end == 0.0 ? -0.5 : 0.5;
          name << ", " << "xyz"[k] << " end " << end;
        }
  LocalBox const tool{{taken[0][0], taken[1][0], taken[2][0]}, {taken[0][1], taken[1][1], taken[2][1]}};
  Placement const placement = randomPlacement(draws, 1e3, 1e-6);
  FamilyCut cut;
  // The corners rounded to 1e-6 move the tool's faces, flush with the
  // cubes' over up to 70 square metres, by about that much: a right cut
  // strays by up to five tolerances times the tool's surface.
  double const x = tool.h.x - tool.l.x, y = tool.h.y - tool.l.y, z = tool.h.z - tool.l.z;
  cut.tolerance = std::max(familyVolumeTolerance, 5e-6 * 2.0 * (x * y + y * z + z * x));
  Polygons mesh;
  for (int i = 0; i < size[0]; ++i)
    for (int j = 0; j < size[1]; ++j)
      for (int k = 0; k < size[2]; ++k) {
        LocalBox const cube{{double(i), double(j), double(k)}, {i + 1.0, j + 1.0, k + 1.0}};
        cut.left += cube.volume() - overlap(cube, tool);
        if (boxes) {
          auto const box = placedKernelBox(cube, placement);
          cut.arguments.add(kernel::makeBox(box), box);
        } else {
          mesh = mesh + boxMesh(cube, draws);
        }
      }
  if (boxes) {
    auto const box = placedKernelBox(tool, placement);
    cut.tools.add(kernel::makeBox(box), box);
  } else {
    cut.arguments.add(joinedShape(placed(mesh, placement)), std::nullopt);
    cut.tools.add(joinedShape(placed(boxMesh(tool, draws), placement)), std::nullopt);
  }
  cut.name = name.str() + (boxes ? ", kernel boxes, " : ", one mesh, ") + placement.name;
  return cut;
}

/// The kernel's own cut of the operands, as it is without the library: the
/// kernel's default options (no fuzzy value), in its non-destructive mode;
/// null where it fails.
inline TopoDS_Shape plainCut(zol::kx::geometrykernel::CutOperands const& arguments,
                             zol::kx::geometrykernel::CutOperands const& tools) {
  return kernelCut(arguments.shapes, tools.shapes);
}

/// Whether a shape is right for a cut that leaves `left`: not null, and of
/// that volume.
inline bool cutRight(TopoDS_Shape const& shape, double left, double tolerance = familyVolumeTolerance) {
  return !shape.IsNull() && std::abs(volumeOf(shape) - left) <= tolerance;
}

/// Whether the kernel's plain cut is right: of the volume a right cut
/// leaves, and valid to the kernel's checker.
inline bool plainCutRight(FamilyCut const& cut) {
  TopoDS_Shape const shape = plainCut(cut.arguments, cut.tools);
  return cutRight(shape, cut.left) && BRepCheck_Analyzer(shape).IsValid();
}

}  // namespace testsupport
