// KxCompositeProfileDef: a profile made of member profiles, each keeping its
// own outlines and faces.

#include <set>

#include <TopoDS_Face.hxx>

#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Profile/KxCompositeProfileDef.h"

namespace zol::kx::resource::profile {

// Gathers the outlines, faces and box of the member profiles by asking each member in list order,
// skipping null entries. Each method first makes an ItemWalk for this object and gives an empty
// result, or changes nothing, when the walk tests false. A member listed twice contributes its
// outlines and faces twice but is moved only once.
std::vector<zol::generate::draw::Profile2D> KxCompositeProfileDef::closedProfile(KxParams const& params) const {
  // The walk is a named local so that it lasts until the method returns, through the calls to the
  // members.
  ItemWalk const walk(*this, "closedProfile");
  if (!walk) return {};
  std::vector<zol::generate::draw::Profile2D> outlines;
  for (auto const& member : Profiles()) {
    if (!member) continue;
    for (auto& outline : member->closedProfile(params)) outlines.push_back(std::move(outline));
  }
  return outlines;
}

void KxCompositeProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  ItemWalk const walk(*this, "transform2d");
  if (!walk) return;
  // A member listed twice is still moved once.
  std::set<KxProfileDef const*> moved;
  // insert().second is true only for the first sight of an address. With members A, B, A and a
  // shift of 5, A moves by 5, not 10.
  for (auto const& member : Profiles())
    if (member && moved.insert(member.get()).second) member->transform2d(matrix);
}

std::vector<TopoDS_Face> KxCompositeProfileDef::ocProfile(KxParams const& params) const {
  ItemWalk const walk(*this, "ocProfile");
  if (!walk) return {};
  std::vector<TopoDS_Face> faces;
  for (auto const& member : Profiles()) {
    if (!member) continue;
    for (auto& face : member->ocProfile(params)) faces.push_back(std::move(face));
  }
  return faces;
}

std::optional<zol::math::_2d::Extent> KxCompositeProfileDef::doGetPlanarBox(KxParams const& params) const {
  ItemWalk const walk(*this, "planarBox");
  if (!walk) return std::nullopt;
  std::optional<zol::math::_2d::Extent> box;
  for (auto const& member : Profiles()) {
    if (!member) continue;
    auto const memberBox = member->planarBox(params);
    if (!memberBox) continue;
    // The box starts with the first member that has one, so no box at all stays distinct from an
    // empty one.
    if (!box) box.emplace();
    box->uniteWith(memberBox->lowerLeft());
    box->uniteWith(memberBox->upperRight());
  }
  return box;
}

}  // namespace zol::kx::resource::profile
