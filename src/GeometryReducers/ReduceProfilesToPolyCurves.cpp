/*
 * Gives swept area solids an arbitrary closed profile in place of any other kind of profile. The
 * old profile supplies its outline as indexed poly curves, from which a profile with or without
 * voids is built and shared by the solids that used the old one. A profile that cannot be
 * converted is reported and stays in use.
 */
#include <unordered_map>

#include "Data.h"
#include "GeometryReducers/GeometryReducers.h"
#include "GeometryReducers/ReducerReportTexts.h"
#include "Resource/Geometric Model/KxSweptAreaSolid.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxArbitraryProfileDefWithVoids.h"

namespace zol::kx::geometryreducers {

using resource::geometricmodel::KxSweptAreaSolid;
using resource::profile::KxArbitraryClosedProfileDef;
using resource::profile::KxArbitraryProfileDefWithVoids;
using resource::profile::KxProfileDef;

void ReduceProfilesToPolyCurves::execute() {
  // A profile that several solids share is converted once.
  std::unordered_map<KxBase const*, std::shared_ptr<KxArbitraryClosedProfileDef>> converted;
  for (auto const& solid : m_data.entitiesGet<KxSweptAreaSolid>(true)) {
    // A shared pointer of its own keeps the old profile available for noteReplaced after the solid
    // has let go of it.
    auto const old = solid->SweptArea();
    if (!old || old->isOfClass<KxArbitraryClosedProfileDef>()) continue;
    auto [found, added] = converted.try_emplace(old.get());
    if (added) {
      auto const curves = old->getAsIndexedPolyCurves(m_params);
      // The first curve is the outer boundary and the others are voids, so nothing can be built
      // without a first curve.
      if (curves.empty() || !curves.front()) {
        reports::report(reports::reducers::profilesUnsuccessful);
        // Leaves the empty map entry behind: further solids with this profile stop at the check
        // below, without a second attempt or report.
        continue;
      }
      std::shared_ptr<KxArbitraryClosedProfileDef> made;
      if (curves.size() == 1) {
        made = std::make_shared<KxArbitraryClosedProfileDef>();
      } else {
        auto withVoids = std::make_shared<KxArbitraryProfileDefWithVoids>();
        // With three curves, the second and third become inner curves and the first is set as
        // outer curve further down.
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
  removeReplaced();
}

}  // namespace zol::kx::geometryreducers
