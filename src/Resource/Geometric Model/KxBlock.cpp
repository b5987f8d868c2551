/*
 * Turns three side lengths and a placement into faces to draw, an extent and a kernel solid. Each
 * of these requests first checks the block's input, then reads the lengths anew through
 * ValidXYZLengths, and gives nothing when either step refuses. The local origin is a corner of the
 * box, not its centre. The placement comes last for the faces and the extent, while the kernel box
 * is built directly in the placed axes.
 */
#include "Resource/Geometric Model/KxBlock.h"

#include <stdexcept>
#include <string>

#include <BRepPrimAPI_MakeBox.hxx>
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

KxBlock::ValidXYZLengths::ValidXYZLengths(double x, double y, double z) {
  double const tolerance = zol::math::Epsilon::current().distance();
  // There is no early exit between the three: with X = 0 and Y = -1 both are reported in one pass
  // and stay empty, so valid() is false.
  XLength = solidsupport::strictlyPositiveOrReported(x, tolerance, rs::blockLengths, rs::blockX);
  YLength = solidsupport::strictlyPositiveOrReported(y, tolerance, rs::blockLengths, rs::blockY);
  ZLength = solidsupport::strictlyPositiveOrReported(z, tolerance, rs::blockLengths, rs::blockZ);
}

std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> KxBlock::buildFaceSet() const {
  ValidXYZLengths const lengths(XLength(), YLength(), ZLength());
  if (!lengths.valid()) return std::nullopt;
  double const x = *lengths.XLength, y = *lengths.YLength, z = *lengths.ZLength;
  zol::generate::draw::PolygonalFaceSetOpenGL faceSet;
  faceSet.points = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
  // Points 0 to 3 are the bottom ring, 4 to 7 the same corners raised by z. The order in a face
  // sets its outer side: 3, 2, 1 runs along +x, then -y, so the normal is -z, out of the bottom.
  faceSet.faces = {{{3, 2, 1, 0}, {}}, {{0, 1, 5, 4}, {}}, {{1, 2, 6, 5}, {}},
                   {{2, 3, 7, 6}, {}}, {{3, 0, 4, 7}, {}}, {{4, 5, 6, 7}, {}}};
  return faceSet;
}

void KxBlock::draw(KxDrawParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveDraw)) return;
  if (auto faceSet = buildFaceSet()) drawPlacedFaceSet(params, std::move(*faceSet));
}

std::optional<zol::math::_3d::Extent> KxBlock::boundingBox(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveBox)) return std::nullopt;
  ValidXYZLengths const lengths(XLength(), YLength(), ZLength());
  if (!lengths.valid()) return std::nullopt;
  return placedExtent(zol::math::_3d::Extent({0, 0, 0}, {*lengths.XLength, *lengths.YLength, *lengths.ZLength}));
}

std::vector<TopoDS_Shape> KxBlock::ocRepresentation(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveShapes)) return {};
  ValidXYZLengths const lengths(XLength(), YLength(), ZLength());
  if (!lengths.valid()) return {};
  std::function<TopoDS_Shape()> construction = [this, &lengths]() -> TopoDS_Shape {
    if (!lengths.ZLength) throw std::runtime_error(std::string(rs::validZ));
    if (!lengths.YLength) throw std::runtime_error(std::string(rs::validY));
    if (!lengths.XLength) throw std::runtime_error(std::string(rs::validX));
    BRepPrimAPI_MakeBox box(createGpAx2(validPosition()), *lengths.XLength, *lengths.YLength, *lengths.ZLength);
    return box.Solid();
  };
  return {tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::boxFailed), std::string(rs::boxNull))};
}

void KxBlock::scaleLengths(double sx, double sy, double sz) {
  // The products are not checked here: a length of 2 scaled by 0 is passed on as 0, and the next
  // draw, box or shape request refuses it.
  setXLength(XLength() * sx);
  setYLength(YLength() * sy);
  setZLength(ZLength() * sz);
}

}  // namespace zol::kx::resource::geometricmodel
