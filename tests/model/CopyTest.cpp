// The copy protocol: deep copies of object graphs, copy settings (GlobalIds,
// target model, reuse predicate, allocator, context mapping, finishing step)
// and shallow copies.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Core/Kernel/KxRelAggregates.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Data.h"
#include "KxCopySettings.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Resource/Utility/KxOwnerHistory.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using core::kernel::KxRelAggregates;
using core::kernel::KxObjectDefinition;
using resource::geometricconstraint::KxLocalPlacement;
using resource::geometricmodel::KxTriangulatedFaceSet;
using resource::geometry::KxBSplineCurveWithKnots;
using resource::geometry::KxCartesianPoint;
using resource::geometry::KxPolyline;
using resource::presentationappearance::KxIndexedTriangleTextureMap;
using resource::presentationappearance::KxStyledItem;
using resource::representation::KxGeometricRepresentationContext;
using resource::representation::KxShapeRepresentation;
using resource::utility::KxOwnerHistory;
using shared::buildingelements::KxSlab;
using shared::buildingelements::KxWall;

std::shared_ptr<KxCartesianPoint> point(double x, double y) {
  auto p = std::make_shared<KxCartesianPoint>();
  // A point in the plane: the third value is filled with 0 and the dimension is given as 2.
  p->setCoordinates(details::FixedPoint{{x, y, 0.0}, 2});
  return p;
}

// A relationship whose parts list holds one wall twice and a slab, all under
// one owner history: the shared objects must be copied once.
struct Aggregation {
  std::shared_ptr<KxOwnerHistory> history = std::make_shared<KxOwnerHistory>();
  std::shared_ptr<KxWall> whole = std::make_shared<KxWall>();
  std::shared_ptr<KxWall> part = std::make_shared<KxWall>();
  std::shared_ptr<KxSlab> slab = std::make_shared<KxSlab>();
  std::shared_ptr<KxRelAggregates> relation = std::make_shared<KxRelAggregates>();

  Aggregation() {
    // The history is no KxRoot and gets no GlobalId, which is why a filled target later counts
    // four roots and, apart from them, one history.
    std::vector<std::shared_ptr<core::kernel::KxRoot>> const roots{whole, part, slab, relation};
    for (auto const& root : roots) {
      root->setGlobalId(zol::Guid::generate());
      root->setOwnerHistory(history);
    }
    whole->setName("whole");
    relation->setRelatingObject(whole);
    // The wall stands at positions 0 and 2 with the slab between them, so a test can compare the
    // two places and also see that the order is kept.
    relation->setRelatedObjects({part, slab, part});
  }
};

// Copies the whole graph from the relationship without settings, then checks three things in turn:
// shared sources give shared copies, values are equal, and inverse attributes link copies to
// copies while the sources keep their own links.
TEST(Copy, DeepCopyCopiesSharedObjectsOnce) {
  Aggregation source;
  auto const copy = std::dynamic_pointer_cast<KxRelAggregates>(source.relation->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, source.relation);
  auto const& parts = copy->RelatedObjects();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_NE(parts[0], source.part);
  EXPECT_EQ(parts[0], parts[2]);  // held twice, copied once
  EXPECT_NE(parts[0], parts[1]);
  auto const whole = std::static_pointer_cast<KxWall>(copy->RelatingObject());
  EXPECT_EQ(whole->Name(), std::optional<std::string>("whole"));
  // Both copies must hold one and the same history copy, as their sources share one history. A
  // separate copy per reference would fail here.
  EXPECT_EQ(whole->OwnerHistory(), copy->OwnerHistory());
  EXPECT_NE(whole->OwnerHistory(), source.history);
  // Without settings, copies keep their GlobalIds and are equal to their sources.
  EXPECT_EQ(copy->GlobalId(), source.relation->GlobalId());
  EXPECT_TRUE(copy->areEqual(*source.relation));
  // Each copy is entered into the inverses of what it refers to.
  EXPECT_EQ(whole->IsDecomposedBy().size(), 1u);
  EXPECT_EQ(whole->IsDecomposedBy().begin()->lock(), copy);
  EXPECT_EQ(std::static_pointer_cast<KxWall>(parts[0])->Decomposes().lock(), copy);
  EXPECT_EQ(source.part->Decomposes().lock(), source.relation);  // the source keeps its own link
}

// Shows what two settings add to a deep copy: new GlobalIds and entry into a target model. The
// settings live in a block of their own, so that whatever they do on destruction is done before
// the target is counted. Passing true to entitiesGet takes in subclasses, which is how walls, slab
// and relationship are counted as KxRoot.
TEST(Copy, SettingsGenerateGlobalIdsAndFillTheTargetModel) {
  Aggregation source;
  auto target = std::make_shared<Data>();
  std::shared_ptr<KxBase> copy;
  {
    KxCopySettings settings;
    settings.m_generateGuids = true;
    settings.m_targetData = target;
    copy = source.relation->deepCopy(settings);
    // A second deep copy with the same settings reuses the mappings.
    EXPECT_EQ(source.whole->deepCopy(settings), std::static_pointer_cast<KxRelAggregates>(copy)->RelatingObject());
  }
  auto const relation = std::static_pointer_cast<KxRelAggregates>(copy);
  EXPECT_NE(relation->GlobalId(), source.relation->GlobalId());
  EXPECT_NE(relation->RelatingObject()->GlobalId(), source.whole->GlobalId());
  // Apart from the GlobalIds the two graphs hold the same values, so the inequality shows that
  // areEqual compares GlobalIds too.
  EXPECT_FALSE(relation->areEqual(*source.relation));
  // relation, whole, part, slab and the owner history: each added once.
  EXPECT_EQ(target->entitiesGet<core::kernel::KxRoot>(true).size(), 4u);
  EXPECT_EQ(target->entitiesGet<KxOwnerHistory>(true).size(), 1u);
  EXPECT_TRUE(target->hasEntity(*relation));
}

TEST(Copy, ObjectsThatReferToEachOtherAreCopiedIntoACycle) {
  auto a = std::make_shared<KxLocalPlacement>();
  auto b = std::make_shared<KxLocalPlacement>();
  a->setPlacementRelTo(b);
  b->setPlacementRelTo(a);
  // The copy starts at b, so copy stands for b and other stands for a.
  auto const copy = std::static_pointer_cast<KxLocalPlacement>(b->deepCopy());
  auto const other = std::static_pointer_cast<KxLocalPlacement>(copy->PlacementRelTo());
  ASSERT_TRUE(other);
  EXPECT_NE(other, a);
  // The way back from a must end at the copy of b that is already begun. Making another copy there
  // would never come to an end.
  EXPECT_EQ(other->PlacementRelTo(), copy);
  EXPECT_TRUE(copy->areEqual(*b));  // the comparison of the cycle terminates
  // The two placements own each other through shared pointers. Clearing one link is enough to free
  // both, and the next line does the same for the two copies.
  a->setPlacementRelTo(nullptr);     // let the sources go
  std::static_pointer_cast<KxLocalPlacement>(copy)->setPlacementRelTo(nullptr);
}

TEST(Copy, ReusePredicateAndAllocator) {
  auto shared = point(1, 2);
  auto line = std::make_shared<KxPolyline>();
  // The same point at both positions makes reuse visible: one copy held twice, or two separate
  // copies.
  line->setPoints(std::vector<std::shared_ptr<KxCartesianPoint>>{shared, shared});

  auto target = std::make_shared<Data>();
  {
    KxCopySettings settings;
    settings.m_targetData = target;
    // Answering false refuses the copy already in the map, so the second reference to the point
    // leads to a new one.
    settings.m_reuseCopy = [](KxBase const&, KxBase const&) { return false; };
    auto const copy = std::static_pointer_cast<KxPolyline>(line->deepCopy(settings));
    ASSERT_EQ(copy->Points().size(), 2u);
    EXPECT_NE(copy->Points()[0], copy->Points()[1]);  // a fresh copy at every reference
    EXPECT_EQ(copy->Points()[1]->Coordinates(), shared->Coordinates());
    EXPECT_EQ(settings.m_copyMap.at(shared.get()), copy->Points()[0]);  // the map keeps the first
  }
  // Both copies of the point are in the target, although the map remembers just the first.
  EXPECT_EQ(target->entitiesGet<KxCartesianPoint>(false).size(), 2u);

  auto const standIn = point(9, 9);
  auto const emptyTarget = std::make_shared<Data>();
  {
    KxCopySettings settings;
    settings.m_targetData = emptyTarget;
    // A non-null result is used in place of a new object. Null leaves the source to the normal
    // copying, which is why the polyline itself is still copied and added to the target.
    settings.m_allocator = [&](KxBase const& source) -> std::shared_ptr<KxBase> {
      return source.isOfClass<KxCartesianPoint>() ? standIn : nullptr;
    };
    auto const copy = std::static_pointer_cast<KxPolyline>(line->deepCopy(settings));
    EXPECT_EQ(copy->Points(), (std::vector<std::shared_ptr<KxCartesianPoint>>{standIn, standIn}));
  }
  EXPECT_EQ(standIn->Coordinates().values[0], 9.0);  // never assigned
  // An object supplied by the allocator is used as it is: it neither takes the source's values nor
  // enters the target model.
  EXPECT_FALSE(emptyTarget->hasEntity(*standIn));
  EXPECT_EQ(emptyTarget->entitiesGet<KxPolyline>(false).size(), 1u);
}

TEST(Copy, AStandInOfTheWrongClassIsRefused) {
  // Has to exist before the copy runs, since it collects the reports made during its lifetime.
  zol::assert::ScopedRecorder recorder;
  auto line = std::make_shared<KxPolyline>();
  line->setPoints(std::vector<std::shared_ptr<KxCartesianPoint>>{point(0, 0), point(1, 0)});
  KxCopySettings settings;
  settings.m_allocator = [](KxBase const& source) -> std::shared_ptr<KxBase> {
    return source.isOfClass<KxCartesianPoint>() ? std::make_shared<KxWall>() : nullptr;
  };
  auto const copy = std::static_pointer_cast<KxPolyline>(line->deepCopy(settings));
  EXPECT_EQ(copy->Points(), (std::vector<std::shared_ptr<KxCartesianPoint>>{nullptr, nullptr}));
  EXPECT_EQ(recorder.reports().size(), 2u);
}

TEST(Copy, ContextsMapOntoEqualContextsOfTheTarget) {
  auto source = std::make_shared<Data>();
  auto target = std::make_shared<Data>();
  auto sourceContext = source->entityAddNew<KxGeometricRepresentationContext>();
  sourceContext->setContextType("Model");
  auto targetContext = target->entityAddNew<KxGeometricRepresentationContext>();
  targetContext->setContextType("Model");
  auto representation = source->entityAddNew<KxShapeRepresentation>();
  representation->setContextOfItems(sourceContext);

  KxCopySettings settings;
  settings.m_targetData = target;
  // Takes the target first and the source second, and must run before the deep copy: it enters
  // pairs of equal contexts in the copy map, where the copy then finds the target's context. Both
  // contexts here have the type "Model", which makes them equal.
  settings.initiateCopiedEntities(*target, *source);
  auto const copy = std::static_pointer_cast<KxShapeRepresentation>(representation->deepCopy(settings));
  EXPECT_EQ(copy->ContextOfItems(), targetContext);
  EXPECT_EQ(target->entitiesGet<KxGeometricRepresentationContext>(true).size(), 1u);

  KxCopySettings unchanged;
  auto const empty = std::make_shared<Data>();
  unchanged.initiateCopiedEntities(*empty, *source);
  // The empty model offers no context to pair with, so nothing is entered in the map.
  EXPECT_TRUE(unchanged.m_copyMap.empty());
}

// The style and the texture map refer to the face set, not the other way round, so following the
// forward attributes of the face set never reaches them. The finishing step goes through the
// inverse attributes instead, which is why these are filled and asserted first.
TEST(Copy, FinishingStepCopiesStylesAndTexturesIntoTheTarget) {
  auto faces = std::make_shared<KxTriangulatedFaceSet>();
  auto styled = std::make_shared<KxStyledItem>();
  styled->setItem(faces);
  styled->updateInverseAttributes();
  auto texture = std::make_shared<KxIndexedTriangleTextureMap>();
  texture->setMappedTo(faces);
  texture->updateInverseAttributes();
  ASSERT_EQ(faces->StyledByItem().lock(), styled);
  ASSERT_EQ(faces->HasTextures().size(), 1u);

  auto target = std::make_shared<Data>();
  std::shared_ptr<KxBase> copy;
  {
    KxCopySettings settings;
    settings.m_targetData = target;
    copy = faces->deepCopy(settings);
    // While the settings are alive the styles are not there yet. They are copied when the settings
    // are destroyed at the end of this block, so code that needs them has to wait until then.
    EXPECT_TRUE(target->entitiesGet<KxStyledItem>(false).empty());
  }
  auto const styledCopies = target->entitiesGet<KxStyledItem>(false);
  ASSERT_EQ(styledCopies.size(), 1u);
  // The copied style points to the copied face set, so the finishing step used the same mapping as
  // the main copy.
  EXPECT_EQ(styledCopies[0]->Item(), copy);
  auto const textureCopies = target->entitiesGet<KxIndexedTriangleTextureMap>(false);
  ASSERT_EQ(textureCopies.size(), 1u);
  EXPECT_EQ(textureCopies[0]->MappedTo(), copy);

  // Without a target model nothing else is copied.
  auto const plain = faces->deepCopy();
  EXPECT_TRUE(std::static_pointer_cast<KxTriangulatedFaceSet>(plain)->StyledByItem().expired());
}

// Numbers, texts and GlobalIds are taken over, while references to other entities are left out:
// the control points come back as an empty list and the owner history as null. No other object is
// copied.
TEST(Copy, ShallowCopyTakesValuesOnly) {
  auto curve = std::make_shared<KxBSplineCurveWithKnots>();
  curve->setDegree(3);
  curve->setControlPointsList({point(0, 0), point(1, 1)});
  curve->setKnots({0.0, 1.0});
  curve->setKnotMultiplicities({4, 4});
  auto const copy = std::static_pointer_cast<KxBSplineCurveWithKnots>(curve->shallowCopy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Degree(), 3);
  EXPECT_EQ(copy->Knots(), curve->Knots());
  EXPECT_EQ(copy->KnotMultiplicities(), curve->KnotMultiplicities());
  EXPECT_TRUE(copy->ControlPointsList().empty());

  auto wall = std::make_shared<KxWall>();
  wall->setGlobalId(zol::Guid::generate());
  wall->setName("w");
  wall->setOwnerHistory(std::make_shared<KxOwnerHistory>());
  auto const wallCopy = std::static_pointer_cast<KxWall>(wall->shallowCopy());
  EXPECT_EQ(wallCopy->GlobalId(), wall->GlobalId());
  EXPECT_EQ(wallCopy->Name(), wall->Name());
  EXPECT_EQ(wallCopy->OwnerHistory(), nullptr);
}

}  // namespace
