/*
 * Presents several models as one tree and passes their visibility changes upwards. A Root keeps
 * file nodes and merged roots in two lists but shows them as a single flat list of children, so a
 * merged root never appears as a node of its own. Each list entry pairs its node or root with a
 * subscription guard, which ties event forwarding to membership. A SimpleRoot instead owns its
 * children directly and follows one draw status.
 */
#include "Tree/KxNodeRoot.h"

#include <algorithm>

#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxProduct.h"
#include "Tree/TreeReportTexts.h"

namespace zol::kx::tree {

using zol::node::NodeInterface;
using zol::node::NodeLeafInterface;
using zol::node::NodeParentInterface;

namespace noderootdetail {

/// Subscribes to the draw status's enabled-state event with a handler that
/// raises `changed`; the guard unsubscribes.
SubscriptionGuard relay(std::shared_ptr<DrawStatus> const& status, RootInterface::ChangedEvent& changed) {
  // The handler keeps a reference to `changed`, so the guard must be released before that event is
  // destroyed. The guard's own copy of the status pointer keeps the status alive until the handler
  // is removed.
  auto const id =
      status->m_enabledChanged.iHandlerAdd([&changed](DrawStatus::EnabledChangedEvent&, std::set<DrawStatusKey> const,
                                                      DrawStatus::ObserverOperation) { changed.notify(); });
  return SubscriptionGuard([status, id] { status->m_enabledChanged.vHandlerRemove(id); });
}

/// Whether the node is a leaf instance node of a product without
/// representation and without parts.
bool isLeafWithoutGeometry(NodeInterface const* node) {
  auto const* instance = dynamic_cast<NodeInstance const*>(node);
  if (!instance || instance->iNoChildNodes() != 0 || !instance->entity()) return false;
  auto const& entity = *instance->entity();
  // This test is what makes the static_cast below valid.
  if (!entity.isOfClass<core::kernel::KxProduct>()) return false;
  auto const& product = static_cast<core::kernel::KxProduct const&>(entity);
  return !product.Representation() && product.IsDecomposedBy().empty();
}

void removeLeavesWithoutGeometry(NodeInterface& node) {
  auto* parent = dynamic_cast<NodeParentInterface*>(&node);
  if (!parent) return;
  for (std::size_t i = 0; i < parent->iNoChildNodes(); ++i)
    if (auto* child = parent->pChildNodeFromInd(i)) removeLeavesWithoutGeometry(*child);
  for (std::size_t i = parent->iNoChildNodes(); i-- > 0;)
    if (auto* child = parent->pChildNodeFromInd(i); child && isLeafWithoutGeometry(child))
      parent->boChildNodeDel(child);
}

}  // namespace noderootdetail

// ---- RootInterface

NodeInterface const* RootInterface::getNodeForEntity(KxBase const& object) const {
  // Going through childrenNodes() covers merged roots too. Entities are compared by address, and a
  // node is tested before its children, so the outermost match in display order wins. Inspection
  // nodes are not NodeEntity objects and therefore never match, even when they show the same
  // entity.
  for (auto const* child : childrenNodes()) {
    if (!child) continue;
    if (auto const* found = findNode(
            *child,
            [&](NodeInterface const& node) {
              auto const* entity = dynamic_cast<NodeEntity const*>(&node);
              return entity && entity->entity().get() == &object;
            },
            false))
      return found;
  }
  return nullptr;
}

// ---- Root

Root::Root(TreeType type) : m_treeType(type) {}

Root::~Root() = default;

void Root::addFileNode(std::shared_ptr<NodeFile> node) {
  if (!node) return;
  auto status = node->getDrawStatus();
  // A node without a draw status is refused, since there would be nothing to subscribe to.
  if (!status) {
    reports::report(reports::tree::fileNodeWithoutDrawStatus);
    return;
  }
  auto guard = noderootdetail::relay(status, m_drawStatusChanged);
  node->vParentSet(this);
  m_fileNodes.push_back({std::move(node), std::move(guard)});
}

void Root::addRoot(std::shared_ptr<Root> other) {
  if (!other) return;
  // Forwarding is chained: a change in a nested root climbs one root at a time to the top. Merged
  // roots must not form a cycle, because counting and listing children recurse through them.
  auto const id = other->m_drawStatusChanged.iHandlerAdd([this] { m_drawStatusChanged.notify(); });
  SubscriptionGuard guard([other, id] { other->m_drawStatusChanged.vHandlerRemove(id); });
  other->vParentSet(this);
  m_mergedRoots.push_back({std::move(other), std::move(guard)});
}

void Root::removeFileNode(NodeFile const& node) {
  // Erasing the entry also destroys its guard, which ends the forwarding of that model's changes.
  std::erase_if(m_fileNodes, [&](FileNodeEntry const& entry) { return entry.node.get() == &node; });
}

void Root::removeRoot(Root const& other) {
  std::erase_if(m_mergedRoots, [&](MergedRootEntry const& entry) { return entry.root.get() == &other; });
}

std::vector<std::shared_ptr<Root>> Root::getMergedRoots() const {
  std::vector<std::shared_ptr<Root>> roots;
  for (auto const& entry : m_mergedRoots) roots.push_back(entry.root);
  return roots;
}

void Root::vRemoveLeafNodeWithoutGeometry() { noderootdetail::removeLeavesWithoutGeometry(*this); }

std::vector<NodeInterface const*> Root::childrenNodes() const {
  std::vector<NodeInterface const*> nodes;
  // Own file nodes come first, then each merged root's children in the order of merging.
  // pChildNodeFromInd and iNoChildNodes rely on the same order and must change together with this.
  for (auto const& entry : m_fileNodes) nodes.push_back(entry.node.get());
  for (auto const& entry : m_mergedRoots) {
    auto const merged = entry.root->childrenNodes();
    nodes.insert(nodes.end(), merged.begin(), merged.end());
  }
  return nodes;
}

NodeInterface* Root::pChildNodeFromInd(std::size_t index) {
  if (index < m_fileNodes.size()) return m_fileNodes[index].node.get();
  // With two file nodes and merged roots of three and one children, index 5 becomes 3 here, then 0
  // after the first root, and so picks the second root's only child.
  index -= m_fileNodes.size();
  for (auto const& entry : m_mergedRoots) {
    std::size_t const count = entry.root->iNoChildNodes();
    if (index < count) return entry.root->pChildNodeFromInd(index);
    index -= count;
  }
  return nullptr;
}

std::size_t Root::iChildIndFromRef(NodeInterface const* child) const {
  auto const nodes = childrenNodes();
  auto const found = std::find(nodes.begin(), nodes.end(), child);
  if (found != nodes.end()) return static_cast<std::size_t>(found - nodes.begin());
  // The 0 returned next is also the index of the first child; only the report tells the two cases
  // apart.
  reports::report(reports::tree::nodeNotFound);
  return 0;
}

bool Root::boChildNodeDel(NodeInterface*) { return false; }

std::size_t Root::iNoChildNodes() const {
  std::size_t count = m_fileNodes.size();
  for (auto const& entry : m_mergedRoots) count += entry.root->iNoChildNodes();
  return count;
}

void Root::vParentSet(NodeParentInterface* parent) {
  m_parent = parent;
  // Hands down the given parent, not this root, so the file nodes of a merged root point straight
  // at the root that lists them as its children.
  for (auto const& entry : m_mergedRoots) entry.root->vParentSet(parent);
  for (auto const& entry : m_fileNodes) entry.node->vParentSet(parent);
}

NodeInterface const* Root::pParentRoot() const {
  if (!m_parent) return this;
  // A parent that has a parent chain of its own is asked in turn; any other parent is itself the
  // top.
  if (auto const* leaf = dynamic_cast<NodeLeafInterface const*>(m_parent)) return leaf->pParentRoot();
  return m_parent;
}

// ---- SimpleRoot

SimpleRoot::SimpleRoot(TreeType type, std::shared_ptr<DrawStatus> drawStatus)
    : m_treeType(type), m_drawStatus(std::move(drawStatus)) {
  // A null status is accepted; the tree then has no subscription and forwards no changes.
  if (m_drawStatus) m_drawStatusSubscription = noderootdetail::relay(m_drawStatus, m_drawStatusChanged);
}

SimpleRoot::~SimpleRoot() = default;

std::vector<NodeInterface const*> SimpleRoot::childrenNodes() const { return nodesOf(m_children); }

NodeInterface* SimpleRoot::pChildNodeFromInd(std::size_t index) {
  return index < m_children.size() ? m_children[index].get() : nullptr;
}

std::size_t SimpleRoot::iChildIndFromRef(NodeInterface const* child) const {
  for (std::size_t i = 0; i < m_children.size(); ++i)
    if (static_cast<NodeInterface const*>(m_children[i].get()) == child) return i;
  // An unknown child gives 0, like the first child, and unlike in Root nothing is reported.
  return 0;
}

}  // namespace zol::kx::tree
