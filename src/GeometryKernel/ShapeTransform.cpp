#include "GeometryKernel/ShapeTransform.h"

#include <cmath>

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "HelperFunctionsOC.h"

namespace zol::kx::geometrykernel {

namespace {

using zol::math::_3d::Vector;

/// Relative difference below which two lengths or a cosine count as equal:
/// far below what a model states on purpose, far above rounding.
constexpr double sameRelative = 1e-9;

bool orthogonal(Vector const& a, Vector const& b) {
  return std::abs(a.dot(b)) <= sameRelative * a.length() * b.length();
}

bool sameLength(double a, double b) { return std::abs(a - b) <= sameRelative * std::max(a, b); }

/// Axes at right angles.
bool square(zol::math::_3d::Matrix const& matrix) {
  Vector const x = matrix.xAxis(), y = matrix.yAxis(), z = matrix.zAxis();
  return orthogonal(x, y) && orthogonal(y, z) && orthogonal(z, x);
}

/// Axes of one length.
bool even(zol::math::_3d::Matrix const& matrix) {
  double const sx = matrix.xAxis().length(), sy = matrix.yAxis().length(), sz = matrix.zAxis().length();
  return sameLength(sx, sy) && sameLength(sy, sz);
}

}  // namespace

bool isRigidMatrix(zol::math::_3d::Matrix const& matrix) {
  return square(matrix) && even(matrix) && sameLength(matrix.xAxis().length(), 1.0) && !matrix.isMirror();
}

void transformShapeWhole(TopoDS_Shape& shape, zol::math::_3d::Matrix const& matrix) {
  if (shape.IsNull() || matrix.isIdentity()) return;
  if (isRigidMatrix(matrix)) {
    transformOpenCascadeShape(shape, matrix);
    return;
  }
  Vector const x = matrix.xAxis(), y = matrix.yAxis(), z = matrix.zAxis();
  auto const o = matrix.origin();
  try {
    if (square(matrix) && even(matrix)) {
      // The kernel takes the mirror as a negative scale and turns the faces.
      gp_Trsf similarity;
      similarity.SetValues(x.x, y.x, z.x, o.x, x.y, y.y, z.y, o.y, x.z, y.z, z.z, o.z);
      shape = BRepBuilderAPI_Transform(shape, similarity, true).Shape();
      return;
    }
    // Column by column: the images of the three axes, then the origin.
    double const columns[4][3] = {{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}, {o.x, o.y, o.z}};
    gp_GTrsf general;
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 3; ++row) general.SetValue(row + 1, column + 1, columns[column][row]);
    shape = BRepBuilderAPI_GTransform(shape, general, true).Shape();
  } catch (Standard_Failure const&) {
    reports::report(texts::shapeNotTransformed);
  }
}

}  // namespace zol::kx::geometrykernel
