// Fuzz target: profiles of four kinds with sizes and positions from the
// input, extruded with a depth, direction and position from the input, alone
// and as the difference of two in both orders.

#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "FuzzInput.h"
#include "HostileGeometry.h"

namespace {

hostile::ExtrusionNumbers readExtrusion(fuzzinput::Reader& in) {
  hostile::ExtrusionNumbers n;
  n.profile.size = in.number();
  n.profile.x = in.number();
  n.profile.y = in.number();
  n.depth = in.number();
  n.direction = {in.number(), in.number(), in.number()};
  n.origin = {in.number(), in.number(), in.number()};
  return n;
}

hostile::ProfileKind readKind(fuzzinput::Reader& in) { return hostile::profileKinds[in.byte() % 4]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  fuzzchecks::useSynchronousProcessor();
  fuzzchecks::useShortBooleanBudget();
  fuzzinput::Reader in(data, size);
  auto const kind = readKind(in);
  auto const first = hostile::makeExtrusion(kind, readExtrusion(in));
  fuzzchecks::require(hostile::finite(first->SweptArea()->planarBox(fuzzchecks::params())));
  fuzzchecks::exercise(*first);
  if (in.done()) return 0;
  auto const second = hostile::makeExtrusion(readKind(in), readExtrusion(in));
  fuzzchecks::exercise(*hostile::difference(first, second));
  fuzzchecks::exercise(*hostile::difference(second, first));
  return 0;
}
