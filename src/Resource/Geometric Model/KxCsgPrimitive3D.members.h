// Hand-written members of KxCsgPrimitive3D, included into the generated class
// body: what all CSG primitives share.

/// Position's matrix; the standard coordinate system, with a report, when
/// Position is unset.
zol::math::_3d::Matrix validPosition() const;

/// Places the primitive by its placement followed by `matrix`. A scale in the
/// combined matrix goes into the primitive's lengths (scaleLengths) and the new
/// placement keeps the rigid part; a placement that shears keeps the lengths,
/// with a report. A new placement object replaces Position, so a placement
/// shared with other items is never moved under them.
void transform(zol::math::_3d::Matrix const& matrix) override;

/// Body, CSG.
zol::generate::draw::Representation representationGet() const override;

protected:
/// `local` moved by Position when that is set.
zol::math::_3d::Extent placedExtent(zol::math::_3d::Extent const& local) const;
/// Draws `faceSet` moved by Position when that is set; the sink's
/// transformation is restored afterwards.
void drawPlacedFaceSet(KxDrawParams const& params, zol::generate::draw::PolygonalFaceSetOpenGL&& faceSet) const;
/// Takes the axis scales of a transformation into the lengths; by default the
/// lengths stay.
virtual void scaleLengths(double sx, double sy, double sz);

public:
