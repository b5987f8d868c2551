#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "zol/Core/Assert/Assert.h"

using zol::assert::Assert;
using zol::assert::AssertInfo;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

TEST(Assert, RecorderSwitchesOnRecordsCopiesAndRestores) {
  ASSERT_FALSE(Assert::isEnabled());  // off by default
  {
    ScopedRecorder recorder;
    EXPECT_TRUE(Assert::isEnabled());
    {
      std::string message = "built from values";
      Assert::addAssert(AssertInfo{1, message, "zol::kx::Data::entityAdd", "Data", 42});
      message.assign("changed after the call");  // the recorder owns its copy
    }
    zol::assert::report(0, "f", "File", 7, "literal");
    Assert::setEnabled(false);
    zol::assert::report(0, "f", "File", 8, "not wanted");  // switched off: nothing recorded
    Assert::setEnabled(true);

    std::vector<RecordedAssert> const expected{{1, "built from values", "zol::kx::Data::entityAdd", "Data", 42},
                                               {0, "literal", "f", "File", 7}};
    EXPECT_EQ(recorder.reports(), expected);
    recorder.clear();
    EXPECT_TRUE(recorder.reports().empty());
  }
  EXPECT_FALSE(Assert::isEnabled());
}

TEST(Assert, NestedRecorderRestoresTheOuterSink) {
  ScopedRecorder outer;
  {
    ScopedRecorder inner;
    zol::assert::report(0, "f", "F", 1, "inner");
    EXPECT_EQ(inner.reports().size(), 1u);
  }
  zol::assert::report(0, "f", "F", 2, "outer");
  ASSERT_EQ(outer.reports().size(), 1u);
  EXPECT_EQ(outer.reports()[0].message, "outer");
}

TEST(Assert, SinkExceptionsAreSwallowed) {
  ScopedRecorder recorder;
  auto previous = Assert::setSink([](AssertInfo const&) { throw std::runtime_error("sink failed"); });
  EXPECT_NO_THROW(Assert::addAssert(AssertInfo{0, "m", "f", "F", 1}));
  Assert::setSink(std::move(previous));
}

TEST(Assert, ReportsFromSeveralThreadsAreAllKept) {
  ScopedRecorder recorder;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) zol::assert::report(0, "f", "F", i, "m");
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(recorder.reports().size(), 1000u);
}
