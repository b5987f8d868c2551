#pragma once
// Clipped drawing: a representation item cut by the clip objects of a drawing
// sink before it reaches the sink. The cut is an implicit-clipping task run
// on the calling thread by the current complex-geometry processor; the clip
// list itself (KxClip) only holds the clip objects.

#include <memory>
#include <vector>

#include "KxClip.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Generate/Draw/FaceSets.h"

namespace zol::kx {

namespace resource::geometry {
class KxRepresentationItem;
}

class KxDrawParams;
class KxParams;

/// Draws the item cut by the clip objects of the sink of drawParams: the face
/// sets that the current complex-geometry processor makes of it, under the
/// sink's current transformation, as polygonal face sets of that sink.
void drawItemClipped(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                     KxDrawParams const& drawParams);

/// The item, lying in itemMatrix, cut by the clip objects, as face sets in
/// the item's own coordinates. Nothing without a current processor.
std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> getClippedItems(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, zol::math::_3d::Matrix const& itemMatrix,
    KxParams const& params, std::vector<KxClip::ClipObject> const& clipObjects);

}  // namespace zol::kx
