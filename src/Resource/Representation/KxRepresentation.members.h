// Hand-written members of KxRepresentation, included into the generated class
// body: how the representation classifies itself, which context it uses, and
// how its items are drawn, bounded and turned into shapes.

/// Draws each item, in list order, through the sink of the parameters; the
/// caller (a mapped item's map) has placed the drawing already.
virtual void draw(KxDrawParams const& params) const;
/// Draws the representation while a model is generated: only with a drawing
/// sink, when the context and the host's representation hook agree; the
/// host's layer hook hears the first layer assignment first.
virtual void generate(KxGenerateParams& params) const;
/// The union of the items' boxes; none as soon as one item has none. Without
/// items the empty (inverted) box.
virtual std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const;
/// The shapes of all items, in item order, as they come: nothing fused, moved
/// or checked.
virtual std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const;

/// The identifier and the type, each lower-cased and compared whole with the
/// keywords the drawing library knows; both kinds 0 unless both texts are set.
zol::generate::draw::Representation representation() const;
/// Whether this is a body representation: the identifier is "body" apart from
/// the case of its letters. Openings are cut only from body geometry.
bool shouldBeUsedInClipping() const;

using ContextPredicate = std::function<bool(std::shared_ptr<KxRepresentationContext const> const&)>;
/// ContextOfItems when the predicate accepts it (it is asked also when there
/// is no context), else empty; empty for an empty predicate.
std::shared_ptr<KxRepresentationContext const> getRepresentationContexts(ContextPredicate const& predicate) const;
