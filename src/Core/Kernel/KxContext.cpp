// KxContext: the declarations and the property sets of a project or a
// project library.

#include "Core/Kernel/KxContext.h"

#include <functional>

#include "Core/Kernel/KernelReportTexts.h"
#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Data.h"
#include "Resource/Measure/KxDerivedUnit.h"
#include "Resource/Measure/KxNamedUnit.h"
#include "Resource/Measure/KxUnitAssignment.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"

namespace zol::kx::core::kernel {

using productextension::KxElementQuantity;
using resource::representation::KxGeometricProjectionEnum;
using resource::representation::KxGeometricRepresentationContext;
using resource::representation::KxGeometricRepresentationSubContext;
using resource::representation::KxRepresentationContext;
using ContextTexts = zol::generate::draw::IfcGeometricRepresentationContextEnum;

namespace {

/// The first of the contexts whose ContextType is `type` exactly.
std::shared_ptr<KxRepresentationContext> contextFirstOfTypeIn(KxContext const& context, std::string const& type) {
  // The context list is optional, so it is tested before it is dereferenced.
  if (!context.RepresentationContexts()) return {};
  // The search ends at the first matching ContextType, whatever class that context has. Callers
  // must therefore check that it is geometric before they look for sub-contexts under it.
  for (auto const& candidate : *context.RepresentationContexts())
    if (candidate && support::nameIs(candidate->ContextType(), type)) return candidate;
  return {};
}

/// The first living sub-context of `parent` with that ContextIdentifier.
std::shared_ptr<KxGeometricRepresentationSubContext> contextSubWithIdentifierUnder(KxGeometricRepresentationContext const& parent,
                                                                              std::string const& identifier) {
  for (auto const& entry : parent.HasSubContexts()) {
    // The inverse entries are weak pointers. One whose sub-context no longer exists locks to null
    // and is skipped.
    auto sub = entry.lock();
    if (sub && support::nameIs(sub->ContextIdentifier(), identifier)) return sub;
  }
  return {};
}

}  // namespace

std::shared_ptr<KxRelDeclares> KxContext::hasContextConnect(Data& data, KxObjectDefinition& definition,
                                                            std::function<void(KxRelDeclares&)> onCreate) {
  // Taking the shared pointer throws std::bad_weak_ptr for a definition that no shared_ptr owns.
  // Doing this first means that such a failure leaves no relationship behind in the model.
  KxDefinitionSelect declared(support::selfOf<KxObjectDefinition>(definition));
  // Only the first entry counts. If it has expired, a new relationship is made even when a later
  // entry is still alive.
  auto relation = support::firstEntry(Declares());
  if (!relation) {
    auto self = support::selfOf<KxContext>(*this);
    relation = support::newRelationship<KxRelDeclares>(data);
    relation->setRelatingContext(std::move(self));
    // The callback runs for a new relationship only. It sees the GlobalId and the relating context
    // already set, but no related definitions yet.
    if (onCreate) onCreate(*relation);
  }
  // Reused and new relationships both pass through here, so the definition is inserted in either
  // case.
  relation->insertRelatedDefinitions(std::move(declared));
  return relation;
}

void KxContext::propertySetAdd(Data& data, std::shared_ptr<KxPropertySetDefinition> set,
                               std::function<void(KxRelDefinesByProperties&)> onCreate) {
  if (!set) return;
  // Taken before the relationship is made, so a context that no shared_ptr owns throws while the
  // model is still unchanged.
  auto self = support::selfOf<KxContext>(*this);
  auto relation = support::newRelationship<KxRelDefinesByProperties>(data);
  if (onCreate) onCreate(*relation);
  // The set goes in before the context is linked, so the relationship already carries its
  // definition when it gains its related object.
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(std::move(set)));
  relation->insertRelatedObjects(std::move(self));
}

bool KxContext::deletePropertySetDefinition(std::string const& name) {
  // Only the link is undone: the set itself is not deleted from the model. If one relationship
  // carries sets A and B, deleting A leaves B attached, through a new relationship of this
  // context's own when the old one also defines other objects. The result is false when no set has
  // that name.
  return support::detachPropertySetByName(*this, IsDefinedBy(), name);
}

template <typename T>
std::shared_ptr<T> KxContext::getOrCreatePropertySetDefinition(Data& data, std::string const& name,
                                                               std::function<void(T&)> onSetCreate,
                                                               std::function<void(KxRelDefinesByProperties&)> onRelationCreate) {
  // When a set of that name and class is found, it is returned as it is and neither callback runs.
  // The callbacks are passed as lvalues because the helper takes them by non-const reference and
  // moves onRelationCreate on into propertySetAdd.
  return support::getOrCreateOnReceiver<T>(*this, data, name, onSetCreate, onRelationCreate);
}

// The template body is visible only in this source file, so callers elsewhere link against these
// explicit instantiations. Using another set class for T needs a further one here.
template std::shared_ptr<KxPropertySet> KxContext::getOrCreatePropertySetDefinition<KxPropertySet>(
    Data&, std::string const&, std::function<void(KxPropertySet&)>, std::function<void(KxRelDefinesByProperties&)>);
template std::shared_ptr<KxElementQuantity> KxContext::getOrCreatePropertySetDefinition<KxElementQuantity>(
    Data&, std::string const&, std::function<void(KxElementQuantity&)>, std::function<void(KxRelDefinesByProperties&)>);

std::shared_ptr<resource::measure::KxNamedUnit const> KxContext::namedUnitGet(
    resource::measure::KxUnitEnum type) const {
  if (!UnitsInContext()) return {};
  for (auto const& unit : UnitsInContext()->Units()) {
    // The select's kind is checked before its NamedUnit is read, and the pointer may still be
    // null, hence the second test below.
    if (unit.type() != resource::measure::KxUnit::Types::NamedUnit) continue;
    auto const& named = unit.NamedUnit();
    if (named && named->UnitType() == type) return named;
  }
  return {};
}

std::shared_ptr<resource::measure::KxDerivedUnit const> KxContext::derivedUnitGet(
    resource::measure::KxDerivedUnitEnum type) const {
  if (!UnitsInContext()) return {};
  for (auto const& unit : UnitsInContext()->Units()) {
    // Same order as in namedUnitGet: first the kind of the select, then the null test, then the
    // UnitType.
    if (unit.type() != resource::measure::KxUnit::Types::DerivedUnit) continue;
    auto const& derived = unit.DerivedUnit();
    if (derived && derived->UnitType() == type) return derived;
  }
  return {};
}

std::shared_ptr<KxGeometricRepresentationSubContext> KxContext::representationContextGet(ContextType type,
                                                                                      std::string const& identifier) const {
  auto const parent = contextFirstOfTypeIn(*this, ContextTexts::sContextType(type));
  // This check makes the static_cast below valid. When the first context of the type is not
  // geometric, the result is empty, even if a later context of that type holds a matching
  // sub-context.
  if (!parent || !parent->isOfClass<KxGeometricRepresentationContext>()) return {};
  return contextSubWithIdentifierUnder(static_cast<KxGeometricRepresentationContext const&>(*parent), identifier);
}

std::shared_ptr<KxGeometricRepresentationSubContext> KxContext::representationContextGet(ModelContextIdentifier identifier) const {
  // Looks under the Model context only. Sub-contexts of other types need the overload that takes a
  // ContextType.
  return representationContextGet(ContextType::Model, ContextTexts::sContextIdentifier(identifier));
}

std::shared_ptr<KxGeometricRepresentationSubContext> KxContext::representationContextGetOrAdd(
    Data& data, ContextType type, std::string const& identifier, KxGeometricProjectionEnum projection) {
  std::string const& typeText = ContextTexts::sContextType(type);
  auto found = contextFirstOfTypeIn(*this, typeText);
  std::shared_ptr<KxGeometricRepresentationContext> parent;
  if (found && found->isOfClass<KxGeometricRepresentationContext>()) {
    parent = std::static_pointer_cast<KxGeometricRepresentationContext>(found);
    // An existing sub-context is returned unchanged, so `projection` has no effect on it and its
    // target view may differ from the one asked for.
    if (auto existing = contextSubWithIdentifierUnder(*parent, identifier)) return existing;
  }
  // A first context of the type that is not geometric cannot hold
  // sub-contexts: a geometric one is made as for a project without any.
  if (!parent) {
    parent = data.entityAddNew<KxGeometricRepresentationContext>();
    parent->setContextType(typeText);
    parent->setCoordinateSpaceDimension(type == ContextType::Plan ? 2 : 3);
    parent->setPrecision(1e-5);
    auto placement = data.entityAddNew<resource::geometry::KxAxis2Placement3D>();
    placement->setLocation(data.entityAddNew<resource::geometry::KxCartesianPoint>(zol::math::_3d::Point{}));
    parent->setWorldCoordinateSystem(resource::geometry::KxAxis2Placement(std::move(placement)));
    // Works on a copy of the list, or on an empty one when the attribute is absent, and writes it
    // back whole through the setter. Contexts already listed keep their places and the new one
    // comes last.
    auto contexts = RepresentationContexts().value_or(std::vector<std::shared_ptr<KxRepresentationContext>>{});
    contexts.push_back(parent);
    setRepresentationContexts(std::move(contexts));
  }
  auto sub = data.entityAddNew<KxGeometricRepresentationSubContext>();
  // The sub-context is tied to its parent and is not added to RepresentationContexts. Lookups
  // reach it through the parent's HasSubContexts.
  sub->setParentContext(parent);
  sub->setContextType(typeText);
  sub->setContextIdentifier(identifier);
  // An explicit projection wins over the type's default: Model with PLAN_VIEW gets PLAN_VIEW,
  // while Model with NOTDEFINED gets MODEL_VIEW.
  if (projection != KxGeometricProjectionEnum::NOTDEFINED) {
    sub->setTargetView(projection);
  } else if (type == ContextType::Model) {
    sub->setTargetView(KxGeometricProjectionEnum::MODEL_VIEW);
  } else if (type == ContextType::Plan) {
    sub->setTargetView(KxGeometricProjectionEnum::PLAN_VIEW);
  } else {
    // Reached for a type other than Model or Plan with NOTDEFINED. The sub-context has already
    // joined the model and its parent by now, and no target view is set on it here.
    reports::report(reports::contexts::targetViewNotDefined);
  }
  return sub;
}

}  // namespace zol::kx::core::kernel
