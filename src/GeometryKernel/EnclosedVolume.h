#pragma once
// The volume a shape's shells enclose, and their area: in closed form for
// shells of planes bounded by straight edges, by the kernel's integration
// otherwise. What the checks hold a result's volume to, and a shell's
// flatness.

#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// The volume a closed shell encloses, signed as its faces face (negative
/// for a void's shell, whose faces face inwards), and the area of its faces.
struct ShellMeasure {
  double volume = 0.0;
  double area = 0.0;
};
/// A shell of planes bounded by straight edges is measured in closed form
/// from its vertices, any other by the kernel's integration (its area only
/// `withArea`: integrating a curved shell's surface costs about as much as
/// its volume).
ShellMeasure measureShell(TopoDS_Shape const& shell, bool withArea = true);

/// The volume the shells of a shape enclose, signed as they face, as the
/// kernel's integration over its faces gives it: each shell measured by
/// measureShell; by the kernel where the shape holds faces outside shells.
double enclosedVolume(TopoDS_Shape const& shape);

}  // namespace zol::kx::geometrykernel
