/*
 * Records drawing calls as IFC representation items instead of putting them on a screen.
 * Polylines, polygons and face sets become new items, while a ready item is deep-copied into the
 * recorder's own model. These items then go through addRepresentationItem, which styles them from
 * the material on top of the stack, moves them by the current transformation and appends them to
 * m_items. startObject and stopObject nest this state, so a transformation or material set inside
 * an object ends with it. Style elements are built once for a material and reused for later items.
 */
#include "KxCreateKxRepresentationItems.h"

#include <array>
#include <cstdint>
#include <utility>

#include "Data.h"
#include "KxCopySettings.h"
#include "KxReportTextsGeneration.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Presentation Appearance/KxBlobTexture.h"
#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleRendering.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleShading.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleWithTextures.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"
#include "zol/Generate/Draw/Material.h"

namespace zol::kx {

namespace draw = zol::generate::draw;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
namespace appearance = resource::presentationappearance;
namespace geometricmodel = resource::geometricmodel;

namespace {

std::shared_ptr<appearance::KxColourRgb> recordedColour(draw::Color const& colour) {
  auto rgb = std::make_shared<appearance::KxColourRgb>();
  rgb->setRed(colour.r);
  rgb->setGreen(colour.g);
  rgb->setBlue(colour.b);
  return rgb;
}

std::shared_ptr<geometricmodel::KxCartesianPointList3D> recordedPoints(std::vector<_3d::Point> const& points) {
  return std::make_shared<geometricmodel::KxCartesianPointList3D>(points);
}

/// IFC lists count from 1.
std::vector<std::int64_t> recordedIndices(std::vector<std::uint32_t> const& loop) {
  std::vector<std::int64_t> indices;
  indices.reserve(loop.size());
  // Widened before the addition, so even the largest 32-bit index does not wrap. A loop 0, 1, 2
  // becomes 1, 2, 3.
  for (auto const index : loop) indices.push_back(static_cast<std::int64_t>(index) + 1);
  return indices;
}

/// The reflectance of the drawing library read back into IFC terms.
appearance::KxReflectanceMethodEnum reflectanceOf(draw::Material::Reflectance method) {
  using Ifc = appearance::KxReflectanceMethodEnum;
  // Indexed by the numeric value of the drawing library's enumerator, so the entries must stay in
  // the order of that enum. A value of 10 or more falls outside the table and gives NOTDEFINED.
  static constexpr std::array<Ifc::Enum, 10> methods{Ifc::BLINN, Ifc::FLAT,    Ifc::GLASS,    Ifc::MATT,
                                                      Ifc::METAL, Ifc::MIRROR,  Ifc::PHONG,    Ifc::PLASTIC,
                                                      Ifc::PHYSICAL, Ifc::STRAUSS};
  auto const index = static_cast<std::size_t>(method);
  return index < methods.size() ? methods[index] : Ifc::NOTDEFINED;
}

}  // namespace

CreateKxRepresentationItems::CreateKxRepresentationItems(zol::math::CurveDiscretization const& curveDiscretization)
    : KxForwardingDrawInterface(curveDiscretization), m_model(std::make_shared<Data>()) {}

CreateKxRepresentationItems::~CreateKxRepresentationItems() = default;

void CreateKxRepresentationItems::vTransformationMultiply(_3d::Matrix const& matrix,
                                                         zol::math::MatrixMultiplyOrder order) {
  _3d::Matrix const& current = transformationGet();
  // Post puts the new matrix to the right of the current one, any other order to the left. The
  // results differ unless the two matrices commute.
  vTransformationSet(order == zol::math::Post ? current * matrix : matrix * current);
}

void CreateKxRepresentationItems::vPolyline(std::vector<_3d::Point> const& points) {
  auto polyline = std::make_shared<resource::geometry::KxPolyline>();
  polyline->setPoints(points, false);
  addRepresentationItem(std::move(polyline));
}

void CreateKxRepresentationItems::vPolygon(std::vector<std::vector<_3d::Point>> const& loops,
                                           std::optional<SurfaceDrawType>) {
  // Each loop becomes a polyline item of its own, so neither the grouping of the loops into one
  // polygon nor the surface draw type is recorded.
  for (auto const& loop : loops) {
    auto polyline = std::make_shared<resource::geometry::KxPolyline>();
    polyline->setPoints(loop, true);
    addRepresentationItem(std::move(polyline));
  }
}

void CreateKxRepresentationItems::vPolygon(std::vector<std::vector<_2d::Point>> const& loops,
                                           std::optional<SurfaceDrawType>) {
  for (auto const& loop : loops) {
    auto polyline = std::make_shared<resource::geometry::KxPolyline>();
    polyline->setPoints(loop, true);
    addRepresentationItem(std::move(polyline));
  }
}

void CreateKxRepresentationItems::polygonalFaceSet(draw::PolygonalFaceSetOpenGL&& faceSet) {
  auto set = std::make_shared<geometricmodel::KxPolygonalFaceSet>();
  // Both kinds of face below index into this one point list, so its points must keep the order in
  // which they came.
  set->setCoordinates(recordedPoints(faceSet.points));
  for (auto const& face : faceSet.faces) {
    if (face.inners.empty()) {
      auto plain = std::make_shared<geometricmodel::KxIndexedPolygonalFace>();
      plain->setCoordIndex(recordedIndices(face.outer));
      set->pushBackFaces(std::move(plain));
      continue;
    }
    // A face with the outer loop 0, 1, 2, 3 and one inner loop 4, 5, 6 is recorded as 1, 2, 3, 4
    // with the inner list 5, 6, 7.
    auto withVoids = std::make_shared<geometricmodel::KxIndexedPolygonalFaceWithVoids>();
    withVoids->setCoordIndex(recordedIndices(face.outer));
    std::vector<std::vector<std::int64_t>> inners;
    for (auto const& inner : face.inners) inners.push_back(recordedIndices(inner));
    withVoids->setInnerCoordIndices(std::move(inners));
    set->pushBackFaces(std::move(withVoids));
  }
  addRepresentationItem(std::move(set));
}

void CreateKxRepresentationItems::triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& faceSet) {
  auto set = std::make_shared<geometricmodel::KxTriangulatedFaceSet>();
  set->setCoordinates(recordedPoints(faceSet.points));
  std::vector<details::IndexTriple> triangles;
  triangles.reserve(faceSet.triangles.size());
  for (auto const& t : faceSet.triangles)
    triangles.push_back({std::int64_t{t[0]} + 1, std::int64_t{t[1]} + 1, std::int64_t{t[2]} + 1});
  set->setCoordIndex(std::move(triangles));
  if (faceSet.normals) {
    std::vector<details::CoordinateTriple> normals;
    normals.reserve(faceSet.normals->size());
    for (auto const& n : *faceSet.normals) normals.push_back({n.x, n.y, n.z});
    set->setNormals(std::move(normals));
  }
  if (faceSet.textureCoordinates) {
    std::vector<details::CoordinatePair> coordinates;
    coordinates.reserve(faceSet.textureCoordinates->size());
    for (auto const& uv : *faceSet.textureCoordinates) coordinates.push_back({double{uv[0]}, double{uv[1]}});
    auto vertices = std::make_shared<appearance::KxTextureVertexList>();
    vertices->setTexCoordsList(std::move(coordinates));
    auto map = std::make_shared<appearance::KxIndexedTriangleTextureMap>();
    map->setTexCoords(std::move(vertices));
    // The map refers to the set itself, not to a copy, so the set may be moved from only in the
    // last call. The map is kept with the styles and is not an item in m_items.
    map->setMappedTo(set);
    m_styles.m_textureMaps.push_back(std::move(map));
  }
  addRepresentationItem(std::move(set));
}

void CreateKxRepresentationItems::vTextLiteral(char const*, std::size_t) {
  // Text leaves no item behind; the call is only reported.
  reports::report(reports::generation::recorderText);
}

void CreateKxRepresentationItems::drawConstRepresentationItem(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, KxDrawParams const& params, SurfaceDrawType) {
  if (!item) return;
  // While openings are in force the item is recorded as it is drawn: cut by
  // them, as polygonal face sets.
  if (clipsItems()) {
    drawItemClipped(std::move(item), params);
    return;
  }
  std::shared_ptr<resource::geometry::KxRepresentationItem> copy;
  {
    // Ending the copy also copies the source item's styled item for the copy.
    KxCopySettings settings;
    // The copies enter the recorder's model as they are allocated, which is how
    // addRepresentationItem later recognises a copied item as belonging to it.
    settings.m_targetData = m_model;
    copy = dynamicPointerCast<resource::geometry::KxRepresentationItem>(item->deepCopy(settings));
    if (!copy) return;
    // Finishing walks m_copyMap to copy companions, so the source must be mapped to the copy that
    // gets recorded. The block has to end before addRepresentationItem, which looks at the copy's
    // styled item.
    settings.m_copyMap[item.get()] = copy;
  }
  addRepresentationItem(std::move(copy));
}

void CreateKxRepresentationItems::addRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem> item) {
  initiatePresentationStyles(item);
  // The item is moved in place, so callers must hand over one that is theirs to change. The
  // transformation in force now is what counts: setting another one later does not move items
  // already recorded.
  item->transform(transformationGet());
  // Moving makes new placements and points; those of a copy join its model.
  if (m_model->hasEntity(*item)) m_model->entityAddReachable(*item);
  m_items.push_back(std::move(item));
}

void CreateKxRepresentationItems::initiatePresentationStyles(std::shared_ptr<resource::geometry::KxRepresentationItem>& item) {
  // An empty entry means that no material is set. The item then keeps the style it came with, and
  // its styled item, if there is one, is remembered in m_keptStyledItems.
  auto const& material = m_materials.back();
  if (!material) {
    if (auto styled = item->StyledByItem().lock()) m_keptStyledItems.insert(std::move(styled));
    return;
  }
  // The material pointer is the key. On a hit the whole block below is skipped and the elements
  // built for an earlier item are shared.
  auto found = m_materialStyles.find(material);
  if (found == m_materialStyles.end()) {
    auto rendering = std::make_shared<appearance::KxSurfaceStyleRendering>();
    rendering->setSurfaceColour(recordedColour(material->getSurfaceColor()));
    // IFC stores the complement of opacity: 0.25 becomes a transparency of 0.75. Without an
    // opacity the transparency stays unset.
    if (auto const opacity = material->getOpacity()) rendering->setTransparency(1.0 - double{*opacity});
    // Becomes true once the material has something that a plain shading cannot hold, that is, more
    // than a surface colour and a transparency.
    bool extra = false;
    auto colourOf = [&](std::optional<draw::Color> const& colour, auto setter) {
      if (!colour) return;
      (rendering.get()->*setter)(appearance::KxColourOrFactor(recordedColour(*colour)));
      extra = true;
    };
    colourOf(material->getDiffuseColor(), &appearance::KxSurfaceStyleRendering::setDiffuseColour);
    colourOf(material->getTransmissionColor(), &appearance::KxSurfaceStyleRendering::setTransmissionColour);
    colourOf(material->getDiffuseTransmissionColor(), &appearance::KxSurfaceStyleRendering::setDiffuseTransmissionColour);
    colourOf(material->getReflectionColor(), &appearance::KxSurfaceStyleRendering::setReflectionColour);
    // Appearance reads a highlight back as a specular exponent.
    if (auto const highlight = material->getSpecularHighlight()) {
      rendering->setSpecularHighlight(appearance::KxSpecularHighlightSelect(appearance::KxSpecularExponent(double{*highlight})));
      extra = true;
    }
    auto const method = reflectanceOf(material->getReflectanceMethod());
    rendering->setReflectanceMethod(method);
    if (method.value() != appearance::KxReflectanceMethodEnum::NOTDEFINED) extra = true;

    std::shared_ptr<appearance::KxSurfaceStyleShading> shading = rendering;
    // With nothing extra the rendering serves only as a source: its colour and transparency go
    // into a plain shading, and the rendering itself is dropped.
    if (!extra) {
      shading = std::make_shared<appearance::KxSurfaceStyleShading>();
      shading->setSurfaceColour(rendering->SurfaceColour());
      shading->setTransparency(rendering->Transparency());
    }
    std::shared_ptr<appearance::KxSurfaceStyleWithTextures> textures;
    // Without diffuse textures the second style element stays empty, and the test on it further
    // down leaves it out of the surface style.
    if (!material->getDiffuseTextures().empty()) {
      std::vector<std::shared_ptr<appearance::KxSurfaceTexture>> blobs;
      for (auto const& texture : material->getDiffuseTextures()) {
        auto blob = std::make_shared<appearance::KxBlobTexture>();
        blob->setRepeatS(false);
        blob->setRepeatT(false);
        if (!texture.transform.isIdentity())
          blob->setTextureTransform(resource::geometry::KxCartesianTransformationOperator2D::createTransformation(texture.transform));
        blob->setRasterFormat("PNG");
        if (texture.image) blob->setImage(*texture.image);
        blobs.push_back(std::move(blob));
      }
      textures = std::make_shared<appearance::KxSurfaceStyleWithTextures>();
      textures->setTextures(std::move(blobs));
    }
    // emplace returns the iterator to the new entry, so from here on found is valid whether the
    // material was known or not.
    found = m_materialStyles.emplace(material, StyleElements{std::move(shading), std::move(textures)}).first;
  }

  auto surface = std::make_shared<appearance::KxSurfaceStyle>();
  surface->setSide(appearance::KxSurfaceSide::POSITIVE);
  // The surface style is new for each item, but the elements in it are the shared ones: changing
  // an element later would show on every item with this material.
  std::vector<appearance::KxSurfaceStyleElementSelect> elements{appearance::KxSurfaceStyleElementSelect(found->second.first)};
  if (found->second.second) elements.emplace_back(found->second.second);
  surface->setStyles(std::move(elements));
  // pStyleGet may give nothing; the item is then recorded without a style from this material.
  auto styled = m_styles.pStyleGet(nullptr, nullptr, std::move(surface), nullptr);
  if (styled) styled->setItem(item);
}

bool CreateKxRepresentationItems::boAttribute(zol::db::AttributeInterface const&) { return true; }

// Replaces only the top entry, so the material of the enclosing object is back in force after
// stopObject.
void CreateKxRepresentationItems::setMaterial(std::shared_ptr<draw::Material const> material) {
  m_materials.back() = std::move(material);
}

std::shared_ptr<draw::Material const> CreateKxRepresentationItems::getMaterial() const { return m_materials.back(); }

// Plain colours are not recorded: this call has no effect, and getColor gives black whatever was
// set. Colour reaches the items through materials.
void CreateKxRepresentationItems::setColor(draw::Color) {}

draw::Color CreateKxRepresentationItems::getColor() const { return {0.0f, 0.0f, 0.0f}; }

// The object starts at the identity rather than at the enclosing transformation, so its items are
// recorded in its own coordinates. The material, by contrast, is inherited: the top entry is
// duplicated and can then be replaced without touching the outer one.
void CreateKxRepresentationItems::startObject(zol::generate::ObjectInterface const* object) {
  m_startedObjects.push_back(object);
  m_transformations.push_back(transformationGet());
  vTransformationSet(_3d::Matrix::identity());
  m_materials.push_back(m_materials.back());
}

void CreateKxRepresentationItems::stopObject() {
  // The first transformation and material belong to no object: a stop
  // without a start would leave nothing for the next call to use.
  if (m_startedObjects.empty()) {
    reports::report(reports::generation::recorderUnbalancedStop);
    return;
  }
  m_startedObjects.pop_back();
  // The saved transformation has to be put back before its entry is removed. The three stacks grow
  // and shrink together, one entry for each started object.
  vTransformationSet(m_transformations.back());
  m_transformations.pop_back();
  m_materials.pop_back();
}

}  // namespace zol::kx
