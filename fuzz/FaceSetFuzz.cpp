// Fuzz target: polygonal and triangulated face sets with coordinates, index
// lists and PnIndex from the input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzChecks.h"
#include "FuzzInput.h"
#include "HostileGeometry.h"

// The order of the reads is the input's format: moving or adding one changes what saved inputs
// mean.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  fuzzinput::Reader in(data, size);
  std::vector<hostile::Triple> points(in.byte() % 9);
  for (auto& point : points) point = {in.number(), in.number(), in.number()};
  std::vector<std::vector<std::int64_t>> faces(in.byte() % 5);
  std::vector<std::array<std::int64_t, 3>> triangles;
  for (auto& face : faces) {
    face.resize(in.byte() % 6);
    for (auto& index : face) index = in.index();
    // A triangle takes a face's first three indices, so a face of 0 to 2 corners reaches the
    // polygonal set alone.
    if (face.size() >= 3) triangles.push_back({face[0], face[1], face[2]});
  }
  std::optional<std::vector<std::int64_t>> pnIndex;
  // An odd byte gives a PnIndex of 0 to 8 entries, so that an empty list is tried as well as an
  // absent one.
  if (in.byte() % 2 == 1) {
    pnIndex.emplace(in.byte() % 9);
    for (auto& index : *pnIndex) index = in.index();
  }
  fuzzchecks::exercise(*hostile::polygonalFaceSet(points, faces, pnIndex));
  fuzzchecks::exercise(*hostile::triangulatedFaceSet(points, triangles, pnIndex));
  return 0;
}
