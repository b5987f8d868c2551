#include "zol/Core/Assert/Assert.h"

#include <atomic>
#include <iostream>

namespace zol::assert {
namespace {

std::atomic<bool> g_enabled{false};

// The sink and the lock that serialises its calls.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}
Assert::Sink& sink() {
  static Assert::Sink s;
  return s;
}

}  // namespace

bool Assert::isEnabled() { return g_enabled.load(std::memory_order_relaxed); }

void Assert::setEnabled(bool enabled) { g_enabled.store(enabled); }

Assert::Sink Assert::setSink(Sink newSink) {
  std::lock_guard lock(sinkMutex());
  Sink previous = std::move(sink());
  sink() = std::move(newSink);
  return previous;
}

void Assert::addAssert(AssertInfo const& info) noexcept {
  try {
    std::lock_guard lock(sinkMutex());
    if (sink())
      sink()(info);
    else
      std::cerr << info.file << ':' << info.line << ": " << info.function << ": " << info.message << '\n';
  } catch (...) {
  }
}

ScopedRecorder::ScopedRecorder() : m_previousEnabled(Assert::isEnabled()) {
  m_previousSink = Assert::setSink([this](AssertInfo const& info) {
    std::lock_guard lock(m_mutex);
    m_reports.push_back({info.kind, std::string(info.message), std::string(info.function),
                         std::string(info.file), info.line});
  });
  Assert::setEnabled(true);
}

ScopedRecorder::~ScopedRecorder() {
  Assert::setEnabled(m_previousEnabled);
  Assert::setSink(std::move(m_previousSink));
}

std::vector<RecordedAssert> ScopedRecorder::reports() const {
  std::lock_guard lock(m_mutex);
  return m_reports;
}

void ScopedRecorder::clear() {
  std::lock_guard lock(m_mutex);
  m_reports.clear();
}

}  // namespace zol::assert
