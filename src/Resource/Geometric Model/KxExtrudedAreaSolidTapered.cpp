#include "Resource/Geometric Model/KxExtrudedAreaSolidTapered.h"

#include <algorithm>
#include <string>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxProfileDef.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;
namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;

std::vector<draw::PolygonalFaceSetOpenGL> KxExtrudedAreaSolidTapered::faceSetFromExtrudedTapered(
    draw::Profile2D& start, draw::Profile2D& end, _3d::Vector const& extrusion) {
  if (extrusion.z < 0.0) {
    for (auto* profile : {&start, &end}) {
      for (auto& loop : profile->loops) std::reverse(loop.begin(), loop.end());
      reverseEdgeInformation(*profile);
    }
  }
  draw::PolygonalFaceSetOpenGL main;
  draw::PolygonalFaceSetOpenGL soft;
  main.points = KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet(start, 1, false);
  std::size_t const ringSize = main.points.size();
  main.faces.push_back(KxPolygonalFaceSet::generateBottomFace(start));
  generateExtrudedTaperedSidesForFaceSet(end, extrusion, main.points, main.faces, soft.points, soft.faces);
  main.faces.push_back(KxPolygonalFaceSet::generateTopFace(main.faces.front(), ringSize, end.loops.size() > 1));
  if (soft.faces.empty()) return {std::move(main)};
  soft.points = main.points;
  std::vector<draw::PolygonalFaceSetOpenGL> result;
  result.push_back(std::move(soft));
  result.push_back(std::move(main));
  return result;
}

void KxExtrudedAreaSolidTapered::generateExtrudedTaperedSidesForFaceSet(
    draw::Profile2D const& end, _3d::Vector const& extrusion, std::vector<_3d::Point>& points,
    std::vector<draw::PolygonalFaceSetOpenGL::Face>& faces, std::vector<_3d::Point>& softPoints,
    std::vector<draw::PolygonalFaceSetOpenGL::Face>& softFaces) {
  std::size_t const ringSize = points.size();
  bool const soft = KxPolygonalFaceSet::profileHasSoftEdges(end);
  for (auto const& loop : end.loops) {
    if (loop.empty()) {
      reports::report(rs::taperedLoopEmpty);
      continue;
    }
    for (auto const& p : loop) {
      _3d::Point const moved{p.x + extrusion.x, p.y + extrusion.y, extrusion.z};
      points.push_back(moved);
      if (soft) softPoints.push_back(moved);
    }
  }
  std::size_t index = ringSize - 1;
  KxPolygonalFaceSet::addIndexedFacesForSides(end, ringSize, index, faces, &softFaces);
}

bool KxExtrudedAreaSolidTapered::profilesPairUp(draw::Profile2D const& start, draw::Profile2D const& end,
                                                bool reportMismatch) {
  switch (solidsupport::profilePairing(start, end)) {
    case solidsupport::ProfilePairing::Matching: return true;
    case solidsupport::ProfilePairing::LoopCountsDiffer:
      if (reportMismatch) reports::report(rs::taperedDraw, rs::polygonCountsDiffer);
      return false;
    case solidsupport::ProfilePairing::PointCountsDiffer:
      if (reportMismatch) reports::report(rs::taperedDraw, rs::pointCountsDiffer);
      return false;
  }
  return false;
}

std::pair<std::vector<draw::Profile2D>, std::vector<draw::Profile2D>> KxExtrudedAreaSolidTapered::pairedProfiles(
    KxParams const& params) const {
  return solidsupport::taperedProfilePair(*SweptArea(), *EndSweptArea(), params);
}

void KxExtrudedAreaSolidTapered::draw(KxDrawParams const& params) const {
  if (!depthIsPositive(zol::math::Epsilon::current().point())) {
    reports::report(rs::taperedDraw, rs::depthDistance);
    return;
  }
  if (!SweptArea()) {
    reports::report(rs::taperedDraw, rs::sweptAreaMissing);
    return;
  }
  if (!EndSweptArea()) {
    reports::report(rs::taperedDraw, rs::endSweptAreaMissing);
    return;
  }
  if (!ExtrudedDirection()) {
    reports::report(rs::taperedDraw, rs::directionMissing);
    return;
  }
  if (!geometryInputIsSane(*this, rs::taperedDraw)) return;
  auto [start, end] = pairedProfiles(KxParams(params));
  if (start.empty()) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  _3d::Vector const raw = ExtrudedDirection()->vectorGet();
  _3d::Vector const extrusion = raw.tryNormalized().value_or(raw) * Depth();
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (!profilesPairUp(start[i], end[i], true)) continue;
    for (auto& faceSet : faceSetFromExtrudedTapered(start[i], end[i], extrusion))
      sink.polygonalFaceSet(std::move(faceSet));
  }
}

std::optional<_3d::Extent> KxExtrudedAreaSolidTapered::boundingBox(KxParams const& params) const {
  if (!depthIsPositive(zol::math::Epsilon::current().point())) {
    reports::report(rs::taperedBox, rs::depthDistance);
    return std::nullopt;
  }
  if (!SweptArea()) {
    reports::report(rs::taperedBox, rs::sweptAreaMissing);
    return std::nullopt;
  }
  if (!EndSweptArea()) {
    reports::report(rs::taperedBox, rs::endSweptAreaMissingBox);
    return std::nullopt;
  }
  if (!ExtrudedDirection()) {
    reports::report(rs::taperedBox, rs::directionMissing);
    return std::nullopt;
  }
  if (!geometryInputIsSane(*this, rs::taperedBox)) return std::nullopt;
  auto box = SweptArea()->planarBox(params);
  auto const endBox = EndSweptArea()->planarBox(params);
  if (!box || !endBox) return std::nullopt;
  box->uniteWith(*endBox);
  std::optional<_3d::Matrix> const placement =
      Position() ? std::optional<_3d::Matrix>(Position()->placementGet()) : std::nullopt;
  return solidsupport::extrudedProfileBox(*box, normalizedExtrudedDirection() * Depth(), placement ? &*placement : nullptr);
}

std::vector<TopoDS_Shape> KxExtrudedAreaSolidTapered::ocRepresentation(KxParams const& params) const {
  if (!depthIsPositive(zol::math::Epsilon::current().point())) {
    reports::report(rs::taperedShape, rs::depthDistance);
    return {};
  }
  if (!SweptArea()) {
    reports::report(rs::taperedShape, rs::sweptAreaMissing);
    return {};
  }
  if (!EndSweptArea()) {
    reports::report(rs::taperedShape, rs::endSweptAreaMissing);
    return {};
  }
  if (!ExtrudedDirection()) {
    reports::report(rs::taperedShape, rs::directionMissing);
    return {};
  }
  if (!geometryInputIsSane(*this, rs::taperedShape)) return {};
  auto [start, end] = pairedProfiles(params);
  _3d::Vector const extrusion = normalizedExtrudedDirection() * Depth();
  std::vector<TopoDS_Shape> shapes;
  if (start.empty()) reports::report(rs::taperedShape, rs::taperedProfilesDiffer);
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (!profilesPairUp(start[i], end[i], false)) {
      reports::report(rs::taperedShape, rs::taperedProfilesDiffer);
      continue;
    }
    // The soft and the sharp face set share one point list; together they
    // bound the solid.
    std::vector<KxPolygonalFaceSet::PolygonLoops> polygons;
    for (auto const& faceSet : faceSetFromExtrudedTapered(start[i], end[i], extrusion))
      for (auto& polygon : solidsupport::faceSetPolygons(faceSet)) polygons.push_back(std::move(polygon));
    std::function<TopoDS_Shape()> construction = [this, &polygons]() {
      TopoDS_Shape shape = geometrykernel::shapeFromPolygons(polygons, geometrykernel::texts::ocFace);
      if (Position()) transformOpenCascadeShape(shape, Position()->placementGet());
      return shape;
    };
    shapes.push_back(tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::extrusionFailed),
                                                              std::string(rs::extrusionNull)));
  }
  return shapes;
}

void KxExtrudedAreaSolidTapered::transformProfiles(zol::math::_2d::Matrix const& matrix) {
  if (EndSweptArea()) {
    if (auto copy = std::dynamic_pointer_cast<profile::KxProfileDef>(EndSweptArea()->deepCopy())) {
      copy->transform2d(matrix);
      setEndSweptArea(std::move(copy));
    }
  }
  KxSweptAreaSolid::transformProfiles(matrix);
}

}  // namespace zol::kx::resource::geometricmodel
