// Hand-written members of KxOpeningElement, included into the generated class body.

/// A new filling relationship in `data`, with a new GlobalId, from this
/// opening to `filling`; `onCreate` (may be empty) sees it with the opening
/// set and the filling not yet. Both ends must be owned by shared pointers:
/// they are taken before anything is made, so std::bad_weak_ptr leaves the
/// model as it was.
std::shared_ptr<KxRelFillsElement> hasFillingsConnect(Data& data, KxElement& filling,
                                                      std::function<void(KxRelFillsElement&)> onCreate);
