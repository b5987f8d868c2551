// Hand-written members of KxGroup, included into the generated class body.

/// Assigns the member to this group (IfcRelAssignsToGroup), reusing the
/// group's first living assignment; the member may be any object definition.
std::shared_ptr<KxRelAssignsToGroup> isGroupedByConnect(Data& data, KxObjectDefinition& member,
                                                        std::function<void(KxRelAssignsToGroup&)> onCreate);
