// Headers that the hand-written members of KxCircle need.
#include <optional>
#include <utility>
#include <vector>

#include "KxReportSite.h"
