// Hand-written members of KxProfileDef, included into the generated class body.

/// The outline as indexed poly-curves made for the call: the outer boundary
/// first, then the holes.
virtual std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> getAsIndexedPolyCurves(
    KxParams const& params) const;
/// The closed outline, one Profile2D per separate area (outer contour first,
/// then the holes), discretised as the parameters say.
virtual std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const;
/// closedProfile with the point order of every contour reversed; the arc
/// flags follow their edges.
virtual std::vector<zol::generate::draw::Profile2D> reversedClosedProfile(KxParams const& params) const;
/// Moves (and where the class can, scales) the profile itself.
virtual void transform2d(zol::math::_2d::Matrix const& matrix);
/// The profile as planar solid-kernel faces.
virtual std::vector<TopoDS_Face> ocProfile(KxParams const& params) const;
/// The profile's curve as a solid-kernel curve; empty when it cannot be built.
/// Asked through the memoizer, which builds each once per conversion.
virtual std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const;

/// What the profile's own values are refused for before they reach the solid
/// kernel (a report text); empty when nothing. The base refuses nothing.
virtual std::string_view geometryRefusal() const;

/// closedProfile with outer contours turned counter-clockwise and holes
/// clockwise when `counterClockwise` is true, the opposite when false.
std::vector<zol::generate::draw::Profile2D> closedProfileWithEnforcedOrientation(KxParams const& params,
                                                                                 bool counterClockwise) const;
/// The axis-aligned box of the profile in its plane.
std::optional<zol::math::_2d::Extent> planarBox(KxParams const& params) const;

private:
/// The box behind planarBox; by default the box of the outer contours.
virtual std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const;

public:
