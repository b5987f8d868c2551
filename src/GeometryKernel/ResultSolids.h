#pragma once
// Whether a result's solids are what solids must be: each one outer shell
// enclosing volume about voids held inside it, no shell folded flat
// (solidsFault, which reports an invalid result or a void reaching its
// solid's surface), and each read outward by the kernel's classifier
// (solidsReadOutward, which a cut's gate reports as a solid inside out).

#include <vector>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/ResultLimits.h"

namespace zol::kx::geometrykernel {

/// What is wrong with the solids of `shape`, where a solid is not what a
/// solid must be: nothing where each is exactly one shell enclosing volume
/// (its outer one) about voids held inside it as a whole (voidsPlace: no
/// face or edge of a void within the tolerances concerned of the outer
/// shell or of another void, a point of each inside the outer shell and
/// outside every other void), and each shell encloses more than `flatness`
/// over its area and, in a solid of several shells, more than its own
/// largest tolerance over it (else folded flat, as two layers of the same
/// faces: invalid); a void
/// another solid of the shape fills (fillsVoid: a part held inside its
/// holder, cut with it) is that part's room, which may lie on the outer
/// shell, each of its corners inside the outer shell or on it; a void that
/// reaches its solid's surface, voidReachesSurface; anything else, invalid.
/// Where `measure` is given and the shape is bounded, its volume is set to
/// what the shape's shells enclose, summed as enclosedVolume sums them,
/// where those are all its shells and it holds no face outside them (none
/// otherwise), and, where it asks for them (readSolids), its solids as they
/// were read to measure them, where each was read as faces of planes.
ResultFault solidsFault(TopoDS_Shape const& shape, double flatness, ResultMeasure* measure = nullptr);

/// Whether the kernel's classifier tells a point far outside each solid of
/// `shape` (a metre past the low corner of its box) outside it: a solid it
/// reads inside out places every point a host asks of it wrongly, whatever
/// its shells' own orientation says. Where given, `read` holds the solids
/// as the result's checks read them (ResultMeasure::solids), whose boxes
/// are taken for theirs. Where `wide` is above zero, a solid among them
/// read as faces of planes that enclose volume as they face, thicker than
/// `wide` and every face and edge of it wider, is told outward without the
/// classifier.
bool solidsReadOutward(TopoDS_Shape const& shape, std::vector<ClassifiedSolid> const* read = nullptr,
                       double wide = 0.0);

}  // namespace zol::kx::geometrykernel
