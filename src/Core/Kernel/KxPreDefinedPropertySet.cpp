// KxPreDefinedPropertySet: a predefined set holds attributes, not properties.

#include "Core/Kernel/KxPreDefinedPropertySet.h"

#include "Core/Kernel/KernelReportTexts.h"


namespace zol::kx::core::kernel {

std::shared_ptr<KxBase const> KxPreDefinedPropertySet::getPropertyAsKxBase(std::string_view) const {
  reports::report(reports::kernel::propertyOfPreDefinedPropertySet);
  return {};
}

}  // namespace zol::kx::core::kernel
