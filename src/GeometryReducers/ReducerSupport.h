#pragma once
// Steps the reducers share. Included only by their sources.

#include <memory>

#include "KxComplexGeometryProcessorInterface.h"
#include "KxReportSite.h"

namespace zol::kx::resource::geometricmodel {
class KxPolygonalFaceSet;
}
namespace zol::kx::resource::representation {
class KxRepresentation;
}
namespace zol::kx::resource::geometry {
class KxRepresentationItem;
}

namespace zol::kx::geometryreducers::support {

/// The one face set a task's future gives, as a new model face set (not yet
/// in the model); empty when the task failed (reported with what it threw),
/// gave no result or one of another class, gave no face set (reported as
/// empty) or several (reported).
std::shared_ptr<resource::geometricmodel::KxPolygonalFaceSet> singleFaceSet(KxComplexGeometryTaskFuture& future,
                                                                             reports::ReportSite const& site);

/// Puts `replacement` wherever the representation's Items hold `item`.
void replaceItem(resource::representation::KxRepresentation& representation,
                 std::shared_ptr<resource::geometry::KxRepresentationItem> const& item,
                 std::shared_ptr<resource::geometry::KxRepresentationItem> const& replacement);

}  // namespace zol::kx::geometryreducers::support
