// Hand-written members of KxObjectDefinition, included into the generated
// class body: the operations that tie object definitions together through
// relationship objects, classify them, find their property sets, read their
// predefined type and list their ports.

/// Sets the predefined type from text. Nothing here: occurrences override it.
virtual void setPredefinedTypeFromString(std::string const& text);

/// The distribution ports nested in this object, in the order of its nestings
/// and their lists (a port listed twice is reported twice).
virtual std::vector<std::shared_ptr<shared::buildingserviceelements::KxDistributionPort const>> getDistributionPorts() const;
virtual std::vector<std::shared_ptr<shared::buildingserviceelements::KxDistributionPort>> getDistributionPortsNonConst();

/// The ports of getDistributionPorts as the host's port interface (this is
/// the operation of PortsOnObjectInterface). The references stay valid while
/// the ports live; the list does not own them.
virtual std::vector<std::reference_wrapper<PortInterface const>> getPorts() const override;

/// The objects at the far end of this object's port connections, through the
/// ports that the direction selects; in walk order, duplicates kept.
std::vector<std::shared_ptr<KxObjectDefinition>> PortConnectedObjects(ConnectionEnum direction);
std::vector<std::shared_ptr<KxObjectDefinition const>> PortConnectedObjects(ConnectionEnum direction) const;

// Connect operations. Each reuses the relationship of its kind that this
// object already holds, or makes one in `data` with a new GlobalId, and adds
// the other object to it; callbacks run only for a relationship they made.
// The shared pointers they need are taken before anything changes, so an
// object not owned by a shared pointer (std::bad_weak_ptr) leaves the model
// as it was. An empty part is refused: nothing changes and the result is empty.

/// Makes `part` a part of this whole (IfcRelAggregates).
std::shared_ptr<KxRelAggregates> aggregatesConnect(Data& data, std::shared_ptr<KxObjectDefinition> part);
/// The same, with the part given by reference and a callback for a new relationship.
std::shared_ptr<KxRelAggregates> decomposeConnect(Data& data, KxObjectDefinition& part,
                                                  std::function<void(KxRelAggregates&)> onCreate);
/// Nests `part` in this object (IfcRelNests); the list may hold a part twice.
std::shared_ptr<KxRelNests> nestConnect(Data& data, std::shared_ptr<KxObjectDefinition> part,
                                        std::function<void(std::shared_ptr<KxRelNests>)> onCreate);

// Classification through the host's description of a classification system.

/// Makes sure the model holds the system and one reference per code of the
/// path (most general first), chained below each other, and associates this
/// object with the last one. Returns the system's classification, or empty
/// (with a report) without a system or when this object is in no model.
std::shared_ptr<resource::externalreference::KxClassification> classify(
    std::shared_ptr<zol::classification::ClassificationInterface> system, std::vector<std::string> const& codes);
/// The reference by which this object is classified in the system; empty when none.
std::shared_ptr<resource::externalreference::KxClassificationReference const> getClassification(
    zol::classification::ClassificationInterface const& system) const;
/// Takes this object out of the associations of getClassification's reference.
void removeClassification(zol::classification::ClassificationInterface const& system);

/// A new external reference (classification, document or library reference)
/// associated with this object through a new relationship, both added to this
/// object's model; empty (with a report) when this object is in no model.
template <typename T>
std::shared_ptr<T> createExternalReference(std::optional<std::string> location, std::optional<std::string> identification,
                                           std::string name);

// Property-set definitions: an object or a context reaches them through its
// IsDefinedBy relationships, a type object through HasPropertySets. Names are
// compared exactly; a definition without Name never matches.

/// The definition of class T with that Name; empty when none.
template <typename T>
std::shared_ptr<T> getPropertySetDefinitionNonConst(std::string const& name);
/// All definitions of class T.
template <typename T>
std::vector<std::shared_ptr<T const>> getPropertySetDefinitions() const;
/// The definition of class T with that Name, made and attached when missing.
template <typename T>
std::shared_ptr<T> getOrCreatePropertySetDefinition(Data& data, std::string const& name);
/// Detaches the first property set of that Name from this object; true when one was.
bool deletePropertySetDefinition(std::string const& name);

// Predefined types, falling back from an occurrence to its type object.

/// The predefined type's name; an occurrence without one answers its type's.
std::string predefinedTypeDerived() const;
/// The user-defined type text when the predefined type is USERDEFINED (the
/// empty text when that text is missing); no value otherwise.
std::optional<std::string> userDefinedTypeDerived() const;

/// Generation: the parts of this object's decompositions, in the order of its
/// aggregations and their lists.
void doGenerate(KxGenerateParams& params) const override;
