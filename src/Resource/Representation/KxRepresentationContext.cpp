#include "Resource/Representation/KxRepresentationContext.h"

#include <typeinfo>

#include "KxReportTexts.h"

namespace zol::kx::resource::representation {

bool KxRepresentationContext::generate(KxGenerateParams&) const {
  reports::reportForType(reports::contexts::generate, reports::contexts::generateMessage, typeid(*this));
  return true;
}

}  // namespace zol::kx::resource::representation
