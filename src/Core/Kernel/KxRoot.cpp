#include "Core/Kernel/KxRoot.h"

#include "Data.h"
#include "KxGenerateParam.h"

namespace zol::kx::core::kernel {

// Any GUID is taken, the null GUID and one used by another object included:
// keeping GlobalIds unique is the model's business, not the setter's.
bool KxRoot::setGuid(zol::Guid const& guid) {
  m_GlobalId = guid;
  return true;
}

zol::Guid KxRoot::getGuid() const { return m_GlobalId; }

void KxRoot::enteredModel(Data& model) {
  model.indexByGlobalIdLater(shared_from_this(), *this);
  setData(model.weak_from_this());
}

void KxRoot::generate(KxGenerateParams& params) const {
  if (params.visited.insert(this).second) doGenerate(params);
}

void KxRoot::doGenerate(KxGenerateParams&) const {}

}  // namespace zol::kx::core::kernel
