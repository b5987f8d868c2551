// KxSite: the map address of the site.

#include "Core/Product Extension/KxSite.h"

#include <string_view>
#include <utility>

#include "BaseType.h"

namespace zol::kx::core::productextension {

namespace {

/// Replaces the first occurrence of `placeholder` in `text` by `value`.
void siteReplaceFirst(std::string& text, std::string_view placeholder, std::string const& value) {
  // A text without the placeholder is left as it is.
  auto const at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::function<std::string()>& KxSite::mapURLCallback() {
  static std::function<std::string()> callback;
  return callback;
}

void KxSite::mapURLCallbackSet(std::function<std::string()> callback) {
  // The swap hands the previous callback to `copy`, which destroys it on return.
  std::function<std::string()> copy(callback);
  mapURLCallback().swap(copy);
}

std::optional<std::string> KxSite::getMapURL() const {
  auto const& callback = mapURLCallback();
  // This test comes before the angles are dereferenced and the callback is called.
  if (!RefLatitude() || !RefLongitude() || !callback) return std::nullopt;
  std::string text = callback();
  // With angles 47.5 and 8.25, the template "RefLatitude,RefLongitude" becomes
  // "47.500000,8.250000". The longitude search runs on the text that already holds the latitude.
  siteReplaceFirst(text, "RefLatitude", details::realToString(RefLatitude()->angleMeasure()));
  siteReplaceFirst(text, "RefLongitude", details::realToString(RefLongitude()->angleMeasure()));
  return text;
}

}  // namespace zol::kx::core::productextension
