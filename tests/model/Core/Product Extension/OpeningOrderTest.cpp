// A wall's openings are cut in an order the model fixes (their GlobalIds), not
// in the order of their addresses: a model whose openings overlap draws the
// same however it was built.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GenerationFixtures.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxGenerateParam.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Shared/Building Elements/KxWall.h"

namespace {

using namespace testsupport::generation;
using zol::kx::DrawStatus;
using zol::kx::KxDrawInterfaceWrapper;
using zol::kx::KxGenerateParams;
namespace gm = zol::kx::resource::geometricmodel;

/// A round opening of radius 0.5 about (1.5, 1.5) in the wall's xz plane,
/// through the wall along y.
std::shared_ptr<geo::KxRepresentationItem> roundOpening() {
  auto round = std::make_shared<zol::kx::resource::profile::KxCircleProfileDef>();
  round->setRadius(0.5);
  round->setPosition(std::make_shared<geo::KxAxis2Placement2D>(_2d::Point{0, -1.5}));
  // The solid's y axis points down: the profile's centre lies 1.5 up.
  return testsupport::extrusion(round, {0, 0, 1}, 0.5, _3d::Matrix({1.5, -0.1, 0}, {1, 0, 0}, {0, 1, 0}));
}

/// A box from (1.8, -0.1, 1.2) to (2.8, 0.4, 2.2) as a triangle mesh: it
/// overlaps the round opening.
std::shared_ptr<geo::KxRepresentationItem> meshOpening() {
  std::vector<_3d::Point> points;
  for (double z : {1.2, 2.2})
    for (double y : {-0.1, 0.4})
      for (double x : {1.8, 2.8}) points.push_back({x, y, z});
  // Corners numbered from 1: x fastest, then y, then z.
  std::vector<zol::kx::details::IndexTriple> const triangles{
      {1, 3, 4}, {1, 4, 2}, {5, 6, 8}, {5, 8, 7}, {1, 2, 6}, {1, 6, 5},
      {3, 7, 8}, {3, 8, 4}, {1, 5, 7}, {1, 7, 3}, {2, 4, 8}, {2, 8, 6}};
  auto list = std::make_shared<gm::KxCartesianPointList3D>();
  list->setCoordList(std::move(points));
  auto set = std::make_shared<gm::KxTriangulatedFaceSet>();
  set->setCoordinates(list);
  set->setCoordIndex(triangles);
  set->setClosed(true);
  return set;
}

zol::Guid guid(std::uint32_t first) {
  zol::Guid made;
  made.data1 = first;
  return made;
}

/// What was drawn of the wall and of each opening: their volumes.
struct Drawing {
  double wall = 0, round = 0, mesh = 0;
};

/// How a model is built: which opening comes first, whether their void
/// relationships are made in the other order, how many other objects are
/// made between them (which moves their addresses).
struct Way {
  char const* name;
  bool meshFirst;
  bool relationsReversed;
  std::size_t spacers;
};

Drawing drawnWall(Way const& way) {
  Building model;
  auto wall = model.product<zol::kx::shared::buildingelements::KxWall>("wall C", model.storey, translation(0, 10, 0));
  model.setBody(wall, {{0, 0, 0, 4, 0.3, 3}});
  model.contain(model.storey, {wall});
  std::vector<std::shared_ptr<zol::kx::KxBase>> spacers;
  auto const space = [&] {
    for (std::size_t i = 0; i < way.spacers; ++i) spacers.push_back(std::make_shared<pe::KxOpeningElement>());
  };
  auto const makeOpening = [&](char const* name, std::shared_ptr<geo::KxRepresentationItem> item, std::uint32_t id) {
    space();
    auto made = model.product<pe::KxOpeningElement>(name, wall, _3d::Matrix());
    made->setGlobalId(guid(id));
    model.addRepresentation(*made, model.body, "Body", {std::move(item)});
    return made;
  };
  // The mesh opening has the lower GlobalId whichever is made first.
  std::vector<std::shared_ptr<pe::KxOpeningElement>> openings;
  if (way.meshFirst) {
    openings.push_back(makeOpening("mesh", meshOpening(), 7));
    openings.push_back(makeOpening("round", roundOpening(), 9));
  } else {
    openings.push_back(makeOpening("round", roundOpening(), 9));
    openings.push_back(makeOpening("mesh", meshOpening(), 7));
  }
  if (way.relationsReversed) std::swap(openings[0], openings[1]);
  for (auto const& opening : openings) {
    space();
    auto voids = model.data->entityAddNew<pe::KxRelVoidsElement>();
    voids->setRelatingBuildingElement(wall);
    voids->setRelatedOpeningElement(opening);
  }

  CurrentProcessor const processor;
  RecordingHost host;
  Handles handles;
  DrawStatus status;
  KxDrawInterfaceWrapper wrapper(host);
  KxGenerateParams params(wrapper, handles, status, *model.data, nullptr, nullptr, nullptr);
  model.project->generate(params);
  return {enclosedVolume(host.drawn["wall C"].faceSets), enclosedVolume(host.drawn["round"].faceSets),
          enclosedVolume(host.drawn["mesh"].faceSets)};
}

}  // namespace

TEST(OpeningOrder, OverlappingOpeningsDrawTheSameWhicheverWayTheModelWasBuilt) {
  Way const ways[] = {
      {"round opening first", false, false, 0},
      {"mesh opening first", true, false, 0},
      {"round opening first, relationships the other way", false, true, 0},
      {"mesh opening first, relationships the other way", true, true, 0},
      {"round opening first, objects between", false, false, 5},
      {"mesh opening first, objects between", true, false, 3},
      {"mesh opening first, relationships the other way, objects between", true, true, 11},
  };
  Drawing const first = drawnWall(ways[0]);
  // The wall less both openings: the round one's meshed outline lies within
  // the circle.
  double const pi = 3.14159265358979323846;
  double const overlapAtMost = 0.2 * 1.0 * 0.3;
  EXPECT_GT(first.wall, 4 * 0.3 * 3 - pi * 0.25 * 0.3 - 1.0 * 0.3 - 1e-3);
  EXPECT_LT(first.wall, 4 * 0.3 * 3 - pi * 0.25 * 0.3 * 0.98 - 1.0 * 0.3 + overlapAtMost);
  EXPECT_GT(first.round, 0.0);
  EXPECT_GT(first.mesh, 0.0);
  for (auto const& way : ways) {
    SCOPED_TRACE(way.name);
    for (int run = 0; run < 3; ++run) {
      Drawing const drawn = drawnWall(way);
      EXPECT_NEAR(drawn.wall, first.wall, 1e-9);
      EXPECT_NEAR(drawn.round, first.round, 1e-9);
      EXPECT_NEAR(drawn.mesh, first.mesh, 1e-9);
    }
  }
}
