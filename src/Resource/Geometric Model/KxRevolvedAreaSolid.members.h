// Hand-written members of KxRevolvedAreaSolid, included into the generated
// class body: the profile turned about an axis in its own plane, as a
// solid-kernel solid, its box and its transformation.

/// One face set per closed profile: the profile turned in the steps the
/// drawing interface's discretisation gives for its point furthest from the
/// axis, capped at both ends unless the turn is full; placed by Position.
void draw(KxDrawParams const& params) const override;
/// One solid per kernel face of the profile, each the face turned by Angle
/// about Axis and placed by Position; null for a face the kernel cannot turn
/// (reported). Empty, with a report, without a usable Axis or SweptArea.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// The box of the profile's planar box turned by Angle about Axis, placed by
/// Position: the corners' arcs, each with its extremes on every coordinate.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The box of the solid swept by `profileBox`; none, with a report, without
/// a usable Axis or without a box.
std::optional<zol::math::_3d::Extent> boundingBoxFromProfileExtent(
    KxParams const& params, std::optional<zol::math::_2d::Extent> const& profileBox) const;
/// Whether the axis line meets an edge of the closed polygon (the last point
/// joined back to the first) inside the edge: a meeting at either end of an
/// edge counts for neither edge there, so an axis that only touches a corner
/// or runs along an edge does not cross.
static bool axisCrossesPolygon(zol::math::_2d::StraightLine const& axis,
                               std::vector<zol::math::_2d::Point> const& polygon);
/// Moves Position by a rigid or uniformly scaling matrix; a scale is taken by
/// the profile and the axis location (copies, so that shared objects stay).
/// A mirror or a non-uniform scale is refused with a report.
void transform(zol::math::_3d::Matrix const& matrix) override;

protected:
/// Moves the profile (a copy of it) in its plane.
void transformProfiles(zol::math::_2d::Matrix const& matrix) override;

public:
