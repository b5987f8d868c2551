/*
 * Turns remaining representation items into polygonal face sets by drawing them into a
 * PolygonTarget. Curves, items of the retained classes and items that draw no face stay as they
 * are. The new face sets take over the presentation of the old items, which are noted during the
 * loop and handled together at its end.
 */
#include <unordered_map>

#include "Data.h"
#include "KxDrawInterface.h"
#include "GeometryReducers/GeometryReducers.h"
#include "GeometryReducers/ReducerSupport.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxTessellatedItem.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Utilities/PolygonTarget.h"

namespace zol::kx::geometryreducers {

using resource::geometricmodel::KxPolygonalFaceSet;
using resource::geometricmodel::KxTessellatedItem;
using resource::geometry::KxCurve;
using resource::representation::KxRepresentation;

ReduceOtherGeometry::ReduceOtherGeometry(Data& data, zol::math::CurveDiscretization const& discretization,
                                         std::set<std::string> retainedClassNames)
    : BaseReducer(data, discretization), m_retainedClassNames(std::move(retainedClassNames)) {}

void ReduceOtherGeometry::execute() {
  auto const representations = m_data.entitiesGet<KxRepresentation>(true);
  std::size_t const n = representations.size();
  progress(0, n);
  // Curves are tested with isOfClass, whereas a retained class must match the whole className()
  // text. The caller rules out empty items first.
  auto const kept = [&](ItemPtr const& item) {
    return item->isOfClass<KxCurve>() || m_retainedClassNames.count(item->className()) != 0;
  };
  // An item that several representations hold is drawn once; all get its face set.
  std::unordered_map<KxBase const*, std::shared_ptr<KxPolygonalFaceSet>> drawn;
  for (std::size_t i = 0; i < n; ++i) {
    auto const& representation = *representations[i];
    bool changed = false;
    // Iterates over a copy, because replaceItem sets a new Items list on the same representation
    // inside the loop.
    for (auto const& item : std::vector<ItemPtr>(representation.Items())) {
      if (!item || kept(item)) continue;
      auto [found, added] = drawn.try_emplace(item.get());
      if (added) {
        utilities::PolygonTarget target(zol::math::CurveDiscretization(m_params.curveDiscretization()));
        item->draw(KxDrawParams(target));
        auto faceSet = target.getFaceSet();
        // An item that draws no face is kept rather than lost.
        if (!faceSet->Faces().empty()) {
          m_data.entityAdd(faceSet, false);
          carryPresentation(m_data, item, faceSet);
          found->second = std::move(faceSet);
        }
      }
      // An empty entry means that the item drew no face, now or for an earlier representation, so
      // it is neither drawn again nor replaced.
      if (!found->second) continue;
      support::replaceItem(*representations[i], item, found->second);
      noteReplaced(item);
      changed = true;
    }
    if (changed) {
      // Reads the updated items. One face set beside a kept curve leaves the type unchanged; two
      // face sets and nothing else make it "Tessellation". An empty item also prevents the change.
      bool const tessellated = std::all_of(representation.Items().begin(), representation.Items().end(),
                                           [](ItemPtr const& item) { return item && item->isOfClass<KxTessellatedItem>(); });
      if (tessellated) representations[i]->setRepresentationType("Tessellation");
    }
    progress(i + 1, n);
  }
  removeReplaced();
}

}  // namespace zol::kx::geometryreducers
