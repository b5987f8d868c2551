#pragma once
// GlobalId values: 16 bytes held as data1 (32 bits), data2, data3 (16 bits)
// and data4 (8 bytes), in that order. The default value is the null GlobalId.
//
// Open -> choices:
// - generate(): a version-4 random UUID from a generator of the calling thread,
//   seeded once from the system's entropy (again in a forked child); never null.
// - toString(false): "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower-case hex.
// - toString(true): the 22-character IFC form: the 128-bit number (fields
//   big-endian, in field order) in base 64 with the digits 0-9A-Za-z_$, most
//   significant first; the first digit holds the top 2 bits.
// - boSet(): accepts exactly the strict hex forms of parse (lengths 32, 34, 36,
//   38) and the IFC form; anything else, the empty text included, is refused.
// - hash(): 64-bit FNV-1a over the 16 bytes, each field big-endian.
// - parse(): texts of another length call the failure strategy once with
//   "Invalid GUID text length" and give the null GlobalId.
// - assertFailStrategy(): reports the message, kind 0, function
//   "zol::Guid::parse", file "Core/Id/Guid", line 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace zol {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};

  static Guid generate();
  std::string toString(bool ifcForm) const;
  bool boSet(std::string_view text);
  std::uint64_t hash() const;

  using FailStrategy = void (*)(char const* message);
  // Reads a hex form by its length: 0 (null GlobalId), 32 digits, "{" 32 digits "}",
  // 8-4-4-4-12 with dashes, or that form in braces. Every missing brace or dash and
  // every non-hex digit (read as 0) calls `fail` once; reading goes on.
  static Guid parse(std::string_view text, FailStrategy fail);
  static void assertFailStrategy(char const* message);
};

bool operator==(Guid const& a, Guid const& b);
bool operator!=(Guid const& a, Guid const& b);
// Unsigned, field by field: data1, data2, data3, then data4 byte by byte.
bool operator<(Guid const& a, Guid const& b);

class GuidInterface {
public:
  virtual ~GuidInterface();
  virtual bool setGuid(Guid const& guid) = 0;
  virtual Guid getGuid() const = 0;
};

namespace details {
// Hex readers behind Guid::parse: 2, 4 or 8 characters, most significant digit
// first; a character other than 0-9, a-f, A-F calls `fail` and counts as 0.
std::uint8_t hexToUint8(char const* text, Guid::FailStrategy fail);
std::uint16_t hexToUint16(char const* text, Guid::FailStrategy fail);
std::uint32_t hexToUint32(char const* text, Guid::FailStrategy fail);
}  // namespace details

}  // namespace zol
