/*
 * Carries generation tests from a model to measured output: the building's constructor fills a
 * shared data object, and the recording host keeps what is drawn under the name of the innermost
 * started object. The host learns that name through the handle given out for the root, which has
 * to be filled before the start call. It moves points to model coordinates as they arrive, so the
 * measures need no placements. Volume and direction checks first turn the recorded faces into
 * kernel faces that keep their winding, which is how a reversed face shows up.
 */
#pragma once
// A small building for generation tests: site, building and storey; two walls
// with extruded bodies, one with an opening filled by a window, one with two
// openings; a slab; a space with a space boundary; a distribution element with
// a port. Every box is an extruded rectangle, so the volumes have closed forms.
// Also: a drawing host that records what reaches it in model coordinates, and
// Open CASCADE measures of the face sets it received.

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

#include "ExtrudedItems.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxDistributionElement.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelFillsElement.h"
#include "Core/Product Extension/KxRelSpaceBoundary.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSite.h"
#include "Core/Product Extension/KxSpace.h"
#include "Data.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxObjectInterface.h"
#include "Resource/Geometric Constraint/KxConnectionCurveGeometry.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleShading.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWindow.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"
#include "zol/Generate/Draw/DrawInterface.h"
#include "zol/Generate/Draw/DrawInterfaceBase.h"

namespace testsupport::generation {

namespace kx = zol::kx;
namespace draw = zol::generate::draw;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
namespace pe = zol::kx::core::productextension;
namespace geo = zol::kx::resource::geometry;
namespace rep = zol::kx::resource::representation;
namespace appearance = zol::kx::resource::presentationappearance;

/// A synchronous complex-geometry processor for the scope of a test: clipped
/// drawing needs one.
struct CurrentProcessor {
  CurrentProcessor() {
    zol::kx::setCurrentComplexGeometryProcessor(std::make_unique<zol::kx::KxSynchronousComplexGeometryProcessor>());
  }
  // Clears the current processor rather than putting an earlier one back, so these scopes are not
  // meant to be nested.
  ~CurrentProcessor() { zol::kx::setCurrentComplexGeometryProcessor(nullptr); }
  // A copy would clear the processor at its own end while the first object still needs it.
  CurrentProcessor(CurrentProcessor const&) = delete;
  CurrentProcessor& operator=(CurrentProcessor const&) = delete;
};

using testsupport::Box;
using testsupport::boxSolid;

// The matrix takes the location, then the x direction, then the z direction; both directions stay
// unturned here.
inline _3d::Matrix translation(double x, double y, double z) { return _3d::Matrix({x, y, z}, {1, 0, 0}, {0, 0, 1}); }

/// The building. Placements: building at (0, 0, 0), storey 3 up, wall A along
/// x at the storey's origin, wall B turned a quarter about z and standing at
/// x = 8, each opening relative to its wall.
struct Building {
  // The order of steps matters: a product must exist before another is placed relative to it, and
  // wall A needs its body before bodyItem() reads it at the end. The data object is already there,
  // since member initialisers run before this body although data is declared further down.
  Building() {
    project = data->entityAddNew<kx::core::kernel::KxProject>();
    body = project->representationContextGetOrAdd(*data, kx::core::kernel::KxProject::ContextType::Model, "Body",
                                                  rep::KxGeometricProjectionEnum::MODEL_VIEW);
    axis = project->representationContextGetOrAdd(*data, kx::core::kernel::KxProject::ContextType::Model, "Axis",
                                                  rep::KxGeometricProjectionEnum::GRAPH_VIEW);
    site = product<pe::KxSite>("site", nullptr, _3d::Matrix());
    building = product<pe::KxBuilding>("building", site, _3d::Matrix());
    // What is placed on the storey stands 3 higher in model coordinates: wall A's box spans z from
    // 3 to 6.
    storey = product<pe::KxBuildingStorey>("storey", building, translation(0, 0, 3));
    // Placement and decomposition are separate: product() only gave each part the coordinates it
    // stands in, while these relations make the tree from project to storey.
    aggregate(project, site);
    aggregate(site, building);
    aggregate(building, storey);

    wallA = product<kx::shared::buildingelements::KxWall>("wall A", storey, _3d::Matrix());
    setBody(wallA, {wallBox});
    addAxis(wallA, {{0, 0.15, 0}, {5, 0.15, 0}});
    openingA = opening("opening A", wallA, openingBoxes[0]);
    // Opening A has the wall's own coordinates, so the window's box covers x 1 to 2, y 0.1 to 0.2
    // and z 0.5 to 2.5 of the wall. That fills the opening's width and height, but just the middle
    // 0.1 of the wall's 0.3 thickness.
    window = product<kx::shared::buildingelements::KxWindow>("window", openingA, translation(1, 0.1, 0.5));
    setBody(window, {{0, 0, 0, 1, 0.1, 2}});
    auto fills = data->entityAddNew<pe::KxRelFillsElement>();
    fills->setRelatingOpeningElement(openingA);
    fills->setRelatedBuildingElement(window);

    // The second argument sends the wall's x along the model's y, and its y then points along -x.
    // The box therefore covers x 7.7 to 8 and y 0 to 5 in the model.
    wallB = product<kx::shared::buildingelements::KxWall>("wall B", storey,
                                                          _3d::Matrix({8, 0, 0}, {0, 1, 0}, {0, 0, 1}));
    setBody(wallB, {wallBox});
    // Along the wall these two openings cover 0.5 to 1.5 and 3 to 4. They do not overlap, so the
    // volumes they take away simply add up.
    openingB1 = opening("opening B1", wallB, openingBoxes[1]);
    openingB2 = opening("opening B2", wallB, openingBoxes[2]);

    slab = product<kx::shared::buildingelements::KxSlab>("slab", storey, _3d::Matrix());
    setBody(slab, {slabBox});

    element = product<pe::KxDistributionElement>("element", storey, translation(2, 4, 0));
    setBody(element, {elementBox});
    // The port sits at the centre of the element's face at x = 0.5. With the element at (2, 4, 0)
    // on the storey, that is (2.5, 4.25, 3.25) in the model.
    port = product<kx::shared::buildingserviceelements::KxDistributionPort>("port", element, translation(0.5, 0.25, 0.25));
    port->setPredefinedType(kx::shared::buildingserviceelements::KxDistributionPortTypeEnum::PIPE);
    element->nestConnect(*data, port, {});

    space = product<pe::KxSpace>("space", storey, translation(0, 1, 0));
    setBody(space, {spaceBox});
    // The space belongs to the storey by aggregation, which is why it is not in the containment
    // list below. The openings are absent there too, tied to their walls by voiding relations, and
    // so is the port, nested in its element.
    aggregate(storey, space);
    boundary = data->entityAddNew<pe::KxRelSpaceBoundary>();
    boundary->setName(std::string("boundary"));
    boundary->setRelatingSpace(pe::KxSpaceBoundarySelect(space));
    boundary->setRelatedBuildingElement(wallA);
    auto line = std::make_shared<geo::KxPolyline>();
    // The line follows the edge y = 0 of the space's box over its full width of 4; the last
    // argument leaves it open.
    line->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {4, 0, 0}}, false);
    auto curve = std::make_shared<kx::resource::geometricconstraint::KxConnectionCurveGeometry>();
    curve->setCurveOnRelatingElement(kx::resource::geometricconstraint::KxCurveOrEdgeCurve(
        std::shared_ptr<geo::KxBoundedCurve>(line)));
    boundary->setConnectionGeometry(curve);

    contain(storey, {wallA, window, wallB, slab, element});

    // Wall A is red.
    auto colour = std::make_shared<appearance::KxColourRgb>();
    colour->setRed(1.0);
    auto shading = std::make_shared<appearance::KxSurfaceStyleShading>();
    shading->setSurfaceColour(colour);
    auto style = std::make_shared<appearance::KxSurfaceStyle>();
    style->setStyles({appearance::KxSurfaceStyleElementSelect(shading)});
    auto styled = data->entityAddNew<appearance::KxStyledItem>();
    // The style hangs on the geometry item, not on the wall, so the very solid that setBody()
    // stored must be passed.
    styled->setItem(bodyItem(*wallA));
    styled->setStyles({style});
    // The setters above write the link from the styled item to the solid. This call comes after
    // them, when there is something for the inverse side to reflect.
    styled->updateInverseAttributes();
  }

  // Registers a new product in the data and places it relative to another one. The site passes
  // null for that, so its matrix stands alone; the matrices of the others add to those of the
  // products above them.
  template <typename Product>
  std::shared_ptr<Product> product(std::string const& name, std::shared_ptr<kx::core::kernel::KxProduct> const& relativeTo,
                                   _3d::Matrix const& placement) {
    auto made = data->entityAddNew<Product>();
    made->setName(name);
    made->setLocalPlacement(placement, relativeTo);
    return made;
  }

  void aggregate(std::shared_ptr<kx::core::kernel::KxObjectDefinition> const& whole,
                 std::shared_ptr<kx::core::kernel::KxObjectDefinition> const& part) {
    whole->aggregatesConnect(*data, part);
  }

  void contain(std::shared_ptr<pe::KxSpatialElement> const& structure,
               std::vector<std::shared_ptr<kx::core::kernel::KxProduct>> const& products) {
    // One relation holds the whole list, so a second call for the same structure would add another
    // relation instead of extending this one.
    auto containment = data->entityAddNew<pe::KxRelContainedInSpatialStructure>();
    containment->setRelatingStructure(structure);
    containment->setRelatedElements(products);
  }

  /// A representation of the given items in the context, given to the product
  /// (beside the representations it has).
  void addRepresentation(kx::core::kernel::KxProduct& target, std::shared_ptr<rep::KxRepresentationContext> context,
                         char const* identifier, std::vector<std::shared_ptr<geo::KxRepresentationItem>> items) {
    auto representation = data->entityAddNew<rep::KxShapeRepresentation>();
    representation->setContextOfItems(std::move(context));
    representation->setRepresentationIdentifier(std::string(identifier));
    // The type follows from the identifier: "Axis" gives a curve, and any other identifier is
    // taken for extruded solids.
    representation->setRepresentationType(std::string(std::string(identifier) == "Axis" ? "Curve3D" : "SweptSolid"));
    representation->setItems(std::move(items));
    auto shape = std::dynamic_pointer_cast<rep::KxProductDefinitionShape>(target.Representation());
    // A product without a shape of this class gets a new one. Wall A passes here twice: its body
    // creates the shape, and its axis then joins the same shape as the second representation.
    if (!shape) {
      shape = data->entityAddNew<rep::KxProductDefinitionShape>();
      target.setRepresentation(shape);
    }
    // The list is copied, extended and written back whole, so the change goes through the setter.
    auto representations = shape->Representations();
    representations.push_back(representation);
    shape->setRepresentations(representations);
  }

  void setBody(std::shared_ptr<kx::core::kernel::KxProduct> const& target, std::vector<Box> const& boxes) {
    std::vector<std::shared_ptr<geo::KxRepresentationItem>> items;
    // Makes one solid per box. The result is added beside what the product has, so a second call
    // would leave two "Body" representations rather than replace the first.
    for (auto const& b : boxes) items.push_back(boxSolid(b));
    addRepresentation(*target, body, "Body", std::move(items));
  }

  void addAxis(std::shared_ptr<kx::core::kernel::KxProduct> const& target, std::vector<_3d::Point> const& points) {
    auto line = std::make_shared<geo::KxPolyline>();
    line->setPoints(points, false);
    addRepresentation(*target, axis, "Axis", {line});
  }

  std::shared_ptr<pe::KxOpeningElement> opening(std::string const& name, std::shared_ptr<kx::core::kernel::KxProduct> const& wall,
                                                Box const& box) {
    // The unturned placement relative to the wall means that the box is given in the wall's
    // coordinates.
    auto made = product<pe::KxOpeningElement>(name, wall, _3d::Matrix());
    setBody(made, {box});
    auto voids = data->entityAddNew<pe::KxRelVoidsElement>();
    // The wall arrives as a product, but the relation takes an element; the cast gives null for a
    // product that is not one.
    voids->setRelatingBuildingElement(std::dynamic_pointer_cast<pe::KxElement>(wall));
    voids->setRelatedOpeningElement(made);
    return made;
  }

  static std::shared_ptr<geo::KxRepresentationItem> bodyItem(kx::core::kernel::KxProduct const& product) {
    // Takes the first item of the first representation without checks, so the product must have a
    // representation with an item, and the body must have been added before any axis.
    return product.Representation()->Representations().front()->Items().front();
  }

  // Initialised before the constructor's body runs, which adds its first entity through it.
  std::shared_ptr<kx::Data> data = std::make_shared<kx::Data>();
  std::shared_ptr<kx::core::kernel::KxProject> project;
  std::shared_ptr<rep::KxGeometricRepresentationSubContext> body, axis;
  std::shared_ptr<pe::KxSite> site;
  std::shared_ptr<pe::KxBuilding> building;
  std::shared_ptr<pe::KxBuildingStorey> storey;
  std::shared_ptr<kx::shared::buildingelements::KxWall> wallA, wallB;
  std::shared_ptr<pe::KxOpeningElement> openingA, openingB1, openingB2;
  std::shared_ptr<kx::shared::buildingelements::KxWindow> window;
  std::shared_ptr<kx::shared::buildingelements::KxSlab> slab;
  std::shared_ptr<pe::KxSpace> space;
  std::shared_ptr<pe::KxRelSpaceBoundary> boundary;
  std::shared_ptr<pe::KxDistributionElement> element;
  std::shared_ptr<kx::shared::buildingserviceelements::KxDistributionPort> port;

  // In the owner's coordinates. The openings reach through the wall's thickness.
  static constexpr Box wallBox{0, 0, 0, 5, 0.3, 3};
  // Each opening covers y from -0.1 to 0.4 against the wall's 0 to 0.3. It sticks out 0.1 on both
  // sides, so none of its end faces coincides with a wall face.
  static constexpr std::array<Box, 3> openingBoxes{{{1, -0.1, 0.5, 1, 0.5, 2}, {0.5, -0.1, 0.5, 1, 0.5, 2}, {3, -0.1, 0.5, 1, 0.5, 2}}};
  // The slab's top lies at the storey's level: its model z runs from 2.8 to 3, where the walls
  // begin.
  static constexpr Box slabBox{-1, -1, -0.2, 10, 10, 0.2};
  static constexpr Box spaceBox{0, 0, 0, 4, 4, 2.8};
  static constexpr Box elementBox{0, 0, 0, 0.5, 0.5, 0.5};
  /// Through-opening cross section times wall thickness.
  static double openingVolumeInWall() { return 1 * 2 * wallBox.dy; }
};

/// One handle per root; the host reads the root at startObject.
class Handles : public kx::ObjectInterfaceFactory {
public:
  class Handle : public kx::ObjectInterface {
  public:
    void set(std::shared_ptr<kx::KxBase> object) override { held = std::move(object); }
    // A raw pointer must belong to an object already owned by a shared pointer, since
    // shared_from_this() needs an owner to join. Null empties the handle.
    void set(kx::KxBase* object) override { held = object ? object->shared_from_this() : nullptr; }
    kx::KxBase* get() override { return held.get(); }
    kx::KxBase const* get() const override { return held.get(); }
    std::shared_ptr<kx::KxBase> held;
  };
  kx::ObjectInterface* objectInterface(std::shared_ptr<kx::core::kernel::KxRoot> root) const override {
    // The first request for a root creates an empty handle, which the caller fills through set();
    // later requests return the same one. The address stays valid while other roots are added,
    // because a map does not move its elements.
    return &handles[root.get()];
  }
  // Mutable because the interface's const method above adds entries on demand.
  mutable std::map<kx::core::kernel::KxRoot const*, Handle> handles;
};

/// A host that keeps, per started object, the face sets, lines and materials
/// it received, in model coordinates.
class RecordingHost : public draw::DrawInterfaceBase, public draw::DrawInterface {
public:
  RecordingHost() : DrawInterfaceBase(zol::math::CurveDiscretization(0.01, 8, 64)) {}

  // The entries of faceSets and materials correspond by index: polygonalFaceSet() appends to both
  // in the same call.
  struct Drawn {
    std::vector<draw::PolygonalFaceSetOpenGL> faceSets;
    std::vector<std::vector<_3d::Point>> lines;
    std::vector<std::shared_ptr<draw::Material const>> materials;  // one per face set
    std::vector<std::pair<std::string, _3d::Point>> texts;         // each with where its origin lands
  };

  /// The name of the started root ("" for a root without one), or "?" when none is open.
  std::string current() const { return open.empty() ? "?" : open.back(); }

  // Objects may nest, so the name goes on a stack and drawing is credited to the innermost one. A
  // null object, an empty handle and a nameless root all give the empty name; the casts pass null
  // through.
  void startObject(zol::generate::ObjectInterface const* object) override {
    auto const* handle = dynamic_cast<kx::ObjectInterface const*>(object);
    auto const* root = handle ? dynamic_cast<kx::core::kernel::KxRoot const*>(handle->get()) : nullptr;
    std::string name = root && root->Name() ? *root->Name() : std::string();
    log.push_back("start " + name);
    open.push_back(name);
  }
  void stopObject() override {
    // Logged before the pop, while current() still gives the object being closed. Each stop needs
    // an earlier start, as pop_back() requires a non-empty stack.
    log.push_back("stop " + current());
    open.pop_back();
  }
  bool boAttribute(zol::db::AttributeInterface const&) override { return true; }
  // The material stays in force until the next call; starting or stopping an object does not reset
  // it.
  void setMaterial(std::shared_ptr<draw::Material const> m) override { material = std::move(m); }
  std::shared_ptr<draw::Material const> getMaterial() const override { return material; }
  void setColor(draw::Color c) override { color = c; }
  draw::Color getColor() const override { return color; }

  void vTransformationSet(_3d::Matrix const& m) override { matrix = m; }
  _3d::Matrix const& transformationGet() const override { return matrix; }
  // Pre puts m on the left, so points go through m first and then through the matrix in force; any
  // other order applies m after it.
  void vTransformationMultiply(_3d::Matrix const& m, zol::math::MatrixMultiplyOrder order) override {
    matrix = order == zol::math::Pre ? m * matrix : matrix * m;
  }
  void vTransformationTranslate(_3d::Vector const& v, zol::math::MatrixMultiplyOrder order) override {
    vTransformationMultiply(translation(v.x, v.y, v.z), order);
  }
  void vTransformationTranslate(_3d::Point const& p, zol::math::MatrixMultiplyOrder order) override {
    vTransformationMultiply(translation(p.x, p.y, p.z), order);
  }
  using DrawInterfaceBase::vPolyline;
  void vPolyline(std::vector<_3d::Point> const& points) override {
    auto placed = points;
    // A copy is transformed because the caller's points are const. The matrix in force at this
    // moment is applied, so later changes do not touch lines already kept.
    matrix.transformInPlace(placed);
    drawn[current()].lines.push_back(std::move(placed));
  }
  // Plain polygons are dropped, in 3D and in 2D, so they appear in neither the bounds nor the
  // volumes.
  void vPolygon(std::vector<std::vector<_3d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  void vPolygon(std::vector<std::vector<_2d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  using DrawInterfaceBase::triangulatedFaceSet;
  // Rewrites triangles as polygons without holes and passes them on, so that the measures deal
  // with one form. Just points and triangles are carried over; the indices stay valid because the
  // points are moved as they are, and the transformation happens once, in the call at the end.
  void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& faceSet) override {
    draw::PolygonalFaceSetOpenGL polygons;
    polygons.points = std::move(faceSet.points);
    for (auto const& t : faceSet.triangles) polygons.faces.push_back({{t[0], t[1], t[2]}, {}});
    polygonalFaceSet(std::move(polygons));
  }
  void polygonalFaceSet(draw::PolygonalFaceSetOpenGL&& faceSet) override {
    // The set was handed over by rvalue, so its points can be changed in place before it is
    // stored.
    matrix.transformInPlace(faceSet.points);
    auto& mine = drawn[current()];
    mine.faceSets.push_back(std::move(faceSet));
    mine.materials.push_back(material);
  }
  void vTextLiteral(char const* text, std::size_t length) override {
    // The string is built from the given length, not up to a terminator. The matrix is applied to
    // (0, 0, 0) to find where the text starts.
    drawn[current()].texts.emplace_back(std::string(text, length), matrix.transform(_3d::Point{0, 0, 0}));
  }
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t) const override { return {}; }

  _3d::Matrix matrix;
  std::vector<std::string> log;
  std::vector<std::string> open;
  // Keyed by name, so objects with equal names share one entry; drawing outside any object lands
  // under "?".
  std::map<std::string, Drawn> drawn;
  std::shared_ptr<draw::Material const> material;
  draw::Color color{};
};

// --- Open CASCADE measures of drawn face sets ------------------------------------------

inline _3d::Vector newellNormal(std::vector<_3d::Point> const& points, std::vector<std::uint32_t> const& loop) {
  // Sums over the edges by Newell's method. The vector points to the side from which the loop runs
  // counterclockwise, and its length is twice the area: the unit square (0,0), (1,0), (1,1), (0,1)
  // gets 2 in z from its third edge and 0 from the others. Concave loops and collinear corners
  // need no special care.
  _3d::Vector n{0, 0, 0};
  for (std::size_t i = 0; i < loop.size(); ++i) {
    auto const& a = points[loop[i]];
    auto const& b = points[loop[(i + 1) % loop.size()]];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

inline TopoDS_Wire loopWire(std::vector<_3d::Point> const& points, std::vector<std::uint32_t> const& loop) {
  BRepBuilderAPI_MakePolygon polygon;
  for (auto index : loop) polygon.Add(gp_Pnt(points[index].x, points[index].y, points[index].z));
  // Adds the edge from the last point back to the first, so a loop does not repeat its first
  // index.
  polygon.Close();
  return polygon.Wire();
}

/// Each drawn face as a planar kernel face whose normal follows the face's
/// own winding (so an inward face stays inward); degenerate faces are left out.
inline std::vector<TopoDS_Face> kernelFaces(std::vector<draw::PolygonalFaceSetOpenGL> const& faceSets) {
  std::vector<TopoDS_Face> faces;
  for (auto const& set : faceSets)
    for (auto const& face : set.faces) {
      auto const n = newellNormal(set.points, face.outer);
      double const length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      // Must come before the division below: a zero length has no direction, and gp_Dir refuses a
      // null vector.
      if (face.outer.size() < 3 || length < 1e-12) continue;
      auto const& p = set.points[face.outer.front()];
      // The plane takes its normal from the loop itself, so the outer wire runs counterclockwise
      // about it and bounds the finite side.
      gp_Pln const plane(gp_Pnt(p.x, p.y, p.z), gp_Dir(n.x / length, n.y / length, n.z / length));
      BRepBuilderAPI_MakeFace make(plane, loopWire(set.points, face.outer), true);
      for (auto const& inner : face.inners) {
        auto wire = loopWire(set.points, inner);
        // A positive product with the outer normal means that both loops turn the same way. Holes
        // may thus arrive with either winding.
        auto const m = newellNormal(set.points, inner);
        // A hole runs against the outer loop.
        if (m.x * n.x + m.y * n.y + m.z * n.z > 0) wire.Reverse();
        make.Add(wire);
      }
      // A face the kernel cannot build is left out as well, so the result may hold fewer faces
      // than were drawn.
      if (make.IsDone()) faces.push_back(make.Face());
    }
  return faces;
}

/// The volume the faces enclose, by the kernel's volume integral over them as
/// they are oriented: negative when they point inwards.
inline double enclosedVolume(std::vector<draw::PolygonalFaceSetOpenGL> const& faceSets) {
  // The faces are gathered in a shell without being sewn together. The integral sums each face's
  // share, so edges need not be joined, but the faces must close the body for the sum to be its
  // volume.
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (auto const& face : kernelFaces(faceSets)) builder.Add(shell, face);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  GProp_GProps properties;
  BRepGProp::VolumeProperties(solid, properties);
  return properties.Mass();
}

/// How many faces do not point out of the reference solid: a point a little
/// outside a point of each face (along its normal) must lie outside the
/// reference, a point a little inside must lie inside.
inline int facesNotPointingOut(std::vector<draw::PolygonalFaceSetOpenGL> const& faceSets, TopoDS_Shape const& reference) {
  int wrong = 0;
  // The body must be thicker than this step behind each face, or the inner test point would come
  // out on the far side.
  double const step = 1e-3;
  for (auto const& face : kernelFaces(faceSets)) {
    // A point of the face: the centre of the first triangle of its mesh.
    BRepMesh_IncrementalMesh const mesh(face, 0.05);
    // Filled in by the call below but not applied to the nodes: faces from kernelFaces() are built
    // in model coordinates and carry no location.
    TopLoc_Location location;
    auto const triangulation = BRep_Tool::Triangulation(face, location);
    // A face that gave no triangles has no point to test and counts as wrong, so it cannot pass
    // unnoticed.
    if (triangulation.IsNull() || triangulation->NbTriangles() == 0) {
      ++wrong;
      continue;
    }
    int a, b, c;
    triangulation->Triangle(1).Get(a, b, c);
    // A triangle of the mesh lies within the face, even if the face is concave or has holes, where
    // the centre of the whole face might fall outside the material.
    gp_XYZ const centre = (triangulation->Node(a).XYZ() + triangulation->Node(b).XYZ() + triangulation->Node(c).XYZ()) / 3.0;
    gp_XYZ const normal = BRepAdaptor_Surface(face).Plane().Axis().Direction().XYZ();
    BRepClass3d_SolidClassifier const outside(reference, gp_Pnt(centre + normal * step), 1e-7);
    BRepClass3d_SolidClassifier const inside(reference, gp_Pnt(centre - normal * step), 1e-7);
    // Both points have to agree. A reversed face fails on both, and a face lying inside the
    // reference fails because its outer point is still in the material.
    if (outside.State() != TopAbs_OUT || inside.State() != TopAbs_IN) ++wrong;
  }
  return wrong;
}

/// The points of the face sets and lines, each coordinate's lower and upper bound.
inline std::array<double, 6> boundsOf(RecordingHost::Drawn const& drawn) {
  // The bounds start inverted so that the first point replaces all six. With nothing drawn they
  // stay that way, lower 1e300 above upper -1e300; texts are not counted.
  std::array<double, 6> b{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
  auto add = [&](_3d::Point const& p) {
    b = {std::min(b[0], p.x), std::min(b[1], p.y), std::min(b[2], p.z),
         std::max(b[3], p.x), std::max(b[4], p.y), std::max(b[5], p.z)};
  };
  for (auto const& set : drawn.faceSets)
    for (auto const& p : set.points) add(p);
  for (auto const& line : drawn.lines)
    for (auto const& p : line) add(p);
  return b;
}

/// A processor task that answers what `call` gives, on whichever thread runs it.
class CallTask : public kx::KxComplexGeometryTask {
public:
  explicit CallTask(std::function<double()> call) : m_call(std::move(call)) {}
  std::unique_ptr<kx::KxComplexGeometryTaskResult> process() const override {
    // The function runs here, when the task is processed, and not when it is created. What it
    // captured by reference must still exist then.
    return std::make_unique<kx::KxDoubleResult>(m_call());
  }

private:
  std::function<double()> m_call;
};

}  // namespace testsupport::generation
