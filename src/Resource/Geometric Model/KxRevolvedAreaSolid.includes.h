// Headers that the hand-written members of KxRevolvedAreaSolid need.
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/StraightLine.h"
#include "zol/Core/Math/Vector.h"
