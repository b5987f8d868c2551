// Hand-written members of KxExtrudedAreaSolid, included into the generated
// class body.

/// ExtrudedDirection made unit (raw when that fails); reported when it lies
/// in the profile plane. Only for a set ExtrudedDirection.
zol::math::_3d::Vector normalizedExtrudedDirection() const;
/// The same solid as a cylinder primitive when it extrudes a circle along its
/// plane's normal; null otherwise.
std::shared_ptr<KxRightCircularCylinder> asEquivalentRightCircularCylinder() const;
/// The same solid as a block primitive when it extrudes a rectangle along its
/// plane's normal; null otherwise.
std::shared_ptr<KxBlock> asKxBlock() const;
/// The face set of a profile extruded by `extrusion`: first ring, second
/// ring, bottom cap, sharp sides, top cap, then the soft sides. A downward
/// extrusion reverses the profile's loops (and their flags) in place so that
/// every face still faces outwards.
static zol::generate::draw::PolygonalFaceSetOpenGL faceSetFromExtruded(zol::generate::draw::Profile2D& profile,
                                                                       zol::math::_3d::Vector const& extrusion);
/// As a primitive when it is one, else one face set per profile under Position.
void draw(KxDrawParams const& params) const override;
/// Places the solid by its placement followed by `matrix`: the scale goes into
/// Depth, the direction and the profiles, the placement keeps the rigid part.
/// Direction and profiles are replaced by new objects, never changed in place.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The profile's planar box swept along the extrusion, moved by Position.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The extrusion of a plain rectangle along its plane's normal as a box under
/// the placement asKxBlock gives; none for any other extrusion, or one that
/// ocRepresentation would report.
std::optional<geometrykernel::KernelBox> kernelBox(KxParams const& params) const override;
/// One kernel prism per profile face, moved by Position.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// Refuses an ExtrudedDirection that cannot be normalised or lies in the
/// profile's plane: the solid would be flat, and the kernel spends minutes on
/// meshing and cutting it.
std::string_view geometryRefusal() const override;

protected:
/// The Depth test with the given tolerance.
bool depthIsPositive(double tolerance) const;
/// The placement of the block that a rectangle extruded along its plane's
/// normal fills (the block rising along its +z); none for any other extrusion.
/// SweptArea and ExtrudedDirection must be set.
std::optional<zol::math::_3d::Matrix> rectangleBlockPlacement() const;

public:
