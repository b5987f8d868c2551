// Materials built the way a model holds them: a wall type with a layered
// construction laid out on its walls through a layer-set usage, a beam and a
// tapered member through profile-set usages, a composite material by
// constituents, relationships between materials and named property sets.
// After each step (building, re-pointing, erasing, deep copy, clearing and
// rebuilding the inverses) both ends of every link are checked. A layer,
// profile or constituent that two sets hold keeps its link to the one that
// claimed it last when the other lets go.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Product Extension/KxRelAssociatesMaterial.h"
#include "Data.h"
#include "InverseReads.h"
#include "KxCopySettings.h"
#include "LocalValues.h"
#include "Resource/Material/KxMaterial.h"
#include "Resource/Material/KxMaterialConstituent.h"
#include "Resource/Material/KxMaterialConstituentSet.h"
#include "Resource/Material/KxMaterialLayer.h"
#include "Resource/Material/KxMaterialLayerSet.h"
#include "Resource/Material/KxMaterialLayerSetUsage.h"
#include "Resource/Material/KxMaterialProfile.h"
#include "Resource/Material/KxMaterialProfileSet.h"
#include "Resource/Material/KxMaterialProfileSetUsage.h"
#include "Resource/Material/KxMaterialProfileSetUsageTapering.h"
#include "Resource/Material/KxMaterialProperties.h"
#include "Resource/Material/KxMaterialRelationship.h"
#include "Resource/Material/KxMaterialSelect.h"
#include "Resource/Material/MaterialReportTexts.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Shared/Building Elements/KxBeam.h"
#include "Shared/Building Elements/KxMember.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using namespace zol::kx::resource::material;
using core::kernel::KxDefinitionSelect;
using core::kernel::KxRelDefinesByType;
using core::productextension::KxRelAssociatesMaterial;
using shared::buildingelements::KxBeam;
using shared::buildingelements::KxMember;
using shared::buildingelements::KxWall;
using shared::buildingelements::KxWallType;
using testsupport::heldObjects;
using testsupport::inverse;
using testsupport::list;
using testsupport::objects;

namespace {

std::shared_ptr<KxMaterial> material(std::string name) {
  auto m = std::make_shared<KxMaterial>();
  m->setName(std::move(name));
  return m;
}

std::shared_ptr<KxMaterialLayer> layer(std::shared_ptr<KxMaterial> m, double thickness, std::int64_t priority) {
  auto l = std::make_shared<KxMaterialLayer>();
  l->setMaterial(std::move(m));
  l->setLayerThickness(thickness);
  l->setPriority(priority);
  return l;
}

/// An association of the material with the objects, built through the setters.
std::shared_ptr<KxRelAssociatesMaterial> associate(KxMaterialSelect const& select,
                                                    std::vector<std::shared_ptr<core::kernel::KxObjectDefinition>> const& to) {
  auto relation = std::make_shared<KxRelAssociatesMaterial>();
  relation->setRelatingMaterial(select);
  for (auto const& object : to) relation->insertRelatedObjects(KxDefinitionSelect(object));
  return relation;
}

/// A wall type with a three-layer set, two walls typed by it, the set on the
/// type and its usage on the walls.
struct LayeredWalls {
  std::shared_ptr<KxMaterialLayer> plaster = layer(material("plaster"), 0.015, 2);
  std::shared_ptr<KxMaterialLayer> brick = layer(material("brick"), 0.24, 1);
  std::shared_ptr<KxMaterialLayer> render = layer(material("render"), 0.02, 3);
  std::shared_ptr<KxMaterialLayerSet> set = std::make_shared<KxMaterialLayerSet>();
  std::shared_ptr<KxMaterialLayerSetUsage> usage = std::make_shared<KxMaterialLayerSetUsage>();
  std::shared_ptr<KxWallType> type = std::make_shared<KxWallType>();
  std::shared_ptr<KxWall> w1 = std::make_shared<KxWall>();
  std::shared_ptr<KxWall> w2 = std::make_shared<KxWall>();
  std::shared_ptr<KxRelDefinesByType> typing = std::make_shared<KxRelDefinesByType>();
  std::shared_ptr<KxRelAssociatesMaterial> onType;
  std::shared_ptr<KxRelAssociatesMaterial> onWalls;

  LayeredWalls() {
    set->setLayerSetName("External wall 300");
    set->setMaterialLayers({plaster, brick, render});
    usage->setForLayerSet(set);
    usage->setLayerSetDirection(KxLayerSetDirectionEnum::AXIS2);
    usage->setDirectionSense(KxDirectionSenseEnum::NEGATIVE);
    usage->setOffsetFromReferenceLine(-0.15);
    typing->setRelatingType(type);
    typing->setRelatedObjects({w1, w2});
    onType = associate(KxMaterialSelect(std::static_pointer_cast<KxMaterialDefinition>(set)), {type});
    onWalls = associate(KxMaterialSelect(std::static_pointer_cast<KxMaterialUsageDefinition>(usage)), {w1, w2});
  }
};

}  // namespace

TEST(MaterialUpkeep, WallTypeWithALayerSetLaidOutOnItsWallsThroughAUsage) {
  LayeredWalls m;
  EXPECT_EQ(heldObjects(m.set->MaterialLayers()), list(m.plaster, m.brick, m.render));
  for (auto const& l : {m.plaster, m.brick, m.render}) EXPECT_EQ(inverse(*l, "ToMaterialLayerSet"), objects(m.set));
  EXPECT_EQ(inverse(*m.set, "AssociatedTo"), objects(m.onType));
  EXPECT_EQ(inverse(*m.usage, "AssociatedTo"), objects(m.onWalls));
  EXPECT_EQ(inverse(*m.type, "HasAssociations"), objects(m.onType));
  EXPECT_EQ(inverse(*m.w1, "HasAssociations"), objects(m.onWalls));
  EXPECT_EQ(inverse(*m.w2, "HasAssociations"), objects(m.onWalls));
  EXPECT_EQ(inverse(*m.type, "Types"), objects(m.typing));
  EXPECT_EQ(inverse(*m.w1, "IsTypedBy"), objects(m.typing));
  EXPECT_EQ(inverse(*m.w2, "IsTypedBy"), objects(m.typing));
  // The usage names its set without entering any inverse of it.
  EXPECT_EQ(m.usage->ForLayerSet(), m.set);
  EXPECT_EQ(m.usage->getAttributeAsString("LayerSetDirection"), "AXIS2");
  EXPECT_EQ(m.usage->getAttributeAsString("DirectionSense"), "NEGATIVE");

  // Re-pointed: the walls' association takes the set itself, so the usage
  // lets go and the set is associated twice.
  m.onWalls->setRelatingMaterial(KxMaterialSelect(std::static_pointer_cast<KxMaterialDefinition>(m.set)));
  EXPECT_TRUE(inverse(*m.usage, "AssociatedTo").empty());
  EXPECT_EQ(inverse(*m.set, "AssociatedTo"), objects(m.onType, m.onWalls));
  m.onWalls->setRelatingMaterial(KxMaterialSelect(std::static_pointer_cast<KxMaterialUsageDefinition>(m.usage)));
  EXPECT_EQ(inverse(*m.set, "AssociatedTo"), objects(m.onType));
  EXPECT_EQ(inverse(*m.usage, "AssociatedTo"), objects(m.onWalls));

  // One wall leaves the association; the other keeps it.
  m.onWalls->eraseRelatedObjects(KxDefinitionSelect(m.w2));
  EXPECT_TRUE(inverse(*m.w2, "HasAssociations").empty());
  EXPECT_EQ(inverse(*m.w1, "HasAssociations"), objects(m.onWalls));

  // A layer pushed twice is listed twice; one erase takes both entries.
  m.set->pushBackMaterialLayers(m.render);
  EXPECT_EQ(heldObjects(m.set->MaterialLayers()), list(m.plaster, m.brick, m.render, m.render));
  m.set->eraseMaterialLayers(m.render);
  EXPECT_EQ(heldObjects(m.set->MaterialLayers()), list(m.plaster, m.brick));
  EXPECT_TRUE(inverse(*m.render, "ToMaterialLayerSet").empty());
  m.set->setMaterialLayers({m.brick});
  EXPECT_TRUE(inverse(*m.plaster, "ToMaterialLayerSet").empty());
  EXPECT_EQ(inverse(*m.brick, "ToMaterialLayerSet"), objects(m.set));
}

// A layer two sets list names the set that claimed it last; the other set
// letting go of it, by erasing or by a new list, leaves that link alone.
TEST(MaterialUpkeep, ALayerSharedByTwoSetsKeepsItsLinkWhenTheOtherLetsGo) {
  LayeredWalls m;
  auto const other = std::make_shared<KxMaterialLayerSet>();
  other->pushBackMaterialLayers(m.brick);
  EXPECT_EQ(inverse(*m.brick, "ToMaterialLayerSet"), objects(other));
  EXPECT_EQ(heldObjects(m.set->MaterialLayers()), list(m.plaster, m.brick, m.render));  // the first still lists it

  m.set->eraseMaterialLayers(m.brick);
  EXPECT_EQ(heldObjects(m.set->MaterialLayers()), list(m.plaster, m.render));
  EXPECT_EQ(inverse(*m.brick, "ToMaterialLayerSet"), objects(other));
  m.set->eraseMaterialLayers(m.brick);  // not held any more: nothing happens
  EXPECT_EQ(inverse(*m.brick, "ToMaterialLayerSet"), objects(other));

  // Claimed back, then let go by a new list of the other set.
  m.set->pushBackMaterialLayers(m.brick);
  EXPECT_EQ(inverse(*m.brick, "ToMaterialLayerSet"), objects(m.set));
  other->setMaterialLayers({});
  EXPECT_EQ(inverse(*m.brick, "ToMaterialLayerSet"), objects(m.set));
  other->updateInverseAttributes();  // an empty list claims nothing
  EXPECT_EQ(inverse(*m.brick, "ToMaterialLayerSet"), objects(m.set));
}

// A deep copy of the walls' association copies the usage, the set and its
// layers once each; the copies name each other, the originals keep theirs.
TEST(MaterialUpkeep, DeepCopyLinksTheCopiesAndLeavesTheSourceAlone) {
  LayeredWalls m;
  auto const copy = std::dynamic_pointer_cast<KxRelAssociatesMaterial>(m.onWalls->deepCopy());
  ASSERT_TRUE(copy);
  auto const usage = std::dynamic_pointer_cast<KxMaterialLayerSetUsage>(copy->RelatingMaterial().getEntity()->shared_from_this());
  ASSERT_TRUE(usage);
  EXPECT_NE(usage, m.usage);
  EXPECT_EQ(inverse(*usage, "AssociatedTo"), objects(copy));
  auto const set = usage->ForLayerSet();
  ASSERT_TRUE(set);
  EXPECT_NE(set, m.set);
  ASSERT_EQ(set->MaterialLayers().size(), 3u);
  for (auto const& l : set->MaterialLayers()) {
    EXPECT_EQ(inverse(*l, "ToMaterialLayerSet"), objects(set));
    EXPECT_NE(l, m.plaster);
  }
  EXPECT_TRUE(set->areEqual(*m.set));
  EXPECT_EQ(set->MaterialLayers()[1]->Priority(), 1);
  // The walls are copied with the association and enter it; the originals keep theirs.
  ASSERT_EQ(copy->RelatedObjects().size(), 2u);
  EXPECT_EQ(inverse(*copy->RelatedObjects()[0].getEntity(), "HasAssociations"), objects(copy));
  for (auto const& l : {m.plaster, m.brick, m.render}) EXPECT_EQ(inverse(*l, "ToMaterialLayerSet"), objects(m.set));
  EXPECT_EQ(inverse(*m.usage, "AssociatedTo"), objects(m.onWalls));
  EXPECT_EQ(inverse(*m.w1, "HasAssociations"), objects(m.onWalls));
}

// Clearing the inverses empties exactly the cleared object's own; the
// relationships' updates rebuild them all.
TEST(MaterialUpkeep, ClearedInversesAreRebuiltByTheForwardSide) {
  LayeredWalls m;
  std::vector<std::shared_ptr<KxBase>> const model{m.plaster, m.brick, m.render, m.set, m.usage, m.type,
                                                   m.w1,      m.w2,    m.typing, m.onType, m.onWalls};
  for (auto const& object : model) object->clearInverseAttributes();
  for (auto const& l : {m.plaster, m.brick, m.render}) EXPECT_TRUE(inverse(*l, "ToMaterialLayerSet").empty());
  EXPECT_TRUE(inverse(*m.set, "AssociatedTo").empty());
  EXPECT_TRUE(inverse(*m.usage, "AssociatedTo").empty());
  EXPECT_TRUE(inverse(*m.w1, "HasAssociations").empty());
  EXPECT_EQ(heldObjects(m.set->MaterialLayers()), list(m.plaster, m.brick, m.render));  // forward sides stay
  for (auto const& object : model) object->updateInverseAttributes();
  for (auto const& l : {m.plaster, m.brick, m.render}) EXPECT_EQ(inverse(*l, "ToMaterialLayerSet"), objects(m.set));
  EXPECT_EQ(inverse(*m.set, "AssociatedTo"), objects(m.onType));
  EXPECT_EQ(inverse(*m.usage, "AssociatedTo"), objects(m.onWalls));
  EXPECT_EQ(inverse(*m.w2, "HasAssociations"), objects(m.onWalls));
  EXPECT_EQ(inverse(*m.w2, "IsTypedBy"), objects(m.typing));
}

// A set that no shared pointer owns cannot enter a layer's inverse: it throws
// before anything changes, and a refused value changes neither end.
TEST(MaterialUpkeep, RefusalsChangeNeitherEnd) {
  auto const l = layer(material("brick"), 0.24, 1);
  auto const owner = std::make_shared<KxMaterialLayerSet>();
  owner->pushBackMaterialLayers(l);
  KxMaterialLayerSet loose;
  EXPECT_THROW(loose.pushBackMaterialLayers(l), std::bad_weak_ptr);
  EXPECT_THROW(loose.setMaterialLayers({l}), std::bad_weak_ptr);
  EXPECT_TRUE(loose.MaterialLayers().empty());
  EXPECT_EQ(inverse(*l, "ToMaterialLayerSet"), objects(owner));

  auto const other = std::make_shared<KxMaterialLayerSet>();
  using testsupport::entities;
  using testsupport::listOf;
  EXPECT_FALSE(other->setLocalValue(listOf({LocalValue(std::string("brick"))}), "MaterialLayers"));
  EXPECT_FALSE(other->setLocalValue(entities({l, other}), "MaterialLayers"));  // a set is no layer
  EXPECT_TRUE(other->MaterialLayers().empty());
  EXPECT_EQ(inverse(*l, "ToMaterialLayerSet"), objects(owner));
  EXPECT_TRUE(other->setLocalValue(entities({l}), "MaterialLayers"));
  EXPECT_EQ(inverse(*l, "ToMaterialLayerSet"), objects(other));
}

// A beam takes a profile set through a usage; a tapered member runs from one
// profile set to another. The usages name their sets without inverses; the
// profiles name the set that claimed them last.
TEST(MaterialUpkeep, BeamWithAProfileSetUsageAndATaperedMember) {
  auto const steel = material("S355");
  auto profile = [&](double depth) {
    auto shape = std::make_shared<resource::profile::KxRectangleProfileDef>();
    shape->setXDim(0.2);
    shape->setYDim(depth);
    auto p = std::make_shared<KxMaterialProfile>();
    p->setMaterial(steel);
    p->setProfile(shape);
    return p;
  };
  auto const start = profile(0.4);
  auto const end = profile(0.2);
  auto const startSet = std::make_shared<KxMaterialProfileSet>();
  auto const endSet = std::make_shared<KxMaterialProfileSet>();
  startSet->setMaterialProfiles({start});
  endSet->pushBackMaterialProfiles(end);
  EXPECT_EQ(inverse(*start, "ToMaterialProfileSet"), objects(startSet));
  EXPECT_EQ(inverse(*end, "ToMaterialProfileSet"), objects(endSet));

  auto const usage = std::make_shared<KxMaterialProfileSetUsage>();
  usage->setForProfileSet(startSet);
  usage->setCardinalPoint(5);
  auto const tapering = std::make_shared<KxMaterialProfileSetUsageTapering>();
  tapering->setForProfileSet(startSet);
  tapering->setForProfileEndSet(endSet);
  tapering->setCardinalPoint(8);
  tapering->setCardinalEndPoint(2);
  auto const beam = std::make_shared<KxBeam>();
  auto const member = std::make_shared<KxMember>();
  auto const onBeam = associate(KxMaterialSelect(std::static_pointer_cast<KxMaterialUsageDefinition>(usage)), {beam});
  auto const onMember =
      associate(KxMaterialSelect(std::static_pointer_cast<KxMaterialUsageDefinition>(tapering)), {member});
  EXPECT_EQ(inverse(*usage, "AssociatedTo"), objects(onBeam));
  EXPECT_EQ(inverse(*tapering, "AssociatedTo"), objects(onMember));
  EXPECT_EQ(inverse(*member, "HasAssociations"), objects(onMember));
  EXPECT_EQ(tapering->getAttributeAsString("CardinalPoint"), "8");
  EXPECT_EQ(tapering->getAttributeAsString("CardinalEndPoint"), "2");
  EXPECT_EQ(testsupport::inverse(*tapering, "AssociatedTo").size(), 1u);
  std::vector<std::pair<KxBase const*, std::string>> walked;
  tapering->forEachEntity([&](std::shared_ptr<KxBase> const& o, auto const& id) { walked.emplace_back(o.get(), id.name); },
                          true);
  EXPECT_EQ(walked, (std::vector<std::pair<KxBase const*, std::string>>{
                        {onMember.get(), "AssociatedTo"}, {startSet.get(), "ForProfileSet"}, {endSet.get(), "ForProfileEndSet"}}));

  // The end set takes the start profile too; the start set letting go of it
  // leaves the profile with the end set.
  endSet->pushBackMaterialProfiles(start);
  EXPECT_EQ(inverse(*start, "ToMaterialProfileSet"), objects(endSet));
  startSet->eraseMaterialProfiles(start);
  EXPECT_TRUE(startSet->MaterialProfiles().empty());
  EXPECT_EQ(inverse(*start, "ToMaterialProfileSet"), objects(endSet));
  startSet->updateInverseAttributes();
  EXPECT_EQ(inverse(*start, "ToMaterialProfileSet"), objects(endSet));
  endSet->eraseMaterialProfiles(start);
  EXPECT_TRUE(inverse(*start, "ToMaterialProfileSet").empty());
  EXPECT_EQ(heldObjects(endSet->MaterialProfiles()), list(end));

  // Deep copy of the tapering usage: both sets copied once, their profiles linked to the copies.
  auto const copy = std::dynamic_pointer_cast<KxMaterialProfileSetUsageTapering>(tapering->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->ForProfileEndSet());
  EXPECT_NE(copy->ForProfileEndSet(), endSet);
  EXPECT_EQ(inverse(*copy->ForProfileEndSet()->MaterialProfiles()[0], "ToMaterialProfileSet"),
            objects(copy->ForProfileEndSet()));
  EXPECT_EQ(inverse(*end, "ToMaterialProfileSet"), objects(endSet));
  EXPECT_TRUE(inverse(*copy, "AssociatedTo").empty());  // the association is not copied with the usage
  end->clearInverseAttributes();
  EXPECT_TRUE(inverse(*end, "ToMaterialProfileSet").empty());
  EXPECT_EQ(heldObjects(endSet->MaterialProfiles()), list(end));
}

// A composite material by its constituents: the set's collection is a set in
// insertion order, absent until something is put in.
TEST(MaterialUpkeep, CompositeMaterialByConstituents) {
  auto constituent = [](std::string name, double fraction) {
    auto c = std::make_shared<KxMaterialConstituent>();
    c->setName(name);
    c->setMaterial(material(std::move(name)));
    c->setFraction(fraction);
    return c;
  };
  auto const cement = constituent("cement", 0.15);
  auto const sand = constituent("sand", 0.35);
  auto const gravel = constituent("gravel", 0.5);
  auto const concrete = std::make_shared<KxMaterialConstituentSet>();
  EXPECT_EQ(concrete->getLocalValue("MaterialConstituents").index(), LocalValue::UnsetIndex);
  concrete->insertMaterialConstituents(cement);
  concrete->insertMaterialConstituents(sand);
  concrete->insertMaterialConstituents(gravel);
  concrete->insertMaterialConstituents(sand);  // held already
  ASSERT_TRUE(concrete->MaterialConstituents());
  EXPECT_EQ(heldObjects(*concrete->MaterialConstituents()), list(cement, sand, gravel));
  for (auto const& c : {cement, sand, gravel}) EXPECT_EQ(inverse(*c, "ToMaterialConstituentSet"), objects(concrete));
  EXPECT_EQ(cement->getAttributeAsString("Fraction"), "0.150000");

  // A second set takes the sand; the first erasing it leaves that link.
  auto const mortar = std::make_shared<KxMaterialConstituentSet>();
  mortar->setMaterialConstituents({sand});
  EXPECT_EQ(inverse(*sand, "ToMaterialConstituentSet"), objects(mortar));
  concrete->eraseMaterialConstituents(sand);
  EXPECT_EQ(heldObjects(*concrete->MaterialConstituents()), list(cement, gravel));
  EXPECT_EQ(inverse(*sand, "ToMaterialConstituentSet"), objects(mortar));

  // Erasing the rest leaves a present, empty collection; clearing makes it absent.
  concrete->eraseMaterialConstituents(cement);
  EXPECT_TRUE(inverse(*cement, "ToMaterialConstituentSet").empty());
  mortar->insertMaterialConstituents(gravel);
  concrete->clearMaterialConstituents();
  EXPECT_FALSE(concrete->MaterialConstituents());
  EXPECT_EQ(inverse(*gravel, "ToMaterialConstituentSet"), objects(mortar));  // claimed by the mortar since
  concrete->eraseMaterialConstituents(sand);  // absent: nothing to let go of
  EXPECT_EQ(inverse(*sand, "ToMaterialConstituentSet"), objects(mortar));

  // Through the generic interface: unset clears, a list claims.
  EXPECT_TRUE(mortar->setLocalValue(LocalValue(details::Unset{}), "MaterialConstituents"));
  EXPECT_FALSE(mortar->MaterialConstituents());
  EXPECT_TRUE(inverse(*sand, "ToMaterialConstituentSet").empty());
  EXPECT_TRUE(mortar->setLocalValue(testsupport::entities({cement, nullptr}), "MaterialConstituents"));
  EXPECT_EQ(heldObjects(*mortar->MaterialConstituents()), (std::vector<KxBase const*>{cement.get(), nullptr}));
  EXPECT_EQ(inverse(*cement, "ToMaterialConstituentSet"), objects(mortar));
}

// Relationships between materials: the relating material names the newest
// relationship; an older one re-pointed elsewhere does not clear that.
TEST(MaterialUpkeep, RelationshipsBetweenMaterials) {
  auto const concrete = material("concrete");
  auto const cement = material("cement");
  auto const sand = material("sand");
  auto const older = std::make_shared<KxMaterialRelationship>();
  auto const newer = std::make_shared<KxMaterialRelationship>();
  older->setRelatingMaterial(concrete);
  older->setRelatedMaterials({cement, sand, cement});
  EXPECT_EQ(heldObjects(older->RelatedMaterials()), list(cement, sand, cement));
  EXPECT_EQ(inverse(*concrete, "RelatesTo"), objects(older));
  EXPECT_EQ(inverse(*cement, "IsRelatedWith"), objects(older));
  older->insertRelatedMaterials(sand);  // held already
  EXPECT_EQ(older->RelatedMaterials().size(), 3u);

  newer->setRelatingMaterial(concrete);
  newer->insertRelatedMaterials(sand);
  EXPECT_EQ(inverse(*concrete, "RelatesTo"), objects(newer));
  EXPECT_EQ(inverse(*sand, "IsRelatedWith"), objects(older, newer));
  older->setRelatingMaterial(cement);
  EXPECT_EQ(inverse(*concrete, "RelatesTo"), objects(newer));
  EXPECT_EQ(inverse(*cement, "RelatesTo"), objects(older));

  older->eraseRelatedMaterials(cement);  // both entries
  EXPECT_EQ(heldObjects(older->RelatedMaterials()), list(sand));
  EXPECT_TRUE(inverse(*cement, "IsRelatedWith").empty());
  older->setRelatedMaterials({});
  EXPECT_EQ(inverse(*sand, "IsRelatedWith"), objects(newer));
}

// --- Property sets of materials ---------------------------------------------------

// A material finds its property sets by exact name, makes one on demand in
// the model, moves a set from another material and deletes a set by name.
TEST(MaterialProperties, SetsAreAddedFoundAndDeletedByName) {
  Data model;
  auto const brick = model.entityAddNew<KxMaterial>();
  auto const stone = model.entityAddNew<KxMaterial>();
  auto const made = brick->getOrCreatePropertySet(model, "Pset_MaterialMechanical");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Name(), std::optional<std::string>("Pset_MaterialMechanical"));
  EXPECT_EQ(made->Material(), brick);
  EXPECT_TRUE(model.hasEntity(*made));
  std::size_t const held = model.entitiesGet<KxMaterialProperties>(true).size();
  EXPECT_EQ(brick->getOrCreatePropertySet(model, "Pset_MaterialMechanical"), made);
  EXPECT_EQ(model.entitiesGet<KxMaterialProperties>(true).size(), held);
  EXPECT_EQ(brick->getMaterialPropertiesNonConst("Pset_MaterialMechanical"), made);
  EXPECT_FALSE(brick->getMaterialPropertiesNonConst("pset_materialmechanical"));

  // Added to another material, the set moves there.
  stone->propertySetAdd(model, made);
  EXPECT_FALSE(brick->getMaterialPropertiesNonConst("Pset_MaterialMechanical"));
  EXPECT_EQ(stone->getMaterialPropertiesNonConst("Pset_MaterialMechanical"), made);
  EXPECT_EQ(inverse(*stone, "HasProperties"), objects(made));
  EXPECT_TRUE(inverse(*brick, "HasProperties").empty());

  // Unnamed sets are seen by the walk, never by name.
  auto const unnamed = std::make_shared<KxMaterialProperties>();
  stone->propertySetAdd(model, unnamed);
  EXPECT_EQ(stone->getPropertySets().size(), 2u);
  EXPECT_FALSE(stone->getMaterialPropertiesNonConst(""));

  // Deleting: absent names change nothing; a match is detached and leaves the model.
  EXPECT_FALSE(stone->deletePropertySet(model, "Pset_MaterialThermal"));
  EXPECT_TRUE(stone->deletePropertySet(model, "Pset_MaterialMechanical"));
  EXPECT_FALSE(model.hasEntity(*made));
  EXPECT_EQ(made->Material(), nullptr);
  EXPECT_EQ(inverse(*stone, "HasProperties"), objects(unnamed));
  EXPECT_FALSE(stone->deletePropertySet(model, "Pset_MaterialMechanical"));
}

// An empty set is refused with a report; a material that no shared pointer
// owns throws before the set changes.
TEST(MaterialProperties, EmptySetsAndUnownedMaterialsChangeNothing) {
  Data model;
  auto const brick = std::make_shared<KxMaterial>();
  {
    zol::assert::ScopedRecorder recorder;
    brick->propertySetAdd(model, nullptr);
    auto const& fixed = reports::material::emptyPropertySet;
    EXPECT_EQ(recorder.reports(), (std::vector<zol::assert::RecordedAssert>{
                                      {fixed.site.kind, std::string(fixed.message), std::string(fixed.site.function),
                                       std::string(fixed.site.file), fixed.site.line}}));
  }
  EXPECT_TRUE(brick->HasProperties().empty());

  auto const set = std::make_shared<KxMaterialProperties>();
  brick->propertySetAdd(model, set);
  KxMaterial loose;
  EXPECT_THROW(loose.propertySetAdd(model, set), std::bad_weak_ptr);
  EXPECT_EQ(set->Material(), brick);
  EXPECT_EQ(inverse(*brick, "HasProperties"), objects(set));

  // Made on demand for an unowned material, the set is in the model and
  // named, but belongs to no material.
  std::size_t const before = model.entitiesGet<KxMaterialProperties>(true).size();
  EXPECT_THROW(loose.getOrCreatePropertySet(model, "Pset_MaterialCommon"), std::bad_weak_ptr);
  auto const made = model.entitiesGet<KxMaterialProperties>(true);
  ASSERT_EQ(made.size(), before + 1);
  EXPECT_EQ(made.back()->Name(), std::optional<std::string>("Pset_MaterialCommon"));
  EXPECT_EQ(made.back()->Material(), nullptr);

  // An empty predicate fails only when there is a set to ask about.
  EXPECT_THROW(brick->traversePropertySets({}), std::bad_function_call);
  EXPECT_EQ(std::make_shared<KxMaterial>()->traversePropertySets({}), nullptr);
}

// Deleting a property answers whether one was taken out, whatever remains.
TEST(MaterialProperties, DeletingAPropertyAnswersWhetherOneWasRemoved) {
  auto property = [](std::string name) {
    auto p = std::make_shared<resource::property::KxPropertySingleValue>();
    p->setName(std::move(name));
    return p;
  };
  auto const density = property("MassDensity");
  auto const porosity = property("Porosity");
  struct Case {
    char const* what;
    std::vector<std::shared_ptr<resource::property::KxProperty>> before;
    char const* deleted;
    bool removed;
    std::vector<std::shared_ptr<resource::property::KxProperty>> after;
  };
  for (Case const& c : std::vector<Case>{
           {"the last one", {density}, "MassDensity", true, {}},
           {"one of several", {density, porosity}, "MassDensity", true, {porosity}},
           {"every occurrence of the first match", {density, porosity, density}, "MassDensity", true, {porosity}},
           {"no match in an empty list", {}, "MassDensity", false, {}},
           {"no match among others", {porosity}, "MassDensity", false, {porosity}},
           {"a name in another case", {density}, "massdensity", false, {density}},
       }) {
    SCOPED_TRACE(c.what);
    auto const set = std::make_shared<KxMaterialProperties>();
    set->setProperties(c.before);
    EXPECT_EQ(set->deleteProperty(c.deleted), c.removed);
    EXPECT_EQ(set->Properties(), c.after);
  }
}
