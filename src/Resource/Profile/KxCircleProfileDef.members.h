// Hand-written members of KxCircleProfileDef, included into the generated
// class body.

/// The discretised circle around Position's origin, counter-clockwise from
/// the angle of Position's x axis, single flag true.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// Two arcs through (0, -r), (r, 0), (0, r), (-r, 0), in the profile's own axes.
std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> getAsIndexedPolyCurves(
    KxParams const& params) const override;
/// The exact circular face around Position's origin.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
/// Moves Position and scales Radius by the length of the mapped x axis;
/// reported when the y axis is scaled otherwise (the outline stays a circle).
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// The square of side 2 Radius around Position's origin.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

protected:
/// Moves Position and scales Radius by the length of the mapped x axis,
/// without a word.
void moveAndScaleRadius(zol::math::_2d::Matrix const& matrix);
/// The start angle of the discretised circles: that of Position's x axis.
double circleStartAngle() const;
/// The kernel circle of the radius around Position's origin, as a wire.
TopoDS_Wire circleWire(double radius) const;

public:

/// Refuses lengths that are not strictly positive, so that no degenerate
/// outline reaches the solid kernel.
std::string_view geometryRefusal() const override;
