#pragma once
// How a given matrix m joins the current one: Pre (1) makes m act first
// (current := m * current); Post (0), and any other value, makes it act after
// (current := current * m). Open -> choice: the enumerator names.

#include <cstdint>

namespace zol::math {

enum MatrixMultiplyOrder : std::int32_t { Post = 0, Pre = 1 };

}  // namespace zol::math
