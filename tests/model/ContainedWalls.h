/*
 * Builds a small object graph with setters alone: a storey with its placement, one geometric
 * context shared by the wall shapes, and one relationship that lists the walls. Identity comes
 * from numberedGuid, which turns a counter into a GlobalId: 0 for the storey, 1 for the
 * relationship and i + 2 for wall i, so nothing depends on random state. The objects are not
 * entered into a Data model here. The caller receives the relationship as the result and the walls
 * through the vector it passes in.
 */
#pragma once
// A storey of walls for comparisons of whole models, in tests and benches:
// built twice with the same numbers, two storeys are equal object for object.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include "ExtrudedItems.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Core/Id/Guid.h"

namespace testsupport {

/// The GlobalId "0000000n-0000-..." for the number n - 1: the same on every call.
inline zol::Guid numberedGuid(std::size_t number) {
  // The number is written in hexadecimal after adding 1, so 0 gives 00000001 and 9 gives 0000000a.
  // The 36 characters and the terminator fit into the 40 bytes. %08zx pads but does not shorten,
  // so the number must stay below 0xffffffff to keep the GUID form.
  char text[40];
  std::snprintf(text, sizeof text, "%08zx-0000-0000-0000-000000000000", number + 1);
  zol::Guid id;
  id.boSet(text);
  return id;
}

namespace containedwalls {
namespace geometry = zol::kx::resource::geometry;

inline std::shared_ptr<geometry::KxCartesianPoint> point3d(double x, double y, double z) {
  auto point = std::make_shared<geometry::KxCartesianPoint>();
  point->setCoordinates({{x, y, z}, 3});
  return point;
}

inline std::shared_ptr<geometry::KxDirection> direction(double x, double y, double z) {
  auto result = std::make_shared<geometry::KxDirection>();
  result->setDirectionRatios({{x, y, z}, 3});
  return result;
}

// Z points up and X along the x axis, so the placement only shifts and never rotates. Point and
// directions are new objects on each call; no two placements share them.
inline std::shared_ptr<geometry::KxAxis2Placement3D> axes(double x, double y, double z) {
  auto placement = std::make_shared<geometry::KxAxis2Placement3D>();
  placement->setLocation(point3d(x, y, z));
  placement->setAxis(direction(0, 0, 1));
  placement->setRefDirection(direction(1, 0, 0));
  return placement;
}
}  // namespace containedwalls

/// A storey of walls, each placed along the x axis with a 4 x 0.2 x 3 body,
/// and the relationship that contains them all in the storey; the walls are
/// also appended to `walls`. Every GlobalId is numbered.
inline std::shared_ptr<zol::kx::core::productextension::KxRelContainedInSpatialStructure> containedWalls(
    std::size_t wallCount, std::vector<std::shared_ptr<zol::kx::shared::buildingelements::KxWall>>& walls) {
  using namespace containedwalls;
  namespace representation = zol::kx::resource::representation;
  using zol::kx::resource::geometricconstraint::KxLocalPlacement;
  auto storey = std::make_shared<zol::kx::core::productextension::KxBuildingStorey>();
  storey->setGlobalId(numberedGuid(0));
  auto storeyPlacement = std::make_shared<KxLocalPlacement>();
  storeyPlacement->setRelativePlacement(geometry::KxAxis2Placement(axes(0, 0, 3)));
  storey->setObjectPlacement(storeyPlacement);
  auto context = std::make_shared<representation::KxGeometricRepresentationContext>();
  context->setContextType("Model");
  context->setCoordinateSpaceDimension(3);
  context->setWorldCoordinateSystem(geometry::KxAxis2Placement(axes(0, 0, 0)));
  auto relation = std::make_shared<zol::kx::core::productextension::KxRelContainedInSpatialStructure>();
  relation->setGlobalId(numberedGuid(1));
  relation->setRelatingStructure(storey);
  std::vector<std::shared_ptr<zol::kx::core::kernel::KxProduct>> products;
  for (std::size_t i = 0; i < wallCount; ++i) {
    auto wall = std::make_shared<zol::kx::shared::buildingelements::KxWall>();
    // Numbers 0 and 1 are taken by the storey and the relationship, so wall 0 is number 2 and its
    // GlobalId starts with 00000003.
    wall->setGlobalId(numberedGuid(i + 2));
    wall->setName("Wall");
    auto placement = std::make_shared<KxLocalPlacement>();
    placement->setPlacementRelTo(storeyPlacement);
    // The step equals the wall length of 4, so walls stand end to end: wall 2 starts at x = 8. The
    // shift is relative to the storey placement, which adds the height of 3.
    placement->setRelativePlacement(geometry::KxAxis2Placement(axes(4.0 * static_cast<double>(i), 0, 0)));
    wall->setObjectPlacement(placement);
    auto body = boxSolid({0, 0, 0, 4.0, 0.2, 3.0});
    auto shape = std::make_shared<representation::KxShapeRepresentation>();
    shape->setContextOfItems(context);
    shape->setRepresentationIdentifier("Body");
    shape->setRepresentationType("SweptSolid");
    shape->setItems({body});
    auto definition = std::make_shared<representation::KxProductDefinitionShape>();
    definition->setRepresentations({shape});
    wall->setRepresentation(definition);
    products.push_back(wall);
    // Must follow the push into products: the move leaves wall empty. Walls already in the vector
    // stay.
    walls.push_back(std::move(wall));
  }
  relation->setRelatedElements(std::move(products));
  return relation;
}

}  // namespace testsupport
