#pragma once
// The nodes of the browsing trees. Every node owns its children and knows its
// parent; the model and its draw status are held by the file node (or the
// simple root) above and found through the parent chain. Nodes keep no
// visibility of their own: they map it onto the model's draw status, and an
// operation that changes several keys changes them with one call, so the
// status's observers hear of one change per operation.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "KxDrawStatus.h"
#include "zol/Node/NodeInterface.h"

namespace zol::kx {
class Data;
class KxBase;
namespace core::kernel {
class KxRoot;
}
}  // namespace zol::kx

namespace zol::kx::tree {

using DrawStatusKey = DrawStatus::Key;
using RepresentationState = std::optional<DrawStatus::ObjectRepresentationState>;

/// What holds (or finds) a model's draw status.
class HasDrawStatus {
public:
  virtual ~HasDrawStatus() = default;
  virtual std::shared_ptr<DrawStatus const> getDrawStatus() const = 0;
  virtual std::shared_ptr<DrawStatus> getDrawStatus() = 0;
};

class NodeBase;

/// Appends a child to a list of children and tells it its parent; gives the child.
template <typename T>
T& appendNode(std::vector<std::unique_ptr<NodeBase>>& children, zol::node::NodeParentInterface* parent,
              std::unique_ptr<T> child) {
  T& added = *child;
  children.push_back(std::move(child));
  added.vParentSet(parent);
  return added;
}

/// The children as node interfaces, in order.
std::vector<zol::node::NodeInterface const*> nodesOf(std::vector<std::unique_ptr<NodeBase>> const& children);

class NodeBase : public HasDrawStatus, public zol::node::NodeParentInterface, public zol::node::NodeLeafInterface {
public:
  NodeBase() = default;
  NodeBase(NodeBase const&) = delete;
  NodeBase& operator=(NodeBase const&) = delete;
  ~NodeBase() override;

  /// The parent's; reported and empty when no parent holds one.
  std::shared_ptr<DrawStatus const> getDrawStatus() const override;
  std::shared_ptr<DrawStatus> getDrawStatus() override;
  /// The text the host shows; empty here.
  virtual std::string sName() const;
  virtual std::optional<std::size_t> countInstances() const;
  virtual bool isEnabled() const = 0;
  virtual void setEnabled(bool enable) = 0;
  /// The draw-status key the node switches; no value for nodes without one.
  virtual std::optional<DrawStatusKey> getToggleable() const = 0;
  virtual void setRepresentationState(RepresentationState state) = 0;
  virtual RepresentationState getRepresentationState() const = 0;
  /// The model, through the parent chain; reported and empty without one.
  virtual std::shared_ptr<Data> getKxData() const;

  // Children, in display order.
  std::vector<zol::node::NodeInterface const*> childrenNodes() const override;
  zol::node::NodeInterface* pChildNodeFromInd(std::size_t index) override;
  /// The child's index; 0 when it is no child.
  std::size_t iChildIndFromRef(zol::node::NodeInterface const* child) const override;
  /// Removes nothing.
  bool boChildNodeDel(zol::node::NodeInterface* child) override;
  std::size_t iNoChildNodes() const override;

  zol::node::NodeParentInterface const* pParentNode() const override;
  zol::node::NodeParentInterface* pParentNode() override;
  void vParentSet(zol::node::NodeParentInterface* parent) override;
  zol::node::NodeInterface const* pParentRoot() const override;

  /// Switches off everything below the parent except this node's subtree
  /// (and nodes standing for the same keys).
  void hideSiblings();
  /// The same below the nearest enclosing project node, or the whole tree.
  void hideEverythingElse();

  /// Appends a child and tells it its parent; gives the child.
  template <typename T>
  T& appendChild(std::unique_ptr<T> child) {
    return appendNode(m_children, this, std::move(child));
  }
  /// The regular children (never the inspection node).
  std::vector<std::unique_ptr<NodeBase>>& childrenNodesWithoutInspectionNodes() { return m_children; }
  std::vector<std::unique_ptr<NodeBase>> const& childrenNodesWithoutInspectionNodes() const { return m_children; }

protected:
  std::vector<std::unique_ptr<NodeBase>> m_children;
  zol::node::NodeInterface* m_parent = nullptr;
};

/// A node that can show an inspection sub-tree in front of its children.
class InspectableNodeBase : public NodeBase {
public:
  ~InspectableNodeBase() override;
  /// Switches inspection on or off. The inspection node is made the first
  /// time, kept while inspection is off and shown again as it was.
  void toggleInspect();
  bool inspectionEnabled() const { return m_inspectionEnabled; }
  /// A new inspection node; empty where there is nothing to inspect.
  virtual std::unique_ptr<NodeBase> createInspectionNode() = 0;

  std::vector<zol::node::NodeInterface const*> childrenNodes() const override;
  zol::node::NodeInterface* pChildNodeFromInd(std::size_t index) override;
  std::size_t iChildIndFromRef(zol::node::NodeInterface const* child) const override;
  std::size_t iNoChildNodes() const override;

private:
  std::unique_ptr<NodeBase> m_inspectionNode;
  bool m_inspectionEnabled = false;
};

/// A node over one entity. A node without entity (a model without project,
/// an opening relationship without opening) has an empty name and nothing to
/// inspect.
class NodeEntity : public InspectableNodeBase {
public:
  explicit NodeEntity(std::shared_ptr<KxBase> entity);
  std::string sName() const override;
  std::unique_ptr<NodeBase> createInspectionNode() override;
  std::shared_ptr<KxBase> const& entity() const { return m_entity; }

protected:
  std::shared_ptr<KxBase> m_entity;
};

/// Shared visibility of the nodes over one keyed entity.
class NodeKeyedEntity : public NodeEntity {
public:
  using NodeEntity::NodeEntity;
  bool isEnabled() const override;
  RepresentationState getRepresentationState() const override;
};

/// One object of a model.
class NodeInstance : public NodeKeyedEntity {
public:
  explicit NodeInstance(std::shared_ptr<core::kernel::KxRoot> object);
  std::optional<DrawStatusKey> getToggleable() const override;
  /// The object's key and those of the instance nodes below that differ.
  void setEnabled(bool enable) override;
  /// The object's key and those of all instance nodes below.
  void setRepresentationState(RepresentationState state) override;
  /// The first child that groups objects of exactly the object's class.
  zol::node::NodeLeafInterface* findChildGroupNode(core::kernel::KxRoot const& object);
};

/// One geometric representation context or sub-context.
class NodeContext : public NodeKeyedEntity {
public:
  explicit NodeContext(std::shared_ptr<resource::representation::KxGeometricRepresentationContext> context);
  std::optional<DrawStatusKey> getToggleable() const override;
  void setEnabled(bool enable) override;
  void setRepresentationState(RepresentationState state) override;
  std::shared_ptr<resource::representation::KxGeometricRepresentationContext> contextEntity();
  std::shared_ptr<resource::representation::KxGeometricRepresentationContext const> contextEntity() const;
};

/// One type object (or another declared object definition).
class NodeType : public NodeKeyedEntity {
public:
  explicit NodeType(std::shared_ptr<core::kernel::KxRoot> type);
  std::optional<DrawStatusKey> getToggleable() const override;
  void setEnabled(bool enable) override;
  void setRepresentationState(RepresentationState state) override;
  /// Entity nodes here and below whose object is typed by this type.
  std::optional<std::size_t> countInstances() const override;
};

/// A node for one class: the most derived class of the object it was made
/// from (the object itself is not kept).
class NodeSchema : public NodeBase {
public:
  explicit NodeSchema(KxBase const& object);
  std::string sName() const override;
  std::optional<DrawStatusKey> getToggleable() const override;
  std::type_index pSchemaEntity() const { return m_class; }
  /// Instance nodes below whose object is of exactly this class.
  std::optional<std::size_t> countInstances() const override;

protected:
  std::type_index m_class;
  std::string m_name;
};

/// Groups the instance nodes of one class and switches those instances.
class NodeGroup : public NodeSchema {
public:
  using NodeSchema::NodeSchema;
  std::optional<DrawStatusKey> getToggleable() const override;
  bool isEnabled() const override;
  void setEnabled(bool enable) override;
  void setRepresentationState(RepresentationState state) override;
  RepresentationState getRepresentationState() const override;
};

/// Switches a class itself.
class NodeClass : public NodeSchema {
public:
  using NodeSchema::NodeSchema;
  bool isEnabled() const override;
  void setEnabled(bool enable) override;
  void setRepresentationState(RepresentationState state) override;
  RepresentationState getRepresentationState() const override;
};

// Depth-first search. The constant forms take the children from
// childrenNodes(), the others by index; null children are skipped. With
// childrenFirst a node is tested after its children.
using ConstNodePredicate = std::function<bool(zol::node::NodeInterface const&)>;
using NodePredicate = std::function<bool(zol::node::NodeInterface&)>;
zol::node::NodeInterface const* findNode(zol::node::NodeInterface const& node, ConstNodePredicate const& predicate,
                                         bool childrenFirst);
zol::node::NodeInterface const* findNodeInChildren(zol::node::NodeInterface const& node,
                                                   ConstNodePredicate const& predicate, bool childrenFirst);
zol::node::NodeInterface* findNode(zol::node::NodeInterface& node, NodePredicate const& predicate, bool childrenFirst);
zol::node::NodeInterface* findNodeInChildren(zol::node::NodeInterface& node, NodePredicate const& predicate,
                                             bool childrenFirst);
/// Calls the function with every non-null child; does not descend.
void forEachChildNode(zol::node::NodeInterface& node, std::function<void(zol::node::NodeInterface&)> function);

/// The common representation state of the node's children that are library
/// nodes: their state when all agree, else (and without such children) none.
RepresentationState commonRepresentationState(zol::node::NodeParentInterface const& node);

/// Disables, in one call, every enabled key below `root` except the keys of
/// `keep`'s subtree; `keep`'s subtree is not walked.
void hideAllDescendantsExcept(zol::node::NodeInterface& root, NodeBase const& keep, DrawStatus& drawStatus);

}  // namespace zol::kx::tree
