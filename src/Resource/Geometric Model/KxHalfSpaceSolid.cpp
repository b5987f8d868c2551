// KxHalfSpaceSolid: the record its solid-kernel half space is built from.

#include "Resource/Geometric Model/KxHalfSpaceSolid.h"

namespace zol::kx::resource::geometricmodel {

KxHalfSpaceSolid::OcRepresentationData::OcRepresentationData(zol::math::_3d::Point point, zol::math::_3d::Vector normal)
    : point(point), normal(normal) {}

}  // namespace zol::kx::resource::geometricmodel
