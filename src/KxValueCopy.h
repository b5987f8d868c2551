#pragma once
// Copies of the plain-value attributes of one object onto another, through
// the generic attribute interface: never an entity reference, so no object
// comes to be shared by the copy. A shallow copy is made of this; the model
// utilities copy and merge value attributes with it.

#include "KxBase.h"

namespace zol::kx {

/// True unless the value is an entity reference or a list holding one at any
/// depth (an empty list holds none).
bool isNotObject(LocalValue const& value);

namespace details {

/// What a copy of value attributes takes over.
struct ValueCopy {
  /// The GlobalId too: the copy keeps the identity of its source.
  bool withIdentity = false;
  /// Unset values of the source are skipped; otherwise they clear the
  /// target's attribute.
  bool skipUnset = false;
};

/// For each property that the source lists, writes its value to the target
/// unless the value holds an entity reference (also inside a list, at any
/// depth), or is the GlobalId without `withIdentity`. Attributes the target's
/// class does not know are skipped.
void copyValues(KxBase& target, KxBase const& source, ValueCopy how);

/// copyValues with the GlobalId copied as well: a shallow copy keeps the
/// identity of its source, as a deep copy does.
inline void copyValueAttributesWithIdentity(KxBase& target, KxBase const& source) {
  copyValues(target, source, ValueCopy{true, false});
}

}  // namespace details

}  // namespace zol::kx
