// KxRevolvedAreaSolidTapered: a revolution that blends into an end profile.

#include "Resource/Geometric Model/KxRevolvedAreaSolidTapered.h"

#include <cmath>
#include <numbers>

#include <string>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxRevolutionSupport.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Profile/KxProfileDef.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace texts = reports::booleans;

namespace {

/// The face set of each pair of start and end profiles, in the solid's own
/// axes; the checks reported from `site`, and nothing when one fails. A
/// pair whose loops or points do not correspond is reported and left out.
std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> revolvedTaperedFaceSets(
    KxRevolvedAreaSolidTapered const& solid, zol::math::CurveDiscretization const& discretization,
    KxParams const& params, reports::ReportSite const& site) {
  auto const axis = support::revolutionAxisOf(solid, site);
  if (!axis) return {};
  if (!solid.SweptArea()) {
    reports::report(site, texts::sweptAreaMissing);
    return {};
  }
  if (!solid.EndSweptArea()) {
    reports::report(site, texts::endSweptAreaMissing);
    return {};
  }
  double const angle = solid.Angle();
  double const angleTolerance = zol::math::Epsilon::current().angle();
  // An angle of exactly zero is reported as missing, apart from the range check that follows.
  if (angle == 0.0) {
    reports::report(site, texts::angleMissing);
    return {};
  }
  // Written as a negation so that a NaN angle is refused along with negative ones and those within
  // the tolerance of zero.
  if (!(angle > angleTolerance) || angle > 2.0 * std::numbers::pi + angleTolerance) {
    reports::report(site, texts::taperedAngleOutOfRange);
    return {};
  }
  // Both profiles cut alike, so that arcs of other radii still pair up.
  auto const [starts, ends] = solidsupport::taperedProfilePair(*solid.SweptArea(), *solid.EndSweptArea(), params);
  if (starts.empty()) return {};
  std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> faceSets;
  // The ends are indexed by the number of starts, so both lists must be equally long and in the
  // same order.
  for (std::size_t k = 0; k < starts.size(); ++k) {
    // revolutionFaceSet blends point k of the start into point k of the end, which makes sense
    // only when loops and points correspond. The continue statements move on to the next pair, so
    // one bad pair does not cost the others.
    switch (solidsupport::profilePairing(starts[k], ends[k])) {
      case solidsupport::ProfilePairing::Matching: break;
      case solidsupport::ProfilePairing::LoopCountsDiffer: reports::report(site, texts::loopCountsDiffer); continue;
      case solidsupport::ProfilePairing::PointCountsDiffer: reports::report(site, texts::pointCountsDiffer); continue;
    }
    // Passing an end profile means the result is capped even after a full turn, as the last ring
    // need not meet the first. A point that starts 2 from the axis and ends 4 from it on the same
    // side is 3 away halfway through.
    if (auto faceSet = support::revolutionFaceSet(discretization, starts[k], &ends[k], *axis, angle, texts::taperedFaceSet))
      faceSets.push_back(std::move(*faceSet));
  }
  return faceSets;
}

}  // namespace

// The face sets are made before the sink's transformation is touched, so when none results the
// sink's transformation stays as it was.
void KxRevolvedAreaSolidTapered::draw(KxDrawParams const& params) const {
  KxDrawInterface& sink = params;
  auto faceSets = revolvedTaperedFaceSets(*this, sink.curveDiscretization(), KxParams(params), texts::taperedDraw);
  if (faceSets.empty()) return;
  auto const saved = transformationSave(sink);
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  for (auto& faceSet : faceSets) sink.polygonalFaceSet(std::move(faceSet));
}

// The shape is put together from the same flat faces that draw uses, not from a kernel revolution,
// so its closeness to the true surface depends on the discretisation in params.
std::vector<TopoDS_Shape> KxRevolvedAreaSolidTapered::ocRepresentation(KxParams const& params) const {
  std::vector<TopoDS_Shape> shapes;
  for (auto const& faceSet : revolvedTaperedFaceSets(*this, params.curveDiscretization(), params,
                                                     reports::solidshapes::taperedRevolutionShapes)) {
    auto const polygons = solidsupport::faceSetPolygons(faceSet);
    shapes.push_back(tryOpenCascadeConstruction<TopoDS_Shape>(
        [this, &polygons]() {
          TopoDS_Shape shape = geometrykernel::shapeFromPolygons(polygons, geometrykernel::texts::ocFace);
          // The polygons are in the solid's own axes; Position is applied once to the finished
          // shape.
          if (Position()) transformOpenCascadeShape(shape, Position()->placementGet());
          return shape;
        },
        std::string(texts::revolutionFailed), std::string(texts::revolutionNull)));
  }
  return shapes;
}

// Every blended point lies on the straight line between its start and end point, and so inside the
// box around both profiles. Turning that box through the whole angle therefore encloses the solid,
// though often with room to spare. Start [1, 2] x [0, 1] and end [3, 4] x [0, 2] give [1, 4] x [0,
// 2].
std::optional<zol::math::_3d::Extent> KxRevolvedAreaSolidTapered::boundingBox(KxParams const& params) const {
  if (!SweptArea()) {
    reports::report(texts::taperedBox, texts::sweptAreaMissing);
    return std::nullopt;
  }
  if (!EndSweptArea()) {
    reports::report(texts::taperedBox, texts::endSweptAreaMissing);
    return std::nullopt;
  }
  auto box = SweptArea()->planarBox(params);
  auto const endBox = EndSweptArea()->planarBox(params);
  if (!box || !endBox) return std::nullopt;
  // Two opposite corners are enough to take in a box parallel to the axes.
  box->uniteWith(endBox->lowerLeft());
  box->uniteWith(endBox->upperRight());
  return boundingBoxFromProfileExtent(params, box);
}

zol::generate::draw::Representation KxRevolvedAreaSolidTapered::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::AdvancedSweptSolid};
}

// Reached through the virtual call in KxRevolvedAreaSolid::transform, so that both profiles take
// the same scale; scaling one alone would change the taper. A missing end profile is passed over,
// but the base method needs SweptArea to be set.
void KxRevolvedAreaSolidTapered::transformProfiles(zol::math::_2d::Matrix const& matrix) {
  if (EndSweptArea()) {
    auto end = support::ownMovableCopy(EndSweptArea());
    end->transform2d(matrix);
    // Set only when ownMovableCopy returned another object; otherwise the end profile has already
    // been moved in place.
    if (end != EndSweptArea()) setEndSweptArea(std::move(end));
  }
  KxRevolvedAreaSolid::transformProfiles(matrix);
}

}  // namespace zol::kx::resource::geometricmodel
