/*
 * Checks 128-bit ids: their text forms, order, hash, generation and reading. There are two ways to
 * read. parse calls a failure function for each fault and still returns a value, while boSet
 * answers true or false and leaves its target alone on failure. The tests of parse pass a function
 * that appends to a shared list, which the fixture empties before each test. Generation is also
 * checked across threads and across a fork.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Id/Guid.h"

using zol::Guid;

namespace {

// The list stands at namespace scope because recordFailure is a plain function and can't capture a
// local one.
std::vector<std::string> g_failures;
void recordFailure(char const* message) { g_failures.emplace_back(message); }

Guid sample() { return Guid{0x3F2504E0, 0x4F89, 0x11D3, {0x9A, 0x0C, 0x03, 0x05, 0xE8, 0x2C, 0x33, 0x01}}; }

class GuidParse : public ::testing::Test {
protected:
  void SetUp() override { g_failures.clear(); }
};

}  // namespace

// The short form has 22 digits of 6 bits, 132 in all for 128 bits of id, so the first digit
// carries the two highest bits and can't exceed 3.
TEST(Guid, NullValueAndTextForms) {
  Guid const null;
  EXPECT_EQ(null.toString(false), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(null.toString(true), "0000000000000000000000");
  EXPECT_EQ(sample().toString(false), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");

  Guid allOnes{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(allOnes.toString(true), "3$$$$$$$$$$$$$$$$$$$$$");  // first digit holds 2 bits
  // The highest two bits are 10 in binary, which gives the leading 2; the last byte 63 fills the
  // lowest digit, written as $.
  EXPECT_EQ((Guid{0x80000000, 0, 0, {}}).toString(true), "2000000000000000000000");
  EXPECT_EQ((Guid{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 63}}).toString(true), "000000000000000000000$");
}

TEST(Guid, OrderIsUnsignedFieldByField) {
  struct Case {
    Guid less, greater;
  };
  // In each pair the first differing field decides, even when later fields point the other way, as
  // with {1, 0xFFFF} and {2, 0}. 0x7FFFFFFF against 0x80000000, and 0x7F against 0x80, would swap
  // if compared as signed numbers.
  for (auto const& c : {Case{Guid{1, 0xFFFF, 0, {}}, Guid{2, 0, 0, {}}},
                        Case{Guid{0x7FFFFFFF, 0, 0, {}}, Guid{0x80000000, 0, 0, {}}},
                        Case{Guid{5, 1, 0xFFFF, {}}, Guid{5, 2, 0, {}}},
                        Case{Guid{5, 1, 1, {0xFF, 0}}, Guid{5, 1, 2, {}}},
                        Case{Guid{5, 1, 1, {0x7F, 0xFF}}, Guid{5, 1, 1, {0x80, 0x00}}},
                        Case{Guid{5, 1, 1, {0, 0, 0, 0, 0, 0, 0, 1}}, Guid{5, 1, 1, {0, 0, 0, 0, 0, 0, 0, 2}}}}) {
    EXPECT_TRUE(c.less < c.greater) << c.less.toString(false) << " < " << c.greater.toString(false);
    EXPECT_FALSE(c.greater < c.less);
    EXPECT_NE(c.less, c.greater);
  }
  EXPECT_FALSE(sample() < sample());
  EXPECT_EQ(sample(), sample());
}

TEST(Guid, HashFollowsEquality) {
  Guid other = sample();
  EXPECT_EQ(other.hash(), sample().hash());
  // A single changed bit in the last byte must reach the hash, so a hash that left out the tail of
  // the id would fail.
  other.data4[7] ^= 1;
  EXPECT_NE(other.hash(), sample().hash());
}

TEST(Guid, GenerateGivesDistinctVersion4Ids) {
  Guid const a = Guid::generate(), b = Guid::generate();
  EXPECT_NE(a, Guid{});
  EXPECT_NE(a, b);
  // The top four bits of data3 hold the version, 4 for random ids; the top two bits of data4[0]
  // hold the variant, 10 in binary.
  EXPECT_EQ(a.data3 >> 12, 4);
  EXPECT_EQ(a.data4[0] & 0xC0, 0x80);
  for (bool ifcForm : {false, true}) {
    Guid read;
    EXPECT_TRUE(read.boSet(a.toString(ifcForm)));
    EXPECT_EQ(read, a);
  }
}

// Each thread draws from a generator of its own; a forked child must not repeat
// what its parent draws next, though it starts as a copy of the parent.
TEST(Guid, ThreadsAndForkedChildrenDrawDistinctVersion4Ids) {
  constexpr int kPerThread = 20000;
  std::vector<std::vector<Guid>> drawn(4);
  std::vector<std::thread> threads;
  for (auto& ids : drawn) {
    // Each thread appends to its own vector, so no lock is needed. The outer vector has its four
    // elements before the first thread starts and isn't resized, which keeps the captured
    // references valid.
    threads.emplace_back([&ids] {
      for (int i = 0; i < kPerThread; ++i) ids.push_back(Guid::generate());
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<Guid> distinct;
  for (auto const& ids : drawn) {
    for (Guid const& id : ids) {
      ASSERT_EQ(id.data3 >> 12, 4);
      ASSERT_EQ(id.data4[0] & 0xC0, 0x80);
      distinct.insert(id);
    }
  }
  // The set drops equal ids, so its size reaches 4 * 20000 = 80000 just when no id was drawn
  // twice.
  EXPECT_EQ(distinct.size(), drawn.size() * kPerThread);

  Guid::generate();  // the parent's generator is seeded before the fork
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t const child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Guid const id = Guid::generate();
    // The child leaves through _exit so that it doesn't go on to run the remaining tests or the
    // parent's exit handlers. The id crosses the pipe as raw bytes, which works because both ends
    // are the same program.
    _exit(write(fds[1], &id, sizeof id) == sizeof id ? 0 : 1);
  }
  Guid const parentId = Guid::generate();
  Guid childId;
  // The read waits for the child's bytes, so no other signal is needed between the processes.
  ASSERT_EQ(read(fds[0], &childId, sizeof childId), static_cast<ssize_t>(sizeof childId));
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(childId.data3 >> 12, 4);
  EXPECT_NE(childId, parentId);
}

TEST_F(GuidParse, EveryHexFormReadsTheSameValue) {
  for (char const* text : {"3f2504e04f8911d39a0c0305e82c3301", "{3F2504E04F8911D39A0C0305E82C3301}",
                           "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"}) {
    EXPECT_EQ(Guid::parse(text, recordFailure), sample()) << text;
  }
  // An empty text gives the null id without calling the failure function, unlike other texts of a
  // wrong length.
  EXPECT_EQ(Guid::parse("", recordFailure), Guid{});
  EXPECT_TRUE(g_failures.empty());
}

TEST_F(GuidParse, FailuresAreCalledOncePerFaultAndReadingGoesOn) {
  struct Case {
    char const* text;
    std::vector<std::string> failures;
    std::string value;  // the parsed value, as text
  };
  std::string const badChar = "Invalid character in GUID text", missing = "Missing brace or dash in GUID text",
                    length = "Invalid GUID text length";
  // A wrong separator costs one call and the digits are still read. An invalid digit counts as 0,
  // so "3g" gives 0x30 and "zz" gives 0x00 with a call for each character. A wrong length ends the
  // reading at once with the null id.
  for (auto const& c : {
           Case{"3f2504e0x4f89-11d3-9a0c-0305e82c3301", {missing}, "3f2504e0-4f89-11d3-9a0c-0305e82c3301"},
           Case{"(3f2504e04f8911d39a0c0305e82c3301)", {missing, missing}, "3f2504e0-4f89-11d3-9a0c-0305e82c3301"},
           Case{"3g2504e04f8911d39a0c0305e82c33zz", {badChar, badChar, badChar}, "302504e0-4f89-11d3-9a0c-0305e82c3300"},
           Case{"3f2504e0-4f89-11d3-9a0c-0305e82c330", {length}, "00000000-0000-0000-0000-000000000000"},
           Case{"{", {length}, "00000000-0000-0000-0000-000000000000"},
       }) {
    g_failures.clear();
    EXPECT_EQ(Guid::parse(c.text, recordFailure).toString(false), c.value) << c.text;
    EXPECT_EQ(g_failures, c.failures) << c.text;
  }
}

TEST_F(GuidParse, HexReaders) {
  EXPECT_EQ(zol::details::hexToUint8("0A", recordFailure), 10);
  EXPECT_EQ(zol::details::hexToUint8("0a", recordFailure), 10);
  EXPECT_EQ(zol::details::hexToUint16("fFfF", recordFailure), 0xFFFF);
  EXPECT_EQ(zol::details::hexToUint32("89abCDEF", recordFailure), 0x89ABCDEFu);
  EXPECT_TRUE(g_failures.empty());
  // The bad digit counts as 0 and the good one keeps its place.
  EXPECT_EQ(zol::details::hexToUint8("0g", recordFailure), 0);
  EXPECT_EQ(g_failures, std::vector<std::string>{"Invalid character in GUID text"});
}

TEST(Guid, AssertFailStrategyReports) {
  zol::assert::ScopedRecorder recorder;
  Guid::parse("xyz", Guid::assertFailStrategy);
  std::vector<zol::assert::RecordedAssert> const expected{
      {0, "Invalid GUID text length", "zol::Guid::parse", "Core/Id/Guid", 0}};
  EXPECT_EQ(recorder.reports(), expected);
}

TEST(Guid, BoSetAcceptsOnlyWholeGlobalIds) {
  std::string const ifc = sample().toString(true);
  // The list must have one element type for the loop, and the literals are character pointers,
  // hence c_str() for the short form.
  for (std::string const text : {"3f2504e04f8911d39a0c0305e82c3301", "{3F2504E04F8911D39A0C0305E82C3301}",
                                 "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}",
                                 ifc.c_str()}) {
    Guid g;
    EXPECT_TRUE(g.boSet(text)) << text;
    EXPECT_EQ(g, sample()) << text;
  }
  // The target starts with a random id, so a partial write before the refusal would show. Faults
  // that parse tolerates are refused here, such as an x in place of a dash. "4$$..." has the right
  // length, but its first digit needs more than two bits.
  Guid const kept = Guid::generate();
  for (std::string const text : {"", "3f2504e0-4f89-11d3-9a0c-0305e82c330", "3f2504e0x4f89-11d3-9a0c-0305e82c3301",
                                 "{3f2504e04f8911d39a0c0305e82c3301]", "3f2504e04f8911d39a0c0305e82c330g",
                                 "4$$$$$$$$$$$$$$$$$$$$$", "0000000000000000000-00", "not a guid"}) {
    Guid g = kept;
    EXPECT_FALSE(g.boSet(text)) << text;
    EXPECT_EQ(g, kept) << text;
  }
}
