#pragma once
// Folding one object definition into another, and the property set that
// applies to an occurrence once its type's set of the same name is added.

#include <memory>
#include <string>
#include <utility>

namespace zol::kx {
class Data;
namespace core::kernel {
class KxObjectDefinition;
class KxProduct;
class KxPropertySet;
class KxPropertySetDefinition;
class KxTypeProduct;
}  // namespace core::kernel
namespace core::productextension {
class KxElementQuantity;
}
namespace shared::buildingserviceelements {
class KxDistributionPort;
}
}  // namespace zol::kx

namespace zol::kx::utilities {

/// Adds to `target` what `source` has and it lacks: property sets and their
/// properties, element quantities and their quantities (compared by Name),
/// Name, Description, ObjectType, Tag and PredefinedType while unset on the
/// target, and copies of the source's ports when the target has none. The
/// target's own data always wins, so merging twice gives what merging once
/// gives. Copies are entered into the target's model and get GlobalIds of
/// their own. A target outside every model only takes the attributes.
/// A source set without Name throws std::bad_optional_access; what was merged
/// before stays.
void merge(core::kernel::KxObjectDefinition& target, core::kernel::KxObjectDefinition const& source);

namespace detail {

void mergePropertySet(core::kernel::KxObjectDefinition& target, core::kernel::KxPropertySet const& set);
void mergeElementQuantity(core::kernel::KxObjectDefinition& target,
                          core::productextension::KxElementQuantity const& set);
void addAttributes(core::kernel::KxObjectDefinition& target, core::kernel::KxObjectDefinition const& source);
void mergePorts(core::kernel::KxObjectDefinition& target, core::kernel::KxObjectDefinition const& source);
void addPortCopy(core::kernel::KxObjectDefinition& target,
                 shared::buildingserviceelements::KxDistributionPort const& port);

/// The occurrence's set of that Name completed with the properties of its
/// type's set of that Name that it lacks, as a copy living in a new model
/// (returned beside it, to be kept as long as the set is used); the caller's
/// model is not changed. With only one of the two sets, that set and its own
/// model; with neither, two empty pointers. Either pointer may be null.
std::pair<std::shared_ptr<core::kernel::KxPropertySetDefinition const>, std::shared_ptr<Data const>> getMergedPset(
    std::string const& name, core::kernel::KxProduct const* occurrence, core::kernel::KxTypeProduct const* type);

std::pair<std::shared_ptr<core::kernel::KxPropertySetDefinition const>, std::shared_ptr<Data const>> createMergedPset(
    core::kernel::KxPropertySetDefinition const& occurrenceSet, core::kernel::KxPropertySetDefinition const& typeSet);

}  // namespace detail

}  // namespace zol::kx::utilities
