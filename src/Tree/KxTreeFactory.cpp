#include "Tree/KxTreeFactory.h"

#include <algorithm>
#include <map>
#include <set>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "Core/Kernel/KxContext.h"
#include "Core/Kernel/KxDefinitionSelect.h"
#include "Core/Kernel/KxGroup.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxProduct.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxExternalSpatialElement.h"
#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelFillsElement.h"
#include "Core/Product Extension/KxRelReferencedInSpatialStructure.h"
#include "Core/Product Extension/KxRelSpaceBoundary.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSpace.h"
#include "Core/Product Extension/KxSpatialElement.h"
#include "Core/Product Extension/KxSpatialReferenceSelect.h"
#include "Core/Product Extension/KxSpatialZone.h"
#include "Data.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"

namespace zol::kx::tree {

using namespace core::kernel;
using namespace core::productextension;
using resource::representation::KxGeometricRepresentationContext;
using resource::representation::KxGeometricRepresentationSubContext;

namespace treefactorydetail {

/// Calls `fn` with each live entry of a set of weak references, in the set's order.
template <typename Set, typename Fn>
void forEachLive(Set const& set, Fn&& fn) {
  for (auto const& weak : set)
    if (auto const held = weak.lock()) fn(held);
}

NodeInstance& addInstanceChild(NodeBase& parent, std::shared_ptr<KxRoot> object) {
  return parent.appendChild(std::make_unique<NodeInstance>(std::move(object)));
}

/// The group of the object's exact class below the node, made when missing.
NodeGroup& groupFor(NodeInstance& node, KxRoot const& object) {
  if (auto* found = dynamic_cast<NodeGroup*>(node.findChildGroupNode(object))) return *found;
  return node.appendChild(std::make_unique<NodeGroup>(object));
}

/// The root for one model with the file node filled by `fill`.
template <typename Fill>
std::unique_ptr<Root> buildTree(std::vector<KxDataWithHeaderInfo> const& models, RootInterface::TreeType type,
                                Fill&& fill, bool onlyFilledFiles = false) {
  auto root = std::make_unique<Root>(type);
  for (auto const& model : models) {
    auto file = std::make_shared<NodeFile>(model.name, model.data, model.drawStatus, model.headerInfo);
    if (model.data) fill(*file, *model.data);
    if (onlyFilledFiles && file->iNoChildNodes() == 0) continue;
    root->addFileNode(std::move(file));
  }
  return root;
}

/// The objects whose nodes are being expanded, from the top down: an object
/// met again below itself (a cycle in the model's relationships) gets a node
/// but is not expanded a second time.
using ExpansionPath = std::unordered_set<KxBase const*>;

void expandInstance(NodeInstance& node, bool deep, ExpansionPath& path);

void expandChild(NodeInstance& child, bool deep, ExpansionPath& path) {
  if (deep) expandInstance(child, true, path);
}

void expandInstance(NodeInstance& node, bool deep, ExpansionPath& path) {
  auto const& entity = node.entity();
  if (!entity || !path.insert(entity.get()).second) return;
  KxBase& object = *entity;

  if (object.isOfClass<KxObjectDefinition>()) {  // decomposition, storeys from the bottom up
    std::vector<std::shared_ptr<KxBuildingStorey>> storeys;
    forEachLive(static_cast<KxObjectDefinition&>(object).IsDecomposedBy(), [&](auto const& aggregation) {
      for (auto const& part : aggregation->RelatedObjects()) {
        if (!part) continue;
        if (typeid(*part) == typeid(KxSpace))
          expandChild(addInstanceChild(groupFor(node, *part), part), deep, path);
        else if (part->template isOfClass<KxBuildingStorey>())
          storeys.push_back(std::static_pointer_cast<KxBuildingStorey>(part));
        else
          expandChild(addInstanceChild(node, part), deep, path);
      }
    });
    std::vector<std::pair<double, std::shared_ptr<KxBuildingStorey>>> heights;
    heights.reserve(storeys.size());
    for (auto const& storey : storeys)
      heights.emplace_back(storey->ObjectPlacement() ? storey->placementGet(false).origin().z : 0.0, storey);
    std::stable_sort(heights.begin(), heights.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    for (auto const& [height, storey] : heights) expandChild(addInstanceChild(node, storey), deep, path);
  }

  if (object.isOfClass<KxSpatialElement>()) {
    auto& spatial = static_cast<KxSpatialElement&>(object);
    forEachLive(spatial.ContainsElements(), [&](auto const& containment) {
      for (auto const& element : containment->RelatedElements())
        if (element) expandChild(addInstanceChild(groupFor(node, *element), element), deep, path);
    });
    forEachLive(spatial.ReferencesElements(), [&](auto const& reference) {
      for (auto const& value : reference->RelatedElements()) {
        if (value.type() != KxSpatialReferenceSelect::Types::Product || !value.Product()) continue;
        auto const& product = value.Product();
        if (product->template isOfClass<KxSpatialZone>()) {
          auto& zone = addInstanceChild(groupFor(node, *product), product);
          if (deep) expandInstance(zone, false, path);  // the zone's own content, not expanded further
        } else {
          expandChild(addInstanceChild(node, product), deep, path);
        }
      }
    });
  }

  if (object.isOfClass<KxElement>()) {
    forEachLive(static_cast<KxElement&>(object).HasOpenings(), [&](auto const& voids) {
      expandChild(addInstanceChild(node, voids->RelatedOpeningElement()), deep, path);
    });
  }

  auto const boundaries = [&](auto const& boundedBy) {
    forEachLive(boundedBy, [&](auto const& boundary) {
      expandChild(addInstanceChild(groupFor(node, *boundary), boundary), deep, path);
    });
  };
  if (object.isOfClass<KxSpace>()) boundaries(static_cast<KxSpace&>(object).BoundedBy());
  if (object.isOfClass<KxExternalSpatialElement>())
    boundaries(static_cast<KxExternalSpatialElement&>(object).BoundedBy());

  if (object.isOfClass<KxOpeningElement>()) {
    forEachLive(static_cast<KxOpeningElement&>(object).HasFillings(), [&](auto const& fills) {
      expandChild(addInstanceChild(node, fills->RelatedBuildingElement()), deep, path);
    });
  }
  path.erase(entity.get());
}

void expandGroup(NodeInstance& node, ExpansionPath& path) {
  auto const& entity = node.entity();
  if (!entity || !entity->isOfClass<KxGroup>() || !path.insert(entity.get()).second) return;
  auto& group = static_cast<KxGroup&>(*entity);
  auto const add = [&](std::shared_ptr<KxObjectDefinition> const& member) {
    if (member) expandGroup(addInstanceChild(node, member), path);
  };
  forEachLive(group.IsGroupedBy(), [&](auto const& assignment) {
    for (auto const& member : assignment->RelatedObjects()) add(member);
  });
  forEachLive(group.IsDecomposedBy(), [&](auto const& aggregation) {
    for (auto const& part : aggregation->RelatedObjects()) add(part);
  });
  path.erase(entity.get());
}

void fillGroupNodes(NodeBase& parent, Data& data) {
  for (auto const& group : getTopLevelGroups(data)) expandGroupNode(addInstanceChild(parent, group));
}

}  // namespace treefactorydetail

using namespace treefactorydetail;

void expandInstanceNode(NodeInstance& node, bool deep) {
  ExpansionPath path;
  expandInstance(node, deep, path);
}

void expandGroupNode(NodeInstance& node) {
  ExpansionPath path;
  expandGroup(node, path);
}

bool isPartOfGroup(KxObjectDefinition const& object) {
  auto const aggregation = object.Decomposes().lock();
  return aggregation && aggregation->RelatingObject() && aggregation->RelatingObject()->isOfClass<KxGroup>();
}

std::string typeTextDerived(KxObjectDefinition const& object) {
  if (auto userDefined = object.userDefinedTypeDerived()) return std::move(*userDefined);
  return object.predefinedTypeDerived();
}

std::vector<std::shared_ptr<KxGroup>> getTopLevelGroups(Data& data) {
  std::vector<std::pair<std::string, std::shared_ptr<KxGroup>>> groups;
  for (auto const& group : data.entitiesGet<KxGroup>(true)) {
    bool assigned = false;
    forEachLive(group->HasAssignments(), [&](auto const& assignment) {
      assigned = assigned || assignment->template isOfClass<KxRelAssignsToGroup>();
    });
    if (assigned || isPartOfGroup(*group)) continue;
    groups.emplace_back(typeTextDerived(*group), group);
  }
  std::stable_sort(groups.begin(), groups.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
  std::vector<std::shared_ptr<KxGroup>> result;
  result.reserve(groups.size());
  for (auto& [text, group] : groups) result.push_back(std::move(group));
  return result;
}

std::unique_ptr<Root> createInstanceTree(std::vector<KxDataWithHeaderInfo> models) {
  return buildTree(models, RootInterface::Instance, [](NodeFile& file, Data& data) {
    expandInstanceNode(addInstanceChild(file, data.project()), true);
  });
}

std::unique_ptr<Root> createGroupTree(std::vector<KxDataWithHeaderInfo> models) {
  return buildTree(models, RootInterface::Group, [](NodeFile& file, Data& data) { fillGroupNodes(file, data); });
}

std::unique_ptr<Root> createTypeInstanceTree(std::vector<KxDataWithHeaderInfo> models) {
  return buildTree(models, RootInterface::TypeInstance, [](NodeFile& file, Data& data) {
    std::unordered_map<std::type_index, NodeClass*> classes;
    std::unordered_map<KxBase const*, NodeType*> types;
    auto const classNode = [&](KxBase const& object) -> NodeClass& {
      auto& slot = classes[std::type_index(typeid(object))];
      if (!slot) slot = &file.appendChild(std::make_unique<NodeClass>(object));
      return *slot;
    };
    for (auto const& product : data.entitiesGet<KxProduct>(true)) {
      NodeBase* parent = &classNode(*product);
      if (auto const type = product->typeBaseGet()) {
        auto& slot = types[type.get()];
        if (!slot) slot = &parent->appendChild(std::make_unique<NodeType>(type));
        parent = slot;
      }
      addInstanceChild(*parent, product);
    }
    for (auto const& boundary : data.entitiesGet<KxRelSpaceBoundary>(true))
      addInstanceChild(classNode(*boundary), boundary);
  });
}

std::unique_ptr<Root> createContextTree(std::vector<KxDataWithHeaderInfo> models) {
  return buildTree(models, RootInterface::Context, [](NodeFile& file, Data& data) {
    for (auto const& context : data.entitiesGet<KxGeometricRepresentationContext>(false)) {
      auto& node = file.appendChild(std::make_unique<NodeContext>(context));
      forEachLive(context->HasSubContexts(),
                  [&](auto const& sub) { node.appendChild(std::make_unique<NodeContext>(sub)); });
    }
  });
}

std::unique_ptr<Root> createProjectTypeTree(std::vector<KxDataWithHeaderInfo> models) {
  auto root = buildTree(
      models, RootInterface::ProjectType,
      [](NodeFile& file, Data& data) {
        for (auto const& context : data.entitiesGet<KxContext>(true))
          forEachLive(context->Declares(), [&](auto const& declares) {
            for (auto const& definition : declares->RelatedDefinitions())
              if (definition.type() == KxDefinitionSelect::Types::ObjectDefinition && definition.ObjectDefinition())
                file.appendChild(std::make_unique<NodeType>(definition.ObjectDefinition()));
          });
      },
      true);
  if (root->iNoChildNodes() == 0) return nullptr;
  return root;
}

std::unique_ptr<Root> createKxTree(std::vector<KxDataWithHeaderInfo> models, RootInterface::TreeType type) {
  switch (type) {
    case RootInterface::Instance:
      return createInstanceTree(std::move(models));
    case RootInterface::Group:
      return createGroupTree(std::move(models));
    case RootInterface::TypeInstance:
      return createTypeInstanceTree(std::move(models));
    case RootInterface::Context:
      return createContextTree(std::move(models));
    case RootInterface::ProjectType:
      return createProjectTypeTree(std::move(models));
  }
  return nullptr;
}

std::unique_ptr<SimpleRoot> createSimpleGroupTree(std::shared_ptr<Data> data, std::shared_ptr<DrawStatus> drawStatus) {
  auto root = std::make_unique<SimpleRoot>(RootInterface::Group, std::move(drawStatus));
  if (!data) return root;
  for (auto const& group : getTopLevelGroups(*data))
    expandGroupNode(root->appendChild(std::make_unique<NodeInstance>(group)));
  return root;
}

}  // namespace zol::kx::tree
