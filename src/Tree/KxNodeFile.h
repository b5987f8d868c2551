#pragma once
// The node of one model below a tree root, and the record by which a caller
// hands a model to the tree builders. A file node holds the model, its draw
// status and its header information, and answers for every node below it.

#include <memory>
#include <string>

#include "Tree/KxFileInfo.h"
#include "Tree/KxNodeBase.h"

namespace zol::kx {
struct Property;
}

namespace zol::kx::tree {

/// One model for a tree builder.
struct KxDataWithHeaderInfo {
  std::string name;  // what the model's file node shows
  std::shared_ptr<Data> data;
  std::shared_ptr<DrawStatus> drawStatus;
  std::shared_ptr<Property> headerInfo;
};

class NodeFile : public NodeBase {
public:
  NodeFile(std::string name, std::shared_ptr<Data> data, std::shared_ptr<DrawStatus> drawStatus,
           std::shared_ptr<Property> headerInfo);

  std::shared_ptr<DrawStatus const> getDrawStatus() const override { return m_drawStatus; }
  std::shared_ptr<DrawStatus> getDrawStatus() override { return m_drawStatus; }
  std::string sName() const override { return m_name; }
  /// Whether any child is enabled.
  bool isEnabled() const override;
  /// Each child in turn.
  void setEnabled(bool enable) override;
  std::optional<DrawStatusKey> getToggleable() const override { return std::nullopt; }
  void setRepresentationState(RepresentationState state) override;
  /// The children's common state.
  RepresentationState getRepresentationState() const override;
  std::shared_ptr<Data> getKxData() const override { return m_data; }

  /// Restores the model's default visibility; observers hear of the keys
  /// newly disabled and, separately, of those newly enabled.
  void resetHidden();
  std::shared_ptr<KxFileInfo> const& fileInfo() const { return m_fileInfo; }

private:
  std::string m_name;
  std::shared_ptr<Data> m_data;
  std::shared_ptr<KxFileInfo> m_fileInfo;
  std::shared_ptr<DrawStatus> m_drawStatus;
};

}  // namespace zol::kx::tree
