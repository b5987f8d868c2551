/*
 * Puts one step before the inherited generation: boundaries whose relationship still exists are
 * generated, then the base call runs regardless.
 */
#include "Core/Product Extension/KxExternalSpatialElement.h"

#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "KxGenerateParam.h"

namespace zol::kx::core::productextension {

void KxExternalSpatialElement::doGenerate(KxGenerateParams& params) const {
  support::generateBoundaries(BoundedBy(), params);
  KxSpatialElement::doGenerate(params);
}

}  // namespace zol::kx::core::productextension
