#include "Resource/Geometry/KxGeometricRepresentationItem.h"

#include <typeinfo>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include "Resource/Geometry/GeometryReportTexts.h"


namespace zol::kx::resource::geometry {
namespace {
// Sums one global property over the item's shapes; a shape without that
// property adds nothing.
template <typename Measure>
std::optional<double> sumOverShapesOfGeometricItem(std::vector<TopoDS_Shape> const& shapes, Measure measure) {
  if (shapes.empty()) return std::nullopt;
  double sum = 0.0;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    GProp_GProps props;
    measure(shape, props);
    sum += props.Mass();
  }
  return sum;
}
}  // namespace

std::optional<zol::math::_2d::Extent> KxGeometricRepresentationItem::planarBox(KxParams const&) const {
  reports::reportForType(reports::items::planarBox, reports::items::planarBoxMessage, typeid(*this));
  return std::nullopt;
}

std::optional<double> KxGeometricRepresentationItem::getNetArea(KxParams const& params) const {
  return sumOverShapesOfGeometricItem(ocRepresentation(params), [](TopoDS_Shape const& shape, GProp_GProps& props) {
    BRepGProp::SurfaceProperties(shape, props, false, false);
  });
}

std::optional<double> KxGeometricRepresentationItem::getVolume(KxParams const& params) const {
  return sumOverShapesOfGeometricItem(ocRepresentation(params), [](TopoDS_Shape const& shape, GProp_GProps& props) {
    BRepGProp::VolumeProperties(shape, props, false, false, false);
  });
}

}  // namespace zol::kx::resource::geometry
