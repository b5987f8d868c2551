/*
 * Builds the inspection tree of an entity one level at a time. Before expansion a node's child
 * count is computed from the entity's references; expansion creates the children, and from then on
 * the stored list gives the count. New entity nodes start unexpanded, so circular references do
 * not recurse.
 */
#include "Tree/KxNodeInspectAttribute.h"

#include <map>
#include <set>
#include <unordered_set>

#include "KxBase.h"
#include "Tree/TreeReportTexts.h"

namespace zol::kx::tree {

NodeInspectEntity::NodeInspectEntity(std::shared_ptr<KxBase> entity) : m_entity(std::move(entity)) {}

std::string NodeInspectEntity::sName() const { return m_entity ? std::string(m_entity->className()) : std::string(); }

std::size_t NodeInspectEntity::iNoChildNodes() const {
  if (m_expanded) return NodeBase::iNoChildNodes();
  if (!m_entity) return 0;
  // A set, because an attribute referring to several entities is visited once per entity but
  // becomes one child.
  std::unordered_set<std::string> names;
  m_entity->forEachEntity(
      [&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const& id) { names.insert(id.name); }, true);
  return names.size();
}

void NodeInspectEntity::vChildNodeExpand() {
  // A second expansion would append a second set of children beside the
  // count that iNoChildNodes gives.
  if (m_expanded || !m_entity) return;
  m_expanded = true;
  bool const withModel = getKxData() != nullptr;
  std::map<std::string, NodeInspectAttribute*> attributes;
  auto const treat = [&](std::shared_ptr<KxBase> const& referenced, zol::object::PropertyId const& id) {
    // Without a model every reference, even a single one, goes below an attribute node.
    if (withModel && m_entity->getLocalValue(id).index() == LocalValue::EntityIndex) {
      appendChild(std::make_unique<NodeInspectSingleEntityAttribute>(referenced, id.name));
      return;
    }
    // Three entities under one name give one attribute node with three children. The raw pointers
    // stay valid as m_children grows, since only the owning pointers move.
    auto found = attributes.find(id.name);
    if (found == attributes.end())
      found = attributes.emplace(id.name, &appendChild(std::make_unique<NodeInspectAttribute>(id.name))).first;
    found->second->appendChild(std::make_unique<NodeInspectEntity>(referenced));
  };
  // The second pass visits the forward attributes again; their names are kept here so that it adds
  // only the inverse ones.
  std::set<std::string> forward;
  m_entity->forEachEntity(
      [&](std::shared_ptr<KxBase> const& referenced, zol::object::PropertyId const& id) {
        forward.insert(id.name);
        treat(referenced, id);
      },
      false);
  m_entity->forEachEntity(
      [&](std::shared_ptr<KxBase> const& referenced, zol::object::PropertyId const& id) {
        if (!forward.count(id.name)) treat(referenced, id);
      },
      true);
}

NodeInspectSingleEntityAttribute::NodeInspectSingleEntityAttribute(std::shared_ptr<KxBase> entity,
                                                                   std::string attributeName)
    : NodeInspectEntity(std::move(entity)), m_attributeName(std::move(attributeName)) {}

NodeInspectAttribute::NodeInspectAttribute(std::string attributeName) : m_attributeName(std::move(attributeName)) {}

void NodeInspectAttribute::setEnabled(bool) { reports::report(reports::tree::inspectorToggle); }

}  // namespace zol::kx::tree
