#pragma once
// A representation item for tests whose solid-kernel shapes and box are given
// to it, and which draws one polyline from the origin along x: it stands for
// any item class whose own evaluation is not under test. Deep copies (as the
// geometry tasks make them) keep the shapes. Beside it, an item whose shapes
// throw, the box item and the pure translation the geometry query tests place
// such items with.

#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_ConstructionError.hxx>
#include <gp_Pnt.hxx>
#include <TopoDS_Shape.hxx>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/KxVector.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace testsupport {

class TestShapeItem : public zol::kx::resource::geometry::KxVector {
public:
  explicit TestShapeItem(std::vector<TopoDS_Shape> shapes = {}) : m_shapes(std::move(shapes)) {}

  std::vector<TopoDS_Shape> ocRepresentation(zol::kx::KxParams const&) const override { return m_shapes; }

  /// The box of the shapes; none without shapes.
  std::optional<zol::math::_3d::Extent> boundingBox(zol::kx::KxParams const&) const override {
    if (m_shapes.empty()) return std::nullopt;
    Bnd_Box box;
    for (auto const& shape : m_shapes) BRepBndLib::Add(shape, box);
    box.SetGap(0.0);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    return zol::math::_3d::Extent({x0, y0, z0}, {x1, y1, z1});
  }

  void draw(zol::kx::KxDrawParams const& params) const override {
    params->vPolyline(std::vector<zol::math::_3d::Point>{{0, 0, 0}, {1, 0, 0}});
  }

protected:
  std::shared_ptr<zol::kx::KxBase> doAllocateCopy() const override {
    return std::make_shared<TestShapeItem>(m_shapes);
  }

private:
  std::vector<TopoDS_Shape> m_shapes;
};

/// An item whose kernel shapes cannot be had: asking for them throws, as the
/// kernel does when it runs out of memory or fails. Its copies throw alike.
class ThrowingShapeItem : public TestShapeItem {
public:
  enum class Throw { OutOfMemory, KernelFailure };
  explicit ThrowingShapeItem(Throw what) : m_what(what) {}

  std::vector<TopoDS_Shape> ocRepresentation(zol::kx::KxParams const&) const override {
    if (m_what == Throw::OutOfMemory) throw std::bad_alloc();
    throw Standard_ConstructionError("kernel refused");
  }

protected:
  std::shared_ptr<zol::kx::KxBase> doAllocateCopy() const override {
    return std::make_shared<ThrowingShapeItem>(m_what);
  }

private:
  Throw m_what;
};

/// An item holding one axis-aligned box: its corner nearest the origin at
/// `corner`, its sides `dx`, `dy` and `dz` along the axes.
inline std::shared_ptr<TestShapeItem> boxItem(zol::math::_3d::Point corner, double dx, double dy, double dz) {
  return std::make_shared<TestShapeItem>(
      std::vector<TopoDS_Shape>{BRepPrimAPI_MakeBox(gp_Pnt(corner.x, corner.y, corner.z), dx, dy, dz).Shape()});
}

/// The move by `offset` that keeps the axes.
inline zol::math::_3d::Matrix translation(zol::math::_3d::Point offset) { return {offset, {1, 0, 0}, {0, 0, 1}}; }

}  // namespace testsupport
