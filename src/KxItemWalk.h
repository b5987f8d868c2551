#pragma once
// Walks through items that refer to items: a mapped item through its map's
// representation, a boolean result through its operands, a curve through the
// curves it is built on, a profile through its parent profiles. A file may
// make such an item reach itself, or nest items in a chain as deep as it
// likes; either would recurse until the stack ends. Every operation that
// descends into the items an item is built from enters an ItemWalk first: an
// item reached again while the same operation of it is under way is left out
// with one report naming its class, and so is every item nested deeper than
// itemWalkDepthLimit; the rest is evaluated.
//
// The record of operations under way belongs to the thread that walks: the
// processor's workers evaluate items that other threads share, and one
// thread's walk never sees another's.

#include <cstddef>
#include <string_view>

#include "KxReportSite.h"

namespace zol::kx {

class KxBase;

/// How many items may nest on one thread, each one level however many of its
/// own operations it enters one in another. An item reached deeper is left
/// out, with one report. Real models nest a few levels; the limit keeps
/// the deepest chain a file can hold within the stack of the processor's
/// workers (threads of the standard library's default size: the process's
/// stack limit, 8 MB on most hosts, or 2 MB where there is none) and of a
/// host's main thread. A level takes under 1 KB of stack in an optimised
/// build (bench/ItemWalkStackBench.cpp measures it), so the deepest walk the
/// limit allows takes about 1 MB, with room left for the kernel under it
/// (under the address sanitizer a level takes up to 3.5 KB: 3.5 MB in all,
/// which an 8 MB stack holds and a 2 MB one does not).
inline constexpr std::size_t itemWalkDepthLimit = 1000;

/// One operation of one item under way on this thread, for as long as it
/// lives. Test it before descending: false when the operation must not go on
/// (the item is already under way in the same operation, or the walk is too
/// deep), which has then been reported.
class ItemWalk {
public:
  /// `operation` names the operation (a literal, "ocRepresentation"); it is
  /// compared by its text and quoted in the report.
  ItemWalk(KxBase const& item, std::string_view operation);
  /// As above; an item that reaches itself is reported with `circular`
  /// instead of the common text.
  ItemWalk(KxBase const& item, std::string_view operation, reports::FixedReport const& circular);
  ~ItemWalk();
  ItemWalk(ItemWalk const&) = delete;
  ItemWalk& operator=(ItemWalk const&) = delete;

  explicit operator bool() const noexcept { return m_entered; }

  /// Whether `operation` of `item` is under way on this thread.
  static bool underWay(KxBase const& item, std::string_view operation);
  /// How many operations are under way on this thread.
  static std::size_t depth();
  /// How many entries this thread has refused for being too deep, ever: a
  /// caller that compares it before and after asking an item learns whether
  /// the answer lacks a part nested too deep (and asking again, by another
  /// way, would meet the same depth).
  static std::size_t tooDeepRefusals();
  /// Reports, as an entry would, that `operation` of `item` was reached again
  /// while under way: for walks that follow a chain of items in a loop of
  /// their own rather than by entering each.
  static void reachedAgain(KxBase const& item, std::string_view operation);

private:
  bool enter(KxBase const& item, std::string_view operation, reports::FixedReport const* circular);
  static void reportReachedAgain(KxBase const& item, std::string_view operation, reports::FixedReport const* circular);

  bool m_entered = false;
};

/// Makes the walks on this thread report each class that reaches itself, and
/// a walk too deep, once for as long as it lives, for a caller that walks the
/// same items several times for one answer (drawing under openings cuts a copy
/// of the item and then draws the rest of the item itself). Without one, each
/// outermost walk reports once.
class ItemWalkReports {
public:
  ItemWalkReports();
  ~ItemWalkReports();
  ItemWalkReports(ItemWalkReports const&) = delete;
  ItemWalkReports& operator=(ItemWalkReports const&) = delete;
};

}  // namespace zol::kx
