// A product's placement (its matrix and placing it by a matrix) and the
// storey it stands on.

#include "Core/Kernel/KxProduct.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>

#include "Core/Kernel/KernelReportTexts.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxTypeProduct.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSpatialElement.h"
#include "Data.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxGeometricSet.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxSweptAreaSolid.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Profile/KxProfileDef.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/Epsilon.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductRepresentation.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Resource/Geometric Constraint/KxObjectPlacement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"

namespace zol::kx::core::kernel {
namespace {
using productextension::KxBuildingStorey;
using productextension::KxSpatialElement;
using resource::geometricconstraint::KxLocalPlacement;

/// Whether `placement` also places a live product other than `product`.
bool productPlacementPlacesOthers(KxLocalPlacement const& placement, KxProduct const& product) {
  // The entries are weak links, so a product that no longer exists does not count as a user.
  // Products are told apart by address, and the first other one found settles the answer.
  for (auto const& entry : placement.PlacesObject()) {
    auto const placed = entry.lock();
    if (placed && placed.get() != &product) return true;
  }
  return false;
}

/// Climbs from `start` through the wholes of aggregations while they are
/// spatial elements, up to the first storey. A chain of aggregations that
/// comes back on itself ends without a storey.
std::shared_ptr<KxBuildingStorey const> storeyUpFromSpatialElement(std::shared_ptr<KxObjectDefinition const> start) {
  // An empty start, or one that is no spatial element, gives nothing; a start that is itself a
  // storey is returned without climbing. From a space aggregated in a storey, the first round
  // passes the space and the second returns the storey.
  std::set<KxObjectDefinition const*> passed;
  // The insertion yields false for an object already passed, which ends the loop. There is no step
  // expression: the last line of the body moves `current` up to the whole.
  for (auto current = std::move(start); current && passed.insert(current.get()).second;) {
    if (!current->isOfClass<KxSpatialElement>()) return {};
    if (current->isOfClass<KxBuildingStorey>()) return std::static_pointer_cast<KxBuildingStorey const>(current);
    auto const aggregation = current->Decomposes().lock();
    if (!aggregation) return {};
    current = aggregation->RelatingObject();
  }
  return {};
}

}  // namespace

// A product without a placement answers with a default-constructed matrix and reports nothing. The
// callers below pass false and treat the result as the absolute placement.
zol::math::_3d::Matrix KxProduct::placementGet(bool relativeOnly) const {
  if (!m_ObjectPlacement) return {};
  return m_ObjectPlacement->placementGet(relativeOnly);
}

// Location, axis and refDirection are read from the absolute matrix, not from the placement's own
// entities, so they include whatever the placements above contribute.
zol::math::_3d::Point KxProduct::location() const { return placementGet(false).origin(); }

zol::math::_3d::Vector KxProduct::axis() const { return placementGet(false).zAxis(); }

zol::math::_3d::Vector KxProduct::refDirection() const { return placementGet(false).xAxis(); }

// Works in two stages: first the product gets a placement of its own that carries the matrix,
// then, when `relativeTo` is given, that placement is hung below the other product's. The matrix
// is stored as it comes, without conversion between coordinate systems, so it is always meant
// relative to the parent that holds at the end.
void KxProduct::setLocalPlacement(zol::math::_3d::Matrix matrix, std::shared_ptr<KxProduct> const& relativeTo) {
  namespace texts = reports::productplacement;
  auto const model = data();
  // New placement entities have to be added to a model, so without one the method stops before
  // anything has changed.
  if (!model) {
    reports::report(texts::notInModel);
    return;
  }

  auto local = dynamicPointerCast<KxLocalPlacement>(m_ObjectPlacement);
  // The existing placement is edited only when it is a local one that places no other live
  // product. Changing a shared one would move the other products along with this one.
  if (!local || productPlacementPlacesOthers(*local, *this)) {
    auto fresh = std::make_shared<KxLocalPlacement>();
    // Taking over a shared placement keeps its parent, so the matrix means the same.
    if (local) fresh->setPlacementRelTo(local->PlacementRelTo());
    model->entityAdd(fresh, false);
    setObjectPlacement(fresh);
    local = std::move(fresh);
  }

  // The matrix becomes a location and two directions, which are entities of their own. Each is
  // added to the model by a separate call; adding the axis placement alone is not relied on for
  // that.
  auto axisPlacement = std::make_shared<resource::geometry::KxAxis2Placement3D>(matrix);
  model->entityAdd(axisPlacement, false);
  model->entityAdd(axisPlacement->Location(), false);
  model->entityAdd(axisPlacement->Axis(), false);
  model->entityAdd(axisPlacement->RefDirection(), false);
  // The pointer is moved away here, so this must stay behind the lines that still read
  // `axisPlacement`.
  local->setRelativePlacement(resource::geometry::KxAxis2Placement(std::move(axisPlacement)));

  // Without another product the parent stays what it was: the old one, the one copied from a
  // shared placement, or none.
  if (!relativeTo) return;
  // By now the matrix has already been stored. Only the change of parent is dropped, so the new
  // matrix applies below the previous parent.
  if (!relativeTo->ObjectPlacement()) {
    reports::report(texts::otherWithoutPlacement);
    return;
  }
  // With unrotated placements, a `relativeTo` at x 10 and a matrix that shifts by x 2 put the
  // product at x 12.
  local->setPlacementRelTo(relativeTo->ObjectPlacement());
}

// Tries three routes in a fixed order for each product: the whole it is a part of, the spatial
// structure that contains it, and, for a subtraction feature, the element it voids. An opening
// with neither of the first two thus gets the storey of its wall, because the next round starts
// from the wall.
std::shared_ptr<KxBuildingStorey const> KxProduct::getStoreyContainedIn() const {
  std::set<KxProduct const*> visited;
  for (KxProduct const* product = this; product && visited.insert(product).second;) {
    // A whole that is not a spatial element yields no storey here, and the search goes on with the
    // product's own containment.
    if (auto const aggregation = product->Decomposes().lock())
      if (auto storey = storeyUpFromSpatialElement(aggregation->RelatingObject())) return storey;
    if (product->isOfClass<productextension::KxElement>()) {
      auto const& element = static_cast<productextension::KxElement const&>(*product);
      if (auto const containment = element.ContainedInStructure().lock())
        if (auto storey = storeyUpFromSpatialElement(containment->RelatingStructure())) return storey;
    }
    // Only a subtraction feature has a further product to ask; for others the search ends here.
    if (!product->isOfClass<productextension::KxFeatureElementSubtraction>()) return {};
    auto const voids = static_cast<productextension::KxFeatureElementSubtraction const&>(*product).VoidsElements().lock();
    // An opening that voids nothing sets null and ends the loop. `visited` ends it when the
    // voiding relationships lead back to a product already asked.
    product = voids ? voids->RelatingBuildingElement().get() : nullptr;
  }
  return {};
}

// Taking the storey's placement back out leaves the part below it: with unrotated placements, a
// storey at z 3 and a product at z 4.2 give z 1.2. Without a storey the absolute matrix is
// returned, so callers cannot tell the two cases apart from the result. The order of the factors
// matters as soon as rotations are involved.
zol::math::_3d::Matrix KxProduct::getPlacementRelativeToStorey() const {
  auto const absolute = placementGet(false);
  auto const storey = getStoreyContainedIn();
  if (!storey) return absolute;
  return absolute * storey->placementGet(false).inverse();
}

// The type object is asked only when the product has no representation at all. A representation in
// which no context satisfies the predicate still gives the final answer.
std::shared_ptr<resource::representation::KxRepresentationContext const> KxProduct::getRepresentationContexts(
    std::function<bool(std::shared_ptr<resource::representation::KxRepresentationContext const> const&)> const&
        predicate) const {
  // Calling an empty std::function would throw, so it is answered with an empty result.
  if (!predicate) return {};
  if (auto const& representation = Representation()) return representation->getRepresentationContexts(predicate);
  auto const type = typeBaseGet();
  if (!type || !type->isOfClass<KxTypeProduct>()) return {};
  return static_cast<KxTypeProduct const&>(*type).getRepresentationContexts(predicate);
}

// Every missing link, be it model, project, representation or body context, gives an empty list
// without a report. The pointers do not own the items and are valid only as long as the
// representations keep them.
std::vector<resource::geometry::KxRepresentationItem const*> KxProduct::getBodyRepresentationItems() const {
  std::vector<resource::geometry::KxRepresentationItem const*> items;
  auto const model = data();
  auto const project = model ? model->project() : nullptr;
  if (!project || !Representation()) return items;
  auto const body = project->representationContextGet(KxContext::ModelContextIdentifier::Body);
  if (!body) return items;
  for (auto const& representation : std::as_const(*Representation()).getRepresentationsFromContext(body))
    for (auto const& item : representation->Items())
      if (item) items.push_back(item.get());
  return items;
}

// The absolute placement is fetched once and handed to every item. The surfaces follow the order
// of the items, and an item without surfaces adds nothing.
std::vector<zol::math::_3d::Polygon> KxProduct::getBodySurfaces(KxParams const& params) const {
  std::vector<zol::math::_3d::Polygon> surfaces;
  auto const placement = placementGet(false);
  for (auto const* item : getBodyRepresentationItems()) {
    auto itemSurfaces = item->getSurfaces(params, placement);
    surfaces.insert(surfaces.end(), std::make_move_iterator(itemSurfaces.begin()),
                    std::make_move_iterator(itemSurfaces.end()));
  }
  return surfaces;
}

// --- Geometric facts derived from the body ------------------------------------------------

namespace {

using resource::geometricmodel::KxPolygonalFaceSet;
using resource::geometricmodel::KxSweptAreaSolid;
using ProductOutline = std::vector<zol::math::_2d::Point>;

/// The parameters with which the queries build curves and boxes.
KxParams const& productQueryParams() {
  // Both objects are built on the first call and shared afterwards. The discretization comes first
  // because the parameters are constructed from it; it is also destroyed after them.
  static zol::math::CurveDiscretization const discretization(1e-6, 20, 200);
  static KxParams const params(discretization);
  return params;
}

/// The items of the product's representations in a sub-context, in order.
std::vector<resource::geometry::KxRepresentationItem const*> productItemsInContext(
    KxProduct const& product, std::shared_ptr<resource::representation::KxGeometricRepresentationSubContext> context) {
  // The context is passed on unchecked, so callers look it up and test it first, as getProfile
  // does.
  std::vector<resource::geometry::KxRepresentationItem const*> items;
  if (!product.Representation()) return items;
  for (auto const& representation :
       std::as_const(*product.Representation()).getRepresentationsFromContext(std::move(context)))
    for (auto const& item : representation->Items())
      if (item) items.push_back(item.get());
  return items;
}

std::shared_ptr<resource::representation::KxGeometricRepresentationSubContext> productSubContext(
    KxProduct const& product, KxContext::ModelContextIdentifier identifier) {
  auto const model = product.data();
  auto const project = model ? model->project() : nullptr;
  return project ? project->representationContextGet(identifier) : nullptr;
}

/// The outer loop of a swept area solid's profile, when it lies flat once the
/// solid's Position has placed it.
std::optional<ProductOutline> productSweptOutline(KxSweptAreaSolid const& solid) {
  if (!solid.SweptArea()) return std::nullopt;
  // Only the first loop of the first profile is used; further profiles and inner loops do not
  // reach the outline.
  auto const profiles = solid.SweptArea()->closedProfile(productQueryParams());
  if (profiles.empty() || profiles.front().loops.empty()) return std::nullopt;
  ProductOutline const& loop = profiles.front().loops.front();
  // Fewer than three points enclose no area.
  if (loop.size() <= 2) return std::nullopt;
  if (!solid.Position()) return loop;
  auto const placed = solid.Position()->placementGet().transform(loop);
  double const tolerance = zol::math::Epsilon::current().point();
  ProductOutline outline;
  for (auto const& p : placed) {
    // Heights are compared with the first point, not with zero. A profile lifted evenly to z 2.5
    // is accepted and loses its height, while one running from z 0 to z 0.3 is refused under a
    // smaller tolerance.
    if (std::abs(p.z - placed.front().z) > tolerance) return std::nullopt;
    outline.push_back({p.x, p.y});
  }
  return outline;
}

/// The first face of a polygonal face set that lies at z 0, as its points'
/// x and y. Indices that name no point are passed over, with a report.
std::optional<ProductOutline> productFaceSetOutline(KxPolygonalFaceSet const& faceSet) {
  if (!faceSet.Coordinates()) return std::nullopt;
  auto const& points = faceSet.Coordinates()->CoordList();
  double const tolerance = zol::math::Epsilon::current().point();
  for (auto const& face : faceSet.Faces()) {
    if (!face) continue;
    ProductOutline outline;
    bool flat = true;
    for (std::int64_t const index : face->CoordIndex()) {
      if (!resource::geometry::support::indexInRange(index, points.size())) {
        reports::report(reports::geometry::illegalIndex);
        continue;
      }
      // Indices count from 1: with eight points, index 8 reads element 7.
      auto const& p = points[static_cast<std::size_t>(index - 1)];
      // Unlike the swept outline, this one measures from z 0 itself, so an evenly raised face does
      // not qualify.
      flat = flat && std::abs(p.z) <= tolerance;
      outline.push_back({p.x, p.y});
    }
    // A face whose indices were all passed over is still marked flat, hence the test for an empty
    // outline.
    if (!outline.empty() && flat) return outline;
  }
  return std::nullopt;
}

}  // namespace

// The first body item that yields an outline wins, and items of other classes are passed over. The
// footprint is consulted only on request and after the body has given nothing. The product's own
// placement is not applied, so the points are in its local coordinates.
std::optional<std::vector<zol::math::_2d::Point>> KxProduct::getProfile(bool footprint) const {
  if (auto const body = productSubContext(*this, KxContext::ModelContextIdentifier::Body)) {
    for (auto const* item : productItemsInContext(*this, body)) {
      std::optional<ProductOutline> outline;
      if (item->isOfClass<KxSweptAreaSolid>())
        outline = productSweptOutline(static_cast<KxSweptAreaSolid const&>(*item));
      else if (item->isOfClass<KxPolygonalFaceSet>())
        outline = productFaceSetOutline(static_cast<KxPolygonalFaceSet const&>(*item));
      if (outline) return outline;
    }
  } else {
    // A missing body context is reported but does not end the query; the footprint can still
    // answer.
    reports::report(reports::processor::noBodyContext);
  }
  if (!footprint) return std::nullopt;
  auto const footprintContext = productSubContext(*this, KxContext::ModelContextIdentifier::FootPrint);
  if (!footprintContext) return std::nullopt;
  for (auto const* item : productItemsInContext(*this, footprintContext)) {
    if (!item->isOfClass<resource::geometricmodel::KxGeometricSet>()) continue;
    for (auto const& element : static_cast<resource::geometricmodel::KxGeometricSet const&>(*item).Elements()) {
      if (element.type() != resource::geometricmodel::KxGeometricSetSelect::Types::Curve) {
        reports::report(reports::processor::footprintNotCurve);
        continue;
      }
      // An empty curve is absent: it gives nothing, like the curve that has no outline.
      if (!element.Curve()) return std::nullopt;
      // The first curve decides, even when it has no closed outline; later elements and items are
      // not tried.
      return element.Curve()->closedCurve2dGet(productQueryParams());
    }
  }
  return std::nullopt;
}

// Looks at polygonal face sets only and works in the product's local coordinates, for `point` as
// well as for the result. Each loop whose outline in x and y does not leave the point outside
// offers its highest or lowest vertex, and the extreme of these offers is returned; no value when
// no loop qualifies.
std::optional<double> KxProduct::topOrBottomAtPoint(TopOrBottom which, zol::math::_2d::Point const& point) const {
  std::optional<double> result;
  for (auto const* item : getBodyRepresentationItems()) {
    if (!item->isOfClass<KxPolygonalFaceSet>()) continue;
    auto const& faceSet = static_cast<KxPolygonalFaceSet const&>(*item);
    for (std::size_t face = 0; face < faceSet.Faces().size(); ++face) {
      auto const loops = faceSet.facePoints(face);
      if (!loops) continue;
      auto consider = [&](std::vector<zol::math::_3d::Point> const& loop) {
        if (loop.empty()) return;
        // The height belongs to the whole loop, not to the spot under the point: a face sloping
        // from z 2 to z 3 offers 3 for Top wherever the point lies in it.
        double height = loop.front().z;
        ProductOutline outline;
        for (auto const& p : loop) {
          if (which == TopOrBottom::Top) height = std::max(height, p.z);
          if (which == TopOrBottom::Bottom) height = std::min(height, p.z);
          outline.push_back({p.x, p.y});
        }
        if (zol::math::_2d::Polygon(std::move(outline)).inclusion(point) == zol::math::_2d::Polygon::Outside) return;
        if (!result || (which == TopOrBottom::Top && height > *result) ||
            (which == TopOrBottom::Bottom && height < *result))
          result = height;
      };
      consider(loops->outer);
      for (auto const& inner : loops->inners) consider(inner);
    }
  }
  return result;
}

std::optional<double> KxProduct::topOrBottomOfGraphics(TopOrBottom which) const {
  // The conditionals below treat whatever is not Top as Bottom, so other values have to be turned
  // away first.
  if (which != TopOrBottom::Top && which != TopOrBottom::Bottom) return std::nullopt;
  std::optional<double> result;
  for (auto const* item : getBodyRepresentationItems()) {
    auto const box = item->boundingBox(productQueryParams());
    // An item without a usable box is left out, so it cannot distort the extreme. The boxes are
    // built without the product's placement, which makes the heights local.
    if (!box || !box->isValid()) continue;
    double const z = which == TopOrBottom::Top ? box->upperRight().z : box->lowerLeft().z;
    if (!result || (which == TopOrBottom::Top ? z > *result : z < *result)) result = z;
  }
  return result;
}

// Measures every item of one body against every item of the other, so 3 and 4 items take 12
// measurements. Both absolute placements go along, since the items are in different local systems.
// Pairs without a distance are skipped; no value means that nothing could be measured.
std::optional<double> KxProduct::getDistanceToOtherProduct(KxParams const& params, KxProduct const& other) const {
  auto const items = getBodyRepresentationItems();
  auto const otherItems = other.getBodyRepresentationItems();
  if (items.empty() || otherItems.empty()) return std::nullopt;
  auto const placement = placementGet(false);
  auto const otherPlacement = other.placementGet(false);
  std::optional<double> smallest;
  for (auto const* item : items)
    for (auto const* otherItem : otherItems) {
      auto const distance = item->getDistanceToOtherItem(params, placement, *otherItem, otherPlacement);
      if (distance && (!smallest || *distance < *smallest)) smallest = distance;
    }
  return smallest;
}


// A product that the filter skips is neither drawn nor has its representation state handled, but
// the base class call at the end still visits its parts. Skipping a whole therefore does not skip
// what it is made of.
void KxProduct::doGenerate(KxGenerateParams& params) const {
  if (!params.skipProductFilter || !params.skipProductFilter(GlobalId())) {
    if (KxDrawInterface* const sink = params.drawInterface) {
      // shared_from_this needs the product to be owned by a shared pointer and throws
      // std::bad_weak_ptr otherwise. The constness is cast away because `object` is given a
      // non-const root.
      auto self = std::static_pointer_cast<KxRoot>(std::const_pointer_cast<KxBase>(shared_from_this()));
      if (ObjectInterface* const object = params.object(std::move(self))) {
        StartedObject const started(params.generateInterface, object);
        // Has to be constructed before the matrix is multiplied in. It is destroyed before
        // `started`, and both are gone before the parts are generated, which bring absolute
        // placements of their own.
        SavedTransformation const saved(*sink);
        if (ObjectPlacement()) sink->vTransformationMultiply(placementGet(false), zol::math::Pre);
        generateInPlacement(params);
      }
    }
    // Runs for each product that passes the filter, even without a draw interface or when no
    // object was supplied for it.
    params.handleRepresentationState(*this);
  }
  KxObjectDefinition::doGenerate(params);
}

// Called by doGenerate once the placement has been applied, so the callback for a disabled product
// also runs within that transformation. An enabled product without representation draws nothing
// and does not trigger the callback.
void KxProduct::generateInPlacement(KxGenerateParams& params) const {
  if (params.isEnabled(*this)) {
    if (Representation()) Representation()->generate(params);
  } else if (params.hiddenProductCallback) {
    params.hiddenProductCallback(params, *this);
  }
}

}  // namespace zol::kx::core::kernel
