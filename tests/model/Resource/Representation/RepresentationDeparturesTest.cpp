// The per-class rules of the representation-context, representation, product
// representation and shape-aspect classes that a reader would not guess from
// an attribute's kind alone: which attributes are listed, optional,
// enumerated, how an empty one reads, which have no text (with or without a
// report), which values and texts they refuse, and that a refusal changes
// nothing, inverse sides included. One row per rule, checked through the
// generic object interface only.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data.h"
#include "DepartureRules.h"
#include "KxFactory.h"
#include "KxReportTexts.h"
#include "Property.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeAspect.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using namespace departures;

namespace {

// The table is built on the first call and handed out by reference. A row names a class, an
// attribute and one rule, followed by the texts that rule needs, if it needs any. An attribute
// with several peculiarities gets several rows, so a failing row points to one single rule.
std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // Listed and Required are separate questions: WorldCoordinateSystem is required but not listed,
  // Precision is listed but optional. Texts are matched exactly: TargetView takes PLAN_VIEW and
  // refuses plan_view, ProductDefinitional takes unknown and refuses TRUE. Attributes that hold
  // objects differ in what asking for their text does, hence SilentNoText beside ReportedNoText.
  // ForeignRefused names a class whose objects the attribute must turn away. Inverse attributes
  // appear as ReadOnly, since they change through the other side of the relation.
  static std::vector<RuleCase> const cases = {
      // Contexts
      {"IfcGeometricRepresentationContext", "ContextIdentifier", R::Listed},
      {"IfcGeometricRepresentationContext", "ContextType", R::Optional},
      {"IfcGeometricRepresentationContext", "CoordinateSpaceDimension", R::Listed},
      {"IfcGeometricRepresentationContext", "CoordinateSpaceDimension", R::Required},
      {"IfcGeometricRepresentationContext", "CoordinateSpaceDimension", R::NumberRefused, {"real"}},
      {"IfcGeometricRepresentationContext", "CoordinateSpaceDimension", R::TextTaken, {"3", "3"}},
      {"IfcGeometricRepresentationContext", "Precision", R::Listed},
      {"IfcGeometricRepresentationContext", "Precision", R::Optional},
      {"IfcGeometricRepresentationContext", "Precision", R::NotPresented},
      {"IfcGeometricRepresentationContext", "Precision", R::TextRefused, {"abc"}},  // stays unset
      {"IfcGeometricRepresentationContext", "WorldCoordinateSystem", R::NotListed},
      {"IfcGeometricRepresentationContext", "WorldCoordinateSystem", R::Required},
      {"IfcGeometricRepresentationContext", "WorldCoordinateSystem", R::SilentNoText},
      {"IfcGeometricRepresentationContext", "WorldCoordinateSystem", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcGeometricRepresentationContext", "TrueNorth", R::NotListed},
      {"IfcGeometricRepresentationContext", "TrueNorth", R::Optional},
      {"IfcGeometricRepresentationContext", "TrueNorth", R::EmptyReadsUnset},
      {"IfcGeometricRepresentationContext", "TrueNorth", R::ReportedNoText},
      {"IfcGeometricRepresentationContext", "TrueNorth", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcGeometricRepresentationContext", "HasSubContexts", R::Required},
      {"IfcGeometricRepresentationContext", "HasSubContexts", R::NotListed},
      {"IfcGeometricRepresentationContext", "HasSubContexts", R::SilentNoText},
      {"IfcGeometricRepresentationContext", "HasSubContexts", R::ReadOnly},
      {"IfcGeometricRepresentationContext", "HasCoordinateOperation", R::EmptyReadsUnset},
      {"IfcGeometricRepresentationContext", "RepresentationsInContext", R::Required},
      {"IfcGeometricRepresentationContext", "RepresentationsInContext", R::ReadOnly},
      {"IfcGeometricRepresentationSubContext", "ParentContext", R::Required},
      {"IfcGeometricRepresentationSubContext", "ParentContext", R::NotListed},
      {"IfcGeometricRepresentationSubContext", "ParentContext", R::EmptyReadsEntity},
      {"IfcGeometricRepresentationSubContext", "ParentContext", R::ReportedNoText},
      {"IfcGeometricRepresentationSubContext", "ParentContext", R::UnsetRefused},
      {"IfcGeometricRepresentationSubContext", "ParentContext", R::ForeignRefused, {"IfcProjectedCRS"}},
      {"IfcGeometricRepresentationSubContext", "TargetScale", R::Listed},
      {"IfcGeometricRepresentationSubContext", "TargetScale", R::NotPresented},
      {"IfcGeometricRepresentationSubContext", "TargetView", R::Listed},
      {"IfcGeometricRepresentationSubContext", "TargetView", R::Required},
      {"IfcGeometricRepresentationSubContext", "TargetView", R::Enumerated,
       {"ELEVATION_VIEW", "GRAPH_VIEW", "MODEL_VIEW", "PLAN_VIEW", "REFLECTED_PLAN_VIEW", "SECTION_VIEW", "SKETCH_VIEW",
        "USERDEFINED", "NOTDEFINED"}},
      {"IfcGeometricRepresentationSubContext", "TargetView", R::TextTaken, {"PLAN_VIEW", "PLAN_VIEW"}},
      {"IfcGeometricRepresentationSubContext", "TargetView", R::TextRefused, {"plan_view"}},
      {"IfcGeometricRepresentationSubContext", "TargetView", R::NameRefused, {"plan_view"}},
      {"IfcGeometricRepresentationSubContext", "UserDefinedTargetView", R::Optional},
      {"IfcGeometricRepresentationSubContext", "Precision", R::Listed},  // inherited, not taken from the parent
      // Representations and shape models
      {"IfcShapeRepresentation", "ContextOfItems", R::Required},
      {"IfcShapeRepresentation", "ContextOfItems", R::NotListed},
      {"IfcShapeRepresentation", "ContextOfItems", R::EmptyReadsEntity},
      {"IfcShapeRepresentation", "ContextOfItems", R::ReportedNoText},
      {"IfcShapeRepresentation", "ContextOfItems", R::UnsetRefused},
      {"IfcShapeRepresentation", "ContextOfItems", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcShapeRepresentation", "RepresentationIdentifier", R::Listed},
      {"IfcShapeRepresentation", "RepresentationType", R::Optional},
      {"IfcShapeRepresentation", "Items", R::Required},
      {"IfcShapeRepresentation", "Items", R::NotListed},
      {"IfcShapeRepresentation", "Items", R::ReportedNoText},
      {"IfcShapeRepresentation", "Items", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcShapeRepresentation", "RepresentationMap", R::EmptyReadsUnset},
      {"IfcShapeRepresentation", "RepresentationMap", R::Required},
      {"IfcShapeRepresentation", "RepresentationMap", R::ReadOnly},
      {"IfcShapeRepresentation", "LayerAssignments", R::SilentNoText},
      {"IfcShapeRepresentation", "OfProductRepresentation", R::Required},
      {"IfcShapeRepresentation", "OfProductRepresentation", R::ReadOnly},
      {"IfcShapeRepresentation", "OfShapeAspect", R::EmptyReadsUnset},
      {"IfcShapeRepresentation", "OfShapeAspect", R::Required},
      {"IfcShapeRepresentation", "OfShapeAspect", R::ReadOnly},
      // Product representations
      {"IfcProductDefinitionShape", "Name", R::Listed},
      {"IfcProductDefinitionShape", "Name", R::Optional},
      {"IfcProductDefinitionShape", "Description", R::Listed},
      {"IfcProductDefinitionShape", "Representations", R::Required},
      {"IfcProductDefinitionShape", "Representations", R::NotListed},
      {"IfcProductDefinitionShape", "Representations", R::ReportedNoText},
      {"IfcProductDefinitionShape", "Representations", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcProductDefinitionShape", "ShapeOfProduct", R::Required},
      {"IfcProductDefinitionShape", "ShapeOfProduct", R::ReadOnly},
      {"IfcProductDefinitionShape", "HasShapeAspects", R::Required},
      {"IfcProductDefinitionShape", "HasShapeAspects", R::ReadOnly},
      {"IfcProductDefinitionShape", "HasShapeAspects", R::SilentNoText},
      {"IfcMaterialDefinitionRepresentation", "RepresentedMaterial", R::Required},
      {"IfcMaterialDefinitionRepresentation", "RepresentedMaterial", R::NotListed},
      {"IfcMaterialDefinitionRepresentation", "RepresentedMaterial", R::EmptyReadsEntity},
      {"IfcMaterialDefinitionRepresentation", "RepresentedMaterial", R::ReportedNoText},
      {"IfcMaterialDefinitionRepresentation", "RepresentedMaterial", R::ForeignRefused, {"IfcShapeRepresentation"}},
      // Shape aspects
      {"IfcShapeAspect", "ShapeRepresentations", R::Required},
      {"IfcShapeAspect", "ShapeRepresentations", R::NotListed},
      {"IfcShapeAspect", "ShapeRepresentations", R::ReportedNoText},
      {"IfcShapeAspect", "ShapeRepresentations", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcShapeAspect", "Name", R::Optional},
      {"IfcShapeAspect", "ProductDefinitional", R::Listed},
      {"IfcShapeAspect", "ProductDefinitional", R::Required},
      {"IfcShapeAspect", "ProductDefinitional", R::TextTaken, {"unknown", "unknown"}},
      {"IfcShapeAspect", "ProductDefinitional", R::TextRefused, {"TRUE"}},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::Optional},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::NotListed},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::EmptyReadsUnset},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::SilentNoText},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::UnsetClears},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::TextRefused, {"ProductDefinitionShape(#1)"}},
      {"IfcShapeAspect", "PartOfProductDefinitionShape", R::NotEnumerated},
      {"IfcShapeAspect", "HasExternalReferences", R::Required},
      {"IfcShapeAspect", "HasExternalReferences", R::ReadOnly},
  };
  // Returning a reference is sound because the table is static and lives on after the call.
  return cases;
}

}  // namespace

// One test runs the whole table. A new rule needs only a new row above and no further test code.
TEST(RepresentationDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// The attributes each class lists, in order: values only, base class first.
TEST(RepresentationDepartures, ListedAttributesInOrder) {
  // The order is part of the expectation. The sub-context starts with the same four names as its
  // base class and then adds its own three. Attributes that hold other objects, such as
  // ParentContext or Items, do not appear, which is why IfcShapeRepresentation comes down to two
  // names.
  expectListedInOrder({
      {"IfcGeometricRepresentationContext", {"ContextIdentifier", "ContextType", "CoordinateSpaceDimension", "Precision"}},
      {"IfcGeometricRepresentationSubContext",
       {"ContextIdentifier", "ContextType", "CoordinateSpaceDimension", "Precision", "TargetScale", "TargetView",
        "UserDefinedTargetView"}},
      {"IfcShapeRepresentation", {"RepresentationIdentifier", "RepresentationType"}},
      {"IfcProductDefinitionShape", {"Name", "Description"}},
      {"IfcMaterialDefinitionRepresentation", {"Name", "Description"}},
      {"IfcShapeAspect", {"Name", "Description", "ProductDefinitional"}},
  });
}

// A refused value leaves the inverse sides as they were: the representation
// stays in its context, and a list with one element of another class is not
// taken at all.
TEST(RepresentationDepartures, RefusedValuesKeepTheInverseSides) {
  using namespace resource::representation;
  // All three are made outside a model, so the inverse sides seen below come from the setters
  // alone and not from any pass over a model.
  auto const representation = std::make_shared<KxShapeRepresentation>();
  auto const context = std::make_shared<KxGeometricRepresentationContext>();
  auto const shape = std::make_shared<KxProductDefinitionShape>();
  // The value is first turned into a pointer to the common base class, the form in which the
  // generic interface carries objects; the attribute itself then checks the class. ASSERT is used
  // because the refusals below only mean something if a valid value is in place beforehand.
  ASSERT_TRUE(representation->setLocalValue(LocalValue(std::shared_ptr<KxBase>(context)), "ContextOfItems"));
  // An attribute holding several objects takes a list of values, even for a single element.
  ASSERT_TRUE(shape->setLocalValue(LocalValue(LocalValue::List{LocalValue(std::shared_ptr<KxBase>(representation))}),
                                   "Representations"));
  // Setting through the generic interface maintains the inverse sides just as the typed setters
  // do: the context now knows its representation, and the representation knows its shape.
  EXPECT_EQ(context->RepresentationsInContext().size(), 1u);
  EXPECT_EQ(representation->OfProductRepresentation().size(), 1u);

  // A material is a proper entity but no context. The check has to come before the old context is
  // let go, otherwise the representation would end up in neither.
  EXPECT_FALSE(representation->setLocalValue(LocalValue(make("IfcMaterial")), "ContextOfItems"));
  EXPECT_EQ(representation->ContextOfItems(), context);
  // Checked besides the forward link, because a setter that detached first and refused afterwards
  // could restore one side and forget the other.
  EXPECT_EQ(context->RepresentationsInContext().size(), 1u);

  // The valid element comes first on purpose. A setter that stored elements one at a time would
  // already have taken it by the time it reached the material.
  LocalValue::List mixed{LocalValue(std::shared_ptr<KxBase>(std::make_shared<KxShapeRepresentation>())),
                         LocalValue(make("IfcMaterial"))};
  EXPECT_FALSE(shape->setLocalValue(LocalValue(std::move(mixed)), "Representations"));
  // The list is still the earlier one with its single representation; the acceptable half of the
  // refused list has not been added or put in its place.
  EXPECT_EQ(shape->Representations(), std::vector<std::shared_ptr<KxRepresentation>>{representation});
  // The old representation also keeps its back link, so the list was not emptied ahead of the
  // check.
  EXPECT_EQ(representation->OfProductRepresentation().size(), 1u);

  // A text inside the list is refused in the same way as an object of the wrong class, and again
  // the stored list keeps its one entry.
  LocalValue::List withText{LocalValue(std::string("x"))};
  EXPECT_FALSE(shape->setLocalValue(LocalValue(std::move(withText)), "Representations"));
  EXPECT_EQ(shape->Representations().size(), 1u);
}

// The select of the shape an aspect belongs to: names without the Ifc
// prefix, a switch of alternative that holds no object, and the alternative's
// order before the objects'.
TEST(RepresentationDepartures, ProductRepresentationSelect) {
  using resource::representation::KxProductDefinitionShape;
  using resource::representation::KxProductRepresentationSelect;
  using Types = KxProductRepresentationSelect::Types;
  // These are the names of the alternatives inside the select. They lack the Ifc prefix that the
  // class names in the table above carry, and the prefixed form is not accepted as a second
  // spelling.
  EXPECT_EQ(KxProductRepresentationSelect::enumFromName("RepresentationMap"), Types::RepresentationMap);
  // NotSet is a name like the others, so an unset select can be written and read back by name. An
  // unknown name gives nullopt, which keeps the two cases apart.
  EXPECT_EQ(KxProductRepresentationSelect::enumFromName("NotSet"), Types::NotSet);
  EXPECT_EQ(KxProductRepresentationSelect::enumFromName("IfcRepresentationMap"), std::nullopt);
  // A null pointer is treated as an unknown name and must not be dereferenced.
  EXPECT_EQ(KxProductRepresentationSelect::enumFromName(nullptr), std::nullopt);

  // The alternative follows from the class of the object passed in, so no type has to be named.
  KxProductRepresentationSelect select(std::make_shared<KxProductDefinitionShape>());
  // The object is of that very class, but the prefixed name is still unknown. The call returns
  // false and the select keeps its alternative.
  EXPECT_FALSE(select.setTypeFromString("IfcProductDefinitionShape"));
  EXPECT_EQ(select.type(), Types::ProductDefinitionShape);
  // Switching by name changes the alternative without supplying an object for it. The former shape
  // must not stay behind, as it would then be read as a map; hence the null entity checked below.
  EXPECT_TRUE(select.setTypeFromString("RepresentationMap"));
  EXPECT_EQ(select.type(), Types::RepresentationMap);
  EXPECT_EQ(select.getEntity(), nullptr);
  // Going back to NotSet by name succeeds too, and returns true although the select is empty
  // afterwards.
  EXPECT_TRUE(select.setTypeFromString("NotSet"));
  EXPECT_EQ(select.type(), Types::NotSet);

  // One select holds an object and the other only names its alternative. Comparing objects first
  // would put the one without an object in front; here the alternative decides, and
  // ProductDefinitionShape comes before RepresentationMap.
  KxProductRepresentationSelect const shape(std::make_shared<KxProductDefinitionShape>());
  KxProductRepresentationSelect const map(Types::RepresentationMap);
  EXPECT_TRUE(shape < map);
  // The opposite direction must be false, as a strict ordering demands; sorted containers depend
  // on that.
  EXPECT_FALSE(map < shape);
}
