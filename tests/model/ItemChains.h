#pragma once
// Items that refer to items, for the item-walk test and its stack bench: the
// pieces (a map of items, a mapped item of a map, a boolean result, a
// composite curve's segment) and chains of them nested to any depth, each
// ending in the 2 x 1 x 1 box at the origin (or its rectangle, for curves
// and profiles).

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "ExtrudedItems.h"
#include "Resource/Geometric Model/KxBooleanOperand.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxMappedItem.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxCompositeProfileDef.h"
#include "Resource/Representation/KxShapeRepresentation.h"

namespace testsupport::chains {

namespace geo = zol::kx::resource::geometry;
namespace gm = zol::kx::resource::geometricmodel;
using ItemPtr = std::shared_ptr<geo::KxRepresentationItem>;

/// The box each chain of solids ends in.
inline constexpr Box chainEnd{0, 0, 0, 2, 1, 1};

inline std::shared_ptr<geo::KxRepresentationMap> mapOf(std::vector<ItemPtr> items) {
  auto representation = std::make_shared<zol::kx::resource::representation::KxShapeRepresentation>();
  representation->setItems(std::move(items));
  auto map = std::make_shared<geo::KxRepresentationMap>();
  map->setMappedRepresentation(std::move(representation));
  map->setMappingOrigin(geo::KxAxis2Placement(std::make_shared<geo::KxAxis2Placement3D>(zol::math::_3d::Matrix())));
  return map;
}

/// The map placed where it is.
inline std::shared_ptr<geo::KxMappedItem> mappedItemOf(std::shared_ptr<geo::KxRepresentationMap> map) {
  auto item = std::make_shared<geo::KxMappedItem>();
  item->setMappingSource(std::move(map));
  auto target = std::make_shared<geo::KxCartesianTransformationOperator3D>();
  target->setLocalOrigin(std::make_shared<geo::KxCartesianPoint>(zol::math::_3d::Point{0, 0, 0}));
  item->setMappingTarget(std::move(target));
  return item;
}

inline std::shared_ptr<gm::KxBooleanResult> booleanOf(gm::KxBooleanOperator::Enum op, gm::KxBooleanOperand first,
                                                      gm::KxBooleanOperand second) {
  auto result = std::make_shared<gm::KxBooleanResult>();
  result->setOperator(op);
  result->setFirstOperand(std::move(first));
  result->setSecondOperand(std::move(second));
  return result;
}

inline std::shared_ptr<geo::KxCompositeCurveSegment> segmentOf(std::shared_ptr<geo::KxCurve> parent) {
  auto segment = std::make_shared<geo::KxCompositeCurveSegment>();
  segment->setTransition(geo::KxTransitionCode::CONTINUOUS);
  segment->setSameSense(true);
  segment->setParentCurve(std::move(parent));
  return segment;
}

/// `count` mapped items each mapping the next, `item` at the end.
inline ItemPtr mappedItemsOver(ItemPtr item, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) item = mappedItemOf(mapOf({std::move(item)}));
  return item;
}

/// `count` boolean results each taking the next as its first operand and, as
/// its second, a box inside chainEnd; `solid` at the end.
inline std::shared_ptr<gm::KxBooleanResult> booleansOver(gm::KxBooleanOperator::Enum op,
                                                         std::shared_ptr<gm::KxSolidModel> solid, std::size_t count) {
  std::shared_ptr<gm::KxSolidModel> const inside = boxSolid({0.5, 0.25, 0.25, 0.5, 0.5, 0.5});
  gm::KxBooleanOperand next(std::move(solid));
  std::shared_ptr<gm::KxBooleanResult> result;
  for (std::size_t i = 0; i < count; ++i) {
    result = booleanOf(op, next, gm::KxBooleanOperand(inside));
    next = gm::KxBooleanOperand(result);
  }
  return result;
}

/// The same with chainEnd at the end.
inline std::shared_ptr<gm::KxBooleanResult> booleanChain(gm::KxBooleanOperator::Enum op, std::size_t count) {
  return booleansOver(op, boxSolid(chainEnd), count);
}

/// `count` composite curves each the parent of the next's only segment,
/// `curve` at the end.
inline std::shared_ptr<geo::KxCurve> compositeCurvesOver(std::shared_ptr<geo::KxCurve> curve, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    auto composite = std::make_shared<geo::KxCompositeCurve>();
    composite->setSegments({segmentOf(std::move(curve))});
    curve = std::move(composite);
  }
  return curve;
}

/// chainEnd as the extrusion of a profile whose outer curve is `count`
/// composite curves over its closed rectangle.
inline std::shared_ptr<gm::KxExtrudedAreaSolid> outlinedByCompositeCurves(std::size_t count) {
  auto rectangle = std::make_shared<geo::KxPolyline>();
  double const x = chainEnd.dx, y = chainEnd.dy;
  rectangle->setPoints(std::vector<zol::math::_2d::Point>{{0, 0}, {x, 0}, {x, y}, {0, y}}, true);
  auto profile = std::make_shared<zol::kx::resource::profile::KxArbitraryClosedProfileDef>();
  profile->setOuterCurve(compositeCurvesOver(std::move(rectangle), count));
  return extrusion(std::move(profile), {0, 0, 1}, chainEnd.dz);
}

/// chainEnd as the extrusion of `count` composite profiles, each the only
/// member of the next, over its rectangle.
inline std::shared_ptr<gm::KxExtrudedAreaSolid> outlinedByCompositeProfiles(std::size_t count) {
  auto solid = boxSolid(chainEnd);
  std::shared_ptr<zol::kx::resource::profile::KxProfileDef> profile = solid->SweptArea();
  for (std::size_t i = 0; i < count; ++i) {
    auto composite = std::make_shared<zol::kx::resource::profile::KxCompositeProfileDef>();
    composite->setProfiles({std::move(profile)});
    profile = std::move(composite);
  }
  solid->setSweptArea(std::move(profile));
  return solid;
}

}  // namespace testsupport::chains
