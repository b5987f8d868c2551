/*
 * Finds the pooled equal of a curve style and contributes its colour to the choice that a run of
 * styles builds up.
 */
#include "Resource/Presentation Appearance/KxCurveStyle.h"

#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Styles.h"

namespace zol::kx::resource::presentationappearance {

// Only a style of exactly this class has this pool.
std::shared_ptr<KxPresentationStyle> KxCurveStyle::pooledIn(zol::kx::Styles& styles) {
  if (typeid(*this) != typeid(KxCurveStyle)) return nullptr;
  return styles.pCurveStyleGet(std::static_pointer_cast<KxCurveStyle>(shared_from_this()));
}

void KxCurveStyle::chooseForDrawing(DrawingChoice& choice) const {
  auto const& colour = CurveColour();
  // Returning here keeps the colour an earlier style chose, whereas the reset below discards it,
  // so the two cases must stay apart.
  if (colour.type() != KxColour::Types::ColourSpecification) return;
  auto const& specification = colour.ColourSpecification();
  if (specification && specification->isOfClass<KxColourRgb>())
    choice.curveColour = static_cast<KxColourRgb const&>(*specification).getColor();
  else
    choice.curveColour.reset();
}

}  // namespace zol::kx::resource::presentationappearance
