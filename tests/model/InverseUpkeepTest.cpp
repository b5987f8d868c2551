// Inverse attributes follow the forward attributes that name them: through
// updateInverseAttributes and through setLocalValue, never breaking a link
// that another relationship holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinitionSet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Product Extension/KxRelAssociatesMaterial.h"
#include "KxAttributes.h"
#include "LocalValues.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Resource/Material/KxMaterial.h"
#include "Shared/Building Elements/KxWall.h"

namespace {

using namespace zol::kx;
using core::kernel::KxObjectDefinition;
using core::kernel::KxPropertySet;
using core::kernel::KxPropertySetDefinition;
using core::kernel::KxRelAggregates;
using core::kernel::KxRelDefinesByProperties;
using shared::buildingelements::KxSlab;
using shared::buildingelements::KxWall;

using testsupport::entities;

// The relation is written only through setLocalValue, with no call to updateInverseAttributes, so
// each expectation on the walls and the slab shows that the value interface keeps the inverse end
// in step by itself.
TEST(InverseUpkeep, AggregationBuiltRePointedAndErased) {
  auto whole = std::make_shared<KxWall>();
  auto other = std::make_shared<KxWall>();
  auto part = std::make_shared<KxSlab>();
  // The relation has to be owned by a shared_ptr: the inverse ends refer back to it through weak
  // pointers, and a relation without an owner throws, as the last test shows.
  auto relation = std::make_shared<KxRelAggregates>();

  ASSERT_TRUE(relation->setLocalValue(LocalValue(std::shared_ptr<KxBase>(whole)), "RelatingObject"));
  ASSERT_TRUE(relation->setLocalValue(entities({part}), "RelatedObjects"));
  EXPECT_EQ(whole->IsDecomposedBy().size(), 1u);
  EXPECT_EQ(part->Decomposes().lock(), relation);

  // Re-pointed: the old whole lets go, the new one holds it.
  ASSERT_TRUE(relation->setLocalValue(LocalValue(std::shared_ptr<KxBase>(other)), "RelatingObject"));
  EXPECT_TRUE(whole->IsDecomposedBy().empty());
  // Asserted rather than expected, because the next line dereferences begin(), which is undefined
  // on an empty collection.
  ASSERT_EQ(other->IsDecomposedBy().size(), 1u);
  EXPECT_EQ(other->IsDecomposedBy().begin()->lock(), relation);

  // A refused value changes neither end.
  EXPECT_FALSE(relation->setLocalValue(entities({part, std::make_shared<KxPropertySet>()}), "RelatedObjects"));
  // The refused list starts with the acceptable slab and ends with a property set. A size of 1
  // shows that the list is taken whole or not at all.
  EXPECT_EQ(relation->RelatedObjects().size(), 1u);
  EXPECT_EQ(part->Decomposes().lock(), relation);

  // Erased: the part lets go.
  ASSERT_TRUE(relation->setLocalValue(entities({}), "RelatedObjects"));
  // The relation is still alive in this scope, so an expired link means that it was cleared, not
  // that its target was destroyed.
  EXPECT_TRUE(part->Decomposes().expired());
}

// Both relations list the same part, but Decomposes has room for a single link, so the two forward
// lists compete for one inverse.
TEST(InverseUpkeep, LettingGoNeverClearsAnotherRelationshipsLink) {
  auto part = std::make_shared<KxSlab>();
  auto first = std::make_shared<KxRelAggregates>();
  auto second = std::make_shared<KxRelAggregates>();
  ASSERT_TRUE(first->setLocalValue(entities({part}), "RelatedObjects"));
  ASSERT_TRUE(second->setLocalValue(entities({part}), "RelatedObjects"));
  EXPECT_EQ(part->Decomposes().lock(), second);  // the newest claim wins
  // The part's link names the second relation by now. Emptying the first must check whose link it
  // is before resetting it, or the part would lose a relation that still lists it.
  ASSERT_TRUE(first->setLocalValue(entities({}), "RelatedObjects"));
  EXPECT_EQ(part->Decomposes().lock(), second);
  EXPECT_EQ(first->RelatedObjects().size(), 0u);
}

TEST(InverseUpkeep, PropertyDefinitionsThroughTheSelectAndItsSet) {
  auto wall = std::make_shared<KxWall>();
  auto single = std::make_shared<KxPropertySet>();
  auto a = std::make_shared<KxPropertySet>();
  auto b = std::make_shared<KxPropertySet>();
  auto relation = std::make_shared<KxRelDefinesByProperties>();
  relation->setRelatedObjects({wall});
  relation->setRelatingPropertyDefinition(core::kernel::KxPropertySetDefinitionSelect(single));
  relation->updateInverseAttributes();
  relation->updateInverseAttributes();  // idempotent
  // One entry after two updates: the repeated call must recognise the relation it has already
  // registered instead of adding it again.
  EXPECT_EQ(wall->IsDefinedBy().size(), 1u);
  EXPECT_EQ(single->DefinesOccurrence().size(), 1u);

  // A set of definitions registers with each of them.
  core::kernel::KxPropertySetDefinitionSet set(std::vector<std::shared_ptr<KxPropertySetDefinition>>{a, b});
  relation->setRelatingPropertyDefinition(core::kernel::KxPropertySetDefinitionSelect(set));
  relation->updateInverseAttributes();
  EXPECT_EQ(a->DefinesOccurrence().size(), 1u);
  EXPECT_EQ(b->DefinesOccurrence().size(), 1u);

  // This empties the wall's own end only. The definitions keep their entries, so after this call
  // the two sides no longer mirror each other.
  wall->clearInverseAttributes();
  EXPECT_TRUE(wall->IsDefinedBy().empty());
  EXPECT_EQ(a->DefinesOccurrence().size(), 1u);  // other objects are not touched
}

// Dropping chosen objects from an attribute changes exactly what names them
// and keeps the inverses in step; an attribute that names none of them, or
// holds values only, is left as it was and gives false.
TEST(InverseUpkeep, DroppingReferencesTakesOutOnlyTheChosenObjects) {
  using core::kernel::KxDefinitionSelect;
  // Accepts every object, so a false result below comes from the attribute having no reference to
  // drop, not from the predicate turning one down.
  auto const everything = [](KxBase const&) { return true; };
  for (auto const& [ifcName, attribute] : {std::pair{"IfcPropertySingleValue", "NominalValue"},
                                           std::pair{"IfcMeasureWithUnit", "ValueComponent"}}) {
    SCOPED_TRACE(ifcName);
    auto const holder = testsupport::make(ifcName);
    ASSERT_TRUE(holder->setAttributeFromString(attribute, "LengthMeasure(2.5)"));
    // Read back from the holder rather than written as a literal, so the comparison does not
    // depend on how the value is formatted.
    auto const text = holder->getAttributeAsString(attribute);
    EXPECT_FALSE(details::dropReferences(*holder, attribute, everything));
    EXPECT_EQ(holder->getAttributeAsString(attribute), text);
    EXPECT_FALSE(details::dropReferences(*holder, "NoSuchAttribute", everything));
  }

  auto const first = std::make_shared<KxWall>();
  auto const second = std::make_shared<KxWall>();
  auto const material = std::make_shared<resource::material::KxMaterial>();
  auto const relation = std::make_shared<core::productextension::KxRelAssociatesMaterial>();
  relation->setRelatingMaterial(std::shared_ptr<resource::material::KxMaterialDefinition>(material));
  // Three elements, wall, empty, wall: the empty one in the middle shows whether dropping a
  // neighbour also sweeps out elements that name nothing.
  relation->setRelatedObjects({KxDefinitionSelect(std::shared_ptr<KxObjectDefinition>(first)), KxDefinitionSelect(),
                               KxDefinitionSelect(std::shared_ptr<KxObjectDefinition>(second))});
  // Registers the relation with both walls and the material. Without it the later checks for empty
  // inverses would pass without anything having been removed.
  relation->updateInverseAttributes();
  // Matches by address, which tells apart two walls that are both freshly made. The inner lambda
  // copies the pointer, so it stays usable after the outer one has returned.
  auto const is = [](KxBase const* object) { return [object](KxBase const& candidate) { return &candidate == object; }; };

  // The relation does name the material, but through RelatingMaterial. The search stays within the
  // attribute it is given, so nothing matches here.
  EXPECT_FALSE(details::dropReferences(*relation, "RelatedObjects", is(material.get())));
  EXPECT_TRUE(details::dropReferences(*relation, "RelatedObjects", is(first.get())));
  ASSERT_EQ(relation->RelatedObjects().size(), 2u) << "the empty element keeps its place";
  // Dropping the first wall moves the rest down by one: the empty element goes from index 1 to 0
  // and the second wall from 2 to 1.
  EXPECT_EQ(relation->RelatedObjects()[0].getEntity(), nullptr);
  EXPECT_EQ(relation->RelatedObjects()[1].getEntity(), second.get());
  EXPECT_TRUE(first->HasAssociations().empty());
  EXPECT_EQ(second->HasAssociations().size(), 1u);

  // A required select, which the value interface keeps from being emptied.
  EXPECT_TRUE(details::dropReferences(*relation, "RelatingMaterial", everything));
  EXPECT_EQ(relation->RelatingMaterial().type(), resource::material::KxMaterialSelect::Types::NotSet);
  EXPECT_TRUE(material->AssociatedTo().empty());
  // The select is already empty, so even a predicate that accepts everything finds nothing, and
  // false reports that nothing changed.
  EXPECT_FALSE(details::dropReferences(*relation, "RelatingMaterial", everything));
}

// The relation lives on the stack, so no shared_ptr owns it and no weak pointer to it can be
// handed to the wall.
TEST(InverseUpkeep, UnownedSourceThrowsBeforeChangingAnything) {
  KxRelAggregates relation;
  auto whole = std::make_shared<KxWall>();
  EXPECT_THROW(relation.setLocalValue(LocalValue(std::shared_ptr<KxBase>(whole)), "RelatingObject"), std::bad_weak_ptr);
  // The forward end is still null, so the throw comes before the assignment. Otherwise the
  // relation would name a wall that knows nothing of it.
  EXPECT_EQ(relation.RelatingObject(), nullptr);
  EXPECT_TRUE(whole->IsDecomposedBy().empty());
}

}  // namespace
