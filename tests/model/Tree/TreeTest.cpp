// The browsing trees over a small project and over models merged into one
// root: children, their order, counts and names; switching nodes maps onto
// the draw status exactly; events fire once per change and handlers may
// unsubscribe while they are notified; inspection is built once, lazily.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Property.h"
#include "TreeModel.h"
#include "Tree/KxNodeInspectAttribute.h"
#include "zol/Core/Assert/Assert.h"

using namespace treetest;
using namespace zol::kx::tree;
using zol::assert::ScopedRecorder;
using zol::node::NodeInterface;
using Strings = std::vector<std::string>;
using Key = DrawStatus::Key;

namespace {

Key objectKey(KxRoot const& root) { return DrawStatus::ObjectKey(&root); }

/// The file node's project node, its site, building and the storeys.
struct InstanceTree {
  TreeModel m;
  std::unique_ptr<Root> root = createInstanceTree({m.record("model")});
  NodeFile& file() { return dynamic_cast<NodeFile&>(child(*root, 0)); }
  NodeBase& project() { return child(file(), 0); }
  NodeBase& building() { return child(child(project(), 0), 0); }
  NodeBase& ground() { return child(building(), 0); }
};

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

}  // namespace

TEST(InstanceTree, ShapeOfASmallProject) {
  InstanceTree t;
  EXPECT_EQ(t.root->getTreeType(), RootInterface::Instance);
  ASSERT_EQ(t.root->iNoChildNodes(), 1u);
  EXPECT_EQ(t.file().sName(), "model");
  EXPECT_EQ(childNames(t.file()), Strings{"IfcProject"});
  EXPECT_EQ(childNames(t.project()), Strings{"IfcSite"});
  // storeys from the bottom up: no placement counts as 0
  auto& building = t.building();
  ASSERT_EQ(building.iNoChildNodes(), 3u);
  EXPECT_EQ(entityOf(child(building, 0)), t.m.ground.get());
  EXPECT_EQ(entityOf(child(building, 1)), t.m.middle.get());
  EXPECT_EQ(entityOf(child(building, 2)), t.m.high.get());

  // spaces grouped where the first was found, then contained elements by
  // exact class in order of first appearance, then the referenced zone
  auto& ground = t.ground();
  EXPECT_EQ(childNames(ground), (Strings{"IfcSpace", "IfcWall", "IfcSlab", "IfcWallStandardCase", "IfcSpatialZone"}));
  auto& spaces = child(ground, 0);
  ASSERT_EQ(spaces.iNoChildNodes(), 2u);
  EXPECT_EQ(entityOf(child(spaces, 0)), t.m.kitchen.get());
  auto& hall = child(spaces, 1);
  EXPECT_EQ(childNames(hall), Strings{"IfcRelSpaceBoundary"});
  EXPECT_EQ(entityOf(child(child(hall, 0), 0)), t.m.boundary.get());

  // wall, opening below it, door below the opening
  auto& wallA = child(child(ground, 1), 0);
  EXPECT_EQ(entityOf(wallA), t.m.wallA.get());
  EXPECT_EQ(childNames(wallA), Strings{"IfcOpeningElement"});
  EXPECT_EQ(childNames(child(wallA, 0)), Strings{"IfcDoor"});

  // the zone's content gets nodes that are not expanded further
  auto& zone = child(child(ground, 4), 0);
  EXPECT_EQ(entityOf(zone), t.m.zone.get());
  ASSERT_EQ(zone.iNoChildNodes(), 1u);
  EXPECT_EQ(entityOf(child(zone, 0)), t.m.hall.get());
  EXPECT_EQ(child(zone, 0).iNoChildNodes(), 0u);

  // the first node met in pre-order
  EXPECT_EQ(t.root->getNodeForEntity(*t.m.hall), static_cast<NodeInterface const*>(&hall));
  EXPECT_EQ(t.root->getNodeForEntity(*t.m.wallType), nullptr);
}

// Nodes without entity: a model without project, an opening relationship
// without opening. They show an empty name and have nothing to inspect.
TEST(InstanceTree, NodesWithoutEntity) {
  auto model = std::make_shared<Data>();
  auto wall = model->entityAddNew<KxWall>();
  auto voids = model->entityAddNew<KxRelVoidsElement>();
  voids->setRelatingBuildingElement(wall);
  auto root = createInstanceTree({{"empty", model, std::make_shared<DrawStatus>(), nullptr}});
  auto& file = dynamic_cast<NodeFile&>(child(*root, 0));
  ASSERT_EQ(file.iNoChildNodes(), 1u);
  auto& project = dynamic_cast<NodeInstance&>(child(file, 0));
  EXPECT_EQ(project.sName(), "");
  EXPECT_EQ(project.iNoChildNodes(), 0u);
  EXPECT_FALSE(project.getToggleable());
  EXPECT_TRUE(project.isEnabled());
  project.toggleInspect();
  EXPECT_FALSE(project.inspectionEnabled());
  EXPECT_EQ(project.iNoChildNodes(), 0u);

  NodeInstance wallNode(wall);
  expandInstanceNode(wallNode, true);
  ASSERT_EQ(wallNode.iNoChildNodes(), 1u);
  EXPECT_EQ(child(wallNode, 0).sName(), "");
}

// Switching a node off disables its object and everything below it in one
// change; generation then skips exactly those objects.
TEST(TreeVisibility, SwitchingAStoreyOffHidesWhatItHolds) {
  InstanceTree t;
  int changes = 0;
  t.root->getDrawStatusChangedEvent().iHandlerAdd([&] { ++changes; });
  auto& ground = t.ground();
  ground.setEnabled(false);
  EXPECT_EQ(changes, 1);
  for (KxBase const* hidden : std::initializer_list<KxBase const*>{t.m.ground.get(), t.m.wallA.get(), t.m.wallB.get(),
                                                                   t.m.slab.get(), t.m.opening.get(), t.m.door.get(),
                                                                   t.m.hall.get(), t.m.zone.get(), t.m.boundary.get()})
    EXPECT_FALSE(t.m.status->shouldDraw(*hidden)) << hidden->className();
  for (KxBase const* shown :
       std::initializer_list<KxBase const*>{t.m.middle.get(), t.m.high.get(), t.m.upperWall.get(), t.m.building.get()})
    EXPECT_TRUE(t.m.status->shouldDraw(*shown)) << shown->className();
  EXPECT_FALSE(ground.isEnabled());
  EXPECT_FALSE(child(ground, 1).isEnabled());  // the group of walls: its only wall is off

  ground.setEnabled(false);  // already off: nothing changes, nobody is told
  EXPECT_EQ(changes, 1);
  child(ground, 1).setEnabled(true);  // the group switches the instances below it only
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.wallA));
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.door));
  EXPECT_FALSE(t.m.status->shouldDraw(*t.m.slab));
  EXPECT_FALSE(t.m.status->shouldDraw(*t.m.ground));
  ground.setEnabled(true);
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.slab));
  EXPECT_TRUE(t.m.status->getDisabledStates().empty());

  // display states reach the storey's object and every instance below
  ground.setRepresentationState(DrawStatus::Transparent);
  EXPECT_EQ(changes, 3);  // states are no enabled-state change
  EXPECT_EQ(t.m.status->getRepresentationState(*t.m.door), DrawStatus::Transparent);
  EXPECT_EQ(child(ground, 1).getRepresentationState(), DrawStatus::Transparent);
  EXPECT_EQ(t.m.status->getRepresentationState(*t.m.upperWall), std::nullopt);
}

TEST(TreeVisibility, HideSiblingsAndEverythingElse) {
  InstanceTree t;
  auto& middle = child(t.building(), 1);
  middle.hideSiblings();
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.middle));
  EXPECT_FALSE(t.m.status->shouldDraw(*t.m.ground));
  EXPECT_FALSE(t.m.status->shouldDraw(*t.m.upperWall));
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.building));

  t.m.status->setDisabledStates({});
  auto& wallA = child(child(t.ground(), 1), 0);
  wallA.hideEverythingElse();
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.wallA));
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.door));  // below the wall
  EXPECT_TRUE(t.m.status->shouldDraw(*t.m.project));
  for (KxBase const* hidden : std::initializer_list<KxBase const*>{t.m.site.get(), t.m.building.get(), t.m.ground.get(),
                                                                   t.m.slab.get(), t.m.upperWall.get()})
    EXPECT_FALSE(t.m.status->shouldDraw(*hidden)) << hidden->className();
}

// The group tree: top-level groups by type text, members and parts below,
// a group assigned to another group only below it.
TEST(GroupTree, TopLevelGroupsAndMembers) {
  TreeModel m;
  auto root = createKxTree({m.record("model")}, RootInterface::Group);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getTreeType(), RootInterface::Group);
  auto& file = child(*root, 0);
  ASSERT_EQ(file.iNoChildNodes(), 3u);
  EXPECT_EQ(entityOf(child(file, 0)), m.plainGroup.get());
  EXPECT_EQ(entityOf(child(file, 1)), m.electrical.get());
  EXPECT_EQ(entityOf(child(file, 2)), m.ventilation.get());
  auto& electrical = child(file, 1);
  ASSERT_EQ(electrical.iNoChildNodes(), 2u);
  EXPECT_EQ(entityOf(child(electrical, 0)), m.circuitGroup.get());
  EXPECT_EQ(entityOf(child(child(electrical, 0), 0)), m.wallA.get());
  EXPECT_EQ(entityOf(child(electrical, 1)), m.door.get());

  auto simple = createSimpleGroupTree(m.model, m.status);
  ASSERT_EQ(simple->iNoChildNodes(), 3u);
  EXPECT_EQ(simple->getTreeType(), RootInterface::Group);
  auto& simpleElectrical = dynamic_cast<NodeBase&>(*simple->pChildNodeFromInd(1));
  EXPECT_EQ(simpleElectrical.iNoChildNodes(), 2u);
  int changes = 0;
  simple->getDrawStatusChangedEvent().iHandlerAdd([&] { ++changes; });
  simpleElectrical.setEnabled(false);  // the draw status is found through the simple root
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(m.status->shouldDraw(*m.wallA));
  EXPECT_TRUE(m.status->shouldDraw(*m.slab));

  EXPECT_EQ(createSimpleGroupTree(std::make_shared<Data>(), m.status)->iNoChildNodes(), 0u);
}

// Groups that are members of each other are missing from the first level;
// a member loop below a top-level group ends.
TEST(GroupTree, LoopsOfMembership) {
  auto model = std::make_shared<Data>();
  auto top = model->entityAddNew<KxGroup>();
  auto a = model->entityAddNew<KxGroup>();
  auto b = model->entityAddNew<KxGroup>();
  assignToGroup(*model, a, {b});
  assignToGroup(*model, b, {a});
  auto const groups = getTopLevelGroups(*model);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0], top);

  assignToGroup(*model, top, {a});
  auto c = model->entityAddNew<KxGroup>();
  assignToGroup(*model, c, {top});  // top -> a -> b -> a ...
  NodeInstance node(c);
  expandGroupNode(node);
  EXPECT_EQ(entityOf(child(child(child(child(node, 0), 0), 0), 0)), a.get());
}

TEST(TypeInstanceTree, ClassesTypesAndInstances) {
  TreeModel m;
  auto root = createKxTree({m.record("model")}, RootInterface::TypeInstance);
  auto& file = child(*root, 0);
  NodeClass* walls = nullptr;
  NodeClass* standardCases = nullptr;
  Strings names = childNames(file);
  for (std::size_t i = 0; i < file.iNoChildNodes(); ++i) {
    auto* node = dynamic_cast<NodeClass*>(&child(file, i));
    ASSERT_TRUE(node) << names[i];
    if (node->sName() == "IfcWall") walls = node;
    if (node->sName() == "IfcWallStandardCase") standardCases = node;
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), "IfcWall"), 1);
  EXPECT_EQ(names.back(), "IfcRelSpaceBoundary");  // after every product class
  ASSERT_TRUE(walls && standardCases);
  EXPECT_EQ(standardCases->iNoChildNodes(), 0u);  // its wall sits under the type node of the walls
  EXPECT_EQ(standardCases->countInstances(), 0u);
  EXPECT_EQ(walls->countInstances(), 2u);  // wall A and the upper wall, not the standard case
  ASSERT_EQ(walls->iNoChildNodes(), 2u);
  NodeType* type = nullptr;
  for (std::size_t i = 0; i < 2; ++i)
    if (auto* candidate = dynamic_cast<NodeType*>(&child(*walls, i))) type = candidate;
  ASSERT_TRUE(type);
  EXPECT_EQ(type->countInstances(), 2u);
  std::set<KxBase const*> typed{entityOf(child(*type, 0)), entityOf(child(*type, 1))};
  EXPECT_EQ(typed, (std::set<KxBase const*>{m.wallA.get(), m.wallB.get()}));

  // a class node switches the class itself
  walls->setEnabled(false);
  EXPECT_FALSE(m.status->shouldDraw(*m.upperWall));
  EXPECT_TRUE(m.status->shouldDraw(*m.wallB));
  type->setEnabled(false);
  EXPECT_FALSE(m.status->shouldDraw(*m.wallB));
  EXPECT_EQ(m.status->getDisabledStates().size(), 2u);
}

TEST(ContextAndProjectTypeTrees, Shape) {
  TreeModel m;
  auto contexts = createKxTree({m.record("model")}, RootInterface::Context);
  auto& file = child(*contexts, 0);
  ASSERT_EQ(file.iNoChildNodes(), 1u);
  auto& context = dynamic_cast<NodeContext&>(child(file, 0));
  EXPECT_EQ(context.contextEntity(), m.context);
  ASSERT_EQ(context.iNoChildNodes(), 2u);
  std::set<KxBase const*> subs{entityOf(child(context, 0)), entityOf(child(context, 1))};
  EXPECT_EQ(subs, (std::set<KxBase const*>{m.body.get(), m.axis.get()}));
  context.setEnabled(false);
  EXPECT_EQ(m.status->getDisabledStates().size(), 3u);

  auto types = createKxTree({m.record("model")}, RootInterface::ProjectType);
  ASSERT_TRUE(types);
  auto& typeFile = child(*types, 0);
  EXPECT_EQ(childNames(typeFile), Strings{"IfcWallType"});  // the template is no object definition

  EXPECT_EQ(createKxTree({{"empty", std::make_shared<Data>(), m.status, nullptr}}, RootInterface::ProjectType),
            nullptr);
  EXPECT_EQ(createKxTree({}, RootInterface::ProjectType), nullptr);
  EXPECT_EQ(createKxTree({}, RootInterface::Context)->iNoChildNodes(), 0u);
  EXPECT_EQ(createKxTree({m.record("model")}, static_cast<RootInterface::TreeType>(7)), nullptr);
}

// Two roots merged into one: children, indices and parents across the merge,
// and one notification of the top root per change of any draw status below.
TEST(MergedRoots, ChildrenParentsAndEvents) {
  TreeModel first, second, third;
  auto top = createInstanceTree({first.record("first"), second.record("second")});
  std::shared_ptr<Root> merged = createContextTree({third.record("third")});
  top->addRoot(merged);
  EXPECT_EQ(top->iNoChildNodes(), 3u);
  EXPECT_EQ(childNames(*top), (Strings{"first", "second", "third"}));
  EXPECT_EQ(top->pChildNodeFromInd(3), nullptr);
  auto* thirdFile = top->pChildNodeFromInd(2);
  EXPECT_EQ(top->iChildIndFromRef(thirdFile), 2u);
  auto& contextNode = child(*thirdFile, 0);
  EXPECT_EQ(contextNode.pParentRoot(), static_cast<NodeInterface const*>(top.get()));
  EXPECT_EQ(dynamic_cast<NodeFile&>(*thirdFile).pParentNode(), top.get());
  EXPECT_EQ(top->getMergedRoots(), std::vector<std::shared_ptr<Root>>{merged});

  int topChanges = 0, mergedChanges = 0;
  top->getDrawStatusChangedEvent().iHandlerAdd([&] { ++topChanges; });
  merged->getDrawStatusChangedEvent().iHandlerAdd([&] { ++mergedChanges; });
  contextNode.setEnabled(false);
  EXPECT_EQ(topChanges, 1);
  EXPECT_EQ(mergedChanges, 1);
  dynamic_cast<NodeFile&>(*thirdFile).resetHidden();  // disabled and enabled keys: two notifications
  EXPECT_EQ(topChanges, 3);
  third.status->setRepresentationState(objectKey(*third.wallA), DrawStatus::Wireframe);
  EXPECT_EQ(topChanges, 3);
  first.status->setEnabled(objectKey(*first.slab), false);
  EXPECT_EQ(topChanges, 4);
  EXPECT_EQ(mergedChanges, 3);

  ScopedRecorder recorder;
  NodeFile stranger("stranger", first.model, first.status, nullptr);
  EXPECT_EQ(top->iChildIndFromRef(&stranger), 0u);
  EXPECT_EQ(messagesOf(recorder), Strings{"Could not find node"});

  top->removeRoot(*merged);
  EXPECT_EQ(top->iNoChildNodes(), 2u);
  third.status->setEnabled(objectKey(*third.slab), false);
  EXPECT_EQ(topChanges, 4);
  EXPECT_EQ(mergedChanges, 4);
}

TEST(MergedRoots, FileNodesAddedAndRemoved) {
  TreeModel a, b;
  ScopedRecorder recorder;
  auto root = createInstanceTree({b.record("b"), {"no status", a.model, nullptr, nullptr}});
  EXPECT_EQ(childNames(*root), Strings{"b"});
  EXPECT_EQ(messagesOf(recorder), Strings{"File node didn't have draw status"});
  auto fileA = std::make_shared<NodeFile>("a", a.model, a.status, nullptr);
  root->addFileNode(fileA);
  EXPECT_EQ(childNames(*root), (Strings{"b", "a"}));
  EXPECT_EQ(fileA->pParentNode(), root.get());

  int changes = 0;
  root->getDrawStatusChangedEvent().iHandlerAdd([&] { ++changes; });
  a.status->setEnabled(objectKey(*a.slab), false);
  EXPECT_EQ(changes, 1);
  root->removeFileNode(*fileA);
  root->removeFileNode(*fileA);
  EXPECT_EQ(childNames(*root), Strings{"b"});
  a.status->setEnabled(objectKey(*a.slab), true);
  EXPECT_EQ(changes, 1);
  b.status->setEnabled(objectKey(*b.slab), false);
  EXPECT_EQ(changes, 2);

  root->vRemoveLeafNodeWithoutGeometry();
  EXPECT_EQ(root->iNoChildNodes(), 1u);
  EXPECT_EQ(child(*root, 0).iNoChildNodes(), 1u);
}

// A handler may unsubscribe while it is notified; a root may even drop the
// file node whose draw status is notifying it.
TEST(TreeEvents, UnsubscribingWhileNotified) {
  TreeModel a, b;
  auto root = createInstanceTree({a.record("a"), b.record("b")});
  auto& events = root->getDrawStatusChangedEvent();
  int calls = 0;
  std::int32_t self = 0;
  self = events.iHandlerAdd([&] {
    ++calls;
    events.vHandlerRemove(self);
    root->removeFileNode(dynamic_cast<NodeFile&>(*root->pChildNodeFromInd(0)));
  });
  int later = 0;
  events.iHandlerAdd([&] { ++later; });
  a.status->setEnabled(objectKey(*a.wallA), false);
  a.status->setEnabled(objectKey(*a.wallA), true);
  b.status->setEnabled(objectKey(*b.wallA), false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(later, 2);  // the first change, then b's; a is no longer followed
  EXPECT_EQ(childNames(*root), Strings{"b"});
}

TEST(FileNodes, VisibilityThroughChildrenAndReset) {
  TreeModel m;
  auto root = createInstanceTree({m.record("model")});
  auto& file = dynamic_cast<NodeFile&>(child(*root, 0));
  EXPECT_EQ(file.fileInfo()->data(), m.model);
  EXPECT_FALSE(file.getToggleable());
  EXPECT_TRUE(file.isEnabled());
  child(file, 0).setEnabled(false);
  EXPECT_FALSE(file.isEnabled());
  file.setEnabled(true);
  EXPECT_TRUE(m.status->getDisabledStates().empty());
  file.setRepresentationState(DrawStatus::Wireframe);
  EXPECT_EQ(file.getRepresentationState(), DrawStatus::Wireframe);

  std::vector<DrawStatus::ObserverOperation> operations;
  m.status->m_enabledChanged.iHandlerAdd(
      [&](auto&, std::set<Key> const, DrawStatus::ObserverOperation operation) { operations.push_back(operation); });
  file.resetHidden();
  EXPECT_EQ(operations, (std::vector<DrawStatus::ObserverOperation>{DrawStatus::Disable, DrawStatus::Enable}));
  EXPECT_FALSE(m.status->shouldDraw(*m.opening));
  EXPECT_FALSE(m.status->shouldDraw(*m.zone));

  ScopedRecorder recorder;
  NodeFile orphan("orphan", nullptr, nullptr, nullptr);
  orphan.resetHidden();
  EXPECT_EQ(messagesOf(recorder), Strings{"Expected NodeFile to have both draw status and kx data."});
}

// Inspection: one child per attribute that refers to entities, made once on
// the first expansion, counted beforehand; switching it off and on keeps it.
TEST(Inspection, BuiltLazilyAndOnce) {
  InstanceTree t;
  auto& wall = dynamic_cast<NodeInstance&>(child(child(t.ground(), 1), 0));
  std::size_t const regular = wall.iNoChildNodes();
  wall.toggleInspect();
  ASSERT_TRUE(wall.inspectionEnabled());
  EXPECT_EQ(wall.iNoChildNodes(), regular + 1);
  auto* inspection = dynamic_cast<NodeInspectEntity*>(wall.pChildNodeFromInd(0));
  ASSERT_TRUE(inspection);
  EXPECT_EQ(inspection->sName(), "IfcWall");
  EXPECT_EQ(wall.iChildIndFromRef(inspection), 0u);
  EXPECT_EQ(wall.iChildIndFromRef(wall.pChildNodeFromInd(1)), 1u);
  EXPECT_TRUE(inspection->childrenNodes().empty());

  std::size_t const counted = inspection->iNoChildNodes();
  EXPECT_GT(counted, 0u);
  inspection->vChildNodeExpand();
  EXPECT_EQ(inspection->childrenNodes().size(), counted);
  inspection->vChildNodeExpand();
  EXPECT_EQ(inspection->childrenNodes().size(), counted);
  EXPECT_EQ(inspection->iNoChildNodes(), counted);

  bool typedBy = false;
  for (std::size_t i = 0; i < counted; ++i)
    if (auto* single = dynamic_cast<NodeInspectSingleEntityAttribute*>(inspection->pChildNodeFromInd(i));
        single && single->attributeName() == "IsTypedBy")
      typedBy = true;
  EXPECT_TRUE(typedBy);

  wall.toggleInspect();
  EXPECT_EQ(wall.iNoChildNodes(), regular);
  wall.toggleInspect();
  EXPECT_EQ(wall.pChildNodeFromInd(0), inspection);

  // inspection nodes switch nothing
  ScopedRecorder recorder;
  inspection->setEnabled(false);
  for (std::size_t i = 0; i < counted; ++i)
    if (auto* attribute = dynamic_cast<NodeInspectAttribute*>(inspection->pChildNodeFromInd(i))) {
      EXPECT_EQ(attribute->sName(), "");
      attribute->setEnabled(false);
    }
  EXPECT_TRUE(t.m.status->getDisabledStates().empty());
  for (auto const& message : messagesOf(recorder))
    EXPECT_EQ(message, "Toggling visibility on a inspector node is not supported.");
}

TEST(TreeNodes, DetachedNodesReport) {
  TreeModel m;
  ScopedRecorder recorder;
  NodeInstance node(m.wallA);
  EXPECT_EQ(node.getDrawStatus(), nullptr);
  EXPECT_EQ(node.getKxData(), nullptr);
  EXPECT_EQ(node.pParentRoot(), static_cast<NodeInterface const*>(&node));
  EXPECT_TRUE(node.isEnabled());
  node.setEnabled(false);
  EXPECT_EQ(node.sName(), "IfcWall");
  auto const messages = messagesOf(recorder);
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Could not find draw status in the tree... Should be hold by a NodeFile."),
            messages.end());
  EXPECT_NE(
      std::find(messages.begin(), messages.end(), "Could not find kxData in the tree... Should be hold by a NodeFile."),
      messages.end());

  NodeGroup group(*m.wallA);
  EXPECT_FALSE(group.isEnabled());
  EXPECT_EQ(group.countInstances(), 0u);
  EXPECT_FALSE(node.findChildGroupNode(*m.slab));
}
