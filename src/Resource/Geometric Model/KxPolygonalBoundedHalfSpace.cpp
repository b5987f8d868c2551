// KxPolygonalBoundedHalfSpace: the record its solid-kernel shape is built from.

#include "Resource/Geometric Model/KxPolygonalBoundedHalfSpace.h"

namespace zol::kx::resource::geometricmodel {

KxPolygonalBoundedHalfSpace::OcRepresentationData::OcRepresentationData(zol::math::_3d::Vector extrusion,
                                                                        zol::math::_3d::Matrix position,
                                                                        zol::math::_3d::Point point,
                                                                        zol::math::_3d::Vector normal)
    : extrusion(extrusion), position(position), point(point), normal(normal) {}

}  // namespace zol::kx::resource::geometricmodel
