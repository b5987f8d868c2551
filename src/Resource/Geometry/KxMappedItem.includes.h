// Headers that the hand-written members of KxMappedItem need.
#include <atomic>
#include <optional>
#include <vector>
