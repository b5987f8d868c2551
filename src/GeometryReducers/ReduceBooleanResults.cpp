/*
 * Replaces the boolean results held by representations with face sets computed by the complex
 * geometry processor. Execution has two phases: first every distinct boolean result is queued as a
 * task and its holders are recorded, then the futures are read in the same order and the model is
 * changed. A boolean result whose task yields no single face set stays where it is. Without a
 * current processor the reducer reports that and leaves the model as it was.
 */
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Data.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "GeometryReducers/GeometryReducers.h"
#include "GeometryReducers/ReducerReportTexts.h"
#include "GeometryReducers/ReducerSupport.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Representation/KxRepresentation.h"

namespace zol::kx::geometryreducers {

using resource::geometricmodel::KxBooleanResult;
using resource::geometricmodel::KxPolygonalFaceSet;
using resource::representation::KxRepresentation;

ReduceBooleanResults::ReduceBooleanResults(Data& data, zol::math::CurveDiscretization const& discretization,
                                           bool skipFaceSetAndBrepClipObjects)
    : BaseReducer(data, discretization), m_skipFaceSetAndBrepClipObjects(skipFaceSetAndBrepClipObjects) {}

void ReduceBooleanResults::execute() {
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) {
    reports::report(reports::reducers::booleanSite, reports::reducers::noProcessor);
    return;
  }
  // A copy is changed, so the skip flag reaches the tasks without altering the reducer's own
  // m_params.
  KxParams taskParams(m_params);
  taskParams.skipFaceSetAndBrepClipObjects = m_skipFaceSetAndBrepClipObjects;

  // One task per distinct boolean result, in the order met; all handed over
  // before the first result is awaited.
  struct Entry {
    std::shared_ptr<KxBooleanResult> item;
    KxComplexGeometryTaskFuture future;
    // Representations whose Items contain the boolean result, each listed once.
    std::vector<std::shared_ptr<KxRepresentation>> holders;
  };
  std::vector<Entry> entries;
  std::unordered_map<KxBase const*, std::size_t> entryOf;
  KxComplexGeometryProcessorQueueContext const context;
  for (auto const& representation : m_data.entitiesGet<KxRepresentation>(true)) {
    for (auto const& item : representation->Items()) {
      if (!item || !item->isOfClass<KxBooleanResult>()) continue;
      // The index stored is the size before the push below, so the two stay in step: the third
      // distinct boolean result gets index 2 and lands in entries[2].
      auto const [found, added] = entryOf.try_emplace(item.get(), entries.size());
      if (added) {
        auto boolean = std::static_pointer_cast<KxBooleanResult>(item);
        auto future = processor->processAsync(std::make_unique<KxExplicitGeometryTask>(taskParams, boolean), context,
                                              KxComplexGeometryProcessorInterface::Priority::Low);
        entries.push_back({std::move(boolean), std::move(future), {}});
      }
      auto& holders = entries[found->second].holders;
      // A representation may list the same item twice; replaceItem swaps both places in one call,
      // so one entry per holder is enough.
      if (std::find(holders.begin(), holders.end(), representation) == holders.end())
        holders.push_back(representation);
    }
  }

  // A holder can be in both collections. With boolean results A and B, where A succeeds and B
  // fails, A is replaced but the representation type stays unchanged, because B is still among the
  // items.
  std::unordered_set<KxRepresentation const*> failed;
  std::vector<std::shared_ptr<KxRepresentation>> reduced;
  std::size_t const n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    progress(i, n);
    auto& entry = entries[i];
    auto faceSet = support::singleFaceSet(entry.future, reports::reducers::booleanSite);
    if (!faceSet) {
      for (auto const& holder : entry.holders) failed.insert(holder.get());
      continue;
    }
    m_data.entityAdd(faceSet, false);
    // Runs while entry.item is still in place as the source of the presentation, before the
    // holders are switched over.
    carryPresentation(m_data, entry.item, faceSet);
    for (auto const& holder : entry.holders) {
      support::replaceItem(*holder, entry.item, faceSet);
      reduced.push_back(holder);
    }
    noteReplaced(entry.item);
  }
  // Decided only after the last future is read, since a later entry may still add a holder to the
  // failed set.
  for (auto const& representation : reduced)
    if (!failed.count(representation.get())) representation->setRepresentationType("Tessellation");
  removeReplaced();
  progress(n, n);
  processor->abortAllClipping(context);
}

}  // namespace zol::kx::geometryreducers
