/*
 * Builds one connected project and offers helpers to read the trees made from it. The member
 * initializers of the struct create the entities, then its constructor links them through
 * relationship objects added to the same model. `record` passes the shared model and draw status
 * to a tree factory, so what a test switches through a node can be read back from `status`.
 * `child` and `childNames` then walk the finished tree, and `entityOf` leads from a node back to
 * an entity that can be compared with the members here.
 */
#pragma once
// A small project for the browsing trees' tests: site, building, three
// storeys placed out of order, spaces, walls and a slab contained in a storey,
// an opening filled by a door, a space boundary of the hall, a spatial zone
// referencing the hall, groups and systems, a wall type, contexts and declarations.

#include <memory>
#include <string>
#include <vector>

#include "Core/Kernel/KxGroup.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxPropertySetTemplate.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelFillsElement.h"
#include "Core/Product Extension/KxRelReferencedInSpatialStructure.h"
#include "Core/Product Extension/KxRelSpaceBoundary.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSite.h"
#include "Core/Product Extension/KxSpace.h"
#include "Core/Product Extension/KxSpatialZone.h"
#include "Data.h"
#include "KxDrawStatus.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Shared/Building Elements/KxDoor.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallStandardCase.h"
#include "Shared/Building Elements/KxWallType.h"
#include "Shared/Building Service Elements/KxDistributionSystem.h"
#include "Tree/KxTreeFactory.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace treetest {

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using namespace zol::kx::core::productextension;
using namespace zol::kx::shared::buildingelements;
using zol::kx::resource::representation::KxGeometricRepresentationContext;
using zol::kx::resource::representation::KxGeometricRepresentationSubContext;
using zol::kx::shared::buildingserviceelements::KxDistributionSystem;
using zol::kx::shared::buildingserviceelements::KxDistributionSystemEnum;

template <typename T>
std::shared_ptr<T> add(Data& model) {
  return model.entityAddNew<T>();
}

// The parts are taken as base class pointers, so one list can mix classes. They are stored in the
// order given.
inline void aggregate(Data& model, std::shared_ptr<KxObjectDefinition> whole,
                      std::vector<std::shared_ptr<KxObjectDefinition>> parts) {
  auto relation = add<KxRelAggregates>(model);
  relation->setRelatingObject(std::move(whole));
  relation->setRelatedObjects(std::move(parts));
}

// A group can itself be a member of another group, which is how nested groups and membership loops
// are built.
inline void assignToGroup(Data& model, std::shared_ptr<KxGroup> group,
                          std::vector<std::shared_ptr<KxObjectDefinition>> members) {
  auto relation = add<KxRelAssignsToGroup>(model);
  relation->setRelatingGroup(std::move(group));
  relation->setRelatedObjects(std::move(members));
}

struct TreeModel {
  // Must stay ahead of the entities: members are initialized in the order of declaration, and the
  // entity initializers below dereference this pointer.
  std::shared_ptr<Data> model = std::make_shared<Data>();
  std::shared_ptr<DrawStatus> status = std::make_shared<DrawStatus>();
  std::shared_ptr<KxProject> project = add<KxProject>(*model);
  std::shared_ptr<KxSite> site = add<KxSite>(*model);
  std::shared_ptr<KxBuilding> building = add<KxBuilding>(*model);
  std::shared_ptr<KxBuildingStorey> high = add<KxBuildingStorey>(*model);
  std::shared_ptr<KxBuildingStorey> ground = add<KxBuildingStorey>(*model);
  std::shared_ptr<KxBuildingStorey> middle = add<KxBuildingStorey>(*model);
  std::shared_ptr<KxSpace> kitchen = add<KxSpace>(*model);
  std::shared_ptr<KxSpace> hall = add<KxSpace>(*model);
  std::shared_ptr<KxWall> wallA = add<KxWall>(*model);
  std::shared_ptr<KxSlab> slab = add<KxSlab>(*model);
  std::shared_ptr<KxWallStandardCase> wallB = add<KxWallStandardCase>(*model);
  std::shared_ptr<KxWall> upperWall = add<KxWall>(*model);
  std::shared_ptr<KxOpeningElement> opening = add<KxOpeningElement>(*model);
  std::shared_ptr<KxDoor> door = add<KxDoor>(*model);
  // Kept as a member although it is a relationship, because the instance tree shows it as a node
  // and tests compare against it.
  std::shared_ptr<KxRelSpaceBoundary> boundary = add<KxRelSpaceBoundary>(*model);
  std::shared_ptr<KxSpatialZone> zone = add<KxSpatialZone>(*model);
  std::shared_ptr<KxWallType> wallType = add<KxWallType>(*model);
  std::shared_ptr<KxGroup> plainGroup = add<KxGroup>(*model);
  std::shared_ptr<KxDistributionSystem> ventilation = add<KxDistributionSystem>(*model);
  std::shared_ptr<KxDistributionSystem> electrical = add<KxDistributionSystem>(*model);
  std::shared_ptr<KxGroup> circuitGroup = add<KxGroup>(*model);  // a member of the electrical system
  std::shared_ptr<KxGeometricRepresentationContext> context = add<KxGeometricRepresentationContext>(*model);
  std::shared_ptr<KxGeometricRepresentationSubContext> body = add<KxGeometricRepresentationSubContext>(*model);
  std::shared_ptr<KxGeometricRepresentationSubContext> axis = add<KxGeometricRepresentationSubContext>(*model);
  std::shared_ptr<KxPropertySetTemplate> psetTemplate = add<KxPropertySetTemplate>(*model);

  TreeModel() {
    aggregate(*model, project, {site});
    aggregate(*model, site, {building});
    // Neither created nor listed by height, so a tree showing ground, middle, high must have
    // sorted them.
    aggregate(*model, building, {high, ground, middle});
    // Only two storeys get a placement, at z = 6 and z = 3. The ground storey has none and has to
    // count as 0 to come first.
    high->setLocalPlacement(zol::math::_3d::Matrix({0, 0, 6}, {1, 0, 0}, {0, 0, 1}), nullptr);
    middle->setLocalPlacement(zol::math::_3d::Matrix({0, 0, 3}, {1, 0, 0}, {0, 0, 1}), nullptr);
    // Both are spaces, so they end up under a single class node, kitchen before hall.
    aggregate(*model, ground, {kitchen, hall});

    auto contained = add<KxRelContainedInSpatialStructure>(*model);
    contained->setRelatingStructure(ground);
    // The slab stands between the walls and the walls differ in exact class, so the order of the
    // class nodes shows both rules: IfcWall, IfcSlab, IfcWallStandardCase.
    contained->setRelatedElements({wallA, slab, wallB});
    auto upper = add<KxRelContainedInSpatialStructure>(*model);
    upper->setRelatingStructure(high);
    // This wall is held by another storey than the rest, so it must stay visible when the ground
    // storey is switched off.
    upper->setRelatedElements({upperWall});

    // Two relationships make the chain from wall A to the opening to the door. No storey contains
    // the door directly, so in the instance tree it is reached only through the opening, and
    // switching the wall switches it too.
    auto voids = add<KxRelVoidsElement>(*model);
    voids->setRelatingBuildingElement(wallA);
    voids->setRelatedOpeningElement(opening);
    auto fills = add<KxRelFillsElement>(*model);
    fills->setRelatingOpeningElement(opening);
    fills->setRelatedBuildingElement(door);

    boundary->setRelatingSpace(KxSpaceBoundarySelect(hall));
    boundary->setRelatedBuildingElement(wallA);

    // The hall can now be reached in two ways: as a part of the ground storey and as content of
    // the zone that this storey references. This lets a test check that the second node is not
    // expanded and that a search by entity finds the first one.
    auto referenced = add<KxRelReferencedInSpatialStructure>(*model);
    referenced->setRelatingStructure(ground);
    // The select is built from a product pointer, hence the conversion to the base class first.
    referenced->setRelatedElements({KxSpatialReferenceSelect(std::shared_ptr<KxProduct>(zone))});
    auto zoneContent = add<KxRelReferencedInSpatialStructure>(*model);
    zoneContent->setRelatingStructure(zone);
    zoneContent->setRelatedElements({KxSpatialReferenceSelect(std::shared_ptr<KxProduct>(hall))});

    auto typing = add<KxRelDefinesByType>(*model);
    typing->setRelatingType(wallType);
    // One type for walls of two classes, while the upper wall stays untyped. In the type tree the
    // IfcWall node therefore has two children: the type node with walls A and B, and the upper
    // wall by itself.
    typing->setRelatedObjects({wallA, wallB});

    // Ventilation was created before electrical, but in the group tree it comes after it, so
    // creation order cannot pass for the expected order by type.
    ventilation->setPredefinedType(KxDistributionSystemEnum::VENTILATION);
    electrical->setPredefinedType(KxDistributionSystemEnum::ELECTRICAL);
    assignToGroup(*model, electrical, {circuitGroup, door});
    // Wall A is in the electrical system only by way of this inner group. Switching the system off
    // must go down two levels to reach it, and must leave the slab of the plain group alone.
    assignToGroup(*model, circuitGroup, {wallA});
    assignToGroup(*model, plainGroup, {slab});

    context->setContextIdentifier(std::string("3D"));
    // Each pair copies a shared pointer and not the entity, so the setters change the same
    // contexts that the members `body` and `axis` refer to.
    for (auto const& [sub, name] : {std::pair{body, "Body"}, std::pair{axis, "Axis"}}) {
      sub->setContextIdentifier(std::string(name));
      sub->setParentContext(context);
    }

    auto declares = add<KxRelDeclares>(*model);
    declares->setRelatingContext(project);
    // The wall type is an object definition and the template a property definition, so the project
    // type tree must show the first and leave out the second.
    declares->setRelatedDefinitions({KxDefinitionSelect(std::shared_ptr<KxObjectDefinition>(wallType)),
                                     KxDefinitionSelect(std::shared_ptr<KxPropertyDefinition>(psetTemplate))});
  }

  // Each call hands out the same model and status, so trees of different kinds made from one
  // TreeModel see each other's visibility changes.
  tree::KxDataWithHeaderInfo record(std::string name) const { return {std::move(name), model, status, nullptr}; }
};

/// The names of a node's children.
inline std::vector<std::string> childNames(zol::node::NodeInterface& node) {
  std::vector<std::string> names;
  tree::forEachChildNode(node, [&](zol::node::NodeInterface& child) {
    auto const* library = dynamic_cast<tree::NodeBase const*>(&child);
    // A node of a foreign class still gets an entry, so the positions in the list match the child
    // indices.
    names.push_back(library ? library->sName() : "?");
  });
  return names;
}

/// Child i of a node, as a library node.
inline tree::NodeBase& child(zol::node::NodeInterface& node, std::size_t index) {
  auto* parent = dynamic_cast<zol::node::NodeParentInterface*>(&node);
  // A node that can have no children, an index past the end and a child of a foreign class all end
  // as null here and throw below, so a wrong path fails with its index and not by using a null
  // pointer.
  auto* found = parent ? dynamic_cast<tree::NodeBase*>(parent->pChildNodeFromInd(index)) : nullptr;
  if (!found) throw std::out_of_range("no child " + std::to_string(index));
  return *found;
}

/// The entity of an entity node, else null.
inline KxBase const* entityOf(zol::node::NodeInterface const& node) {
  auto const* entity = dynamic_cast<tree::NodeEntity const*>(&node);
  // Null means either a node of another kind or an entity node that holds no entity; the result
  // does not tell them apart.
  return entity ? entity->entity().get() : nullptr;
}

}  // namespace treetest
