// Hand-written members of KxProduct, included into the generated class body:
// where the product stands.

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
