// KxTextLiteralWithExtent: a text literal filling a planar extent, aligned to
// it by a box alignment keyword.

#include <cmath>
#include <string>
#include <vector>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "KxSplit.h"
#include "Resource/Presentation Definition/KxPlanarExtent.h"
#include "Resource/Presentation Definition/KxTextLiteralWithExtent.h"
#include "Resource/Presentation Definition/PresentationDefinitionReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::presentationdefinition {
namespace {

/// The translation that moves the box point named by `alignment` (vertical
/// part first: "top", "middle", "bottom"; then "left", "middle", "right";
/// "center" for both middles) of the box (0, 0)..(SizeInX, SizeInY) to the
/// origin. A part not understood is reported and moves nothing.
zol::math::_3d::Matrix getAlignmentTransformation(KxPlanarExtent const& extent, std::string alignment) {
  namespace rt = reports::profarb;
  if (alignment == "center") alignment = "middle-middle";
  std::vector<std::string> parts;
  zol::kx::split(alignment, "-", parts, false);
  double dx = 0.0;
  double dy = 0.0;
  if (parts.size() != 2) {
    reports::report(rt::badAlignment);
  } else {
    if (parts[0] == "top")
      dy = extent.SizeInY();
    else if (parts[0] == "middle")
      dy = 0.5 * extent.SizeInY();
    else if (parts[0] != "bottom")
      reports::report(rt::badVerticalAlignment);
    if (parts[1] == "right")
      dx = extent.SizeInX();
    else if (parts[1] == "middle")
      dx = 0.5 * extent.SizeInX();
    else if (parts[1] != "left")
      reports::report(rt::badHorizontalAlignment);
  }
  zol::math::_3d::Matrix matrix;
  matrix.setOrigin({-dx, -dy, 0.0});
  return matrix;
}

}  // namespace

void KxTextLiteralWithExtent::draw(KxDrawParams const& params) const {
  if (Literal().empty()) return;
  auto const measure = params->textLiteralMeasure(Literal().data(), Literal().size());
  if (!Extent()) {
    KxTextLiteral::draw(params);
    return;
  }
  double const sx = measure.width > 0.0 ? Extent()->SizeInX() / measure.width : 0.0;
  double const sy = measure.height > 0.0 ? Extent()->SizeInY() / measure.height : 0.0;
  if (!(sx > 0.0) || !(sy > 0.0)) return;
  // Scaled first, then aligned; drawTextPlaced then places it.
  drawTextPlaced(params, zol::math::_3d::Matrix::createScale(sx, sy, 1.0) *
                             getAlignmentTransformation(*Extent(), BoxAlignment()));
}

void KxTextLiteralWithExtent::transform(zol::math::_3d::Matrix const& matrix) {
  if (matrix.isMirror()) reports::report(reports::profarb::textWithExtentMirrored);
  if (Extent()) {
    double const sx = matrix.transform(zol::math::_3d::Vector{1.0, 0.0, 0.0}).length();
    double const sy = matrix.transform(zol::math::_3d::Vector{0.0, 1.0, 0.0}).length();
    double const tolerance = zol::math::Epsilon::current().distance();
    if (std::abs(1.0 - sx) > tolerance) Extent()->setSizeInX(Extent()->SizeInX() * sx);
    if (std::abs(1.0 - sy) > tolerance) Extent()->setSizeInY(Extent()->SizeInY() * sy);
  }
  movePlacement(matrix);
}

std::optional<zol::math::_3d::Extent> KxTextLiteralWithExtent::boundingBox(KxParams const& params) const {
  if (!Extent()) return KxTextLiteral::boundingBox(params);
  auto const placed = getAlignmentTransformation(*Extent(), BoxAlignment()) * Placement().transformationGet();
  // Every corner of the box: under a turned placement the two diagonal
  // corners alone do not span it.
  zol::math::_3d::Extent box;
  for (double const x : {0.0, Extent()->SizeInX()})
    for (double const y : {0.0, Extent()->SizeInY()}) box.uniteWith(placed.transform(zol::math::_3d::Point{x, y, 0.0}));
  return box;
}

}  // namespace zol::kx::resource::presentationdefinition
