#pragma once
// CreateKxRepresentationItems: a drawing sink that draws nothing but records
// every drawing call as new IFC representation items in model coordinates,
// and every drawing material as a surface style attached to those items.
// Items handed to it are recorded as copies in its own model, so the source
// model is never changed; items drawn while openings are in force are recorded
// cut by them. A host lets objects draw into it, then takes the
// items, the model of copies and the style pool.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "KxForwardingDrawInterface.h"
#include "Styles.h"
#include "zol/Generate/Draw/DrawInterface.h"

namespace zol::kx {

class Data;

namespace resource::presentationappearance {
class KxSurfaceStyleShading;
class KxSurfaceStyleWithTextures;
class KxStyledItem;
}  // namespace resource::presentationappearance

class CreateKxRepresentationItems : public KxForwardingDrawInterface, public zol::generate::draw::DrawInterface {
public:
  explicit CreateKxRepresentationItems(zol::math::CurveDiscretization const& curveDiscretization);
  ~CreateKxRepresentationItems() override;
  CreateKxRepresentationItems(CreateKxRepresentationItems const&) = delete;
  CreateKxRepresentationItems& operator=(CreateKxRepresentationItems const&) = delete;

  /// Order 0: current × matrix; any other order: matrix × current. The
  /// translations multiply through it.
  void vTransformationMultiply(zol::math::_3d::Matrix const& matrix, zol::math::MatrixMultiplyOrder order) override;

  using KxForwardingDrawInterface::vPolyline;
  /// An open polyline.
  void vPolyline(std::vector<zol::math::_3d::Point> const& points) override;
  /// One closed polyline per loop; the draw type is not kept.
  void vPolygon(std::vector<std::vector<zol::math::_3d::Point>> const& loops,
                std::optional<SurfaceDrawType> drawType) override;
  void vPolygon(std::vector<std::vector<zol::math::_2d::Point>> const& loops,
                std::optional<SurfaceDrawType> drawType) override;
  using KxForwardingDrawInterface::triangulatedFaceSet;
  /// A triangulated face set with the normals, and a texture map when the
  /// face set has texture coordinates.
  void triangulatedFaceSet(zol::generate::draw::TriangulatedFaceSetOpenGL&& faceSet) override;
  /// A polygonal face set, faces with holes as faces with voids.
  void polygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL&& faceSet) override;
  /// Text is not recorded (reported); its measure is zero.
  void vTextLiteral(char const* text, std::size_t length) override;

  /// Records a deep copy of the item, made in this recorder's model together
  /// with the item's styled item; while clip objects are in force, the face
  /// sets of the item cut by them instead. An item handed over without const
  /// is recorded the same way: it belongs to its model and is never moved.
  void drawConstRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                                   KxDrawParams const& params, SurfaceDrawType surfaceDrawType) override;

  bool boAttribute(zol::db::AttributeInterface const& attribute) override;
  /// Replaces the current material (that of the newest started object).
  void setMaterial(std::shared_ptr<zol::generate::draw::Material const> material) override;
  std::shared_ptr<zol::generate::draw::Material const> getMaterial() const override;
  void setColor(zol::generate::draw::Color color) override;
  zol::generate::draw::Color getColor() const override;

  /// The recorded items, in recording order, in model coordinates.
  std::vector<std::shared_ptr<resource::geometry::KxRepresentationItem>> const& items() const { return m_items; }
  /// The model that holds the copies of the items drawn.
  std::shared_ptr<Data> const& model() const { return m_model; }
  Styles& styles() { return m_styles; }
  /// Styled items that recorded items already had while no material was current.
  std::set<std::shared_ptr<resource::presentationappearance::KxStyledItem>> const& keptStyledItems() const {
    return m_keptStyledItems;
  }

protected:
  /// A started object begins at the identity and inherits the material; its
  /// stop sets both back.
  void startObject(zol::generate::ObjectInterface const* object) override;
  /// Refused (reported) without a started object.
  void stopObject() override;

  /// Styles the item with the current material, moves it by the current
  /// transformation and appends it.
  virtual void addRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem> item);
  /// Gives the item a surface style of the current material through a styled
  /// item; without a material the item keeps the styled item it has.
  void initiatePresentationStyles(std::shared_ptr<resource::geometry::KxRepresentationItem>& item);

private:
  using StyleElements = std::pair<std::shared_ptr<resource::presentationappearance::KxSurfaceStyleShading>,
                                  std::shared_ptr<resource::presentationappearance::KxSurfaceStyleWithTextures>>;

  /// Materials are kept by their owners, so an address is never reused for
  /// another material while the recorder lives.
  std::map<std::shared_ptr<zol::generate::draw::Material const>, StyleElements> m_materialStyles;
  std::set<std::shared_ptr<resource::presentationappearance::KxStyledItem>> m_keptStyledItems;
  Styles m_styles;
  std::deque<zol::generate::ObjectInterface const*> m_startedObjects;
  std::deque<std::shared_ptr<zol::generate::draw::Material const>> m_materials{nullptr};
  std::shared_ptr<Data> m_model;
  std::vector<std::shared_ptr<resource::geometry::KxRepresentationItem>> m_items;
  std::deque<zol::math::_3d::Matrix> m_transformations{zol::math::_3d::Matrix::identity()};
};

}  // namespace zol::kx
