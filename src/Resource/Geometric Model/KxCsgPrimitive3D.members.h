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
/// Takes the axis scales of a transformation into the lengths; by default the
/// lengths stay.
virtual void scaleLengths(double sx, double sy, double sz);

public:
