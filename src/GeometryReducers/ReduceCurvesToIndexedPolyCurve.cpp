/*
 * Replaces curves used as directrices of swept disks, as outer or inner curves of arbitrary
 * profiles, and as direct items of representations. The traversal in replaceCurves is separate
 * from the decision, which a CurveRule makes for one curve at a time; the reducer supplies a rule
 * that converts to an indexed poly curve. Profiles reached through swept solids are added to the
 * data first, because replaceCurves takes its list of profiles once, at the start.
 */
#include <unordered_map>

#include "Data.h"
#include "GeometryReducers/GeometryReducers.h"
#include "Resource/Geometric Model/KxSweptAreaSolid.h"
#include "Resource/Geometric Model/KxSweptDiskSolid.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxArbitraryProfileDefWithVoids.h"
#include "Resource/Representation/KxRepresentation.h"

namespace zol::kx::geometryreducers {

using resource::geometricmodel::KxSweptAreaSolid;
using resource::geometricmodel::KxSweptDiskSolid;
using resource::geometry::KxCurve;
using resource::geometry::KxIndexedPolyCurve;
using resource::profile::KxArbitraryClosedProfileDef;
using resource::profile::KxArbitraryProfileDefWithVoids;
using resource::representation::KxRepresentation;
using CurvePtr = std::shared_ptr<KxCurve>;

// Looks at the swept area of each solid, since replaceCurves finds profiles through the data and
// does not follow solids itself.
void addArbitraryClosedProfiles(Data& data) {
  for (auto const& solid : data.entitiesGet<KxSweptAreaSolid>(true)) {
    auto const& profile = solid->SweptArea();
    if (profile && profile->isOfClass<KxArbitraryClosedProfileDef>()) data.entityAdd(profile, true);
  }
}

// The rule may answer with no value or with an empty pointer; both mean that the curve is kept.
// Users of one curve share one replacement: if a disk and a profile hold the same curve, the rule
// runs once and both receive the same new object.
void replaceCurves(Data& data, CurveRule rule) {
  // The three lists are taken before the rule runs, because the rule may add entities to the data.
  auto const disks = data.entitiesGet<KxSweptDiskSolid>(true);
  auto const profiles = data.entitiesGet<KxArbitraryClosedProfileDef>(true);
  auto const representations = data.entitiesGet<KxRepresentation>(true);

  // One replacement per distinct curve, asked for the first time it is met.
  std::unordered_map<KxBase const*, CurvePtr> replacements;
  std::vector<std::shared_ptr<KxBase>> replaced;
  auto const replacementOf = [&](CurvePtr const& curve) -> CurvePtr {
    if (!curve) return {};
    // The entry starts out empty and stays so when the rule declines, so a refused curve is not
    // offered to the rule again.
    auto [found, added] = replacements.try_emplace(curve.get());
    if (added) {
      if (auto made = rule(*curve); made && *made) {
        found->second = std::move(*made);
        // Besides marking the curve for the final clean-up, this shared pointer keeps it alive, so
        // its address cannot be reused while it serves as a key in the map.
        replaced.push_back(curve);
      }
    }
    return found->second;
  };

  for (auto const& disk : disks)
    if (auto const made = replacementOf(disk->Directrix())) disk->setDirectrix(made);
  for (auto const& profile : profiles) {
    if (auto const made = replacementOf(profile->OuterCurve())) profile->setOuterCurve(made);
    if (!profile->isOfClass<KxArbitraryProfileDefWithVoids>()) continue;
    auto& withVoids = static_cast<KxArbitraryProfileDefWithVoids&>(*profile);
    // Works on a copy of the list and writes it back only if at least one curve was exchanged; an
    // empty curve in the list keeps its place.
    auto inner = withVoids.InnerCurves();
    bool changed = false;
    for (auto& curve : inner)
      if (auto const made = replacementOf(curve)) {
        curve = made;
        changed = true;
      }
    if (changed) withVoids.setInnerCurves(std::move(inner));
  }
  for (auto const& representation : representations) {
    auto items = representation->Items();
    bool changed = false;
    for (auto& item : items) {
      if (!item || !item->isOfClass<KxCurve>()) continue;
      auto const curve = std::static_pointer_cast<KxCurve>(item);
      auto const made = replacementOf(curve);
      if (!made) continue;
      // Must come before item is overwritten, as item still names the old curve here.
      carryPresentation(data, item, made);
      item = made;
      changed = true;
    }
    if (changed) representation->setItems(std::move(items));
  }
  // Comes last, when disks, profiles and representations already point to the replacements.
  deleteUnreferenced(data, std::move(replaced));
}

void ReduceCurvesToIndexedPolyCurve::execute() {
  addArbitraryClosedProfiles(m_data);
  KxParams const params(m_params.curveDiscretization());
  replaceCurves(m_data, [&](KxCurve const& curve) -> std::optional<CurvePtr> {
    // A curve that already has the target form is left alone, which also avoids replacing it with
    // an equal copy.
    if (curve.isOfClass<KxIndexedPolyCurve>()) return std::nullopt;
    auto made = curve.getAsIndexedPolyCurve(params);
    if (!made) return std::nullopt;
    m_data.entityAdd(made, false);
    return CurvePtr(std::move(made));
  });
}

}  // namespace zol::kx::geometryreducers
