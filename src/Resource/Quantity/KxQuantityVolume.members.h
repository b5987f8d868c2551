// Hand-written members of KxQuantityVolume, included into the generated class body.

double getValue() const override;
void setValue(double value) override;
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation() const override;
