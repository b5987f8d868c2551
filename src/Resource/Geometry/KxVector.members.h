// Hand-written members of KxVector, included into the generated class body.
// A vector is a direction (Orientation) and a length (Magnitude).

/// Orientation: a new two-dimensional direction of `vector` normalised (as
/// given when it has no length); Magnitude: its length.
explicit KxVector(zol::math::_2d::Vector const& vector);
/// The same with a three-dimensional direction.
explicit KxVector(zol::math::_3d::Vector const& vector);

/// Magnitude times the unit Orientation (its ratios as stored when they
/// cannot be normalised); the zero vector without Orientation.
zol::math::_3d::Vector vectorGet() const;
/// Writes Magnitude and Orientation from `vector`. Orientation becomes a new
/// direction object: the one held before may be shared with other items.
void vVectorSet(zol::math::_2d::Vector const& vector);
void vVectorSet(zol::math::_3d::Vector const& vector);

/// Turns and scales the vector by the matrix's axes; it stays or becomes
/// two-dimensional when the result has no z component. Nothing happens
/// without Orientation.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// A vector has nothing to draw.
void draw(KxDrawParams const& params) const override;
