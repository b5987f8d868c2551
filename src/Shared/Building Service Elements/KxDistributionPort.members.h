// Hand-written members of KxDistributionPort, included into the generated
// class body: the host's port interface. Every setter stores what it is
// given (no value clears the attribute) and answers true.

std::optional<std::string> getPortName() const override;
bool setPortName(std::optional<std::string> const& name) override;
std::optional<std::string> getPortDescription() const override;
bool setPortDescription(std::optional<std::string> const& description) override;
std::optional<std::string> getPortObjectType() const override;
bool setPortObjectType(std::optional<std::string> const& objectType) override;
std::optional<KxFlowDirectionEnum> getPortFlowDirection() const override;
bool setPortFlowDirection(std::optional<KxFlowDirectionEnum> direction) override;
/// PredefinedType; when it is unset, the port type that the name of one of
/// the port's property sets gives ("Pset_DistributionPortTypeDuct", ...).
std::optional<KxDistributionPortTypeEnum> getPortPredefinedType() const override;
bool setPortPredefinedType(std::optional<KxDistributionPortTypeEnum> type) override;
std::optional<KxDistributionSystemEnum> getPortSystemType() const override;
bool setPortSystemType(std::optional<KxDistributionSystemEnum> type) override;
/// The names of the port's property sets (not of other definitions), in the
/// order of its relationships; duplicates each appear.
std::vector<std::string> getPortPropertySetNames() const override;
std::shared_ptr<core::kernel::KxPropertySetDefinition> getPortPropertySet(std::string_view name) override;
/// The port at the other end of this port's connection; null when none.
PortInterface const* getConnectedPort() const override;

/// Origin, z axis and x axis of the port's own placement, relative to the
/// placement it stands on (the identity's without ObjectPlacement).
zol::math::_3d::Point location() const override;
zol::math::_3d::Vector axis() const override;
zol::math::_3d::Vector refDirection() const override;

/// Moves the port's relative placement by `matrix` (the placement first, then
/// the move); what it stands on stays. The new axis placement joins the
/// port's model. Nothing happens without a local placement.
void transform(zol::math::_3d::Matrix const& matrix);

/// Inside the port's own host object and placement: what a product draws
/// there, then, while the parameters ask for port symbols, a small cone
/// coloured by the port's PredefinedType, so the symbol stands at the port.
void generateInPlacement(KxGenerateParams& params) const override;
