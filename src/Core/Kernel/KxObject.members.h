// Hand-written members of KxObject, included into the generated class body:
// property sets of an occurrence, its type object and its predefined type.

/// A text that names no enumerator of PredefinedType makes it USERDEFINED and
/// is kept in ObjectType.
void setPredefinedTypeFromString(std::string const& text) override;

/// The object's own ports; when it has none, those of its type object.
std::vector<std::reference_wrapper<PortInterface const>> getPorts() const override;

/// Attaches the property set to this object. Objects given the same set share
/// one relationship, but only one that carries exactly this set: a
/// relationship carrying a list of sets is never reused, since every set of
/// the list would reach the object. onCreate sees a new relationship with the
/// set already in it. An empty set is ignored.
void propertySetAdd(Data& data, std::shared_ptr<KxPropertySetDefinition> set,
                    std::function<void(KxRelDefinesByProperties&)> onCreate = {});
/// Detaches the first property set of that Name from this object; other
/// objects defined by the same relationship keep it.
bool deletePropertySetDefinition(std::string const& name);
/// The set of class T with that Name, or a new one made in `data`, named,
/// given to onSetCreate and attached through propertySetAdd.
template <typename T>
std::shared_ptr<T> getOrCreatePropertySetDefinition(Data& data, std::string const& name,
                                                    std::function<void(T&)> onSetCreate = {},
                                                    std::function<void(KxRelDefinesByProperties&)> onRelationCreate = {});

/// The type object this occurrence is typed by; empty when untyped.
std::shared_ptr<KxTypeObject const> typeBaseGet() const;
std::shared_ptr<KxTypeObject> typeBaseGet();
std::shared_ptr<KxTypeObject const> getTypeObject() const;
static std::shared_ptr<KxBase> getSharedPtrFromTypeObject(KxTypeObject& type);

/// Types this occurrence by the type object with that GlobalId: found in the
/// model, or made by the creator (which must give a type with that GlobalId)
/// when the model has none. The type keeps one IfcRelDefinesByType for all its
/// occurrences. Refused with a report, and empty, when the creator fails or
/// when the GlobalId belongs to a model object that is no type object.
std::shared_ptr<KxTypeObject> typeSet(Data& data, zol::Guid const& guid,
                                      std::function<std::shared_ptr<KxTypeObject>()> creator);
/// The same, making a missing type from its IFC class name ("IfcWallType")
/// and handing it to the initialiser.
std::shared_ptr<KxTypeObject> typeSet(Data& data, zol::StringHash const& typeIfcName, zol::Guid const& guid,
                                      std::function<void(KxTypeObject&)> initialise);
