#pragma once
// Removes objects from a model and leaves the model consistent: everything
// that can still be reached from the project without passing through a
// removed object stays, everything else leaves the model (a garbage
// collection over the model graph). No remaining object refers to a removed
// one afterwards, and every inverse attribute of the remaining objects is
// rebuilt from their forward references. Layer assignments lose the items
// that left, placements that place nothing any more leave (up their chain),
// and aggregations, nestings, voids and spatial containments that lost a side
// leave.

#include <set>

namespace zol::kx {
class Data;
class KxBase;
}  // namespace zol::kx

namespace zol::kx::utilities {

/// Deletes `entities` from `data`. The caller keeps the objects alive; the
/// forward references of every one of them are emptied, also of one the model
/// does not hold, so none keeps alive what it held or names an object of the
/// model that no longer names it back. A remaining object that named a
/// deleted one lets go of it: a reference or a select naming it is emptied,
/// required or not; a list loses it, its other elements (empty ones too)
/// keeping their places; a list of lists empties its place, keeping its
/// shape; a set of property-set definitions held in a select loses it and
/// stays a set while it keeps a member, the select emptied with its last
/// one. A relationship whose select end is emptied so stays, as one
/// whose entity end is emptied does. A model without a project, or a set
/// holding the project, is refused with a report and left as it was. The
/// cost grows linearly with the model and the set.
void deleteEntities(Data& data, std::set<KxBase*> const& entities);

}  // namespace zol::kx::utilities
