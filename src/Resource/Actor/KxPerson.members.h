// Hand-written members of KxPerson, included into the generated class body.

/// The name to show for this person: GivenName, then, when withMiddleNames
/// is true, each middle name, then FamilyName, each part after the first
/// preceded by one blank. Parts that are unset are left out; nothing is
/// trimmed, so a person without a given name gets a name that starts with a
/// blank. Identification and the titles never take part.
std::string getFullName(bool withMiddleNames) const;
