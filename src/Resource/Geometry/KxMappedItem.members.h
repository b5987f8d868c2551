// Hand-written members of KxMappedItem, included into the generated class
// body. The map's content is placed first by the map's MappingOrigin, then by
// MappingTarget, then by whatever transformation the drawing already has.

// Each operation that descends into the map enters an ItemWalk of this item
// first: a map that leads back to the item, directly or through other maps,
// leaves the inner use out with a report, on the thread that walks.

/// Draws the map with MappingTarget's matrix put before the sink's
/// transformation; as a named block when the sink also offers blocks (the
/// content then drawn only when the host asks for it). A map that leads back
/// to this item is reported, and the inner drawing skipped.
void draw(KxDrawParams const& params) const override;
/// The parts of the map's content that openings do not cut, placed as draw
/// places them but never as a block: a block holds the whole content.
void drawUncutParts(KxDrawParams const& params) const override;
/// The map's box moved by MappingTarget's matrix; none without either.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The map's shapes moved by MappingTarget's matrix; none without either.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// The shapes the content's items give a cut, placed as ocRepresentation
/// places the map's shapes: the parts drawn whole beside the cut are not
/// asked for shapes.
std::vector<TopoDS_Shape> ocShapesToCut(KxParams const& params) const override;
/// The same shapes, one part for each item of the map, so that an item whose
/// every cut the kernel refuses is drawn as without openings beside the items
/// it cuts.
std::vector<std::vector<TopoDS_Shape>> ocPartsToCut(KxParams const& params) const override;
/// The map's items numbered in `partsDrawnWhole` as without openings, and
/// the uncut parts of the others, placed as drawUncutParts places them.
void drawBesideCut(KxDrawParams const& params, std::vector<std::size_t> const& partsDrawnWhole) const override;
/// Moves the item by moving its target: a 3D MappingTarget is replaced by a
/// moved copy, since other mapped items may share the operator; a 2D one is
/// not moved (its body reports that). The map is never changed.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Body, mapped representation.
zol::generate::draw::Representation representationGet() const override;

private:
/// The map's shapes as `shapesOf` gives them, moved by MappingTarget's
/// matrix; none without either.
std::vector<TopoDS_Shape> placedMapShapes(
    KxParams const& params, std::vector<TopoDS_Shape> (KxRepresentationMap::*shapesOf)(KxParams const&) const,
    std::string_view operation) const;

public:
