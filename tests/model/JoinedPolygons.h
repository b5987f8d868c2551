#pragma once
// Polygons joined into a kernel shape and what the tests measure of it: the
// solids, the shells left open, the faces, the volume and the reports, and
// the ways the tests turn and place the polygons they join.

#include <algorithm>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace testsupport {

using Polygons = std::vector<zol::kx::geometrykernel::PolygonLoops>;

struct Joined {
  TopoDS_Shape shape;
  std::vector<std::string> reports;
  int solids = 0, shells = 0, faces = 0;
  double volume = 0.0;
  bool valid = false;
};

/// The polygons joined, with what the joining reported. `check`: whether the
/// kernel checks the shape (its check of a face's outline grows with the
/// square of its edges).
inline Joined join(Polygons const& polygons, bool check = true) {
  zol::assert::ScopedRecorder const recorder;
  Joined j;
  j.shape = zol::kx::geometrykernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
  for (auto const& r : recorder.reports()) j.reports.push_back(r.message);
  if (j.shape.IsNull()) return j;
  std::vector<TopoDS_Shape> solids;
  for (TopExp_Explorer e(j.shape, TopAbs_SOLID); e.More(); e.Next()) solids.push_back(e.Current());
  for (TopExp_Explorer e(j.shape, TopAbs_SHELL, TopAbs_SOLID); e.More(); e.Next()) ++j.shells;
  for (TopExp_Explorer e(j.shape, TopAbs_FACE); e.More(); e.Next()) ++j.faces;
  j.solids = static_cast<int>(solids.size());
  j.volume = volumeOf(solids);
  j.valid = check && BRepCheck_Analyzer(j.shape).IsValid();
  return j;
}

/// Every polygon turned the other way round.
inline Polygons reversed(Polygons polygons) {
  for (auto& polygon : polygons)
    for (auto& loop : polygon) std::reverse(loop.begin(), loop.end());
  return polygons;
}

/// The polygons placed as `placement` says.
inline Polygons placed(Polygons polygons, Placement const& placement) {
  for (auto& polygon : polygons)
    for (auto& loop : polygon)
      for (auto& p : loop) p = placement(p);
  return polygons;
}

/// The polygons turned by `angle` about the line through `at` along `axis`.
inline Polygons turnedAbout(Polygons polygons, gp_Pnt const& at, gp_Dir const& axis, double angle) {
  gp_Trsf turn;
  turn.SetRotation(gp_Ax1(at, axis), angle);
  return placed(std::move(polygons), Placement{"", turn, 0.0});
}

/// The polygons in a drawn order, each loop from a drawn corner.
inline Polygons shuffled(Polygons polygons, Draws& draws) {
  draws.shuffle(polygons);
  for (auto& polygon : polygons)
    for (auto& loop : polygon)
      std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(draws.below(loop.size())), loop.end());
  return polygons;
}

/// The polygons of `a`, then those of `b`.
inline Polygons operator+(Polygons a, Polygons const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// Polygons of one loop each.
inline Polygons polygonsOf(std::vector<MeshLoop> const& loops) {
  Polygons polygons;
  for (auto const& loop : loops) polygons.push_back({loop});
  return polygons;
}

}  // namespace testsupport
