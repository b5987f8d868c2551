#include "Core/Product Extension/KxElement.h"

#include <optional>

#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxRelConnectsWithRealizingElements.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "Resource/Geometric Constraint/KxConnectionGeometry.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Representation/KxProductRepresentation.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"

namespace zol::kx::core::productextension {

namespace {

/// Draws the connection geometry of each realizing-element connection that
/// element relates, under the host object for connection lines.
void generateConnectionLines(KxElement const& element, KxGenerateParams& params, KxDrawInterface& sink) {
  for (auto const& entry : element.ConnectedTo()) {
    auto const connection = entry.lock();
    if (!connection || !connection->isOfClass<KxRelConnectsWithRealizingElements>()) continue;
    auto const realizing = std::static_pointer_cast<KxRelConnectsWithRealizingElements>(connection);
    if (realizing->RealizingElements().empty()) continue;
    auto const& cable = realizing->RealizingElements().front();
    if (!cable || !params.isEnabled(*cable) || !realizing->ConnectionGeometry()) continue;
    ObjectInterface* const object = params.objectConnectionLine(cable);
    params.vCableToConnectionLineMapEntry(realizing, cable);
    // The line lies in the relating element's coordinates and belongs to its
    // own host object; the sink's transformation is set back after it.
    std::optional<StartedObject> started;
    if (object) started.emplace(params.generateInterface, object);
    SavedTransformation const saved(sink);
    sink.vTransformationMultiply(element.placementGet(false), zol::math::Pre);
    realizing->ConnectionGeometry()->generate(params);
  }
}

/// The matrix that places an opening's items in the frame the sink draws in:
/// the sink's current transformation with the opening's placement applied, as
/// the sink itself composes them, so the cut lines up with what is drawn.
zol::math::_3d::Matrix clipMatrix(KxDrawInterface& sink, kernel::KxProduct const& opening) {
  SavedTransformation const saved(sink);
  sink.vTransformationMultiply(opening.placementGet(false), zol::math::Pre);
  return sink.transformationGet();
}

/// Generates each opening of the element and adds the items of its body
/// representations, placed where the opening stands, as clip objects.
void addOpeningClipObjects(KxElement const& element, KxGenerateParams& params, KxDrawInterface& sink,
                           KxClip::ClippingItemsWorker& openings) {
  for (auto const& entry : element.HasOpenings()) {
    auto const voids = entry.lock();
    if (!voids || !voids->RelatedOpeningElement()) continue;
    auto const& opening = *voids->RelatedOpeningElement();
    opening.generate(params);
    if (!opening.Representation()) continue;
    std::optional<zol::math::_3d::Matrix> placement;
    for (auto const& representation : opening.Representation()->Representations()) {
      if (!representation || !representation->shouldBeUsedInClipping()) continue;
      for (auto const& item : representation->Items()) {
        if (!item) continue;
        if (!placement) placement = clipMatrix(sink, opening);
        openings.addClipObject({item, *placement});
      }
    }
  }
}

}  // namespace

void KxElement::doGenerate(KxGenerateParams& params) const {
  KxDrawInterface* const sink = params.drawInterface;
  if (sink && params.connectionLineInterface) generateConnectionLines(*this, params, *sink);
  {
    // The openings' clip objects stay in force while the element and its
    // parts are drawn, and no longer.
    std::optional<KxClip::ClippingItemsWorker> openings;
    if (sink && !HasOpenings().empty()) {
      openings.emplace(*sink);
      addOpeningClipObjects(*this, params, *sink, *openings);
    }
    KxProduct::doGenerate(params);
  }
  // Ports are nested, not aggregated, so the decomposition walk does not reach
  // them: each is generated after the element, uncut, in its own object.
  for (auto const& port : getDistributionPorts())
    if (port) port->generate(params);
}

}  // namespace zol::kx::core::productextension
