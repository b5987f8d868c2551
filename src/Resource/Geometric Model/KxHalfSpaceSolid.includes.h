// Headers that the hand-written members of KxHalfSpaceSolid need.
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"
