// Headers that the hand-written members of KxBooleanOperand need.
#pragma once

#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "KxParams.h"
#include "zol/Core/Math/3D/Bounding3D.h"

namespace zol::kx::resource::geometry {
class KxGeometricRepresentationItem;
class KxRepresentationItem;
}  // namespace zol::kx::resource::geometry

namespace zol::kx::resource::geometricmodel {
class KxSweptAreaSolid;
}
