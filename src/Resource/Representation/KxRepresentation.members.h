// Hand-written members of KxRepresentation, included into the generated class
// body: how the representation classifies itself and which context it uses.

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

/// Hands every item, in order, to the sink of the parameters, surface draw
/// type 1.
void draw(KxDrawParams const& params) const;
/// Draws the items through the drawing sink of the generation, when it has
/// one.
void generate(KxGenerateParams& params) const;
/// The union of the items' boxes; none as soon as one item has none; the empty
/// box for a representation without items.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const;
/// The items' solid-kernel shapes, in item order.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const;
