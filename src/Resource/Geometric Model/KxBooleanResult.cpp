// KxBooleanResult: two solid operands combined by the solid kernel. A chain of
// differences is cut as one base and a list of tools; unbounded half spaces
// are replaced by finite solids before they reach the kernel; a tool that
// fails is passed over with a report, so one failed cut never makes the item
// vanish.

#include "Resource/Geometric Model/KxBooleanResult.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "FrameworkReportTexts.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/FailedBooleans.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterface.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometric Model/KxManifoldSolidBrep.h"
#include "Resource/Geometric Model/KxPolygonalBoundedHalfSpace.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxPlane.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace {

namespace texts = reports::booleans;
using zol::math::_3d::Extent;
using zol::math::_3d::Matrix;
using ItemPtr = std::shared_ptr<geometry::KxGeometricRepresentationItem>;

/// The caller's parameters with at most 6 minimum and 20 maximum segments per
/// full circle, so that curved operands stay cheap to cut.
KxParams booleanCoarserParams(KxParams const& params) {
  zol::math::CurveDiscretization discretization = params.curveDiscretization();
  discretization.setMinMaxSegmentsOfFullCircle(std::min<std::size_t>(discretization.minSegmentsOfFullCircle(), 6),
                                               std::min<std::size_t>(discretization.maxSegmentsOfFullCircle(), 20));
  return KxParams(params, discretization);
}

bool booleanIsHalfSpace(KxBooleanOperand const& operand) {
  return operand.type() == KxBooleanOperand::Types::HalfSpaceSolid;
}

bool booleanIsFiniteBox(Extent const& box) { return box.isValid() && geometrykernel::isFiniteExtent(box); }

/// The box of the shapes themselves; none when they have none.
std::optional<Extent> booleanBoxOfShapes(std::vector<TopoDS_Shape> const& shapes) {
  Bnd_Box box;
  for (auto const& shape : shapes)
    if (!shape.IsNull()) BRepBndLib::Add(shape, box);
  if (box.IsVoid()) return std::nullopt;
  box.SetGap(0.0);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return Extent({x0, y0, z0}, {x1, y1, z1});
}

double booleanDiagonal(Extent const& box) {
  auto const& low = box.lowerLeft();
  auto const& high = box.upperRight();
  return std::sqrt((high.x - low.x) * (high.x - low.x) + (high.y - low.y) * (high.y - low.y) +
                   (high.z - low.z) * (high.z - low.z));
}

/// Whether a clipping that leaves out face sets and breps passes this tool over.
bool booleanToolLeftOut(KxBooleanOperand const& tool, KxParams const& params) {
  if (!params.skipFaceSetAndBrepClipObjects) return false;
  if (tool.type() == KxBooleanOperand::Types::TessellatedFaceSet) return true;
  return tool.type() == KxBooleanOperand::Types::SolidModel &&
         std::dynamic_pointer_cast<KxManifoldSolidBrep>(tool.SolidModel()) != nullptr;
}

/// The operand holding `item` under the alternative that `operand` has.
KxBooleanOperand booleanOperandHolding(KxBooleanOperand const& operand, ItemPtr const& item) {
  using Types = KxBooleanOperand::Types;
  switch (operand.type()) {
    case Types::BooleanResult: return KxBooleanOperand(std::dynamic_pointer_cast<KxBooleanResult>(item));
    case Types::CsgPrimitive3D: return KxBooleanOperand(std::dynamic_pointer_cast<KxCsgPrimitive3D>(item));
    case Types::HalfSpaceSolid: return KxBooleanOperand(std::dynamic_pointer_cast<KxHalfSpaceSolid>(item));
    case Types::SolidModel: return KxBooleanOperand(std::dynamic_pointer_cast<KxSolidModel>(item));
    case Types::TessellatedFaceSet: return KxBooleanOperand(std::dynamic_pointer_cast<KxTessellatedFaceSet>(item));
    case Types::NotSet: break;
  }
  return {};
}

/// Moves the operand's item; one that other objects share is copied first and
/// the copy is given back to be stored in its place.
std::optional<KxBooleanOperand> booleanMovedOperand(KxBooleanOperand const& operand, Matrix const& matrix) {
  ItemPtr const item = support::booleanOperandItem(operand);
  if (!item) return std::nullopt;
  // An operand that is the result being moved, or one that holds it, is left
  // where it is: copying it would copy the result again, without end.
  if (ItemWalk::underWay(*item, "transform")) {
    ItemWalk::reachedAgain(*item, "transform");
    return std::nullopt;
  }
  // One owner for the select, one for `item`.
  if (item.use_count() <= 2) {
    item->transform(matrix);
    return std::nullopt;
  }
  auto copy = std::dynamic_pointer_cast<geometry::KxGeometricRepresentationItem>(item->deepCopy());
  if (!copy) return std::nullopt;
  copy->transform(matrix);
  return booleanOperandHolding(operand, copy);
}

/// The shapes an operand gives through `call`, less those without a finite
/// box; a kernel failure inside is reported from `site` and gives none, so
/// that the operand is passed over like one without shapes.
template <typename Call>
std::vector<TopoDS_Shape> booleanGuardedShapes(Call&& call, reports::ReportSite const& site) {
  namespace checks = reports::geometrychecks;
  auto shapes = geometrykernel::guardedKernelCall(std::forward<Call>(call), std::vector<TopoDS_Shape>{}, site,
                                                  checks::kernelFailed);
  for (auto& shape : shapes) {
    if (shape.IsNull() || geometrykernel::isSaneShape(shape)) continue;
    reports::report(site, checks::shapeOutOfRange);
    shape.Nullify();
  }
  return shapes;
}

}  // namespace

std::vector<TopoDS_Shape> KxBooleanResult::ocRepresentation(KxParams const& params) const {
  ItemWalk const walk(*this, "ocRepresentation");
  if (!walk) return {};
  switch (Operator().value()) {
    case KxBooleanOperator::DIFFERENCE: return ocRepresentationOfDifference(params);
    case KxBooleanOperator::INTERSECTION: return ocRepresentationOfIntersection(params);
    case KxBooleanOperator::UNION: return ocRepresentationOfUnion(params);
  }
  throw std::runtime_error(std::string(texts::unknownOperator));
}

std::vector<TopoDS_Shape> KxBooleanResult::ocRepresentationOfDifference(KxParams const& params,
                                                                      bool* everyCutLeftWhole) const {
  if (!support::booleanOperandItem(FirstOperand()) || booleanIsHalfSpace(FirstOperand())) {
    reports::report(texts::differenceShapes, texts::firstDifferenceOperand);
    return {};
  }
  if (!support::booleanOperandItem(SecondOperand())) {
    reports::report(texts::differenceShapes, texts::secondDifferenceOperand);
    return {};
  }
  KxParams const coarse = booleanCoarserParams(params);

  // The chain (A - B) - C is cut as base A with the tools C, B. The chain is
  // followed in this loop, so it may be of any length; a first operand that
  // leads back into it, or to a result whose shapes are under way further
  // out, leaves the whole chain without a base.
  std::vector<KxBooleanOperand> tools;
  std::unordered_set<KxBooleanResult const*> chain{this};
  auto current = std::dynamic_pointer_cast<KxBooleanResult const>(shared_from_this());
  while (true) {
    auto const firstItem = support::booleanOperandItem(current->FirstOperand());
    if (!firstItem) return {};
    if (support::booleanOperandItem(current->SecondOperand())) tools.push_back(current->SecondOperand());
    auto const inner = std::dynamic_pointer_cast<KxBooleanResult const>(firstItem);
    if (!inner || inner->Operator().value() != KxBooleanOperator::DIFFERENCE) break;
    if (!chain.insert(inner.get()).second || ItemWalk::underWay(*inner, "ocRepresentation")) {
      ItemWalk::reachedAgain(*inner, "ocRepresentation");
      return {};
    }
    current = inner;
  }
  ItemPtr const base = support::booleanOperandItem(current->FirstOperand());

  std::optional<geometrykernel::KernelBox> shapesBox;
  std::vector<TopoDS_Shape> shapes = booleanGuardedShapes(
      [&] { return base->ocShapesForCut(coarse, shapesBox); }, texts::differenceShapes);
  if (shapes.empty()) return {};
  // A base without a box of its own is measured by its shapes: an empty box
  // must never size a kernel solid.
  std::optional<Extent> const baseBox = [&]() -> std::optional<Extent> {
    auto box = geometrykernel::guardedKernelCall([&] { return base->boundingBox(coarse); }, std::optional<Extent>(),
                                                 texts::differenceShapes, reports::geometrychecks::kernelFailed);
    if (box && booleanIsFiniteBox(*box)) return box;
    return booleanBoxOfShapes(shapes);
  }();

  // The kernel shapes of one tool; none, reported, where it gives none.
  auto const toolOperandsOf = [&](KxBooleanOperand const& tool) {
    ItemPtr const toolItem = support::booleanOperandItem(tool);
    std::optional<geometrykernel::KernelBox> toolBox;
    std::vector<TopoDS_Shape> const toolShapes = booleanGuardedShapes(
        [&]() -> std::vector<TopoDS_Shape> {
          if (auto const* bounded = dynamic_cast<KxPolygonalBoundedHalfSpace const*>(toolItem.get())) {
            if (baseBox && booleanIsFiniteBox(*baseBox))
              return bounded->ocRepresentationForClipping(booleanDiagonal(*baseBox), coarse);
          } else if (auto const* halfSpace = dynamic_cast<KxHalfSpaceSolid const*>(toolItem.get())) {
            if (baseBox) return {limitedHalfSpaceSolid(*baseBox, *halfSpace)};
          } else if (toolItem) {
            return toolItem->ocShapesForCut(coarse, toolBox);
          }
          return {};
        },
        texts::differenceShapes);
    geometrykernel::CutOperands toolOperands;
    for (auto const& shape : toolShapes) toolOperands.add(shape, toolBox);
    if (toolOperands.empty()) reports::report(texts::differenceShapes, texts::toolSkipped);
    return toolOperands;
  };
  auto const argumentsNow = [&] {
    geometrykernel::CutOperands arguments;
    for (auto const& shape : shapes) arguments.add(shape, shapesBox);
    return arguments;
  };

  bool cutAny = false, leftAny = false;
  auto const cutBy = [&](geometrykernel::CutOperands const& arguments, geometrykernel::CutOperands const& toolOperands) {
    TopoDS_Shape const result =
        geometrykernel::cut(arguments, toolOperands, geometrykernel::cutOptions(arguments, toolOperands));
    // A cut that failed, ran out of its budget, was refused or left nothing
    // its tools cannot explain is reported by the kernel; the shapes cut so
    // far stay.
    if (!result.IsNull()) {
      shapes = {result};
      shapesBox.reset();
      cutAny = true;
    } else {
      leftAny = true;
    }
  };
  for (std::size_t next = 0; next < tools.size();) {
    KxBooleanOperand const& tool = tools[next];
    if (booleanToolLeftOut(tool, params)) {
      ++next;
      continue;
    }
    geometrykernel::CutOperands const arguments = argumentsNow();
    if (arguments.empty()) return {};
    // Half spaces that follow one another (a gable wall clipped by both
    // planes of its roof) are cut in one operation: the item less each in
    // turn is the item less all of them, and the kernel pays its fixed cost
    // once. Where that one cut is refused, each is cut alone, as any tool,
    // so that one that fails is passed over and the others still cut.
    std::size_t end = next;
    while (end < tools.size() && booleanIsHalfSpace(tools[end]) && !booleanToolLeftOut(tools[end], params)) ++end;
    if (end - next >= 2) {
      std::vector<geometrykernel::CutOperands> each;
      geometrykernel::CutOperands together;
      for (std::size_t i = next; i < end; ++i) {
        each.push_back(toolOperandsOf(tools[i]));
        for (std::size_t k = 0; k < each.back().shapes.size(); ++k)
          together.add(each.back().shapes[k], each.back().boxes[k]);
      }
      next = end;
      if (together.empty()) continue;
      TopoDS_Shape result;
      {
        geometrykernel::HeldBooleanReports const held;
        result = geometrykernel::cut(arguments, together, geometrykernel::cutOptions(arguments, together));
      }
      if (!result.IsNull()) {
        shapes = {result};
        shapesBox.reset();
        cutAny = true;
        continue;
      }
      for (auto const& toolOperands : each) {
        if (toolOperands.empty()) continue;
        cutBy(argumentsNow(), toolOperands);
      }
      continue;
    }
    ++next;
    geometrykernel::CutOperands const toolOperands = toolOperandsOf(tool);
    if (toolOperands.empty()) continue;
    cutBy(arguments, toolOperands);
  }
  if (everyCutLeftWhole) *everyCutLeftWhole = leftAny && !cutAny;
  return shapes;
}

namespace {

/// The operands' shapes combined pair by pair by `combine`, with the kernel's
/// own options, on the calling thread where a pair holds few flat parts.
template <typename Combine>
std::vector<TopoDS_Shape> booleanPairwise(ItemPtr const& first, ItemPtr const& second, KxParams const& params,
                                          Combine combine, reports::ReportSite const& site, std::string_view failed,
                                          std::string_view null) {
  KxParams const coarse = booleanCoarserParams(params);
  auto const a = booleanGuardedShapes([&] { return first->ocRepresentation(coarse); }, site);
  if (a.empty()) return {};
  auto const b = booleanGuardedShapes([&] { return second->ocRepresentation(coarse); }, site);
  if (b.empty() || b.size() != a.size()) return {};
  std::vector<TopoDS_Shape> result;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].IsNull() || b[i].IsNull()) continue;
    result.push_back(combine(a[i], b[i], geometrykernel::pairOptions(a[i], b[i]), failed, null));
  }
  return result;
}

/// Whether the item gives the kernel a shape that is not null.
bool booleanHasKernelShape(ItemPtr const& item, KxParams const& params) {
  auto const shapes = booleanGuardedShapes([&] { return item->ocRepresentation(params); }, texts::booleanDraw);
  return std::any_of(shapes.begin(), shapes.end(), [](TopoDS_Shape const& shape) { return !shape.IsNull(); });
}

/// Draws a boolean result that gave no face sets because an operand gives the
/// kernel no shape (a swept disk, a geometric set), rather than nothing: a
/// difference draws its first operand whole, uncut; a union both operands, as
/// what a union of them shows; an intersection, which no drawing of the
/// operands stands for, stays undrawn. Each says so. A result whose operands
/// both have shapes was cut away, or its operation failed and reported:
/// nothing more to draw.
void booleanDrawUncombined(KxBooleanResult const& result, KxDrawParams const& params) {
  auto const first = support::booleanOperandItem(result.FirstOperand());
  auto const second = support::booleanOperandItem(result.SecondOperand());
  if (!first || !second || booleanIsHalfSpace(result.FirstOperand())) return;
  KxParams const shapeParams(params);
  // An operand that is the result being drawn, or holds it, reached itself
  // when the result's shapes were made, which reported it: it is not asked
  // again. An operand whose shapes meet items nested too deep stops the
  // drawing here: drawing it whole would meet the same depth again, through
  // a copy of all it holds at every level of the chain.
  std::size_t const refusedBefore = ItemWalk::tooDeepRefusals();
  auto const hasShape = [&](ItemPtr const& item) {
    return !ItemWalk::underWay(*item, "draw") && booleanHasKernelShape(item, shapeParams);
  };
  auto const tooDeep = [&] { return ItemWalk::tooDeepRefusals() != refusedBefore; };
  bool const firstHasShape = hasShape(first);
  if (tooDeep()) return;
  auto const drawnWhole = [&](ItemPtr const& item, std::string_view text) {
    // An operand that is the result being drawn, or holds it, has been
    // reported as reaching itself: nothing of it to draw.
    if (ItemWalk::underWay(*item, "draw")) return;
    reports::report(texts::booleanDraw, std::string(text) + item->className());
    item->draw(params);
  };
  switch (result.Operator().value()) {
    case KxBooleanOperator::DIFFERENCE:
      if (!firstHasShape) drawnWhole(first, texts::differenceOperandDrawnWhole);
      return;
    case KxBooleanOperator::UNION:
      if (booleanIsHalfSpace(result.SecondOperand())) return;
      if (!firstHasShape) {
        drawnWhole(first, texts::unionOperandsDrawnWhole);
        second->draw(params);
      } else if (!hasShape(second)) {
        if (tooDeep()) return;
        first->draw(params);
        drawnWhole(second, texts::unionOperandsDrawnWhole);
      }
      return;
    case KxBooleanOperator::INTERSECTION:
      if (booleanIsHalfSpace(result.SecondOperand())) return;
      if (!firstHasShape) reports::report(texts::booleanDraw, std::string(texts::intersectionNotDrawn) + first->className());
      else if (!hasShape(second) && !tooDeep())
        reports::report(texts::booleanDraw, std::string(texts::intersectionNotDrawn) + second->className());
      return;
  }
}

/// Draws the item a difference every cut of which the kernel refused or
/// failed leaves whole, as that item draws itself (a face set's faces as
/// given): the first operand of the innermost difference of the chain through
/// first operands, which the result's shapes were then those of.
void booleanDrawUncutBase(KxBooleanResult const& result, KxDrawParams const& params) {
  std::unordered_set<KxBooleanResult const*> chain{&result};
  ItemPtr base = support::booleanOperandItem(result.FirstOperand());
  while (auto const inner = std::dynamic_pointer_cast<KxBooleanResult const>(base)) {
    if (inner->Operator().value() != KxBooleanOperator::DIFFERENCE) break;
    if (!chain.insert(inner.get()).second) return;
    base = support::booleanOperandItem(inner->FirstOperand());
  }
  // A base that holds the result being drawn has been reported as reaching
  // itself when the shapes were made: it is not drawn again.
  if (base && !ItemWalk::underWay(*base, "draw")) base->draw(params);
}

}  // namespace

std::optional<std::vector<TopoDS_Shape>> KxBooleanResult::ocShapesToDraw(KxParams const& params) const {
  if (Operator().value() != KxBooleanOperator::DIFFERENCE) return ocRepresentation(params);
  // The walk of ocRepresentation: these are its shapes.
  ItemWalk const walk(*this, "ocRepresentation");
  if (!walk) return std::vector<TopoDS_Shape>{};
  bool everyCutLeftWhole = false;
  auto shapes = ocRepresentationOfDifference(params, &everyCutLeftWhole);
  if (everyCutLeftWhole) return std::nullopt;
  return shapes;
}

std::vector<TopoDS_Shape> KxBooleanResult::ocRepresentationOfIntersection(KxParams const& params) const {
  auto const first = support::booleanOperandItem(FirstOperand());
  if (!first || booleanIsHalfSpace(FirstOperand())) {
    reports::report(texts::intersectionShapes, texts::firstIntersectionOperand);
    return {};
  }
  auto const second = support::booleanOperandItem(SecondOperand());
  if (!second || booleanIsHalfSpace(SecondOperand())) {
    reports::report(texts::intersectionShapes, texts::secondIntersectionOperand);
    return {};
  }
  return booleanPairwise(first, second, params, geometrykernel::common, texts::intersectionShapes,
                         texts::commonFailed, texts::commonNull);
}

std::vector<TopoDS_Shape> KxBooleanResult::ocRepresentationOfUnion(KxParams const& params) const {
  auto const first = support::booleanOperandItem(FirstOperand());
  if (!first || booleanIsHalfSpace(FirstOperand())) {
    reports::report(texts::unionShapes, texts::firstUnionOperand);
    return {};
  }
  auto const second = support::booleanOperandItem(SecondOperand());
  if (!second || booleanIsHalfSpace(SecondOperand())) {
    reports::report(texts::unionShapes, texts::secondUnionOperand);
    return {};
  }
  // A second operand whose shapes are under way (this result, or one that
  // holds it) is left out, with its report: the union is its first operand.
  if (ItemWalk::underWay(*second, "ocRepresentation")) {
    ItemWalk::reachedAgain(*second, "ocRepresentation");
    KxParams const coarse = booleanCoarserParams(params);
    return booleanGuardedShapes([&] { return first->ocRepresentation(coarse); }, texts::unionShapes);
  }
  return booleanPairwise(first, second, params, geometrykernel::fuse, texts::unionShapes, texts::fuseFailed,
                         texts::fuseNull);
}

TopoDS_Shape KxBooleanResult::limitedHalfSpaceSolid(Extent const& box, KxHalfSpaceSolid const& halfSpace) {
  auto const& surface = halfSpace.BaseSurface();
  if (!surface || surface->sortIndexFirst() != geometry::KxPlane::classIndexFirst) return {};
  auto const& position = static_cast<geometry::KxPlane const&>(*surface).Position();
  if (!position) return {};
  Matrix frame = position->placementGet();
  // Turned half a turn about its own x axis, the frame's z axis points into
  // the material.
  if (halfSpace.AgreementFlag()) frame = Matrix::createXRotate(std::numbers::pi) * frame;
  return geometrykernel::limitedHalfSpaceSolid(box, frame);
}

std::vector<TopoDS_Shape> KxBooleanResult::halfSpaceClippingShapes(KxHalfSpaceSolid const& halfSpace,
                                                                   KxBooleanOperand const& firstOperand,
                                                                   KxParams const& params) {
  auto const item = support::booleanOperandItem(firstOperand);
  if (!item) return {};
  auto const box = item->boundingBox(params);
  if (!box || !booleanIsFiniteBox(*box)) return {};
  return halfSpace.ocRepresentationForClipping(booleanDiagonal(*box), params);
}

std::optional<Extent> KxBooleanResult::boundingBox(KxParams const& params) const {
  ItemWalk const walk(*this, "boundingBox");
  if (!walk) return std::nullopt;
  switch (Operator().value()) {
    case KxBooleanOperator::DIFFERENCE: return boundingBoxOfDifference(params);
    case KxBooleanOperator::INTERSECTION: return boundingBoxOfIntersection(params);
    case KxBooleanOperator::UNION: return boundingBoxOfUnion(params);
  }
  throw std::runtime_error(std::string(texts::unknownOperator));
}

std::optional<Extent> KxBooleanResult::boundingBoxOfDifference(KxParams const& params) const {
  auto const first = support::booleanOperandItem(FirstOperand());
  if (!first || booleanIsHalfSpace(FirstOperand())) {
    reports::report(texts::differenceBox, texts::firstDifferenceOperand);
    return std::nullopt;
  }
  if (!support::booleanOperandItem(SecondOperand())) {
    reports::report(texts::differenceBox, texts::secondDifferenceOperand);
    return std::nullopt;
  }
  // The box of (A - B) - C is that of A: a chain of differences is followed
  // in this loop, so that it may be of any length.
  std::unordered_set<KxBooleanResult const*> chain{this};
  ItemPtr base = first;
  while (auto const inner = std::dynamic_pointer_cast<KxBooleanResult const>(base)) {
    if (inner->Operator().value() != KxBooleanOperator::DIFFERENCE) break;
    if (!chain.insert(inner.get()).second || ItemWalk::underWay(*inner, "boundingBox")) {
      ItemWalk::reachedAgain(*inner, "boundingBox");
      return std::nullopt;
    }
    auto next = support::booleanOperandItem(inner->FirstOperand());
    if (!next || booleanIsHalfSpace(inner->FirstOperand())) {
      reports::report(texts::differenceBox, texts::firstDifferenceOperand);
      return std::nullopt;
    }
    if (!support::booleanOperandItem(inner->SecondOperand())) {
      reports::report(texts::differenceBox, texts::secondDifferenceOperand);
      return std::nullopt;
    }
    base = std::move(next);
  }
  return base->boundingBox(params);
}

std::optional<Extent> KxBooleanResult::boundingBoxOfIntersection(KxParams const& params) const {
  auto const first = support::booleanOperandItem(FirstOperand());
  if (!first || booleanIsHalfSpace(FirstOperand())) {
    reports::report(texts::intersectionBox, texts::firstIntersectionOperand);
    return std::nullopt;
  }
  auto const second = support::booleanOperandItem(SecondOperand());
  if (!second || booleanIsHalfSpace(SecondOperand())) {
    reports::report(texts::intersectionBox, texts::secondIntersectionOperand);
    return std::nullopt;
  }
  auto box = first->boundingBox(params);
  auto const other = second->boundingBox(params);
  if (!box || !other) return std::nullopt;
  box->intersectWith(*other);
  // Boxes that do not meet have no common box.
  if (!box->isValid()) return std::nullopt;
  return box;
}

std::optional<Extent> KxBooleanResult::boundingBoxOfUnion(KxParams const& params) const {
  auto const first = support::booleanOperandItem(FirstOperand());
  if (!first || booleanIsHalfSpace(FirstOperand())) {
    reports::report(texts::unionBox, texts::firstUnionOperand);
    return std::nullopt;
  }
  auto const second = support::booleanOperandItem(SecondOperand());
  if (!second || booleanIsHalfSpace(SecondOperand())) {
    reports::report(texts::unionBox, texts::secondUnionOperand);
    return std::nullopt;
  }
  // A second operand being measured (this result, or one that holds it) is
  // left out, with its report: the box is that of the first operand.
  if (ItemWalk::underWay(*second, "boundingBox")) {
    ItemWalk::reachedAgain(*second, "boundingBox");
    return first->boundingBox(params);
  }
  auto box = first->boundingBox(params);
  auto const other = second->boundingBox(params);
  if (!box || !other) return std::nullopt;
  box->uniteWith(*other);
  return box;
}

void KxBooleanResult::draw(KxDrawParams const& params) const {
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) {
    reports::report(texts::booleanDraw, texts::noProcessorForDraw);
    return;
  }
  auto const self = std::dynamic_pointer_cast<KxBooleanResult const>(shared_from_this());
  KxParams const taskParams(params);
  KxBooleanDrawingTask const task(taskParams, self);
  std::unique_ptr<KxComplexGeometryTaskResult> given;
  std::size_t const refusedBefore = ItemWalk::tooDeepRefusals();
  // What the geometry throws (an unknown operator, a mirrored placement)
  // leaves this item out; the host goes on drawing the others.
  try {
    given = processor->process(task);
  } catch (...) {
    geometrykernel::reportStoppedException(texts::booleanDraw);
    return;
  }
  // Entered once the task is done: its copy of this result took this
  // result's level of the walk, and what follows draws the operands, one
  // level deeper.
  ItemWalk const walk(*this, "draw");
  if (!walk) return;
  // A difference the kernel left whole is drawn at once as the item it cuts,
  // not its uncut shapes meshed, which may take minutes (a prism capped by a
  // face of 20,000 jagged corners).
  if (dynamic_cast<KxUncutItemResult const*>(given.get())) {
    booleanDrawUncutBase(*this, params);
    return;
  }
  auto* const result = dynamic_cast<KxPolygonalFaceSetResult*>(given.get());
  if (!result) {
    // A result of another class, from a host's processor: nothing to draw.
    if (given) reports::report(reports::placeditems::unexpectedResultType);
    return;
  }
  if (result->faceSets.empty()) {
    // Shapes that met items nested too deep, which has been reported, are not
    // made up for operand by operand: that would meet the same depth again.
    if (ItemWalk::tooDeepRefusals() == refusedBefore) booleanDrawUncombined(*this, params);
    return;
  }
  auto faceSets = result->faceSets;
  for (auto& faceSet : faceSets) params->polygonalFaceSet(std::move(faceSet));
}

void KxBooleanResult::transform(Matrix const& matrix) {
  ItemWalk const walk(*this, "transform");
  if (!walk) return;
  bool const sameItem = support::booleanOperandItem(SecondOperand()) &&
                        support::booleanOperandItem(FirstOperand()) == support::booleanOperandItem(SecondOperand());
  if (auto moved = booleanMovedOperand(FirstOperand(), matrix)) setFirstOperand(std::move(*moved));
  // One item held by both operands is moved once.
  if (sameItem) {
    setSecondOperand(FirstOperand());
    return;
  }
  if (auto moved = booleanMovedOperand(SecondOperand(), matrix)) setSecondOperand(std::move(*moved));
}

zol::generate::draw::Representation KxBooleanResult::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::CSG};
}

void KxBooleanResult::forEachPresentationStyle(
    std::function<void(presentationappearance::KxPresentationStyle const&)> const& callback) const {
  // The chain of results through their first operands is followed in this
  // loop, so that it may be of any length. A result met again ends it quietly:
  // the styles of an item that reaches itself are those of the rest, and the
  // drawing that asks for them reports the item once, with its shapes.
  std::vector<std::shared_ptr<KxBooleanResult const>> chain{
      std::dynamic_pointer_cast<KxBooleanResult const>(shared_from_this())};
  std::unordered_set<KxBooleanResult const*> met{this};
  ItemPtr base = support::booleanOperandItem(FirstOperand());
  while (auto inner = std::dynamic_pointer_cast<KxBooleanResult const>(base)) {
    if (!met.insert(inner.get()).second) {
      base = nullptr;
      break;
    }
    base = support::booleanOperandItem(inner->FirstOperand());
    chain.push_back(std::move(inner));
  }
  if (base) base->forEachPresentationStyle(callback);
  for (auto result = chain.rbegin(); result != chain.rend(); ++result)
    (*result)->KxRepresentationItem::forEachPresentationStyle(callback);
}

}  // namespace zol::kx::resource::geometricmodel
