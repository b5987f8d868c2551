// KxSpaceBoundarySelect: the spatial element it names.

#include "Core/Product Extension/KxSpaceBoundarySelect.h"

#include "Core/Product Extension/KxExternalSpatialElement.h"
#include "Core/Product Extension/KxSpace.h"
#include "Core/Product Extension/ProductExtensionReportTexts.h"

namespace zol::kx::core::productextension {

std::shared_ptr<KxSpatialElement const> KxSpaceBoundarySelect::getSpatialElement() const {
  // NotSet is an ordinary state and returns empty without a report. There is no default label, so
  // the report below is reached by a value that matches none of the three cases.
  switch (type()) {
    case Types::ExternalSpatialElement: return ExternalSpatialElement();
    case Types::Space: return Space();
    case Types::NotSet: return {};
  }
  reports::report(reports::productextension::spaceBoundarySelectUnknownType);
  return {};
}

}  // namespace zol::kx::core::productextension
