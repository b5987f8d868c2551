/*
 * Holds the two steps at the core of several reducers: turning a finished task into a model face
 * set, and exchanging an item within a representation.
 */
#include "GeometryReducers/ReducerSupport.h"

#include <algorithm>
#include <exception>
#include <string>

#include "GeometryReducers/ReducerReportTexts.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Representation/KxRepresentation.h"

namespace zol::kx::geometryreducers::support {

// Failures end in an empty pointer instead of an exception, so a caller's loop over many futures
// can go on with the next one.
std::shared_ptr<resource::geometricmodel::KxPolygonalFaceSet> singleFaceSet(KxComplexGeometryTaskFuture& future,
                                                                             reports::ReportSite const& site) {
  if (!future.valid()) return {};
  std::unique_ptr<KxComplexGeometryTaskResult> result;
  try {
    result = future.get();
  } catch (std::exception const& failure) {
    reports::report(site, std::string(reports::reducers::taskFailed) + failure.what());
    return {};
  } catch (...) {
    // Catches thrown objects not derived from std::exception, which offer no what() text.
    reports::report(site, std::string(reports::reducers::taskFailed) + "unknown failure");
    return {};
  }
  // A dynamic_cast of a null pointer gives null, so a missing result and one of another class both
  // end at the next check, without a report.
  auto const* faceSets = dynamic_cast<KxPolygonalFaceSetResult const*>(result.get());
  if (!faceSets) return {};
  if (faceSets->faceSets.empty()) {
    reports::report(site, reports::reducers::emptyFaceSet);
    return {};
  }
  if (faceSets->faceSets.size() > 1) {
    reports::report(site, reports::reducers::moreThanOneFaceSet);
    return {};
  }
  return resource::geometricmodel::KxPolygonalFaceSet::fromZolPolygonalFaceSet(faceSets->faceSets.front()).first;
}

void replaceItem(resource::representation::KxRepresentation& representation,
                 std::shared_ptr<resource::geometry::KxRepresentationItem> const& item,
                 std::shared_ptr<resource::geometry::KxRepresentationItem> const& replacement) {
  auto items = representation.Items();
  // Compares shared pointers, thus object identity: a different item with equal contents is not
  // touched.
  std::replace(items.begin(), items.end(), item, replacement);
  representation.setItems(std::move(items));
}

}  // namespace zol::kx::geometryreducers::support
