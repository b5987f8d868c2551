#pragma once
// The interfaces through which a host's tree view walks any tree: a node, a
// node with children, a node with a parent. NodeInterface is a virtual base of
// the other two, so a node that is both is one NodeInterface object; roles are
// reached by dynamic casts.

#include <cstddef>
#include <vector>

namespace zol::node {

class NodeInterface {
public:
  virtual ~NodeInterface() = default;
};

class NodeParentInterface : public virtual NodeInterface {
public:
  /// The children in display order.
  virtual std::vector<NodeInterface const*> childrenNodes() const = 0;
  /// The child at the index; null when there is none.
  virtual NodeInterface* pChildNodeFromInd(std::size_t index) = 0;
  virtual std::size_t iChildIndFromRef(NodeInterface const* child) const = 0;
  virtual bool boChildNodeDel(NodeInterface* child) = 0;
  virtual std::size_t iNoChildNodes() const { return childrenNodes().size(); }
  /// Called when the host expands the node.
  virtual void vChildNodeExpand() {}
};

class NodeLeafInterface : public virtual NodeInterface {
public:
  virtual NodeParentInterface const* pParentNode() const = 0;
  virtual NodeParentInterface* pParentNode() = 0;
  virtual void vParentSet(NodeParentInterface* parent) = 0;
  /// The top of the tree this node hangs in.
  virtual NodeInterface const* pParentRoot() const = 0;
  virtual bool boLeafFlag() { return false; }
};

}  // namespace zol::node
