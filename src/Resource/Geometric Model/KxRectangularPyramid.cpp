/*
 * Turns two base lengths and a height into a pyramid whose apex stands over the middle of its
 * base, as a drawn face set, a bounding box or a kernel solid. Each of these three paths starts
 * with geometryInputIsSane, then reads the lengths through ValidXYLengthsHeight and ends without a
 * result when one of them fails. The shape is laid out from the local origin, and Position is
 * applied last.
 */
#include "Resource/Geometric Model/KxRectangularPyramid.h"

#include <stdexcept>
#include <string>

#include <BRepPrimAPI_MakeWedge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;

KxRectangularPyramid::ValidXYLengthsHeight::ValidXYLengthsHeight(double x, double y, double height) {
  double const tolerance = zol::math::Epsilon::current().point();
  // The three checks run without stopping at the first failure, so two bad lengths give two
  // reports in one go.
  XLength = solidsupport::strictlyPositiveOrReported(x, tolerance, rs::pyramidLengths, rs::pyramidX);
  YLength = solidsupport::strictlyPositiveOrReported(y, tolerance, rs::pyramidLengths, rs::pyramidY);
  Height = solidsupport::strictlyPositiveOrReported(height, tolerance, rs::pyramidLengths, rs::pyramidHeight);
}

std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> KxRectangularPyramid::buildFaceSet() const {
  ValidXYLengthsHeight const lengths(XLength(), YLength(), Height());
  if (!lengths.valid()) return std::nullopt;
  double const x = *lengths.XLength, y = *lengths.YLength, h = *lengths.Height;
  zol::generate::draw::PolygonalFaceSetOpenGL faceSet;
  faceSet.points = {{0, 0, 0}, {x, 0, 0}, {0, y, 0}, {x, y, 0}, {x / 2, y / 2, h}};
  // The indices run counter-clockwise seen from outside: 0, 4, 2 gives a normal towards negative
  // x. Reordering the points above means renumbering the faces.
  faceSet.faces = {{{0, 4, 2}, {}}, {{1, 3, 4}, {}}, {{0, 1, 4}, {}}, {{2, 4, 3}, {}}, {{0, 2, 3, 1}, {}}};
  return faceSet;
}

void KxRectangularPyramid::draw(KxDrawParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveDraw)) return;
  if (auto faceSet = buildFaceSet()) drawPlacedFaceSet(params, std::move(*faceSet));
}

std::optional<zol::math::_3d::Extent> KxRectangularPyramid::boundingBox(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveBox)) return std::nullopt;
  ValidXYLengthsHeight const lengths(XLength(), YLength(), Height());
  if (!lengths.valid()) return std::nullopt;
  // The apex lies over the base, so it widens the box in z alone.
  return placedExtent(zol::math::_3d::Extent({0, 0, 0}, {*lengths.XLength, *lengths.YLength, *lengths.Height}));
}

std::vector<TopoDS_Shape> KxRectangularPyramid::ocRepresentation(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveShapes)) return {};
  ValidXYLengthsHeight const lengths(XLength(), YLength(), Height());
  if (!lengths.valid()) return {};
  std::function<TopoDS_Shape()> construction = [this, &lengths]() -> TopoDS_Shape {
    if (!lengths.YLength) throw std::runtime_error(std::string(rs::validY));
    if (!lengths.Height) throw std::runtime_error(std::string(rs::validHeight));
    if (!lengths.XLength) throw std::runtime_error(std::string(rs::validX));
    double const x = *lengths.XLength, y = *lengths.YLength, h = *lengths.Height;
    // The wedge's own x runs along global y, its y along global z and its z
    // along global x; its top face shrinks to the apex.
    zol::math::_3d::Matrix const axes({0, 0, 0}, zol::math::_3d::Vector::yAxis(), zol::math::_3d::Vector::xAxis());
    // With X 4, Y 2 and Height 3 the wedge measures 2 by 3 by 4 along its own axes, and its top
    // runs from 1 to 1 and from 2 to 2, a single point: globally (2, 1, 3).
    BRepPrimAPI_MakeWedge wedge(createGpAx2(axes), y, h, x, y / 2, x / 2, y / 2, x / 2);
    TopoDS_Shape shape = wedge.Solid();
    transformOpenCascadeShape(shape, validPosition());
    return shape;
  };
  return {
      tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::wedgeFailed), std::string(rs::wedgeNull))};
}

// Nothing is checked here; a factor that makes a length zero or negative shows up when the lengths
// are next validated.
void KxRectangularPyramid::scaleLengths(double sx, double sy, double sz) {
  setXLength(XLength() * sx);
  setYLength(YLength() * sy);
  setHeight(Height() * sz);
}

}  // namespace zol::kx::resource::geometricmodel
