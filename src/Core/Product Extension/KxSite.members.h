// Hand-written members of KxSite, included into the generated class body: the
// site's map address through a template the host supplies.

/// The host's template with the first "RefLatitude" and then the first
/// "RefLongitude" replaced by the site's angles in decimal degrees ("%f").
/// No value, without calling the callback, when either angle is unset or no
/// callback is set; what the callback throws passes through.
std::optional<std::string> getMapURL() const;

/// The process-wide callback giving the template; empty until the host sets
/// it. Set it before sites are asked from other threads.
static std::function<std::string()>& mapURLCallback();
/// Replaces the callback by `callback`; an empty one clears it.
static void mapURLCallbackSet(std::function<std::string()> callback);
