#pragma once
// Operands of the cut tests that more than one test draws: closed meshes of
// boxes as exporters give them, joined as a face set joins them, and the
// stacks of boxes sharing faces under an opening, drawn from a seed.

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/PolygonLoops.h"
#include "GeometryKernel/Sewing.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"

namespace testsupport {

/// The shapes gathered into one compound, each as given.
inline TopoDS_Shape compoundOf(std::vector<TopoDS_Shape> const& shapes) {
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (auto const& shape : shapes) builder.Add(compound, shape);
  return compound;
}

/// Each shape read as the checks of a cut read its operands.
inline std::vector<zol::kx::geometrykernel::OperandSolids> operandsRead(std::vector<TopoDS_Shape> const& shapes) {
  std::vector<zol::kx::geometrykernel::OperandSolids> read;
  for (auto const& shape : shapes) read.push_back(zol::kx::geometrykernel::operandSolids(shape));
  return read;
}

/// A result handed to the checks of a cut: what it encloses in closed form
/// and the fault the checks must find in it.
struct WitnessCase {
  char const* name;
  TopoDS_Shape result;
  double volume;
  zol::kx::geometrykernel::WitnessFault fault;
};

/// The kernel shape of polygons joined as a face set joins them.
inline TopoDS_Shape joinedShape(Polygons const& polygons) {
  return zol::kx::geometrykernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
}

/// A stack of two to four boxes, each on the one below and sharing part of
/// its face, as triangles or quadrilaterals, under an opening through some
/// of them: the stack's mesh, the opening's, and what a right cut leaves.
inline std::tuple<Polygons, Polygons, double> stackOfBoxes(Draws& draws) {
  namespace _3d = zol::math::_3d;
  Polygons mesh;
  std::vector<std::pair<_3d::Point, _3d::Point>> boxes;
  double z = 0.0;
  for (std::size_t i = 0, count = 2 + draws.below(3); i < count; ++i) {
    double const height = draws.between(0.2, 1.0);
    _3d::Point const l{draws.between(0.0, 0.3), draws.between(0.0, 0.3), z};
    _3d::Point const h{draws.between(0.7, 1.0), draws.between(0.7, 1.0), z + height};
    boxes.push_back({l, h});
    mesh = mesh + (draws.coin() ? boxTriangles(l, h) : polygonsOf(boxQuads(l, h)));
    z = h.z;
  }
  _3d::Point const ol{draws.between(0.2, 0.5), -0.1, draws.between(0.0, 0.6 * z)};
  _3d::Point const oh{draws.between(0.5, 0.8), 1.1, ol.z + draws.between(0.1, 0.4 * z)};
  double left = 0.0;
  for (auto const& [l, h] : boxes) {
    auto const overlap = [](double a0, double a1, double b0, double b1) {
      return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
    };
    left += (h.x - l.x) * (h.y - l.y) * (h.z - l.z) -
            overlap(l.x, h.x, ol.x, oh.x) * overlap(l.y, h.y, ol.y, oh.y) * overlap(l.z, h.z, ol.z, oh.z);
  }
  return {mesh, boxTriangles(ol, oh), left};
}

/// The placement the seeded cut tests give case `index`: every other case
/// turned 0.3 rad about (1, 2, 3) and rounded to 1e-6, the rest turned
/// anyhow, moved up to 10 and rounded to 1e-6.
inline Placement seededCutPlacement(Draws& draws, std::uint64_t index) {
  return index % 2 == 1 ? randomPlacement(draws, 10.0, 1e-6)
                        : Placement{"turned 0.3 rad about (1, 2, 3), rounded to 1e-6",
                                    turnedAndMoved(gp_Dir(1, 2, 3), 0.3), 1e-6};
}

}  // namespace testsupport
