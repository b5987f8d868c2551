#pragma once
// Reads the numbers of a fuzz input: a byte picks what comes next, so that
// the hostile values (NaN, infinities, the largest double, denormals, zero,
// magnitudes beyond a building) are as likely as raw bit patterns and as
// ordinary sizes. An input that runs out gives zeros.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fuzzinput {

class Reader {
 public:
  Reader(std::uint8_t const* data, std::size_t size) : m_data(data), m_size(size) {}

  std::uint8_t byte() { return m_position < m_size ? m_data[m_position++] : 0; }

  double number() {
    static constexpr double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::denorm_min(),
                                          0.0,
                                          -0.0,
                                          1e200,
                                          -1e12,
                                          1e9,
                                          -1e9,
                                          1e-9,
                                          1e5,
                                          1e6,
                                          -1.0};
    std::uint8_t const choice = byte();
    if (choice < 64) return specials[choice % (sizeof specials / sizeof specials[0])];
    if (choice < 128) {
      // Raw bits: anything a double can hold.
      std::uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits = (bits << 8) | byte();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    // An ordinary size between -12.7 and 12.8 in steps of a tenth.
    return (static_cast<int>(byte()) - 127) / 10.0;
  }

  std::int64_t index() {
    std::uint8_t const choice = byte();
    if (choice < 16) return std::numeric_limits<std::int64_t>::min();
    if (choice < 32) return std::numeric_limits<std::int64_t>::max();
    if (choice < 48) {
      std::uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits = (bits << 8) | byte();
      return static_cast<std::int64_t>(bits);
    }
    return static_cast<std::int64_t>(choice % 12) - 1;
  }

  bool done() const { return m_position >= m_size; }

 private:
  std::uint8_t const* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

}  // namespace fuzzinput
