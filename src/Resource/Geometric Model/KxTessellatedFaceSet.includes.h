// Headers that the hand-written members of KxTessellatedFaceSet need.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "GeometryKernel/Sewing.h"
#include "KxReportSite.h"
#include "zol/Core/Math/Vector.h"
#include <array>

#include "zol/Core/Math/3D/Bounding3D.h"
