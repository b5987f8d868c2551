// Hand-written members of KxPostalAddress, included into the generated class body.

/// A copy of the address line at the zero-based index; none when AddressLines
/// is unset or shorter.
std::optional<std::string> getAddressLine(std::size_t index) const;
