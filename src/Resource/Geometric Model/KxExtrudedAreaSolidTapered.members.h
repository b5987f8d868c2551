// Hand-written members of KxExtrudedAreaSolidTapered, included into the
// generated class body.

/// The face sets of a start profile extruded by `extrusion` into an end
/// profile with the same loop and point counts: [sharp] or [soft, sharp],
/// both over one point list. A downward extrusion reverses both profiles.
static std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> faceSetFromExtrudedTapered(
    zol::generate::draw::Profile2D& start, zol::generate::draw::Profile2D& end,
    zol::math::_3d::Vector const& extrusion);
/// Appends the end profile's ring at the extrusion and the sides up to it.
static void generateExtrudedTaperedSidesForFaceSet(zol::generate::draw::Profile2D const& end,
                                                   zol::math::_3d::Vector const& extrusion,
                                                   std::vector<zol::math::_3d::Point>& points,
                                                   std::vector<zol::generate::draw::PolygonalFaceSetOpenGL::Face>& faces,
                                                   std::vector<zol::math::_3d::Point>& softPoints,
                                                   std::vector<zol::generate::draw::PolygonalFaceSetOpenGL::Face>& softFaces);
/// The two profiles cut alike (each arc of the end profile into as many
/// segments as the matching arc of the start profile), drawn as face sets
/// under Position.
void draw(KxDrawParams const& params) const override;
/// The union of both profiles' boxes swept along the extrusion.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The solid between the two profiles: the face sets of the drawing sewn into
/// one kernel solid per profile pair, moved by Position. Profiles that do not
/// pair up give no solid, with a report.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// The end profile, then the start profile, each replaced by a moved copy.
void transformProfiles(zol::math::_2d::Matrix const& matrix) override;

private:
/// The start and end profiles cut alike; empty when either has none or their
/// counts differ.
std::pair<std::vector<zol::generate::draw::Profile2D>, std::vector<zol::generate::draw::Profile2D>> pairedProfiles(
    KxParams const& params) const;
/// The loop and point counts agree; the first disagreement is reported when asked.
static bool profilesPairUp(zol::generate::draw::Profile2D const& start, zol::generate::draw::Profile2D const& end,
                           bool reportMismatch);

public:
