// Hand-written members of KxLinearPlacement, included into the generated class
// body.

protected:
zol::math::_3d::Matrix relativeMatrixGet() const override;

public:
