#pragma once
// Inspection nodes: the references of one entity, forward and inverse, one
// child per attribute, and below them the entities referenced, each of which
// can be inspected in turn. Built lazily: children are made when the host
// expands a node, and only once.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Tree/KxNodeBase.h"

namespace zol::kx::tree {

/// One entity under inspection. Its children are made by the first expansion.
class NodeInspectEntity : public NodeBase {
public:
  explicit NodeInspectEntity(std::shared_ptr<KxBase> entity);
  /// The entity's IFC class name.
  std::string sName() const override;
  bool isEnabled() const override { return true; }
  void setEnabled(bool) override {}
  std::optional<DrawStatusKey> getToggleable() const override { return std::nullopt; }
  void setRepresentationState(RepresentationState) override {}
  RepresentationState getRepresentationState() const override { return std::nullopt; }
  /// The number of children the expansion makes (one per attribute that
  /// refers to an entity), computed from the entity without expanding.
  std::size_t iNoChildNodes() const override;
  /// Makes the children, the first time only.
  void vChildNodeExpand() override;
  std::shared_ptr<KxBase> const& entity() const { return m_entity; }

protected:
  std::shared_ptr<KxBase> m_entity;

private:
  bool m_expanded = false;
};

/// The entity held by one single reference attribute of the parent's entity.
class NodeInspectSingleEntityAttribute : public NodeInspectEntity {
public:
  NodeInspectSingleEntityAttribute(std::shared_ptr<KxBase> entity, std::string attributeName);
  std::string const& attributeName() const { return m_attributeName; }

private:
  std::string m_attributeName;
};

/// An attribute of the parent's entity that refers to several entities (or
/// not through a single reference); its children are the entities.
class NodeInspectAttribute : public NodeBase {
public:
  explicit NodeInspectAttribute(std::string attributeName);
  bool isEnabled() const override { return true; }
  /// Not supported: reported, nothing changes.
  void setEnabled(bool enable) override;
  std::optional<DrawStatusKey> getToggleable() const override { return std::nullopt; }
  void setRepresentationState(RepresentationState) override {}
  RepresentationState getRepresentationState() const override { return std::nullopt; }
  std::string const& attributeName() const { return m_attributeName; }

private:
  std::string m_attributeName;
};

}  // namespace zol::kx::tree
