// Measures the stack the item walks need, to check the depth limit of
// KxItemWalk.h against the stacks they run on:
//
//   build/bench/item_walk_stack_bench [depth]   (default 900)
//
// It prints the stack size of a worker of the threaded processor and the main
// thread's stack limit, then, for chains of `depth` nested items (mapped items
// each mapping the next, boolean unions through their first operands), the
// stack each level of each walk, and of the chain's destruction, takes: every walk runs on a thread of the
// standard library's default stack, the free part of which is filled with a
// pattern first; the part the walk overwrote, divided by the depth, is its
// share per level. The largest times the depth limit is printed beside the
// worker's stack. Nothing is checked: it is run by hand, in the build types
// and sanitizer builds it is to speak for.

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "../tests/model/ExtrudedItems.h"
#include "../tests/model/GenerationFixtures.h"
#include "../tests/model/ItemChains.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
namespace gm = zol::kx::resource::geometricmodel;
namespace gen = testsupport::generation;
using ItemPtr = std::shared_ptr<KxRepresentationItem>;

ItemPtr chainOfMappedItems(std::size_t depth) {
  return testsupport::chains::mappedItemsOver(testsupport::boxSolid(testsupport::chains::chainEnd), depth);
}

ItemPtr chainOfUnions(std::size_t depth) {
  return testsupport::chains::booleanChain(gm::KxBooleanOperator::UNION, depth);
}

std::uintptr_t here() {
  volatile char marker = 0;
  return reinterpret_cast<std::uintptr_t>(&marker);
}

constexpr unsigned char pattern = 0xA5;

/// The deepest stack `walk` used on a thread of the default stack size, in
/// bytes below the point it was called from.
[[gnu::noinline]] std::size_t stackUsedBy(std::function<void()> const& walk) {
  std::size_t used = 0;
  std::thread thread([&] {
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    void* low = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    // Past the guard page and a margin for what runs under the walk's own frames.
    auto const bottom = reinterpret_cast<std::uintptr_t>(low) + 64 * 1024;
    std::uintptr_t const top = here() - 4096;
    std::memset(reinterpret_cast<void*>(bottom), pattern, top - bottom);
    walk();
    std::uintptr_t reached = bottom;
    while (reached < top && *reinterpret_cast<unsigned char const*>(reached) == pattern) ++reached;
    used = top - reached;
  });
  thread.join();
  return used;
}

std::size_t threadStackSize() {
  pthread_attr_t attributes;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t const depth = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 900;
  KxParams const params(zol::math::CurveDiscretization{0.01, 8, 64});
  gen::CurrentProcessor const processor;
  zol::assert::ScopedRecorder const quiet;

  rlimit limit{};
  getrlimit(RLIMIT_STACK, &limit);
  double worker = 0;
  {
    KxThreadedComplexGeometryProcessor workers([] { return 1u; });
    KxComplexGeometryProcessorQueueContext const context;
    auto future = workers.processAsync(
        std::make_unique<gen::CallTask>([] { return static_cast<double>(threadStackSize()); }), context,
        KxComplexGeometryProcessorInterface::Priority::High);
    auto const result = future.get();
    if (auto const* value = dynamic_cast<KxDoubleResult const*>(result.get())) worker = value->value;
  }
  std::printf("main thread stack limit: %.0f KiB; processor worker stack: %.0f KiB\n",
              limit.rlim_cur == RLIM_INFINITY ? -1.0 : static_cast<double>(limit.rlim_cur) / 1024, worker / 1024);

  ItemPtr const mapped = chainOfMappedItems(depth);
  ItemPtr const unions = chainOfUnions(depth);
  auto const drawn = [&](ItemPtr const& item) {
    return [&] {
      gen::RecordingHost host;
      KxDrawInterfaceWrapper wrapper(host);
      host.open.push_back("item");
      wrapper.drawConstRepresentationItem(item, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
    };
  };
  struct Walk {
    char const* name;
    std::function<void()> walk;
  };
  Walk const walks[] = {
      {"mapped items: ocRepresentation", [&] { mapped->ocRepresentation(params); }},
      {"mapped items: ocShapesForCut",
       [&] {
         std::optional<zol::kx::geometrykernel::KernelBox> box;
         mapped->ocShapesForCut(params, box);
       }},
      {"mapped items: boundingBox", [&] { mapped->boundingBox(params); }},
      {"mapped items: drawing", drawn(mapped)},
      {"unions: ocRepresentation", [&] { unions->ocRepresentation(params); }},
      {"unions: boundingBox", [&] { unions->boundingBox(params); }},
      // Not a walk of the library's, but the same depth: the last owner
      // letting go of a chain destroys it item by item, nested.
      {"mapped items: destruction", [&] { chainOfMappedItems(depth); }},
      {"unions: destruction", [&] { chainOfUnions(depth); }},
  };
  double largest = 0;
  for (auto const& walk : walks) {
    double const bytes = static_cast<double>(stackUsedBy(walk.walk)) / static_cast<double>(depth);
    largest = std::max(largest, bytes);
    std::printf("%-34s %8.0f bytes per level\n", walk.name, bytes);
  }
  std::printf("deepest walk at the limit of %zu: %.0f KiB of the worker's %.0f KiB\n", itemWalkDepthLimit,
              largest * static_cast<double>(itemWalkDepthLimit) / 1024, worker / 1024);
  return 0;
}
