// Hand-written members of KxGeometricRepresentationItem, included into the
// generated class body.

/// The item's axis-aligned box in its own plane; none when the class has no
/// planar form.
virtual std::optional<zol::math::_2d::Extent> planarBox(KxParams const& params) const;

/// The summed surface area of the item's solid-kernel shapes; none when the
/// item has no shapes.
std::optional<double> getNetArea(KxParams const& params) const;
/// The summed volume of the item's solid-kernel shapes; none when the item has
/// no shapes.
std::optional<double> getVolume(KxParams const& params) const;
