// KxTextLiteral: a text placed in space.

#include <vector>

#include <TopoDS_Shape.hxx>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Presentation Definition/KxTextLiteral.h"
#include "Resource/Presentation Definition/PresentationDefinitionReportTexts.h"

namespace zol::kx::resource::presentationdefinition {

void KxTextLiteral::draw(KxDrawParams const& params) const {
  if (Literal().empty()) return;
  drawTextPlaced(params, zol::math::_3d::Matrix::identity());
}

// Works together with the empty shape list below: a cut gets nothing from the text, so the text
// has to be drawn whole here.
void KxTextLiteral::drawUncutParts(KxDrawParams const& params) const { drawWholeThroughSink(params); }

std::vector<TopoDS_Shape> KxTextLiteral::ocShapesToCut(KxParams const&) const { return {}; }

void KxTextLiteral::drawTextPlaced(KxDrawParams const& params, zol::math::_3d::Matrix const& local) const {
  KxDrawInterface& sink = params;
  // The saved state must be taken before the first multiplication, as both matrices below are
  // meant for this text only.
  auto const saved = transformationSave(sink);
  // Each Pre multiplication goes in front of what the sink already holds, so the matrix multiplied
  // last acts on the text first. Swapping the two calls would apply the placement before the local
  // matrix.
  sink.vTransformationMultiply(Placement().transformationGet(), zol::math::Pre);
  if (!local.isIdentity()) sink.vTransformationMultiply(local, zol::math::Pre);
  sink.vTextLiteral(Literal().data(), Literal().size());
}

void KxTextLiteral::transform(zol::math::_3d::Matrix const& matrix) {
  if (matrix.isMirror()) reports::report(reports::profarb::textLiteralMirrored);
  movePlacement(matrix);
}

void KxTextLiteral::movePlacement(zol::math::_3d::Matrix const& matrix) {
  // The placement stands on the left because the left factor acts first; the reverse order would
  // apply the move in the text's own coordinates.
  m_Placement.setTransformation(Placement().transformationGet() * matrix);
}

zol::generate::draw::Representation KxTextLiteral::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Annotation, Representation::Type::Text};
}

}  // namespace zol::kx::resource::presentationdefinition
