// Fuzz target: the boolean worker's request decoder. The input is a
// request's bytes before its digest, sealed here, so that the decoder reads
// past the digest into every field and the shapes; it must refuse what it
// cannot read whole, never crash, hang or read past the bytes it is given.

#include <cstddef>
#include <cstdint>
#include <string>

#include <zlib.h>

#include "GeometryKernel/BooleanRun.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string request(reinterpret_cast<char const*>(data), size);
  auto const digest = static_cast<std::uint32_t>(crc32_z(0, data, size));
  request.append(reinterpret_cast<char const*>(&digest), sizeof digest);
  [[maybe_unused]] auto const decoded = zol::kx::geometrykernel::decodeBooleanRequest(request);
  return 0;
}
