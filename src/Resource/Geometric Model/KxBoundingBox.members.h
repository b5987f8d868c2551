// Hand-written members of KxBoundingBox, included into the generated class
// body.

/// The box of an extent (see setBoundingBoxFrom).
explicit KxBoundingBox(zol::math::_3d::Extent const& extent);
/// Corner = the extent's lower corner (always a new point object, so a point
/// that other objects share is never moved), dimensions = its sizes; an
/// invalid extent changes nothing, with a report.
void setBoundingBoxFrom(zol::math::_3d::Extent const& extent);
/// The eight corners, bottom face counter-clockwise seen from above, then the
/// top face; none, with a report, unless Corner is set and every dimension is
/// strictly positive.
std::optional<std::vector<zol::math::_3d::Point>> getCornerPoints() const;
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The box as a kernel block at Corner.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
/// A bounding box draws nothing.
void draw(KxDrawParams const& params) const override;
/// The smallest axis-parallel box around the moved corners.
void transform(zol::math::_3d::Matrix const& matrix) override;
