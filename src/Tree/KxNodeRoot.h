#pragma once
// Tree roots. A Root holds one file node per model and can take other roots
// in, whose file nodes then show beside its own; a SimpleRoot holds one
// model's draw status and its nodes directly. Each root listens to the
// enabled-state event of its models' draw statuses (and to the roots merged
// into it) and raises its own change event, without arguments, once for each
// notification, so that the host can refresh its check marks.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Tree/KxNodeBase.h"
#include "Tree/KxNodeFile.h"
#include "zol/Core/Utilities/Events/EventHandlerContainer.h"

namespace zol::kx::tree {

/// Runs its function when destroyed or overwritten; a moved-from guard runs nothing.
class SubscriptionGuard {
public:
  SubscriptionGuard() = default;
  explicit SubscriptionGuard(std::function<void()> release) : m_release(std::move(release)) {}
  SubscriptionGuard(SubscriptionGuard const&) = delete;
  SubscriptionGuard& operator=(SubscriptionGuard const&) = delete;
  SubscriptionGuard(SubscriptionGuard&& other) noexcept : m_release(std::exchange(other.m_release, nullptr)) {}
  SubscriptionGuard& operator=(SubscriptionGuard&& other) noexcept {
    if (this != &other) {
      run();
      m_release = std::exchange(other.m_release, nullptr);
    }
    return *this;
  }
  ~SubscriptionGuard() { run(); }

private:
  void run() {
    if (auto release = std::exchange(m_release, nullptr)) release();
  }
  std::function<void()> m_release;
};

class RootInterface : public zol::node::NodeParentInterface {
public:
  enum TreeType : std::int32_t { Instance = 0, Group = 1, TypeInstance = 2, Context = 3, ProjectType = 4 };
  using ChangedEvent = zol::Event<void, void>;

  virtual TreeType getTreeType() const = 0;
  /// Raised once for each change of an enabled state below the root.
  virtual ChangedEvent& getDrawStatusChangedEvent() = 0;
  /// The first entity node, in pre-order, that shows this very object; null when none does.
  zol::node::NodeInterface const* getNodeForEntity(KxBase const& object) const;
};

class Root : public RootInterface, public zol::node::NodeLeafInterface {
public:
  explicit Root(TreeType type);
  Root(Root const&) = delete;
  Root& operator=(Root const&) = delete;
  ~Root() override;

  /// Adds the node and listens to its draw status; a node without draw status
  /// is reported and not added.
  void addFileNode(std::shared_ptr<NodeFile> node);
  /// Shows the other root's file nodes after this root's own and relays its changes.
  void addRoot(std::shared_ptr<Root> other);
  /// Removes the node (every entry of it) and stops listening to its draw status.
  void removeFileNode(NodeFile const& node);
  void removeRoot(Root const& other);
  std::vector<std::shared_ptr<Root>> getMergedRoots() const;
  /// Offers every leaf instance node of a product without representation or
  /// parts to its parent for removal; the library's nodes keep their children.
  void vRemoveLeafNodeWithoutGeometry();

  std::vector<zol::node::NodeInterface const*> childrenNodes() const override;
  zol::node::NodeInterface* pChildNodeFromInd(std::size_t index) override;
  /// Reported, and 0, for a node that is no child.
  std::size_t iChildIndFromRef(zol::node::NodeInterface const* child) const override;
  bool boChildNodeDel(zol::node::NodeInterface* child) override;
  std::size_t iNoChildNodes() const override;
  TreeType getTreeType() const override { return m_treeType; }
  ChangedEvent& getDrawStatusChangedEvent() override { return m_drawStatusChanged; }

  zol::node::NodeParentInterface const* pParentNode() const override { return m_parent; }
  zol::node::NodeParentInterface* pParentNode() override { return m_parent; }
  /// Also the parent of every merged root and of every file node.
  void vParentSet(zol::node::NodeParentInterface* parent) override;
  zol::node::NodeInterface const* pParentRoot() const override;

private:
  struct FileNodeEntry {
    std::shared_ptr<NodeFile> node;
    SubscriptionGuard guard;
  };
  struct MergedRootEntry {
    std::shared_ptr<Root> root;
    SubscriptionGuard guard;
  };
  // In this order, so that the event's handlers go first, then the merged
  // roots, then the file nodes.
  std::vector<FileNodeEntry> m_fileNodes;
  zol::node::NodeParentInterface* m_parent = nullptr;
  std::vector<MergedRootEntry> m_mergedRoots;
  TreeType m_treeType;
  ChangedEvent m_drawStatusChanged;
};

class SimpleRoot : public RootInterface, public HasDrawStatus {
public:
  /// Listens to the draw status, which must not be empty.
  SimpleRoot(TreeType type, std::shared_ptr<DrawStatus> drawStatus);
  SimpleRoot(SimpleRoot const&) = delete;
  SimpleRoot& operator=(SimpleRoot const&) = delete;
  ~SimpleRoot() override;

  std::vector<zol::node::NodeInterface const*> childrenNodes() const override;
  zol::node::NodeInterface* pChildNodeFromInd(std::size_t index) override;
  /// 0, without a report, for a node that is no child.
  std::size_t iChildIndFromRef(zol::node::NodeInterface const* child) const override;
  bool boChildNodeDel(zol::node::NodeInterface*) override { return false; }
  std::size_t iNoChildNodes() const override { return m_children.size(); }
  TreeType getTreeType() const override { return m_treeType; }
  ChangedEvent& getDrawStatusChangedEvent() override { return m_drawStatusChanged; }
  std::shared_ptr<DrawStatus const> getDrawStatus() const override { return m_drawStatus; }
  std::shared_ptr<DrawStatus> getDrawStatus() override { return m_drawStatus; }

  /// Appends a child and tells it its parent; gives the child.
  template <typename T>
  T& appendChild(std::unique_ptr<T> child) {
    return appendNode(m_children, this, std::move(child));
  }

private:
  TreeType m_treeType;
  std::shared_ptr<DrawStatus> m_drawStatus;
  std::vector<std::unique_ptr<NodeBase>> m_children;
  ChangedEvent m_drawStatusChanged;
  SubscriptionGuard m_drawStatusSubscription;
};

}  // namespace zol::kx::tree
