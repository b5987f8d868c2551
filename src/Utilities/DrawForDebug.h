#pragma once
// Draws one model object for inspection, including the objects that normally
// draw nothing: placements as small axis crosses (x red with one cone, y green
// with two, z blue with three), points as spheres, planes and half spaces as
// the axes of their position, boolean results as the face sets the current
// complex-geometry processor makes of them, representations as all their
// items. Other objects (products, properties) draw nothing.

namespace zol::kx {
class KxBase;
class KxDrawParams;
}  // namespace zol::kx

namespace zol::kx::utilities {

/// Draws `object` into the sink of `params`; points become spheres of radius
/// `size`. A sink without materials gets the axis crosses uncoloured.
void drawForDebug(KxDrawParams const& params, KxBase const& object, double size);

}  // namespace zol::kx::utilities
