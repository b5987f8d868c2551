/*
 * Looks a key up in the dictionary contexts of one catalogue; both localize forms end in
 * localizeWithFallback and differ only in the key they build and the text they hand over as
 * fallback.
 */
#include "KxLocalization.h"

#include "zol/Resource/Localization/Localization.h"

namespace zol::kx {

std::string localizeWithFallback(std::string_view key, std::string_view fallback) {
  auto const& admin = zol::resource::localization::getAdminInstance();
  auto const& contexts = zol::localization::Dictionaries::getContexts("IFC");
  return admin.localizeInContexts(contexts, key, [fallback] { return std::string(fallback); });
}

std::string localize(std::string_view className, std::string_view attributeName) {
  std::string key;
  // The 1 is for the dot: "IfcRoot" and "Name" take 7 + 1 + 4 = 12 characters.
  key.reserve(className.size() + 1 + attributeName.size());
  key.append(className).append(".").append(attributeName);
  return localizeWithFallback(key, attributeName);
}

std::string localize(std::string_view key) { return localizeWithFallback(key, key); }

}  // namespace zol::kx
