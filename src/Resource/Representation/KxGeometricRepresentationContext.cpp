/*
 * Lets a context keep a non-owning link to the model it enters and leaves the decision to draw to
 * the host's hook, asked only when one is set.
 */
#include "Resource/Representation/KxGeometricRepresentationContext.h"

#include "Data.h"
#include "KxGenerateParam.h"

namespace zol::kx::resource::representation {

void KxGeometricRepresentationContext::enteredModel(Data& model) { setData(model.weak_from_this()); }

bool KxGeometricRepresentationContext::sharedWithCopyTarget() const { return true; }

bool KxGeometricRepresentationContext::generate(KxGenerateParams& params) const {
  return !params.representationContextInterface || params.representationContextInterface->isEnabled(*this);
}

}  // namespace zol::kx::resource::representation
