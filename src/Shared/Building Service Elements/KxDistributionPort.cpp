/*
 * Implements the port interface that the host sees on a distribution port, mostly by passing calls
 * on to the port's own attributes. Two answers take more work: a missing port type is derived from
 * the names of attached property sets, and the connected port is found through either of two
 * relationships. The type and the list of set names share one walk over the defining
 * relationships, which a callback can end early. The port's placement supplies its position and
 * axes, is changed by a move, and locates the cone drawn as its symbol.
 */
#include "Shared/Building Service Elements/KxDistributionPort.h"

#include <array>
#include <utility>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Product Extension/KxRelConnectsPorts.h"
#include "Data.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Model/KxRightCircularCone.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleShading.h"

namespace zol::kx::shared::buildingserviceelements {

using core::kernel::KxPropertySet;
using core::kernel::KxPropertySetDefinition;
namespace support = core::kernel::support;

namespace {
/// Calls fn with each property-set definition attached to the port, in the
/// order of its relationships, until fn answers true.
template <typename Fn>
void forEachPortDefinition(KxDistributionPort const& port, Fn&& fn) {
  // The entries are weak references, so a relationship that no longer exists is passed over. The
  // return leaves the outer loop too, once a definition has made fn answer true.
  for (auto const& entry : port.IsDefinedBy()) {
    auto const relation = entry.lock();
    if (relation && support::anyDefinition(relation->RelatingPropertyDefinition(), fn)) return;
  }
}

/// The port of a connection as the host's port interface; null for a port of another class.
PortInterface const* portInterfaceOf(std::shared_ptr<core::productextension::KxPort> const& port) {
  // The class test has to come before the cast, since static_cast checks nothing at run time.
  if (!port || !port->isOfClass<KxDistributionPort>()) return nullptr;
  return static_cast<KxDistributionPort const*>(port.get());
}
}  // namespace

std::optional<std::string> KxDistributionPort::getPortName() const { return Name(); }
bool KxDistributionPort::setPortName(std::optional<std::string> const& name) {
  setName(name);
  return true;
}
std::optional<std::string> KxDistributionPort::getPortDescription() const { return Description(); }
bool KxDistributionPort::setPortDescription(std::optional<std::string> const& description) {
  setDescription(description);
  return true;
}
std::optional<std::string> KxDistributionPort::getPortObjectType() const { return ObjectType(); }
bool KxDistributionPort::setPortObjectType(std::optional<std::string> const& objectType) {
  setObjectType(objectType);
  return true;
}
std::optional<KxFlowDirectionEnum> KxDistributionPort::getPortFlowDirection() const { return FlowDirection(); }
bool KxDistributionPort::setPortFlowDirection(std::optional<KxFlowDirectionEnum> direction) {
  setFlowDirection(direction);
  return true;
}
std::optional<KxDistributionSystemEnum> KxDistributionPort::getPortSystemType() const { return SystemType(); }
bool KxDistributionPort::setPortSystemType(std::optional<KxDistributionSystemEnum> type) {
  setSystemType(type);
  return true;
}
bool KxDistributionPort::setPortPredefinedType(std::optional<KxDistributionPortTypeEnum> type) {
  setPredefinedType(type);
  return true;
}

std::optional<KxDistributionPortTypeEnum> KxDistributionPort::getPortPredefinedType() const {
  if (PredefinedType()) return PredefinedType();
  static constexpr std::array<std::pair<std::string_view, KxDistributionPortTypeEnum::Enum>, 3> byName{{
      {"Pset_DistributionPortTypeDuct", KxDistributionPortTypeEnum::DUCT},
      {"Pset_DistributionPortTypePipe", KxDistributionPortTypeEnum::PIPE},
      {"Pset_DistributionPortTypeCable", KxDistributionPortTypeEnum::CABLE},
  }};
  std::optional<KxDistributionPortTypeEnum> derived;
  // The first attached definition whose name is in the table decides: with the Pipe set attached
  // before the Duct set the answer is PIPE, although DUCT comes first in the table. Returning true
  // ends the walk, so a later set cannot overwrite the result; without a match it stays empty.
  forEachPortDefinition(*this, [&](std::shared_ptr<KxPropertySetDefinition> const& definition) {
    for (auto const& [name, type] : byName) {
      if (support::nameIs(definition->Name(), name)) {
        derived = type;
        return true;
      }
    }
    return false;
  });
  return derived;
}

std::vector<std::string> KxDistributionPort::getPortPropertySetNames() const {
  std::vector<std::string> names;
  forEachPortDefinition(*this, [&](std::shared_ptr<KxPropertySetDefinition> const& definition) {
    // The name is tested before it is dereferenced, so a set without one is left out. Answering
    // false keeps the walk going to the last definition.
    if (definition->isOfClass<KxPropertySet>() && definition->Name()) names.push_back(*definition->Name());
    return false;
  });
  return names;
}

std::shared_ptr<KxPropertySetDefinition> KxDistributionPort::getPortPropertySet(std::string_view name) {
  return getPropertySetDefinitionNonConst<KxPropertySetDefinition>(std::string(name));
}

PortInterface const* KxDistributionPort::getConnectedPort() const {
  // In ConnectedTo this port is the relating side, so the other end is RelatedPort; in
  // ConnectedFrom the roles are swapped. A live ConnectedTo settles the answer: if its port is
  // null or of another class, the result is null and ConnectedFrom is not asked.
  if (auto const to = ConnectedTo().lock()) return portInterfaceOf(to->RelatedPort());
  if (auto const from = ConnectedFrom().lock()) return portInterfaceOf(from->RelatingPort());
  return nullptr;
}

zol::math::_3d::Point KxDistributionPort::location() const { return placementGet(true).origin(); }

zol::math::_3d::Vector KxDistributionPort::axis() const { return placementGet(true).zAxis(); }

zol::math::_3d::Vector KxDistributionPort::refDirection() const { return placementGet(true).xAxis(); }

void KxDistributionPort::transform(zol::math::_3d::Matrix const& matrix) {
  auto const local = std::dynamic_pointer_cast<resource::geometricconstraint::KxLocalPlacement>(ObjectPlacement());
  if (!local) return;
  auto relative = local->RelativePlacement();
  // The present transformation is the left factor and the move the right one; matrix products do
  // not commute, so swapping them would give another placement.
  relative.setTransformation(relative.transformationGet() * matrix);
  // The store has to come before entityAddReachable, which starts from the local placement and can
  // reach the new axis placement only once it is set there. A port without a model skips that
  // step.
  local->setRelativePlacement(std::move(relative));
  if (auto const model = data()) model->entityAddReachable(*local);
}

namespace {

/// The colour of a port symbol by the port's own type; black when it has none.
std::shared_ptr<resource::presentationappearance::KxColourRgb> colourForPortType(
    std::optional<KxDistributionPortTypeEnum> const& type) {
  auto colour = std::make_shared<resource::presentationappearance::KxColourRgb>();
  if (!type) return colour;
  using Type = KxDistributionPortTypeEnum;
  // The enumerator's value is the row index, so the rows must stay in the order of the
  // enumeration: DUCT picks the third row, green. The assertion below ties the number of rows to
  // NOTDEFINED but does not check their order.
  static constexpr std::array<std::array<double, 3>, 7> colours{{
      {1.0, 0.0, 0.0},  // CABLE
      {1.0, 1.0, 0.0},  // CABLECARRIER
      {0.0, 1.0, 0.0},  // DUCT
      {0.0, 0.0, 1.0},  // PIPE
      {0.0, 0.0, 0.0},  // WIRELESS
      {0.5, 0.0, 0.5},  // USERDEFINED
      {0.5, 0.5, 0.5},  // NOTDEFINED
  }};
  static_assert(static_cast<std::size_t>(Type::NOTDEFINED) + 1 == colours.size());
  auto const& rgb = colours[static_cast<std::size_t>(type->value())];
  colour->setRed(rgb[0]);
  colour->setGreen(rgb[1]);
  colour->setBlue(rgb[2]);
  return colour;
}

}  // namespace

void KxDistributionPort::generateInPlacement(KxGenerateParams& params) const {
  KxProduct::generateInPlacement(params);
  if (!params.drawInterface || !params.drawPortSymbols) return;
  namespace appearance = resource::presentationappearance;
  // The symbol belongs to this call alone: nothing of it joins a model.
  auto cone = std::make_shared<resource::geometricmodel::KxRightCircularCone>();
  // The cone gets no offset of its own, because it is drawn inside the port's placement already;
  // setting that placement here would apply it twice.
  cone->setPosition(std::make_shared<resource::geometry::KxAxis2Placement3D>(zol::math::_3d::Matrix::identity()));
  cone->setHeight(0.05);
  cone->setBottomRadius(0.02);
  auto styled = std::make_shared<appearance::KxStyledItem>();
  styled->setItem(cone);
  // The draw call below receives only the cone, so the inverse attribute is its way to the style.
  // It can be filled in only after setItem has named the cone, and the styled item stays alive as
  // a local until drawing is done.
  styled->updateInverseAttributes();
  // This reads the stored attribute, not getPortPredefinedType: a port whose type is known only
  // from a property-set name gets the colour for no type.
  auto const colour = colourForPortType(PredefinedType());
  auto curveStyle = std::make_shared<appearance::KxCurveStyle>();
  curveStyle->setCurveColour(appearance::KxColour(std::shared_ptr<appearance::KxColourSpecification>(colour)));
  auto shading = std::make_shared<appearance::KxSurfaceStyleShading>();
  shading->setSurfaceColour(colour);
  auto surfaceStyle = std::make_shared<appearance::KxSurfaceStyle>();
  surfaceStyle->setStyles({appearance::KxSurfaceStyleElementSelect(shading)});
  styled->setStyles({curveStyle, surfaceStyle});
  KxDrawParams const drawParams(*params.drawInterface);
  params.drawInterface->drawRepresentationItem(cone, drawParams, KxDrawInterface::SurfaceDrawType::Surface);
}

}  // namespace zol::kx::shared::buildingserviceelements
