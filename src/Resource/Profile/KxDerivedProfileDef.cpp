// KxDerivedProfileDef: a parent profile moved, turned, scaled or mirrored by a
// 2D transformation operator.

#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Profile/KxDerivedProfileDef.h"
#include "Resource/Profile/KxProfileFaceSupport.h"
#include "Resource/Profile/KxProfileSupport.h"

namespace zol::kx::resource::profile {

// Derives outlines from the parent's closedProfile by mapping each point through a matrix, and
// makes its faces from those mapped outlines, not from the parent's faces. Without an Operator the
// optional matrix stays empty and the parent's outlines pass through as they are.
std::vector<zol::generate::draw::Profile2D> KxDerivedProfileDef::closedProfile(KxParams const& params) const {
  std::optional<zol::math::_2d::Matrix> matrix;
  if (Operator()) matrix = Operator()->getTransformation2d();
  return parentOutlineMapped(params, matrix, false);
}

// closedProfile does not restore the sense of mirrored loops, so the faces start from the variant
// with enforced orientation.
std::vector<TopoDS_Face> KxDerivedProfileDef::ocProfile(KxParams const& params) const {
  std::vector<TopoDS_Face> faces;
  for (auto const& outline : closedProfileWithEnforcedOrientation(params, true))
    for (TopoDS_Face const& face : support::planarFaceOfLoops(outline.loops, true)) faces.push_back(face);
  return faces;
}

std::vector<zol::generate::draw::Profile2D> KxDerivedProfileDef::parentOutlineMapped(
    KxParams const& params, std::optional<zol::math::_2d::Matrix> const& matrix, bool keepOrientation) const {
  if (!ParentProfile()) return {};
  ItemWalk const walk(*this, "closedProfile");
  if (!walk) return {};
  auto outlines = ParentProfile()->closedProfile(params);
  // An empty matrix means no mapping, so neither points nor loop sense change.
  if (!matrix) return outlines;
  for (auto& outline : outlines)
    for (auto& loop : outline.loops)
      for (auto& point : loop) point = matrix->transform(point);
  // A negative determinant of the linear part means a mirror. For x to -x it is (-1)(1) - (0)(0) =
  // -1, and each loop, holes included, then needs turning back.
  double const determinant = (*matrix)[0] * (*matrix)[3] - (*matrix)[1] * (*matrix)[2];
  if (keepOrientation && determinant < 0.0)
    for (auto& outline : outlines)
      for (std::size_t i = 0; i < outline.loops.size(); ++i) support::reverseContour(outline, i);
  return outlines;
}

}  // namespace zol::kx::resource::profile
