#include "KxDrawInterfaceWrapper.h"

#include <stdexcept>
#include <utility>

#include "GeometryKernel/GeometryCheckTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Presentation Appearance/KxPresentationStyle.h"
#include "zol/Generate/Draw/Material.h"

namespace zol::kx {

namespace draw = zol::generate::draw;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

KxDrawInterfaceWrapper::KxDrawInterfaceWrapper(draw::DrawInterfaceBase& host)
    : KxDrawInterface(host.curveDiscretization()),
      m_host(host),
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

void KxDrawInterfaceWrapper::vTransformationSet(_3d::Matrix const& matrix) { m_host.vTransformationSet(matrix); }

_3d::Matrix const& KxDrawInterfaceWrapper::transformationGet() const { return m_host.transformationGet(); }

void KxDrawInterfaceWrapper::vTransformationMultiply(_3d::Matrix const& matrix, zol::math::MatrixMultiplyOrder order) {
  m_host.vTransformationMultiply(matrix, order);
}

void KxDrawInterfaceWrapper::vTransformationTranslate(_3d::Vector const& offset, zol::math::MatrixMultiplyOrder order) {
  m_host.vTransformationTranslate(offset, order);
}

void KxDrawInterfaceWrapper::vTransformationTranslate(_3d::Point const& offset, zol::math::MatrixMultiplyOrder order) {
  m_host.vTransformationTranslate(offset, order);
}

void KxDrawInterfaceWrapper::vPolyline(std::vector<_3d::Point> const& points) { m_host.vPolyline(points); }

void KxDrawInterfaceWrapper::vPolygon(std::vector<std::vector<_3d::Point>> const& loops,
                                      std::optional<SurfaceDrawType> drawType) {
  m_host.vPolygon(loops, drawType);
}

void KxDrawInterfaceWrapper::vPolygon(std::vector<std::vector<_2d::Point>> const& loops,
                                      std::optional<SurfaceDrawType> drawType) {
  m_host.vPolygon(loops, drawType);
}

void KxDrawInterfaceWrapper::triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& faceSet) {
  m_host.triangulatedFaceSet(std::move(faceSet));
}

void KxDrawInterfaceWrapper::polygonalFaceSet(draw::PolygonalFaceSetOpenGL&& faceSet) {
  m_host.polygonalFaceSet(std::move(faceSet));
}

void KxDrawInterfaceWrapper::vTextLiteral(char const* text, std::size_t length) { m_host.vTextLiteral(text, length); }

draw::DrawInterfaceBase::TextBoxMeasure KxDrawInterfaceWrapper::textLiteralMeasure(char const* text,
                                                                                   std::size_t length) const {
  return m_host.textLiteralMeasure(text, length);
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

void KxDrawInterfaceWrapper::drawRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem> item,
                                                    KxDrawParams const& params, SurfaceDrawType surfaceDrawType) {
  drawConstRepresentationItem(std::move(item), params, surfaceDrawType);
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
