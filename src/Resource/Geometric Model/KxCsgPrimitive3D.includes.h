// Headers that the hand-written members of KxCsgPrimitive3D need.
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Representation.h"
