// A small building made through the factories and the typed setters: site,
// building, two storeys, spaces, walls with openings filled by a door and a
// window, a covering, a grid, two distribution elements joined through ports
// (one nested, one attached), a system serving the building, a zone and space
// boundaries of both levels that name each other. Every inverse is checked on
// both ends after building, re-pointing, erasing, a deep copy and clearing;
// then the queries over the model and the factories' failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Core/Kernel/KxGroup.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxRoot.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxDistributionElement.h"
#include "Core/Product Extension/KxElementAssembly.h"
#include "Core/Product Extension/KxGrid.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxPort.h"
#include "Core/Product Extension/KxRelConnectsPortToElement.h"
#include "Core/Product Extension/KxRelConnectsPorts.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelFillsElement.h"
#include "Core/Product Extension/KxRelServicesBuildings.h"
#include "Core/Product Extension/KxRelSpaceBoundary2ndLevel.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSite.h"
#include "Core/Product Extension/KxSpace.h"
#include "Core/Product Extension/KxSystem.h"
#include "Core/Product Extension/KxZone.h"
#include "Core/Product Extension/ProductExtensionReportTexts.h"
#include "Data.h"
#include "KxCopySettings.h"
#include "Resource/Geometric Constraint/KxGridAxis.h"
#include "Shared/Building Elements/KxCovering.h"
#include "Shared/Building Elements/KxDoor.h"
#include "Shared/Building Elements/KxRelCoversBldgElements.h"
#include "Shared/Building Elements/KxRelCoversSpaces.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWindow.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using namespace zol::kx::core::productextension;
using zol::kx::resource::geometricconstraint::KxGridAxis;
using zol::kx::shared::buildingelements::KxCovering;
using zol::kx::shared::buildingelements::KxDoor;
using zol::kx::shared::buildingelements::KxRelCoversBldgElements;
using zol::kx::shared::buildingelements::KxRelCoversSpaces;
using zol::kx::shared::buildingelements::KxWall;
using zol::kx::shared::buildingelements::KxWindow;
using zol::kx::shared::buildingserviceelements::KxDistributionPort;

namespace {

/// The living relationships of an inverse set, as addresses in set order.
template <typename R>
std::set<KxBase const*> livingIn(InverseSet<R> const& set) {
  std::set<KxBase const*> living;
  // Each entry is locked before use, and one whose relationship has been destroyed yields null and
  // is left out. A set holding nothing but expired entries therefore compares equal to an empty
  // one; a test that wants the container itself empty has to call empty() on the inverse.
  for (auto const& entry : set)
    if (auto const relation = entry.lock()) living.insert(relation.get());
  return living;
}

// Gives null both when the inverse was not set and when its relationship is gone. The temporary
// shared pointer ends with the return, so the address is meant for comparing; it can be
// dereferenced only while somebody else still owns the relationship.
template <typename R>
KxBase const* namedBy(std::weak_ptr<R> const& inverse) {
  return inverse.lock().get();
}

// Unlike livingIn this keeps order and repeats, so the tests can check the sequence of related
// elements, ports and connections, including an element that is listed twice.
template <typename T>
std::vector<KxBase const*> addressesOf(std::vector<std::shared_ptr<T>> const& objects) {
  std::vector<KxBase const*> addresses;
  for (auto const& object : objects) addresses.push_back(object.get());
  return addresses;
}

// Expected value for livingIn: the order of the arguments does not matter. Wrapping the braces in
// a call also keeps their commas inside parentheses, where the EXPECT macros do not take them for
// argument separators.
std::set<KxBase const*> just(std::initializer_list<KxBase const*> relations) { return relations; }

/// The building, made as a host would make it: every object owned by the model.
struct SmallBuilding {
  // Has to stay the first member: members are initialised in the order they are declared, and the
  // initialisers below call through this pointer.
  std::shared_ptr<Data> data = std::make_shared<Data>();

  std::shared_ptr<KxSite> site = data->entityAddNew<KxSite>();
  std::shared_ptr<KxBuilding> building = data->entityAddNew<KxBuilding>();
  std::shared_ptr<KxBuildingStorey> ground = data->entityAddNew<KxBuildingStorey>();
  std::shared_ptr<KxBuildingStorey> upper = data->entityAddNew<KxBuildingStorey>();
  std::shared_ptr<KxSpace> hall = data->entityAddNew<KxSpace>();
  std::shared_ptr<KxSpace> office = data->entityAddNew<KxSpace>();

  std::shared_ptr<KxWall> wall = data->entityAddNew<KxWall>();
  std::shared_ptr<KxWall> facade = data->entityAddNew<KxWall>();
  std::shared_ptr<KxOpeningElement> doorway = data->entityAddNew<KxOpeningElement>();
  std::shared_ptr<KxOpeningElement> windowHole = data->entityAddNew<KxOpeningElement>();
  std::shared_ptr<KxDoor> door = data->entityAddNew<KxDoor>();
  std::shared_ptr<KxWindow> window = data->entityAddNew<KxWindow>();
  std::shared_ptr<KxCovering> plaster = data->entityAddNew<KxCovering>();

  std::shared_ptr<KxGrid> grid = data->entityAddNew<KxGrid>();
  std::shared_ptr<KxGridAxis> u = data->entityAddNew<KxGridAxis>();
  std::shared_ptr<KxGridAxis> v = data->entityAddNew<KxGridAxis>();
  std::shared_ptr<KxGridAxis> w = data->entityAddNew<KxGridAxis>();

  std::shared_ptr<KxDistributionElement> boiler = data->entityAddNew<KxDistributionElement>();
  std::shared_ptr<KxDistributionElement> radiator = data->entityAddNew<KxDistributionElement>();
  std::shared_ptr<KxDistributionPort> outlet = data->entityAddNew<KxDistributionPort>();
  std::shared_ptr<KxDistributionPort> inlet = data->entityAddNew<KxDistributionPort>();
  // The relationships with an initialiser here are made bare and get their ends from the typed
  // setters in the constructor. Those declared without one further down come from the factories.
  std::shared_ptr<KxRelConnectsPortToElement> attachment = data->entityAddNew<KxRelConnectsPortToElement>();
  std::shared_ptr<KxRelConnectsPorts> pipe = data->entityAddNew<KxRelConnectsPorts>();

  std::shared_ptr<KxSystem> heating = data->entityAddNew<KxSystem>();
  std::shared_ptr<KxRelServicesBuildings> serves = data->entityAddNew<KxRelServicesBuildings>();
  std::shared_ptr<KxZone> zone = data->entityAddNew<KxZone>();

  std::shared_ptr<KxRelSpaceBoundary1stLevel> wallBoundary = data->entityAddNew<KxRelSpaceBoundary1stLevel>();
  std::shared_ptr<KxRelSpaceBoundary1stLevel> doorBoundary = data->entityAddNew<KxRelSpaceBoundary1stLevel>();
  std::shared_ptr<KxRelSpaceBoundary2ndLevel> hallSide = data->entityAddNew<KxRelSpaceBoundary2ndLevel>();
  std::shared_ptr<KxRelSpaceBoundary2ndLevel> officeSide = data->entityAddNew<KxRelSpaceBoundary2ndLevel>();

  // Null until the constructor stores what the factories return. The tests compare the inverses
  // against exactly these pointers.
  std::shared_ptr<KxRelContainedInSpatialStructure> groundContains, upperContains;
  std::shared_ptr<KxRelVoidsElement> doorVoid, windowVoid;
  std::shared_ptr<KxRelFillsElement> doorFill, windowFill;
  std::shared_ptr<KxRelCoversBldgElements> wallCovers;
  std::shared_ptr<KxRelCoversSpaces> hallCovers;
  std::shared_ptr<KxRelNests> boilerPorts;
  std::shared_ptr<KxRelAssignsToGroup> zoneMembers;

  // Builds the spatial tree first: the site holds the building, the building holds both storeys,
  // and the ground storey holds hall and office. The containment walk tests depend on this shape,
  // with both spaces below the ground storey and none below the upper one.
  SmallBuilding() {
    site->aggregatesConnect(*data, building);
    building->aggregatesConnect(*data, ground);
    building->aggregatesConnect(*data, upper);
    ground->aggregatesConnect(*data, hall);
    ground->aggregatesConnect(*data, office);

    // The first call makes the relationship and the next three add to it, which is why their
    // results are dropped. expectBuilt finds wall, facade, grid and boiler in this one
    // relationship, in the order of the calls.
    groundContains = ground->containedInSpatialStructureConnect(*data, *wall, {});
    ground->containedInSpatialStructureConnect(*data, *facade, {});
    ground->containedInSpatialStructureConnect(*data, *grid, {});
    ground->containedInSpatialStructureConnect(*data, *boiler, {});
    upperContains = upper->containedInSpatialStructureConnect(*data, *radiator, {});

    // An opening sits between two relationships: one ties it to the wall it cuts, the other to the
    // door or window that fills it. The element filling it is linked to the opening, not to the
    // wall.
    doorVoid = wall->hasOpeningsConnect(*data, *doorway, {});
    windowVoid = facade->hasOpeningsConnect(*data, *windowHole, {});
    doorFill = doorway->hasFillingsConnect(*data, *door, {});
    windowFill = windowHole->hasFillingsConnect(*data, *window, {});
    // The same covering goes to a wall and to a space. It keeps a separate inverse for each, so
    // neither link displaces the other. These two factories take no model argument and find the
    // model through the object they are called on, so wall and hall must already belong to one.
    wallCovers = wall->coversBldgElementsConnect(plaster, {});
    hallCovers = hall->coversSpacesConnect(plaster);

    // U and W are set as whole lists and V by appending, so both ways of filling a list have to
    // set the inverse on the axis.
    grid->setUAxes({u});
    grid->pushBackVAxes(v);
    grid->setWAxes({w});

    // The boiler gets its port by nesting, the radiator by an attaching relationship. The pipe
    // then runs from outlet to inlet, so the outlet, as relating port, carries ConnectedTo and the
    // inlet, as related port, carries ConnectedFrom.
    boilerPorts = boiler->nestConnect(*data, outlet, {});
    attachment->setRelatingPort(inlet);
    attachment->setRelatedElement(radiator);
    pipe->setRelatingPort(outlet);
    pipe->setRelatedPort(inlet);

    serves->setRelatingSystem(heating);
    serves->insertRelatedBuildings(building);
    zoneMembers = zone->isGroupedByConnect(*data, *hall, {});
    zone->isGroupedByConnect(*data, *office, {});

    // The cast gives the braced list a single element type, as hallSide is of the derived second
    // level type. All three boundaries start out between hall and wall; the door boundary is moved
    // to its own element right after the loop.
    for (auto const& boundary : {wallBoundary, doorBoundary, std::static_pointer_cast<KxRelSpaceBoundary1stLevel>(hallSide)}) {
      boundary->setRelatingSpace(KxSpaceBoundarySelect(hall));
      boundary->setRelatedBuildingElement(wall);
    }
    // Replaces the wall set in the loop. The setter must take this boundary out of the wall's
    // ProvidesBoundaries as well as add it to the door's, and expectBuilt checks both sets.
    doorBoundary->setRelatedBuildingElement(door);
    doorBoundary->setParentBoundary(wallBoundary);
    hallSide->setParentBoundary(wallBoundary);
    officeSide->setRelatingSpace(KxSpaceBoundarySelect(office));
    officeSide->setRelatedBuildingElement(wall);
    // Each side is set by its own call. Naming officeSide from hallSide sets the inverse on
    // officeSide only; the second call is what sets the one on hallSide.
    hallSide->setCorrespondingBoundary(officeSide);
    officeSide->setCorrespondingBoundary(hallSide);
  }

  // Runs while the members are still alive, and also after a test that has already cleared one
  // side. It knows only this pair, so a test that makes further cycles has to break them itself
  // before it ends.
  ~SmallBuilding() {
    // Boundaries that name each other hold each other: let go so both can go.
    hallSide->clearCorrespondingBoundary();
    officeSide->clearCorrespondingBoundary();
  }
};

/// Every inverse of the building on both ends, as it stands right after building.
void expectBuilt(SmallBuilding const& b) {
  // The copy and refusal tests call this function too, to show that the building was left as it
  // was. A link added to the constructor is covered by those tests only once it is checked here.
  EXPECT_EQ(livingIn(b.ground->ContainsElements()), just({b.groundContains.get()}));
  // Compared as a vector, so a changed order or an element held twice fails as well.
  EXPECT_EQ(addressesOf(b.groundContains->RelatedElements()),
            (std::vector<KxBase const*>{b.wall.get(), b.facade.get(), b.grid.get(), b.boiler.get()}));
  EXPECT_EQ(namedBy(b.wall->ContainedInStructure()), b.groundContains.get());
  EXPECT_EQ(namedBy(b.boiler->ContainedInStructure()), b.groundContains.get());
  EXPECT_EQ(namedBy(b.grid->ContainedInStructure()), b.groundContains.get());
  EXPECT_EQ(namedBy(b.radiator->ContainedInStructure()), b.upperContains.get());

  EXPECT_EQ(livingIn(b.wall->HasOpenings()), just({b.doorVoid.get()}));
  EXPECT_EQ(namedBy(b.doorway->VoidsElements()), b.doorVoid.get());
  EXPECT_EQ(livingIn(b.doorway->HasFillings()), just({b.doorFill.get()}));
  EXPECT_EQ(namedBy(b.door->FillsVoids()), b.doorFill.get());
  EXPECT_EQ(livingIn(b.facade->HasOpenings()), just({b.windowVoid.get()}));
  EXPECT_EQ(namedBy(b.window->FillsVoids()), b.windowFill.get());
  // Each factory call gives its relationship an identifier of its own and enters it in the model,
  // although the caller passes neither.
  EXPECT_NE(b.doorVoid->GlobalId(), b.windowVoid->GlobalId());
  EXPECT_TRUE(b.data->hasEntity(*b.doorVoid));
  EXPECT_TRUE(b.data->hasEntity(*b.windowFill));

  EXPECT_EQ(livingIn(b.wall->HasCoverings()), just({b.wallCovers.get()}));
  EXPECT_EQ(namedBy(b.plaster->CoversElements()), b.wallCovers.get());
  EXPECT_EQ(livingIn(b.hall->HasCoverings()), just({b.hallCovers.get()}));
  EXPECT_EQ(namedBy(b.plaster->CoversSpaces()), b.hallCovers.get());

  EXPECT_EQ(namedBy(b.u->PartOfU()), b.grid.get());
  EXPECT_EQ(namedBy(b.v->PartOfV()), b.grid.get());
  EXPECT_EQ(namedBy(b.w->PartOfW()), b.grid.get());
  // The axis has one inverse for each of the three lists. Being in the U list must leave the V
  // inverse unset.
  EXPECT_EQ(namedBy(b.u->PartOfV()), nullptr);

  // The two ways of giving an element a port show up in different inverses: Nests for the nested
  // outlet, ContainedIn for the attached inlet.
  EXPECT_EQ(namedBy(b.outlet->Nests()), b.boilerPorts.get());
  EXPECT_EQ(namedBy(b.inlet->ContainedIn()), b.attachment.get());
  EXPECT_EQ(livingIn(b.radiator->HasPorts()), just({b.attachment.get()}));
  EXPECT_EQ(namedBy(b.outlet->ConnectedTo()), b.pipe.get());
  EXPECT_EQ(namedBy(b.inlet->ConnectedFrom()), b.pipe.get());

  EXPECT_EQ(namedBy(b.heating->ServicesBuildings()), b.serves.get());
  EXPECT_EQ(livingIn(b.building->ServicedBySystems()), just({b.serves.get()}));
  // Both calls on the zone ended in one relationship, so the zone lists a single entry, and hall
  // and office name that same one.
  EXPECT_EQ(livingIn(b.zone->IsGroupedBy()), just({b.zoneMembers.get()}));
  EXPECT_EQ(livingIn(b.hall->HasAssignments()), just({b.zoneMembers.get()}));
  EXPECT_EQ(livingIn(b.office->HasAssignments()), just({b.zoneMembers.get()}));

  EXPECT_EQ(livingIn(b.hall->BoundedBy()), just({b.wallBoundary.get(), b.doorBoundary.get(), b.hallSide.get()}));
  EXPECT_EQ(livingIn(b.office->BoundedBy()), just({b.officeSide.get()}));
  EXPECT_EQ(livingIn(b.wall->ProvidesBoundaries()), just({b.wallBoundary.get(), b.hallSide.get(), b.officeSide.get()}));
  EXPECT_EQ(livingIn(b.door->ProvidesBoundaries()), just({b.doorBoundary.get()}));
  EXPECT_EQ(livingIn(b.wallBoundary->InnerBoundaries()), just({b.doorBoundary.get(), b.hallSide.get()}));
  EXPECT_EQ(namedBy(b.hallSide->Corresponds()), b.officeSide.get());
  EXPECT_EQ(namedBy(b.officeSide->Corresponds()), b.hallSide.get());
}

TEST(BuildingStructure, EveryInverseIsInStepRightAfterBuilding) {
  SmallBuilding const building;
  expectBuilt(building);
}

// The rule behind these cases is that a relationship letting go of an object resets the object's
// inverse only if that inverse still names the relationship itself. Each case makes the new claim
// first and the release second, because the other order would pass even with an unconditional
// reset.
TEST(BuildingStructure, RepointingKeepsTheLinksOtherRelationshipsMade) {
  SmallBuilding b;
  // The wall moves to the upper storey: the last claim wins, and the ground
  // storey letting go of it afterwards leaves the new link alone.
  b.upperContains->insertRelatedElements(b.wall);
  // This inverse has room for one relationship, so the insert replaces groundContains with
  // upperContains at once, before the ground storey lets go.
  EXPECT_EQ(namedBy(b.wall->ContainedInStructure()), b.upperContains.get());
  b.groundContains->eraseRelatedElements(b.wall);
  EXPECT_EQ(namedBy(b.wall->ContainedInStructure()), b.upperContains.get());
  // Erasing what a relationship does not hold changes nobody's inverse.
  b.groundContains->eraseRelatedElements(b.radiator);
  EXPECT_EQ(namedBy(b.radiator->ContainedInStructure()), b.upperContains.get());

  // A second port connection claims the outlet; re-pointing the first one
  // leaves the second's link.
  auto const bypass = b.data->entityAddNew<KxRelConnectsPorts>();
  bypass->setRelatingPort(b.outlet);
  EXPECT_EQ(namedBy(b.outlet->ConnectedTo()), bypass.get());
  // Moves the pipe's relating end from outlet to inlet. The outlet names bypass by now and must
  // stay that way. The inlet becomes both ends of the pipe, which works because ConnectedTo and
  // ConnectedFrom are separate inverses.
  b.pipe->setRelatingPort(b.inlet);
  EXPECT_EQ(namedBy(b.outlet->ConnectedTo()), bypass.get());
  EXPECT_EQ(namedBy(b.inlet->ConnectedTo()), b.pipe.get());

  // The same for a corresponding boundary claimed twice, and for a grid axis
  // that a second grid takes.
  auto const third = b.data->entityAddNew<KxRelSpaceBoundary2ndLevel>();
  // The office side is now named by hallSide and by third, but its inverse holds only the later
  // claim. Clearing hallSide afterwards must therefore not touch it.
  third->setCorrespondingBoundary(b.officeSide);
  EXPECT_EQ(namedBy(b.officeSide->Corresponds()), third.get());
  b.hallSide->clearCorrespondingBoundary();
  EXPECT_EQ(namedBy(b.officeSide->Corresponds()), third.get());
  third->clearCorrespondingBoundary();

  auto const other = b.data->entityAddNew<KxGrid>();
  // For a short time the axis is in the U lists of both grids while its inverse names the second
  // one. Erasing it from the first list then has to empty that list and leave the inverse alone.
  other->pushBackUAxes(b.u);
  b.grid->eraseUAxes(b.u);
  EXPECT_EQ(namedBy(b.u->PartOfU()), other.get());
  EXPECT_TRUE(b.grid->UAxes().empty());

  // A boundary moved to another parent and another space.
  b.doorBoundary->setParentBoundary(b.hallSide);
  // A change of parent has to update two sets, the one it leaves and the one it joins. hallSide is
  // itself a child of wallBoundary, so the boundaries are now three levels deep.
  EXPECT_EQ(livingIn(b.wallBoundary->InnerBoundaries()), just({b.hallSide.get()}));
  EXPECT_EQ(livingIn(b.hallSide->InnerBoundaries()), just({b.doorBoundary.get()}));
  // The hall goes from three boundaries to two and the office from one to two. The parent set just
  // before is not affected by the change of space.
  b.doorBoundary->setRelatingSpace(KxSpaceBoundarySelect(b.office));
  EXPECT_EQ(livingIn(b.hall->BoundedBy()), just({b.wallBoundary.get(), b.hallSide.get()}));
  EXPECT_EQ(livingIn(b.office->BoundedBy()), just({b.officeSide.get(), b.doorBoundary.get()}));
}

TEST(BuildingStructure, ErasingAndEmptyingReleaseOnlyWhatTheRelationshipHeld) {
  SmallBuilding b;
  // The ends are emptied one after the other. With the opening gone the relationship still names
  // the wall, so the wall's set is released only by the second call.
  b.doorVoid->setRelatedOpeningElement(nullptr);
  EXPECT_EQ(namedBy(b.doorway->VoidsElements()), nullptr);
  b.doorVoid->setRelatingBuildingElement(nullptr);
  EXPECT_TRUE(livingIn(b.wall->HasOpenings()).empty());

  // The plaster belongs to two covering relationships. Leaving the one for the wall must not reset
  // the inverse that names the one for the hall.
  b.wallCovers->eraseRelatedCoverings(b.plaster);
  EXPECT_EQ(namedBy(b.plaster->CoversElements()), nullptr);
  EXPECT_EQ(namedBy(b.plaster->CoversSpaces()), b.hallCovers.get());

  // Clearing leaves the W list unset, so it tests false; the U list erased to nothing in the test
  // above is still there as an empty list. The axis must lose its inverse here although it is not
  // named in the call.
  b.grid->clearWAxes();
  EXPECT_FALSE(b.grid->WAxes());
  EXPECT_EQ(namedBy(b.w->PartOfW()), nullptr);

  // Only the building's end is released. The relationship still names the heating system, which
  // keeps its inverse.
  b.serves->eraseRelatedBuildings(b.building);
  EXPECT_TRUE(livingIn(b.building->ServicedBySystems()).empty());
  EXPECT_EQ(namedBy(b.heating->ServicesBuildings()), b.serves.get());

  b.doorBoundary->clearParentBoundary();
  EXPECT_EQ(livingIn(b.wallBoundary->InnerBoundaries()), just({b.hallSide.get()}));

  // A relationship that is gone leaves entries that every reader skips.
  b.data->entityDelete(b.windowFill);
  // The fixture holds an owning pointer of its own. The inverses expire only when the last owner
  // is gone, so this one has to be dropped as well as the model's.
  b.windowFill.reset();
  EXPECT_EQ(namedBy(b.window->FillsVoids()), nullptr);
  EXPECT_TRUE(livingIn(b.windowHole->HasFillings()).empty());
}

TEST(BuildingStructure, DeepCopiesAreLinkedToCopiesAndLeaveTheSourcesAlone) {
  SmallBuilding b;
  // Passed to all three calls, and this is what ties the copies together: the boundary copied last
  // relates to the wall that was copied with the first relationship, as checked further down.
  KxCopySettings settings;
  auto const voidCopy = std::dynamic_pointer_cast<KxRelVoidsElement>(b.doorVoid->deepCopy(settings));
  auto const fillCopy = std::dynamic_pointer_cast<KxRelFillsElement>(b.doorFill->deepCopy(settings));
  auto const hallSideCopy = std::dynamic_pointer_cast<KxRelSpaceBoundary2ndLevel>(b.hallSide->deepCopy(settings));
  ASSERT_TRUE(voidCopy && fillCopy && hallSideCopy);

  auto const wallCopy = voidCopy->RelatingBuildingElement();
  auto const openingCopy = std::dynamic_pointer_cast<KxOpeningElement>(voidCopy->RelatedOpeningElement());
  ASSERT_TRUE(wallCopy && openingCopy);
  EXPECT_NE(wallCopy, b.wall);
  EXPECT_NE(openingCopy, b.doorway);
  // One copy per source object under one settings: the filling's opening is the voided one.
  EXPECT_EQ(fillCopy->RelatingOpeningElement(), openingCopy);
  // The set on the copied wall holds the copied relationship alone. Had the inverses been copied
  // over as they were, doorVoid would turn up here too.
  EXPECT_EQ(livingIn(wallCopy->HasOpenings()), just({voidCopy.get()}));
  EXPECT_EQ(namedBy(openingCopy->VoidsElements()), voidCopy.get());
  EXPECT_EQ(livingIn(openingCopy->HasFillings()), just({fillCopy.get()}));
  EXPECT_EQ(namedBy(fillCopy->RelatedBuildingElement()->FillsVoids()), fillCopy.get());

  // The corresponding boundaries name each other: both copied once, in step.
  auto const officeSideCopy = hallSideCopy->CorrespondingBoundary();
  ASSERT_TRUE(officeSideCopy);
  EXPECT_NE(officeSideCopy, b.officeSide);
  // Going round the pair ends at the same object. The copy of hallSide must already be known when
  // officeSide leads back to it, or copying would make yet another one or not end.
  EXPECT_EQ(officeSideCopy->CorrespondingBoundary(), hallSideCopy);
  EXPECT_EQ(namedBy(hallSideCopy->Corresponds()), officeSideCopy.get());
  EXPECT_EQ(namedBy(officeSideCopy->Corresponds()), hallSideCopy.get());
  EXPECT_EQ(hallSideCopy->RelatedBuildingElement(), wallCopy);
  // Asks for membership and not for the whole set, because the copies of officeSide and of the
  // parent boundary belong to the same copied wall.
  EXPECT_EQ(livingIn(wallCopy->ProvidesBoundaries()).count(hallSideCopy.get()), 1U);

  expectBuilt(b);
  // The copies form a cycle of their own that the fixture does not know about, so it has to be
  // broken here for them to be freed.
  hallSideCopy->clearCorrespondingBoundary();
  officeSideCopy->clearCorrespondingBoundary();
}

TEST(BuildingStructure, ClearingInversesEmptiesOneObjectOnly) {
  SmallBuilding b;
  // The list type is written out because the addresses have different types, from which no common
  // element type could be deduced. Clearing is called through the base class, so each object's own
  // override has to do the work.
  for (KxBase* object : std::initializer_list<KxBase*>{b.wall.get(), b.doorway.get(), b.door.get(), b.hall.get(),
                                                       b.ground.get(), b.radiator.get(), b.outlet.get(), b.inlet.get(),
                                                       b.grid.get(), b.u.get(), b.wallBoundary.get(), b.officeSide.get(),
                                                       b.heating.get(), b.plaster.get()})
    object->clearInverseAttributes();

  // Checked with empty() and not livingIn: the relationships are all still alive, so the entries
  // themselves must have been removed.
  EXPECT_TRUE(b.wall->HasOpenings().empty());
  EXPECT_TRUE(b.wall->ProvidesBoundaries().empty());
  EXPECT_TRUE(b.wall->HasCoverings().empty());
  EXPECT_EQ(namedBy(b.wall->ContainedInStructure()), nullptr);
  EXPECT_EQ(namedBy(b.doorway->VoidsElements()), nullptr);
  EXPECT_TRUE(b.doorway->HasFillings().empty());
  EXPECT_EQ(namedBy(b.door->FillsVoids()), nullptr);
  EXPECT_TRUE(b.hall->BoundedBy().empty());
  EXPECT_TRUE(b.hall->HasCoverings().empty());
  EXPECT_TRUE(b.ground->ContainsElements().empty());
  EXPECT_EQ(namedBy(b.ground->Decomposes()), nullptr);
  EXPECT_TRUE(b.radiator->HasPorts().empty());
  EXPECT_EQ(namedBy(b.outlet->ConnectedTo()), nullptr);
  EXPECT_EQ(namedBy(b.outlet->Nests()), nullptr);
  EXPECT_EQ(namedBy(b.inlet->ContainedIn()), nullptr);
  EXPECT_EQ(namedBy(b.grid->ContainedInStructure()), nullptr);
  EXPECT_EQ(namedBy(b.u->PartOfU()), nullptr);
  EXPECT_TRUE(b.wallBoundary->InnerBoundaries().empty());
  EXPECT_EQ(namedBy(b.officeSide->Corresponds()), nullptr);
  EXPECT_EQ(namedBy(b.heating->ServicesBuildings()), nullptr);
  EXPECT_EQ(namedBy(b.plaster->CoversElements()), nullptr);

  // The relationships still name their ends, and the objects not cleared keep theirs.
  EXPECT_EQ(b.doorVoid->RelatingBuildingElement(), b.wall);
  EXPECT_EQ(b.pipe->RelatingPort(), b.outlet);
  EXPECT_EQ(b.doorBoundary->ParentBoundary(), b.wallBoundary);
  EXPECT_EQ(b.grid->UAxes().front(), b.u);
  EXPECT_EQ(namedBy(b.v->PartOfV()), b.grid.get());
  // Only officeSide was cleared. Its own inverse is null, but the one on hallSide, which
  // officeSide set, stays.
  EXPECT_EQ(namedBy(b.hallSide->Corresponds()), b.officeSide.get());
  EXPECT_EQ(livingIn(b.office->BoundedBy()), just({b.officeSide.get()}));

  // One update of each relationship brings the cleared ends back.
  for (KxBase* relation : std::initializer_list<KxBase*>{b.doorVoid.get(), b.doorFill.get(), b.groundContains.get(),
                                                         b.pipe.get(), b.attachment.get(), b.grid.get(), b.wallBoundary.get(),
                                                         b.doorBoundary.get(), b.hallSide.get(), b.officeSide.get(),
                                                         b.serves.get(), b.wallCovers.get(), b.hallCovers.get(),
                                                         b.boilerPorts.get()})
    relation->updateInverseAttributes();
  EXPECT_EQ(livingIn(b.wall->HasOpenings()), just({b.doorVoid.get()}));
  EXPECT_EQ(namedBy(b.wall->ContainedInStructure()), b.groundContains.get());
  // A boundary names its parent, not its children. The cleared set on wallBoundary therefore comes
  // back through the updates of doorBoundary and hallSide, not through its own.
  EXPECT_EQ(livingIn(b.wallBoundary->InnerBoundaries()), just({b.doorBoundary.get(), b.hallSide.get()}));
  EXPECT_EQ(namedBy(b.officeSide->Corresponds()), b.hallSide.get());
  EXPECT_EQ(namedBy(b.u->PartOfU()), b.grid.get());
  EXPECT_EQ(namedBy(b.inlet->ContainedIn()), b.attachment.get());
}

// --- Queries -------------------------------------------------------------------------

TEST(BuildingStructure, ConnectionsRunThroughNestedAndAttachedPorts) {
  // The path from the boiler is: nested outlet, pipe, inlet, attachment, radiator. From the
  // radiator it is walked the other way, so the query has to look at both kinds of port and at
  // both ends of a connection.
  SmallBuilding b;
  // The boiler's port is nested, the radiator's attached: each finds the other.
  EXPECT_EQ(addressesOf(b.boiler->getConnections()), std::vector<KxBase const*>{b.radiator.get()});
  EXPECT_EQ(addressesOf(b.radiator->getConnections()), std::vector<KxBase const*>{b.boiler.get()});
  // A port lists both ends of its connection, its own element included.
  EXPECT_EQ(addressesOf(b.outlet->getConnections(false)), (std::vector<KxBase const*>{b.boiler.get(), b.radiator.get()}));

  // A realizing element comes first, and only when asked for.
  auto const valve = b.data->entityAddNew<KxDistributionElement>();
  b.pipe->setRealizingElement(valve);
  EXPECT_EQ(addressesOf(b.boiler->getConnections()), (std::vector<KxBase const*>{valve.get(), b.radiator.get()}));
  // With false the valve is left out. The boiler comes first although the inlet belongs to the
  // radiator: the order follows the relating and related ends of the connection, not the port that
  // was asked.
  EXPECT_EQ(addressesOf(b.inlet->getConnections(false)), (std::vector<KxBase const*>{b.boiler.get(), b.radiator.get()}));

  // Through a second nested port the radiator is listed once more.
  auto const second = b.data->entityAddNew<KxDistributionPort>();
  auto const again = b.data->entityAddNew<KxRelConnectsPorts>();
  b.boilerPorts->pushBackRelatedObjects(second);
  // This connection runs the other way, with the inlet as relating port. The inlet was so far only
  // the related port of the pipe, so both connections keep their inverse on it.
  again->setRelatingPort(b.inlet);
  again->setRelatedPort(second);
  // The outlet contributes valve and radiator through the pipe. The second port contributes the
  // radiator again, without a valve, because its connection has no realizing element. Results are
  // joined port by port and repeats are kept.
  EXPECT_EQ(addressesOf(b.boiler->getConnections()),
            (std::vector<KxBase const*>{valve.get(), b.radiator.get(), b.radiator.get()}));

  // Elements without ports have none.
  EXPECT_TRUE(b.wall->getConnections().empty());
  // Realizing a connection gives the valve no port, so it has no connections itself.
  EXPECT_TRUE(valve->getConnections().empty());
}

TEST(BuildingStructure, DistributionPortsAreNestedFirstThenAttached) {
  SmallBuilding b;
  EXPECT_EQ(addressesOf(b.boiler->getDistributionPorts()), std::vector<KxBase const*>{b.outlet.get()});
  EXPECT_EQ(addressesOf(b.radiator->getDistributionPorts()), std::vector<KxBase const*>{b.inlet.get()});
  // The non-const walk keeps to the nested ports.
  EXPECT_TRUE(b.radiator->getDistributionPortsNonConst().empty());

  auto const attached = b.data->entityAddNew<KxDistributionPort>();
  // Attaches a port to an element that already has a nested one, so that a single result shows how
  // the two kinds are ordered.
  auto const toBoiler = b.data->entityAddNew<KxRelConnectsPortToElement>();
  toBoiler->setRelatingPort(attached);
  toBoiler->setRelatedElement(b.boiler);
  EXPECT_EQ(addressesOf(b.boiler->getDistributionPorts()), (std::vector<KxBase const*>{b.outlet.get(), attached.get()}));
  // Through the generic interface: the same ports.
  KxObjectDefinition const& definition = *b.boiler;
  EXPECT_EQ(addressesOf(definition.getDistributionPorts()), (std::vector<KxBase const*>{b.outlet.get(), attached.get()}));
}

TEST(BuildingStructure, ContainmentWalksUpTheSpatialStructureAndThroughWholes) {
  SmallBuilding b;
  // One row of the table below. The raw pointers own nothing; the fixture and the local variables
  // keep the objects alive until the test ends.
  struct Case {
    char const* what;
    KxElement const* element;
    KxSpatialElement const* structure;
    bool contained;
  };
  auto const assembly = b.data->entityAddNew<KxElementAssembly>();
  auto const beam = b.data->entityAddNew<KxWall>();
  auto const housed = b.data->entityAddNew<KxWall>();
  b.upper->containedInSpatialStructureConnect(*b.data, *assembly, {});
  assembly->aggregatesConnect(*b.data, beam);
  assembly->aggregatesConnect(*b.data, housed);
  // The wall is a part of an assembly in the upper storey but is itself contained in the ground
  // storey. The two disagree on purpose, to show which one the query follows.
  b.ground->containedInSpatialStructureConnect(*b.data, *housed, {});

  // A part without containment borrows that of its whole, so the beam goes through the assembly to
  // the upper storey, the building and the site. From a storey the walk goes up only, which is why
  // the hall, a part of the ground storey, does not contain the wall. The door is in no structure
  // even though the wall it sits in is: the query does not follow fillings or openings.
  std::vector<Case> const cases = {
      {"own storey", b.wall.get(), b.ground.get(), true},
      {"storey's building", b.wall.get(), b.building.get(), true},
      {"building's site", b.wall.get(), b.site.get(), true},
      {"another storey", b.wall.get(), b.upper.get(), false},
      {"a space below its storey", b.wall.get(), b.hall.get(), false},
      {"part without containment, in the whole's storey", beam.get(), b.upper.get(), true},
      {"part without containment, up to the site", beam.get(), b.site.get(), true},
      {"part with its own containment, not the whole's", housed.get(), b.upper.get(), false},
      {"part with its own containment", housed.get(), b.ground.get(), true},
      {"element contained nowhere", b.door.get(), b.site.get(), false},
  };
  for (Case const& c : cases) {
    // Adds the row's text to a failure message, which would otherwise not tell which case failed.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.element->isContainedInStructure(*c.structure), c.contained);
  }
}

TEST(BuildingStructure, CyclicStructuresEndTheContainmentWalk) {
  SmallBuilding b;
  // The site made a part of the ground storey: a cycle of spatial parents.
  auto const back = b.data->entityAddNew<KxRelAggregates>();
  // The chain upwards is now ground storey, building, site and back to the ground storey, without
  // a top.
  back->setRelatingObject(b.ground);
  back->insertRelatedObjects(b.site);
  // The upper storey is not on the cycle, so this search finds no match and must stop once it
  // comes round again. The site is on it and still has to be found.
  EXPECT_FALSE(b.wall->isContainedInStructure(*b.upper));
  EXPECT_TRUE(b.wall->isContainedInStructure(*b.site));

  // Two elements each a part of the other, neither contained.
  auto const first = b.data->entityAddNew<KxElementAssembly>();
  auto const second = b.data->entityAddNew<KxElementAssembly>();
  first->aggregatesConnect(*b.data, second);
  second->aggregatesConnect(*b.data, first);
  // Here the cycle is in the wholes, not in the spatial parents: first leads to second and second
  // back to first, and no containment turns up on the way.
  EXPECT_FALSE(first->isContainedInStructure(*b.ground));
  back->setRelatedObjects({});
}

// --- Factories -----------------------------------------------------------------------

TEST(BuildingStructure, FactoriesCallBackBetweenTheTwoEnds) {
  SmallBuilding b;
  auto const opening = b.data->entityAddNew<KxOpeningElement>();
  // Counts across the whole test and is not reset: one after the opening, two after the filling,
  // three after the three coverings.
  int calls = 0;
  // The callback runs in the middle of the work: the relationship is in the model, has its
  // identifier and names the wall, but does not name the opening yet. Code in a callback must not
  // rely on the second end.
  auto const made = b.wall->hasOpeningsConnect(*b.data, *opening, [&](KxRelVoidsElement& relation) {
    ++calls;
    EXPECT_EQ(relation.RelatingBuildingElement(), b.wall);
    EXPECT_EQ(relation.RelatedOpeningElement(), nullptr);
    EXPECT_TRUE(b.data->hasEntity(relation));
    EXPECT_NE(relation.GlobalId(), zol::Guid());
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(made->RelatedOpeningElement(), opening);
  // Twice for the same pair: a second relationship, which the opening names.
  auto const twice = b.wall->hasOpeningsConnect(*b.data, *opening, {});
  EXPECT_NE(twice, made);
  EXPECT_NE(twice->GlobalId(), made->GlobalId());
  // Openings do not gather in one relationship as coverings do. All three stay on the wall, while
  // the opening, with room for one, names the latest.
  EXPECT_EQ(livingIn(b.wall->HasOpenings()), just({b.doorVoid.get(), made.get(), twice.get()}));
  EXPECT_EQ(namedBy(opening->VoidsElements()), twice.get());

  auto const glass = b.data->entityAddNew<KxWindow>();
  auto const filled = opening->hasFillingsConnect(*b.data, *glass, [&](KxRelFillsElement& relation) {
    ++calls;
    EXPECT_EQ(relation.RelatingOpeningElement(), opening);
    EXPECT_EQ(relation.RelatedBuildingElement(), nullptr);
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(namedBy(glass->FillsVoids()), filled.get());

  // Coverings and contained products gather in the relationship made first;
  // its callback runs once.
  std::vector<std::shared_ptr<KxCovering>> coverings;
  std::shared_ptr<KxRelCoversBldgElements> covers;
  auto const bare = b.data->entityAddNew<KxWall>();
  // Only the first pass creates the relationship and runs the callback, taking the count from two
  // to three. Later passes return the same relationship with one more covering in it.
  for (int i = 0; i < 3; ++i) {
    coverings.push_back(b.data->entityAddNew<KxCovering>());
    covers = bare->coversBldgElementsConnect(coverings.back(), [&](auto const&) { ++calls; });
  }
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(addressesOf(covers->RelatedCoverings()), addressesOf(coverings));
  EXPECT_EQ(livingIn(bare->HasCoverings()), just({covers.get()}));
  // Given twice, a covering is held once.
  EXPECT_EQ(bare->coversBldgElementsConnect(coverings.front(), {}), covers);
  EXPECT_EQ(covers->RelatedCoverings().size(), 3U);
  // Both calls must return the same relationship, whichever of the two is evaluated first.
  EXPECT_EQ(b.office->coversSpacesConnect(coverings[0]), b.office->coversSpacesConnect(coverings[1]));

  auto const chair = b.data->entityAddNew<KxWall>();
  int created = 0;
  // The upper storey already has a relationship from the fixture, which takes the new element.
  // Nothing is created, so the callback must not run.
  auto const contains = b.upper->containedInSpatialStructureConnect(*b.data, *chair, [&](auto&) { ++created; });
  EXPECT_EQ(contains, b.upperContains);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(b.upper->containedInSpatialStructureConnect(*b.data, *chair, [&](auto&) { ++created; }), contains);
  // The element was given twice; the second call returned the relationship without adding it
  // again.
  EXPECT_EQ(std::count(contains->RelatedElements().begin(), contains->RelatedElements().end(), chair), 1);
}

TEST(BuildingStructure, FactoriesRefusingAnEndChangeNothing) {
  SmallBuilding b;
  // Taken before the refused calls and compared after them, so a relationship that was created and
  // then left behind in the model would show.
  std::size_t const objects = b.data->entitiesGet<KxRoot>(true).size();
  // These live on the stack and no shared pointer owns them, so a shared pointer to them cannot be
  // obtained and std::bad_weak_ptr is thrown.
  KxOpeningElement unownedOpening;
  KxWall unownedWall;
  KxCovering unownedCovering;
  int calls = 0;
  // The refused end differs from call to call: the opening, the wall it would cut, the filling
  // element and the contained element. The count stays zero, so both ends have to be checked
  // before the callback runs, whichever of them is refused.
  EXPECT_THROW(b.wall->hasOpeningsConnect(*b.data, unownedOpening, [&](auto&) { ++calls; }), std::bad_weak_ptr);
  EXPECT_THROW(unownedWall.hasOpeningsConnect(*b.data, *b.doorway, [&](auto&) { ++calls; }), std::bad_weak_ptr);
  EXPECT_THROW(b.doorway->hasFillingsConnect(*b.data, unownedWall, [&](auto&) { ++calls; }), std::bad_weak_ptr);
  EXPECT_THROW(b.office->containedInSpatialStructureConnect(*b.data, unownedWall, [&](auto&) { ++calls; }),
               std::bad_weak_ptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(b.data->entitiesGet<KxRoot>(true).size(), objects);
  // The office had no containment relationship before, so the refused call would have had to make
  // one. Not even an expired entry may remain.
  EXPECT_TRUE(b.office->ContainsElements().empty());
  expectBuilt(b);

  // Without a model: a report and nothing else.
  auto const loose = std::make_shared<KxWall>();
  auto const looseSpace = std::make_shared<KxSpace>();
  // Has to exist before the two calls, as it collects the reports made while it is in scope.
  zol::assert::ScopedRecorder recorder;
  EXPECT_EQ(loose->coversBldgElementsConnect(b.plaster, [&](auto const&) { ++calls; }), nullptr);
  EXPECT_EQ(looseSpace->coversSpacesConnect(b.plaster), nullptr);
  using zol::kx::reports::productextension::coversBldgElementsWithoutModel;
  using zol::kx::reports::productextension::coversSpacesWithoutModel;
  // Stops the test if the number is wrong, since the lines below index into the list.
  ASSERT_EQ(recorder.reports().size(), 2U);
  EXPECT_EQ(recorder.reports()[0].message, "Expected to have zol::kx::Data");
  EXPECT_EQ(recorder.reports()[0].function, coversBldgElementsWithoutModel.site.function);
  EXPECT_EQ(recorder.reports()[1].function, coversSpacesWithoutModel.site.function);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(loose->HasCoverings().empty());
  EXPECT_EQ(namedBy(b.plaster->CoversElements()), b.wallCovers.get());
}

// --- Cycles --------------------------------------------------------------------------

TEST(BuildingStructure, BoundariesNamingEachOtherCompareCopyAndWalk) {
  SmallBuilding b;
  // Compared with themselves and with each other, copied and walked, without looping.
  EXPECT_TRUE(b.hallSide->areEqual(*b.hallSide));
  EXPECT_FALSE(b.hallSide->isLessThan(*b.hallSide));
  // Which of the two is less is left open. Required is only a consistent order: at most one
  // direction holds, and the two are equal exactly when neither does.
  bool const oneWay = b.hallSide->isLessThan(*b.officeSide);
  bool const otherWay = b.officeSide->isLessThan(*b.hallSide);
  EXPECT_FALSE(oneWay && otherWay);
  EXPECT_EQ(b.hallSide->areEqual(*b.officeSide), !oneWay && !otherWay);

  // Copied without settings from outside, so the pair has to be recognised within this one call.
  auto const copy = std::dynamic_pointer_cast<KxRelSpaceBoundary2ndLevel>(b.hallSide->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->CorrespondingBoundary()->CorrespondingBoundary(), copy);
  // The copy is another object but has equal content, and equality and ordering have to agree on
  // that.
  EXPECT_TRUE(copy->areEqual(*b.hallSide));
  EXPECT_FALSE(copy->isLessThan(*b.hallSide));
  EXPECT_FALSE(b.hallSide->isLessThan(*copy));

  // The site is not among the ends set on hallSide, so finding it shows that the walk goes on
  // through further objects and still ends despite the pair.
  auto const reached = Data::getAllReferencedEntities(b.hallSide);
  EXPECT_EQ(reached.count(b.officeSide), 1U);
  EXPECT_EQ(reached.count(b.site), 1U);

  // A boundary may be its own corresponding boundary and its own parent.
  auto const self = b.data->entityAddNew<KxRelSpaceBoundary2ndLevel>();
  self->setCorrespondingBoundary(self);
  self->setParentBoundary(self);
  EXPECT_EQ(namedBy(self->Corresponds()), self.get());
  EXPECT_EQ(livingIn(self->InnerBoundaries()), just({self.get()}));
  EXPECT_TRUE(self->areEqual(*self));
  // Both references of the copy must lead to the copy and not back to the source.
  auto const selfCopy = std::dynamic_pointer_cast<KxRelSpaceBoundary2ndLevel>(self->deepCopy());
  ASSERT_TRUE(selfCopy);
  EXPECT_EQ(selfCopy->CorrespondingBoundary(), selfCopy);
  EXPECT_EQ(selfCopy->ParentBoundary(), selfCopy);

  // The list holds its own shared pointers, so the partner taken from copy stays alive and is
  // still cleared after copy has let go of it. The parent is cleared too, because self and its
  // copy also own themselves through that reference.
  for (auto const& boundary : {copy, copy->CorrespondingBoundary(), self, selfCopy}) {
    boundary->clearCorrespondingBoundary();
    boundary->clearParentBoundary();
  }
}

}  // namespace
