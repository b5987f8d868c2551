// Hand-written members of KxProject, included into the generated class body.

/// A model remembers the project it takes in as its project.
void enteredModel(Data& model) override;

/// The angle of true north from the y axis, positive towards +x: read from
/// the TrueNorth of the first geometric context that has one; 0 without.
zol::unit::doubleUnit<zol::unit::Radian> getTrueNorth() const;
/// Points true north `angle` from the y axis (positive towards +x).
void setTrueNorth(Data& data, zol::unit::doubleUnit<zol::unit::Radian> angle);
/// Gives the model context (made on demand, with its body sub-context) a new
/// TrueNorth along `direction`; the new direction joins `data`.
void setTrueNorth(Data& data, zol::math::_2d::Vector const& direction);

/// Generation: with type generation switched on, what the project libraries
/// the project declares declare; then the project's decompositions.
void doGenerate(KxGenerateParams& params) const override;
