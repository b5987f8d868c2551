// Hand-written members of KxKnotType, included into the generated class body.

/// The held enumerator's name as a text value, without an IFC type name.
LocalValue getLocalValue() const;
