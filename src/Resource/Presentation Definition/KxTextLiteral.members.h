// Hand-written members of KxTextLiteral, included into the generated class
// body. The text's look (font, size, direction) is the sink's; Path is data.

/// The text at its placement; nothing when Literal is empty. The sink's
/// transformation is as it was afterwards.
void draw(KxDrawParams const& params) const override;
/// Openings cut no text: the whole text is drawn beside what they cut, as
/// without them, handed to the sink as any item is.
void drawUncutParts(KxDrawParams const& params) const override;
/// Nothing: a text gives a cut no kernel shape, and is not asked for one.
std::vector<TopoDS_Shape> ocShapesToCut(KxParams const& params) const override;
/// Replaces the placement by a 3D one: the placement followed by `matrix`.
/// A mirroring matrix is reported and applied all the same.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Annotation, text.
zol::generate::draw::Representation representationGet() const override;

protected:
/// Draws the text with `local` applied first, then the placement, then the
/// sink's own transformation; the sink's transformation is set back.
void drawTextPlaced(KxDrawParams const& params, zol::math::_3d::Matrix const& local) const;
/// Moves the placement by `matrix` (placement first, then the matrix).
void movePlacement(zol::math::_3d::Matrix const& matrix);

public:
