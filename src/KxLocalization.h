#pragma once
// Attribute names shown to a user: looked up in the dictionary contexts of the
// catalogue "IFC" under keys such as "IfcRoot.Name".

#include <string>
#include <string_view>

namespace zol::kx {

/// The first translation of key in the contexts of "IFC", else fallback.
std::string localizeWithFallback(std::string_view key, std::string_view fallback);
/// The translation of "<className>.<attributeName>", else the attribute name.
std::string localize(std::string_view className, std::string_view attributeName);
/// The translation of key, else the key.
std::string localize(std::string_view key);

}  // namespace zol::kx
