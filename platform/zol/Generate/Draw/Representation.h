#pragma once
// How a representation classifies itself for drawing: what it shows (the
// identifier kind) and how it is built (the type kind). 0 stands for a text
// that is not recognised.
//
// Open -> choice: the enumerator names follow the IFC keywords they stand for.

#include <cstdint>

namespace zol::generate::draw {

struct Representation {
  enum class Identifier : std::int32_t {
    Unknown = 0,
    Box = 1,
    Annotation = 2,
    Axis = 3,
    FootPrint = 4,
    Profile = 5,
    Surface = 6,
    Body = 7,
    BodyFallBack = 8,
    Clearance = 9,
    Lighting = 10,
  };
  enum class Type : std::int32_t {
    Unknown = 0,
    Point = 1,
    PointCloud = 2,
    Curve = 3,
    Curve2D = 4,
    Curve3D = 5,
    Surface = 6,
    Surface2D = 7,
    Surface3D = 8,
    FillArea = 9,
    Text = 10,
    AdvancedSurface = 11,
    GeometricSet = 12,
    GeometricCurveSet = 13,
    Annotation2D = 14,
    SurfaceModel = 15,
    Tessellation = 16,
    SolidModel = 17,
    SweptSolid = 18,
    AdvancedSweptSolid = 19,
    Brep = 20,
    AdvancedBrep = 21,
    CSG = 22,
    Clipping = 23,
    BoundingBox = 24,
    SectionedSpine = 25,
    LightSource = 26,
    MappedRepresentation = 27,
    SurfaceOrSolidModel = 28,
  };

  Identifier identifier = Identifier::Unknown;
  Type type = Type::Unknown;

  friend bool operator==(Representation const&, Representation const&) = default;
};

}  // namespace zol::generate::draw
