#include "Utilities/DeleteEntities.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Data.h"
#include "KxAttributes.h"
#include "KxBase.h"
#include "Resource/Geometric Constraint/KxObjectPlacement.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"
#include "Resource/Representation/KxRepresentationContext.h"
#include "Utilities/UtilitiesReportTexts.h"

namespace zol::kx::utilities {

namespace {

using resource::geometricconstraint::KxObjectPlacement;
using resource::presentationorganization::KxPresentationLayerAssignment;
using resource::representation::KxRepresentationContext;

/// The deleted objects that one attribute of a remaining object names.
struct DeletedReferences {
  KxBase* holder;
  zol::object::PropertyId attribute;
  std::unordered_set<KxBase const*> referenced;
};

/// Empties every forward reference of the object, leaving the inverses of
/// what it referred to. The attributes are changed in place rather than
/// written through the value interface, which refuses some of the states a
/// repair leaves (a required select without value, a list of selects that
/// keeps an empty element).
void clearReferencesOnEntity(KxBase& entity) {
  std::vector<zol::object::PropertyId> attributes;
  entity.forEachEntity(
      [&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const& id) {
        for (auto const& seen : attributes)
          if (seen == id) return;
        attributes.push_back(id);
      },
      false);
  for (auto const& attribute : attributes) details::dropReferences(entity, attribute, [](KxBase const&) { return true; });
}

/// True when the value names no object: unset, an empty reference, or a list
/// without a present reference.
bool namesNothing(LocalValue const& value) {
  if (value.index() == LocalValue::EntityIndex) return !value.get<LocalValue::EntityIndex>();
  if (value.index() == LocalValue::ListIndex) {
    for (auto const& element : value.get<LocalValue::List>())
      if (!namesNothing(element)) return false;
    return true;
  }
  return value.index() == LocalValue::NothingIndex || value.index() == LocalValue::UnsetIndex;
}

/// The relationship classes that are removed once one of their sides is gone,
/// each with the attributes of its two sides.
struct SidedRelationship {
  std::uint32_t classIndex;
  char const* relating;
  char const* related;
};
SidedRelationship const sidedRelationships[] = {
    {core::kernel::KxRelAggregates::classIndexFirst, "RelatingObject", "RelatedObjects"},
    {core::kernel::KxRelNests::classIndexFirst, "RelatingObject", "RelatedObjects"},
    {core::productextension::KxRelVoidsElement::classIndexFirst, "RelatingBuildingElement", "RelatedOpeningElement"},
    {core::productextension::KxRelContainedInSpatialStructure::classIndexFirst, "RelatingStructure",
     "RelatedElements"},
};

}  // namespace

void deleteEntities(Data& data, std::set<KxBase*> const& entities) {
  auto const project = data.project();
  if (!project) {
    reports::report(reports::utilities::deleteWithoutProject);
    return;
  }
  if (entities.count(project.get())) {
    reports::report(reports::utilities::deleteTheProject);
    return;
  }
  std::unordered_set<KxBase const*> const blocked(entities.begin(), entities.end());
  // Every given object lets go of what it holds first, whether the model
  // holds it or not: it leaves the inverses it is named in, where the rebuild
  // below would otherwise drop it while it still names them.
  for (KxBase* const entity : entities)
    if (entity) clearReferencesOnEntity(*entity);

  // Everything reachable from the project without entering a deleted object.
  // The objects of a context and of a layer are not reached through them:
  // they belong to the model only when something else holds them. Nor are
  // the products and child placements of a placement: a placement stays while
  // a remaining product or placement uses it, so the placement of a deleted
  // product leaves with everything it holds, and so does a chain of relative
  // placements above it that places nothing else.
  // The references to deleted objects are grouped by holder and attribute, in
  // the order first found: a relationship that lists many deleted objects is
  // repaired in one write.
  std::vector<DeletedReferences> references;
  std::unordered_map<KxBase const*, std::vector<std::size_t>> referencesOf;
  auto const follow = [&](KxBase const& holder, zol::object::PropertyId const& attribute, KxBase const& referenced) {
    if (holder.isOfClass<KxRepresentationContext>() && attribute == "RepresentationsInContext") return false;
    if (holder.isOfClass<KxPresentationLayerAssignment>() && attribute == "AssignedItems") return false;
    if (holder.isOfClass<KxObjectPlacement>() && (attribute == "PlacesObject" || attribute == "ReferencedByPlacements"))
      return false;
    if (!blocked.count(&referenced)) return true;
    auto& groups = referencesOf[&holder];
    auto const group = std::find_if(groups.begin(), groups.end(),
                                    [&](std::size_t i) { return references[i].attribute == attribute; });
    if (group != groups.end()) {
      references[*group].referenced.insert(&referenced);
    } else {
      groups.push_back(references.size());
      // The walk shows its holders read-only; each is a model object the
      // repair below writes to.
      references.push_back({const_cast<KxBase*>(&holder), attribute, {&referenced}});
    }
    return false;
  };
  auto reachedObjects = Data::reach(project, follow);
  auto& reached = reachedObjects.objects;

  // One change per attribute however many deleted objects it names: a list
  // loses them, a select or a reference is emptied, a list of lists empties
  // their places.
  for (auto const& group : references)
    details::dropReferences(*group.holder, group.attribute,
                            [&](KxBase const& object) { return group.referenced.count(&object) != 0; });

  // Inverse attributes from the forward references of what remains.
  for (auto const& object : reached) object->clearInverseAttributes();
  for (auto const& object : reached) object->updateInverseAttributes();

  // Layers keep only the items that remain.
  for (auto const& object : reached)
    if (object->isOfClass<KxPresentationLayerAssignment>())
      details::dropReferences(*object, "AssignedItems",
                              [&](KxBase const& item) { return !reachedObjects.contains(&item); });

  std::unordered_set<KxBase const*> removed;
  // Relationships that lost one of their sides.
  for (auto const& object : reached) {
    for (auto const& sided : sidedRelationships) {
      if (object->sortIndexFirst() != sided.classIndex) continue;
      if (namesNothing(object->getLocalValue(sided.relating)) || namesNothing(object->getLocalValue(sided.related))) {
        removed.insert(object.get());
        clearReferencesOnEntity(*object);
      }
    }
  }

  data.clear();
  for (auto& object : reached)
    if (!removed.count(object.get())) data.entityAdd(std::move(object), false);
}

}  // namespace zol::kx::utilities
