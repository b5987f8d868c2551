#pragma once
// Name of an object's property (an IFC attribute name). Attribute-name statics
// may be PropertyId objects or plain std::string: PropertyId is built implicitly
// from any string and compares with a text by length, then bytes (case-sensitive,
// nothing trimmed).

#include <string>
#include <string_view>

namespace zol::object {

struct PropertyId {
  std::string name;

  PropertyId(std::string n) : name(std::move(n)) {}
  PropertyId(std::string_view n) : name(n) {}
  PropertyId(char const* n) : name(n) {}
};

namespace details {
inline bool sameText(std::string_view a, std::string_view b) { return a.size() == b.size() && a.compare(b) == 0; }
}  // namespace details

inline bool operator==(PropertyId const& a, PropertyId const& b) { return details::sameText(a.name, b.name); }
inline bool operator==(PropertyId const& a, std::string_view b) { return details::sameText(a.name, b); }
// Exact overloads, so that comparing with a std::string or a literal is not
// ambiguous between the two forms above.
inline bool operator==(PropertyId const& a, std::string const& b) { return details::sameText(a.name, b); }
inline bool operator==(PropertyId const& a, char const* b) { return details::sameText(a.name, b); }

}  // namespace zol::object
