// Hand-written members of KxGridPlacement, included into the generated class
// body.

protected:
zol::math::_3d::Matrix relativeMatrixGet() const override;

public:
