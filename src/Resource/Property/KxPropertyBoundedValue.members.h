// Hand-written members of KxPropertyBoundedValue, included into the generated
// class body.

/// The value shown in one line of a property list: "lower – upper", followed
/// by " (set point)" when there is one; the set point alone; or a localised
/// minimum or maximum caption before a single bound. Each value is shown with
/// its unit where createQuantityPresentationFor gives a presentation
/// (`setName` is handed on to it), else as its plain text. The lower bound of
/// a range drops its unit unless it is negative. Empty when nothing is set.
std::string getAsOneLineString(std::optional<std::string> setName) const;
