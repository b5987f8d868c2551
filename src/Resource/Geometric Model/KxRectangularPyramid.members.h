// Hand-written members of KxRectangularPyramid, included into the generated
// class body.

/// XLength, YLength and Height, each kept only when it is strictly positive
/// (above Epsilon's point value); each failing length is reported.
struct ValidXYLengthsHeight {
  ValidXYLengthsHeight(double x, double y, double height);
  bool valid() const { return XLength && YLength && Height; }
  std::optional<double> XLength;
  std::optional<double> YLength;
  std::optional<double> Height;
};

/// The base [0, X] x [0, Y] at z = 0 and the apex (X/2, Y/2, Height): five
/// points, five outward faces; none when a length is not valid.
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> buildFaceSet() const;
/// The face set under Position.
void draw(KxDrawParams const& params) const override;
/// The local box moved by Position; none when a length is not valid.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The kernel wedge whose top shrinks to the apex, moved by Position; empty
/// when a length is not valid.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;

protected:
void scaleLengths(double sx, double sy, double sz) override;

public:
