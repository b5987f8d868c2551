// Headers that the hand-written members of KxGeometricCurveSet need.
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Generate/Draw/Representation.h"
