#pragma once
// KxDrawInterfaceWrapper: a host's drawing interface seen as the library's
// drawing sink. Drawing and transformation calls go to the host unchanged. The
// wrapper is also a generation interface: objects are started and stopped on
// the host, and attributes, materials and colours reach it, when the host
// object is a DrawInterface too (found by cross-cast); otherwise those calls
// are dropped. Objects still started when the wrapper goes away are stopped, so
// the host is left balanced also when generation ends by an exception.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "KxForwardingDrawInterface.h"
#include "zol/Generate/Draw/DrawInterface.h"

namespace zol::kx::resource::presentationappearance {
class KxSurfaceStyleShading;
class KxSurfaceStyleWithTextures;
}  // namespace zol::kx::resource::presentationappearance

namespace zol::kx {

class KxDrawInterfaceWrapper : public KxForwardingDrawInterface, public zol::generate::draw::DrawInterface {
public:
  /// Takes over the host's curve discretisation, so curves are drawn as finely
  /// as the host asks for.
  explicit KxDrawInterfaceWrapper(zol::generate::draw::DrawInterfaceBase& host);
  ~KxDrawInterfaceWrapper() override;
  KxDrawInterfaceWrapper(KxDrawInterfaceWrapper const&) = delete;
  KxDrawInterfaceWrapper& operator=(KxDrawInterfaceWrapper const&) = delete;

  zol::generate::draw::DrawInterfaceBase& host() const { return *target(); }

  /// Hands the host the material of the item's styles, then lets the item
  /// draw itself into this sink; while clip objects are in force, the item
  /// reaches the host only cut by them, as polygonal face sets.
  void drawConstRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                                   KxDrawParams const& params, SurfaceDrawType surfaceDrawType) override;
  /// The number of items drawing themselves directly at the moment.
  std::size_t drawDepth() const { return m_drawDepth; }

  /// The host's answer; true when the host takes no attributes.
  bool boAttribute(zol::db::AttributeInterface const& attribute) override;
  void setMaterial(std::shared_ptr<zol::generate::draw::Material const> material) override;
  /// The host's material; empty when the host has none to give.
  std::shared_ptr<zol::generate::draw::Material const> getMaterial() const override;
  void setColor(zol::generate::draw::Color color) override;
  /// The host's colour; black when the host has none to give.
  zol::generate::draw::Color getColor() const override;

protected:
  // Generation reaches these through GenerateInterface.
  void startObject(zol::generate::ObjectInterface const* object) override;
  void stopObject() override;

private:
  using ShadingAndTextures = std::pair<std::shared_ptr<resource::presentationappearance::KxSurfaceStyleShading const>,
                                       std::shared_ptr<resource::presentationappearance::KxSurfaceStyleWithTextures const>>;

  /// Gives the host the material of the item's styles: the last shading
  /// element of its surface styles with the textures of the last textures
  /// element; without shading, a plain material of the last RGB curve colour,
  /// or grey when there is none and the host has no material yet.
  void checkStyles(resource::geometry::KxRepresentationItem const& item);

  zol::generate::draw::DrawInterface* m_hostDrawInterface;
  /// Objects started on the host and not stopped yet.
  std::size_t m_startedObjects = 0;
  std::size_t m_drawDepth = 0;
  /// Materials made from surface styles, by the identity of the style objects;
  /// the keys keep the styles alive, so an address is never reused.
  std::map<ShadingAndTextures, std::shared_ptr<zol::generate::draw::Material const>> m_shadingMaterials;
  /// Plain materials, by their surface colour.
  std::map<zol::generate::draw::Color, std::shared_ptr<zol::generate::draw::Material const>> m_colourMaterials;
};

}  // namespace zol::kx
