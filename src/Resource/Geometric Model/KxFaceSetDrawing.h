#pragma once
// The drawing of a face set split by its colours, shared by the polygonal and
// the triangulated face sets.

#include <utility>

#include "KxDrawInterface.h"
#include "zol/Generate/Draw/DrawInterface.h"

namespace zol::kx::resource::geometricmodel::support {

/// When the sink takes materials: every entry of `makeEntries()` sent with
/// `send`, its material (when it has one) set before it, so the last one stays
/// set. Otherwise the single face set of `makePlain()`, when there is one.
template <typename MakeEntries, typename MakePlain, typename Send>
void drawFaceSetsWithMaterials(KxDrawParams const& params, MakeEntries const& makeEntries, MakePlain const& makePlain,
                               Send const& send) {
  KxDrawInterface& sink = params;
  if (auto* const withMaterials = dynamic_cast<zol::generate::draw::DrawInterface*>(&sink)) {
    for (auto& entry : makeEntries()) {
      if (entry.material) withMaterials->setMaterial(entry.material);
      send(sink, std::move(entry.faceSet));
    }
    return;
  }
  if (auto faceSet = makePlain()) send(sink, std::move(*faceSet));
}

}  // namespace zol::kx::resource::geometricmodel::support
