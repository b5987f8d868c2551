#include "Resource/Representation/KxGeometricRepresentationContext.h"

#include "Data.h"

namespace zol::kx::resource::representation {

void KxGeometricRepresentationContext::enteredModel(Data& model) { setData(model.weak_from_this()); }

bool KxGeometricRepresentationContext::sharedWithCopyTarget() const { return true; }

}  // namespace zol::kx::resource::representation
