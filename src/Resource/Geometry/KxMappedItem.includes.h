// Headers that the hand-written members of KxMappedItem need.
#include <atomic>
