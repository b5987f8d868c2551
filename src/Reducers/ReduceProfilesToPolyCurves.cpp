/*
 * Replaces two kinds of geometry with simpler equivalents: the profiles of swept area solids
 * become arbitrary closed profiles built from indexed poly curves, and polygonal swept disks
 * become plain swept disks. Both runs keep a map from the old object to its replacement, so
 * objects that share a source go on sharing the result. An old object is noted as replaced when a
 * user of it is switched over, and the noted objects are handled in one step after the loop.
 */
#include <unordered_map>

#include "Data.h"
#include "Reducers/GeometryReducers.h"
#include "Reducers/ReducerReportTexts.h"
#include "Reducers/ReducerSupport.h"
#include "Resource/Geometric Model/KxSweptAreaSolid.h"
#include "Resource/Geometric Model/KxSweptDiskSolid.h"
#include "Resource/Geometric Model/KxSweptDiskSolidPolygonal.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxArbitraryProfileDefWithVoids.h"
#include "Resource/Representation/KxRepresentation.h"

namespace zol::kx::geometryreducers {

using resource::geometricmodel::KxSweptAreaSolid;
using resource::geometricmodel::KxSweptDiskSolid;
using resource::geometricmodel::KxSweptDiskSolidPolygonal;
using resource::profile::KxArbitraryClosedProfileDef;
using resource::profile::KxArbitraryProfileDefWithVoids;
using resource::profile::KxProfileDef;
using resource::representation::KxRepresentation;

void ReduceProfilesToPolyCurves::execute() {
  // A profile that several solids share is converted once.
  std::unordered_map<KxBase const*, std::shared_ptr<KxArbitraryClosedProfileDef>> converted;
  for (auto const& solid : m_data.entitiesGet<KxSweptAreaSolid>(true)) {
    auto const old = solid->SweptArea();
    if (!old || old->isOfClass<KxArbitraryClosedProfileDef>()) continue;
    // A new key starts with an empty pointer, and a failed conversion leaves it empty. With three
    // solids on one failing profile, the first reports, and the other two find the empty entry and
    // are skipped without a second report.
    auto [found, added] = converted.try_emplace(old.get());
    if (added) {
      auto const curves = old->getAsIndexedPolyCurves(m_params);
      if (curves.empty() || !curves.front()) {
        reports::report(reports::reducers::profilesUnsuccessful);
        continue;
      }
      std::shared_ptr<KxArbitraryClosedProfileDef> made;
      // The first curve is the outer boundary and the rest are voids: one curve gives a plain
      // closed profile, three curves give an outer curve with two inner ones.
      if (curves.size() == 1) {
        made = std::make_shared<KxArbitraryClosedProfileDef>();
      } else {
        auto withVoids = std::make_shared<KxArbitraryProfileDefWithVoids>();
        withVoids->setInnerCurves({curves.begin() + 1, curves.end()});
        made = std::move(withVoids);
      }
      m_data.entityAdd(made, false);
      made->setProfileType(old->ProfileType());
      if (old->ProfileName()) made->setProfileName(old->ProfileName());
      made->setOuterCurve(curves.front());
      found->second = std::move(made);
    }
    if (!found->second) continue;
    solid->setSweptArea(found->second);
    noteReplaced(old);
  }
  // Runs after the loop, when the solids that share a profile have had their turn to be switched
  // over.
  removeReplaced();
}

void ReduceSweptDiskSolidPolygonal::execute() {
  auto const representations = m_data.entitiesGet<KxRepresentation>(true);
  std::size_t const n = representations.size();
  progress(0, n);
  // A solid that several representations hold becomes one new solid.
  std::unordered_map<KxBase const*, std::shared_ptr<KxSweptDiskSolid>> converted;
  for (std::size_t i = 0; i < n; ++i) {
    // Walks a copy, because replaceItem below works on the representation whose items are being
    // visited.
    for (auto const& item : std::vector<ItemPtr>(representations[i]->Items())) {
      if (!item || !item->isOfClass<KxSweptDiskSolidPolygonal>()) continue;
      auto [found, added] = converted.try_emplace(item.get());
      if (added) {
        auto const& old = static_cast<KxSweptDiskSolidPolygonal const&>(*item);
        auto directrix = old.getDirectrixAsIndexedPolyCurve();
        // The entry stays empty, so this solid keeps its place here and in later representations.
        if (!directrix) continue;
        auto made = std::make_shared<KxSweptDiskSolid>();
        m_data.entityAdd(made, false);
        made->setDirectrix(std::move(directrix));
        made->setRadius(old.Radius());
        made->setInnerRadius(old.InnerRadius());
        made->setStartParam(old.StartParam());
        made->setEndParam(old.EndParam());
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
