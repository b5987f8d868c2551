// KxHalfSpaceSolid: the half space as a solid-kernel solid, its clipping form,
// its box and its transformation.

#include "Resource/Geometric Model/KxHalfSpaceSolid.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPoint.h"
#include "Resource/Geometry/KxSurface.h"

namespace zol::kx::resource::geometricmodel {

namespace texts = reports::booleans;

// Turns a plane and an agreement flag into an unbounded kernel solid, and moves that solid by
// moving its plane. The setup step reduces the base surface to a point and a direction into the
// material, and the kernel step builds a face there and picks the side by a test point. A surface
// that is not a plane ends the build with an empty list, whereas a failed kernel step still leaves
// one null shape in it. Callers therefore have to check the shape as well as the list.
KxHalfSpaceSolid::OcRepresentationData::OcRepresentationData(zol::math::_3d::Point point, zol::math::_3d::Vector normal)
    : point(point), normal(normal) {}

std::optional<KxHalfSpaceSolid::OcRepresentationData> KxHalfSpaceSolid::setupOcRepresentationData() const {
  auto const& surface = BaseSurface();
  // Only the plane itself will do: a class derived from it is another surface.
  if (!surface || surface->sortIndexFirst() != geometry::KxPlane::classIndexFirst) {
    reports::report(texts::baseSurfaceNotPlane);
    return std::nullopt;
  }
  // The cast relies on the class index test above, which also rules out a missing surface.
  auto const& plane = static_cast<geometry::KxPlane const&>(*surface);
  auto const& position = plane.Position();
  if (!position) reports::report(texts::planeWithoutPosition);
  // Origin and +z stand in separately, so a position with only an axis still uses the origin, and
  // one with only a location still uses +z.
  zol::math::_3d::Point location{0.0, 0.0, 0.0};
  if (position && position->Location()) location = position->Location()->getPoint();
  zol::math::_3d::Vector direction{0.0, 0.0, 1.0};
  if (position && position->Axis()) {
    auto const ratios = position->Axis()->vectorGet();
    direction = ratios.tryNormalized().value_or(ratios);
  }
  // The plane's normal points away from the material when the flag is set. For a normal of (0, 0,
  // 1), a true flag gives (0, 0, -1), so the material lies below the plane; a false flag keeps it
  // above.
  if (AgreementFlag()) direction = {-direction.x, -direction.y, -direction.z};
  return OcRepresentationData(location, direction);
}

TopoDS_Solid KxHalfSpaceSolid::ocHalfSpaceSolid(zol::math::_3d::Point const& location,
                                                zol::math::_3d::Vector const& direction) const {
  return tryOpenCascadeConstruction<TopoDS_Solid>(
      [&]() {
        // gp_Dir normalizes its input and raises an exception for a zero length, so it is built
        // inside the callable given to the construction helper.
        gp_Pln const plane(gp_Pnt(location.x, location.y, location.z), gp_Dir(direction.x, direction.y, direction.z));
        BRepBuilderAPI_MakeFace face(plane);
        if (!face.IsDone()) return TopoDS_Solid();
        // The kernel keeps the side of the face that holds this point, so it must lie off the
        // plane. Location (0, 0, 5) with direction (0, 0, -1) gives (0, 0, 4), and the solid is
        // everything below z = 5.
        gp_Pnt const inside(location.x + direction.x, location.y + direction.y, location.z + direction.z);
        BRepPrimAPI_MakeHalfSpace halfSpace(face.Face(), inside);
        if (!halfSpace.IsDone()) return TopoDS_Solid();
        return halfSpace.Solid();
      },
      std::string(texts::halfSpaceFailed), std::string(texts::halfSpaceNull));
}

std::vector<TopoDS_Shape> KxHalfSpaceSolid::ocRepresentation(KxParams const&) const {
  // Checked before the setup, so rejected input never reaches the kernel.
  if (!geometryInputIsSane(*this, reports::geometrychecks::halfSpaceShapes)) return {};
  auto const data = setupOcRepresentationData();
  if (!data) return {};
  return {ocHalfSpaceSolid(data->point, data->normal)};
}

// The diameter is unused because an unbounded solid reaches past a cut item of any size; being
// virtual, this lets a derived half space return a finite one.
std::vector<TopoDS_Shape> KxHalfSpaceSolid::ocRepresentationForClipping(double, KxParams const& params) const {
  return ocRepresentation(params);
}

std::optional<zol::math::_3d::Extent> KxHalfSpaceSolid::boundingBox(KxParams const&) const { return std::nullopt; }

void KxHalfSpaceSolid::transformBaseSurface(zol::math::_3d::Matrix const& matrix) {
  // Dereferenced without a test on the next line, which is why transform checks for the surface
  // first.
  auto moved = support::ownMovableCopy(BaseSurface());
  moved->transform(matrix);
  // The setter runs only when a copy was made; a surface that was not shared has already been
  // moved in place.
  if (moved != BaseSurface()) setBaseSurface(std::move(moved));
}

void KxHalfSpaceSolid::transform(zol::math::_3d::Matrix const& matrix) {
  // Leaves before the surface check, so an identity matrix neither copies a shared surface nor
  // reports a missing one.
  if (matrix.isIdentity()) return;
  if (!BaseSurface()) {
    reports::report(texts::halfSpaceTransform);
    return;
  }
  transformBaseSurface(matrix);
}

}  // namespace zol::kx::resource::geometricmodel
