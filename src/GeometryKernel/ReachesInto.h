#pragma once
// Whether a boolean's result reaches into what it must not: a face or an
// edge of it inside a solid a cut's tools remove, deeper than the tolerance
// bound (a piece of what a tool takes left standing, a part left uncut).
// It looks at the result's faces and edges about each tool's box; the gate
// reports what it finds as a result inside what was removed.

#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/ResultLimits.h"

namespace zol::kx::geometrykernel {

/// Whether a face or an edge of `result` lies inside a solid of `removed`
/// deeper than `depth`. A right cut splits the argument's faces and edges
/// where the tools' faces cross them and keeps only the pieces outside the
/// tools, with the tools' faces that close them, which lie on the tools'
/// boundary; a kernel lost on nearly coincident faces of touching parts may
/// keep a piece inside as if it were outside (the middle of a box crossed by
/// an opening left standing), or leave a part uncut, which its checker
/// accepts and whose volume lies between what the operands allow. A face
/// of a right result lies wholly on one side of every tool, so one point in
/// it tells, and only a face whose box a tool's box holds can lie inside
/// that tool; an edge left crossing a tool is told by its middle, where
/// that lies in the tool's box. Faces the cut took from a tool, and
/// their edges, lie on its boundary and are not classified against it. That
/// keeps the classifications to the parts about the tools. A face or an edge
/// that crosses a tool and lies outside it in its middle still passes. Faces
/// on the surface of a union of tools (`unions`), and their edges, lie on the
/// boundary of those tools together and are not classified against any of
/// them: a window given as two prisms and cut as one leaves reveals that
/// span both, on neither's own faces.
bool reachesInto(TopoDS_Shape const& result, TopTools_IndexedMapOfShape const& faces,
                 std::vector<TopoDS_Shape> const& removed, std::vector<std::optional<Bnd_Box>> const& removedBoxes,
                 std::vector<ResultLimits::RemovedUnion> const& unions, double depth);

}  // namespace zol::kx::geometrykernel
