#pragma once
// Measures of kernel shapes for the tests: the volume the solids of a shape,
// or of a list of shapes, enclose, null shapes counting nothing, and the
// area of a shape's faces.

#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

namespace testsupport {

/// The volume the solids among the shapes enclose.
inline double volumeOf(std::vector<TopoDS_Shape> const& shapes) {
  double volume = 0.0;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    volume += properties.Mass();
  }
  return volume;
}

/// The volume the solids of the shape enclose.
inline double volumeOf(TopoDS_Shape const& shape) { return volumeOf(std::vector<TopoDS_Shape>{shape}); }

/// The area of the shape's faces.
inline double areaOf(TopoDS_Shape const& shape) {
  if (shape.IsNull()) return 0.0;
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties);
  return properties.Mass();
}

}  // namespace testsupport
