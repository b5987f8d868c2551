// Hand-written members of KxShapeRepresentation, included into the generated
// class body.

/// A host's request to put the representation on a layer named by three
/// texts. The library gives the texts no meaning: the call changes nothing.
void vAssignToLayer(std::string const& first, std::string const& second, std::string const& third);
