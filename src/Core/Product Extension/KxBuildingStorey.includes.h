// Headers that the hand-written members of KxBuildingStorey need.
#include <memory>
