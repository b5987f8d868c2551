// Headers that the hand-written members of KxCurve need.
#include <utility>
#include <vector>
