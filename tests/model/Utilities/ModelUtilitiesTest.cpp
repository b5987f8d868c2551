// The model utilities: deleting objects with every reference repaired,
// merging one object into another, copying value attributes, adding a
// representation context, numbers written with units, the polygon target and
// debug drawing.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BuildingFixtures.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinitionSet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Core/Product Extension/KxGrid.h"
#include "Core/Product Extension/KxRelAssociatesMaterial.h"
#include "KxAttributes.h"
#include "Resource/Geometric Constraint/KxGridAxis.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Constraint/KxVirtualGridIntersection.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxBSplineSurfaceWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Material/KxMaterial.h"
#include "Resource/Measure/KxLabel.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Resource/Presentation Appearance/KxCurveStyleFont.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Resource/Quantity/KxQuantityLength.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Shared/Building Elements/KxWallType.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"
#include "Tree/KxNodeInspectAttribute.h"
#include "Utilities/CopyValueAttributes.h"
#include "Utilities/DeleteEntities.h"
#include "Utilities/DrawForDebug.h"
#include "Utilities/Merge.h"
#include "Utilities/PolygonTarget.h"
#include "Utilities/RepresentationContextCreate.h"
#include "Utilities/UnitHelper.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Generate/Draw/DrawInterface.h"

namespace {

using namespace buildingfixtures;
using zol::assert::ScopedRecorder;
using zol::kx::utilities::PolygonTarget;

// Inverse sets hold weak pointers, and an entry whose object is gone names nothing, so it does not
// count. An empty set gives false.
template <typename Set>
bool anyAlive(Set const& set) {
  return std::any_of(set.begin(), set.end(), [](auto const& entry) { return !entry.expired(); });
}

/// Everything the project reaches (through forward and inverse attributes) is
/// held by the model, so no remaining object names a removed one; and every
/// inverse attribute of a remaining object names exactly the objects whose
/// forward attributes it partners name it: entity references, selects and the
/// sets selects hold. Both directions are read through the attribute tables.
/// (An object named in the inverse of a reached object is reached itself, so
/// the first check already finds a removed object left in an inverse.)
void expectConsistent(Building const& building) {
  using Link = std::tuple<KxBase const*, std::string, KxBase const*>;  // target, its inverse, the naming object
  // Both sets use the same shape of link, so the two directions can be compared directly. A
  // relationship that names a material yields (material, "AssociatedTo", relationship) from its
  // forward attribute, and the material's inverse yields the identical triple. Being sets, they
  // ignore how often an object names the same target.
  std::set<Link> named, inverses;
  auto const within = [](std::uint32_t index, std::uint32_t first, std::uint32_t last) {
    return index >= first && index <= last;
  };
  auto const reached = Data::getAllReferencedEntitiesNonConst(building.project);
  for (auto const& object : reached) {
    EXPECT_TRUE(building.model->hasEntity(*object)) << "reached, not held: " << object->className();
    // Starts at the table of the object's own class and climbs through the base tables, so
    // inherited attributes are read as well.
    for (auto const* table = details::attributeTableOf(*object); table; table = table->base) {
      for (auto const& attribute : table->attributes) {
        void const* const member = attribute.member(std::as_const(*object));
        attribute.ops->forEach(
            member,
            [&](std::shared_ptr<KxBase> const& other, zol::object::PropertyId const&) {
              // An inverse entry is recorded from its holder's side: the object is the target and
              // the other one names it. The return keeps it out of the forward handling below.
              if (attribute.inverse) {
                inverses.emplace(object.get(), attribute.name(), other.get());
                return;
              }
              // One forward attribute can partner different inverses depending on the classes at
              // both ends, so the naming object and its target must both fall into the partner's
              // index ranges. A reference without a fitting partner adds no link. The target is
              // dereferenced here, which relies on the walk passing no empty pointer.
              for (auto const& partner : attribute.partners)
                if (within(object->sortIndexFirst(), partner.relationshipFirst, partner.relationshipLast) &&
                    within(other->sortIndexFirst(), partner.holderFirst, partner.holderLast))
                  named.emplace(other.get(), partner.holder->attributes[partner.row].name(), object.get());
            },
            attribute.id());
      }
    }
  }
  auto const describe = [](Link const& link) {
    return std::string(std::get<0>(link)->className()) + "." + std::get<1>(link) + " <- " +
           std::get<2>(link)->className();
  };
  // Two loops are needed because each finds one kind of difference: this one a reference whose
  // target does not know of it, the next an inverse entry left behind.
  for (auto const& link : named)
    EXPECT_TRUE(inverses.count(link)) << "named, not in the inverse: " << describe(link);
  for (auto const& link : inverses)
    EXPECT_TRUE(named.count(link)) << "in the inverse, not named: " << describe(link);
}

// --- Entity deletion -------------------------------------------------------------------

TEST(DeleteEntities, WallLeavesWithWhatOnlyItUsed) {
  Building building;
  auto const kept = building.wall({0, 0, 0}, false);
  // The doomed wall is the one with an opening. Its placement and items are taken as shared
  // pointers before the deletion, because afterwards the wall no longer leads to them and the
  // checks still read them.
  auto const doomed = building.wall({0, 5, 0}, true);
  auto const doomedPlacement = doomed->ObjectPlacement();
  auto const doomedItems = bodyItems(*doomed);
  auto const keptItems = bodyItems(*kept);
  auto const sharedStyle = building.style(keptItems.front());
  // The doomed wall's item shares the kept wall's style and layer.
  auto const doomedStyled = std::make_shared<resource::presentationappearance::KxStyledItem>();
  building.add(doomedStyled)->setStyles({sharedStyle});
  doomedStyled->setItem(doomedItems.front());
  auto const layer = building.layer({keptItems.front(), doomedItems.front()});
  auto const before = heldObjects(building);

  utilities::deleteEntities(*building.model, {doomed.get()});

  auto& model = *building.model;
  EXPECT_FALSE(model.hasEntity(*doomed));
  EXPECT_FALSE(model.hasEntity(*doomedPlacement)) << "its placement placed only it";
  EXPECT_FALSE(model.hasEntity(*doomedItems.front()));
  EXPECT_FALSE(model.hasEntity(*doomedStyled)) << "its styled item styled only its item";
  EXPECT_EQ(doomed->ObjectPlacement(), nullptr) << "a deleted object lets go of what it held";
  // The opening voided only the deleted wall: it goes with its relationship.
  EXPECT_TRUE(model.entitiesGet<core::productextension::KxRelVoidsElement>(false).empty());
  EXPECT_TRUE(model.entitiesGet<core::productextension::KxOpeningElement>(false).empty());

  EXPECT_TRUE(model.hasEntity(*kept));
  EXPECT_TRUE(model.hasEntity(*kept->ObjectPlacement()));
  EXPECT_TRUE(model.hasEntity(*building.storey->ObjectPlacement())) << "the storey's placement still places";
  EXPECT_TRUE(model.hasEntity(*sharedStyle));
  ASSERT_EQ(layer->AssignedItems().size(), 1u);
  EXPECT_EQ(layer->AssignedItems()[0].RepresentationItem(), keptItems.front());
  EXPECT_TRUE(model.hasEntity(*layer));
  // The storey's own containment keeps the remaining wall only.
  auto const containments = model.entitiesGet<core::productextension::KxRelContainedInSpatialStructure>(false);
  ASSERT_EQ(containments.size(), 1u);
  EXPECT_EQ(containments[0]->RelatedElements(), (std::vector<std::shared_ptr<core::kernel::KxProduct>>{kept}));
  EXPECT_EQ(building.storey->ContainsElements().size(), 1u);

  auto const integrity = walk(building, before);
  // The text after the shift operator is evaluated just when the expectation fails, so front() is
  // not called on an empty list.
  EXPECT_TRUE(integrity.orphans.empty()) << integrity.orphans.front();
  EXPECT_TRUE(integrity.dangling.empty()) << integrity.dangling.front();
  // Inverses name only what remains.
  EXPECT_FALSE(anyAlive(doomedPlacement->PlacesObject()));
  // The deleted placement is still alive through the local pointer, so had it stayed among these
  // children it would lock and be caught here; entries that have expired are passed over.
  for (auto const& entry : building.storey->ObjectPlacement()->ReferencedByPlacements())
    if (auto const child = entry.lock()) EXPECT_TRUE(model.hasEntity(*child));
  expectConsistent(building);
}

// Nothing leaves the model for an empty set, for another model's wall, or for
// a set that holds the project (refused with a report). The other model's
// wall, given all the same, lets go of what it held (its placement), as every
// given object does.
TEST(DeleteEntities, RequestsThatRemoveNothingKeepTheModelWhileGivenObjectsLetGo) {
  Building building;
  auto const wall = building.wall({0, 0, 0}, true);
  Building other;
  auto const foreign = other.wall({0, 0, 0}, false);
  auto const countHeld = [&] { return heldObjects(building).size(); };
  std::size_t const all = countHeld();

  struct Case {
    char const* name;
    std::set<KxBase*> entities;
    std::size_t reports;
  };
  // The rows run against one building, since none of them may change it: the count from before the
  // loop is the baseline for each. A set that holds the project is refused as a whole, so the wall
  // given along with it stays too.
  for (auto const& c : {Case{"nothing", {}, 0}, Case{"another model's wall", {foreign.get()}, 0},
                        Case{"the project", {building.project.get()}, 1},
                        Case{"the project with the wall", {building.project.get(), wall.get()}, 1}}) {
    ScopedRecorder recorder;
    utilities::deleteEntities(*building.model, c.entities);
    EXPECT_EQ(countHeld(), all) << c.name;
    EXPECT_EQ(recorder.reports().size(), c.reports) << c.name;
    EXPECT_TRUE(other.model->hasEntity(*foreign)) << c.name;
    expectConsistent(building);
  }
  EXPECT_FALSE(foreign->ObjectPlacement()) << "a given object lets go of what it held, in whichever model";

  // Twice the same deletion: the second finds nothing to do.
  utilities::deleteEntities(*building.model, {wall.get()});
  std::size_t const after = countHeld();
  EXPECT_LT(after, all);
  // The test's own shared pointer keeps the wall alive, so the raw pointer is still good although
  // the model has given the object up.
  utilities::deleteEntities(*building.model, {wall.get()});
  EXPECT_EQ(countHeld(), after);
  expectConsistent(building);

  // A model without project is refused.
  Data bare;
  // Held by a model that has no project: the request is refused with a report, and the wall stays
  // although it was asked for.
  auto const loose = bare.entityAddNew<KxWall>();
  ScopedRecorder recorder;
  utilities::deleteEntities(bare, {loose.get()});
  EXPECT_TRUE(bare.hasEntity(*loose));
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "Cannot delete entities of a model without a project.");
}

TEST(DeleteEntities, AnObjectOutsideTheModelLetsGoOfWhatItNamesThere) {
  Building building;
  auto const kept = building.wall({0, 0, 0}, false);
  auto const placement = kept->ObjectPlacement();
  auto const shape = std::static_pointer_cast<resource::representation::KxProductDefinitionShape>(kept->Representation());
  // Never entered into the model, but placed and shaped by what the model holds.
  auto const stray = std::make_shared<KxWall>();
  // The stray wall has an owner, which entering it into the inverses requires. After these two
  // setters the placement and the shape each name two walls, the kept one and the stray one,
  // though the model holds just the first.
  stray->setObjectPlacement(placement);
  stray->setRepresentation(shape);
  std::size_t const held = heldObjects(building).size();

  utilities::deleteEntities(*building.model, {stray.get()});

  std::size_t links = 0;
  stray->forEachEntity([&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const&) { ++links; }, true);
  EXPECT_EQ(links, 0u);
  EXPECT_EQ(heldObjects(building).size(), held) << "the model keeps all it held";
  // Each inverse must have gone from two entries back to one, and that one must be the kept wall;
  // begin() is read after the size is asserted.
  for (auto const& inverse : {&placement->PlacesObject(), &shape->ShapeOfProduct()}) {
    ASSERT_EQ(inverse->size(), 1u);
    EXPECT_EQ(inverse->begin()->lock(), kept);
  }
  expectConsistent(building);
}

TEST(DeleteEntities, PropertyRelationshipsKeepTheirOtherObjects) {
  Building building;
  auto const first = building.wall({0, 0, 0}, false);
  auto const second = building.wall({0, 1, 0}, false);
  auto const set = first->getOrCreatePropertySetDefinition<core::kernel::KxPropertySet>(*building.model, "Common");
  // The set was just created on a fresh wall, so the wall's inverse holds the one relationship
  // that ties them, and begin() finds it. The cast is unchecked and rests on that.
  auto const relation = std::static_pointer_cast<core::kernel::KxRelDefinesByProperties>(
      first->IsDefinedBy().begin()->lock());
  ASSERT_TRUE(relation);
  relation->setRelatedObjects({first, second});

  utilities::deleteEntities(*building.model, {first.get()});
  EXPECT_TRUE(building.model->hasEntity(*relation));
  EXPECT_TRUE(building.model->hasEntity(*set));
  EXPECT_EQ(relation->RelatedObjects(), (std::vector<std::shared_ptr<core::kernel::KxObjectDefinition>>{second}));

  expectConsistent(building);

  // The only object of the relationship gone: the relationship and its set go too.
  utilities::deleteEntities(*building.model, {second.get()});
  // With no related object left the relationship goes, and the set with it because nothing else
  // names it. An emptied definition end is treated differently: there the relationship stays.
  EXPECT_FALSE(building.model->hasEntity(*relation));
  EXPECT_FALSE(building.model->hasEntity(*set));
  expectConsistent(building);
}

/// A wall's material association, in the building's model.
std::shared_ptr<core::productextension::KxRelAssociatesMaterial> associate(
    Building& building, std::shared_ptr<resource::material::KxMaterialDefinition> const& material,
    std::vector<std::shared_ptr<KxWall>> const& walls) {
  // Made through the building, so the model holds the relationship. The material is taken as given
  // and not entered into the model, which one of the consistency cases further down relies on.
  auto const relation = building.make<core::productextension::KxRelAssociatesMaterial>();
  relation->setGlobalId(zol::Guid::generate());
  relation->setRelatingMaterial(material);
  std::vector<core::kernel::KxDefinitionSelect> related;
  // Each wall is converted to a pointer to its base class first, since the select is built from
  // that pointer type.
  for (auto const& wall : walls) related.emplace_back(std::shared_ptr<core::kernel::KxObjectDefinition>(wall));
  relation->setRelatedObjects(std::move(related));
  return relation;
}

// A relationship end that is a select and names a deleted object is emptied,
// whether the deleted object is the one named or the relationship itself; the
// relationship stays with that end empty, as one that loses an entity end does.
TEST(DeleteEntities, SelectEndsThatNameDeletedObjectsAreEmptied) {
  using core::kernel::KxPropertySetDefinitionSelect;
  using MaterialType = resource::material::KxMaterialSelect::Types;
  using DefinitionType = KxPropertySetDefinitionSelect::Types;
  Building building;
  auto& model = *building.model;
  auto const wall = building.wall({0, 0, 0}, false);
  auto const set = wall->getOrCreatePropertySetDefinition<core::kernel::KxPropertySet>(model, "Common");
  auto const defines =
      std::static_pointer_cast<core::kernel::KxRelDefinesByProperties>(set->DefinesOccurrence().begin()->lock());
  ASSERT_TRUE(defines);
  auto const material = building.make<resource::material::KxMaterial>();
  auto const associates = associate(building, material, {wall});

  // The property set and the material named by the storey's wall.
  utilities::deleteEntities(model, {set.get(), material.get()});
  EXPECT_FALSE(model.hasEntity(*set));
  EXPECT_FALSE(model.hasEntity(*material));
  // The relationships outlive what they named: their related wall is still there, so the select
  // end goes to NotSet and the relationship is kept.
  EXPECT_TRUE(model.hasEntity(*defines));
  EXPECT_TRUE(model.hasEntity(*associates));
  EXPECT_EQ(defines->RelatingPropertyDefinition().type(), DefinitionType::NotSet);
  EXPECT_EQ(associates->RelatingMaterial().type(), MaterialType::NotSet);
  EXPECT_TRUE(set->DefinesOccurrence().empty());
  EXPECT_TRUE(material->AssociatedTo().empty());
  expectConsistent(building);

  // Two associations share a material; the one deleted lets go of it.
  auto const common = building.make<resource::material::KxMaterial>();
  auto const kept = associate(building, common, {wall});
  auto const doomed = associate(building, common, {wall});
  // The doomed association lets go of its material and its wall, while the material remains
  // because the kept association still names it. Its inverse therefore drops from two entries to
  // one.
  utilities::deleteEntities(model, {doomed.get()});
  EXPECT_FALSE(model.hasEntity(*doomed));
  EXPECT_EQ(doomed->RelatingMaterial().type(), MaterialType::NotSet);
  EXPECT_TRUE(doomed->RelatedObjects().empty());
  ASSERT_EQ(common->AssociatedTo().size(), 1u);
  EXPECT_EQ(common->AssociatedTo().begin()->lock(), kept);
  expectConsistent(building);
}

// A list of selects loses exactly the deleted objects; its other elements,
// an empty one too, keep their places.
TEST(DeleteEntities, SelectListsLoseDeletedObjects) {
  using core::kernel::KxDefinitionSelect;
  for (bool const withEmptyElement : {false, true}) {
    SCOPED_TRACE(withEmptyElement ? "with an empty element" : "without");
    Building building;
    auto const first = building.wall({0, 0, 0}, false);
    auto const second = building.wall({0, 5, 0}, false);
    auto const associates = associate(building, building.make<resource::material::KxMaterial>(), {first, second});
    if (withEmptyElement)
      associates->setRelatedObjects({KxDefinitionSelect(std::shared_ptr<core::kernel::KxObjectDefinition>(first)),
                                     KxDefinitionSelect(),
                                     KxDefinitionSelect(std::shared_ptr<core::kernel::KxObjectDefinition>(second))});

    utilities::deleteEntities(*building.model, {first.get()});
    std::vector<KxBase*> left;
    // An empty select yields a null pointer, so empty places show up in the result instead of
    // being lost.
    for (auto const& element : associates->RelatedObjects()) left.push_back(element.getEntity());
    // Deleting the first wall turns {first, second} into {second} and {first, empty, second} into
    // {empty, second}. The deleted element's place closes up, but a place that was empty before is
    // not swept away with it.
    auto const expected = withEmptyElement ? std::vector<KxBase*>{nullptr, second.get()} : std::vector<KxBase*>{second.get()};
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(first->HasAssociations().empty());
    EXPECT_EQ(second->HasAssociations().size(), 1u);
    expectConsistent(building);
  }
}

// A list of lists that stays empties the place of a deleted object: the grid
// keeps its shape.
TEST(DeleteEntities, GridsOfReferencesEmptyThePlacesOfDeletedObjects) {
  using resource::geometry::KxCartesianPoint;
  Building building;
  auto const surface = building.make<resource::geometry::KxBSplineSurfaceWithKnots>();
  std::vector<std::vector<std::shared_ptr<KxCartesianPoint>>> const grid = {
      {building.make<KxCartesianPoint>(), building.make<KxCartesianPoint>()},
      {building.make<KxCartesianPoint>(), building.make<KxCartesianPoint>()}};
  surface->setControlPointsList(grid);
  // The surface hangs on a contained wall so that the project reaches it. The consistency check
  // looks just at reached objects and would otherwise say nothing about the grid.
  auto const panel = building.product<KxWall>({0, 0, 0}, {building.body({surface}, "Surface")});
  building.contain({panel});

  utilities::deleteEntities(*building.model, {grid[0][1].get()});
  EXPECT_TRUE(building.model->hasEntity(*surface));
  EXPECT_FALSE(building.model->hasEntity(*grid[0][1]));
  auto expected = grid;
  // In a flat list the element would be taken out. Here that would shorten one row to a single
  // point while the other keeps two, so the place is set to null and the grid stays two by two.
  expected[0][1] = nullptr;
  EXPECT_EQ(surface->ControlPointsList(), expected);
  expectConsistent(building);
}

/// A storey of two walls; the first is defined by one relationship that names
/// the property sets A and B as a set of definitions, A holding one property.
struct DefinitionSetModel {
  // Declared first, because the initializers of the members below call it, and members are
  // initialized in the order of their declaration.
  Building building;
  std::shared_ptr<KxWall> first = building.wall({0, 0, 0}, false);
  std::shared_ptr<KxWall> second = building.wall({0, 5, 0}, false);
  std::shared_ptr<core::kernel::KxPropertySet> a = building.make<core::kernel::KxPropertySet>();
  std::shared_ptr<core::kernel::KxPropertySet> b = building.make<core::kernel::KxPropertySet>();
  std::shared_ptr<resource::property::KxPropertySingleValue> mark =
      building.make<resource::property::KxPropertySingleValue>();
  std::shared_ptr<core::kernel::KxRelDefinesByProperties> relation =
      building.make<core::kernel::KxRelDefinesByProperties>();

  DefinitionSetModel() {
    for (auto const& root : std::vector<std::shared_ptr<core::kernel::KxRoot>>{a, b, relation})
      root->setGlobalId(zol::Guid::generate());
    mark->setName("Mark");
    a->setHasProperties({mark});
    relation->setRelatedObjects({first});
    // Two layers: the set of definitions wraps the list {a, b}, and the select wraps the set. The
    // relationship has one definition end, and through this it names two property sets at once.
    relation->setRelatingPropertyDefinition(core::kernel::KxPropertySetDefinitionSelect(
        core::kernel::KxPropertySetDefinitionSet(std::vector<std::shared_ptr<core::kernel::KxPropertySetDefinition>>{a, b})));
    // The points and directions the placements made, too.
    for (auto const& object : std::vector(building.made)) building.model->entityAddReachable(*object);
  }
  /// Whether the relationship names its definitions through a set, and which.
  bool holdsSet() const {
    return relation->RelatingPropertyDefinition().type() ==
           core::kernel::KxPropertySetDefinitionSelect::Types::PropertySetDefinitionSet;
  }
  // Returns an empty list when the select holds something else, so the set is read just when there
  // is one. Empty places are kept as null pointers, which lets a caller tell {null, b} from {b}.
  // An empty result alone does not say whether the set was gone; holdsSet answers that.
  std::vector<KxBase const*> definitions() const {
    std::vector<KxBase const*> held;
    if (!holdsSet()) return held;
    for (auto const& definition : relation->RelatingPropertyDefinition().PropertySetDefinitionSet().value())
      held.push_back(definition.get());
    return held;
  }
  bool holds(KxBase const& object) const { return building.model->hasEntity(object); }
};

// The definitions of a set held in a select belong to the model like the
// elements of any list: the walk reaches them, the rebuild and every deletion
// keep them, a deleted one leaves the set, and a set that loses its last one
// (a deleted relationship lets go of all), empty places not counted, leaves
// the select without value, as a deleted single definition does: such a set
// has at least one member.
TEST(DeleteEntities, PropertySetsNamedThroughASetOfDefinitions) {
  struct Case {
    char const* name;
    std::function<void(DefinitionSetModel&)> check;
  };
  // Compares the definitions as an ordered list, so both the members and their order must survive.
  // The inverse of the first set must still hold its one entry, the relationship.
  auto const keepsAll = [](DefinitionSetModel& m) {
    EXPECT_TRUE(m.holdsSet());
    EXPECT_TRUE(m.holds(*m.a));
    EXPECT_TRUE(m.holds(*m.b));
    EXPECT_TRUE(m.holds(*m.mark));
    EXPECT_EQ(m.definitions(), (std::vector<KxBase const*>{m.a.get(), m.b.get()}));
    EXPECT_EQ(m.a->DefinesOccurrence().size(), 1u);
  };
  auto const reaches = [](std::set<std::shared_ptr<KxBase const>> const& reached,
                          std::vector<std::shared_ptr<KxBase>> const& objects) {
    for (auto const& object : objects) EXPECT_TRUE(reached.count(object)) << object->className();
  };
  Case const cases[] = {
      {"rebuilding the model",
       [&](DefinitionSetModel& m) {
         m.building.model->rebuildEntityList();
         keepsAll(m);
       }},
      {"deleting the other wall",
       [&](DefinitionSetModel& m) {
         utilities::deleteEntities(*m.building.model, {m.second.get()});
         keepsAll(m);
       }},
      {"deleting a definition of the set",
       [](DefinitionSetModel& m) {
         utilities::deleteEntities(*m.building.model, {m.a.get()});
         EXPECT_FALSE(m.holds(*m.a));
         EXPECT_FALSE(m.holds(*m.mark)) << "only the deleted set held it";
         EXPECT_TRUE(m.holds(*m.b));
         EXPECT_TRUE(m.holds(*m.relation));
         EXPECT_TRUE(m.holdsSet());
         EXPECT_EQ(m.definitions(), (std::vector<KxBase const*>{m.b.get()}));
         EXPECT_TRUE(m.a->DefinesOccurrence().empty());
         EXPECT_EQ(m.b->DefinesOccurrence().size(), 1u);
       }},
      {"deleting every definition of the set",
       [](DefinitionSetModel& m) {
         // Both go in one call. The relationship itself stays and still defines the wall, but its
         // select must become NotSet: a set without members is not left in it.
         utilities::deleteEntities(*m.building.model, {m.a.get(), m.b.get()});
         EXPECT_FALSE(m.holds(*m.a));
         EXPECT_FALSE(m.holds(*m.b));
         EXPECT_TRUE(m.holds(*m.relation));
         EXPECT_EQ(m.relation->RelatingPropertyDefinition().type(),
                   core::kernel::KxPropertySetDefinitionSelect::Types::NotSet);
         EXPECT_EQ(m.first->IsDefinedBy().size(), 1u);
       }},
      {"deleting the definitions of a set with an empty place one by one",
       [](DefinitionSetModel& m) {
         // The list becomes {a, empty, b}. Deleting a leaves {empty, b}, still a set because b is
         // a member. Deleting b then leaves just an empty place, which is not counted, so the
         // select ends as NotSet.
         m.relation->setRelatingPropertyDefinition(core::kernel::KxPropertySetDefinitionSelect(
             core::kernel::KxPropertySetDefinitionSet(
                 std::vector<std::shared_ptr<core::kernel::KxPropertySetDefinition>>{m.a, nullptr, m.b})));
         utilities::deleteEntities(*m.building.model, {m.a.get()});
         EXPECT_TRUE(m.holdsSet());
         EXPECT_EQ(m.definitions(), (std::vector<KxBase const*>{nullptr, m.b.get()}));
         // The empty place is no member: the set is left with none.
         utilities::deleteEntities(*m.building.model, {m.b.get()});
         EXPECT_EQ(m.relation->RelatingPropertyDefinition().type(),
                   core::kernel::KxPropertySetDefinitionSelect::Types::NotSet);
         EXPECT_TRUE(m.b->DefinesOccurrence().empty());
         EXPECT_EQ(m.first->IsDefinedBy().size(), 1u);
       }},
      {"deleting the relationship",
       [](DefinitionSetModel& m) {
         // Deleting the relationship releases both of its ends: the wall and the property sets
         // lose the entry in their inverses. The first property set then has nothing that leads to
         // it and must leave the model as well.
         utilities::deleteEntities(*m.building.model, {m.relation.get()});
         EXPECT_FALSE(m.holds(*m.relation));
         EXPECT_EQ(m.relation->RelatingPropertyDefinition().type(),
                   core::kernel::KxPropertySetDefinitionSelect::Types::NotSet);
         EXPECT_TRUE(m.a->DefinesOccurrence().empty());
         EXPECT_TRUE(m.b->DefinesOccurrence().empty());
         EXPECT_TRUE(m.first->IsDefinedBy().empty());
         EXPECT_FALSE(m.holds(*m.a)) << "nothing else names it";
       }},
      {"the objects reached from the wall and the relationship",
       [&](DefinitionSetModel& m) {
         // From the wall the walk first has to go through an inverse, since the relationship names
         // the wall and not the other way round. From the relationship it follows forward
         // attributes down to the property inside the set.
         reaches(Data::getAllReferencedEntities(m.first), {m.relation, m.a, m.b, m.mark});
         reaches(Data::getAllReferencedEntities(m.relation), {m.a, m.b, m.mark});
       }},
      {"adding what the relationship reaches to another model",
       [](DefinitionSetModel& m) {
         Data other;
         other.entityAddReachable(*m.relation);
         for (auto const& object : std::vector<std::shared_ptr<KxBase>>{m.first, m.a, m.b, m.mark})
           EXPECT_TRUE(other.hasEntity(*object)) << object->className();
       }},
      {"inspecting the relationship",
       [](DefinitionSetModel& m) {
         tree::NodeInspectEntity inspected(m.relation);
         EXPECT_EQ(inspected.iNoChildNodes(), 2u) << "the related objects and the definitions";
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    DefinitionSetModel m;
    c.check(m);
    expectConsistent(m.building);
  }
}

// A pair of references empties the place of a deleted object and keeps the
// other (a grid intersection losing one of its two axes); a select nested in
// a select that loses its object leaves the outer select without value too (a
// curve style losing its font).
TEST(DeleteEntities, PairsAndNestedSelectsLoseDeletedObjects) {
  namespace appearance = resource::presentationappearance;
  // Building and checking are split because the deletion between them is the same for each row.
  // The check is a closure, so it carries the objects it needs past the end of the function that
  // built them.
  struct Case {
    char const* name;
    /// Builds the holder into the building; the object to delete and the check after.
    std::function<std::pair<KxBase*, std::function<void()>>(Building&)> build;
  };
  Case const cases[] = {
      {"a pair of references",
       [](Building& building) {
         using resource::geometricconstraint::KxGridAxis;
         auto const grid = building.product<core::productextension::KxGrid>({0, 0, 0}, {});
         building.contain({grid});
         auto const u = building.make<KxGridAxis>();
         auto const v = building.make<KxGridAxis>();
         grid->setUAxes({u});
         grid->setVAxes({v});
         auto const crossing = building.make<resource::geometricconstraint::KxVirtualGridIntersection>();
         // A pair has a fixed length and cannot close up: {u, v} without v must read {u, null},
         // and u must stay in the first place with its inverse entry intact.
         crossing->setIntersectingAxes({u, v});
         return std::pair<KxBase*, std::function<void()>>{v.get(), [&building, crossing, u, v] {
           EXPECT_TRUE(building.model->hasEntity(*crossing));
           EXPECT_EQ(crossing->IntersectingAxes(), (std::array<std::shared_ptr<KxGridAxis>, 2>{u, nullptr}));
           EXPECT_EQ(u->HasIntersections().size(), 1u);
           EXPECT_TRUE(v->HasIntersections().empty());
         }};
       }},
      {"a select nested in a select",
       [](Building& building) {
         auto const wall = building.wall({0, 0, 0}, false);
         auto const font = building.make<appearance::KxCurveStyleFont>();
         auto const style = building.make<appearance::KxCurveStyle>();
         // The outer select holds an inner select, which holds the font. When the font goes,
         // emptying the inner one alone would leave an outer one that claims a value but has none,
         // so the outer type must be NotSet as well.
         style->setCurveFont(appearance::KxCurveFontOrScaledCurveFontSelect(appearance::KxCurveStyleFontSelect(font)));
         auto const styled = building.make<appearance::KxStyledItem>();
         styled->setStyles({style});
         styled->setItem(bodyItems(*wall).front());
         return std::pair<KxBase*, std::function<void()>>{font.get(), [&building, style] {
           EXPECT_TRUE(building.model->hasEntity(*style));
           EXPECT_EQ(style->CurveFont().type(), appearance::KxCurveFontOrScaledCurveFontSelect::Types::NotSet);
         }};
       }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Building building;
    auto const [doomed, check] = c.build(building);
    utilities::deleteEntities(*building.model, {doomed});
    EXPECT_FALSE(building.model->hasEntity(*doomed));
    check();
    expectConsistent(building);
  }
}

// Each check of expectConsistent finds a model broken in just its way, alone:
// a reached object the model does not hold, a forward reference missing from
// its target's inverse, and an inverse entry that nothing names.
TEST(DeleteEntities, TheConsistencyCheckFindsEachBreakOnItsOwn) {
  struct Case {
    char const* name;
    std::function<void(Building&, std::shared_ptr<KxWall> const&)> breakModel;
    // Must appear in the failure message. It spells out the text that expectConsistent builds, so
    // a change of wording there has to be made here too.
    std::string failure;
  };
  auto const material = [](Building& building) { return building.make<resource::material::KxMaterial>(); };
  Case const cases[] = {
      {"an object the model does not hold",
       [](Building& building, std::shared_ptr<KxWall> const& wall) {
         // Made without the building, so the model does not hold it. The association still enters
         // itself into the material's inverse, so both directions agree and just the first check
         // has something to say.
         associate(building, std::make_shared<resource::material::KxMaterial>(), {wall});
       },
       "reached, not held: IfcMaterial"},
      {"a reference its target's inverse misses",
       [&](Building& building, std::shared_ptr<KxWall> const& wall) {
         auto const named = material(building);
         associate(building, named, {wall});
         // Clears the material's side while the association goes on naming it: the forward link is
         // found without its counterpart.
         named->clearInverseAttributes();
       },
       "named, not in the inverse: IfcMaterial.AssociatedTo <- IfcRelAssociatesMaterial"},
      {"an inverse entry nothing names",
       [&](Building& building, std::shared_ptr<KxWall> const& wall) {
         // This association names a material of its own and is a proper part of the model. It is
         // then also entered into the second material's inverse, so that material lists two
         // associations although just one names it.
         auto const other = associate(building, material(building), {wall});
         auto const named = material(building);
         associate(building, named, {wall});
         // The other association entered into this material's inverse as the
         // upkeep would enter one that names it.
         for (auto const* table = details::attributeTableOf(*named); table; table = table->base)
           for (auto const& attribute : table->attributes)
             if (attribute.inverse && attribute.name() == "AssociatedTo")
               attribute.ops->registerSource(*named, attribute.name, other);
       },
       "in the inverse, not named: IfcMaterial.AssociatedTo <- IfcRelAssociatesMaterial"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Building building;
    auto const wall = building.wall({0, 0, 0}, false);
    // The points and directions the placements made, too.
    for (auto const& object : std::vector(building.made)) building.model->entityAddReachable(*object);
    // The model must pass before it is broken; otherwise the failure below might come from the
    // setup.
    expectConsistent(building);
    c.breakModel(building, wall);
    // The macro demands exactly one nonfatal failure, and it must contain the text. This is what
    // proves that the other checks stay silent: a second failure would fail the test.
    EXPECT_NONFATAL_FAILURE(expectConsistent(building), c.failure);
  }
}

// --- Merging and value attributes -------------------------------------------------------

std::shared_ptr<resource::property::KxPropertySingleValue> property(std::string name, std::string mark) {
  // The mark is stored as the specification and tells after a merge which object a property came
  // from. The property is in no model yet; it is for the caller to attach it.
  auto made = std::make_shared<resource::property::KxPropertySingleValue>();
  made->setName(std::move(name));
  made->setSpecification(std::move(mark));
  return made;
}

TEST(Merge, TargetWinsAndMergingTwiceIsMergingOnce) {
  Building building;
  auto const target = building.wall({0, 0, 0}, false);
  auto const source = building.wall({0, 1, 0}, false);
  target->setName(std::string("target"));
  source->setName(std::string("source"));
  // The name is set on both walls and the tag on the source alone, so one shows that the target's
  // value wins and the other that a gap is filled.
  source->setTag(std::string("T-1"));
  auto& model = *building.model;
  auto const targetSet = target->getOrCreatePropertySetDefinition<core::kernel::KxPropertySet>(model, "Common");
  targetSet->addProperty(property("A", "target"));
  auto const sourceSet = source->getOrCreatePropertySetDefinition<core::kernel::KxPropertySet>(model, "Common");
  sourceSet->addProperty(property("A", "source"));
  sourceSet->addProperty(property("B", "source"));
  auto const other = source->getOrCreatePropertySetDefinition<core::kernel::KxPropertySet>(model, "Other");
  other->addProperty(property("C", "source"));
  auto const quantities = source->getOrCreatePropertySetDefinition<core::productextension::KxElementQuantity>(model, "Qto");
  auto const length = std::make_shared<resource::quantity::KxQuantityLength>();
  length->setName("Length");
  length->setLengthValue(5.0);
  quantities->setQuantities({length});
  auto const port = std::make_shared<shared::buildingserviceelements::KxDistributionPort>();
  port->setGlobalId(zol::Guid::generate());
  building.add(port);
  source->nestConnect(model, port, nullptr);

  // Flattens the merged parts of the target into lines of text. Sorting makes the result
  // independent of the order in which sets and properties are stored, so two snapshots are equal
  // when the contents are. Set names are dereferenced, which holds because the sets here are
  // created with a name.
  auto const snapshot = [&] {
    std::vector<std::string> lines;
    for (auto const& set : target->getPropertySetDefinitions<core::kernel::KxPropertySet>())
      for (auto const& p : set->HasProperties())
        lines.push_back(*set->Name() + "." + p->Name() + "=" + p->Specification().value_or(""));
    for (auto const& set : target->getPropertySetDefinitions<core::productextension::KxElementQuantity>())
      for (auto const& q : set->Quantities()) lines.push_back(*set->Name() + "." + q->Name());
    lines.push_back("ports " + std::to_string(target->getDistributionPorts().size()));
    lines.push_back(target->Name().value_or("") + "/" + target->Tag().value_or(""));
    std::sort(lines.begin(), lines.end());
    return lines;
  };

  utilities::merge(*target, *source);
  auto const once = snapshot();
  // A is in both sets named Common and keeps the target's mark; B is added to that set; Other and
  // Qto did not exist on the target and come over whole. The name stays, and the tag comes from
  // the source.
  EXPECT_EQ(once, (std::vector<std::string>{"Common.A=target", "Common.B=source", "Other.C=source", "Qto.Length",
                                            "ports 1", "target/T-1"}))
      << "sorted";
  utilities::merge(*target, *source);
  EXPECT_EQ(snapshot(), once);

  // Every copy is in the target's model, and no GlobalId is held twice.
  std::set<std::string> identities;
  auto const reached = Data::getAllReferencedEntitiesNonConst(building.project);
  for (auto const& object : reached) {
    // The identity is read through KxRoot, so other objects are passed over; the check also makes
    // the static cast below valid.
    if (!object->isOfClass<core::kernel::KxRoot>()) {
      continue;
    }
    EXPECT_TRUE(model.hasEntity(*object)) << object->className();
    auto const id = static_cast<core::kernel::KxRoot const&>(*object).getGuid().toString(true);
    // insert reports false when the identity was there already, which is how a copy that kept its
    // original's GlobalId would show.
    EXPECT_TRUE(identities.insert(id).second) << object->className() << " " << id;
  }
  for (auto const& set : target->getPropertySetDefinitions<core::kernel::KxPropertySet>())
    for (auto const& p : set->HasProperties())
      if (p->Specification() == std::optional<std::string>("source")) EXPECT_TRUE(model.hasEntity(*p)) << p->Name();
}

TEST(Merge, MergedPropertySetOfAnOccurrenceAndItsType) {
  Building building;
  auto const wall = building.wall({0, 0, 0}, false);
  auto const type = building.make<shared::buildingelements::KxWallType>();
  auto& model = *building.model;
  auto const own = wall->getOrCreatePropertySetDefinition<core::kernel::KxPropertySet>(model, "Common");
  own->addProperty(property("A", "occurrence"));
  auto const typed = type->getOrCreatePropertySetDefinition<core::kernel::KxPropertySet>(model, "Common");
  typed->addProperty(property("A", "type"));
  typed->addProperty(property("B", "type"));
  std::size_t const held = heldObjects(building).size();

  // The result comes with a model of its own that is different from the building's. Both parts are
  // kept for the rest of the test, so the set is read while its model exists.
  auto const [merged, mergedModel] = utilities::detail::getMergedPset("Common", wall.get(), type.get());
  ASSERT_TRUE(merged && mergedModel);
  EXPECT_NE(mergedModel.get(), building.model.get());
  auto const& set = static_cast<core::kernel::KxPropertySet const&>(*merged);
  std::vector<std::string> lines;
  for (auto const& p : set.HasProperties()) lines.push_back(p->Name() + "=" + p->Specification().value_or(""));
  // A exists on both, and the occurrence takes precedence over the type; B is found on the type
  // alone and is added.
  EXPECT_EQ(lines, (std::vector<std::string>{"A=occurrence", "B=type"}));
  EXPECT_EQ(own->HasProperties().size(), 1u) << "the caller's model is not changed";
  EXPECT_EQ(heldObjects(building).size(), held);

  // Without a type there is nothing to merge: the wall's own set and its own model come back, not
  // a copy. A caller must therefore not assume that the result can be changed without touching the
  // original.
  auto const [alone, aloneModel] = utilities::detail::getMergedPset("Common", wall.get(), nullptr);
  EXPECT_EQ(alone, own);
  EXPECT_EQ(aloneModel, building.model);
  auto const [none, noModel] = utilities::detail::getMergedPset("Missing", wall.get(), type.get());
  EXPECT_FALSE(none);
  EXPECT_FALSE(noModel);
}

TEST(ValueAttributes, CopyAndMergeLeaveReferencesAndIdentity) {
  auto const source = std::make_shared<KxWall>();
  source->setGlobalId(zol::Guid::generate());
  source->setName(std::string("source"));
  source->setTag(std::string("T"));
  source->setPredefinedType(shared::buildingelements::KxWallTypeEnum::SHEAR);
  source->setObjectPlacement(std::make_shared<resource::geometricconstraint::KxLocalPlacement>());

  // The description is set here and not on the source. That one attribute separates the two
  // functions: the copy takes over the unset state and clears it, the merge leaves it alone.
  auto const fresh = [] {
    auto target = std::make_shared<KxWall>();
    target->setGlobalId(zol::Guid::generate());
    target->setDescription(std::string("kept?"));
    return target;
  };
  auto const copied = fresh();
  auto const identity = copied->GlobalId();
  copyValueAttributes(*copied, *source);
  EXPECT_EQ(copied->Name(), source->Name());
  EXPECT_EQ(copied->Tag(), source->Tag());
  EXPECT_EQ(copied->PredefinedType(), source->PredefinedType());
  EXPECT_FALSE(copied->Description()) << "unset on the source, unset on the target";
  EXPECT_EQ(copied->ObjectPlacement(), nullptr);
  EXPECT_EQ(copied->GlobalId(), identity);

  auto const merged = fresh();
  mergeValueAttributes(*merged, *source);
  EXPECT_EQ(merged->Name(), source->Name());
  EXPECT_EQ(merged->Description(), std::optional<std::string>("kept?"));
  EXPECT_NE(merged->GlobalId(), source->GlobalId());

  EXPECT_EQ(getString(std::nullopt), "");
  EXPECT_EQ(getString(resource::measure::KxLabel(std::string("label"))), "label");
  // A list counts as free of objects when nothing in it is one, and the empty inner list is no
  // obstacle. The next line hides a wall two lists deep, so the search has to descend.
  EXPECT_TRUE(isNotObject(LocalValue(LocalValue::List{LocalValue(1.0), LocalValue(LocalValue::List{})})));
  EXPECT_FALSE(isNotObject(LocalValue(LocalValue::List{LocalValue(LocalValue::List{LocalValue(source)})})));
}

// --- Representation contexts ------------------------------------------------------------

TEST(RepresentationContextCreate, OnlyShapesWithoutTheSubContextAreOffered) {
  using resource::representation::KxGeometricRepresentationSubContext;
  using resource::representation::KxProductDefinitionShape;
  Building building;
  for (int i = 0; i < 3; ++i) building.wall({0, double(i), 0}, false);
  auto const sub = building.make<KxGeometricRepresentationSubContext>();
  auto const shapes = building.model->entitiesGet<KxProductDefinitionShape>(false);
  ASSERT_EQ(shapes.size(), 3u);
  auto representations = shapes[0]->Representations();
  auto const inSub = building.body({});
  inSub->setContextOfItems(sub);
  representations.push_back(inSub);
  shapes[0]->setRepresentations(representations);

  utilities::RepresentationContextCreate creator(building.model);
  int factories = 0;
  std::vector<KxProductDefinitionShape const*> offered;
  // Counts its calls and returns the sub context made above, so the shape that already uses it can
  // be recognized. It expects the building's project and no other.
  auto const factory = [&](std::shared_ptr<core::kernel::KxProject> project) {
    EXPECT_EQ(project, building.project);
    ++factories;
    return sub;
  };
  // Plays the caller's part: it gives the shape a representation in the context. If it did not,
  // the second call would be offered the same shapes again.
  auto const add = [&](std::shared_ptr<KxGeometricRepresentationSubContext> context,
                       std::shared_ptr<KxProductDefinitionShape> shape) {
    EXPECT_EQ(context, sub);
    offered.push_back(shape.get());
    auto reps = shape->Representations();
    auto const made = building.body({});
    made->setContextOfItems(context);
    reps.push_back(made);
    shape->setRepresentations(reps);
  };
  creator.shapeRepresentationAdd(factory, add);
  EXPECT_EQ(factories, 1);
  // The order in which shapes are offered is left open, so both lists are sorted by address before
  // they are compared.
  std::sort(offered.begin(), offered.end());
  std::vector<KxProductDefinitionShape const*> expected{shapes[1].get(), shapes[2].get()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(offered, expected);
  offered.clear();
  creator.shapeRepresentationAdd(factory, add);
  EXPECT_TRUE(offered.empty()) << "the first call gave every shape its representation";

  utilities::RepresentationContextCreate bare(std::make_shared<Data>());
  bare.shapeRepresentationAdd(factory, add);
  // The factory would fail the test if it were called with anything but the building's project,
  // which an empty model cannot supply. The second count therefore belongs to the repeated call
  // above, and the model without a project asks for no context.
  EXPECT_EQ(factories, 2);
}

// --- Units ---------------------------------------------------------------------------------

TEST(UnitHelper, AppendUnitByMeasureName) {
  zol::unit::registerDefaultUnits();
  auto const length = helper::appendUnit(2.5, "LengthMeasure");
  ASSERT_TRUE(length);
  auto const direct = helper::createQuantityPresentationFromValue(
      2.5, resource::measure::KxMeasureValue::Types::LengthMeasure);
  ASSERT_TRUE(direct);
  EXPECT_EQ(*length, direct->settings().writeToString(direct->value(), direct->unit()));
  EXPECT_TRUE(helper::appendUnit(3.0, "ForceMeasure"));
  auto const zero = helper::createQuantityPresentationFromValue(
      -0.0, resource::measure::KxMeasureValue::Types::LengthMeasure);
  ASSERT_TRUE(zero);
  // Negative zero compares equal to zero, so the sign bit has to be looked at; left in place, it
  // could be printed as a zero with a minus sign.
  EXPECT_FALSE(std::signbit(zero->value())) << "a negative zero is stored as zero";
  // Set up after the successful calls. The four names that follow give no text, and together they
  // must leave exactly one report.
  ScopedRecorder recorder;
  for (char const* name : {"IfcLengthMeasure", "Label", "NoSuchMeasure", "SolidAngleMeasure"})
    EXPECT_FALSE(helper::appendUnit(1.0, name)) << name;
  ASSERT_EQ(recorder.reports().size(), 1u) << "only the measure without a unit here is reported";
  EXPECT_EQ(recorder.reports()[0].kind, 1);
}

// --- Polygon target ---------------------------------------------------------------------

using Loops = std::vector<std::vector<_3d::Point>>;

TEST(PolygonTarget, PolygonsBecomeFacesWithSharedPoints) {
  PolygonTarget target(zol::math::CurveDiscretization{0.01, 8, 64});
  EXPECT_TRUE(target.getPolygons().empty());
  target.vPolygon(Loops{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, std::nullopt);
  // Shares two corners with the first triangle: six corners, four distinct points. Indices start
  // at one and follow the order of first appearance, so (0,0,0) is 1, (1,1,0) is 3 and the new
  // (0,1,0) becomes 4, giving {1, 3, 4}.
  target.vPolygon(Loops{{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, std::nullopt);
  // Lines, text and a polygon without loops leave no trace: the points of this polyline would
  // otherwise raise the point count above four.
  target.vPolyline(std::vector<_3d::Point>{{5, 5, 5}, {6, 6, 6}});
  target.vTextLiteral("x", 1);
  target.vPolygon(Loops{}, std::nullopt);
  auto const faceSet = target.getFaceSet();
  ASSERT_TRUE(faceSet->Coordinates());
  EXPECT_EQ(faceSet->Coordinates()->CoordList().size(), 4u);
  ASSERT_EQ(faceSet->Faces().size(), 2u);
  EXPECT_EQ(faceSet->Faces()[0]->CoordIndex(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(faceSet->Faces()[1]->CoordIndex(), (std::vector<std::int64_t>{1, 3, 4}));
  EXPECT_EQ(target.getFaceSet(), faceSet);
  auto const polygons = target.getPolygons();
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0], (Loops{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}));
  auto const measure = target.textLiteralMeasure("abc", 3);
  EXPECT_EQ(measure.width, 0.0);
  EXPECT_EQ(measure.height, 0.0);
}

TEST(PolygonTarget, HolesTransformationsAndTwoDimensionalLoops) {
  PolygonTarget target(zol::math::CurveDiscretization{0.01, 8, 64});
  // The outer loop comes first in the input, but the indices show the hole's points entered first:
  // its three corners are 1 to 3 and the outer four are 4 to 7. The expectations below depend on
  // that order of entry.
  target.vPolygon(Loops{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, {{1, 1, 0}, {1, 2, 0}, {2, 2, 0}}}, std::nullopt);
  auto const& face = *target.getFaceSet()->Faces()[0];
  ASSERT_TRUE(face.isOfClass<resource::geometricmodel::KxIndexedPolygonalFaceWithVoids>());
  EXPECT_EQ(static_cast<resource::geometricmodel::KxIndexedPolygonalFaceWithVoids const&>(face).InnerCoordIndices(),
            (std::vector<std::vector<std::int64_t>>{{1, 2, 3}}));
  EXPECT_EQ(face.CoordIndex(), (std::vector<std::int64_t>{4, 5, 6, 7}));

  // Starting from the identity there is nothing to combine the translation with, so applying it on
  // either side gives the same result.
  for (auto order : {zol::math::Pre, zol::math::Post}) {
    PolygonTarget moved(zol::math::CurveDiscretization{0.01, 8, 64});
    moved.vTransformationTranslate(_3d::Vector{10, 0, 0}, order);
    moved.vPolygon(std::vector<std::vector<zol::math::_2d::Point>>{{{0, 0}, {1, 0}, {1, 1}}}, std::nullopt);
    // Replaces the translation instead of combining with it, so the second polygon lands at the
    // origin. The first keeps x from 10 to 11: the transformation in force when a polygon arrives
    // decides its place, and later changes do not move it.
    moved.vTransformationSet(_3d::Matrix());
    moved.vPolygon(std::vector<std::vector<zol::math::_2d::Point>>{{{0, 0}, {1, 0}, {1, 1}}}, std::nullopt);
    auto const polygons = moved.getPolygons();
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0], (Loops{{{10, 0, 0}, {11, 0, 0}, {11, 1, 0}}}));
    EXPECT_EQ(polygons[1], (Loops{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}));
  }
}

TEST(PolygonTarget, DrawnSolidBecomesAClosedOutwardFaceSet) {
  Building building;
  // Edges of 2, 3 and 4 give the volume 24 expected below. The signed volume would be negative if
  // the faces pointed inwards, so one number checks size and orientation together.
  auto const box = building.box({1, 2, 3}, 2, 3, 4);
  PolygonTarget target(fineParams().curveDiscretization());
  box->draw(KxDrawParams(target));
  auto const faceSet = target.getFaceSet();
  EXPECT_NEAR(signedVolume(*faceSet), 24.0, 1e-9) << "closed, facing outwards";
  // Six faces with four corners each make 24 loop corners; sharing the points brings them down to
  // 8.
  EXPECT_EQ(faceSet->Coordinates()->CoordList().size(), 8u) << "corners stored once";
}

// --- Debug drawing --------------------------------------------------------------------------

/// A polygon target that also takes materials and keeps their colours.
class ColouredTarget : public PolygonTarget, public zol::generate::draw::DrawInterface {
public:
  ColouredTarget() : PolygonTarget(zol::math::CurveDiscretization{0.001, 8, 64}) {}
  bool boAttribute(zol::db::AttributeInterface const&) override { return true; }
  // Keeps one entry per call in the order of arrival, so a test can check both the number of
  // materials and their sequence. The material is dereferenced, so an empty pointer is not
  // allowed.
  void setMaterial(std::shared_ptr<zol::generate::draw::Material const> material) override {
    colours.push_back(material->getSurfaceColor());
  }
  std::shared_ptr<zol::generate::draw::Material const> getMaterial() const override { return {}; }
  void setColor(zol::generate::draw::Color) override {}
  zol::generate::draw::Color getColor() const override { return {}; }
  void startObject(zol::generate::ObjectInterface const*) override {}
  void stopObject() override {}
  std::vector<zol::generate::draw::Color> colours;
};

// Unites the points of all loops, holes included, into one box. Without polygons the
// default-constructed extent comes back unchanged.
_3d::Extent extentOf(PolygonTarget const& target) {
  _3d::Extent box;
  for (auto const& polygon : target.getPolygons())
    for (auto const& loop : polygon)
      for (auto const& p : loop) box.uniteWith(p);
  return box;
}

TEST(DrawForDebug, PointsPlacementsAndRepresentations) {
  {
    PolygonTarget target(zol::math::CurveDiscretization{0.001, 8, 64});
    // The point is drawn as a shape around it: the corners of each outer loop must lie at the
    // given size, 0.1, from (1, 2, 3).
    utilities::drawForDebug(KxDrawParams(target), resource::geometry::KxCartesianPoint(_3d::Point{1, 2, 3}), 0.1);
    ASSERT_FALSE(target.getPolygons().empty());
    for (auto const& polygon : target.getPolygons())
      for (auto const& p : polygon.front())
        EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2, p.z - 3), 0.1, 1e-9);
  }
  {
    // A sink without materials draws the cross uncoloured: three axes of one,
    // two and three cones.
    PolygonTarget target(zol::math::CurveDiscretization{0.001, 8, 64});
    auto const placement = std::make_shared<resource::geometry::KxAxis2Placement3D>(
        _3d::Matrix({5, 0, 0}, {1, 0, 0}, {0, 0, 1}));
    utilities::drawForDebug(KxDrawParams(target), *placement, 0.1);
    auto const box = extentOf(target);
    // The three reaches differ by 0.2, twice the size of 0.1, for each further cone: 0.23 with one
    // on x, 0.43 with two on y, 0.63 with three on z. The 5 is the placement's own origin, which
    // shifts x alone.
    EXPECT_NEAR(box.upperRight().x, 5 + 0.23, 1e-6);
    EXPECT_NEAR(box.upperRight().y, 0.43, 1e-6);
    EXPECT_NEAR(box.upperRight().z, 0.63, 1e-6);
  }
  {
    ColouredTarget target;
    utilities::drawForDebug(KxDrawParams(target), resource::geometry::KxAxis2Placement3D(_3d::Matrix()), 0.1);
    // One material per axis, not per cone: the three axes give three entries, in the order red,
    // green, blue.
    ASSERT_EQ(target.colours.size(), 3u);
    EXPECT_EQ(target.colours[0], (zol::generate::draw::Color{1, 0, 0}));
    EXPECT_EQ(target.colours[1], (zol::generate::draw::Color{0, 1, 0}));
    EXPECT_EQ(target.colours[2], (zol::generate::draw::Color{0, 0, 1}));
  }
  {
    // A representation draws its items; a direction and a product draw nothing.
    Building building;
    auto const wall = building.wall({0, 0, 0}, false);
    PolygonTarget target(fineParams().curveDiscretization());
    // Passing the representation draws the wall's body with its volume of 3. The wall itself,
    // given further down, yields no faces: the function does not go from a product to its
    // representation.
    utilities::drawForDebug(KxDrawParams(target), *wall->Representation(), 0.1);
    double volume = 0;
    volume += signedVolume(*target.getFaceSet());
    EXPECT_NEAR(volume, 3.0, 1e-9);
    PolygonTarget nothing(fineParams().curveDiscretization());
    utilities::drawForDebug(KxDrawParams(nothing), *wall, 0.1);
    utilities::drawForDebug(KxDrawParams(nothing), resource::geometry::KxDirection(_3d::Vector{1, 0, 0}), 0.1);
    EXPECT_TRUE(nothing.getFaceSet()->Faces().empty());
  }
}

}  // namespace
