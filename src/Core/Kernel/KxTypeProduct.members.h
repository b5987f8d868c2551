// Hand-written members of KxTypeProduct, included into the generated class
// body: what its representation maps use.

/// The IFC name of the occurrence class: the class's IFC name with every
/// "Type" taken out ("IfcWallType" gives "IfcWall").
std::string classNameWithoutType() const;
/// The first context, asking the maps in list order, whose mapped
/// representation's ContextOfItems the predicate accepts; empty when none.
std::shared_ptr<resource::representation::KxRepresentationContext const> getRepresentationContexts(
    std::function<bool(std::shared_ptr<resource::representation::KxRepresentationContext const> const&)> const& predicate) const;
/// Whether a map's representation lies in a geometric context of dimension
/// 2 (a sub-context counts with its parent's dimension).
bool has2dGeometricContext() const;
/// The same for dimension 3.
bool has3dGeometricContext() const;

/// Generation: only the type chosen by the parameters' type generation draws
/// its representation maps in a host object of its own, and then its
/// distribution ports, each in its own object and placement; every type then
/// generates its decompositions.
void doGenerate(KxGenerateParams& params) const override;
