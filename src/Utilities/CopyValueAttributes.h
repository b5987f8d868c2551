#pragma once
// Copies the plain-value attributes of one object onto another: never an
// entity reference, and (for the exported copies) never the GlobalId, so two
// objects never end up sharing an identity.

#include <optional>
#include <string>

#include "LocalValueBase.h"

namespace zol::kx {
class KxBase;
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
/// True unless the value is an entity reference or a list holding one at any
/// depth (an empty list holds none).
bool isNotObject(details::LocalValueBase<std::shared_ptr<KxBase>> const& value);

namespace details {
/// copyValueAttributes with the GlobalId copied as well: a shallow copy keeps
/// the identity of its source, as a deep copy does.
void copyValueAttributesWithIdentity(KxBase& target, KxBase const& source);
}  // namespace details

}  // namespace zol::kx
