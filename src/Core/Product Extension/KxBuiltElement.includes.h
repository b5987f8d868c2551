// Headers that the hand-written members of KxBuiltElement need.
#include <optional>
