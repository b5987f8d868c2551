// Hand-written members of KxElementType, included into the generated class
// body.

/// A text that names an enumerator sets PredefinedType; any other text makes
/// the type user-defined, with the text as its ElementType.
void setPredefinedTypeFromString(std::string const& text) override;
