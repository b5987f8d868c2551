/*
 * Holds the conversions between an id's fields, its hex text and its 22-digit IFC text, plus
 * random generation. The IFC form, the hex writer and the hash go through one 16-byte big-endian
 * array, so field order is settled in toBytes and fromBytes alone. Hex text is read straight into
 * the fields by parseHex, shared by parse, which reads on past bad characters, and boSet, which
 * drops the result after any failure. Each thread draws from its own generator; a fork counter
 * shared by the threads tells it when its state must be replaced.
 */
#include "zol/Core/Id/Guid.h"

#include <pthread.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <tuple>

#include "zol/Core/Assert/Assert.h"

namespace zol {
namespace {

constexpr char kInvalidCharacter[] = "Invalid character in GUID text";
constexpr char kMissingSeparator[] = "Missing brace or dash in GUID text";
constexpr char kInvalidLength[] = "Invalid GUID text length";
constexpr char kIfcDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// -1 marks a non-digit; readHex has to test for it before the cast to unsigned, which would turn
// it into all one bits.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The reader shared by parse (which calls a function pointer) and boSet (which
// only wants to know whether anything failed).
template <class Fail>
std::uint32_t readHex(char const* text, int digits, Fail&& fail) {
  // Each digit moves the earlier ones up four bits: "1F" gives 1, then 1 * 16 + 15 = 31. Eight
  // digits fill the 32 bits exactly; a ninth would push the first one out.
  std::uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    int digit = hexValue(text[i]);
    if (digit < 0) {
      fail(kInvalidCharacter);
      // Counting the bad digit as 0 keeps the later ones in their places: "1G" reads as 0x10.
      digit = 0;
    }
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The length check comes before any character is read and keeps every later read inside the text.
// For 38 characters the pointer passes 1 brace, 32 digits and 4 dashes and stops on the closing
// brace.
template <class Fail>
Guid parseHex(std::string_view text, Fail&& fail) {
  Guid g;
  std::size_t const n = text.size();
  // Empty text gives the null id without calling fail, so a caller that wants to refuse it must
  // test for it first.
  if (n == 0) return g;
  if (n != 32 && n != 34 && n != 36 && n != 38) {
    fail(kInvalidLength);
    return g;
  }
  bool const braces = n == 34 || n == 38;
  bool const dashes = n == 36 || n == 38;
  if (braces && text.front() != '{') fail(kMissingSeparator);
  if (braces && text.back() != '}') fail(kMissingSeparator);
  char const* p = text.data() + (braces ? 1 : 0);
  auto dash = [&] {
    if (dashes) {
      if (*p != '-') fail(kMissingSeparator);
      // Steps on even when the character was no dash, so one wrong separator does not shift the
      // digits after it.
      ++p;
    }
  };
  g.data1 = readHex(p, 8, fail);
  p += 8;
  dash();
  g.data2 = static_cast<std::uint16_t>(readHex(p, 4, fail));
  p += 4;
  dash();
  g.data3 = static_cast<std::uint16_t>(readHex(p, 4, fail));
  p += 4;
  dash();
  for (int i = 0; i < 8; ++i) {
    // The last dash of 8-4-4-4-12 falls inside data4, after its first two bytes.
    if (i == 2) dash();
    g.data4[i] = static_cast<std::uint8_t>(readHex(p, 2, fail));
    p += 2;
  }
  return g;
}

std::array<std::uint8_t, 16> toBytes(Guid const& g) {
  std::array<std::uint8_t, 16> b{};
  // Shifts of 24, 16, 8 and 0 give the same bytes on any host: 0x01020304 becomes 1, 2, 3, 4.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(g.data1 >> (24 - 8 * i));
  b[4] = static_cast<std::uint8_t>(g.data2 >> 8);
  b[5] = static_cast<std::uint8_t>(g.data2);
  b[6] = static_cast<std::uint8_t>(g.data3 >> 8);
  b[7] = static_cast<std::uint8_t>(g.data3);
  std::copy(std::begin(g.data4), std::end(g.data4), b.begin() + 8);
  return b;
}

// Exact inverse of toBytes; the two must change together, or IFC texts no longer read back as the
// id they were written from.
Guid fromBytes(std::array<std::uint8_t, 16> const& b) {
  Guid g;
  // The bytes are widened to unsigned first, since as an int a first byte of 0x80 or more would be
  // shifted into the sign bit.
  g.data1 = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
  g.data2 = static_cast<std::uint16_t>(b[4] << 8 | b[5]);
  g.data3 = static_cast<std::uint16_t>(b[6] << 8 | b[7]);
  std::copy(b.begin() + 8, b.end(), std::begin(g.data4));
  return g;
}

// 128 bits = 8 + 5 * 24: the first byte makes two digits (2 + 6 bits), each
// following group of three bytes four digits.
std::string toIfcText(Guid const& g) {
  auto const b = toBytes(g);
  std::string text;
  // A first byte of 0xFF gives the digits 3 and 63, written "3$".
  text += kIfcDigits[b[0] >> 6];
  text += kIfcDigits[b[0] & 63];
  for (int group = 0; group < 5; ++group) {
    std::uint32_t v = std::uint32_t{b[1 + 3 * group]} << 16 | std::uint32_t{b[2 + 3 * group]} << 8 | b[3 + 3 * group];
    for (int shift = 18; shift >= 0; shift -= 6) text += kIfcDigits[(v >> shift) & 63];
  }
  return text;
}

// Writes out only once every digit has been accepted.
bool fromIfcText(std::string_view text, Guid& out) {
  if (text.size() != 22) return false;
  std::array<int, 22> d{};
  for (std::size_t i = 0; i < 22; ++i) {
    // The search covers 64 characters and leaves out the terminating zero, so a zero character in
    // the text is refused and not taken for digit 64.
    char const* pos = std::find(kIfcDigits, kIfcDigits + 64, text[i]);
    if (pos == kIfcDigits + 64) return false;
    d[i] = static_cast<int>(pos - kIfcDigits);
  }
  // The first digit has room for two bits. A 4 would become 256 in the shift below and be cut to
  // 0, making two texts name one id.
  if (d[0] > 3) return false;
  std::array<std::uint8_t, 16> b{};
  b[0] = static_cast<std::uint8_t>(d[0] << 6 | d[1]);
  for (int group = 0; group < 5; ++group) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 6 | static_cast<std::uint32_t>(d[2 + 4 * group + k]);
    b[1 + 3 * group] = static_cast<std::uint8_t>(v >> 16);
    b[2 + 3 * group] = static_cast<std::uint8_t>(v >> 8);
    b[3 + 3 * group] = static_cast<std::uint8_t>(v);
  }
  out = fromBytes(b);
  return true;
}

}  // namespace

// Random GlobalIds come from a generator of each thread's own (xoshiro256**),
// seeded once from the system's entropy when the thread first asks. Asking the
// system for every id costs a system call each; the generator costs a few
// nanoseconds. A forked child would inherit its parent's state and repeat its
// ids, so a fork makes every thread of the child seed afresh.
namespace {

// Raised in each forked child; a generator whose stored number differs seeds again. Relaxed order
// is enough because no other data is published through it.
std::atomic<std::uint64_t> forkGeneration{0};

// Runs in the child right after fork, where locks may be held by threads that no longer exist, so
// it does no more than one atomic add.
void countFork() { forkGeneration.fetch_add(1, std::memory_order_relaxed); }

// getrandom may deliver fewer bytes than asked or be interrupted by a signal; both go round the
// loop again. Any other error leaves it, and the fallback fills just the bytes from done onwards.
void fillFromEntropy(void* out, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  std::size_t done = 0;
  while (done < size) {
    ssize_t const got = getrandom(bytes + done, size - done, 0);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      break;
    }
  }
  if (done < size) {
    // No getrandom (old kernel, filtered system call): the standard library's
    // device reads /dev/urandom or the processor's generator instead.
    std::random_device device;
    for (; done < size; ++done) bytes[done] = static_cast<unsigned char>(device());
  }
}

class RandomGenerator {
public:
  std::uint64_t next() {
    std::uint64_t const generation = forkGeneration.load(std::memory_order_relaxed);
    // The counter is read once and handed to seed, so a change after that read is noticed by the
    // next call.
    if (!m_seeded || generation != m_generation) seed(generation);
    std::uint64_t const result = rotl(m_state[1] * 5, 7) * 9;
    // Taken before m_state[1] changes. The xor steps below use each other's new values, so their
    // order is part of the generator.
    std::uint64_t const t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
  }

private:
  // k must lie between 1 and 63, as a shift by 64 is undefined.
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void seed(std::uint64_t generation) {
    // Registered once per process, by the first thread to seed, and before any state is filled, so
    // no seeded state can be copied by a fork that goes uncounted.
    static int const registered = pthread_atfork(nullptr, nullptr, countFork);
    (void)registered;
    do {
      fillFromEntropy(m_state, sizeof m_state);
    } while ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0);  // the one state that stays zero
    m_generation = generation;
    m_seeded = true;
  }

  std::uint64_t m_state[4] = {};
  std::uint64_t m_generation = 0;
  bool m_seeded = false;
};

thread_local RandomGenerator randomGenerator;

}  // namespace

// The words are copied in host byte order, which does not matter for random bits; the two marked
// bytes are set afterwards by their place in the big-endian array.
Guid Guid::generate() {
  std::array<std::uint8_t, 16> b{};
  std::uint64_t const high = randomGenerator.next();
  std::uint64_t const low = randomGenerator.next();
  std::memcpy(b.data(), &high, 8);
  std::memcpy(b.data() + 8, &low, 8);
  // Version 4 (random) and the variant of RFC 4122; with these bits set the
  // result can never be the null GlobalId.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  // Keeps the low six bits and sets the top two to 10: 0xFF becomes 0xBF.
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  return fromBytes(b);
}

std::string Guid::toString(bool ifcForm) const {
  if (ifcForm) return toIfcText(*this);
  static constexpr char hex[] = "0123456789abcdef";
  auto const b = toBytes(*this);
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give the groups 8-4-4-4-12, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += hex[b[i] >> 4];
    text += hex[b[i] & 15];
  }
  return text;
}

// Reads into a local value, so a refused text leaves this id as it was. No hex form has 22
// characters, so the length alone picks the reader.
bool Guid::boSet(std::string_view text) {
  Guid parsed;
  if (text.size() == 22) {
    if (!fromIfcText(text, parsed)) return false;
  } else {
    if (text.empty()) return false;
    bool failed = false;
    parsed = parseHex(text, [&failed](char const*) { failed = true; });
    if (failed) return false;
  }
  *this = parsed;
  return true;
}

// Equal ids hash equally on every host because the bytes come in a fixed order. The product wraps
// modulo 2^64, as the hash expects.
std::uint64_t Guid::hash() const {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::uint8_t byte : toBytes(*this)) {
    h ^= byte;
    h *= 0x100000001B3ull;
  }
  return h;
}

// A null strategy is allowed: failures then go unreported and bad digits still read as 0.
Guid Guid::parse(std::string_view text, FailStrategy fail) {
  return parseHex(text, [fail](char const* message) {
    if (fail) fail(message);
  });
}

void Guid::assertFailStrategy(char const* message) {
  assert::report(0, "zol::Guid::parse", "Core/Id/Guid", 0, message);
}

bool operator==(Guid const& a, Guid const& b) {
  return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
         std::equal(std::begin(a.data4), std::end(a.data4), std::begin(b.data4));
}

bool operator!=(Guid const& a, Guid const& b) { return !(a == b); }

// Sorts as the lower-case hex texts do, but not as the IFC texts, where "$" is the highest digit
// yet comes before "0" in ASCII.
bool operator<(Guid const& a, Guid const& b) {
  auto const ta = std::tie(a.data1, a.data2, a.data3);
  auto const tb = std::tie(b.data1, b.data2, b.data3);
  if (ta != tb) return ta < tb;
  return std::lexicographical_compare(std::begin(a.data4), std::end(a.data4), std::begin(b.data4),
                                      std::end(b.data4));
}

GuidInterface::~GuidInterface() = default;

namespace details {

// These readers check no length: the caller must supply 2, 4 or 8 readable characters.
std::uint8_t hexToUint8(char const* text, Guid::FailStrategy fail) {
  return static_cast<std::uint8_t>(readHex(text, 2, [fail](char const* m) { if (fail) fail(m); }));
}
std::uint16_t hexToUint16(char const* text, Guid::FailStrategy fail) {
  return static_cast<std::uint16_t>(readHex(text, 4, [fail](char const* m) { if (fail) fail(m); }));
}
std::uint32_t hexToUint32(char const* text, Guid::FailStrategy fail) {
  return readHex(text, 8, [fail](char const* m) { if (fail) fail(m); });
}

}  // namespace details
}  // namespace zol
