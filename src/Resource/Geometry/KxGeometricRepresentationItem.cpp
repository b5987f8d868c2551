#include "Resource/Geometry/KxGeometricRepresentationItem.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "Resource/Geometry/GeometryReportTexts.h"

namespace zol::kx::resource::geometry {
namespace {
// Sums one global property over the item's shapes; a shape without that
// property adds nothing. Shapes the kernel fails to make count as none.
template <typename Measure>
std::optional<double> sumOverShapesOfGeometricItem(KxGeometricRepresentationItem const& item, KxParams const& params,
                                                   Measure measure, reports::ReportSite const& site) {
  namespace texts = reports::geometrychecks;
  auto const shapes = geometrykernel::guardedKernelCall([&] { return item.ocRepresentation(params); },
                                                        std::vector<TopoDS_Shape>{}, site, texts::kernelFailed);
  // An item without any kernel shape has no such property, not a zero one.
  if (std::all_of(shapes.begin(), shapes.end(), [](TopoDS_Shape const& shape) { return shape.IsNull(); }))
    return std::nullopt;
  double sum = 0.0;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    // Measuring a shape with numbers gone astray may never end.
    if (!geometrykernel::isSaneShape(shape)) {
      reports::report(site, texts::shapeOutOfRange);
      continue;
    }
    sum += geometrykernel::guardedKernelCall(
        [&] {
          GProp_GProps props;
          measure(shape, props);
          return props.Mass();
        },
        0.0, site, texts::kernelFailed);
  }
  return sum;
}
}  // namespace

std::optional<zol::math::_2d::Extent> KxGeometricRepresentationItem::planarBox(KxParams const&) const {
  reports::reportForType(reports::items::planarBox, reports::items::planarBoxMessage, typeid(*this));
  return std::nullopt;
}

std::optional<double> KxGeometricRepresentationItem::getNetArea(KxParams const& params) const {
  return sumOverShapesOfGeometricItem(
      *this, params,
      [](TopoDS_Shape const& shape, GProp_GProps& props) { BRepGProp::SurfaceProperties(shape, props, false, false); },
      reports::geometrychecks::netArea);
}

std::optional<double> KxGeometricRepresentationItem::getVolume(KxParams const& params) const {
  return sumOverShapesOfGeometricItem(
      *this, params,
      // Only solids enclose a volume: an open shell's surface integral is a
      // number, not its volume. The kernel starts the frame it is given
      // afresh, so each solid is measured on its own and added.
      [](TopoDS_Shape const& shape, GProp_GProps& props) {
        for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next()) {
          GProp_GProps solid;
          BRepGProp::VolumeProperties(solids.Current(), solid, false, false, false);
          props.Add(solid);
        }
      },
      reports::geometrychecks::volume);
}

}  // namespace zol::kx::resource::geometry
