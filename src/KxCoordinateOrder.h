#pragma once
// The order of coordinates and direction ratios inside containers.
//
// Coordinates and direction ratios order within the current point tolerance,
// the first number that differs by more deciding. That order is no strict
// weak order (a ~ b and b ~ c do not give a ~ c), so no sort, set or map may
// use it. While an ExactCoordinateOrder lives, comparisons on its thread order
// them exactly, number by number, instead: containers that order objects by
// value compare inside one.

namespace zol::kx::details {

class ExactCoordinateOrder {
public:
  ExactCoordinateOrder();
  ~ExactCoordinateOrder();
  ExactCoordinateOrder(ExactCoordinateOrder const&) = delete;
  ExactCoordinateOrder& operator=(ExactCoordinateOrder const&) = delete;
  /// Whether one is alive on this thread.
  static bool active();

private:
  bool m_previous;
};

}  // namespace zol::kx::details
