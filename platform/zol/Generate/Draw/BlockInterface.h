#pragma once
// An optional second face of the host's drawing object (reached from it by a
// cross-cast): content that several places draw the same, such as the
// representation a map holds once, can be handed over as a named block. The
// host draws the block once and places it again wherever it is used.
//
// Choice made here: the name is any text that stays the same for one block
// content while the drawing runs; its form is the caller's.

#include <string_view>

namespace zol::generate::draw {

class BlockInterface {
public:
  virtual ~BlockInterface() = default;
  /// Begins the block `name`. 0: the caller draws the block's content now;
  /// any other answer: the host has it already and the content is not drawn.
  virtual int startBlock(std::string_view name) = 0;
  /// Ends what startBlock began, whatever it answered.
  virtual void stopBlock() = 0;
};

}  // namespace zol::generate::draw
