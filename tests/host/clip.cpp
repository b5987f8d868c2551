// A host's own sink cuts what it draws by its clip list through the clip
// list's members, as the library's sinks do.
#include <memory>
#include <utility>

#include "KxClip.h"
#include "KxForwardingDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "zol/Generate/Draw/FaceSets.h"

namespace {

class ClippingSink : public zol::kx::KxForwardingDrawInterface {
public:
  ClippingSink() : KxForwardingDrawInterface(zol::math::CurveDiscretization(0.01, 8, 64)) {}
  void drawConstRepresentationItem(std::shared_ptr<zol::kx::resource::geometry::KxRepresentationItem const> item,
                                   zol::kx::KxDrawParams const& params, SurfaceDrawType) override {
    if (clipsItems()) KxClip::drawItemClipped(std::move(item), params);
    else if (item) item->draw(params);
  }
};

}  // namespace

bool clipMembersAreReached() {
  ClippingSink sink;
  zol::kx::KxDrawParams const params(sink);
  // No item: nothing is cut and nothing drawn.
  sink.drawItemClipped(nullptr, params);
  auto const faceSets = zol::kx::KxClip::getClippedItems(nullptr, sink.transformationGet(), zol::kx::KxParams(params),
                                                         sink.clipObjects());
  return faceSets.empty() && !sink.drawingClippedResult();
}
