#pragma once
// The builders of the browsing trees. Each takes the models (one record per
// model) and gives a root holding one file node per model, in input order,
// with the whole tree below it; the trees do not follow later changes of the
// models' objects, only of their draw statuses.

#include <memory>
#include <string>
#include <vector>

#include "Tree/KxNodeFile.h"
#include "Tree/KxNodeRoot.h"

namespace zol::kx::core::kernel {
class KxGroup;
class KxObjectDefinition;
}  // namespace zol::kx::core::kernel

namespace zol::kx::tree {

/// The tree of the given type; empty for a type that names no tree.
std::unique_ptr<Root> createKxTree(std::vector<KxDataWithHeaderInfo> models, RootInterface::TreeType type);
/// One model's groups directly below a root that holds its draw status.
std::unique_ptr<SimpleRoot> createSimpleGroupTree(std::shared_ptr<Data> data, std::shared_ptr<DrawStatus> drawStatus);

/// Project, spatial structure, contained and referenced elements grouped by
/// class, openings with their fillings, space boundaries.
std::unique_ptr<Root> createInstanceTree(std::vector<KxDataWithHeaderInfo> models);
/// Top-level groups with their members and parts.
std::unique_ptr<Root> createGroupTree(std::vector<KxDataWithHeaderInfo> models);
/// Classes of products and space boundaries, type objects, instances.
std::unique_ptr<Root> createTypeInstanceTree(std::vector<KxDataWithHeaderInfo> models);
/// Geometric representation contexts with their sub-contexts.
std::unique_ptr<Root> createContextTree(std::vector<KxDataWithHeaderInfo> models);
/// The object definitions the project and project libraries declare; empty
/// when no model declares any.
std::unique_ptr<Root> createProjectTypeTree(std::vector<KxDataWithHeaderInfo> models);

/// Fills the node with what its object holds (deep: and their nodes too).
void expandInstanceNode(NodeInstance& node, bool deep);
/// Fills the node of a group with its members and parts, to any depth; a
/// group met again below itself is not expanded again.
void expandGroupNode(NodeInstance& node);
/// The groups neither assigned to a group nor part of one, ordered by their
/// type text (groups with equal texts keep the model's order).
std::vector<std::shared_ptr<core::kernel::KxGroup>> getTopLevelGroups(Data& data);
bool isPartOfGroup(core::kernel::KxObjectDefinition const& object);
/// The user-defined type when there is one, else the predefined type.
std::string typeTextDerived(core::kernel::KxObjectDefinition const& object);

}  // namespace zol::kx::tree
