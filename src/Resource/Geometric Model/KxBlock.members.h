// Hand-written members of KxBlock, included into the generated class body.

/// The three lengths, each kept only when it is strictly positive (above
/// Epsilon's distance value); each failing length is reported.
struct ValidXYZLengths {
  ValidXYZLengths(double x, double y, double z);
  bool valid() const { return XLength && YLength && ZLength; }
  std::optional<double> XLength;
  std::optional<double> YLength;
  std::optional<double> ZLength;
};

/// The box [0, X] x [0, Y] x [0, Z] in its local frame: eight corners, six
/// outward quadrilaterals; none when a length is not valid.
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> buildFaceSet() const;
/// The face set under Position.
void draw(KxDrawParams const& params) const override;
/// The local box moved by Position; none when a length is not valid.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The kernel box in Position's axes; empty when a length is not valid.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;

protected:
void scaleLengths(double sx, double sy, double sz) override;

public:
