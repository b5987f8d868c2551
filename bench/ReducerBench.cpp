// Times the boolean-result and subtraction-feature reducers on a model of
// walls with openings, with 1 and with 4 worker threads:
//
//   build/bench/reducer_bench [walls] [rounds]   (default 500 walls, 3 rounds)
//
// Each wall is a 5 x 0.2 x 3 box with a 1 x 2 door. For the boolean reducer
// the wall's body item is the box minus the door as a boolean result; for the
// subtraction reducer it is the box, voided by an opening element. Each run
// builds a fresh model, reduces it and prints the time and the summed body
// volume, which must be 2.6 per wall in every run.
//
// The first run of a process pays for growing the heap, and a shared machine
// drifts: so each reducer is run once untimed, then 1 and 4 workers take
// turns (1 4 4 1 ...), and the ratio is that of the medians. Run it with
// glibc's default heap settings and with those the README gives for hosts of
// the threaded processor:
//
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=33554432:glibc.malloc.top_pad=4194304:glibc.malloc.mmap_threshold=4194304 \
//     build/bench/reducer_bench 500 5

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <algorithm>

#include "../tests/model/BuildingFixtures.h"
#include "BenchChecks.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "GeometryReducers/GeometryReducers.h"
#include "Resource/Geometric Model/KxBooleanResult.h"

namespace {

using namespace buildingfixtures;
using namespace zol::kx::geometryreducers;
using Clock = std::chrono::steady_clock;

zol::math::CurveDiscretization const discretization{0.001, 16, 256};

std::vector<std::shared_ptr<KxWall>> build(Building& building, int walls, bool booleans) {
  std::vector<std::shared_ptr<KxWall>> made;
  std::vector<std::shared_ptr<core::kernel::KxProduct>> contained;
  for (int i = 0; i < walls; ++i) {
    _3d::Point const origin{0, 3.0 * i, 0};
    if (booleans) {
      auto result = building.make<resource::geometricmodel::KxBooleanResult>();
      result->setOperator(resource::geometricmodel::KxBooleanOperator::DIFFERENCE);
      result->setFirstOperand(resource::geometricmodel::KxBooleanOperand(
          std::static_pointer_cast<resource::geometricmodel::KxSolidModel>(building.box({0, 0, 0}, 5, 0.2, 3))));
      result->setSecondOperand(resource::geometricmodel::KxBooleanOperand(
          std::static_pointer_cast<resource::geometricmodel::KxSolidModel>(building.box({1, -0.1, 0}, 1, 0.4, 2))));
      made.push_back(building.product<KxWall>(origin, {building.body({result})}));
    } else {
      made.push_back(building.product<KxWall>(origin, {building.body({building.box({0, 0, 0}, 5, 0.2, 3)})}));
      auto opening = building.product<KxOpeningElement>({1, 3.0 * i, 0},
                                                        {building.body({building.box({0, -0.1, 0}, 1, 0.4, 2)})});
      building.voids(made.back(), opening);
    }
    contained.push_back(made.back());
  }
  building.contain(contained);
  return made;
}

benchchecks::Checks checks;

double run(int walls, bool booleans, unsigned workers) {
  setCurrentComplexGeometryProcessor(
      std::make_unique<KxThreadedComplexGeometryProcessor>([workers] { return 2 * workers; }));
  Building building;
  auto const made = build(building, walls, booleans);
  auto const start = Clock::now();
  if (booleans)
    ReduceBooleanResults(*building.model, discretization).execute();
  else
    ReduceSubtractionFeatures(*building.model, discretization).execute();
  double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
  double volume = 0.0;
  std::size_t faceSets = 0;
  for (auto const& wall : made) {
    volume += bodyVolume(*wall);
    for (auto const& item : bodyItems(*wall)) faceSets += item->isOfClass<resource::geometricmodel::KxPolygonalFaceSet>();
  }
  std::printf("%-22s %u worker(s): %8.3f s   volume %10.4f (expected %10.4f)   face sets %zu\n",
              booleans ? "ReduceBooleanResults" : "ReduceSubtractionFeatures", workers, seconds, volume, 2.6 * walls,
              faceSets);
  checks.expect(benchchecks::near(volume, 2.6 * walls), "the reduced walls' volume");
  checks.expect(faceSets > 0, "face sets after the reduction");
  setCurrentComplexGeometryProcessor(nullptr);
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t const n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  int const walls = argc > 1 ? std::atoi(argv[1]) : 500;
  int const rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  for (bool booleans : {true, false}) {
    run(walls, booleans, 4);  // warm-up, not counted
    std::vector<double> one, four;
    for (int round = 0; round < rounds; ++round) {
      bool const oneFirst = round % 2 == 0;
      (oneFirst ? one : four).push_back(run(walls, booleans, oneFirst ? 1 : 4));
      (oneFirst ? four : one).push_back(run(walls, booleans, oneFirst ? 4 : 1));
    }
    std::printf("  medians: 1 worker %.3f s, 4 workers %.3f s: 4 workers take %.2f of the time of 1\n", median(one),
                median(four), median(four) / median(one));
  }
  return checks.exitStatus();
}
