// Hand-written members of KxFillAreaStyle, included into the generated class body.

std::shared_ptr<KxPresentationStyle> pooledIn(zol::kx::Styles& styles) override;
