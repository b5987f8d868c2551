// Headers that the hand-written members of KxPropertySetDefinition need.
#include <string_view>
