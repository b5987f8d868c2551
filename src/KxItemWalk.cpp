// The per-thread record of the item operations under way (see KxItemWalk.h).

#include "KxItemWalk.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FrameworkReportTexts.h"
#include "KxBase.h"

namespace zol::kx {

namespace {

/// What the walks of one thread share: the operations under way, innermost
/// last, how many nested levels of items they are, and what has been reported
/// since the outermost one began.
struct ItemWalkState {
  std::vector<std::pair<KxBase const*, std::string_view>> underWay;
  std::size_t levels = 0;
  std::vector<std::string_view> reportedClasses;
  bool tooDeepReported = false;
  std::size_t tooDeepRefusals = 0;
  std::size_t reportScopes = 0;

  void forgetReportsWhenIdle() {
    if (!underWay.empty() || reportScopes != 0) return;
    reportedClasses.clear();
    tooDeepReported = false;
  }
};

ItemWalkState& itemWalkState() {
  thread_local ItemWalkState state;
  return state;
}

}  // namespace

ItemWalk::ItemWalk(KxBase const& item, std::string_view operation) : m_entered(enter(item, operation, nullptr)) {}

ItemWalk::ItemWalk(KxBase const& item, std::string_view operation, reports::FixedReport const& circular)
    : m_entered(enter(item, operation, &circular)) {}

bool ItemWalk::enter(KxBase const& item, std::string_view operation, reports::FixedReport const* circular) {
  namespace texts = reports::itemwalk;
  ItemWalkState& state = itemWalkState();
  // An operation of the item whose operation is innermost (a curve's closure
  // asked while its outline is made) is on the same level: a level is one
  // nested item, however many of its operations call each other.
  bool const nested = state.underWay.empty() || state.underWay.back().first != &item;
  if (nested && state.levels >= itemWalkDepthLimit) {
    ++state.tooDeepRefusals;
    if (!state.tooDeepReported) {
      state.tooDeepReported = true;
      std::string text(item.className());
      text += texts::tooDeep;
      text += std::to_string(itemWalkDepthLimit);
      text += texts::tooDeepLeftOut;
      text += operation;
      reports::report(texts::site, text);
    }
    return false;
  }
  std::pair<KxBase const*, std::string_view> const entry{&item, operation};
  if (std::find(state.underWay.begin(), state.underWay.end(), entry) != state.underWay.end()) {
    reportReachedAgain(item, operation, circular);
    return false;
  }
  state.underWay.push_back(entry);
  if (nested) ++state.levels;
  return true;
}

void ItemWalk::reportReachedAgain(KxBase const& item, std::string_view operation,
                                  reports::FixedReport const* circular) {
  namespace texts = reports::itemwalk;
  ItemWalkState& state = itemWalkState();
  std::string_view const name = item.className();
  auto& reported = state.reportedClasses;
  if (std::find(reported.begin(), reported.end(), name) != reported.end()) return;
  reported.push_back(name);
  if (circular) {
    reports::report(*circular);
  } else {
    std::string text(name);
    text += texts::reachesItself;
    text += operation;
    reports::report(texts::site, text);
  }
  state.forgetReportsWhenIdle();
}

void ItemWalk::reachedAgain(KxBase const& item, std::string_view operation) {
  reportReachedAgain(item, operation, nullptr);
}

ItemWalk::~ItemWalk() {
  if (!m_entered) return;
  ItemWalkState& state = itemWalkState();
  KxBase const* const item = state.underWay.back().first;
  state.underWay.pop_back();
  if (state.underWay.empty() || state.underWay.back().first != item) --state.levels;
  state.forgetReportsWhenIdle();
}

bool ItemWalk::underWay(KxBase const& item, std::string_view operation) {
  auto const& underWay = itemWalkState().underWay;
  return std::find(underWay.begin(), underWay.end(), std::make_pair(&item, operation)) != underWay.end();
}

std::size_t ItemWalk::depth() { return itemWalkState().underWay.size(); }

std::size_t ItemWalk::tooDeepRefusals() { return itemWalkState().tooDeepRefusals; }

ItemWalkReports::ItemWalkReports() { ++itemWalkState().reportScopes; }

ItemWalkReports::~ItemWalkReports() {
  ItemWalkState& state = itemWalkState();
  --state.reportScopes;
  state.forgetReportsWhenIdle();
}

}  // namespace zol::kx
