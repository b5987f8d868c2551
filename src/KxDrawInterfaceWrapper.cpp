#include "KxDrawInterfaceWrapper.h"

#include <stdexcept>
#include <utility>

#include "GeometryKernel/GeometryChecks.h"
#include "KxReportTextsGeneration.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Presentation Appearance/KxPresentationStyle.h"
#include "zol/Generate/Draw/Material.h"

namespace zol::kx {

namespace draw = zol::generate::draw;

KxDrawInterfaceWrapper::KxDrawInterfaceWrapper(draw::DrawInterfaceBase& host)
    : KxForwardingDrawInterface(host),
      m_hostDrawInterface(dynamic_cast<draw::DrawInterface*>(&host)) {}

KxDrawInterfaceWrapper::~KxDrawInterfaceWrapper() {
  // A destructor must not throw; a host that fails to stop an object cannot be
  // helped here, and the remaining objects are still stopped.
  for (; m_startedObjects > 0; --m_startedObjects) {
    try {
      m_hostDrawInterface->stopObject();
    } catch (...) {
    }
  }
}

bool KxDrawInterfaceWrapper::boAttribute(zol::db::AttributeInterface const& attribute) {
  return m_hostDrawInterface ? m_hostDrawInterface->boAttribute(attribute) : true;
}

void KxDrawInterfaceWrapper::setMaterial(std::shared_ptr<draw::Material const> material) {
  if (m_hostDrawInterface) m_hostDrawInterface->setMaterial(std::move(material));
}

std::shared_ptr<draw::Material const> KxDrawInterfaceWrapper::getMaterial() const {
  return m_hostDrawInterface ? m_hostDrawInterface->getMaterial() : nullptr;
}

void KxDrawInterfaceWrapper::setColor(draw::Color color) {
  if (m_hostDrawInterface) m_hostDrawInterface->setColor(color);
}

draw::Color KxDrawInterfaceWrapper::getColor() const {
  return m_hostDrawInterface ? m_hostDrawInterface->getColor() : draw::Color{};
}

void KxDrawInterfaceWrapper::startObject(zol::generate::ObjectInterface const* object) {
  if (!m_hostDrawInterface) return;
  m_hostDrawInterface->startObject(object);
  ++m_startedObjects;
}

void KxDrawInterfaceWrapper::stopObject() {
  // Only objects this wrapper started are stopped, so an unbalanced stop cannot
  // close an object that the host opened itself.
  if (!m_hostDrawInterface || m_startedObjects == 0) return;
  --m_startedObjects;
  m_hostDrawInterface->stopObject();
}

void KxDrawInterfaceWrapper::drawConstRepresentationItem(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, KxDrawParams const& params,
    SurfaceDrawType) {
  if (!item) return;
  // The styles come first also for an item that only reaches the host cut by
  // openings: otherwise a voided wall would take the previous item's material.
  checkStyles(*item);
  if (clipsItems()) {
    drawItemClipped(std::move(item), params);
    return;
  }
  struct Depth {
    explicit Depth(std::size_t& depth) : depth(depth) { ++depth; }
    ~Depth() { --depth; }
    std::size_t& depth;
  } const depth(m_drawDepth);
  // A kernel failure or a placement the kernel cannot take leaves this item
  // out; what the host's sink throws is the host's and goes on.
  try {
    item->draw(params);
  } catch (Standard_Failure const&) {
    geometrykernel::reportStoppedException(reports::geometrychecks::wrapperDraw);
  } catch (std::invalid_argument const&) {
    geometrykernel::reportStoppedException(reports::geometrychecks::wrapperDraw);
  }
}

void KxDrawInterfaceWrapper::checkStyles(resource::geometry::KxRepresentationItem const& item) {
  // The later style wins. An element whose reference is empty is no element:
  // it leaves what an earlier one chose.
  resource::presentationappearance::KxPresentationStyle::DrawingChoice choice;
  item.forEachPresentationStyle(
      [&](resource::presentationappearance::KxPresentationStyle const& style) { style.chooseForDrawing(choice); });

  if (choice.shading) {
    ShadingAndTextures const chosen{choice.shading, choice.textures};
    auto found = m_shadingMaterials.find(chosen);
    if (found == m_shadingMaterials.end()) found = m_shadingMaterials.emplace(chosen, choice.shadingMaterial()).first;
    if (found->second) setMaterial(found->second);
    return;
  }

  std::optional<draw::Color> const& curveColour = choice.curveColour;
  if (!curveColour && getMaterial()) return;
  draw::Color const colour = curveColour.value_or(draw::Color{0.6f, 0.6f, 0.6f});
  auto found = m_colourMaterials.find(colour);
  if (found == m_colourMaterials.end()) {
    auto material = std::make_shared<draw::Material>();
    material->setSurfaceColor(colour);
    found = m_colourMaterials.emplace(colour, std::move(material)).first;
  }
  setMaterial(found->second);
}

}  // namespace zol::kx
