#pragma once
// Copies the plain-value attributes of one object onto another: never an
// entity reference, and (for the exported copies) never the GlobalId, so two
// objects never end up sharing an identity. The copy itself, and isNotObject,
// are the framework's (KxValueCopy.h).

#include <optional>
#include <string>

#include "KxValueCopy.h"

namespace zol::kx {
namespace resource::measure {
class KxLabel;
}

/// For each property that the source lists, writes its value to the target
/// unless the value holds an entity reference (also inside a list, at any
/// depth) or is the GlobalId; an unset value clears the target's attribute.
/// Attributes the target's class does not know are skipped.
void copyValueAttributes(KxBase& target, KxBase const& source);
/// The same, except that the target keeps its value wherever the source has
/// none (unset values are skipped).
void mergeValueAttributes(KxBase& target, KxBase const& source);
/// The label's text, or the empty text when it has none.
std::string getString(std::optional<resource::measure::KxLabel> const& label);

}  // namespace zol::kx
