// Hand-written members of KxRoot, included into the generated class body.
// KxRoot is the host's GlobalId interface: its GlobalId attribute is the GUID.

bool setGuid(zol::Guid const& guid) override;
zol::Guid getGuid() const override;

/// The model that holds this root; set when the root is added to it.
std::shared_ptr<Data> data() const { return m_data.lock(); }
void setData(std::weak_ptr<Data> data) { m_data = std::move(data); }

/// A model indexes its roots by GlobalId and gives each a back-pointer to it.
void enteredModel(Data& model) override;

private:
std::weak_ptr<Data> m_data;

public:

/// Generates this root into the run described by params, once per run: the
/// root enters the run's visited set and only a newcomer reaches doGenerate,
/// so a root that several relationships lead to is drawn a single time.
void generate(KxGenerateParams& params) const;

/// What generating this root does; called by generate only. Nothing here:
/// the products and their structure draw themselves by overriding it.
virtual void doGenerate(KxGenerateParams& params) const;
