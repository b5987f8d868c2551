#include "Core/Kernel/KxProject.h"

#include "Data.h"

namespace zol::kx::core::kernel {

void KxProject::enteredModel(Data& model) {
  KxRoot::enteredModel(model);
  // Only a project itself: a subclass would be a project of another kind.
  if (typeid(*this) == typeid(KxProject)) model.rememberProject(std::static_pointer_cast<KxProject>(shared_from_this()));
}

}  // namespace zol::kx::core::kernel
