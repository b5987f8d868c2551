// Hand-written members of KxProject, included into the generated class body.

/// A model remembers the project it takes in as its project.
void enteredModel(Data& model) override;
