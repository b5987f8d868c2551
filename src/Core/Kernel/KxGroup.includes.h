// Headers that the hand-written members of KxGroup need.
#include <functional>
