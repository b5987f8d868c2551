// Hand-written members of KxClassificationReference, included into the generated class body.

/// Makes a new classification named `name`, adds it to `data` and makes it
/// this reference's source (leaving the HasReferences of the old source and
/// entering the new one's). A reference that no shared pointer owns throws
/// std::bad_weak_ptr before the model or the reference changes.
std::shared_ptr<KxClassification> createClassification(Data& data, std::string const& name);
/// The Name of the classification at the top of the ReferencedSource chain;
/// the empty text when the chain ends without one. A chain that returns to a
/// reference already passed is reported and gives the empty text.
std::string getClassificationName() const;
