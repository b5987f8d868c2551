#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "Core/Kernel/KxProduct.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Data.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "GeometryReducers/GeometryReducers.h"
#include "GeometryReducers/ReducerReportTexts.h"
#include "GeometryReducers/ReducerSupport.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"

namespace zol::kx::geometryreducers {

namespace {

namespace _3d = zol::math::_3d;
using core::kernel::KxProduct;
using resource::representation::KxRepresentation;
using resource::representation::KxShapeRepresentation;
using ClipObject = KxImplicitClippingTask::ClipObject;

bool isBody(KxRepresentation const& representation) {
  auto const& identifier = representation.RepresentationIdentifier();
  std::string lower = identifier ? *identifier : std::string();
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "body";
}

/// The shape representations of the product whose identifier is "Body",
/// whatever the case of its letters, in list order.
std::vector<std::shared_ptr<KxRepresentation>> bodyRepresentations(KxProduct const& product) {
  std::vector<std::shared_ptr<KxRepresentation>> result;
  if (!product.Representation()) return result;
  for (auto const& representation : product.Representation()->Representations())
    if (representation && representation->isOfClass<KxShapeRepresentation>() && isBody(*representation))
      result.push_back(representation);
  return result;
}

/// One cut: an item of a representation and all clip objects that reach it.
struct Cut {
  ItemPtr item;
  std::shared_ptr<KxRepresentation> representation;
  std::vector<ClipObject> clipObjects;
  KxComplexGeometryTaskFuture future;
  bool succeeded = false;
};

class Collector {
public:
  std::vector<Cut> cuts;

  /// The cuts of the element and of the parts it aggregates, each product
  /// once, with the clip items placed relative to it; returns their indices.
  std::vector<std::size_t> collect(KxProduct const& element, KxProduct const& opening,
                                   std::vector<ItemPtr> const& clipItems) {
    std::vector<std::size_t> touched;
    std::unordered_set<KxProduct const*> visited;
    visit(element, opening.placementGet(false), clipItems, visited, touched);
    return touched;
  }

private:
  std::map<std::pair<KxBase const*, KxBase const*>, std::size_t> m_index;

  void visit(KxProduct const& product, _3d::Matrix const& openingMatrix, std::vector<ItemPtr> const& clipItems,
             std::unordered_set<KxProduct const*>& visited, std::vector<std::size_t>& touched) {
    if (!visited.insert(&product).second) return;
    _3d::Matrix const relative = openingMatrix * product.placementGet(false).inverse();
    for (auto const& representation : bodyRepresentations(product)) {
      for (auto const& item : representation->Items()) {
        if (!item) continue;
        auto const [found, added] = m_index.try_emplace({item.get(), representation.get()}, cuts.size());
        if (added) cuts.push_back({item, representation, {}, {}, false});
        auto& cut = cuts[found->second];
        for (auto const& clipItem : clipItems) cut.clipObjects.emplace_back(clipItem, relative);
        touched.push_back(found->second);
      }
    }
    for (auto const& entry : product.IsDecomposedBy()) {
      auto const aggregation = entry.lock();
      if (!aggregation) continue;
      for (auto const& part : aggregation->RelatedObjects())
        if (part && part->isOfClass<KxProduct>())
          visit(static_cast<KxProduct const&>(*part), openingMatrix, clipItems, visited, touched);
    }
  }
};

}  // namespace

void ReduceSubtractionFeatures::execute() {
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) {
    reports::report(reports::reducers::subtractionSite, reports::reducers::noProcessor);
    return;
  }

  // Every clip object of a cut is known before its task is made, so the task
  // takes copies of all of them, filtered to those that can meet the item.
  Collector collector;
  struct Opening {
    std::vector<std::shared_ptr<KxRepresentation>> bodies;
    std::vector<std::size_t> cuts;
  };
  std::vector<Opening> openings;
  for (auto const& relation : m_data.entitiesGet<core::productextension::KxRelVoidsElement>(false)) {
    auto const& element = relation->RelatingBuildingElement();
    auto const& opening = relation->RelatedOpeningElement();
    if (!element || !opening) continue;
    Opening found{bodyRepresentations(*opening), {}};
    std::vector<ItemPtr> clipItems;
    for (auto const& body : found.bodies)
      for (auto const& item : body->Items())
        if (item) clipItems.push_back(item);
    if (clipItems.empty()) continue;
    found.cuts = collector.collect(*element, *opening, clipItems);
    openings.push_back(std::move(found));
  }

  KxComplexGeometryProcessorQueueContext const context;
  for (auto& cut : collector.cuts)
    cut.future = processor->processAsync(
        std::make_unique<KxImplicitClippingTask>(m_params, cut.item, _3d::Matrix(), cut.clipObjects), context,
        KxComplexGeometryProcessorInterface::Priority::Low);

  std::size_t const n = collector.cuts.size();
  for (std::size_t i = 0; i < n; ++i) {
    progress(i, n);
    auto& cut = collector.cuts[i];
    auto faceSet = support::singleFaceSet(cut.future, reports::reducers::subtractionResultsSite);
    if (!faceSet) continue;
    cut.succeeded = true;
    m_data.entityAdd(faceSet, false);
    auto items = cut.representation->Items();
    std::erase(items, cut.item);
    items.push_back(faceSet);
    cut.representation->setItems(std::move(items));
    cut.representation->setRepresentationType("Tessellation");
    // The cut item stays in the model, styles and layer included: it is the
    // element's uncut geometry, and other representations may still hold it.
    carryPresentation(m_data, cut.item, faceSet);
  }

  // An opening no longer counts as body geometry once its element is cut.
  for (auto const& opening : openings) {
    if (opening.cuts.empty()) continue;
    bool const cut = std::all_of(opening.cuts.begin(), opening.cuts.end(),
                                 [&](std::size_t index) { return collector.cuts[index].succeeded; });
    if (!cut) continue;
    for (auto const& body : opening.bodies) body->setRepresentationIdentifier("Reference");
  }
  progress(n, n);
}

}  // namespace zol::kx::geometryreducers
