// Hand-written members of KxGeometricRepresentationContext, included into the
// generated class body.

/// The model that holds this context; set when the context is added to it.
std::shared_ptr<Data> data() const { return m_data.lock(); }
void setData(std::weak_ptr<Data> data) { m_data = std::move(data); }

/// The host's representation-context hook decides for this very context (a
/// sub-context answers for itself); without a hook, yes.
bool generate(KxGenerateParams& params) const override;

/// A model gives its contexts a back-pointer to it.
void enteredModel(Data& model) override;
/// A copy into a model uses the model's equal context instead of a new one.
bool sharedWithCopyTarget() const override;

private:
std::weak_ptr<Data> m_data;

public:
