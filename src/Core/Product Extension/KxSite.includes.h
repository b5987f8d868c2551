// Headers that the hand-written members of KxSite need.
#include <functional>
#include <optional>
#include <string>
