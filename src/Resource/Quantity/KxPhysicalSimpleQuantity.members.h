// Hand-written members of KxPhysicalSimpleQuantity, included into the
// generated class body: the numeric value interface that hosts use for every
// kind of simple quantity. The value is the plain stored number; no unit of
// the model and not the Unit attribute is applied.

/// The value attribute as a double (a count converted from its integer).
virtual double getValue() const = 0;
/// Stores the value attribute from a double.
virtual void setValue(double value) = 0;
/// The stored number presented in the SI unit of the quantity kind of the
/// class, with the default presentation settings.
virtual std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation() const = 0;
