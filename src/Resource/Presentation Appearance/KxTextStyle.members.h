// Hand-written members of KxTextStyle, included into the generated class body.

std::shared_ptr<KxPresentationStyle> pooledIn(zol::kx::Styles& styles) override;
