// Hand-written members of KxRepresentationMap, included into the generated
// class body: the mapped representation placed by MappingOrigin.

/// Draws the representation with MappingOrigin's matrix put before the sink's
/// transformation, which is set back afterwards; nothing without a
/// representation.
void draw(KxDrawParams const& params) const;
/// Generates the representation the same way; without a drawing sink in the
/// parameters, without the transformation.
void generate(KxGenerateParams& params) const;
/// The representation's box moved by MappingOrigin's matrix; none without a
/// representation or a box.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const;
/// The representation's shapes moved by MappingOrigin's matrix.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const;
/// The shapes the representation's items give a cut (ocShapesToCut), moved
/// as ocRepresentation moves its shapes.
std::vector<TopoDS_Shape> ocShapesToCut(KxParams const& params) const;
/// The same shapes, one part for each of the representation's items, in
/// their order (an empty part for an empty entry).
std::vector<std::vector<TopoDS_Shape>> ocPartsToCut(KxParams const& params) const;
/// The representation's context when the predicate accepts it; empty without
/// a representation.
std::shared_ptr<resource::representation::KxRepresentationContext const> getRepresentationContexts(
    std::function<bool(std::shared_ptr<resource::representation::KxRepresentationContext const> const&)> const&
        predicate) const;

/// The name under which a host's drawing keeps this map's content as a block:
/// a number that no other map object of the process has, ever, so a host that
/// keeps blocks by name never takes another map's content for this one.
std::uint64_t blockId() const { return m_blockId; }

private:
static std::uint64_t nextBlockId();
// No attribute: not copied, compared or listed; a copy gets its own number.
std::uint64_t m_blockId = nextBlockId();

public:
