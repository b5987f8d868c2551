// KxParameterizedProfileDef: outlines, faces and moves through the one
// poly-curve a parameterised profile writes.

#include "Resource/Profile/KxParameterizedProfileDef.h"

#include <typeinfo>

#include <TopoDS_Wire.hxx>

#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Profile/KxProfileFaceSupport.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::resource::profile {

// Supplies the shared behaviour of profiles that are described by one poly-curve. A derived class
// overrides generateIndexedPolycurve, and the outline comes from that curve directly. The face
// goes through getAsIndexedPolyCurves instead, so a class that returns several curves there gets
// holes as well. Moves change only the placement, which derived classes read back through
// validPosition when they draw.
std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> KxParameterizedProfileDef::getAsIndexedPolyCurves(
    KxParams const&) const {
  return {generateIndexedPolycurve()};
}

std::vector<zol::generate::draw::Profile2D> KxParameterizedProfileDef::closedProfile(KxParams const& params) const {
  auto const curve = generateIndexedPolycurve();
  // Both a null curve and a curve without a closed outline give an empty list.
  if (!curve) return {};
  auto outline = curve->closed2dCurveWithEdgeInformation(params, std::nullopt, std::nullopt, false);
  if (!outline) return {};
  return {std::move(*outline)};
}

// The dimensions keep their values under a scaling matrix, and a report naming the object's actual
// type says so.
void KxParameterizedProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  movePosition(matrix);
  if (support::scalesLengths(matrix))
    reports::reportForType(reports::profiles::dimensionsNotScaled, reports::profiles::dimensionsNotScaledMessage,
                           typeid(*this));
}

void KxParameterizedProfileDef::movePosition(zol::math::_2d::Matrix const& matrix) {
  // Without a placement there is nothing to hold the move, so a default one is made first. The
  // placement is then changed in place, so whatever else holds that object sees the move too.
  if (!Position()) setPosition(std::make_shared<geometry::KxAxis2Placement2D>());
  Position()->transform2d(matrix);
}

std::vector<TopoDS_Face> KxParameterizedProfileDef::ocProfile(KxParams const& params) const {
  if (!geometry::KxRepresentationItem::geometryInputIsSane(*this, reports::geometrychecks::profileFaces)) return {};
  // The first curve is the outer boundary and the later ones are holes, so their order matters.
  // Without a usable first curve there is no face, while a null later curve is just skipped.
  auto const curves = getAsIndexedPolyCurves(params);
  if (curves.empty() || !curves.front()) return {};
  TopoDS_Wire const outer = curves.front()->ocDiscretizedCurve(params);
  if (outer.IsNull()) return {};
  std::vector<TopoDS_Wire> holes;
  for (std::size_t i = 1; i < curves.size(); ++i)
    if (curves[i]) holes.push_back(curves[i]->ocDiscretizedCurve(params));
  return support::planarFaceOfWires(outer, holes);
}

// Fallback for a class without a drawing of its own: it reports the actual type and returns a
// curve with an empty point list, not null.
std::shared_ptr<geometry::KxIndexedPolyCurve> KxParameterizedProfileDef::generateIndexedPolycurve() const {
  reports::reportForType(reports::profiles::generateIndexedPolycurve,
                         reports::profiles::generateIndexedPolycurveMessage, typeid(*this));
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  curve->setPoints(std::make_shared<geometricmodel::KxCartesianPointList2D>());
  return curve;
}

// An unset Position reads as the identity and, unlike in movePosition, no placement is created.
zol::math::_2d::Matrix KxParameterizedProfileDef::validPosition() const {
  static zol::math::_2d::Matrix const identity;
  if (!Position()) return identity;
  return Position()->placementGet().toMatrix2d();
}

}  // namespace zol::kx::resource::profile
