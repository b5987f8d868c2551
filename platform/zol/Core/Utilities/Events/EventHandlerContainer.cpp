/*
 * Demangles a runtime type's name, keeping the raw one if that fails.
 */
#include "zol/Core/Utilities/Events/EventHandlerContainer.h"

#include <cxxabi.h>

#include <cstdlib>

namespace zol::details {

std::string eventTypeText(std::type_info const& type, bool isClass) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler's malloc'ed buffer is already copied into name; freeing null does nothing.
  std::free(demangled);
  return isClass ? "class " + name : name;
}

}  // namespace zol::details
