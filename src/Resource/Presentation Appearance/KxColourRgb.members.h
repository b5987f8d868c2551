// Hand-written members of KxColourRgb, included into the generated class body.

/// The components of a drawing colour, widened to double, on the same
/// 0..1 scale; Name unset.
explicit KxColourRgb(zol::generate::draw::Color const& color);
/// Red, Green and Blue as given; Name unset.
KxColourRgb(resource::measure::KxNormalisedRatioMeasure const& red,
            resource::measure::KxNormalisedRatioMeasure const& green,
            resource::measure::KxNormalisedRatioMeasure const& blue);

/// The drawing colour of Red, Green and Blue, each rounded to the nearest
/// float and not scaled.
zol::generate::draw::Color getColor() const;
