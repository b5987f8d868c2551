// Hand-written members of KxSurfaceStyle, included into the generated class body.

std::shared_ptr<KxPresentationStyle> pooledIn(zol::kx::Styles& styles) override;
/// The last shading element and the last textures element of Styles; an
/// element whose reference is empty leaves what an earlier one chose.
void chooseForDrawing(DrawingChoice& choice) const override;
