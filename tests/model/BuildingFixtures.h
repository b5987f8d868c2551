#pragma once
// Small buildings for the model utilities and the geometry reducers: a
// project with a body context and one storey, walls that are extruded boxes
// placed in the storey, openings voiding them, styles and layers on items.
// Every object made here is entered into the model and remembered, so tests
// can walk all of them after an operation rewrote the model.

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include "ExtrudedItems.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRoot.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Data.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Shared/Building Elements/KxWall.h"
#include "Utilities/PolygonTarget.h"

namespace buildingfixtures {

using namespace zol::kx;
namespace _3d = zol::math::_3d;
using ItemPtr = std::shared_ptr<resource::geometry::KxRepresentationItem>;
using core::productextension::KxBuildingStorey;
using core::productextension::KxOpeningElement;
using resource::representation::KxShapeRepresentation;
using shared::buildingelements::KxWall;

inline KxParams const& fineParams() {
  static KxParams const params(zol::math::CurveDiscretization{0.001, 16, 256});
  return params;
}

struct Building {
  std::shared_ptr<Data> model = std::make_shared<Data>();
  std::shared_ptr<core::kernel::KxProject> project;
  std::shared_ptr<resource::representation::KxRepresentationContext> context;
  std::shared_ptr<KxBuildingStorey> storey;
  /// Everything made, in the order made.
  std::vector<std::shared_ptr<KxBase>> made;

  template <typename T>
  std::shared_ptr<T> add(std::shared_ptr<T> object) {
    model->entityAdd(object, false);
    made.push_back(object);
    return object;
  }
  template <typename T>
  std::shared_ptr<T> make() {
    return add(std::make_shared<T>());
  }

  Building() {
    project = make<core::kernel::KxProject>();
    project->setGlobalId(zol::Guid::generate());
    context = project->representationContextGetOrAdd(*model, core::kernel::KxProject::ContextType::Model, "Body",
                                                     resource::representation::KxGeometricProjectionEnum::NOTDEFINED);
    storey = make<KxBuildingStorey>();
    storey->setGlobalId(zol::Guid::generate());
    project->aggregatesConnect(*model, storey);
    storey->setLocalPlacement(_3d::Matrix(), nullptr);
  }

  /// The box [x0, x0 + dx] x [y0, y0 + dy] x [z0, z0 + dz] as an extruded rectangle.
  std::shared_ptr<resource::geometricmodel::KxExtrudedAreaSolid> box(_3d::Point low, double dx, double dy, double dz) {
    return testsupport::boxSolid({low.x, low.y, low.z, dx, dy, dz}, [this](auto object) { return add(object); });
  }

  std::shared_ptr<KxShapeRepresentation> body(std::vector<ItemPtr> items, char const* identifier = "Body") {
    auto representation = make<KxShapeRepresentation>();
    representation->setContextOfItems(context);
    representation->setRepresentationIdentifier(std::string(identifier));
    representation->setRepresentationType(std::string("SweptSolid"));
    representation->setItems(std::move(items));
    return representation;
  }

  /// A product with the representations, placed at `origin` in the storey.
  template <typename Product>
  std::shared_ptr<Product> product(_3d::Point origin,
                                   std::vector<std::shared_ptr<resource::representation::KxRepresentation>> reps) {
    auto made = make<Product>();
    made->setGlobalId(zol::Guid::generate());
    auto shape = make<resource::representation::KxProductDefinitionShape>();
    shape->setRepresentations(std::move(reps));
    made->setRepresentation(shape);
    made->setLocalPlacement(_3d::Matrix(origin, {1, 0, 0}, {0, 0, 1}), storey);
    return made;
  }

  /// Contains the elements in the storey through one new relationship.
  void contain(std::vector<std::shared_ptr<core::kernel::KxProduct>> elements) {
    auto relation = make<core::productextension::KxRelContainedInSpatialStructure>();
    relation->setGlobalId(zol::Guid::generate());
    relation->setRelatingStructure(storey);
    relation->setRelatedElements(std::move(elements));
  }

  void voids(std::shared_ptr<core::productextension::KxElement> element, std::shared_ptr<KxOpeningElement> opening) {
    auto relation = make<core::productextension::KxRelVoidsElement>();
    relation->setGlobalId(zol::Guid::generate());
    relation->setRelatingBuildingElement(std::move(element));
    relation->setRelatedOpeningElement(std::move(opening));
  }

  /// A styled item with one surface style on the item; the style is returned.
  std::shared_ptr<resource::presentationappearance::KxSurfaceStyle> style(ItemPtr const& item) {
    auto surface = make<resource::presentationappearance::KxSurfaceStyle>();
    auto styled = make<resource::presentationappearance::KxStyledItem>();
    styled->setStyles({surface});
    styled->setItem(item);
    return surface;
  }

  std::shared_ptr<resource::presentationorganization::KxPresentationLayerAssignment> layer(std::vector<ItemPtr> items) {
    auto assignment = add(std::make_shared<resource::presentationorganization::KxPresentationLayerAssignment>(
        "Layer", "", ""));
    std::vector<resource::presentationorganization::KxLayeredItem> entries(items.begin(), items.end());
    assignment->setAssignedItems(std::move(entries));
    return assignment;
  }

  /// A wall 5 x 0.2 x 3 at `origin` with one box item, contained in the storey;
  /// with an opening 1 x 0.2 x 2 at 1 along x when asked.
  std::shared_ptr<KxWall> wall(_3d::Point origin, bool withOpening) {
    auto made = product<KxWall>(origin, {body({box({0, 0, 0}, 5, 0.2, 3)})});
    contain({made});
    if (withOpening) {
      auto opening = product<KxOpeningElement>({origin.x + 1, origin.y, origin.z},
                                               {body({box({0, -0.1, 0}, 1, 0.4, 2)})});
      voids(made, opening);
    }
    return made;
  }
};

/// The items of the body representations of a product.
inline std::vector<ItemPtr> bodyItems(core::kernel::KxProduct const& product) {
  std::vector<ItemPtr> items;
  if (!product.Representation()) return items;
  for (auto const& representation : product.Representation()->Representations())
    if (representation && representation->RepresentationIdentifier() == std::string("Body"))
      items.insert(items.end(), representation->Items().begin(), representation->Items().end());
  return items;
}

/// The volume the item encloses: for a polygonal face set by the divergence
/// theorem over its faces (negative when they face inwards), for any other
/// item the solid kernel's volume of its shapes, or, for an item that has
/// none (a swept disk), of the solid sewn from what it draws.
inline double signedVolume(resource::geometry::KxRepresentationItem const& item) {
  if (item.isOfClass<resource::geometricmodel::KxPolygonalFaceSet>()) {
    double volume = 0.0;
    static_cast<resource::geometricmodel::KxPolygonalFaceSet const&>(item).forEachPolygon(
        [&](resource::geometricmodel::KxPolygonalFaceSet::PolygonLoops const& loops) {
          double ax = 0, ay = 0, az = 0;
          for (auto const& loop : loops)
            for (std::size_t i = 0; i < loop.size(); ++i) {
              auto const& a = loop[i];
              auto const& b = loop[(i + 1) % loop.size()];
              ax += (a.y - b.y) * (a.z + b.z);
              ay += (a.z - b.z) * (a.x + b.x);
              az += (a.x - b.x) * (a.y + b.y);
            }
          auto const& p = loops.front().front();
          volume += (p.x * ax + p.y * ay + p.z * az) / 6.0;
        });
    return volume;
  }
  auto shapes = item.ocRepresentation(fineParams());
  if (shapes.empty()) {
    utilities::PolygonTarget target(fineParams().curveDiscretization());
    item.draw(KxDrawParams(target));
    shapes = target.getFaceSet()->ocRepresentation(fineParams());
  }
  double volume = 0.0;
  for (auto const& shape : shapes) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    volume += props.Mass();
  }
  return volume;
}

inline double bodyVolume(core::kernel::KxProduct const& product) {
  double volume = 0.0;
  for (auto const& item : bodyItems(product)) volume += signedVolume(*item);
  return volume;
}

/// What a walk over the model finds wrong: objects it holds that nothing
/// holds (apart from roots, styled items, layers and the objects the caller
/// names, which stand alone), and objects still referenced that the model
/// held before and holds no more.
struct Integrity {
  std::vector<std::string> orphans;
  std::vector<std::string> dangling;
};

inline Integrity walk(Building const& building, std::set<KxBase const*> const& heldBefore,
                      std::set<KxBase const*> const& standing = {}) {
  Data& model = *building.model;
  std::set<std::shared_ptr<KxBase>> candidates(building.made.begin(), building.made.end());
  auto const connected = Data::getAllReferencedEntitiesNonConst(building.project);
  candidates.insert(connected.begin(), connected.end());
  std::vector<std::shared_ptr<KxBase>> held;
  for (auto const& object : candidates)
    if (model.hasEntity(*object)) held.push_back(object);

  std::set<KxBase const*> referenced;
  std::vector<std::shared_ptr<KxBase>> stack;
  for (auto const& object : held)
    if (object->isOfClass<core::kernel::KxRoot>() ||
        object->isOfClass<resource::presentationappearance::KxStyledItem>() ||
        object->isOfClass<resource::presentationorganization::KxPresentationLayerAssignment>() ||
        standing.count(object.get()))
      stack.push_back(object);
  std::set<KxBase const*> seen;
  Integrity found;
  while (!stack.empty()) {
    auto const object = stack.back();
    stack.pop_back();
    if (!seen.insert(object.get()).second) continue;
    object->forEachEntity(
        [&](std::shared_ptr<KxBase> const& target, zol::object::PropertyId const&) {
          if (!target) return;
          referenced.insert(target.get());
          if (heldBefore.count(target.get()) && !model.hasEntity(*target))
            found.dangling.push_back(std::string(object->className()) + " -> " + target->className());
          stack.push_back(target);
        },
        false);
  }
  for (auto const& object : held) {
    if (object->isOfClass<core::kernel::KxRoot>() ||
        object->isOfClass<resource::presentationappearance::KxStyledItem>() ||
        object->isOfClass<resource::presentationorganization::KxPresentationLayerAssignment>() ||
        standing.count(object.get()))
      continue;
    if (!referenced.count(object.get())) found.orphans.push_back(object->className());
  }
  return found;
}

inline std::set<KxBase const*> heldObjects(Building const& building) {
  std::set<KxBase const*> held;
  for (auto const& object : building.made)
    if (building.model->hasEntity(*object)) held.insert(object.get());
  return held;
}

}  // namespace buildingfixtures
