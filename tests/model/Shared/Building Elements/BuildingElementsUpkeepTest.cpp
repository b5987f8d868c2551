// The relationships of the building and service elements kept in step at
// both ends: coverings on a wall and in a space, two walls connected at
// their paths with the priorities of their layers, and a pump with the
// control elements that regulate it. Each is built, re-pointed, erased,
// copied and rebuilt; an element that a newer relationship has claimed keeps
// that link when an older one lets go.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Product Extension/KxSpace.h"
#include "Domain/Building Controls/KxController.h"
#include "Domain/Building Controls/KxSensor.h"
#include "Domain/Hvac/KxPump.h"
#include "Domain/Hvac/KxValve.h"
#include "InverseReads.h"
#include "LocalValues.h"
#include "Shared/Building Elements/KxCovering.h"
#include "Shared/Building Elements/KxRelConnectsPathElements.h"
#include "Shared/Building Elements/KxRelCoversBldgElements.h"
#include "Shared/Building Elements/KxRelCoversSpaces.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Service Elements/KxRelFlowControlElements.h"

using namespace zol::kx;
using namespace zol::kx::shared::buildingelements;
using core::productextension::KxSpace;
using domain::buildingcontrols::KxController;
using domain::buildingcontrols::KxSensor;
using domain::hvac::KxPump;
using domain::hvac::KxValve;
using shared::buildingserviceelements::KxRelFlowControlElements;
using testsupport::entities;
using testsupport::entity;
using testsupport::heldObjects;
using testsupport::inverse;
using testsupport::list;
using testsupport::objects;

// A wall and a space each covered; a covering that both cover holds both
// links, and each kind of relationship keeps its own.
TEST(BuildingElementsUpkeep, CoveringsOnAWallAndInASpace) {
  auto const wall = std::make_shared<KxWall>();
  auto const otherWall = std::make_shared<KxWall>();
  auto const space = std::make_shared<KxSpace>();
  auto const cladding = std::make_shared<KxCovering>();
  auto const lining = std::make_shared<KxCovering>();
  auto const ceiling = std::make_shared<KxCovering>();
  auto const onWall = std::make_shared<KxRelCoversBldgElements>();
  auto const inSpace = std::make_shared<KxRelCoversSpaces>();

  onWall->setRelatingBuildingElement(wall);
  onWall->insertRelatedCoverings(cladding);
  onWall->insertRelatedCoverings(lining);
  onWall->insertRelatedCoverings(lining);  // held already
  inSpace->setRelatingSpace(space);
  inSpace->setRelatedCoverings({lining, ceiling});
  EXPECT_EQ(heldObjects(onWall->RelatedCoverings()), list(cladding, lining));
  EXPECT_EQ(inverse(*wall, "HasCoverings"), objects(onWall));
  EXPECT_EQ(inverse(*space, "HasCoverings"), objects(inSpace));
  EXPECT_EQ(inverse(*cladding, "CoversElements"), objects(onWall));
  EXPECT_EQ(inverse(*lining, "CoversElements"), objects(onWall));
  EXPECT_EQ(inverse(*lining, "CoversSpaces"), objects(inSpace));
  EXPECT_TRUE(inverse(*cladding, "CoversSpaces").empty());
  EXPECT_EQ(inverse(*ceiling, "CoversSpaces"), objects(inSpace));

  // Re-pointed to another wall: the first lets go, setting twice leaves one entry.
  onWall->setRelatingBuildingElement(otherWall);
  onWall->setRelatingBuildingElement(otherWall);
  EXPECT_TRUE(inverse(*wall, "HasCoverings").empty());
  EXPECT_EQ(otherWall->HasCoverings().size(), 1u);

  // A newer relationship on the first wall takes the cladding; the older
  // one erasing it, or listing others, leaves that link alone.
  auto const newer = std::make_shared<KxRelCoversBldgElements>();
  newer->setRelatingBuildingElement(wall);
  newer->insertRelatedCoverings(cladding);
  EXPECT_EQ(inverse(*cladding, "CoversElements"), objects(newer));
  onWall->eraseRelatedCoverings(cladding);
  EXPECT_EQ(heldObjects(onWall->RelatedCoverings()), list(lining));
  EXPECT_EQ(inverse(*cladding, "CoversElements"), objects(newer));
  onWall->setRelatedCoverings({lining, ceiling});
  EXPECT_EQ(inverse(*cladding, "CoversElements"), objects(newer));
  EXPECT_EQ(inverse(*ceiling, "CoversElements"), objects(onWall));
  EXPECT_EQ(inverse(*ceiling, "CoversSpaces"), objects(inSpace));  // the space's link is another one

  // Erased from the space: only that link goes.
  inSpace->eraseRelatedCoverings(lining);
  EXPECT_TRUE(inverse(*lining, "CoversSpaces").empty());
  EXPECT_EQ(inverse(*lining, "CoversElements"), objects(onWall));

  // Through the generic interface: a space is no element and is refused.
  EXPECT_FALSE(onWall->setLocalValue(entity(space), "RelatingBuildingElement"));
  EXPECT_EQ(onWall->RelatingBuildingElement(), otherWall);
  EXPECT_FALSE(inSpace->setLocalValue(entities({ceiling, wall}), "RelatedCoverings"));
  EXPECT_EQ(heldObjects(inSpace->RelatedCoverings()), list(ceiling));
  EXPECT_EQ(inverse(*ceiling, "CoversSpaces"), objects(inSpace));

  // A deep copy of the space's relationship links the copies only.
  auto const copy = std::dynamic_pointer_cast<KxRelCoversSpaces>(inSpace->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->RelatingSpace());
  EXPECT_NE(copy->RelatingSpace(), space);
  EXPECT_EQ(inverse(*copy->RelatingSpace(), "HasCoverings"), objects(copy));
  ASSERT_EQ(copy->RelatedCoverings().size(), 1u);
  EXPECT_EQ(inverse(*copy->RelatedCoverings()[0], "CoversSpaces"), objects(copy));
  EXPECT_EQ(inverse(*ceiling, "CoversSpaces"), objects(inSpace));
  EXPECT_EQ(inverse(*space, "HasCoverings"), objects(inSpace));

  // Cleared and rebuilt: a covering empties both of its own links only.
  ceiling->clearInverseAttributes();
  EXPECT_TRUE(inverse(*ceiling, "CoversSpaces").empty());
  EXPECT_TRUE(inverse(*ceiling, "CoversElements").empty());
  EXPECT_EQ(inverse(*space, "HasCoverings"), objects(inSpace));
  inSpace->updateInverseAttributes();
  onWall->updateInverseAttributes();
  EXPECT_EQ(inverse(*ceiling, "CoversSpaces"), objects(inSpace));
  EXPECT_EQ(inverse(*ceiling, "CoversElements"), objects(onWall));

  // Letting go of the space and the list.
  inSpace->setRelatingSpace(nullptr);
  inSpace->setRelatedCoverings({});
  EXPECT_TRUE(inverse(*space, "HasCoverings").empty());
  EXPECT_TRUE(inverse(*ceiling, "CoversSpaces").empty());
}

// Two walls meeting at their ends, with the priorities of their layers at
// the connection; the connection's inverses are those of any element
// connection.
TEST(BuildingElementsUpkeep, PathConnectedWallsWithLayerPriorities) {
  auto const a = std::make_shared<KxWall>();
  auto const b = std::make_shared<KxWall>();
  auto const c = std::make_shared<KxWall>();
  auto const joint = std::make_shared<KxRelConnectsPathElements>();
  joint->setRelatingElement(a);
  joint->setRelatedElement(b);
  joint->setRelatingPriorities({2, 1, 3});
  joint->setRelatedPriorities({1, 3, 2});
  ASSERT_TRUE(joint->setAttributeFromString("RelatingConnectionType", "ATEND"));
  ASSERT_TRUE(joint->setLocalValue(LocalValue(std::string("ATSTART")), "RelatedConnectionType"));
  EXPECT_EQ(inverse(*a, "ConnectedTo"), objects(joint));
  EXPECT_EQ(inverse(*b, "ConnectedFrom"), objects(joint));
  EXPECT_EQ(joint->getAttributeAsString("RelatingPriorities"), "(2, 1, 3)");
  EXPECT_EQ(joint->getAttributeAsString("RelatedPriorities"), "(1, 3, 2)");
  EXPECT_EQ(joint->getAttributeAsString("RelatingConnectionType"), "ATEND");
  EXPECT_EQ(joint->RelatedConnectionType(), KxConnectionTypeEnum::ATSTART);
  EXPECT_TRUE(joint->getLocalValue("RelatedPriorities") == testsupport::integers({1, 3, 2}));
  EXPECT_EQ(joint->getEnumeratedValues("RelatedConnectionType"),
            (std::vector<std::string>{"ATEND", "ATPATH", "ATSTART", "NOTDEFINED"}));

  // Refused values change nothing: an unknown enumerator, priorities as
  // text or as real numbers, a space as an element.
  EXPECT_FALSE(joint->setLocalValue(LocalValue(std::string("ATMIDDLE")), "RelatedConnectionType"));
  EXPECT_EQ(joint->RelatedConnectionType(), KxConnectionTypeEnum::ATSTART);
  EXPECT_FALSE(joint->setAttributeFromString("RelatedConnectionType", "atstart"));
  EXPECT_FALSE(joint->setLocalValue(testsupport::reals({1.0}), "RelatingPriorities"));
  EXPECT_EQ(joint->RelatingPriorities(), (std::vector<std::int64_t>{2, 1, 3}));
  EXPECT_FALSE(joint->setLocalValue(entity(std::make_shared<KxSpace>()), "RelatedElement"));
  EXPECT_EQ(inverse(*b, "ConnectedFrom"), objects(joint));

  // Re-pointed; then the copy, ordered equal to the source.
  joint->setRelatedElement(c);
  EXPECT_TRUE(inverse(*b, "ConnectedFrom").empty());
  EXPECT_EQ(inverse(*c, "ConnectedFrom"), objects(joint));
  auto const copy = std::dynamic_pointer_cast<KxRelConnectsPathElements>(joint->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->areEqual(*joint));
  EXPECT_EQ(copy->RelatingPriorities(), joint->RelatingPriorities());
  EXPECT_EQ(inverse(*copy->RelatingElement(), "ConnectedTo"), objects(copy));
  EXPECT_EQ(inverse(*a, "ConnectedTo"), objects(joint));

  // Priorities order lexicographically, a proper prefix first.
  auto const shorter = std::dynamic_pointer_cast<KxRelConnectsPathElements>(joint->deepCopy());
  shorter->setRelatingPriorities({2, 1});
  EXPECT_TRUE(shorter->isLessThan(*copy));
  EXPECT_FALSE(copy->isLessThan(*shorter));
  shorter->setRelatingPriorities({3});
  EXPECT_TRUE(copy->isLessThan(*shorter));
}

// A pump with the sensor and the controller that regulate it; a valve of
// another loop takes the controller over.
TEST(BuildingElementsUpkeep, PumpWithItsControlElements) {
  auto const pump = std::make_shared<KxPump>();
  auto const valve = std::make_shared<KxValve>();
  auto const sensor = std::make_shared<KxSensor>();
  auto const controller = std::make_shared<KxController>();
  auto const control = std::make_shared<KxRelFlowControlElements>();
  control->setRelatingFlowElement(pump);
  control->insertRelatedControlElements(sensor);
  control->insertRelatedControlElements(controller);
  control->insertRelatedControlElements(sensor);  // held already
  EXPECT_EQ(heldObjects(control->RelatedControlElements()), list(sensor, controller));
  EXPECT_EQ(inverse(*pump, "HasControlElements"), objects(control));
  EXPECT_EQ(inverse(*sensor, "AssignedToFlowElement"), objects(control));
  EXPECT_EQ(inverse(*controller, "AssignedToFlowElement"), objects(control));
  std::vector<std::string> walked;
  control->forEachEntity([&](std::shared_ptr<KxBase> const&, auto const& id) { walked.push_back(id.name); }, true);
  EXPECT_EQ(walked, (std::vector<std::string>{"RelatedControlElements", "RelatedControlElements", "RelatingFlowElement"}));

  // The valve's loop takes the controller and then the pump as well.
  auto const other = std::make_shared<KxRelFlowControlElements>();
  other->setRelatingFlowElement(valve);
  other->insertRelatedControlElements(controller);
  EXPECT_EQ(inverse(*controller, "AssignedToFlowElement"), objects(other));
  control->eraseRelatedControlElements(controller);
  EXPECT_EQ(heldObjects(control->RelatedControlElements()), list(sensor));
  EXPECT_EQ(inverse(*controller, "AssignedToFlowElement"), objects(other));
  other->setRelatingFlowElement(pump);
  EXPECT_EQ(inverse(*pump, "HasControlElements"), objects(other));
  EXPECT_TRUE(inverse(*valve, "HasControlElements").empty());
  control->setRelatingFlowElement(nullptr);  // the pump names the other now: kept
  EXPECT_EQ(inverse(*pump, "HasControlElements"), objects(other));
  EXPECT_EQ(other->RelatingFlowElement(), pump);

  // Refused: a control element is no flow element, a pump no control element.
  EXPECT_FALSE(control->setLocalValue(entity(sensor), "RelatingFlowElement"));
  EXPECT_EQ(control->RelatingFlowElement(), nullptr);
  EXPECT_FALSE(control->setLocalValue(entities({sensor, valve}), "RelatedControlElements"));
  EXPECT_EQ(heldObjects(control->RelatedControlElements()), list(sensor));
  EXPECT_FALSE(control->setLocalValue(LocalValue(details::Unset{}), "RelatingFlowElement"));

  // Copy and rebuild.
  auto const copy = std::dynamic_pointer_cast<KxRelFlowControlElements>(other->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(inverse(*copy->RelatingFlowElement(), "HasControlElements"), objects(copy));
  EXPECT_EQ(inverse(*copy->RelatedControlElements()[0], "AssignedToFlowElement"), objects(copy));
  EXPECT_EQ(inverse(*pump, "HasControlElements"), objects(other));
  for (auto const& object : std::vector<std::shared_ptr<KxBase>>{pump, sensor, controller}) object->clearInverseAttributes();
  EXPECT_TRUE(inverse(*pump, "HasControlElements").empty());
  control->updateInverseAttributes();
  other->updateInverseAttributes();
  other->updateInverseAttributes();
  EXPECT_EQ(inverse(*pump, "HasControlElements"), objects(other));
  EXPECT_EQ(inverse(*sensor, "AssignedToFlowElement"), objects(control));
  EXPECT_EQ(inverse(*controller, "AssignedToFlowElement"), objects(other));

  // A relationship that no shared pointer owns changes neither end.
  KxRelFlowControlElements loose;
  EXPECT_THROW(loose.setRelatingFlowElement(valve), std::bad_weak_ptr);
  EXPECT_EQ(loose.RelatingFlowElement(), nullptr);
  EXPECT_THROW(loose.insertRelatedControlElements(sensor), std::bad_weak_ptr);
  EXPECT_TRUE(loose.RelatedControlElements().empty());
  EXPECT_EQ(inverse(*sensor, "AssignedToFlowElement"), objects(control));
}
