#pragma once
// Messages that the geometry kernel reports through the guarded construction.

#include <string_view>

namespace zol::kx::geometrykernel::texts {

inline constexpr std::string_view cutFailed = "OpenCascade boolean 'cut' operation failed.";
inline constexpr std::string_view cutNull =
    "OpenCascade boolean 'cut' operation did not fail, but the resulting shape is Null.";
inline constexpr std::string_view boxFailed = "OpenCascade box creation failed.";
inline constexpr std::string_view boxNull = "OpenCascade box creation did not fail, but the resulting shape is Null.";

}  // namespace zol::kx::geometrykernel::texts
