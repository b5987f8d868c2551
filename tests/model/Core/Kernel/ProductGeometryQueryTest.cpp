// Geometric facts that a product answers from its body without drawing: the
// outline of its footprint, the top or bottom height (over a point or
// overall), the distance to another product, and the thickness of a built
// element from its body, its material layers or its quantities.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>


#include "Core/Kernel/KxProject.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Core/Product Extension/KxRelAssociatesMaterial.h"
#include "Data.h"
#include "ExtrudedItems.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxParams.h"
#include "KxReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxGeometricSet.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Material/KxMaterialLayer.h"
#include "Resource/Material/KxMaterialLayerSet.h"
#include "Resource/Material/KxMaterialList.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Quantity/KxQuantityArea.h"
#include "Resource/Quantity/KxQuantityLength.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Shared/Building Elements/KxWall.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using core::kernel::KxProduct;
using resource::geometry::KxRepresentationItem;
using testsupport::boxItem;
using testsupport::TestShapeItem;
using testsupport::translation;
using zol::assert::ScopedRecorder;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
namespace geometricmodel = resource::geometricmodel;
using TopOrBottom = KxProduct::TopOrBottom;

/// A 4 x 2 rectangle extruded by `depth`, its profile placed at `origin` with
/// the given z axis.
std::shared_ptr<geometricmodel::KxExtrudedAreaSolid> extrusion(_3d::Point origin, _3d::Vector axis, double depth) {
  // The box the tests expect shows that the rectangle is centred on `origin`: dimensions 4 and 2
  // reach 2 and 1 to either side of it.
  auto profile = std::make_shared<resource::profile::KxRectangleProfileDef>();
  profile->setXDim(4);
  profile->setYDim(2);
  auto position = std::make_shared<resource::geometry::KxAxis2Placement3D>();
  position->setLocation(std::make_shared<resource::geometry::KxCartesianPoint>(origin));
  position->setAxis(std::make_shared<resource::geometry::KxDirection>(axis));
  // The reference direction must not be parallel to the axis, or the placement has no defined x
  // direction. An axis near z takes world x, which leaves the rectangle unrotated; an axis such as
  // (1, 0, 0) takes world z instead.
  position->setRefDirection(std::make_shared<resource::geometry::KxDirection>(
      std::abs(axis.z) > 0.5 ? _3d::Vector{1, 0, 0} : _3d::Vector{0, 0, 1}));
  // The direction (0, 0, 1) is read in the local system of `position`, so the body grows along
  // `axis` and not necessarily along world z.
  return testsupport::extrusion(profile, {0, 0, 1}, depth, position);
}

/// A face set of the given faces over the given points (1-based indices).
std::shared_ptr<geometricmodel::KxPolygonalFaceSet> faceSet(std::vector<zol::math::_3d::Point> points,
                                                             std::vector<std::vector<std::int64_t>> faces) {
  // Indices are passed on unchecked, so a test can name a point that does not exist and watch how
  // the query under test handles it.
  auto coordinates = std::make_shared<geometricmodel::KxCartesianPointList3D>();
  coordinates->setCoordList(std::move(points));
  auto set = std::make_shared<geometricmodel::KxPolygonalFaceSet>();
  set->setCoordinates(coordinates);
  std::vector<std::shared_ptr<geometricmodel::KxIndexedPolygonalFace>> made;
  for (auto& indices : faces) {
    auto face = std::make_shared<geometricmodel::KxIndexedPolygonalFace>();
    // The loop binds by non-const reference so that each index list can be moved out of the
    // by-value parameter.
    face->setCoordIndex(std::move(indices));
    made.push_back(face);
  }
  set->setFaces(made);
  return set;
}

/// A model with a project whose products are given representations in named
/// sub-contexts.
class ProductGeometry : public ::testing::Test {
protected:
  // The project has to exist before `productWith` runs, because that helper asks it for the
  // sub-context of each representation.
  void SetUp() override { project = model->entityAddNew<core::kernel::KxProject>(); }
  // The current processor is global state. Clearing it here also covers a test that leaves early
  // on a failed ASSERT, so no processor carries over into the next test.
  void TearDown() override { setCurrentComplexGeometryProcessor(nullptr); }

  // Each pair becomes its own representation with a single item, even when an identifier occurs
  // twice, so a product can have two "Body" representations. An empty list gives a product whose
  // shape has no representations.
  template <typename Product>
  std::shared_ptr<Product> productWith(
      std::vector<std::pair<char const*, std::shared_ptr<KxRepresentationItem>>> const& items) {
    auto shape = std::make_shared<resource::representation::KxProductDefinitionShape>();
    std::vector<std::shared_ptr<resource::representation::KxRepresentation>> representations;
    for (auto const& [identifier, item] : items) {
      auto representation = std::make_shared<resource::representation::KxShapeRepresentation>();
      representation->setContextOfItems(project->representationContextGetOrAdd(
          *model, core::kernel::KxProject::ContextType::Model, identifier,
          resource::representation::KxGeometricProjectionEnum::NOTDEFINED));
      representation->setItems({item});
      representations.push_back(representation);
    }
    shape->setRepresentations(representations);
    auto product = model->entityAddNew<Product>();
    product->setRepresentation(shape);
    return product;
  }

  // Created with the fixture, so it is ready when SetUp adds the project to it. Members are
  // destroyed in reverse order, so the `project` pointer is released before this one.
  std::shared_ptr<Data> model = std::make_shared<Data>();
  std::shared_ptr<core::kernel::KxProject> project;
};

/// The box of an outline's points: lower x, lower y, upper x, upper y.
std::array<double, 4> outlineBox(std::vector<_2d::Point> const& outline) {
  // The box starts inside out, so the first point replaces all four values. An empty outline would
  // return these start values, which is why the tests assert that an outline exists before
  // measuring it.
  std::array<double, 4> box{1e300, 1e300, -1e300, -1e300};
  // The braced list is built completely from the old box before it is assigned, so no bound is
  // computed from a half-updated one.
  for (auto const& p : outline) box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x), std::max(box[3], p.y)};
  return box;
}

}  // namespace

TEST_F(ProductGeometry, ProfileOfAFlatExtrusionIsItsPlacedOutline) {
  auto const flat = productWith<shared::buildingelements::KxWall>({{"Body", extrusion({1, 2, 5}, {0, 0, 1}, 3)}});
  auto const outline = flat->getProfile(false);
  ASSERT_TRUE(outline);
  // Four points means that the first corner is not repeated at the end to close the outline.
  EXPECT_EQ(outline->size(), 4u);
  auto const box = outlineBox(*outline);
  // Centre (1, 2) with half sizes 2 and 1 gives x from -1 to 3 and y from 1 to 3. The origin's z
  // of 5 does not matter here: an extrusion's profile only has to lie flat, while a face set needs
  // a face at height zero.
  EXPECT_NEAR(box[0], -1, 1e-9);
  EXPECT_NEAR(box[1], 1, 1e-9);
  EXPECT_NEAR(box[2], 3, 1e-9);
  EXPECT_NEAR(box[3], 3, 1e-9);

  // Standing upright, the profile leaves the plane: no outline from that item.
  auto const upright = productWith<shared::buildingelements::KxWall>({{"Body", extrusion({0, 0, 0}, {1, 0, 0}, 3)}});
  EXPECT_FALSE(upright->getProfile(false));
}

TEST_F(ProductGeometry, ProfileOfAFaceSetIsItsFirstFaceAtZeroHeight) {
  std::vector<zol::math::_3d::Point> const points{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 1}};
  // The first face stands upright; the second lies at z 0; one index names no point.
  auto const grounded =
      productWith<shared::buildingelements::KxWall>({{"Body", faceSet(points, {{1, 2, 5}, {1, 2, 3, 9, 4}})}});
  // Set up after the product is built, so the count below covers the query alone.
  ScopedRecorder recorder;
  auto const outline = grounded->getProfile(false);
  ASSERT_TRUE(outline);
  // Face {1, 2, 5} is passed over because point 5 has z 1. In {1, 2, 3, 9, 4} index 9 exceeds the
  // five points and is dropped, and points 1, 2, 3 and 4 still form the 2 x 1 rectangle.
  EXPECT_EQ(outline->size(), 4u);
  EXPECT_EQ(outlineBox(*outline), (std::array<double, 4>{0, 0, 2, 1}));
  EXPECT_EQ(recorder.reports().size(), 1u) << "the index beyond the points";

  // This face is level too, but at z 1, so no face qualifies and the result is empty; the face is
  // not projected down.
  std::vector<zol::math::_3d::Point> lifted{{0, 0, 1}, {2, 0, 1}, {2, 1, 1}};
  auto const raised = productWith<shared::buildingelements::KxWall>({{"Body", faceSet(lifted, {{1, 2, 3}})}});
  EXPECT_FALSE(raised->getProfile(false));
}

TEST_F(ProductGeometry, FootprintCurveIsTheFallback) {
  auto curve = std::make_shared<resource::geometry::KxPolyline>();
  curve->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}}, true);
  auto set = std::make_shared<geometricmodel::KxGeometricSet>();
  // The point comes before the curve on purpose: the query has to report it, go on and still find
  // the curve. The casts to the base types select which kind of element each entry holds.
  set->setElements({geometricmodel::KxGeometricSetSelect(std::static_pointer_cast<resource::geometry::KxPoint>(
                        std::make_shared<resource::geometry::KxCartesianPoint>(_3d::Point{0, 0, 0}))),
                    geometricmodel::KxGeometricSetSelect(std::static_pointer_cast<resource::geometry::KxCurve>(curve))});
  auto const product = productWith<shared::buildingelements::KxWall>({{"FootPrint", set}});
  {
    // With `false` the footprint is not consulted, so the missing body is the only report. The
    // block ends this recorder before the next one starts its own count.
    ScopedRecorder recorder;
    EXPECT_FALSE(product->getProfile(false));
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, reports::processor::noBodyContext.message);
  }
  ScopedRecorder recorder;
  auto const outline = product->getProfile(true);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outlineBox(*outline), (std::array<double, 4>{0, 0, 3, 2}));
  // The second report is the point in the set, which is not a curve. It does not stop the search,
  // since the outline was still found.
  ASSERT_EQ(recorder.reports().size(), 2u);
  EXPECT_EQ(recorder.reports()[1].message, reports::processor::footprintNotCurve.message);
}

TEST_F(ProductGeometry, TopAtAPointIsTheHighestLoopAroundIt) {
  // A roof of two sloping faces over [0, 4] x [0, 2], the ridge at x 2 and z 3.
  std::vector<zol::math::_3d::Point> const points{{0, 0, 1}, {2, 0, 3}, {2, 2, 3}, {0, 2, 1}, {4, 0, 1}, {4, 2, 1}};
  // The faces share the ridge points 2 and 3. The first covers x from 0 to 2 and the second x from
  // 2 to 4, so each query point below lies inside exactly one loop.
  auto const roof = productWith<shared::buildingelements::KxWall>({{"Body", faceSet(points, {{1, 2, 3, 4}, {2, 5, 6, 3}})}});
  // Each loop counts with its highest point, not its height at the point.
  EXPECT_EQ(roof->topOrBottomAtPoint(TopOrBottom::Top, {1, 1}), 3.0);
  // The loop around (3, 1) has corner heights 1, 1, 3 and 3, so the bottom is 1, although the
  // sloping face itself is at height 2 there.
  EXPECT_EQ(roof->topOrBottomAtPoint(TopOrBottom::Bottom, {3, 1}), 1.0);
  // x 5 is outside both loops; the answer is an empty optional and not a height of zero.
  EXPECT_FALSE(roof->topOrBottomAtPoint(TopOrBottom::Top, {5, 1}));
}

TEST_F(ProductGeometry, TopAndBottomOfGraphicsSpanTheBodyBoxes) {
  auto const product = productWith<shared::buildingelements::KxWall>(
      {{"Body", boxItem({0, 0, 0}, 1, 1, 3)}, {"Body", boxItem({2, 0, -1}, 1, 1, 2)}, {"Axis", boxItem({0, 0, -9}, 1, 1, 1)}});
  // The body boxes span z 0 to 3 and z -1 to 1, so the result combines both. The "Axis" box starts
  // at -9 and would set the bottom if it were counted.
  EXPECT_EQ(product->topOrBottomOfGraphics(TopOrBottom::Bottom), -1.0);
  EXPECT_EQ(product->topOrBottomOfGraphics(TopOrBottom::Top), 3.0);
  // Without any representation there is no box to measure, and the result is empty.
  EXPECT_FALSE(productWith<shared::buildingelements::KxWall>({})->topOrBottomOfGraphics(TopOrBottom::Top));
}

TEST_F(ProductGeometry, DistanceBetweenPlacedProducts) {
  // The distance query needs a current processor. The synchronous one is installed before the
  // first measurement.
  setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  KxParams const params(zol::math::CurveDiscretization{0.01, 8, 64});
  auto const first = productWith<shared::buildingelements::KxWall>({{"Body", boxItem({0, 0, 0}, 1, 1, 1)}});
  auto const second = productWith<shared::buildingelements::KxWall>({{"Body", boxItem({0, 0, 0}, 1, 1, 1)}});
  // Both products have the same unit box in local coordinates, so only the placements separate
  // them: x 5 to 6 against x 8 to 9 leaves a gap of 2. Ignoring the placements would give 0.
  first->setLocalPlacement(translation({5, 0, 0}), nullptr);
  second->setLocalPlacement(translation({8, 0, 0}), nullptr);
  auto const there = first->getDistanceToOtherProduct(params, *second);
  // Asked from the other side as well, because the result must not depend on which product is the
  // caller.
  auto const back = second->getDistanceToOtherProduct(params, *first);
  ASSERT_TRUE(there);
  ASSERT_TRUE(back);
  EXPECT_NEAR(*there, 2.0, 1e-6);
  EXPECT_NEAR(*back, 2.0, 1e-6);

  // Without a processor every pair is reported and nothing is measured.
  setCurrentComplexGeometryProcessor(nullptr);
  // Each product has one item, so there is a single pair and a single report.
  ScopedRecorder recorder;
  EXPECT_FALSE(first->getDistanceToOtherProduct(params, *second));
  EXPECT_EQ(recorder.reports().size(), 1u);
}

TEST_F(ProductGeometry, ThicknessFromBodyLayersOrQuantities) {
  auto layers = std::make_shared<resource::material::KxMaterialLayerSet>();
  for (double thickness : {0.1, 0.2}) {
    auto layer = std::make_shared<resource::material::KxMaterialLayer>();
    layer->setLayerThickness(thickness);
    layers->pushBackMaterialLayers(layer);
  }
  // Links one object to a material through a new relation and returns it, so that the caller can
  // hold it for as long as the thickness is queried.
  auto associate = [&](std::shared_ptr<core::kernel::KxObjectDefinition> const& object,
                       resource::material::KxMaterialSelect const& material) {
    auto relation = model->entityAddNew<core::productextension::KxRelAssociatesMaterial>();
    relation->setRelatingMaterial(material);
    relation->setRelatedObjects({core::kernel::KxDefinitionSelect(object)});
    return relation;
  };
  resource::material::KxMaterialSelect const layerSet(std::static_pointer_cast<resource::material::KxMaterialDefinition>(layers));

  // A slab's body extrusion wins over its layers; a wall has only its layers.
  auto const slab = productWith<shared::buildingelements::KxSlab>({{"Body", extrusion({0, 0, 0}, {0, 0, 1}, 0.25)}});
  // Same body and same layer set as the slab, so a different result can only come from the element
  // type.
  auto const wall = productWith<shared::buildingelements::KxWall>({{"Body", extrusion({0, 0, 0}, {0, 0, 1}, 0.25)}});
  auto const keepSlab = associate(slab, layerSet);
  auto const keepWall = associate(wall, layerSet);
  EXPECT_EQ(slab->thickness(), 0.25);
  // The layers add up: 0.1 + 0.2 is not exactly 0.3 in binary floating point, hence the tolerance.
  // `value_or(0)` turns a missing thickness into a failed check instead of an exception.
  EXPECT_NEAR(wall->thickness().value_or(0), 0.3, 1e-12);

  // Without material: the first length quantity of one of the two names.
  auto const measured = model->entityAddNew<shared::buildingelements::KxWall>();
  auto const quantities = measured->getOrCreatePropertySetDefinition<core::productextension::KxElementQuantity>(*model, "Qto");
  // The first two quantities are decoys: this one has an accepted name but is an area, and the
  // next is a length whose name differs in case.
  auto const area = std::make_shared<resource::quantity::KxQuantityArea>();
  area->setName("Width");
  auto const lower = std::make_shared<resource::quantity::KxQuantityLength>();
  lower->setName("nominalwidth");
  lower->setLengthValue(0.5);
  auto const nominal = std::make_shared<resource::quantity::KxQuantityLength>();
  nominal->setName("NominalWidth");
  nominal->setLengthValue(0.2);
  quantities->setQuantities({area, lower, nominal});
  // The result 0.2 shows that names are matched with case, since "nominalwidth" comes earlier in
  // the list and would have given 0.5.
  EXPECT_EQ(measured->thickness(), 0.2);

  // A material list is reported and passed over; nothing else gives a value.
  auto const listed = model->entityAddNew<shared::buildingelements::KxWall>();
  // This wall has no body, layers or quantities, so once the list is passed over no source is
  // left.
  auto const keepList = associate(listed, resource::material::KxMaterialSelect(std::make_shared<resource::material::KxMaterialList>()));
  ScopedRecorder recorder;
  EXPECT_FALSE(listed->thickness());
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, reports::processor::materialListThickness.message);
}
