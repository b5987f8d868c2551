// Hand-written members of KxCurveStyle, included into the generated class body.

std::shared_ptr<KxPresentationStyle> pooledIn(zol::kx::Styles& styles) override;
/// The curve colour when it is an RGB colour; another colour specification
/// clears the choice, and a colour that is no specification leaves it.
void chooseForDrawing(DrawingChoice& choice) const override;
