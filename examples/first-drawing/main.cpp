// A first drawing: a wall with an opening, generated through a Document into
// the host's own drawing class, which adds up the area of the wall's faces.
// Openings are cut only when a geometry processor is set. Lengths in metres.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Data.h"
#include "Document.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Generate/Draw/DrawInterface.h"
#include "zol/Generate/Draw/DrawInterfaceBase.h"

namespace kx = zol::kx;
namespace draw = zol::generate::draw;
using zol::math::MatrixMultiplyOrder;
using zol::math::_3d::Matrix;
using zol::math::_3d::Point;
using Loop = std::vector<std::uint32_t>;

// The area of a flat loop of points: half the length of its Newell normal.
double area(std::vector<Point> const& points, Loop const& loop) {
  double x = 0, y = 0, z = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Point const &a = points[loop[i]], &b = points[loop[(i + 1) % loop.size()]];
    x += (a.y - b.y) * (a.z + b.z), y += (a.z - b.z) * (a.x + b.x), z += (a.x - b.x) * (a.y + b.y);
  }
  return std::sqrt(x * x + y * y + z * z) / 2;
}

// The host's drawing class: the drawing interface the library draws into
// (DrawInterfaceBase) and the host's side of it (DrawInterface). Points come
// in the frame of the current transformation, which the library sets.
class AreaHost : public draw::DrawInterfaceBase, public draw::DrawInterface {
public:
  // Circles and arcs become polylines straying at most 1 cm, of 8 to 64 segments a circle.
  AreaHost() : DrawInterfaceBase(zol::math::CurveDiscretization(0.01, 8, 64)) {}
  double wallArea = 0;

  // Each product is drawn between startObject and stopObject. The opening is
  // handed over as a product of its own, with its own faces: only the wall's count.
  void startObject(zol::generate::ObjectInterface const* object) override {
    auto const* handle = dynamic_cast<kx::ObjectInterface const*>(object);
    inWall.push_back(handle && handle->get() && std::string(handle->get()->className()) == "IfcWall");
  }
  void stopObject() override { inWall.pop_back(); }
  // Faces come as polygons (a hole as an inner loop) or as triangles.
  void polygonalFaceSet(draw::PolygonalFaceSetOpenGL&& faces) override {
    if (inWall.empty() || !inWall.back()) return;
    matrix.transformInPlace(faces.points);
    for (auto const& face : faces.faces) {
      wallArea += area(faces.points, face.outer);
      for (Loop const& hole : face.inners) wallArea -= area(faces.points, hole);
    }
  }
  using DrawInterfaceBase::triangulatedFaceSet;
  void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& triangles) override {
    draw::PolygonalFaceSetOpenGL faces;
    faces.points = std::move(triangles.points);
    for (auto const& t : triangles.triangles) faces.faces.push_back({{t[0], t[1], t[2]}, {}});
    polygonalFaceSet(std::move(faces));
  }
  void vTransformationSet(Matrix const& m) override { matrix = m; }
  Matrix const& transformationGet() const override { return matrix; }
  void vTransformationMultiply(Matrix const& m, MatrixMultiplyOrder order) override {
    matrix = order == zol::math::Pre ? m * matrix : matrix * m;  // Pre: m acts first
  }
  void vTransformationTranslate(zol::math::_3d::Vector const& v, MatrixMultiplyOrder order) override {
    vTransformationMultiply(Matrix({v.x, v.y, v.z}, {1, 0, 0}, {0, 0, 1}), order);
  }
  void vTransformationTranslate(Point const& p, MatrixMultiplyOrder order) override {
    vTransformationTranslate(zol::math::_3d::Vector{p.x, p.y, p.z}, order);
  }
  // The rest, which a viewer shows or keeps: lines, polygons, texts, attributes,
  // materials, colours. This host measures face sets only.
  using DrawInterfaceBase::vPolyline;
  void vPolyline(std::vector<Point> const&) override {}
  void vPolygon(std::vector<std::vector<Point>> const&, std::optional<SurfaceDrawType>) override {}
  void vPolygon(std::vector<std::vector<zol::math::_2d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  void vTextLiteral(char const*, std::size_t) override {}
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t) const override { return {}; }
  bool boAttribute(zol::db::AttributeInterface const&) override { return true; }
  void setMaterial(std::shared_ptr<draw::Material const> m) override { material = std::move(m); }
  std::shared_ptr<draw::Material const> getMaterial() const override { return material; }
  void setColor(draw::Color c) override { color = c; }
  draw::Color getColor() const override { return color; }

private:
  Matrix matrix;
  std::vector<bool> inWall;  // one entry for each product begun and not yet ended
  std::shared_ptr<draw::Material const> material;
  draw::Color color{};
};

// A product's body: a rectangle of dx by dy centred on its origin, extruded dz up.
std::shared_ptr<kx::resource::representation::KxProductDefinitionShape> box(kx::Data& model, double dx, double dy,
                                                                            double dz) {
  auto rectangle = model.entityAddNew<kx::resource::profile::KxRectangleProfileDef>();
  rectangle->setProfileType(kx::resource::profile::KxProfileTypeEnum::AREA);
  rectangle->setXDim(dx);
  rectangle->setYDim(dy);
  auto solid = model.entityAddNew<kx::resource::geometricmodel::KxExtrudedAreaSolid>();
  solid->setSweptArea(rectangle);
  solid->setExtrudedDirection(model.entityAddNew<kx::resource::geometry::KxDirection>(zol::math::_3d::Vector{0, 0, 1}));
  solid->setDepth(dz);
  auto body = model.entityAddNew<kx::resource::representation::KxShapeRepresentation>();
  body->setRepresentationIdentifier(std::string("Body"));  // openings cut their element's Body
  body->setRepresentationType(std::string("SweptSolid"));
  body->setItems({solid});
  auto shape = model.entityAddNew<kx::resource::representation::KxProductDefinitionShape>();
  shape->setRepresentations({body});
  return shape;
}

int main() {
  // The processor that cuts openings. This one runs each task on the calling
  // thread; KxThreadedComplexGeometryProcessor adds worker threads for tasks queued to it.
  kx::setCurrentComplexGeometryProcessor(std::make_unique<kx::KxSynchronousComplexGeometryProcessor>());

  // The project, its building, and in the building a wall 5 long, 0.3 thick and
  // 3 high, voided by an opening 1 wide and 2 high, 0.5 above the wall's foot,
  // deeper than the wall so that it goes through.
  auto model = std::make_shared<kx::Data>();
  auto project = model->entityAddNew<kx::core::kernel::KxProject>();
  auto building = model->entityAddNew<kx::core::productextension::KxBuilding>();
  project->aggregatesConnect(*model, building);
  auto wall = model->entityAddNew<kx::shared::buildingelements::KxWall>();
  wall->setLocalPlacement(Matrix(), building);
  wall->setRepresentation(box(*model, 5, 0.3, 3));
  auto contained = model->entityAddNew<kx::core::productextension::KxRelContainedInSpatialStructure>();
  contained->setRelatingStructure(building);
  contained->setRelatedElements({wall});
  auto opening = model->entityAddNew<kx::core::productextension::KxOpeningElement>();
  opening->setLocalPlacement(Matrix({0, 0, 0.5}, {1, 0, 0}, {0, 0, 1}), wall);  // origin, x axis, z axis
  opening->setRepresentation(box(*model, 1, 0.5, 2));
  wall->hasOpeningsConnect(*model, *opening, {});

  AreaHost host;
  kx::document::Document const document(model);
  document.generate(host);
  kx::setCurrentComplexGeometryProcessor(nullptr);

  // The box's six faces, less the two holes the opening makes in its large
  // faces, plus the opening's four reveals, each as deep as the wall.
  double const expected = 2 * (5 * 0.3 + 5 * 3 + 0.3 * 3) - 2 * (1 * 2) + 2 * (1 + 2) * 0.3;  // 32.6 m2
  std::printf("first-drawing: the wall's faces cover %.6f m2 (expected %.6f m2)\n", host.wallArea, expected);
  return std::abs(host.wallArea - expected) < 1e-9 ? 0 : 1;
}
