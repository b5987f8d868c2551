#pragma once
// Copies the value attributes of one object onto another.

namespace zol::kx {
class KxBase;
}

namespace zol::kx::utilities {

/// For each property that the source lists, writes its value to the target
/// unless the value holds an entity reference (also inside a list, at any
/// depth); an unset value clears the target's attribute.
void copyValueAttributes(KxBase& target, KxBase const& source);

}  // namespace zol::kx::utilities
