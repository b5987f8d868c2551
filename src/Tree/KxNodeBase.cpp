/*
 * Implements the nodes of the model trees: how they find their children and parent, and how they
 * show or hide what they stand for. Nodes keep no visibility themselves; they turn their entity or
 * class into a key and read or switch it in a draw status that is fetched through the parent.
 * Switching a node may gather the keys of its descendants first and pass them on in one call. The
 * search functions at the end drive these gatherings, and an inspectable node can slip one extra
 * child in front of its own.
 */
#include "Tree/KxNodeBase.h"

#include <set>
#include <typeinfo>

#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRoot.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Data.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Tree/KxNodeInspectAttribute.h"
#include "Tree/TreeReportTexts.h"

namespace zol::kx::tree {

using core::kernel::KxRoot;
using resource::representation::KxGeometricRepresentationContext;
using zol::node::NodeInterface;
using zol::node::NodeLeafInterface;
using zol::node::NodeParentInterface;

namespace nodebasedetail {

/// Calls `visit` with every node below `node` (not `node` itself) that is a
/// T, in pre-order, through every kind of node.
template <typename T, typename Visit>
void forEachDescendant(NodeInterface& node, Visit&& visit) {
  // The predicate answers false for each node, so the search never stops early and serves as a
  // full walk. The final false asks for a node before its children.
  findNodeInChildren(
      node,
      [&](NodeInterface& candidate) {
        if (auto* typed = dynamic_cast<T*>(&candidate)) visit(*typed);
        return false;
      },
      false);
}

template <typename T, typename Visit>
void forEachDescendant(NodeInterface const& node, Visit&& visit) {
  findNodeInChildren(
      node,
      [&](NodeInterface const& candidate) {
        if (auto const* typed = dynamic_cast<T const*>(&candidate)) visit(*typed);
        return false;
      },
      false);
}

/// The keys of the node and of its descendants of class T whose enabled
/// state differs from `enable` (the node's own key always), switched in one
/// call; nothing when the node's own key already has that state.
template <typename T>
void setEnabledWithDescendants(NodeBase& node, bool enable) {
  auto const status = node.getDrawStatus();
  auto const own = node.getToggleable();
  // The early return looks at the node's own key alone: enabling a node that is already on leaves
  // a switched-off child below it off. The same test is why the own key can enter the set
  // unchecked.
  if (!status || !own || status->isEnabled(*own) == enable) return;
  std::set<DrawStatusKey> keys{*own};
  forEachDescendant<T>(node, [&](T& descendant) {
    if (auto const key = descendant.getToggleable(); key && status->isEnabled(*key) != enable) keys.insert(*key);
  });
  status->setEnabled(keys, enable);
}

/// The state for the node's own key and the keys of all descendants of class T.
template <typename T>
void setStateWithDescendants(NodeBase& node, RepresentationState state) {
  auto const status = node.getDrawStatus();
  if (!status) return;
  // Unlike the enabling above, this passes the keys on without comparing states, and it goes on
  // when the node has no key, which NodeGroup relies on. A set keeps a key once even if several
  // nodes share it.
  std::set<DrawStatusKey> keys;
  if (auto const own = node.getToggleable()) keys.insert(*own);
  forEachDescendant<T>(node, [&](T& descendant) {
    if (auto const key = descendant.getToggleable()) keys.insert(*key);
  });
  status->setRepresentationState(keys, state);
}

/// Switches the node's own key only, when it differs.
void setOwnKeyEnabled(NodeBase& node, bool enable) {
  auto const status = node.getDrawStatus();
  auto const key = node.getToggleable();
  if (status && key && status->isEnabled(*key) != enable) status->setEnabled(*key, enable);
}

void setOwnKeyState(NodeBase& node, RepresentationState state) {
  auto const status = node.getDrawStatus();
  if (auto const key = node.getToggleable(); status && key) status->setRepresentationState(*key, state);
}

bool ownKeyEnabled(NodeBase const& node) {
  auto const status = node.getDrawStatus();
  auto const key = node.getToggleable();
  // A node without draw status or without key counts as enabled, so only a status that says
  // otherwise makes it appear off.
  return !status || !key || status->isEnabled(*key);
}

RepresentationState ownKeyState(NodeBase const& node) {
  auto const status = node.getDrawStatus();
  auto const key = node.getToggleable();
  if (!status || !key) return std::nullopt;
  return status->getRepresentationState(*key);
}

}  // namespace nodebasedetail

// ---- NodeBase

NodeBase::~NodeBase() = default;

std::shared_ptr<DrawStatus const> NodeBase::getDrawStatus() const {
  // The cast also gives null for a node without parent, so a detached node ends in the report and
  // a null result. Callers therefore test the status before using it.
  if (auto const* holder = dynamic_cast<HasDrawStatus const*>(m_parent)) return holder->getDrawStatus();
  reports::report(reports::tree::noDrawStatusConst);
  return nullptr;
}

std::shared_ptr<DrawStatus> NodeBase::getDrawStatus() {
  if (auto* holder = dynamic_cast<HasDrawStatus*>(m_parent)) return holder->getDrawStatus();
  reports::report(reports::tree::noDrawStatusMutable);
  return nullptr;
}

std::string NodeBase::sName() const { return {}; }

std::optional<std::size_t> NodeBase::countInstances() const { return std::nullopt; }

std::shared_ptr<Data> NodeBase::getKxData() const {
  // This version has no model of its own and only climbs through NodeBase parents. An override
  // somewhere on the way up must supply the model; otherwise the climb ends in the report and
  // null.
  if (auto const* parent = dynamic_cast<NodeBase const*>(m_parent)) return parent->getKxData();
  reports::report(reports::tree::noKxData);
  return nullptr;
}

std::vector<NodeInterface const*> nodesOf(std::vector<std::unique_ptr<NodeBase>> const& children) {
  std::vector<NodeInterface const*> nodes;
  nodes.reserve(children.size());
  // An empty slot becomes a null pointer and is not dropped, so positions here match those in
  // m_children; the searches below test each child for null. The pointers are borrowed, and the
  // nodes stay owned by the children list.
  for (auto const& child : children) nodes.push_back(child.get());
  return nodes;
}

std::vector<NodeInterface const*> NodeBase::childrenNodes() const { return nodesOf(m_children); }

NodeInterface* NodeBase::pChildNodeFromInd(std::size_t index) {
  return index < m_children.size() ? m_children[index].get() : nullptr;
}

std::size_t NodeBase::iChildIndFromRef(NodeInterface const* child) const {
  for (std::size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i] && static_cast<NodeInterface const*>(m_children[i].get()) == child) return i;
  // The result 0 stands for the first child as well as for a node that is no child, so it does not
  // prove membership.
  return 0;
}

bool NodeBase::boChildNodeDel(NodeInterface*) { return false; }

std::size_t NodeBase::iNoChildNodes() const { return m_children.size(); }

NodeParentInterface const* NodeBase::pParentNode() const { return dynamic_cast<NodeParentInterface const*>(m_parent); }

NodeParentInterface* NodeBase::pParentNode() { return dynamic_cast<NodeParentInterface*>(m_parent); }

void NodeBase::vParentSet(NodeParentInterface* parent) { m_parent = parent; }

NodeInterface const* NodeBase::pParentRoot() const {
  // The climb goes on only through parents that are leaf interfaces themselves. Under any other
  // parent, or none, this node is the root that is reported.
  if (auto const* leaf = dynamic_cast<NodeLeafInterface const*>(m_parent)) return leaf->pParentRoot();
  return this;
}

void NodeBase::hideSiblings() {
  auto const status = getDrawStatus();
  if (!status || !m_parent) return;
  hideAllDescendantsExcept(*m_parent, *this, *status);
}

void NodeBase::hideEverythingElse() {
  auto const status = getDrawStatus();
  if (!status || !m_parent) return;
  NodeInterface* scope = m_parent;
  while (true) {
    // The climb stops at the nearest project instance above this node, so nodes outside that
    // project keep their state. Without a project on the way it ends at the topmost node that can
    // be reached.
    if (auto const* instance = dynamic_cast<NodeInstance const*>(scope);
        instance && instance->entity() &&
        instance->entity()->sortIndexFirst() == core::kernel::KxProject::classIndexFirst)
      break;
    auto* leaf = dynamic_cast<NodeLeafInterface*>(scope);
    if (!leaf || !leaf->pParentNode()) break;
    scope = leaf->pParentNode();
  }
  hideAllDescendantsExcept(*scope, *this, *status);
}

// ---- InspectableNodeBase

InspectableNodeBase::~InspectableNodeBase() { m_inspectionNode.reset(); }

void InspectableNodeBase::toggleInspect() {
  // Switching off keeps the inspection node for the next time, so it is created at most once. The
  // flag becomes true only when the node exists; the child methods below rely on that and use the
  // pointer untested.
  if (m_inspectionEnabled) {
    m_inspectionEnabled = false;
    return;
  }
  if (!m_inspectionNode) {
    m_inspectionNode = createInspectionNode();
    if (!m_inspectionNode) return;  // nothing to inspect: inspection stays off
    m_inspectionNode->vParentSet(this);
  }
  m_inspectionEnabled = true;
}

std::vector<NodeInterface const*> InspectableNodeBase::childrenNodes() const {
  auto nodes = NodeBase::childrenNodes();
  // The inspection node takes position 0, and the three methods below must agree with that. With
  // two own children and inspection on, the count is 3, index 0 is the inspection node and index 2
  // is m_children[1].
  if (m_inspectionEnabled) nodes.insert(nodes.begin(), m_inspectionNode.get());
  return nodes;
}

NodeInterface* InspectableNodeBase::pChildNodeFromInd(std::size_t index) {
  if (!m_inspectionEnabled) return NodeBase::pChildNodeFromInd(index);
  if (index == 0) return m_inspectionNode.get();
  return NodeBase::pChildNodeFromInd(index - 1);
}

std::size_t InspectableNodeBase::iChildIndFromRef(NodeInterface const* child) const {
  if (!m_inspectionEnabled) return NodeBase::iChildIndFromRef(child);
  if (child && child == static_cast<NodeInterface const*>(m_inspectionNode.get())) return 0;
  return NodeBase::iChildIndFromRef(child) + 1;
}

std::size_t InspectableNodeBase::iNoChildNodes() const {
  return NodeBase::iNoChildNodes() + (m_inspectionEnabled ? 1 : 0);
}

// ---- entity nodes

NodeEntity::NodeEntity(std::shared_ptr<KxBase> entity) : m_entity(std::move(entity)) {}

std::string NodeEntity::sName() const { return m_entity ? std::string(m_entity->className()) : std::string(); }

std::unique_ptr<NodeBase> NodeEntity::createInspectionNode() {
  if (!m_entity) return nullptr;
  return std::make_unique<NodeInspectEntity>(m_entity);
}

bool NodeKeyedEntity::isEnabled() const { return nodebasedetail::ownKeyEnabled(*this); }

RepresentationState NodeKeyedEntity::getRepresentationState() const { return nodebasedetail::ownKeyState(*this); }

NodeInstance::NodeInstance(std::shared_ptr<KxRoot> object) : NodeKeyedEntity(std::move(object)) {}

std::optional<DrawStatusKey> NodeInstance::getToggleable() const {
  if (!m_entity) return std::nullopt;
  // The cast rests on the constructor, which accepts only a KxRoot. The key is made from the
  // object's address, so two nodes showing the same object share one key and are switched
  // together.
  return DrawStatusKey(DrawStatus::ObjectKey(static_cast<KxRoot const*>(m_entity.get())));
}

void NodeInstance::setEnabled(bool enable) { nodebasedetail::setEnabledWithDescendants<NodeInstance>(*this, enable); }

void NodeInstance::setRepresentationState(RepresentationState state) {
  nodebasedetail::setStateWithDescendants<NodeInstance>(*this, state);
}

NodeLeafInterface* NodeInstance::findChildGroupNode(KxRoot const& object) {
  // typeid on a polymorphic reference gives the object's actual class, so a group for a base class
  // does not match. Children that are no class nodes, such as an inspection node, are skipped by
  // the cast.
  std::type_index const type(typeid(object));
  for (std::size_t i = 0, n = iNoChildNodes(); i < n; ++i)
    if (auto* schema = dynamic_cast<NodeSchema*>(pChildNodeFromInd(i)); schema && schema->pSchemaEntity() == type)
      return schema;
  return nullptr;
}

NodeContext::NodeContext(std::shared_ptr<KxGeometricRepresentationContext> context)
    : NodeKeyedEntity(std::move(context)) {}

std::shared_ptr<KxGeometricRepresentationContext> NodeContext::contextEntity() {
  // The class is tested before the static cast; a null entity or one of another class gives null,
  // and getToggleable then has no key to offer.
  if (!m_entity || !m_entity->isOfClass<KxGeometricRepresentationContext>()) return nullptr;
  return std::static_pointer_cast<KxGeometricRepresentationContext>(m_entity);
}

std::shared_ptr<KxGeometricRepresentationContext const> NodeContext::contextEntity() const {
  if (!m_entity || !m_entity->isOfClass<KxGeometricRepresentationContext>()) return nullptr;
  return std::static_pointer_cast<KxGeometricRepresentationContext const>(m_entity);
}

std::optional<DrawStatusKey> NodeContext::getToggleable() const {
  auto const context = contextEntity();
  if (!context) return std::nullopt;
  return DrawStatusKey(DrawStatus::ContextKey(context.get()));
}

void NodeContext::setEnabled(bool enable) { nodebasedetail::setEnabledWithDescendants<NodeContext>(*this, enable); }

void NodeContext::setRepresentationState(RepresentationState state) {
  nodebasedetail::setStateWithDescendants<NodeContext>(*this, state);
}

NodeType::NodeType(std::shared_ptr<KxRoot> type) : NodeKeyedEntity(std::move(type)) {}

std::optional<DrawStatusKey> NodeType::getToggleable() const {
  if (!m_entity) return std::nullopt;
  return DrawStatusKey(DrawStatus::ObjectKey(static_cast<KxRoot const*>(m_entity.get())));
}

// Only the type's own key is switched, so instances listed below it keep their states, unlike the
// children of a NodeInstance.
void NodeType::setEnabled(bool enable) { nodebasedetail::setOwnKeyEnabled(*this, enable); }

void NodeType::setRepresentationState(RepresentationState state) { nodebasedetail::setOwnKeyState(*this, state); }

std::optional<std::size_t> NodeType::countInstances() const {
  std::size_t count = 0;
  auto const counts = [&](NodeEntity const& node) {
    auto const& entity = node.entity();
    if (!entity || !m_entity || !entity->isOfClass<core::kernel::KxObject>()) return;
    auto const type = static_cast<core::kernel::KxObject const&>(*entity).typeBaseGet();
    // Types are compared by address, not by value. The count is one of nodes: an object that
    // appears twice below this node counts twice.
    if (type && static_cast<KxBase const*>(type.get()) == m_entity.get()) ++count;
  };
  // The walk below leaves out its starting node, so that one is tested separately.
  counts(*this);
  nodebasedetail::forEachDescendant<NodeEntity>(static_cast<NodeInterface const&>(*this), counts);
  return count;
}

// ---- class nodes

NodeSchema::NodeSchema(KxBase const& object) : m_class(typeid(object)), m_name(object.className()) {}

std::string NodeSchema::sName() const { return m_name; }

std::optional<DrawStatusKey> NodeSchema::getToggleable() const { return DrawStatusKey(m_class); }

std::optional<std::size_t> NodeSchema::countInstances() const {
  std::size_t count = 0;
  nodebasedetail::forEachDescendant<NodeInstance>(
      static_cast<NodeInterface const&>(*this), [&](NodeInstance const& node) {
        // The entity must be tested first, because typeid on a polymorphic object evaluates the
        // dereferenced pointer. Only the exact class counts, so an instance of a derived class is
        // left out.
        if (node.entity() && std::type_index(typeid(*node.entity())) == m_class) ++count;
      });
  return count;
}

std::optional<DrawStatusKey> NodeGroup::getToggleable() const { return std::nullopt; }

bool NodeGroup::isEnabled() const {
  // One enabled child is enough: a group with two hidden children and one visible one counts as
  // enabled, and a group without children as disabled.
  for (auto const* child : childrenNodes())
    if (auto const* node = dynamic_cast<NodeBase const*>(child); node && node->isEnabled()) return true;
  return false;
}

void NodeGroup::setEnabled(bool enable) {
  auto const status = getDrawStatus();
  if (!status) return;
  // A group has no key of its own that could cut this short, so all instance nodes below are
  // compared and those that differ are collected.
  std::set<DrawStatusKey> keys;
  nodebasedetail::forEachDescendant<NodeInstance>(*this, [&](NodeInstance& node) {
    if (auto const key = node.getToggleable(); key && status->isEnabled(*key) != enable) keys.insert(*key);
  });
  status->setEnabled(keys, enable);
}

void NodeGroup::setRepresentationState(RepresentationState state) {
  nodebasedetail::setStateWithDescendants<NodeInstance>(*this, state);
}

RepresentationState NodeGroup::getRepresentationState() const { return commonRepresentationState(*this); }

bool NodeClass::isEnabled() const { return nodebasedetail::ownKeyEnabled(*this); }

void NodeClass::setEnabled(bool enable) { nodebasedetail::setOwnKeyEnabled(*this, enable); }

void NodeClass::setRepresentationState(RepresentationState state) { nodebasedetail::setOwnKeyState(*this, state); }

RepresentationState NodeClass::getRepresentationState() const { return nodebasedetail::ownKeyState(*this); }

// ---- search

NodeInterface const* findNode(NodeInterface const& node, ConstNodePredicate const& predicate, bool childrenFirst) {
  // The flag decides which match wins when a node and its child both satisfy the predicate: with
  // childrenFirst the child is returned, otherwise the node itself. This function and
  // findNodeInChildren call each other to go down the tree.
  if (childrenFirst) {
    if (auto const* found = findNodeInChildren(node, predicate, true)) return found;
    return predicate(node) ? &node : nullptr;
  }
  if (predicate(node)) return &node;
  return findNodeInChildren(node, predicate, false);
}

NodeInterface const* findNodeInChildren(NodeInterface const& node, ConstNodePredicate const& predicate,
                                        bool childrenFirst) {
  auto const* parent = dynamic_cast<NodeParentInterface const*>(&node);
  if (!parent) return nullptr;
  for (auto const* child : parent->childrenNodes())
    if (child)
      if (auto const* found = findNode(*child, predicate, childrenFirst)) return found;
  return nullptr;
}

NodeInterface* findNode(NodeInterface& node, NodePredicate const& predicate, bool childrenFirst) {
  if (childrenFirst) {
    if (auto* found = findNodeInChildren(node, predicate, true)) return found;
    return predicate(node) ? &node : nullptr;
  }
  if (predicate(node)) return &node;
  return findNodeInChildren(node, predicate, false);
}

NodeInterface* findNodeInChildren(NodeInterface& node, NodePredicate const& predicate, bool childrenFirst) {
  auto* parent = dynamic_cast<NodeParentInterface*>(&node);
  if (!parent) return nullptr;
  // Children are fetched by index because childrenNodes hands out const pointers only. The count
  // is read once before the loop, so a predicate should not add or remove children while the
  // search runs.
  for (std::size_t i = 0, n = parent->iNoChildNodes(); i < n; ++i)
    if (auto* child = parent->pChildNodeFromInd(i))
      if (auto* found = findNode(*child, predicate, childrenFirst)) return found;
  return nullptr;
}

void forEachChildNode(NodeInterface& node, std::function<void(NodeInterface&)> function) {
  auto* parent = dynamic_cast<NodeParentInterface*>(&node);
  if (!parent) return;
  for (std::size_t i = 0, n = parent->iNoChildNodes(); i < n; ++i)
    if (auto* child = parent->pChildNodeFromInd(i)) function(*child);
}

RepresentationState commonRepresentationState(NodeParentInterface const& node) {
  RepresentationState common;
  // The flag is needed because an empty state is itself a valid answer and cannot mark that no
  // child was seen yet. An empty result thus means no children, states that differ, or children
  // that all have none.
  bool first = true;
  for (auto const* child : node.childrenNodes()) {
    auto const* library = dynamic_cast<NodeBase const*>(child);
    if (!library) continue;
    auto const state = library->getRepresentationState();
    if (first) {
      common = state;
      first = false;
    } else if (state != common) {
      return std::nullopt;
    }
  }
  return common;
}

void hideAllDescendantsExcept(NodeInterface& root, NodeBase const& keep, DrawStatus& drawStatus) {
  // Gathers the keys of keep and of its whole subtree. The same object may appear elsewhere in the
  // tree under the same key, and hiding it there would hide it here too.
  std::set<DrawStatusKey> kept;
  findNode(
      static_cast<NodeInterface const&>(keep),
      [&](NodeInterface const& node) {
        if (auto const* library = dynamic_cast<NodeBase const*>(&node))
          if (auto const key = library->getToggleable()) kept.insert(*key);
        return false;
      },
      false);
  std::set<DrawStatusKey> hidden;
  std::function<void(NodeInterface&)> walk = [&](NodeInterface& node) {
    auto* library = dynamic_cast<NodeBase*>(&node);
    // A node with a kept key is left alone together with its subtree, as is keep itself. A node
    // between root and keep gets no such exception: its own key is switched off while keep stays
    // on.
    if (!library || library == &keep) return;
    auto const key = library->getToggleable();
    if (key && kept.count(*key)) return;
    forEachChildNode(node, walk);
    if (key && drawStatus.isEnabled(*key)) hidden.insert(*key);
  };
  // The walk starts at the children, so root keeps its state. If root has keep, an enabled node B
  // and a disabled node C as children, only the key of B is collected, provided keep's subtree
  // does not share it.
  forEachChildNode(root, walk);
  if (!hidden.empty()) drawStatus.setEnabled(hidden, false);
}

}  // namespace zol::kx::tree
