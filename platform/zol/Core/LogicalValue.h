#pragma once
// Three-valued logic of IFC (IfcLogical). Values outside the three stay
// representable through static_cast, so callers can detect and report them.
// Open -> choice: the enumerator names.

#include <cstdint>

namespace zol {

enum class LogicalValue : std::int32_t { Unknown = -1, False = 0, True = 1 };

}  // namespace zol
