// Objects the library makes while it edits an object of a model join that
// model: moving a product's representation leaves nothing outside it.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>
#include <string>

#include "GenerationFixtures.h"

namespace {

using namespace testsupport::generation;

/// The objects that `start` reaches through forward attributes and that the
/// model does not hold.
std::vector<std::string> outsideTheModel(kx::Data const& model, kx::KxBase const& start) {
  std::vector<std::string> outside;
  std::set<kx::KxBase const*> seen{&start};
  std::vector<kx::KxBase const*> pending{&start};
  while (!pending.empty()) {
    auto const* object = pending.back();
    pending.pop_back();
    object->forEachEntity(
        [&](std::shared_ptr<kx::KxBase> const& reached, auto const&) {
          if (!reached || !seen.insert(reached.get()).second) return;
          if (!model.hasEntity(*reached)) outside.push_back(reached->className());
          pending.push_back(reached.get());
        },
        false);
  }
  return outside;
}

}  // namespace

TEST(ModelEdit, MovingARepresentationLeavesNoNewObjectOutsideTheModel) {
  Building model;
  // Two bodies of the slab share one profile and one position, so moving
  // them makes moved copies rather than moving the shared objects twice.
  auto const first = std::dynamic_pointer_cast<kx::resource::geometricmodel::KxExtrudedAreaSolid>(Building::bodyItem(*model.slab));
  auto const second = std::make_shared<kx::resource::geometricmodel::KxExtrudedAreaSolid>();
  second->setSweptArea(first->SweptArea());
  second->setPosition(first->Position());
  second->setExtrudedDirection(first->ExtrudedDirection());
  second->setDepth(1.0);
  model.addRepresentation(*model.slab, model.body, "Body", {second});
  model.data->entityAddReachable(*model.slab);
  ASSERT_TRUE(outsideTheModel(*model.data, *model.slab).empty());

  model.slab->Representation()->transform(_3d::Matrix({1, 2, 3}, {0, 1, 0}, {0, 0, 1}), [](auto const&) { return true; });

  EXPECT_EQ(outsideTheModel(*model.data, *model.slab), std::vector<std::string>{});
  EXPECT_EQ(first->Position()->placementGet().origin(), (_3d::Point{2, 1, 2.8}));
  EXPECT_EQ(second->Position()->placementGet().origin(), (_3d::Point{2, 1, 2.8})) << "the shared position moved once";
}
