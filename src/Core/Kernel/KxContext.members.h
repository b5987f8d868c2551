// Hand-written members of KxContext, included into the generated class body:
// declarations and property sets of a project or project library.

/// Declares the definition in this context (IfcRelDeclares), reusing the
/// context's declaration relationship when its first entry still exists.
std::shared_ptr<KxRelDeclares> hasContextConnect(Data& data, KxObjectDefinition& definition,
                                                 std::function<void(KxRelDeclares&)> onCreate);

/// Attaches the property set through a relationship of its own, made in
/// `data`; onCreate sees it before the set is put in. An empty set is ignored.
void propertySetAdd(Data& data, std::shared_ptr<KxPropertySetDefinition> set,
                    std::function<void(KxRelDefinesByProperties&)> onCreate = {});
/// Detaches the first property set of that Name from this context.
bool deletePropertySetDefinition(std::string const& name);
/// The set of class T with that Name, or a new one made in `data`, named,
/// given to onSetCreate and attached through propertySetAdd.
template <typename T>
std::shared_ptr<T> getOrCreatePropertySetDefinition(Data& data, std::string const& name,
                                                    std::function<void(T&)> onSetCreate = {},
                                                    std::function<void(KxRelDefinesByProperties&)> onRelationCreate = {});

/// The first named unit of UnitType `type` among the Units of
/// UnitsInContext, in their order; empty without a unit assignment or such
/// a unit. Derived and monetary units are passed over.
std::shared_ptr<resource::measure::KxNamedUnit const> namedUnitGet(resource::measure::KxUnitEnum type) const;
/// The first derived unit of UnitType `type`, found the same way.
std::shared_ptr<resource::measure::KxDerivedUnit const> derivedUnitGet(resource::measure::KxDerivedUnitEnum type) const;

using ContextType = zol::generate::draw::IfcGeometricRepresentationContextEnum::ContextType;
using ModelContextIdentifier = zol::generate::draw::IfcGeometricRepresentationContextEnum::ModelContextIdentifier;

/// The sub-context with ContextIdentifier `identifier` under the first of
/// RepresentationContexts whose ContextType is the text of `type`; only that
/// first context is searched. Empty when there is none.
std::shared_ptr<resource::representation::KxGeometricRepresentationSubContext> representationContextGet(
    ContextType type, std::string const& identifier) const;
/// The sub-context of the model context named by `identifier` (the body
/// sub-context for Body).
std::shared_ptr<resource::representation::KxGeometricRepresentationSubContext> representationContextGet(
    ModelContextIdentifier identifier) const;
/// The sub-context as representationContextGet finds it, or a new one under
/// the first context of that type (made when there is none: dimension 2 for
/// a plan and 3 otherwise, precision 1e-5, world coordinate system at the
/// origin). Every object made joins `data`. A new sub-context takes
/// `projection`, or for NOTDEFINED the model or plan view of its type.
std::shared_ptr<resource::representation::KxGeometricRepresentationSubContext> representationContextGetOrAdd(
    Data& data, ContextType type, std::string const& identifier, resource::representation::KxGeometricProjectionEnum projection);
