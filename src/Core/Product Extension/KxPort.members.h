// Hand-written members of KxPort, included into the generated class body.

/// The elements at both ends of this port's connections (ConnectedTo, then
/// ConnectedFrom): per connection its realizing element when
/// `withRealizingElements` asks for it, then for the relating and the related
/// port the element it is nested on and the element it is attached to. This
/// port's own element is among them; nothing is sorted or removed.
std::vector<std::shared_ptr<KxElement const>> getConnections(bool withRealizingElements) const;
