/*
 * Replaces polygonal swept disk solids in representations with plain swept disk solids whose
 * directrix is an indexed poly curve. Each distinct solid is converted at its first appearance,
 * and the result then takes its place in the representations that hold it. Old solids are only
 * noted in the loop and dealt with after it.
 */
#include <unordered_map>

#include "Data.h"
#include "GeometryReducers/GeometryReducers.h"
#include "GeometryReducers/ReducerSupport.h"
#include "Resource/Geometric Model/KxSweptDiskSolid.h"
#include "Resource/Geometric Model/KxSweptDiskSolidPolygonal.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Representation/KxRepresentation.h"

namespace zol::kx::geometryreducers {

using resource::geometricmodel::KxSweptDiskSolid;
using resource::geometricmodel::KxSweptDiskSolidPolygonal;
using resource::representation::KxRepresentation;

void ReduceSweptDiskSolidPolygonal::execute() {
  auto const representations = m_data.entitiesGet<KxRepresentation>(true);
  std::size_t const n = representations.size();
  progress(0, n);
  // A solid that several representations hold becomes one new solid.
  std::unordered_map<KxBase const*, std::shared_ptr<KxSweptDiskSolid>> converted;
  for (std::size_t i = 0; i < n; ++i) {
    // The copy keeps the iteration valid while replaceItem sets new Items on this representation.
    for (auto const& item : std::vector<ItemPtr>(representations[i]->Items())) {
      if (!item || !item->isOfClass<KxSweptDiskSolidPolygonal>()) continue;
      auto [found, added] = converted.try_emplace(item.get());
      if (added) {
        auto const& old = static_cast<KxSweptDiskSolidPolygonal const&>(*item);
        auto directrix = old.getDirectrixAsIndexedPolyCurve();
        // The old solid stays in use, and its empty entry makes later holders skip it too.
        if (!directrix) continue;
        auto made = std::make_shared<KxSweptDiskSolid>();
        m_data.entityAdd(made, false);
        made->setDirectrix(std::move(directrix));
        // Radii and parameters are taken over unchanged; only the directrix is converted.
        made->setRadius(old.Radius());
        made->setInnerRadius(old.InnerRadius());
        made->setStartParam(old.StartParam());
        made->setEndParam(old.EndParam());
        // Done once per distinct solid, inside the first-time branch, however many representations
        // hold it.
        carryPresentation(m_data, item, made);
        found->second = std::move(made);
      }
      if (!found->second) continue;
      support::replaceItem(*representations[i], item, found->second);
      noteReplaced(item);
    }
    progress(i + 1, n);
  }
  removeReplaced();
}

}  // namespace zol::kx::geometryreducers
