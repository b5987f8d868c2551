// Headers that the hand-written members of KxPolyline need.
#include <vector>

#include "zol/Core/Math/Vector.h"
#include "KxReportTexts.h"
