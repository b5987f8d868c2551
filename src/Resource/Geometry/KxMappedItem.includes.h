// Headers that the hand-written members of KxMappedItem need.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>
