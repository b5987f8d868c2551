// Hand-written members of KxRoot, included into the generated class body.
// KxRoot is the host's GlobalId interface: its GlobalId attribute is the GUID.

bool setGuid(zol::Guid const& guid) override;
zol::Guid getGuid() const override;
