// Fuzz target: profiles of four kinds with sizes and positions from the
// input, extruded with a depth, direction and position from the input, alone
// and as the difference of two in both orders; then a triangle mesh from the
// input, alone, cut by the first solid as an opening (drawn with openings and
// as a boolean difference) and cutting it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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

/// Up to 8 points and 12 triangles over them (indices from the input, so
/// also beyond the points).
std::shared_ptr<zol::kx::resource::geometricmodel::KxTriangulatedFaceSet> readMesh(fuzzinput::Reader& in) {
  std::vector<hostile::Triple> points(in.byte() % 9);
  for (auto& point : points) point = {in.number(), in.number(), in.number()};
  std::vector<std::array<std::int64_t, 3>> triangles(in.byte() % 13);
  for (auto& triangle : triangles)
    for (auto& index : triangle) index = in.index();
  return hostile::triangulatedFaceSet(std::move(points), triangles, std::nullopt);
}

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
  // The kind first, then the numbers, as for the first solid: two arguments
  // of one call are read in whichever order the compiler chooses.
  auto const secondKind = readKind(in);
  auto const second = hostile::makeExtrusion(secondKind, readExtrusion(in));
  fuzzchecks::exercise(*hostile::difference(first, second));
  fuzzchecks::exercise(*hostile::difference(second, first));
  if (in.done()) return 0;
  namespace gm = zol::kx::resource::geometricmodel;
  auto const mesh = readMesh(in);
  fuzzchecks::exercise(*mesh);
  fuzzchecks::exerciseClipped(mesh, first);
  std::shared_ptr<gm::KxTessellatedFaceSet> const meshOperand = mesh;
  std::shared_ptr<gm::KxSolidModel> const solidOperand = first;
  fuzzchecks::exercise(*hostile::differenceOfOperands(gm::KxBooleanOperand(meshOperand), gm::KxBooleanOperand(solidOperand)));
  fuzzchecks::exercise(*hostile::differenceOfOperands(gm::KxBooleanOperand(solidOperand), gm::KxBooleanOperand(meshOperand)));
  return 0;
}
