// Hand-written members of KxProduct, included into the generated class body:
// where the product stands and what its body is made of.

/// The matrix of ObjectPlacement: relative to its PlacementRelTo with
/// `relativeOnly`, else absolute through the whole chain. The identity
/// without ObjectPlacement.
zol::math::_3d::Matrix placementGet(bool relativeOnly) const;

/// Origin, z axis and x axis of the absolute placement.
zol::math::_3d::Point location() const override;
zol::math::_3d::Vector axis() const override;
zol::math::_3d::Vector refDirection() const override;

/// Places the product by `matrix` through a local placement, relative to
/// `relativeTo`'s placement when that product is given (else relative to the
/// parent the local placement already has, or absolute). The local placement
/// and its axis placement are made anew where others could share them: a
/// placement that also places another product, and every axis placement, so
/// no other product moves. What is made joins the product's model. Reports
/// and changes nothing for a product in no model; reports a `relativeTo`
/// without placement, after placing the product by `matrix`.
void setLocalPlacement(zol::math::_3d::Matrix matrix, std::shared_ptr<KxProduct> const& relativeTo);

/// The storey the product stands on: found up the aggregation of spatial
/// elements from the whole it is a part of, else from the spatial structure
/// that contains it, else (an opening) the storey of the element it voids.
/// A storey is not its own storey. Empty when none is found.
std::shared_ptr<productextension::KxBuildingStorey const> getStoreyContainedIn() const;

/// The absolute placement seen from the storey the product stands on (the
/// absolute placement itself when it stands on none).
zol::math::_3d::Matrix getPlacementRelativeToStorey() const;

/// The first representation context the predicate accepts: asked of the
/// product's representations when it has any (the type then unasked), else
/// of its type product's representation maps. Empty when none is accepted.
std::shared_ptr<resource::representation::KxRepresentationContext const> getRepresentationContexts(
    std::function<bool(std::shared_ptr<resource::representation::KxRepresentationContext const> const&)> const&
        predicate) const;

/// The items of the product's representations that lie in its project's body
/// sub-context, in the order of representations and items (an item shared by
/// two representations comes twice). Empty outside a model or project, or
/// when the project has no body sub-context.
std::vector<resource::geometry::KxRepresentationItem const*> getBodyRepresentationItems() const;
/// The surfaces of the body items under the product's absolute placement, in
/// item order, worked out by the current complex-geometry processor.
std::vector<zol::math::_3d::Polygon> getBodySurfaces(KxParams const& params) const;

// --- Geometric facts derived from the body, without drawing -----------------------

/// Which end of the body a height query asks for.
enum class TopOrBottom : std::int32_t { Top = 0, Bottom = 1 };

/// The outline of the product's footprint in its representation's own
/// coordinates (ObjectPlacement is not applied): from the first body item that
/// gives one (a swept area solid lying flat, or a polygonal face set's first
/// face at z 0), else, with `footprint`, from the first curve of a geometric
/// set in the footprint sub-context. Reports a project without body
/// sub-context. Empty when nothing gives an outline.
std::optional<std::vector<zol::math::_2d::Point>> getProfile(bool footprint) const;
/// The highest (Top) or lowest (Bottom) z among the loops of the body's
/// polygonal face sets whose outline contains `point`; other items are not
/// consulted and no placement is applied. Empty when no loop contains it.
std::optional<double> topOrBottomAtPoint(TopOrBottom which, zol::math::_2d::Point const& point) const;
/// The upper z of the highest (Top) or lower z of the lowest (Bottom) box of
/// the body items. Empty without body items that have a box.
std::optional<double> topOrBottomOfGraphics(TopOrBottom which) const;
/// The smallest distance between a body item of this product and one of
/// `other`, each placed by its product's absolute placement, worked out by the
/// current complex-geometry processor. Empty when no pair gives a distance.
std::optional<double> getDistanceToOtherProduct(KxParams const& params, KxProduct const& other) const;

// --- Generation -------------------------------------------------------------------

/// Generation: the product in a host object of its own, under its placement,
/// then the parts of its decompositions. A product the skip filter names gets
/// no host object; its parts are still generated.
void doGenerate(KxGenerateParams& params) const override;
/// What the product draws inside its own host object and placement: its
/// representation when the draw status lets it, else the host's callback for
/// hidden products. Products that draw more override it.
virtual void generateInPlacement(KxGenerateParams& params) const;
