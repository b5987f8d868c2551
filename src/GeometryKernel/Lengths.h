#pragma once
// The one test of a length that must be positive.

namespace zol::kx::geometrykernel {

/// Whether `value` is a positive length against `tolerance`: not negative and
/// above it (a value that is not a number is none).
inline bool isPositiveLength(double value, double tolerance) { return !(value < 0.0) && value > tolerance; }

}  // namespace zol::kx::geometrykernel
