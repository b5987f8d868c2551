// Headers that the hand-written members of KxPolyline need.
#include <vector>

#include "KxReportSite.h"
#include "zol/Core/Math/Vector.h"
