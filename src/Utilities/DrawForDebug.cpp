/*
 * Turns one model object into drawing calls by letting it accept a visitor, whose overloads choose
 * a picture for the kinds that have none of their own. Containers and carriers pass the visitor
 * on: a product representation to its representations, a representation to its items, a half space
 * to its base surface, a plane to its position, so one call may end in many drawings. Axis crosses
 * and points are built from temporary cones and spheres. The parameters, and through them the sink
 * with its current transformation, are shared by the whole walk.
 */
#include "Utilities/DrawForDebug.h"

#include <numbers>

#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "KxVisitor.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometric Model/KxRightCircularCone.h"
#include "Resource/Geometric Model/KxSphere.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPlacement.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Representation/KxProductRepresentation.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Utilities/UtilitiesReportTexts.h"
#include "zol/Generate/Draw/DrawInterface.h"
#include "zol/Generate/Draw/Material.h"

namespace zol::kx::utilities {

namespace {

namespace _3d = zol::math::_3d;
using namespace zol::kx::resource;
using SurfaceDrawType = zol::generate::draw::DrawInterfaceBase::SurfaceDrawType;

void drawItem(KxDrawParams const& params, std::shared_ptr<geometry::KxRepresentationItem> item) {
  static_cast<KxDrawInterface&>(params).drawRepresentationItem(std::move(item), params, SurfaceDrawType::Surface);
}

/// Three cones per axis at most, each 0.2 long, beyond a gap of 0.03; the axes
/// told apart by colour where the sink takes materials and by length always.
void drawAxisCross(KxDrawParams const& params, _3d::Matrix const& matrix) {
  // The parameters convert to the sink they carry, so transformations set here apply to the cones
  // drawn below.
  KxDrawInterface& sink = params;
  // The pointer form of the cast yields null for a sink without materials, where a reference cast
  // would throw.
  auto* const materials = dynamic_cast<zol::generate::draw::DrawInterface*>(&sink);
  sink.vTransformationMultiply(matrix, zol::math::Pre);
  struct Axis {
    _3d::Vector gap;
    _3d::Matrix turn;
    zol::generate::draw::Color colour;
    int cones;
  };
  double const quarter = std::numbers::pi / 2;
  // A cone points along its local z, so each turn carries z onto the axis in question: +90 degrees
  // about y sends (0, 0, 1) to (1, 0, 0), and -90 degrees about x sends it to (0, 1, 0). The turn
  // about z leaves that direction alone.
  Axis const axes[] = {
      {{0.03, 0, 0}, _3d::Matrix::createYRotate(quarter), {1, 0, 0}, 1},
      {{0, 0.03, 0}, _3d::Matrix::createXRotate(-quarter), {0, 1, 0}, 2},
      {{0, 0, 0.03}, _3d::Matrix::createZRotate(quarter), {0, 0, 1}, 3},
  };
  for (auto const& axis : axes) {
    // Gap, turn and steps belong to one axis; without the saved transformation the y axis would
    // start from the shifted and turned x axis.
    SavedTransformation const saved(sink);
    // The gap comes before the turn because it is given in the unturned axes of the cross.
    sink.vTransformationTranslate(axis.gap, zol::math::Pre);
    sink.vTransformationMultiply(axis.turn, zol::math::Pre);
    if (materials) {
      auto material = std::make_shared<zol::generate::draw::Material>();
      material->setSurfaceColor(axis.colour);
      materials->setMaterial(std::move(material));
    }
    for (int i = 0; i < axis.cones; ++i) {
      // The step runs along the turned local z and adds up over the loop: the three cones of the z
      // axis start at 0.03, 0.23 and 0.43.
      if (i > 0) sink.vTransformationTranslate(_3d::Vector{0, 0, 0.2}, zol::math::Pre);
      auto cone = std::make_shared<geometricmodel::KxRightCircularCone>();
      cone->setHeight(0.2);
      cone->setBottomRadius(0.03);
      cone->setPosition(std::make_shared<geometry::KxAxis2Placement3D>(_3d::Matrix()));
      drawItem(KxDrawParams(params, sink), std::move(cone));
    }
  }
}

class DrawVisitor : public KxVisitorBase {
public:
  DrawVisitor(KxDrawParams const& params, double size) : m_params(&params), m_size(size) {}

  using KxVisitorBase::visit;

  bool visit(geometricmodel::KxBooleanResult const& object) override {
    auto const processor = getCurrentComplexGeometryProcessor();
    if (!processor) {
      reports::report(reports::utilities::debugDrawWithoutProcessor);
      return true;
    }
    // The task takes a shared pointer, so one must already own the object; shared_from_this throws
    // std::bad_weak_ptr otherwise.
    KxExplicitGeometryTask const task(KxParams(*m_params),
                                      std::static_pointer_cast<geometricmodel::KxBooleanResult const>(
                                          object.shared_from_this()));
    auto result = processor->processAndCast<KxPolygonalFaceSetResult>(task);
    // Without a result nothing is drawn. The face sets are moved out, as the result is not used
    // again.
    if (result)
      for (auto& faceSet : result->faceSets) (*m_params)->polygonalFaceSet(std::move(faceSet));
    return false;
  }
  bool visit(geometry::KxCartesianPoint const& object) override {
    zol::math::_3d::Matrix placed;
    placed.setOrigin(object.getPoint());
    auto sphere = std::make_shared<geometricmodel::KxSphere>();
    sphere->setRadius(m_size);
    sphere->setPosition(std::make_shared<geometry::KxAxis2Placement3D>(placed));
    static_cast<KxDrawInterface&>(*m_params)
        .drawRepresentationItem(std::move(sphere), *m_params,
                                zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Surface);
    return false;
  }
  bool visit(geometry::KxDirection const&) override { return false; }
  bool visit(geometricmodel::KxHalfSpaceSolid const& object) override {
    if (object.BaseSurface()) object.BaseSurface()->accept(*this);
    return false;
  }
  bool visit(geometricconstraint::KxLocalPlacement const&) override {
    drawAxisCross(*m_params, zol::math::_3d::Matrix());
    return false;
  }
  bool visit(geometry::KxPlacement const& object) override {
    drawAxisCross(*m_params, object.transformationGet());
    return false;
  }
  bool visit(geometry::KxPlane const& object) override {
    if (object.Position()) object.Position()->accept(*this);
    return false;
  }
  bool visit(representation::KxProductRepresentation const& object) override {
    for (auto const& entry : object.Representations())
      if (entry) entry->accept(*this);
    return false;
  }
  bool visit(representation::KxRepresentation const& object) override {
    for (auto const& item : object.Items())
      if (item) item->accept(*this);
    return false;
  }
  bool visit(geometry::KxRepresentationItem const& object) override {
    object.draw(*m_params);
    return false;
  }

private:
  // A plain pointer is enough: the visitor lives on the stack of drawForDebug, and the parameters
  // outlive it.
  KxDrawParams const* m_params;
  double m_size;
};

}  // namespace

void drawForDebug(KxDrawParams const& params, KxBase const& object, double size) {
  DrawVisitor visitor(params, size);
  object.accept(visitor);
}

}  // namespace zol::kx::utilities
