// Hand-written members of KxLocalPlacement, included into the generated class
// body.

protected:
zol::math::_3d::Matrix relativeMatrixGet() const override;

public:
