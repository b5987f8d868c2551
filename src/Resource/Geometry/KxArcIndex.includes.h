// Headers that the hand-written members of KxArcIndex need.
#include <cstdint>
#include <vector>
