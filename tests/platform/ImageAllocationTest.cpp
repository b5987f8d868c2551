// Refused encoded data allocates nothing of the size it claims. Runs in an
// executable of its own, since it replaces the global operator new to learn
// the largest allocation made while data is decoded.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "ImageTestSupport.h"
#include "zol/Resource/Image/Image.h"

namespace {
std::atomic<std::size_t> largestAllocation{0};
}  // namespace

void* operator new(std::size_t size) {
  std::size_t seen = largestAllocation.load();
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

TEST(ImageAllocation, RefusedDataAllocatesNothingOfItsClaimedSize) {
  auto const small = imagetest::encodedPattern(4, 4);
  auto const large = imagetest::encodedPattern(256, 256);
  ASSERT_FALSE(small.empty());
  ASSERT_FALSE(large.empty());
  struct Case {
    char const* what;
    std::vector<unsigned char> bytes;
    std::size_t claimedBytes;  // of the decoded RGBA pixels
  };
  Case const cases[] = {
      {"claims 16384 x 16384 pixels", imagetest::claimingSize(small, 16384, 16384), std::size_t{16384} * 16384 * 4},
      {"claims 100000 x 100000 pixels", imagetest::claimingSize(small, 100000, 100000),
       std::size_t{100000} * 100000 * 4},
      {"cut inside its pixel data", imagetest::firstBytes(large, large.size() / 3), std::size_t{256} * 256 * 4},
  };
  for (Case const& c : cases) {
    zol::Image image;
    largestAllocation = 0;
    EXPECT_FALSE(image.boLoad(c.bytes)) << c.what;
    EXPECT_LT(largestAllocation.load(), c.claimedBytes / 16) << c.what;
  }
  // The same measure sees the allocation of an image that is taken.
  zol::Image image;
  largestAllocation = 0;
  ASSERT_TRUE(image.boLoad(large));
  EXPECT_GE(largestAllocation.load(), std::size_t{256} * 256 * 4);
}
