#include "Core/Product Extension/KxSpace.h"

#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "KxGenerateParam.h"

namespace zol::kx::core::productextension {

void KxSpace::doGenerate(KxGenerateParams& params) const {
  support::generateBoundaries(BoundedBy(), params);
  KxSpatialElement::doGenerate(params);
}

}  // namespace zol::kx::core::productextension
