// Representation contexts of a project made on demand, true north, the
// context queries of representations and product representations, removing
// representations and shape models with their inverse sides, the storey a
// product stands on, the contexts of a type's maps, and the loops and bounds
// made from plain points.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxTypeProduct.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSite.h"
#include "Core/Product Extension/KxSpace.h"
#include "Data.h"
#include "KxReportTexts.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometry/KxVector.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Profile/KxRectangleHollowProfileDef.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeAspect.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Resource/Topology/KxFaceOuterBound.h"
#include "Resource/Topology/KxPolyLoop.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using namespace zol::kx::resource::representation;
using core::kernel::KxProject;
using core::kernel::KxRelAggregates;
using core::productextension::KxBuilding;
using core::productextension::KxBuildingStorey;
using resource::geometry::KxAxis2Placement3D;
using resource::geometry::KxCartesianPoint;
using resource::geometry::KxDirection;
using ContextType = KxProject::ContextType;
using zol::assert::ScopedRecorder;

namespace {

// Passing true makes the query take in subclasses as well, which the counts in the tests rely on:
// one context with one sub-context counts as 2 under KxGeometricRepresentationContext, because the
// sub-context class derives from it.
template <typename T>
std::size_t countOf(Data& data) {
  return data.entitiesGet<T>(true).size();
}

// A fresh model holding nothing but its project, so that every count in a test starts from a known
// state. The order of the two members matters: members are initialised as declared, and project is
// created through data, so data must come first.
struct ProjectModel {
  std::shared_ptr<Data> data = std::make_shared<Data>();
  std::shared_ptr<KxProject> project = data->entityAddNew<KxProject>();
};

}  // namespace

// --- Contexts made on demand ---------------------------------------------------------

TEST(RepresentationContext, MadeOnceAndFoundAfterwards) {
  ProjectModel model;
  auto& project = *model.project;
  // The plain getter only looks. It answers null when nothing matches and adds nothing, so the
  // call below starts from a project without contexts.
  EXPECT_EQ(project.representationContextGet(ContextType::Model, "Body"), nullptr);

  // NOTDEFINED leaves the view open, and the method then derives it from the context type. That is
  // why the sub-context reads MODEL_VIEW further down although no view was named here.
  auto const body = project.representationContextGetOrAdd(*model.data, ContextType::Model, "Body",
                                                          KxGeometricProjectionEnum::NOTDEFINED);
  ASSERT_TRUE(body);
  auto const parent = body->ParentContext();
  ASSERT_TRUE(parent);
  ASSERT_TRUE(project.RepresentationContexts());
  // Only the top-level context goes into the project's own list. The sub-context is reached
  // through its parent, so listing it here too would make the project hold it twice.
  EXPECT_EQ(*project.RepresentationContexts(), std::vector<std::shared_ptr<KxRepresentationContext>>{parent});
  EXPECT_EQ(parent->ContextType(), "Model");
  EXPECT_EQ(parent->CoordinateSpaceDimension(), 3);
  // Exact comparison is right here, since the value is stored and read back without arithmetic and
  // both sides are the same double.
  EXPECT_EQ(parent->Precision(), 1e-5);
  EXPECT_EQ(parent->data(), model.data);
  // The coordinate system is a select, so the placement has to be fetched through its alternative;
  // a null here would mean that the select is unset or holds another kind of placement.
  auto const& origin = parent->WorldCoordinateSystem().Axis2Placement3D();
  ASSERT_TRUE(origin);
  ASSERT_TRUE(origin->Location());
  EXPECT_TRUE(model.data->hasEntity(*origin->Location()));  // every object made joins the model
  EXPECT_EQ(body->ContextType(), "Model");
  EXPECT_EQ(body->ContextIdentifier(), "Body");
  EXPECT_EQ(body->TargetView(), KxGeometricProjectionEnum::MODEL_VIEW);
  // The inverse side of ParentContext, filled without any further call by the test.
  EXPECT_EQ(parent->HasSubContexts().size(), 1u);
  // The parent and the Body sub-context make 2. The counts of placements and points after it show
  // that just one origin was made, for the parent, and that the sub-context brought none of its
  // own.
  EXPECT_EQ(countOf<KxGeometricRepresentationContext>(*model.data), 2u);
  EXPECT_EQ(countOf<KxAxis2Placement3D>(*model.data), 1u);
  EXPECT_EQ(countOf<KxCartesianPoint>(*model.data), 1u);

  // A second call finds both; another identifier adds only a sub-context.
  EXPECT_EQ(project.representationContextGetOrAdd(*model.data, ContextType::Model, "Body",
                                                  KxGeometricProjectionEnum::SECTION_VIEW),
            body);
  // After the repeated call, the string form and the enumerated form of the getter must reach the
  // same object. The repeated call asked for SECTION_VIEW, yet it returned the existing
  // sub-context: type and identifier decide the match, and the view plays no part in it.
  EXPECT_EQ(project.representationContextGet(ContextType::Model, "Body"), body);
  EXPECT_EQ(project.representationContextGet(KxProject::ModelContextIdentifier::Body), body);
  EXPECT_EQ(countOf<KxGeometricRepresentationContext>(*model.data), 2u);
  // With a view given explicitly, the derivation from the context type is skipped, so SECTION_VIEW
  // is kept even though the parent is a Model context.
  auto const axis = project.representationContextGetOrAdd(*model.data, ContextType::Model, "Axis",
                                                          KxGeometricProjectionEnum::SECTION_VIEW);
  EXPECT_EQ(axis->ParentContext(), parent);
  EXPECT_EQ(axis->TargetView(), KxGeometricProjectionEnum::SECTION_VIEW);
  // Parent, Body and Axis make 3, while the project's list still has a single entry because both
  // sub-contexts share the one parent.
  EXPECT_EQ(countOf<KxGeometricRepresentationContext>(*model.data), 3u);
  EXPECT_EQ(project.RepresentationContexts()->size(), 1u);
}

// Pins the fallback used when the caller names no view: Model gives a 3D parent and MODEL_VIEW,
// Plan gives a 2D parent and PLAN_VIEW. NotDefined has no view to derive, so the sub-context keeps
// NOTDEFINED, a report is raised, and the contexts are still made, with dimension 3.
TEST(RepresentationContext, TargetViewOfEachContextType) {
  struct Case {
    ContextType type;
    std::int64_t dimension;
    KxGeometricProjectionEnum::Enum view;
    // True where the call must raise exactly one report; for the other rows even a single report
    // is a failure.
    bool reported;
  };
  Case const cases[] = {
      {ContextType::Model, 3, KxGeometricProjectionEnum::MODEL_VIEW, false},
      {ContextType::Plan, 2, KxGeometricProjectionEnum::PLAN_VIEW, false},
      {ContextType::NotDefined, 3, KxGeometricProjectionEnum::NOTDEFINED, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each row gets its own model and its own recorder, so contexts and reports of one row cannot
    // influence the next.
    ProjectModel model;
    // The recorder has to exist before the call below, as it gathers the reports raised while it
    // is in scope.
    ScopedRecorder recorder;
    auto const sub = model.project->representationContextGetOrAdd(*model.data, c.type, "Annotation",
                                                                 KxGeometricProjectionEnum::NOTDEFINED);
    EXPECT_EQ(sub->TargetView(), c.view);
    EXPECT_EQ(sub->ParentContext()->CoordinateSpaceDimension(), c.dimension);
    if (c.reported) {
      // ASSERT rather than EXPECT, because the next lines index the first report and would read
      // past the end of an empty list.
      ASSERT_EQ(recorder.reports().size(), 1u);
      EXPECT_EQ(recorder.reports()[0].message, reports::contexts::targetViewNotDefined.message);
      EXPECT_EQ(recorder.reports()[0].function, reports::contexts::targetViewNotDefined.site.function);
    } else {
      EXPECT_TRUE(recorder.reports().empty());
    }
  }
}

// Only the first context of a type is searched.
TEST(RepresentationContext, OnlyTheFirstContextOfATypeIsSearched) {
  ProjectModel model;
  auto const first = model.data->entityAddNew<KxGeometricRepresentationContext>();
  auto const second = model.data->entityAddNew<KxGeometricRepresentationContext>();
  // Both contexts carry the same type, so the type alone cannot tell them apart and their order
  // decides which one is looked at.
  first->setContextType("Model");
  second->setContextType("Model");
  auto const sub = model.data->entityAddNew<KxGeometricRepresentationSubContext>();
  sub->setContextIdentifier("Body");
  // The only Body hangs under the second context, the one the search is expected to pass over.
  sub->setParentContext(second);
  model.project->setRepresentationContexts(std::vector<std::shared_ptr<KxRepresentationContext>>{first, second});
  // Null although a Body sub-context exists in the model: the search settles on first, finds no
  // Body below it and does not go on to second.
  EXPECT_EQ(model.project->representationContextGet(ContextType::Model, "Body"), nullptr);
  // The adding form follows the same search, so it does not reuse the Body under second. It makes
  // another one below first, and the model then holds two sub-contexts with the same identifier
  // under different parents.
  auto const made = model.project->representationContextGetOrAdd(*model.data, ContextType::Model, "Body",
                                                                KxGeometricProjectionEnum::NOTDEFINED);
  EXPECT_EQ(made->ParentContext(), first);
}

// --- True north ------------------------------------------------------------------------

TEST(RepresentationContext, TrueNorthAlongEachAxis) {
  // The angle is measured from the positive Y axis and grows towards positive X, as atan2(x, y)
  // would give it: (0, 1) is 0, (1, 0) is a quarter turn, (-1, 0) is minus a quarter turn. The
  // length of the direction does not count, so (0, -2) is a plain half turn.
  struct Case {
    zol::math::_2d::Vector direction;
    double angle;
  };
  double const quarter = std::numbers::pi / 2.0;
  Case const cases[] = {
      {{0.0, 1.0}, 0.0}, {{1.0, 0.0}, quarter}, {{-1.0, 0.0}, -quarter}, {{0.0, -2.0}, std::numbers::pi}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.angle);
    ProjectModel model;
    // A project without any context already answers with angle 0, so callers can read true north
    // before anything has been set.
    EXPECT_EQ(model.project->getTrueNorth().value(), 0.0);
    model.project->setTrueNorth(*model.data, c.direction);
    EXPECT_NEAR(model.project->getTrueNorth().value(), c.angle, 1e-12);
    // The angle form gives the same direction back.
    model.project->setTrueNorth(*model.data, zol::unit::doubleUnit<zol::unit::Radian>(c.angle));
    // Magnitudes are compared because a half turn can come back as pi or as -pi: the sine of the
    // rounded pi is a tiny residue instead of zero, and the sign of that residue picks the side.
    EXPECT_NEAR(std::abs(model.project->getTrueNorth().value()), std::abs(c.angle), 1e-12);
    // One model context with its body sub-context; the directions belong to the model.
    ASSERT_EQ(model.project->RepresentationContexts()->size(), 1u);
    // The project's list is typed for the general context class, which has no TrueNorth. The
    // static cast does no check of its own; it holds because the only entry was made by
    // setTrueNorth as a geometric context.
    auto const context = std::static_pointer_cast<KxGeometricRepresentationContext>(model.project->RepresentationContexts()->front());
    ASSERT_TRUE(context->TrueNorth());
    // The direction has to be an entity of the model and not just an object the context points to.
    EXPECT_TRUE(model.data->hasEntity(*context->TrueNorth()));
    EXPECT_NE(model.project->representationContextGet(KxProject::ModelContextIdentifier::Body), nullptr);
  }
}

// --- Representations and their contexts --------------------------------------------------

TEST(RepresentationContext, ClassificationOfIdentifierAndType) {
  using Id = zol::generate::draw::Representation::Identifier;
  using Type = zol::generate::draw::Representation::Type;
  // A row gives the two texts, what they classify to, and whether the representation takes part in
  // clipping. The texts are optional because an unset text behaves differently from one that is
  // merely unknown.
  struct Case {
    std::optional<std::string> identifier, type;
    Id id;
    Type kind;
    bool clipping;
  };
  // Several rules meet in these rows. Letter case is ignored, so BODY and BREP match. Nothing is
  // trimmed or normalised: a leading blank or a hyphen makes the identifier Unknown while the type
  // is still recognised. If either text is unset, both results are Unknown. Clipping follows the
  // identifier text alone: Body without a type classifies as Unknown and is still used in
  // clipping, whereas BodyFallBack is recognised and is not.
  Case const cases[] = {
      {"Body", "SweptSolid", Id::Body, Type::SweptSolid, true},
      {"BODY", "BREP", Id::Body, Type::Brep, true},
      {"FootPrint", "Curve2D", Id::FootPrint, Type::Curve2D, false},
      {"Axis", "Curve", Id::Axis, Type::Curve, false},
      {"Body", std::nullopt, Id::Unknown, Type::Unknown, true},
      {std::nullopt, "SweptSolid", Id::Unknown, Type::Unknown, false},
      {" Body", "Brep", Id::Unknown, Type::Brep, false},
      {"Body-FallBack", "Brep", Id::Unknown, Type::Brep, false},
      {"BodyFallBack", "Brep", Id::BodyFallBack, Type::Brep, false},
      {"CoG", "MappedRepresentation", Id::Unknown, Type::MappedRepresentation, false},
      {"", "", Id::Unknown, Type::Unknown, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.identifier.value_or("(unset)") + " " + c.type.value_or("(unset)"));
    // A representation outside any model and without a context is enough, since the classification
    // reads only its two texts.
    KxShapeRepresentation representation;
    representation.setRepresentationIdentifier(c.identifier);
    representation.setRepresentationType(c.type);
    EXPECT_EQ(representation.representation().identifier, c.id);
    EXPECT_EQ(representation.representation().type, c.kind);
    EXPECT_EQ(representation.shouldBeUsedInClipping(), c.clipping);
  }
}

// Looks at the two searches over a list of representations: by predicate, which returns the first
// accepted context, and by context, which returns every representation that uses it. All objects
// live outside a model, so the links between them are all that counts.
TEST(RepresentationContext, ProductRepresentationFindsContextsAndRepresentations) {
  auto const body = std::make_shared<KxGeometricRepresentationSubContext>();
  auto const axis = std::make_shared<KxGeometricRepresentationSubContext>();
  auto const lookalike = std::make_shared<KxGeometricRepresentationSubContext>();  // equal to body, another object
  auto const first = std::make_shared<KxShapeRepresentation>();
  auto const second = std::make_shared<KxShapeRepresentation>();
  auto const third = std::make_shared<KxShapeRepresentation>();
  first->setContextOfItems(axis);
  second->setContextOfItems(body);
  third->setContextOfItems(body);
  auto const shape = std::make_shared<KxProductDefinitionShape>();
  // The null entry in the middle must be skipped by both searches. Neither the predicate nor the
  // result lists may ever see it.
  shape->setRepresentations({first, nullptr, second, third});

  // Records the order of the questions. Raw pointers suffice, because the shared pointers above
  // outlive the vector.
  std::vector<KxRepresentationContext const*> asked;
  auto const found = shape->getRepresentationContexts([&](auto const& context) {
    asked.push_back(context.get());
    return context == body;
  });
  EXPECT_EQ(found, body);
  // The predicate refuses axis and accepts body, and the search ends there. The third
  // representation shares the body context, so a further question would show up as a second body
  // entry in this list.
  EXPECT_EQ(asked, (std::vector<KxRepresentationContext const*>{axis.get(), body.get()}));  // third not asked
  // An empty std::function would throw when called, so the method has to notice it beforehand and
  // answer null.
  EXPECT_EQ(shape->getRepresentationContexts({}), nullptr);
  // A single representation offers the same query and puts its own context to the predicate.
  EXPECT_EQ(first->getRepresentationContexts([](auto const&) { return true; }), axis);

  // Every match is returned, in the order of the list.
  EXPECT_EQ(shape->getRepresentationsFromContext(body), (std::vector<std::shared_ptr<KxRepresentation>>{second, third}));
  // Contexts are compared by object identity. lookalike has the same attribute values as body, yet
  // no representation refers to it, so the result is empty.
  EXPECT_TRUE(shape->getRepresentationsFromContext(lookalike).empty());
  KxProductDefinitionShape const& constShape = *shape;
  EXPECT_EQ(constShape.getRepresentationsFromContext(axis).size(), 1u);
}

// Erasing a representation leaves no inverse naming the product
// representation; one the list does not hold keeps its own link.
TEST(RepresentationContext, ErasedRepresentationsLeaveNoDanglingInverse) {
  auto const representation = std::make_shared<KxShapeRepresentation>();
  auto const other = std::make_shared<KxShapeRepresentation>();
  auto const shape = std::make_shared<KxProductDefinitionShape>();
  auto const otherShape = std::make_shared<KxProductDefinitionShape>();
  // The same representation is listed twice, with a null entry besides, to show how duplicates and
  // gaps are treated when one value is erased.
  shape->setRepresentations({representation, other, representation, nullptr});
  otherShape->pushBackRepresentations(other);
  // Two entries in the list still give one inverse entry, so the inverse counts product
  // representations and not occurrences.
  ASSERT_EQ(representation->OfProductRepresentation().size(), 1u);

  // One call removes both occurrences. Were one left behind, the list would still name a
  // representation whose inverse no longer names the shape.
  shape->eraseRepresentations(representation);
  // Erasing a given representation leaves the null entry alone; it goes only when null itself is
  // the value to erase.
  EXPECT_EQ(shape->Representations(), (std::vector<std::shared_ptr<KxRepresentation>>{other, nullptr}));
  EXPECT_TRUE(representation->OfProductRepresentation().empty());

  otherShape->eraseRepresentations(representation);  // not held there: nothing to let go
  shape->eraseRepresentations(nullptr);              // the empty entries only
  EXPECT_EQ(shape->Representations(), std::vector<std::shared_ptr<KxRepresentation>>{other});
  // The two counted here are shape and otherShape. Neither erasing another representation nor
  // erasing the empty entries has touched these links.
  EXPECT_EQ(other->OfProductRepresentation().size(), 2u);
}

// A representation can be listed by several aspects but points back to just one of them. Removal
// therefore has to check whether that back link names the aspect letting go before clearing it.
TEST(RepresentationContext, ShapeAspectLetsGoOnlyOfWhatItHolds) {
  auto const first = std::make_shared<KxShapeAspect>();
  auto const second = std::make_shared<KxShapeAspect>();
  auto const model = std::make_shared<KxShapeRepresentation>();
  auto const shape = std::make_shared<KxProductDefinitionShape>();
  first->pushBackShapeRepresentations(model);
  second->pushBackShapeRepresentations(model);  // the last claim wins
  // The back link is weak, so it has to be locked before it can be compared; the aspects are kept
  // alive by the test itself.
  EXPECT_EQ(model->OfShapeAspect().lock(), second);
  // The representation leaves the list of first, but its back link names second by now. Clearing
  // it unconditionally would cut off an aspect that still holds the representation.
  first->eraseShapeRepresentations(model);
  EXPECT_TRUE(first->ShapeRepresentations().empty());
  EXPECT_EQ(model->OfShapeAspect().lock(), second);  // the other aspect's link stays

  // Setting the select also enters the aspect in the shape's HasShapeAspects, and clearing it has
  // to take that entry out again.
  first->setPartOfProductDefinitionShape(KxProductRepresentationSelect(shape));
  EXPECT_EQ(shape->HasShapeAspects().size(), 1u);
  first->clearPartOfProductDefinitionShape();
  EXPECT_TRUE(shape->HasShapeAspects().empty());
  EXPECT_EQ(first->PartOfProductDefinitionShape().type(), KxProductRepresentationSelect::Types::NotSet);
  // Clearing a second time must be harmless, with no old shape left to detach from.
  first->clearPartOfProductDefinitionShape();
  EXPECT_EQ(first->PartOfProductDefinitionShape().type(), KxProductRepresentationSelect::Types::NotSet);
}

// --- Storeys -------------------------------------------------------------------------------

namespace {

// Builds one level of a decomposition tree; calls are chained to get deeper trees.
void aggregate(std::shared_ptr<core::kernel::KxObjectDefinition> whole,
               std::vector<std::shared_ptr<core::kernel::KxObjectDefinition>> parts) {
  auto const relation = std::make_shared<KxRelAggregates>();
  relation->setRelatingObject(std::move(whole));
  relation->setRelatedObjects(std::move(parts));
  // Without an owner the relation would die at the end of this function and the parts would lose
  // their whole. The static list keeps the relations until the program ends, so they outlast the
  // test that made them.
  static std::vector<std::shared_ptr<KxRelAggregates>> kept;  // the parts hold their relations weakly
  kept.push_back(relation);
}

// Places an element in a spatial structure, which is a different relation from being a part of it.
// The caller supplies the list that owns the relation, so it is released together with the test's
// other objects and has to be declared there before the first call.
void contain(std::shared_ptr<core::productextension::KxSpatialElement> structure, std::shared_ptr<core::kernel::KxProduct> element,
             std::vector<std::shared_ptr<KxBase>>& keep) {
  auto const relation = std::make_shared<core::productextension::KxRelContainedInSpatialStructure>();
  relation->setRelatingStructure(std::move(structure));
  relation->insertRelatedElements(std::move(element));
  keep.push_back(relation);
}

}  // namespace

TEST(RepresentationContext, StoreyAProductStandsOn) {
  using namespace core::productextension;
  // Owns the containment relations for the whole test; the queries below run through them.
  std::vector<std::shared_ptr<KxBase>> keep;
  auto const site = std::make_shared<KxSite>();
  auto const building = std::make_shared<KxBuilding>();
  auto const storey = std::make_shared<KxBuildingStorey>();
  auto const space = std::make_shared<KxSpace>();
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  auto const wallInSpace = std::make_shared<shared::buildingelements::KxWall>();
  auto const wallInBuilding = std::make_shared<shared::buildingelements::KxWall>();
  auto const opening = std::make_shared<KxOpeningElement>();
  // The three calls chain site, building, storey and space. The walls are then contained at three
  // different levels, so that the search has to climb a different distance for each.
  aggregate(site, {building});
  aggregate(building, {storey});
  aggregate(storey, {space});
  contain(storey, wall, keep);
  contain(space, wallInSpace, keep);
  contain(building, wallInBuilding, keep);
  // The opening is neither contained nor aggregated anywhere. Its sole tie to the building is the
  // wall it cuts.
  auto const voids = std::make_shared<KxRelVoidsElement>();
  voids->setRelatingBuildingElement(wall);
  voids->setRelatedOpeningElement(opening);

  // Each of these four takes another way to the same storey: the space as its part, the wall by
  // containment, the second wall from its space up to the storey, and the opening through the wall
  // it voids.
  EXPECT_EQ(space->getStoreyContainedIn(), storey);
  EXPECT_EQ(wall->getStoreyContainedIn(), storey);
  EXPECT_EQ(wallInSpace->getStoreyContainedIn(), storey);
  EXPECT_EQ(opening->getStoreyContainedIn(), storey);
  // The search goes upwards only. Above this wall are the building and the site, and the storey
  // below the building is not considered.
  EXPECT_EQ(wallInBuilding->getStoreyContainedIn(), nullptr);
  EXPECT_EQ(storey->getStoreyContainedIn(), nullptr);  // not its own storey
  EXPECT_EQ(building->getStoreyContainedIn(), nullptr);
}

TEST(RepresentationContext, StoreysOfABuildingByElevation) {
  auto const building = std::make_shared<KxBuilding>();
  auto const high = std::make_shared<KxBuildingStorey>();
  auto const unset = std::make_shared<KxBuildingStorey>();
  auto const ground = std::make_shared<KxBuildingStorey>();
  auto const alsoGround = std::make_shared<KxBuildingStorey>();
  auto const deeper = std::make_shared<KxBuildingStorey>();
  // A space placed directly under the building serves two ends: it must be filtered out because it
  // is no storey, and it carries a storey one level further down that must not be found.
  auto const part = std::make_shared<core::productextension::KxSpace>();
  high->setElevation(3.0);
  ground->setElevation(0.0);
  alsoGround->setElevation(0.0);
  // The parts are deliberately out of order: 3.0 comes first, then a storey without elevation,
  // then the two at 0.0. Sorted, the unset one leads, the two equal ones keep the order given
  // here, and 3.0 is last.
  aggregate(building, {high, unset, part, ground, alsoGround});
  aggregate(part, {deeper});  // only the building's own parts count
  EXPECT_EQ(building->storiesGet(), (std::vector<std::shared_ptr<KxBuildingStorey>>{unset, ground, alsoGround, high}));
}

// --- Types and constructors ------------------------------------------------------------

TEST(RepresentationContext, TypeProductsNameTheirOccurrenceAndContexts) {
  // The word Type is dropped wherever it stands in the class name: after the prefix in
  // IfcTypeProduct, at the end in IfcWallType.
  EXPECT_EQ(core::kernel::KxTypeProduct().classNameWithoutType(), "IfcProduct");
  EXPECT_EQ(shared::buildingelements::KxWallType().classNameWithoutType(), "IfcWall");

  ProjectModel model;
  auto const body = model.project->representationContextGetOrAdd(*model.data, ContextType::Model, "Body",
                                                                KxGeometricProjectionEnum::NOTDEFINED);
  auto const plan = model.project->representationContextGetOrAdd(*model.data, ContextType::Plan, "Annotation",
                                                                KxGeometricProjectionEnum::NOTDEFINED);
  // Builds a wall type with one map whose representation sits in the given context. The
  // representation is handed back along with the type, so that it stays alive while the type is
  // being queried.
  auto const typeWith = [](std::shared_ptr<KxRepresentationContext> context) {
    auto representation = std::make_shared<KxShapeRepresentation>();
    representation->setContextOfItems(std::move(context));
    auto map = std::make_shared<resource::geometry::KxRepresentationMap>();
    map->setMappedRepresentation(representation);
    auto type = std::make_shared<shared::buildingelements::KxWallType>();
    type->setRepresentationMaps(std::vector<std::shared_ptr<resource::geometry::KxRepresentationMap>>{map});
    return std::pair(type, representation);
  };
  auto const [solid, solidRepresentation] = typeWith(body);
  auto const [flat, flatRepresentation] = typeWith(plan);
  // This sub-context has no parent and no context type, so nothing tells whether it is flat or
  // spatial, and both questions about it have to be answered with no.
  auto const [orphan, orphanRepresentation] = typeWith(std::make_shared<KxGeometricRepresentationSubContext>());
  // The answer follows from the context of the mapped representation: the Body one lies below a
  // Model context and counts as 3D, the Annotation one lies below a Plan context and counts as 2D.
  EXPECT_TRUE(solid->has3dGeometricContext());
  EXPECT_FALSE(solid->has2dGeometricContext());
  EXPECT_TRUE(flat->has2dGeometricContext());
  EXPECT_FALSE(orphan->has2dGeometricContext() || orphan->has3dGeometricContext());
  // For a type the query goes over its maps to their representations and puts each context to the
  // predicate. With nothing accepted the result is null.
  EXPECT_EQ(solid->getRepresentationContexts([](auto const&) { return true; }), body);
  EXPECT_EQ(solid->getRepresentationContexts([](auto const&) { return false; }), nullptr);
}

TEST(RepresentationContext, LoopsAndBoundsFromPlainPoints) {
  using namespace resource::topology;
  // The four corners of a unit square. The first is not repeated at the end, and the loop does not
  // add it, so the polygon has 4 points and not 5.
  std::vector<zol::math::_2d::Point> const square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  KxPolyLoop const loop(square);
  ASSERT_EQ(loop.Polygon().size(), 4u);
  // Every corner gets a point object of its own.
  EXPECT_NE(loop.Polygon()[0], loop.Polygon()[1]);
  // Points given in the plane stay two-dimensional and are not padded with a zero height.
  EXPECT_EQ(loop.Polygon()[2]->Coordinates().dimension, 2u);
  EXPECT_EQ(loop.Polygon()[2]->Coordinates().values[0], 1.0);
  EXPECT_EQ(loop.Polygon()[2]->Coordinates().values[1], 1.0);
  EXPECT_TRUE(KxPolyLoop(std::vector<zol::math::_2d::Point>{}).Polygon().empty());

  // The bound builds the loop itself from the points, and the second argument becomes its
  // orientation. The third point has a height of 2, unlike the others, so a lost or shared z value
  // would be noticed.
  KxFaceOuterBound const bound(std::vector<zol::math::_3d::Point>{{0, 0, 1}, {1, 0, 1}, {0, 1, 2}}, false);
  EXPECT_FALSE(bound.Orientation());
  // Bound is declared with a more general loop class, so the cast also checks that a polygon loop
  // was made.
  auto const boundLoop = std::dynamic_pointer_cast<KxPolyLoop>(bound.Bound());
  ASSERT_TRUE(boundLoop);
  ASSERT_EQ(boundLoop->Polygon().size(), 3u);
  EXPECT_EQ(boundLoop->Polygon()[2]->Coordinates().values[2], 2.0);

  // A default placement refers to no other placement, and its select is NotSet instead of holding
  // an empty placement.
  resource::geometricconstraint::KxLocalPlacement const placement;
  EXPECT_EQ(placement.PlacementRelTo(), nullptr);
  EXPECT_EQ(placement.RelativePlacement().type(), resource::geometry::KxAxis2Placement::Types::NotSet);

  using Length = resource::measure::KxPositiveLengthMeasure;
  resource::profile::KxRectangleHollowProfileDef::ProfileData const plain(Length(1.0), Length(2.0), Length(0.1),
                                                                          std::nullopt, std::nullopt);
  // The value comes back as it was passed: 2.0 in, 2.0 out, so a caller has to halve a full
  // dimension beforehand.
  EXPECT_EQ(plain.halfYDim.value(), 2.0);
  EXPECT_FALSE(plain.innerFilletRadius || plain.outerFilletRadius);
  resource::geometricmodel::KxHalfSpaceSolid::OcRepresentationData const half({1, 2, 3}, {0, 0, 1});
  EXPECT_EQ(half.point.z, 3.0);
  EXPECT_EQ(half.normal.z, 1.0);
}

// A product's contexts come from its own representations, else from its
// type's maps; its body items are those of the representations in the
// project's body sub-context.
TEST(RepresentationContext, ProductContextsAndBodyItems) {
  ProjectModel model;
  auto const body = model.project->representationContextGetOrAdd(*model.data, ContextType::Model, "Body",
                                                                KxGeometricProjectionEnum::NOTDEFINED);
  auto const axis = model.project->representationContextGetOrAdd(*model.data, ContextType::Model, "Axis",
                                                                KxGeometricProjectionEnum::NOTDEFINED);
  auto const inContext = [](std::shared_ptr<KxRepresentationContext> context,
                            std::vector<std::shared_ptr<resource::geometry::KxRepresentationItem>> items) {
    auto representation = std::make_shared<KxShapeRepresentation>();
    representation->setContextOfItems(std::move(context));
    representation->setItems(std::move(items));
    return representation;
  };
  // Vectors serve as items because the queries compare only the identity of the items and never
  // look at their geometry.
  auto const first = std::make_shared<resource::geometry::KxVector>();
  auto const second = std::make_shared<resource::geometry::KxVector>();
  auto const line = std::make_shared<resource::geometry::KxVector>();
  auto const shape = std::make_shared<KxProductDefinitionShape>();
  // The axis representation stands first, so a search that simply took the first one would return
  // the wrong item. The item first occurs in both body representations.
  shape->setRepresentations({inContext(axis, {line}), inContext(body, {first, second}), inContext(body, {first})});
  // The wall is created through the model because the body sub-context is looked up in the
  // project, which can only be reached from there.
  auto const wall = model.data->entityAddNew<shared::buildingelements::KxWall>();
  EXPECT_TRUE(wall->getBodyRepresentationItems().empty()) << "no representation";
  wall->setRepresentation(shape);
  using Items = std::vector<resource::geometry::KxRepresentationItem const*>;
  // Items are gathered representation by representation in list order: two from the first body
  // representation, one from the next. The shared item appears twice since duplicates are not
  // removed, and line is left out because its context is the axis.
  EXPECT_EQ(wall->getBodyRepresentationItems(), (Items{first.get(), second.get(), first.get()}));
  EXPECT_TRUE(std::make_shared<shared::buildingelements::KxWall>()->getBodyRepresentationItems().empty())
      << "outside a model";

  auto const isBody = [&](std::shared_ptr<KxRepresentationContext const> const& c) { return c == body; };
  EXPECT_EQ(wall->getRepresentationContexts(isBody), body);
  EXPECT_EQ(wall->getRepresentationContexts({}), nullptr);

  // Without representations of its own, the type's maps are asked.
  auto const typed = std::make_shared<shared::buildingelements::KxWall>();
  auto const map = std::make_shared<resource::geometry::KxRepresentationMap>();
  // The mapped representation has no items at all; finding a context does not depend on there
  // being any.
  map->setMappedRepresentation(inContext(body, {}));
  auto const type = std::make_shared<shared::buildingelements::KxWallType>();
  type->setRepresentationMaps(std::vector<std::shared_ptr<resource::geometry::KxRepresentationMap>>{map});
  auto const relation = std::make_shared<core::kernel::KxRelDefinesByType>();
  relation->setRelatedObjects({typed});
  relation->setRelatingType(type);
  // The wall finds its type by way of the inverse side of this relation, so the inverse attributes
  // are brought up to date before the query.
  relation->updateInverseAttributes();
  EXPECT_EQ(typed->getRepresentationContexts(isBody), body);
}

