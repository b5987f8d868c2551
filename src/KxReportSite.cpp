/*
 * Turns a mangled type name into a readable one and returns the mangled name when demangling
 * fails.
 */
#include "KxReportSite.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zol::kx::reports {

std::string readableTypeName(std::type_info const& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> const demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace zol::kx::reports
