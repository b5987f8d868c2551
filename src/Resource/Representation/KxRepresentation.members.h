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
