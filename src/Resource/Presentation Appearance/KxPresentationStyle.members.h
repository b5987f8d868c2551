// Hand-written members of KxPresentationStyle, included into the generated
// class body.

/// The pooled style of a style pool equal to this one, pooling this one when
/// the pool has none; empty for the kinds of style that have no pool.
virtual std::shared_ptr<KxPresentationStyle> pooledIn(zol::kx::Styles& styles);
