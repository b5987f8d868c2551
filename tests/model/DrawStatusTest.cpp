// The draw status: what generation skips, the default status of a model,
// the change events, copies without observers, and keys whose object is
// deleted from the model while the status still names it.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "Core/Product Extension/KxRelSpaceBoundary.h"
#include "Core/Product Extension/KxSpatialZone.h"
#include "DrawStatusModel.h"
#include "KxDrawStatus.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Shared/Building Elements/KxWallStandardCase.h"

using namespace drawstatustest;
using zol::kx::DrawStatus;
using zol::kx::resource::representation::KxShapeRepresentation;

namespace {

struct EnabledCall {
  std::set<Key> keys;
  DrawStatus::ObserverOperation operation;
};
struct StateCall {
  std::set<Key> keys;
  std::optional<DrawStatus::ObjectRepresentationState> state;
};

/// Records every notification of both events of a status.
struct Observer {
  std::vector<EnabledCall> enabled;
  std::vector<StateCall> states;
  explicit Observer(DrawStatus& status) {
    status.m_enabledChanged.iHandlerAdd(
        [this](auto&, std::set<Key> const keys, DrawStatus::ObserverOperation operation) {
          enabled.push_back({keys, operation});
        });
    status.m_representationStateChanged.iHandlerAdd(
        [this](auto&, std::set<Key> const keys, std::optional<DrawStatus::ObjectRepresentationState> state) {
          states.push_back({keys, state});
        });
  }
};

std::shared_ptr<KxShapeRepresentation> representationIn(std::shared_ptr<KxGeometricRepresentationContext> context) {
  auto representation = std::make_shared<KxShapeRepresentation>();
  representation->setContextOfItems(std::move(context));
  return representation;
}

}  // namespace

// The default status switches off the classes drawn only on demand and, where
// the model has a body sub-context, the other sub-contexts; case is ignored.
TEST(DrawStatusDefault, SubContextRules) {
  struct Case {
    char const* name;
    std::vector<std::string> identifiers;
    std::set<std::string> disabled;
  };
  std::vector<Case> const cases{
      {"body beside others", {"Body", "Axis", "Box"}, {"Axis", "Box"}},
      {"body and detail", {"Body", "Body - Detail", "Axis"}, {"Axis", "Body"}},
      {"detail in lower case", {"Body", "body - detail", "Axis"}, {"Axis", "Body"}},
      {"detail alone", {"Body - Detail", "Axis", "FootPrint"}, {"Axis"}},
      {"no body at all", {"FootPrint", "Annotation", "Axis"}, {}},
      {"footprint and annotation stay", {"BODY", "FootPrint", "annotation", "Profile"}, {"Profile"}},
  };
  for (auto const& c : cases) {
    auto model = std::make_shared<Data>();
    auto context = model->entityAddNew<KxGeometricRepresentationContext>();
    std::vector<std::shared_ptr<KxGeometricRepresentationSubContext>> subs;
    for (auto const& identifier : c.identifiers) subs.push_back(subContextOf(*model, context, identifier));
    auto const status = DrawStatus::createDefaultForProject(*model);
    std::set<std::string> disabled;
    for (auto const& sub : subs)
      if (!status.isEnabled(contextKey(*sub))) disabled.insert(*sub->ContextIdentifier());
    EXPECT_EQ(disabled, c.disabled) << c.name;
    EXPECT_TRUE(status.isEnabled(contextKey(*context))) << c.name;
    for (Key const& key : {classKey<KxOpeningElement>(), classKey<zol::kx::core::productextension::KxSpatialZone>(),
                           classKey<zol::kx::core::productextension::KxRelSpaceBoundary>()})
      EXPECT_FALSE(status.isEnabled(key)) << c.name;
  }
}

// A class key hides that class only; an object key hides the object; the key
// of a type object hides every occurrence typed by it; a context key hides
// the representations in that context, not those of its parent.
TEST(DrawStatusDrawing, KeysHideExactlyWhatTheyCover) {
  SmallModel m;
  DrawStatus status;
  EXPECT_TRUE(status.shouldDraw(*m.wallA));

  status.setEnabled(classKey<KxOpeningElement>(), false);
  EXPECT_FALSE(status.shouldDraw(*m.opening));
  EXPECT_TRUE(status.shouldDraw(*m.wallA));
  EXPECT_TRUE(status.shouldDraw(*m.slab));

  status.setEnabled(classKey<KxWall>(), false);
  EXPECT_FALSE(status.shouldDraw(*m.wallA));
  EXPECT_TRUE(status.shouldDraw(zol::kx::shared::buildingelements::KxWallStandardCase()));  // never subclasses
  status.setEnabled(classKey<KxWall>(), true);

  status.setEnabled(objectKey(*m.wallType), false);
  EXPECT_FALSE(status.shouldDraw(*m.wallA));
  EXPECT_FALSE(status.shouldDraw(*m.wallB));
  EXPECT_TRUE(status.shouldDraw(*m.slab));
  status.setEnabled(objectKey(*m.wallType), true);

  status.setEnabled(objectKey(*m.wallB), false);
  EXPECT_TRUE(status.shouldDraw(*m.wallA));
  EXPECT_FALSE(status.shouldDraw(*m.wallB));

  status.setEnabled(contextKey(*m.axis), false);
  EXPECT_FALSE(status.shouldDraw(*representationIn(m.axis)));
  EXPECT_TRUE(status.shouldDraw(*representationIn(m.body)));
  EXPECT_TRUE(status.shouldDraw(*representationIn(m.context)));
  EXPECT_TRUE(status.shouldDraw(*representationIn(nullptr)));
  status.setEnabled(contextKey(*m.context), false);
  EXPECT_TRUE(status.shouldDraw(*representationIn(m.body)));  // the parent is not consulted
}

TEST(DrawStatusDrawing, RepresentationStateByClassThenObjectThenType) {
  SmallModel m;
  DrawStatus status;
  EXPECT_EQ(status.getRepresentationState(*m.wallA), std::nullopt);
  status.setRepresentationState(objectKey(*m.wallType), DrawStatus::Wireframe);
  EXPECT_EQ(status.getRepresentationState(*m.wallA), DrawStatus::Wireframe);
  status.setRepresentationState(objectKey(*m.wallA), DrawStatus::Transparent);
  EXPECT_EQ(status.getRepresentationState(*m.wallA), DrawStatus::Transparent);
  EXPECT_EQ(status.getRepresentationState(*m.wallB), DrawStatus::Wireframe);
  status.setRepresentationState(classKey<KxWall>(), DrawStatus::Wireframe);
  EXPECT_EQ(status.getRepresentationState(*m.wallA), DrawStatus::Wireframe);
  status.setRepresentationState(classKey<KxWall>(), std::nullopt);
  EXPECT_EQ(status.getRepresentationState(*m.wallA), DrawStatus::Transparent);
}

// Every change tells the observers once, with the whole set it was given.
TEST(DrawStatusEvents, OneNotificationPerChange) {
  SmallModel m;
  DrawStatus status;
  Observer observer(status);
  std::set<Key> const three{objectKey(*m.wallA), objectKey(*m.wallB), objectKey(*m.slab)};

  status.setEnabled(std::set<Key>{objectKey(*m.wallA), objectKey(*m.wallB)}, false);
  status.setEnabled(three, true);  // the slab was enabled already
  ASSERT_EQ(observer.enabled.size(), 2u);
  EXPECT_EQ(observer.enabled[1].keys, three);
  EXPECT_EQ(observer.enabled[1].operation, DrawStatus::Enable);

  status.setDisabledStates({objectKey(*m.slab)});
  EXPECT_EQ(observer.enabled.size(), 2u);
  EXPECT_FALSE(status.isEnabled(objectKey(*m.slab)));

  DrawStatus same(status);
  status.assignAndNotify(same);
  ASSERT_EQ(observer.enabled.size(), 4u);
  EXPECT_TRUE(observer.enabled[2].keys.empty());
  EXPECT_EQ(observer.enabled[2].operation, DrawStatus::Disable);
  EXPECT_TRUE(observer.enabled[3].keys.empty());
  EXPECT_EQ(observer.enabled[3].operation, DrawStatus::Enable);

  DrawStatus other;
  other.setDisabledStates({objectKey(*m.wallA)});
  status.assignAndNotify(other);
  ASSERT_EQ(observer.enabled.size(), 6u);
  EXPECT_EQ(observer.enabled[4].keys, std::set<Key>{objectKey(*m.wallA)});
  EXPECT_EQ(observer.enabled[5].keys, std::set<Key>{objectKey(*m.slab)});

  status.setRepresentationState(three, std::nullopt);  // nothing stored, told all the same
  ASSERT_EQ(observer.states.size(), 1u);
  EXPECT_EQ(observer.states[0].keys, three);
  EXPECT_EQ(observer.states[0].state, std::nullopt);
}

TEST(DrawStatusEvents, CopiesHaveNoObservers) {
  SmallModel m;
  DrawStatus status;
  status.setEnabled(objectKey(*m.wallA), false);
  status.setRepresentationState(classKey<KxSlab>(), DrawStatus::Transparent);
  Observer observer(status);

  DrawStatus copy(status);
  DrawStatus moved{DrawStatus(status)};
  DrawStatus assigned;
  assigned = status;
  for (DrawStatus* target : {&copy, &moved, &assigned}) {
    EXPECT_FALSE(target->isEnabled(objectKey(*m.wallA)));
    EXPECT_EQ(target->getRepresentationState(classKey<KxSlab>()), DrawStatus::Transparent);
    target->setEnabled(objectKey(*m.wallB), false);
    target->setRepresentationState(objectKey(*m.wallB), DrawStatus::Wireframe);
  }
  EXPECT_TRUE(observer.enabled.empty());
  EXPECT_TRUE(observer.states.empty());
  EXPECT_TRUE(status.isEnabled(objectKey(*m.wallB)));
}

// A handler may unsubscribe itself, or another handler, while it is called.
TEST(DrawStatusEvents, HandlersUnsubscribingWhileNotified) {
  SmallModel m;
  DrawStatus status;
  std::vector<std::string> calls;
  std::int32_t first = 0, second = 0;
  first = status.m_enabledChanged.iHandlerAdd([&](auto& event, std::set<Key> const, DrawStatus::ObserverOperation) {
    calls.push_back("first");
    event.vHandlerRemove(first);
    event.vHandlerRemove(second);
  });
  second = status.m_enabledChanged.iHandlerAdd(
      [&](auto&, std::set<Key> const, DrawStatus::ObserverOperation) { calls.push_back("second"); });
  status.m_enabledChanged.iHandlerAdd([&](auto& event, std::set<Key> const, DrawStatus::ObserverOperation) {
    calls.push_back("third");
    EXPECT_EQ(event.sender(), &status);
  });
  status.setEnabled(objectKey(*m.wallA), false);
  status.setEnabled(objectKey(*m.wallA), true);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

// removeProject enables every object and context of the model at once; class
// keys and display states stay.
TEST(DrawStatusModels, RemoveProjectKeepsClassesAndStates) {
  SmallModel m;
  auto status = DrawStatus::createDefaultForProject(*m.model);
  status.setEnabled(std::set<Key>{objectKey(*m.wallA), contextKey(*m.context)}, false);
  status.setRepresentationState(objectKey(*m.slab), DrawStatus::Transparent);
  Observer observer(status);

  status.removeProject(*m.model);
  EXPECT_TRUE(status.isEnabled(objectKey(*m.wallA)));
  EXPECT_TRUE(status.isEnabled(contextKey(*m.context)));
  EXPECT_TRUE(status.isEnabled(contextKey(*m.axis)));
  EXPECT_FALSE(status.isEnabled(classKey<KxOpeningElement>()));
  EXPECT_EQ(status.getRepresentationState(objectKey(*m.slab)), DrawStatus::Transparent);
  ASSERT_EQ(observer.enabled.size(), 1u);
  EXPECT_EQ(observer.enabled[0].operation, DrawStatus::Enable);
  EXPECT_EQ(observer.enabled[0].keys.size(), 7u + 5u);  // seven roots, five contexts
}

// An object deleted from the model while the status names it (disabled and
// with a display state) is read nowhere: its key expires, saving leaves it out,
// and an object made afterwards is not taken for it.
TEST(DrawStatusKeys, DeletedObjectIsNeverReached) {
  SmallModel m;
  DrawStatus status;
  status.setEnabled(std::set<Key>{objectKey(*m.wallA), objectKey(*m.slab), contextKey(*m.axis)}, false);
  status.setRepresentationState(objectKey(*m.slab), DrawStatus::Wireframe);
  Key const slabKey = objectKey(*m.slab);

  ASSERT_TRUE(m.model->entityDelete(m.slab));
  ASSERT_TRUE(m.model->entityDelete(m.axis));
  std::weak_ptr<KxSlab> const gone = m.slab;
  m.slab.reset();
  m.axis.reset();
  ASSERT_TRUE(gone.expired());
  EXPECT_TRUE(std::get<DrawStatus::ObjectKey>(slabKey).expired());
  EXPECT_EQ(std::get<DrawStatus::ObjectKey>(slabKey).lock(), nullptr);

  for (int i = 0; i < 16; ++i) {  // whatever address a new slab gets, it is a new key
    auto const fresh = m.model->entityAddNew<KxSlab>();
    EXPECT_TRUE(status.isEnabled(objectKey(*fresh)));
    EXPECT_TRUE(status.shouldDraw(*fresh));
    EXPECT_EQ(status.getRepresentationState(*fresh), std::nullopt);
  }

  std::ostringstream out;
  ASSERT_TRUE(status.serialize(out));
  std::string const text = out.str();
  EXPECT_NE(text.find(fixedGuid(3).toString(false)), std::string::npos) << text;  // wall A stays
  EXPECT_EQ(text.find(fixedGuid(5).toString(false)), std::string::npos) << text;  // the slab is gone
  EXPECT_EQ(text.find("Wireframe"), std::string::npos) << text;
  EXPECT_EQ(text.find("Axis"), std::string::npos) << text;

  status.removeProject(*m.model);  // also drops what names nothing any more
  EXPECT_TRUE(status.getDisabledStates().empty());
  EXPECT_TRUE(status.representationStates().empty());
}
