// A presentation layer and its members keep both ends of the membership in
// step: a representation holds every layer that lists it, a representation
// item the layer that listed it last. Letting go never breaks the link of
// another layer, and a refused or failed change leaves both ends as they were.
// Then the layer classes' attributes through the generic object interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Presentation Organization/KxLayeredItem.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"
#include "Resource/Presentation Organization/KxPresentationLayerWithStyle.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"

#include "DepartureRules.h"

namespace {

using namespace zol::kx;
using departures::entity;
using departures::listOf;
using resource::geometry::KxCartesianPoint;
using resource::geometry::KxRepresentationItem;
using resource::presentationorganization::KxLayeredItem;
using resource::presentationorganization::KxPresentationLayerAssignment;
using resource::presentationorganization::KxPresentationLayerWithStyle;
using resource::representation::KxRepresentation;
using resource::representation::KxShapeRepresentation;

using Layer = std::shared_ptr<KxPresentationLayerAssignment>;

// Layers are made through a shared pointer because members keep weak links to them; inserting into
// a layer without such an owner throws.
Layer makeLayer(std::string const& name) { return std::make_shared<KxPresentationLayerAssignment>(name, "", ""); }

// The cast to the base pointer selects the representation item alternative. Each call builds a new
// wrapper, so tests that insert or erase the same object twice rely on wrappers being compared by
// the object they hold.
KxLayeredItem held(std::shared_ptr<KxCartesianPoint> const& item) {
  return KxLayeredItem(std::shared_ptr<KxRepresentationItem>(item));
}
// Selects the representation alternative, whose inverse is a set of layers rather than a single
// link.
KxLayeredItem held(std::shared_ptr<KxShapeRepresentation> const& representation) {
  return KxLayeredItem(std::shared_ptr<KxRepresentation>(representation));
}

/// The layer an item names, null when none or gone.
KxPresentationLayerAssignment* layerOf(KxRepresentationItem const& item) { return item.LayerAssignment().lock().get(); }

/// The live layers a representation holds, in the set's order.
std::vector<KxPresentationLayerAssignment*> layersOf(KxRepresentation const& representation) {
  std::vector<KxPresentationLayerAssignment*> layers;
  // The links are weak, so each is locked first and those of destroyed layers drop out of the
  // result.
  for (auto const& weak : representation.LayerAssignments())
    if (auto layer = weak.lock()) layers.push_back(layer.get());
  return layers;
}

/// The objects a layer lists, in order (null for an entry without one).
std::vector<KxBase*> members(KxPresentationLayerAssignment const& layer) {
  std::vector<KxBase*> objects;
  for (auto const& item : layer.AssignedItems()) objects.push_back(item.getEntity());
  return objects;
}

// The test framework builds a new fixture for each test, so all five objects start without links.
// A point stands for the members with a single layer link, the shape for those with a set of them.
struct LayerMembership : ::testing::Test {
  Layer a = makeLayer("A");
  Layer b = makeLayer("B");
  std::shared_ptr<KxCartesianPoint> point = std::make_shared<KxCartesianPoint>();
  std::shared_ptr<KxCartesianPoint> otherPoint = std::make_shared<KxCartesianPoint>();
  std::shared_ptr<KxShapeRepresentation> shape = std::make_shared<KxShapeRepresentation>();
};

TEST_F(LayerMembership, InsertingTwiceListsOnceAndBothEndsAgree) {
  a->insertAssignedItems(held(point));
  // A second wrapper around the same point is recognised as already listed, so neither the list
  // nor the inverse grows.
  a->insertAssignedItems(held(point));
  a->insertAssignedItems(held(shape));
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{point.get(), shape.get()}));
  EXPECT_EQ(layerOf(*point), a.get());
  EXPECT_EQ(layersOf(*shape), (std::vector{a.get()}));
}

TEST_F(LayerMembership, ItemNamesTheNewestLayerAndAnOldLayerLettingGoKeepsThatLink) {
  a->insertAssignedItems(held(point));
  // A point has room for one link, so B replaces A there, while both layers go on listing it. The
  // two ends may therefore differ for the older layer.
  b->insertAssignedItems(held(point));
  EXPECT_EQ(layerOf(*point), b.get());
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{point.get()}));  // the first layer's list is not changed

  // A may clear the point's link only if it still leads to A. Clearing it unchecked would leave B
  // listing a point that names no layer.
  a->eraseAssignedItems(held(point));
  EXPECT_TRUE(members(*a).empty());
  EXPECT_EQ(layerOf(*point), b.get());  // B still lists it, so it still names B

  a->insertAssignedItems(held(otherPoint));
  b->insertAssignedItems(held(otherPoint));
  // Letting go by replacing the whole list is a separate path from erasing and must keep to the
  // same check.
  a->setAssignedItems({});
  EXPECT_EQ(layerOf(*otherPoint), b.get());

  // Now the erasing layer is the one the point names, so the link is cleared. A gave the point up
  // earlier and does not come back.
  b->eraseAssignedItems(held(point));
  EXPECT_EQ(layerOf(*point), nullptr);
}

TEST_F(LayerMembership, RepresentationHoldsEveryLayerListingIt) {
  a->insertAssignedItems(held(shape));
  b->insertAssignedItems(held(shape));
  std::vector<KxPresentationLayerAssignment*> both = layersOf(*shape);
  // Both sides are sorted because the test relies on no order within the set of layers.
  std::sort(both.begin(), both.end());
  std::vector<KxPresentationLayerAssignment*> expected{a.get(), b.get()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(both, expected);

  // Taking A out of the set must leave B's entry in place.
  a->eraseAssignedItems(held(shape));
  EXPECT_EQ(layersOf(*shape), (std::vector{b.get()}));
}

TEST_F(LayerMembership, SettingTheListRePointsAndDuplicatesStay) {
  a->setAssignedItems({held(point), held(shape)});
  // The point is let go, the other point is new, and the shape is in both the old and the new
  // list. Its link must survive the exchange, so letting go of old members must not undo the links
  // of new ones.
  a->setAssignedItems({held(otherPoint), held(shape), held(shape)});
  // Setting the list keeps the repeated shape as given, unlike inserting, which skips an object
  // already listed.
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{otherPoint.get(), shape.get(), shape.get()}));
  EXPECT_EQ(layerOf(*point), nullptr);  // let go: no dangling inverse
  EXPECT_EQ(layerOf(*otherPoint), a.get());
  EXPECT_EQ(layersOf(*shape), (std::vector{a.get()}));  // once in the set

  a->eraseAssignedItems(held(shape));  // every entry of the object goes
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{otherPoint.get()}));
  EXPECT_TRUE(layersOf(*shape).empty());
}

TEST_F(LayerMembership, ErasingWhatIsNotListedChangesNothing) {
  a->insertAssignedItems(held(point));
  b->insertAssignedItems(held(otherPoint));
  // A does not list this point, but B does. The erase must do nothing at all rather than clear the
  // link on the strength of the object passed in.
  a->eraseAssignedItems(held(otherPoint));
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{point.get()}));
  EXPECT_EQ(layerOf(*otherPoint), b.get());
}

TEST_F(LayerMembership, NotSetEntryIsListedOnceAndWritesNoInverse) {
  a->insertAssignedItems(KxLayeredItem());
  // Two entries without an object count as equal, so the second is skipped. There is no object to
  // carry an inverse, and the entry must be passed over when links are written.
  a->insertAssignedItems(KxLayeredItem());
  a->insertAssignedItems(held(point));
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{nullptr, point.get()}));
  // An entry without an object can be erased by passing another such entry; the point beside it
  // keeps its place and its link.
  a->eraseAssignedItems(KxLayeredItem());
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{point.get()}));
  EXPECT_EQ(layerOf(*point), a.get());
}

TEST_F(LayerMembership, GenericListValueKeepsBothEndsOrChangesNothing) {
  // The generic path turns each entity into the fitting alternative and writes the inverses just
  // as the typed calls do.
  ASSERT_TRUE(a->setLocalValue(listOf({entity(point), entity(shape)}), "AssignedItems"));
  EXPECT_EQ(members(*a), (std::vector<KxBase*>{point.get(), shape.get()}));
  EXPECT_EQ(layerOf(*point), a.get());
  EXPECT_EQ(layersOf(*shape), (std::vector{a.get()}));

  // Every refused value leaves the list and both inverses untouched.
  std::vector<LocalValue> const refused = {
      listOf({entity(otherPoint), entity(b)}),  // a layer is no layered item
      listOf({entity(otherPoint), LocalValue(details::Unset{})}),
      listOf({entity(otherPoint), entity(nullptr)}),
      entity(otherPoint),  // not a list
  };
  // In the three lists the first entry is a valid point and the second is not. Its link staying
  // null shows that every entry is checked before the first one is linked; linking while reading
  // would leave it pointing at A.
  for (LocalValue const& value : refused) {
    EXPECT_FALSE(a->setLocalValue(value, "AssignedItems"));
    EXPECT_EQ(members(*a), (std::vector<KxBase*>{point.get(), shape.get()}));
    EXPECT_EQ(layerOf(*otherPoint), nullptr);
  }
  EXPECT_EQ(layerOf(*point), a.get());

  // An empty list is accepted, unlike the values above, and lets go of both members, each through
  // its own kind of inverse.
  ASSERT_TRUE(a->setLocalValue(listOf({}), "AssignedItems"));
  EXPECT_TRUE(members(*a).empty());
  EXPECT_EQ(layerOf(*point), nullptr);
  EXPECT_TRUE(layersOf(*shape).empty());
}

TEST_F(LayerMembership, LayerNotOwnedBySharedPointerFailsBeforeChangingAnything) {
  // A local object has no shared owner, so no weak link to it can be made.
  KxPresentationLayerAssignment loose("loose", "", "");
  // The exception has to come before the list or the member is touched, or the two ends would
  // disagree. Both kinds of member are tried because their inverses are written differently.
  EXPECT_THROW(loose.insertAssignedItems(held(point)), std::bad_weak_ptr);
  EXPECT_THROW(loose.insertAssignedItems(held(shape)), std::bad_weak_ptr);
  EXPECT_TRUE(loose.AssignedItems().empty());
  EXPECT_EQ(layerOf(*point), nullptr);
  EXPECT_TRUE(layersOf(*shape).empty());
}

TEST_F(LayerMembership, InversesFollowAReadOrCopiedList) {
  // A reader fills the attributes, then asks the layer to write its members' inverses.
  Layer copy = makeLayer("copy");
  a->insertAssignedItems(held(point));
  // Setting the copied list links the point to the copy at once, although A still lists it.
  ASSERT_TRUE(copy->setLocalValue(a->getLocalValue("AssignedItems"), "AssignedItems"));
  EXPECT_EQ(layerOf(*point), copy.get());
  // Rewrites the links of the members A lists, so the point goes back to A. With several layers
  // listing one item, the layer updated last is the one it names.
  a->updateInverseAttributes();
  EXPECT_EQ(layerOf(*point), a.get());
}

TEST_F(LayerMembership, DestroyedLayerLeavesNothingToReach) {
  a->insertAssignedItems(held(point));
  a->insertAssignedItems(held(shape));
  // Drops the only owner. The layer holds its members, but they hold it weakly, so there is no
  // ownership cycle and it is destroyed here, leaving expired links behind.
  a.reset();
  EXPECT_EQ(layerOf(*point), nullptr);
  EXPECT_TRUE(layersOf(*shape).empty());
  // A walk over the point's attributes has to skip the expired link too, not report a null or a
  // dead object.
  EXPECT_TRUE(departures::reported(*point, "LayerAssignment", true).empty());
}

// --- The layer classes' attributes ----------------------------------------------------

TEST(LayerAttributes, Rules) {
  using departures::Rule;
  using R = Rule;
  // The rows probe both classes by name. AssignedItems appears under the second class as well, to
  // cover an inherited attribute. An empty AssignedItems has the text "()", while LayerStyles has
  // no text even when empty.
  departures::checkRules({
      {"IfcPresentationLayerAssignment", "Name", R::Listed},
      {"IfcPresentationLayerAssignment", "Name", R::Required},
      {"IfcPresentationLayerAssignment", "Name", R::Text, {""}},
      {"IfcPresentationLayerAssignment", "Description", R::Optional},
      {"IfcPresentationLayerAssignment", "Description", R::Listed},
      {"IfcPresentationLayerAssignment", "Description", R::EmptyReadsUnsetSilently},
      {"IfcPresentationLayerAssignment", "Description", R::UnsetClears},
      {"IfcPresentationLayerAssignment", "Identifier", R::Optional},
      {"IfcPresentationLayerAssignment", "Identifier", R::Listed},
      {"IfcPresentationLayerAssignment", "AssignedItems", R::NotListed},
      {"IfcPresentationLayerAssignment", "AssignedItems", R::Required},
      {"IfcPresentationLayerAssignment", "AssignedItems", R::EmptyReadsList},
      {"IfcPresentationLayerAssignment", "AssignedItems", R::Text, {"()"}},
      {"IfcPresentationLayerAssignment", "AssignedItems", R::ForeignRefused, {"IfcRelSequence"}},
      {"IfcPresentationLayerAssignment", "AssignedItems", R::NotPresentedNorEnumerated},
      {"IfcPresentationLayerWithStyle", "LayerOn", R::Listed},
      {"IfcPresentationLayerWithStyle", "LayerOn", R::Text, {"false"}},
      {"IfcPresentationLayerWithStyle", "LayerFrozen", R::Required},
      {"IfcPresentationLayerWithStyle", "LayerBlocked", R::TextRefused, {"Unknown"}},
      {"IfcPresentationLayerWithStyle", "LayerBlocked", R::NotPresented},
      {"IfcPresentationLayerWithStyle", "LayerStyles", R::NotListed},
      {"IfcPresentationLayerWithStyle", "LayerStyles", R::EmptyReadsList},
      {"IfcPresentationLayerWithStyle", "LayerStyles", R::ReportedNoText},
      {"IfcPresentationLayerWithStyle", "AssignedItems", R::NotListed},
  });
}

TEST(LayerAttributes, ConstructorTakesNameIdentifierDescriptionAndEmptyMeansUnset) {
  // The identifier comes before the description here; both are strings, so swapping them would
  // compile unnoticed.
  KxPresentationLayerAssignment const full("walls", "L-1", "load-bearing");
  EXPECT_EQ(full.Name(), "walls");
  EXPECT_EQ(full.Identifier(), "L-1");
  EXPECT_EQ(full.Description(), "load-bearing");
  KxPresentationLayerAssignment const bare("walls", "", "");
  // Empty text for an optional attribute is stored as unset, so a reader can tell a missing value
  // by the optional alone.
  EXPECT_EQ(bare.Identifier(), std::nullopt);
  EXPECT_EQ(bare.Description(), std::nullopt);
}

TEST(LayerAttributes, LogicalSwitchesReadExactlyThreeWords) {
  KxPresentationLayerWithStyle layer;
  // "false" comes last on purpose: it is the value that must still be there after the refused text
  // below.
  for (char const* word : {"unknown", "true", "false"}) {
    EXPECT_TRUE(layer.setAttributeFromString("LayerOn", word));
    EXPECT_EQ(layer.getAttributeAsString("LayerOn"), word);
  }
  // Words are matched by case, and a refused one leaves the former value.
  EXPECT_FALSE(layer.setAttributeFromString("LayerOn", "True"));
  EXPECT_EQ(layer.getAttributeAsString("LayerOn"), "false");
  // The integer 1 is not taken as true.
  EXPECT_FALSE(layer.setLocalValue(LocalValue(std::int64_t{1}), "LayerOn"));
}

TEST(LayerAttributes, ListedItemsHaveNoTextAndAreReachedByAWalk) {
  auto layer = makeLayer("A");
  auto point = std::make_shared<KxCartesianPoint>();
  layer->insertAssignedItems(held(point));
  // A list with a member has no text at all, since references cannot be written as text; an empty
  // one still reads "()".
  EXPECT_EQ(layer->getAttributeAsString("AssignedItems"), std::nullopt);
  // The walk is the way to the members that text cannot give, and it must yield the point itself.
  EXPECT_EQ(departures::reported(*layer, "AssignedItems", false), (std::vector<KxBase const*>{point.get()}));
}

TEST(LayeredItem, NamesSwitchTheAlternativeAndTextGivesNoReference) {
  // A null name is allowed and gives no alternative, the same answer as an unknown name.
  EXPECT_EQ(KxLayeredItem::enumFromName(nullptr), std::nullopt);
  EXPECT_EQ(KxLayeredItem::enumFromName("Nothing"), std::nullopt);
  EXPECT_STREQ(KxLayeredItem::nameFromEnum(KxLayeredItem::Types::NotSet), "NotSet");

  KxLayeredItem item;
  EXPECT_FALSE(item.setFromString("RepresentationItem(#12)"));  // a reference has no text form
  EXPECT_FALSE(item.setTypeFromString("Thing"));
  // Choosing an alternative by name fills in no object: the item is now a representation without
  // one, and so has no text.
  EXPECT_TRUE(item.setTypeFromString("Representation"));
  EXPECT_EQ(item.type(), KxLayeredItem::Types::Representation);
  EXPECT_EQ(item.getAsString(true), std::nullopt);
  // Asking for the alternative that is not selected throws; it does not return a null pointer.
  EXPECT_THROW(item.RepresentationItem(), zol::exception);
}

TEST(LayeredItem, MovesLeaveAnEmptySource) {
  auto point = std::make_shared<KxCartesianPoint>();
  KxLayeredItem source = held(point);
  KxLayeredItem target;
  target = std::move(source);
  EXPECT_EQ(target.getEntity(), point.get());
  // Move assignment leaves the source with its alternative but without its object, so its type
  // alone does not tell that it is empty.
  EXPECT_EQ(source.type(), KxLayeredItem::Types::RepresentationItem);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(source.getEntity(), nullptr);
  KxLayeredItem const constructed(std::move(target));
  // Move construction leaves the source as not set, unlike the assignment above. Code that looks
  // at a moved-from item should test the object, which is null after the assignment.
  EXPECT_EQ(target.type(), KxLayeredItem::Types::NotSet);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(constructed.getEntity(), point.get());
}

}  // namespace
