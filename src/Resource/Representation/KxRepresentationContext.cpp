/*
 * Supplies the fallback for context classes without their own drawing decision: it reports the
 * object's dynamic class and allows the drawing.
 */
#include "Resource/Representation/KxRepresentationContext.h"

#include <typeinfo>

#include "Resource/Representation/RepresentationReportTexts.h"


namespace zol::kx::resource::representation {

bool KxRepresentationContext::generate(KxGenerateParams&) const {
  reports::reportForType(reports::contexts::generate, reports::contexts::generateMessage, typeid(*this));
  return true;
}

}  // namespace zol::kx::resource::representation
