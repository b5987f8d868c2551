// The generic attribute families on the kernel and control extension classes.
// One catalogue lists every own attribute of these classes (and the KxRoot
// attributes they all inherit) with its kind; each family is then checked
// against it on a fresh object of every class: typed value, text, optionality,
// names, enumerated values and the property list. Further tables cover typed
// and text writes, order, traversal, copy and predefined types.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/Control Extension/KxPerformanceHistory.h"
#include "Core/Control Extension/KxRelAssociatesApproval.h"
#include "Core/Control Extension/KxRelAssociatesConstraint.h"
#include "Core/Kernel/KxActor.h"
#include "Core/Kernel/KxComplexPropertyTemplate.h"
#include "Core/Kernel/KxContext.h"
#include "Core/Kernel/KxControl.h"
#include "Core/Kernel/KxGroup.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxPreDefinedPropertySet.h"
#include "Core/Kernel/KxProcess.h"
#include "Core/Kernel/KxProduct.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxProjectLibrary.h"
#include "Core/Kernel/KxPropertyDefinition.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxPropertySetDefinitionSet.h"
#include "Core/Kernel/KxPropertySetTemplate.h"
#include "Core/Kernel/KxPropertyTemplate.h"
#include "Core/Kernel/KxPropertyTemplateDefinition.h"
#include "Core/Kernel/KxQuantitySet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssigns.h"
#include "Core/Kernel/KxRelAssignsToActor.h"
#include "Core/Kernel/KxRelAssignsToControl.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Core/Kernel/KxRelAssignsToGroupByFactor.h"
#include "Core/Kernel/KxRelAssignsToProcess.h"
#include "Core/Kernel/KxRelAssignsToProduct.h"
#include "Core/Kernel/KxRelAssignsToResource.h"
#include "Core/Kernel/KxRelAssociates.h"
#include "Core/Kernel/KxRelAssociatesClassification.h"
#include "Core/Kernel/KxRelAssociatesDocument.h"
#include "Core/Kernel/KxRelAssociatesLibrary.h"
#include "Core/Kernel/KxRelConnects.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxRelDecomposes.h"
#include "Core/Kernel/KxRelDefines.h"
#include "Core/Kernel/KxRelDefinesByObject.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxRelDefinesByTemplate.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxRelationship.h"
#include "Core/Kernel/KxRoot.h"
#include "Core/Kernel/KxSimplePropertyTemplate.h"
#include "Core/Process Extension/KxTask.h"
#include "Core/Process Extension/KxTaskType.h"
#include "Core/Product Extension/KxRelPositions.h"
#include "Core/Product Extension/KxRelReferencedInSpatialStructure.h"
#include "Data.h"
#include "Domain/Construction Management/KxLaborResource.h"
#include "KxFactory.h"
#include "DepartureRules.h"
#include "Property.h"
#include "Resource/Actor/KxActorRole.h"
#include "Resource/Actor/KxOrganization.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/Approval/KxApproval.h"
#include "Resource/Constraint/KxMetric.h"
#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/External Reference/KxDocumentInformation.h"
#include "Resource/External Reference/KxLibraryReference.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Measure/KxMeasureWithUnit.h"
#include "Resource/Measure/KxUnitAssignment.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Utility/KxOwnerHistory.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Resource/Localization/Localization.h"

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using core::controlextension::KxPerformanceHistory;
using core::controlextension::KxPerformanceHistoryTypeEnum;
using core::controlextension::KxRelAssociatesApproval;
using core::controlextension::KxRelAssociatesConstraint;
using details::Nothing;
using details::Unset;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

namespace {

// --- The catalogue -------------------------------------------------------------

enum class Kind {
  Guid,
  OptionalText,
  RequiredText,
  OptionalEnum,
  OptionalBool,
  Real,
  OptionalRef,
  RequiredRef,
  OptionalRefSet,
  RequiredRefSet,
  Select,
  SelectSet,
  InverseSet,
  InverseSingle,
};

bool isInverse(Kind kind) { return kind == Kind::InverseSet || kind == Kind::InverseSingle; }

bool isOptionalKind(Kind kind) {
  return kind == Kind::OptionalText || kind == Kind::OptionalEnum || kind == Kind::OptionalBool ||
         kind == Kind::OptionalRef || kind == Kind::OptionalRefSet;
}

// Plain values: what getLocalProperties lists and shallowCopy copies.
bool isListed(Kind kind) {
  return kind == Kind::Guid || kind == Kind::OptionalText || kind == Kind::RequiredText || kind == Kind::OptionalEnum ||
         kind == Kind::OptionalBool || kind == Kind::Real;
}

bool hasNoTextForm(Kind kind) {
  return kind == Kind::OptionalRef || kind == Kind::RequiredRef || kind == Kind::OptionalRefSet ||
         kind == Kind::RequiredRefSet;
}

/// What an attribute of a new object reads as.
LocalValue freshValue(Kind kind) {
  switch (kind) {
    case Kind::Guid: return LocalValue(zol::Guid());
    case Kind::RequiredText: return LocalValue(std::string());
    case Kind::Real: return LocalValue(0.0);
    case Kind::RequiredRef: return LocalValue(std::shared_ptr<KxBase>());
    case Kind::RequiredRefSet:
    case Kind::SelectSet:
    case Kind::InverseSet: return LocalValue(LocalValue::List{});
    default: return LocalValue(Unset{});
  }
}

std::optional<std::string> freshText(Kind kind) {
  switch (kind) {
    case Kind::Guid: return zol::Guid().toString(false);
    case Kind::RequiredText: return std::string();
    case Kind::Real: return std::string("0.000000");
    case Kind::SelectSet: return std::string("()");
    default: return std::nullopt;
  }
}

/// One own attribute of one class, explicit or inverse.
struct Attribute {
  char const* declaring;  // the IFC name of the class that declares it
  std::uint32_t first, last;
  std::string name;
  Kind kind;
  std::vector<std::string> enumerators{};

  bool appliesTo(std::uint32_t index) const { return first <= index && index <= last; }
  std::string key() const { return std::string(declaring) + "." + name; }
};

template <typename T>
Attribute own(char const* name, Kind kind, std::vector<std::string> enumerators = {}) {
  return {T::ifcName, T::classIndexFirst, T::classIndexLast, name, kind, std::move(enumerators)};
}

/// In class-index order, so that the attributes that apply to an object come
/// root first, each class's explicit attributes before its inverses.
std::vector<Attribute> const& catalogue() {
  using K = Kind;
  static std::vector<Attribute> const attributes = {
      own<KxRoot>("GlobalId", K::Guid),
      own<KxRoot>("OwnerHistory", K::OptionalRef),
      own<KxRoot>("Name", K::OptionalText),
      own<KxRoot>("Description", K::OptionalText),
      own<KxObjectDefinition>("HasAssignments", K::InverseSet),
      own<KxObjectDefinition>("Nests", K::InverseSingle),
      own<KxObjectDefinition>("IsNestedBy", K::InverseSet),
      own<KxObjectDefinition>("HasContext", K::InverseSingle),
      own<KxObjectDefinition>("IsDecomposedBy", K::InverseSet),
      own<KxObjectDefinition>("Decomposes", K::InverseSingle),
      own<KxObjectDefinition>("HasAssociations", K::InverseSet),
      own<KxContext>("ObjectType", K::OptionalText),
      own<KxContext>("LongName", K::OptionalText),
      own<KxContext>("Phase", K::OptionalText),
      own<KxContext>("RepresentationContexts", K::OptionalRefSet),
      own<KxContext>("UnitsInContext", K::OptionalRef),
      own<KxContext>("IsDefinedBy", K::InverseSet),
      own<KxContext>("Declares", K::InverseSet),
      own<KxObject>("ObjectType", K::OptionalText),
      own<KxObject>("IsDeclaredBy", K::InverseSingle),
      own<KxObject>("Declares", K::InverseSet),
      own<KxObject>("IsTypedBy", K::InverseSingle),
      own<KxObject>("IsDefinedBy", K::InverseSet),
      own<KxActor>("TheActor", K::Select),
      own<KxActor>("IsActingUpon", K::InverseSet),
      own<KxControl>("Identification", K::OptionalText),
      own<KxControl>("Controls", K::InverseSet),
      own<KxPerformanceHistory>("LifeCyclePhase", K::RequiredText),
      own<KxPerformanceHistory>("PredefinedType", K::OptionalEnum, {"USERDEFINED", "NOTDEFINED"}),
      own<KxGroup>("IsGroupedBy", K::InverseSet),
      own<KxGroup>("ReferencedInStructures", K::InverseSet),
      own<KxProcess>("Identification", K::OptionalText),
      own<KxProcess>("LongDescription", K::OptionalText),
      own<KxProcess>("IsPredecessorTo", K::InverseSet),
      own<KxProcess>("IsSuccessorFrom", K::InverseSet),
      own<KxProcess>("OperatesOn", K::InverseSet),
      own<KxProduct>("ObjectPlacement", K::OptionalRef),
      own<KxProduct>("Representation", K::OptionalRef),
      own<KxProduct>("ReferencedBy", K::InverseSet),
      own<KxProduct>("PositionedRelativeTo", K::InverseSet),
      own<KxProduct>("ReferencedInStructures", K::InverseSet),
      own<KxPropertyDefinition>("HasContext", K::InverseSingle),
      own<KxPropertyDefinition>("HasAssociations", K::InverseSet),
      own<KxPropertySetDefinition>("DefinesType", K::InverseSet),
      own<KxPropertySetDefinition>("IsDefinedBy", K::InverseSet),
      own<KxPropertySetDefinition>("DefinesOccurrence", K::InverseSet),
      own<KxPropertySet>("HasProperties", K::RequiredRefSet),
      own<KxPropertySetTemplate>("TemplateType", K::OptionalEnum,
                                 {"PSET_MATERIALDRIVEN", "PSET_OCCURRENCEDRIVEN", "PSET_PERFORMANCEDRIVEN",
                                  "PSET_PROFILEDRIVEN", "PSET_TYPEDRIVENONLY", "PSET_TYPEDRIVENOVERRIDE",
                                  "QTO_OCCURRENCEDRIVEN", "QTO_TYPEDRIVENONLY", "QTO_TYPEDRIVENOVERRIDE", "NOTDEFINED"}),
      own<KxPropertySetTemplate>("ApplicableEntity", K::OptionalText),
      own<KxPropertySetTemplate>("HasPropertyTemplates", K::RequiredRefSet),
      own<KxPropertySetTemplate>("Defines", K::InverseSet),
      own<KxPropertyTemplate>("PartOfComplexTemplate", K::InverseSet),
      own<KxPropertyTemplate>("PartOfPsetTemplate", K::InverseSet),
      own<KxComplexPropertyTemplate>("UsageName", K::OptionalText),
      own<KxComplexPropertyTemplate>("TemplateType", K::OptionalEnum, {"P_COMPLEX", "Q_COMPLEX"}),
      own<KxComplexPropertyTemplate>("HasPropertyTemplates", K::OptionalRefSet),
      own<KxRelAssigns>("RelatedObjects", K::RequiredRefSet),
      own<KxRelAssigns>("RelatedObjectsType", K::OptionalBool),
      own<KxRelAssignsToActor>("RelatingActor", K::RequiredRef),
      own<KxRelAssignsToActor>("ActingRole", K::OptionalRef),
      own<KxRelAssignsToControl>("RelatingControl", K::RequiredRef),
      own<KxRelAssignsToGroup>("RelatingGroup", K::RequiredRef),
      own<KxRelAssignsToGroupByFactor>("Factor", K::Real),
      own<KxRelAssignsToProcess>("RelatingProcess", K::Select),
      own<KxRelAssignsToProcess>("QuantityInProcess", K::OptionalRef),
      own<KxRelAssignsToProduct>("RelatingProduct", K::Select),
      own<KxRelAssignsToResource>("RelatingResource", K::Select),
      own<KxRelAssociates>("RelatedObjects", K::SelectSet),
      own<KxRelAssociatesApproval>("RelatingApproval", K::RequiredRef),
      own<KxRelAssociatesClassification>("RelatingClassification", K::Select),
      own<KxRelAssociatesConstraint>("Intent", K::OptionalText),
      own<KxRelAssociatesConstraint>("RelatingConstraint", K::RequiredRef),
      own<KxRelAssociatesDocument>("RelatingDocument", K::Select),
      own<KxRelAssociatesLibrary>("RelatingLibrary", K::Select),
      own<KxRelDeclares>("RelatingContext", K::RequiredRef),
      own<KxRelDeclares>("RelatedDefinitions", K::SelectSet),
      own<KxRelAggregates>("RelatingObject", K::RequiredRef),
      own<KxRelAggregates>("RelatedObjects", K::RequiredRefSet),
      own<KxRelDefinesByObject>("RelatedObjects", K::RequiredRefSet),
      own<KxRelDefinesByObject>("RelatingObject", K::RequiredRef),
      own<KxRelDefinesByProperties>("RelatedObjects", K::RequiredRefSet),
      own<KxRelDefinesByProperties>("RelatingPropertyDefinition", K::Select),
      own<KxRelDefinesByTemplate>("RelatedPropertySets", K::RequiredRefSet),
      own<KxRelDefinesByTemplate>("RelatingTemplate", K::RequiredRef),
  };
  return attributes;
}

struct KernelClass {
  char const* ifcName;
  std::uint32_t index;
  bool creatable;
  std::function<std::shared_ptr<KxBase>()> make;
};

template <typename T>
KernelClass kernelClass(bool creatable) {
  return {T::ifcName, T::classIndexFirst, creatable, [] { return std::shared_ptr<KxBase>(std::make_shared<T>()); }};
}

/// The 43 kernel and control extension classes, in class-index order.
std::vector<KernelClass> const& kernelClasses() {
  static std::vector<KernelClass> const classes = {
      kernelClass<KxObjectDefinition>(false),
      kernelClass<KxContext>(false),
      kernelClass<KxProject>(true),
      kernelClass<KxProjectLibrary>(true),
      kernelClass<KxObject>(false),
      kernelClass<KxActor>(true),
      kernelClass<KxControl>(false),
      kernelClass<KxPerformanceHistory>(true),
      kernelClass<KxGroup>(true),
      kernelClass<KxProcess>(false),
      kernelClass<KxProduct>(false),
      kernelClass<KxPropertyDefinition>(false),
      kernelClass<KxPropertySetDefinition>(false),
      kernelClass<KxPreDefinedPropertySet>(false),
      kernelClass<KxPropertySet>(true),
      kernelClass<KxQuantitySet>(false),
      kernelClass<KxPropertyTemplateDefinition>(false),
      kernelClass<KxPropertySetTemplate>(true),
      kernelClass<KxPropertyTemplate>(false),
      kernelClass<KxComplexPropertyTemplate>(true),
      kernelClass<KxRelationship>(false),
      kernelClass<KxRelAssigns>(false),
      kernelClass<KxRelAssignsToActor>(true),
      kernelClass<KxRelAssignsToControl>(true),
      kernelClass<KxRelAssignsToGroup>(true),
      kernelClass<KxRelAssignsToGroupByFactor>(true),
      kernelClass<KxRelAssignsToProcess>(true),
      kernelClass<KxRelAssignsToProduct>(true),
      kernelClass<KxRelAssignsToResource>(true),
      kernelClass<KxRelAssociates>(false),
      kernelClass<KxRelAssociatesApproval>(true),
      kernelClass<KxRelAssociatesClassification>(true),
      kernelClass<KxRelAssociatesConstraint>(true),
      kernelClass<KxRelAssociatesDocument>(true),
      kernelClass<KxRelAssociatesLibrary>(true),
      kernelClass<KxRelConnects>(false),
      kernelClass<KxRelDeclares>(true),
      kernelClass<KxRelDecomposes>(false),
      kernelClass<KxRelAggregates>(true),
      kernelClass<KxRelDefines>(false),
      kernelClass<KxRelDefinesByObject>(true),
      kernelClass<KxRelDefinesByProperties>(true),
      kernelClass<KxRelDefinesByTemplate>(true),
  };
  return classes;
}

std::vector<Attribute const*> attributesOf(KernelClass const& c) {
  std::vector<Attribute const*> result;
  for (Attribute const& attribute : catalogue())
    if (attribute.appliesTo(c.index)) result.push_back(&attribute);
  return result;
}

RecordedAssert notImplemented(char const* function, int line) {
  return RecordedAssert{0, "Not implemented", function, "HelperFunctions", line};
}

std::string describe(LocalValue const& value) {
  std::string text = "alternative " + std::to_string(value.index());
  if (value.index() == LocalValue::TextIndex) text += " \"" + value.get<std::string>() + "\"";
  if (value.index() == LocalValue::ListIndex) text += " of " + std::to_string(value.get<LocalValue::List>().size());
  if (value.typeName()) text += " typed " + *value.typeName();
  return text;
}

#define EXPECT_VALUE(actual, expected)                                                          \
  do {                                                                                          \
    LocalValue const actualValue_ = (actual);                                                   \
    LocalValue const expectedValue_ = (expected);                                               \
    EXPECT_TRUE(actualValue_ == expectedValue_)                                                 \
        << "got " << describe(actualValue_) << ", expected " << describe(expectedValue_);     \
  } while (false)

using testsupport::entities;
using testsupport::entity;

using testsupport::withTypeName;

/// A new object of class T, prepared by setUp.
template <typename T>
std::function<std::shared_ptr<KxBase>()> made(std::function<void(T&)> setUp = {}) {
  return [setUp] {
    auto object = std::make_shared<T>();
    if (setUp) setUp(*object);
    return std::shared_ptr<KxBase>(object);
  };
}

using Report = std::pair<KxBase const*, std::string>;

/// What a walk reports; it never reports an empty object.
std::vector<Report> traverse(KxBase const& object, bool withInverse) {
  std::vector<Report> seen = departures::visited(object, withInverse);
  for (auto const& [target, name] : seen) EXPECT_TRUE(target) << name;
  return seen;
}

bool names(KxBase const& holder, KxBase const& object) {
  for (auto const& [target, name] : traverse(holder, true))
    if (target == &object) return true;
  return false;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Every attribute a kernel object has answers each family by its kind, from
// the class that declares it; any other name gets the neutral answers and no
// report. Only the references, which have no text form, report.
TEST(KernelFamilies, FreshObjectsAnswerEachAttributeByItsKind) {
  auto const data = std::make_shared<Data>();
  for (KernelClass const& c : kernelClasses()) {
    auto const object = c.make();
    SCOPED_TRACE(c.ifcName);
    ASSERT_STREQ(object->className(), c.ifcName);
    std::vector<Attribute const*> const attributes = attributesOf(c);
    std::set<std::string> known;
    std::vector<std::string> listed;
    ScopedRecorder recorder;
    for (Attribute const* attribute : attributes) {
      std::string const& name = attribute->name;
      SCOPED_TRACE(name);
      known.insert(name);
      if (isListed(attribute->kind)) listed.push_back(name);
      EXPECT_VALUE(object->getLocalValue(name), freshValue(attribute->kind));
      EXPECT_EQ(object->isOptional(name), isOptionalKind(attribute->kind));
      EXPECT_EQ(object->hasEnumeratedValues(name), !attribute->enumerators.empty());
      EXPECT_EQ(object->getEnumeratedValues(name), attribute->enumerators);
      EXPECT_EQ(object->getPropertyName(name), name);  // no dictionary: the attribute's own name
      EXPECT_EQ(object->getPropertyDescription(name), name);
      EXPECT_FALSE(object->hasQuantityPresentationLocal(name));
      EXPECT_EQ(object->createQuantityPresentationLocal(name), nullptr);
      EXPECT_EQ(object->getAttributeAsSiUnit(*data, name), std::nullopt);

      recorder.clear();
      EXPECT_EQ(object->getAttributeAsString(name), freshText(attribute->kind));
      std::vector<RecordedAssert> const expected =
          hasNoTextForm(attribute->kind) ? std::vector<RecordedAssert>{notImplemented("zol::kx::getMemberAsStringObject", 381)}
                                         : std::vector<RecordedAssert>{};
      EXPECT_EQ(recorder.reports(), expected);
      recorder.clear();
      if (isInverse(attribute->kind)) {  // read only, and unknown to the text family
        EXPECT_FALSE(object->setAttributeFromString(name, "x"));
        EXPECT_FALSE(object->setLocalValue(freshValue(attribute->kind), name));
        EXPECT_FALSE(object->setLocalValue(LocalValue(Unset{}), name));
        EXPECT_TRUE(recorder.reports().empty());
      }
    }

    // The value attributes, root class first, each record owned by the object.
    std::vector<std::string> properties;
    for (auto const& property : object->getLocalProperties()) {
      properties.push_back(property->id.name);
      EXPECT_EQ(property->owner, object);
    }
    EXPECT_EQ(properties, listed);

    // Names the chain does not declare, also in other letter case.
    std::set<std::string> foreign;
    for (Attribute const& attribute : catalogue())
      for (std::string const& name : {attribute.name, lowerCase(attribute.name), attribute.name + " "})
        if (!known.contains(name)) foreign.insert(name);
    recorder.clear();
    for (std::string const& name : foreign) {
      SCOPED_TRACE("foreign " + name);
      EXPECT_EQ(object->getLocalValue(name).index(), LocalValue::NothingIndex);
      EXPECT_FALSE(object->setLocalValue(LocalValue(Unset{}), name));
      EXPECT_FALSE(object->isOptional(name));
      EXPECT_EQ(object->getPropertyName(name), "");
      EXPECT_EQ(object->getPropertyDescription(name), "");
      EXPECT_FALSE(object->hasEnumeratedValues(name));
      EXPECT_TRUE(object->getEnumeratedValues(name).empty());
      EXPECT_EQ(object->getAttributeAsString(name), std::nullopt);
      EXPECT_FALSE(object->setAttributeFromString(name, "x"));
    }
    EXPECT_TRUE(recorder.reports().empty());
  }
}

// Names and descriptions are looked up under the class that declares the
// attribute, whatever the class of the object.
TEST(KernelFamilies, NamesUseTheKeyOfTheDeclaringClass) {
  using zol::localization::Dictionaries;
  std::vector<std::string> const savedContexts = Dictionaries::getContexts("IFC");
  Dictionaries::setContexts("IFC", {"kernel"});
  for (Attribute const& attribute : catalogue()) {
    Dictionaries::addTranslation("kernel", attribute.key(), attribute.key() + " (name)");
    Dictionaries::addTranslation("kernel", attribute.key() + "_Description", attribute.key() + " (description)");
  }
  for (KernelClass const& c : kernelClasses()) {
    auto const object = c.make();
    for (Attribute const* attribute : attributesOf(c)) {
      SCOPED_TRACE(std::string(c.ifcName) + "." + attribute->name);
      EXPECT_EQ(object->getPropertyName(attribute->name), attribute->key() + " (name)");
      EXPECT_EQ(object->getPropertyDescription(attribute->name), attribute->key() + " (description)");
    }
  }
  Dictionaries::clear();
  Dictionaries::setContexts("IFC", savedContexts);
}

// The factory and the copy allocator make exactly the creatable classes; an
// abstract class has neither.
TEST(KernelFamilies, CreatableClassesComeFromTheFactoryAndCopy) {
  for (KernelClass const& c : kernelClasses()) {
    SCOPED_TRACE(c.ifcName);
    auto const fromFactory = Factory::objectFromIfcName(zol::StringHash(std::string(c.ifcName)));
    EXPECT_EQ(fromFactory != nullptr, c.creatable);
    if (fromFactory) EXPECT_STREQ(fromFactory->className(), c.ifcName);
    auto const object = c.make();
    for (auto const& copy : {object->deepCopy(), object->shallowCopy()}) {
      EXPECT_EQ(copy != nullptr, c.creatable);
      if (copy) {
        EXPECT_STREQ(copy->className(), c.ifcName);
        EXPECT_NE(copy, object);
      }
    }
  }
}

// Object definitions name their predefined type; of these classes only the
// performance history has one.
TEST(KernelFamilies, PredefinedTypeNameOnlyWhereTheClassHasOne) {
  for (KernelClass const& c : kernelClasses()) {
    auto const definition = dynamicPointerCast<KxObjectDefinition>(c.make());
    if (!definition) continue;
    EXPECT_STREQ(definition->predefinedTypeName(), "") << c.ifcName;
  }
  auto const history = std::make_shared<KxPerformanceHistory>();
  std::shared_ptr<KxObjectDefinition> const definition = history;
  for (auto const value : {KxPerformanceHistoryTypeEnum::USERDEFINED, KxPerformanceHistoryTypeEnum::NOTDEFINED}) {
    history->setPredefinedType(value);
    EXPECT_STREQ(definition->predefinedTypeName(), KxPerformanceHistoryTypeEnum::nameFromEnum(value));
  }
  history->setPredefinedType(std::nullopt);
  EXPECT_STREQ(definition->predefinedTypeName(), "");
}

// Typed writes: the value of the attribute's kind is taken, unset clears only
// optional attributes, and everything else (another kind, an object or list
// element of a class that does not fit, an enumerator the enumeration does
// not have) is refused and leaves the attribute as it was.
TEST(KernelFamilies, TypedWritesTakeFittingValuesAndRefuseTheRest) {
  using resource::externalreference::KxClassification;
  using resource::externalreference::KxClassificationReference;
  auto const person = std::make_shared<resource::actor::KxPerson>();
  auto const role = std::make_shared<resource::actor::KxActorRole>();
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  auto const wallType = std::make_shared<shared::buildingelements::KxWallType>();
  auto const task = std::make_shared<core::processextension::KxTask>();
  auto const taskType = std::make_shared<core::processextension::KxTaskType>();
  auto const labor = std::make_shared<domain::constructionmanagement::KxLaborResource>();
  auto const pset = std::make_shared<KxPropertySet>();
  auto const pset2 = std::make_shared<KxPropertySet>();
  auto const property = std::make_shared<resource::property::KxPropertySingleValue>();
  auto const simple = std::make_shared<KxSimplePropertyTemplate>();
  auto const psetTemplate = std::make_shared<KxPropertySetTemplate>();
  auto const project = std::make_shared<KxProject>();
  auto const actor = std::make_shared<KxActor>();
  auto const units = std::make_shared<resource::measure::KxUnitAssignment>();
  auto const context = std::make_shared<resource::representation::KxGeometricRepresentationContext>();
  auto const metric = std::make_shared<resource::constraint::KxMetric>();
  auto const quantity = std::make_shared<resource::measure::KxMeasureWithUnit>();
  auto const classification = std::make_shared<KxClassification>();
  auto const reference = std::make_shared<KxClassificationReference>();
  auto const document = std::make_shared<resource::externalreference::KxDocumentInformation>();
  auto const library = std::make_shared<resource::externalreference::KxLibraryReference>();
  auto const approval = std::make_shared<resource::approval::KxApproval>();
  auto const aggregation = std::make_shared<KxRelAggregates>();
  LocalValue const none{std::shared_ptr<KxBase>()};
  LocalValue const unset{Unset{}};
  LocalValue const noList{LocalValue::List{}};
  auto const text = [](char const* t) { return LocalValue(std::string(t)); };
  LocalValue const definitionSet = withTypeName(entities({pset, pset2}), "IfcPropertySetDefinitionSet");

  struct Case {
    std::function<std::shared_ptr<KxBase>()> make;
    char const* attribute;
    LocalValue value;
    bool taken;
    LocalValue after;  // what the attribute reads afterwards
  };
  std::vector<Case> const cases = {
      // Texts.
      {made<KxActor>(), "ObjectType", text("x"), true, text("x")},
      {made<KxActor>([](auto& o) { o.setObjectType("old"); }), "ObjectType", unset, true, unset},
      {made<KxActor>([](auto& o) { o.setObjectType("old"); }), "ObjectType", LocalValue(1.0), false, text("old")},
      {made<KxPerformanceHistory>([](auto& o) { o.setLifeCyclePhase("p"); }), "LifeCyclePhase", unset, false, text("p")},
      {made<KxPerformanceHistory>(), "LifeCyclePhase", text("q"), true, text("q")},
      {made<KxPerformanceHistory>(), "LifeCyclePhase", LocalValue(std::int64_t{1}), false, text("")},
      {made<KxProject>(), "LongName", text(""), true, text("")},
      {made<KxRelAssociatesConstraint>(), "Intent", text("i"), true, text("i")},
      // Enumerations: one of the enumeration's own names, exactly.
      {made<KxPerformanceHistory>(), "PredefinedType", text("USERDEFINED"), true, text("USERDEFINED")},
      {made<KxPerformanceHistory>(), "PredefinedType", text("NOSUCHTYPE"), false, unset},
      {made<KxPerformanceHistory>([](auto& o) { o.setPredefinedType(KxPerformanceHistoryTypeEnum::USERDEFINED); }),
       "PredefinedType", text("notdefined"), false, text("USERDEFINED")},
      {made<KxPerformanceHistory>([](auto& o) { o.setPredefinedType(KxPerformanceHistoryTypeEnum::USERDEFINED); }),
       "PredefinedType", unset, true, unset},
      {made<KxPerformanceHistory>(), "PredefinedType", LocalValue(std::int64_t{0}), false, unset},
      {made<KxPropertySetTemplate>(), "TemplateType", text("QTO_TYPEDRIVENONLY"), true, text("QTO_TYPEDRIVENONLY")},
      {made<KxPropertySetTemplate>(), "TemplateType", text("USERDEFINED"), false, unset},
      {made<KxComplexPropertyTemplate>(), "TemplateType", text("Q_COMPLEX"), true, text("Q_COMPLEX")},
      // Booleans and reals: their own alternative only.
      {made<KxRelAssignsToGroup>(), "RelatedObjectsType", LocalValue(true), true, LocalValue(true)},
      {made<KxRelAssignsToGroup>(), "RelatedObjectsType", text("true"), false, unset},
      {made<KxRelAssignsToGroup>([](auto& o) { o.setRelatedObjectsType(false); }), "RelatedObjectsType", unset, true,
       unset},
      {made<KxRelAssignsToGroupByFactor>(), "Factor", LocalValue(2.5), true, LocalValue(2.5)},
      {made<KxRelAssignsToGroupByFactor>(), "Factor", LocalValue(std::int64_t{2}), false, LocalValue(0.0)},
      {made<KxRelAssignsToGroupByFactor>(), "Factor", unset, false, LocalValue(0.0)},
      // References without an inverse partner.
      {made<KxProject>(), "UnitsInContext", entity(units), true, entity(units)},
      {made<KxProject>([&](auto& o) { o.setUnitsInContext(units); }), "UnitsInContext", entity(wall), false, entity(units)},
      {made<KxProject>([&](auto& o) { o.setUnitsInContext(units); }), "UnitsInContext", none, true, unset},
      {made<KxProject>([&](auto& o) { o.setUnitsInContext(units); }), "UnitsInContext", unset, true, unset},
      {made<KxRelAssociatesConstraint>(), "RelatingConstraint", entity(metric), true, entity(metric)},
      {made<KxRelAssociatesConstraint>([&](auto& o) { o.setRelatingConstraint(metric); }), "RelatingConstraint",
       entity(wall), false, entity(metric)},
      {made<KxRelAssociatesConstraint>([&](auto& o) { o.setRelatingConstraint(metric); }), "RelatingConstraint", unset,
       false, entity(metric)},
      {made<KxRelAssociatesConstraint>([&](auto& o) { o.setRelatingConstraint(metric); }), "RelatingConstraint", none,
       true, none},
      {made<KxRelAssignsToActor>([&](auto& o) { o.setActingRole(role); }), "ActingRole", unset, true, unset},
      {made<KxRelAssignsToProcess>(), "QuantityInProcess", entity(quantity), true, entity(quantity)},
      // Lists of references without a partner, optional.
      {made<KxProject>(), "RepresentationContexts", entities({context, nullptr}), true, entities({context, nullptr})},
      {made<KxProject>(), "RepresentationContexts", noList, true, noList},
      {made<KxProject>([&](auto& o) { o.setRepresentationContexts(std::vector<std::shared_ptr<resource::representation::KxRepresentationContext>>{context}); }),
       "RepresentationContexts", entities({context, wall}), false, entities({context})},
      {made<KxProject>([&](auto& o) { o.setRepresentationContexts(std::vector<std::shared_ptr<resource::representation::KxRepresentationContext>>{context}); }),
       "RepresentationContexts", LocalValue(LocalValue::List{entity(context), text("x")}), false, entities({context})},
      {made<KxProject>([&](auto& o) { o.setRepresentationContexts(std::vector<std::shared_ptr<resource::representation::KxRepresentationContext>>{context}); }),
       "RepresentationContexts", unset, true, unset},
      // Partnered references and lists.
      {made<KxRelAssignsToActor>(), "RelatingActor", entity(actor), true, entity(actor)},
      {made<KxRelAssignsToActor>([&](auto& o) { o.setRelatingActor(actor); }), "RelatingActor", entity(wall), false,
       entity(actor)},
      {made<KxRelAssignsToActor>([&](auto& o) { o.setRelatingActor(actor); }), "RelatingActor", unset, false, entity(actor)},
      {made<KxRelAssociatesApproval>(), "RelatingApproval", entity(approval), true, entity(approval)},
      {made<KxRelAssociatesApproval>([&](auto& o) { o.setRelatingApproval(approval); }), "RelatingApproval",
       entity(wall), false, entity(approval)},
      {made<KxRelDeclares>(), "RelatingContext", entity(project), true, entity(project)},
      {made<KxRelDeclares>(), "RelatingContext", entity(wall), false, none},
      {made<KxRelAggregates>(), "RelatingObject", entity(aggregation), false, none},  // a relationship is no definition
      {made<KxRelDefinesByTemplate>(), "RelatingTemplate", entity(psetTemplate), true, entity(psetTemplate)},
      {made<KxRelDefinesByTemplate>(), "RelatedPropertySets", entities({pset}), true, entities({pset})},
      {made<KxRelDefinesByTemplate>(), "RelatedPropertySets", entities({wall}), false, noList},
      {made<KxRelDefinesByObject>(), "RelatedObjects", entities({wall, actor}), true, entities({wall, actor})},
      {made<KxRelDefinesByObject>(), "RelatedObjects", entities({wall, pset}), false, noList},
      {made<KxRelDefinesByObject>(), "RelatingObject", entity(wallType), false, none},  // a type is no object
      {made<KxRelDefinesByProperties>(), "RelatedObjects", entities({wall, wallType, project}), true,
       entities({wall, wallType, project})},
      {made<KxPropertySet>(), "HasProperties", entities({property}), true, entities({property})},
      {made<KxPropertySet>([&](auto& o) { o.setHasProperties({property}); }), "HasProperties", entities({pset}), false,
       entities({property})},
      {made<KxComplexPropertyTemplate>(), "HasPropertyTemplates", entities({simple}), true, entities({simple})},
      {made<KxComplexPropertyTemplate>([&](auto& o) { o.setHasPropertyTemplates({simple}); }), "HasPropertyTemplates",
       unset, true, unset},
      {made<KxPropertySetTemplate>([&](auto& o) { o.setHasPropertyTemplates({simple}); }), "HasPropertyTemplates",
       unset, false, entities({simple})},
      // Selects: an object of one of their alternatives, nothing else.
      {made<KxActor>(), "TheActor", entity(person), true, entity(person)},
      {made<KxActor>([&](auto& o) { o.setTheActor(person); }), "TheActor", entity(wall), false, entity(person)},
      {made<KxActor>([&](auto& o) { o.setTheActor(person); }), "TheActor", unset, false, entity(person)},
      {made<KxActor>([&](auto& o) { o.setTheActor(person); }), "TheActor", none, false, entity(person)},
      {made<KxActor>([&](auto& o) { o.setTheActor(person); }), "TheActor", text("Person"), false, entity(person)},
      {made<KxRelAssignsToProcess>(), "RelatingProcess", entity(task), true, entity(task)},
      {made<KxRelAssignsToProcess>(), "RelatingProcess", entity(taskType), true, entity(taskType)},
      {made<KxRelAssignsToProcess>([&](auto& o) { o.setRelatingProcess(KxProcessSelect(task)); }), "RelatingProcess",
       entity(wall), false, entity(task)},
      {made<KxRelAssignsToProduct>(), "RelatingProduct", entity(wall), true, entity(wall)},
      {made<KxRelAssignsToProduct>(), "RelatingProduct", entity(wallType), true, entity(wallType)},
      {made<KxRelAssignsToProduct>(), "RelatingProduct", entity(task), false, unset},
      {made<KxRelAssignsToResource>(), "RelatingResource", entity(labor), true, entity(labor)},
      {made<KxRelAssignsToResource>(), "RelatingResource", entity(wall), false, unset},
      {made<KxRelAssociatesClassification>(), "RelatingClassification", entity(classification), true,
       entity(classification)},
      {made<KxRelAssociatesClassification>(), "RelatingClassification", entity(reference), true, entity(reference)},
      {made<KxRelAssociatesClassification>(), "RelatingClassification", entity(wall), false, unset},
      {made<KxRelAssociatesDocument>(), "RelatingDocument", entity(document), true, entity(document)},
      {made<KxRelAssociatesLibrary>(), "RelatingLibrary", entity(library), true, entity(library)},
      {made<KxRelDefinesByProperties>(), "RelatingPropertyDefinition", entity(pset), true, entity(pset)},
      {made<KxRelDefinesByProperties>(), "RelatingPropertyDefinition", definitionSet, true, definitionSet},
      {made<KxRelDefinesByProperties>([&](auto& o) { o.setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(pset)); }),
       "RelatingPropertyDefinition", entities({pset, pset2}), false, entity(pset)},
      {made<KxRelDefinesByProperties>([&](auto& o) { o.setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(pset)); }),
       "RelatingPropertyDefinition", withTypeName(entities({pset, wall}), "IfcPropertySetDefinitionSet"), false, entity(pset)},
      {made<KxRelDefinesByProperties>([&](auto& o) { o.setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(pset)); }),
       "RelatingPropertyDefinition", entity(wall), false, entity(pset)},
      // Lists of selects: every element must be taken.
      {made<KxRelAssociatesClassification>(), "RelatedObjects", entities({wall, pset}), true, entities({wall, pset})},
      {made<KxRelAssociatesClassification>([&](auto& o) { o.setRelatedObjects({KxDefinitionSelect(wall)}); }),
       "RelatedObjects", entities({wall, aggregation}), false, entities({wall})},
      {made<KxRelAssociatesClassification>([&](auto& o) { o.setRelatedObjects({KxDefinitionSelect(wall)}); }),
       "RelatedObjects", LocalValue(LocalValue::List{entity(wall), unset}), false, entities({wall})},
      {made<KxRelAssociatesClassification>([&](auto& o) { o.setRelatedObjects({KxDefinitionSelect(wall)}); }),
       "RelatedObjects", entity(wall), false, entities({wall})},
      {made<KxRelDeclares>(), "RelatedDefinitions", entities({wall, pset}), true, entities({wall, pset})},
      // Inverse attributes are not written.
      {made<KxActor>(), "IsActingUpon", noList, false, noList},
      {made<KxActor>(), "Decomposes", entity(aggregation), false, unset},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Case const& c = cases[i];
    auto const object = c.make();
    SCOPED_TRACE("row " + std::to_string(i) + ": " + object->className() + "." + c.attribute + " <- " + describe(c.value));
    EXPECT_EQ(object->setLocalValue(c.value, c.attribute), c.taken);
    EXPECT_VALUE(object->getLocalValue(c.attribute), c.after);
  }
}

// Text writes of the kernel's kinds. A text that does not read leaves the
// attribute exactly as it was, also an unset optional.
TEST(KernelFamilies, TextWritesOfTheKernelKinds) {
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  auto const task = std::make_shared<core::processextension::KxTask>();
  LocalValue const unset{Unset{}};
  auto const text = [](char const* t) { return LocalValue(std::string(t)); };
  std::vector<RecordedAssert> const noReport;
  std::vector<RecordedAssert> const objectReport{notImplemented("zol::kx::setMemberFromStringObject", 254)};
  std::vector<RecordedAssert> const listReport{notImplemented("zol::kx::setMemberFromStringPrimitive", 234)};
  struct Case {
    std::function<std::shared_ptr<KxBase>()> make;
    char const* attribute;
    std::string text;
    bool taken;
    LocalValue after;
    std::vector<RecordedAssert> reports;
  };
  std::vector<Case> const cases = {
      {made<KxActor>(), "ObjectType", "", true, text(""), noReport},
      {made<KxProject>(), "Phase", "a (b), c", true, text("a (b), c"), noReport},
      {made<KxPerformanceHistory>(), "LifeCyclePhase", "", true, text(""), noReport},
      {made<KxPerformanceHistory>(), "PredefinedType", "USERDEFINED", true, text("USERDEFINED"), noReport},
      {made<KxPerformanceHistory>(), "PredefinedType", "userdefined", false, unset, noReport},
      {made<KxPerformanceHistory>(), "PredefinedType", "NOTDEFINED ", false, unset, noReport},
      {made<KxPerformanceHistory>([](auto& o) { o.setPredefinedType(KxPerformanceHistoryTypeEnum::USERDEFINED); }),
       "PredefinedType", "x", false, text("USERDEFINED"), noReport},
      {made<KxComplexPropertyTemplate>(), "TemplateType", "q_complex", false, unset, noReport},
      {made<KxComplexPropertyTemplate>(), "TemplateType", "P_COMPLEX", true, text("P_COMPLEX"), noReport},
      {made<KxPropertySetTemplate>(), "TemplateType", "PSET_OCCURRENCEDRIVEN", true, text("PSET_OCCURRENCEDRIVEN"),
       noReport},
      {made<KxPropertySetTemplate>(), "ApplicableEntity", "IfcWall", true, text("IfcWall"), noReport},
      {made<KxRelAssignsToGroup>(), "RelatedObjectsType", "yes", false, unset, noReport},
      {made<KxRelAssignsToGroup>(), "RelatedObjectsType", "TRUE", false, unset, noReport},
      {made<KxRelAssignsToGroup>(), "RelatedObjectsType", "false", true, LocalValue(false), noReport},
      {made<KxRelAssignsToGroupByFactor>(), "Factor", "2.5 m", true, LocalValue(2.5), noReport},
      {made<KxRelAssignsToGroupByFactor>(), "Factor", " -1.5", true, LocalValue(-1.5), noReport},
      {made<KxRelAssignsToGroupByFactor>(), "Factor", "m", false, LocalValue(0.0), noReport},
      {made<KxRelAssignsToGroupByFactor>([](auto& o) { o.setFactor(2.5); }), "Factor", "1e999", false, LocalValue(2.5),
       noReport},
      // Lists of selects and references are not read from text.
      {made<KxRelAssociatesClassification>(), "RelatedObjects", "()", false, LocalValue(LocalValue::List{}), listReport},
      {made<KxRelDeclares>(), "RelatedDefinitions", "()", false, LocalValue(LocalValue::List{}), listReport},
      {made<KxRelAggregates>([&](auto& o) { o.setRelatingObject(wall); }), "RelatingObject", "#1", false, entity(wall),
       objectReport},
      {made<KxRelAggregates>(), "RelatedObjects", "()", false, LocalValue(LocalValue::List{}), objectReport},
      {made<KxProject>(), "UnitsInContext", "#1", false, unset, objectReport},
      {made<KxProject>(), "RepresentationContexts", "()", false, unset, objectReport},
      // Entity selects never read from text, and keep what they hold.
      {made<KxActor>(), "TheActor", "Person(#1)", false, unset, noReport},
      {made<KxRelAssignsToProcess>([&](auto& o) { o.setRelatingProcess(KxProcessSelect(task)); }), "RelatingProcess",
       "TypeProcess(#5)", false, entity(task), noReport},
      // Inverse and unknown names.
      {made<KxActor>(), "IsActingUpon", "x", false, LocalValue(LocalValue::List{}), noReport},
      {made<KxActor>(), "objecttype", "x", false, LocalValue(Nothing{}), noReport},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Case const& c = cases[i];
    auto const object = c.make();
    SCOPED_TRACE("row " + std::to_string(i) + ": " + object->className() + "." + c.attribute + " <- \"" + c.text + "\"");
    ScopedRecorder recorder;
    EXPECT_EQ(object->setAttributeFromString(c.attribute, c.text), c.taken);
    EXPECT_EQ(recorder.reports(), c.reports);
    EXPECT_VALUE(object->getLocalValue(c.attribute), c.after);
  }

  // A list of selects has a text while it is empty and none once an element
  // (which has no text) is in it; neither reports.
  auto const association = std::make_shared<KxRelAssociatesClassification>();
  ScopedRecorder recorder;
  EXPECT_EQ(association->getAttributeAsString("RelatedObjects"), "()");
  association->setRelatedObjects({KxDefinitionSelect(wall)});
  EXPECT_EQ(association->getAttributeAsString("RelatedObjects"), std::nullopt);
  EXPECT_TRUE(recorder.reports().empty());

  // A set of property definitions held in the select has no text form either
  // way; a refused read keeps the definition the select held.
  std::string const setType =
      "zol::kx::BaseType<class std::vector<class std::shared_ptr<class zol::kx::core::kernel::KxPropertySetDefinition>,"
      "class std::allocator<class std::shared_ptr<class zol::kx::core::kernel::KxPropertySetDefinition> > > >";
  auto const withoutLine = [](std::vector<RecordedAssert> reports) {
    for (auto& report : reports) report.line = 0;
    return reports;
  };
  auto const pset = std::make_shared<KxPropertySet>();
  auto const defines = std::make_shared<KxRelDefinesByProperties>();
  defines->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(pset));
  recorder.clear();
  EXPECT_FALSE(defines->setAttributeFromString("RelatingPropertyDefinition", "PropertySetDefinitionSet((#1))"));
  EXPECT_EQ(withoutLine(recorder.reports()),
            (std::vector<RecordedAssert>{{1, "Not implemented for this type", setType + "::setFromString", "BaseType", 0}}));
  EXPECT_EQ(defines->RelatingPropertyDefinition().getEntity(), pset.get());
  defines->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(
      KxPropertySetDefinitionSet(std::vector<std::shared_ptr<KxPropertySetDefinition>>{pset})));
  recorder.clear();
  EXPECT_EQ(defines->getAttributeAsString("RelatingPropertyDefinition"), std::nullopt);
  EXPECT_EQ(withoutLine(recorder.reports()),
            (std::vector<RecordedAssert>{{1, "Not implemented for this type", setType + "::getAsString", "BaseType", 0}}));
}

// Two objects of one class that differ in one own attribute order by it;
// skipping that attribute by name makes them equal.
TEST(KernelFamilies, OrderFollowsEachOwnAttribute) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  auto const person = std::make_shared<resource::actor::KxPerson>();
  auto const organization = std::make_shared<resource::actor::KxOrganization>();
  auto const context = std::make_shared<resource::representation::KxGeometricRepresentationContext>();
  auto const units = std::make_shared<resource::measure::KxUnitAssignment>();
  auto const actor = std::make_shared<KxActor>();
  auto const task = std::make_shared<core::processextension::KxTask>();
  auto const taskType = std::make_shared<core::processextension::KxTaskType>();
  auto const pset = std::make_shared<KxPropertySet>();
  auto const simple = std::make_shared<KxSimplePropertyTemplate>();
  auto const wallWithId = [](std::uint32_t id) {
    auto wall = std::make_shared<shared::buildingelements::KxWall>();
    zol::Guid guid;
    guid.data1 = id;
    wall->setGlobalId(guid);
    return wall;
  };
  auto const w1 = wallWithId(1);
  auto const w2 = wallWithId(2);
  auto const w9 = wallWithId(9);
  using Contexts = std::vector<std::shared_ptr<resource::representation::KxRepresentationContext>>;
  using History = KxPerformanceHistoryTypeEnum;
  using TemplateType = KxPropertySetTemplateTypeEnum;
  struct Case {
    char const* attribute;
    std::function<std::shared_ptr<KxBase>()> lesser, greater;
  };
  std::vector<Case> const cases = {
      {"ObjectType", made<KxActor>(), made<KxActor>([](auto& o) { o.setObjectType(""); })},
      {"ObjectType", made<KxActor>([](auto& o) { o.setObjectType(""); }), made<KxActor>([](auto& o) { o.setObjectType("a"); })},
      {"ObjectType", made<KxActor>([](auto& o) { o.setObjectType("B"); }), made<KxActor>([](auto& o) { o.setObjectType("a"); })},
      {"LongName", made<KxProject>(), made<KxProject>([](auto& o) { o.setLongName("x"); })},
      {"Identification", made<core::processextension::KxTask>(),
       made<core::processextension::KxTask>([](auto& o) { o.setIdentification(""); })},
      {"LifeCyclePhase", made<KxPerformanceHistory>(), made<KxPerformanceHistory>([](auto& o) { o.setLifeCyclePhase("a"); })},
      {"PredefinedType", made<KxPerformanceHistory>(),
       made<KxPerformanceHistory>([](auto& o) { o.setPredefinedType(History::USERDEFINED); })},
      {"PredefinedType", made<KxPerformanceHistory>([](auto& o) { o.setPredefinedType(History::USERDEFINED); }),
       made<KxPerformanceHistory>([](auto& o) { o.setPredefinedType(History::NOTDEFINED); })},
      {"TemplateType", made<KxPropertySetTemplate>(),
       made<KxPropertySetTemplate>([](auto& o) { o.setTemplateType(TemplateType::PSET_MATERIALDRIVEN); })},
      {"TemplateType", made<KxPropertySetTemplate>([](auto& o) { o.setTemplateType(TemplateType::PSET_MATERIALDRIVEN); }),
       made<KxPropertySetTemplate>([](auto& o) { o.setTemplateType(TemplateType::NOTDEFINED); })},
      {"TemplateType", made<KxComplexPropertyTemplate>([](auto& o) { o.setTemplateType(KxComplexPropertyTemplateTypeEnum::P_COMPLEX); }),
       made<KxComplexPropertyTemplate>([](auto& o) { o.setTemplateType(KxComplexPropertyTemplateTypeEnum::Q_COMPLEX); })},
      {"HasPropertyTemplates", made<KxComplexPropertyTemplate>(),
       made<KxComplexPropertyTemplate>([](auto& o) { o.setHasPropertyTemplates({}); })},
      {"HasPropertyTemplates", made<KxComplexPropertyTemplate>([](auto& o) { o.setHasPropertyTemplates({}); }),
       made<KxComplexPropertyTemplate>([&](auto& o) { o.setHasPropertyTemplates({simple}); })},
      {"RelatedObjectsType", made<KxRelAssignsToGroup>(),
       made<KxRelAssignsToGroup>([](auto& o) { o.setRelatedObjectsType(false); })},
      {"RelatedObjectsType", made<KxRelAssignsToGroup>([](auto& o) { o.setRelatedObjectsType(false); }),
       made<KxRelAssignsToGroup>([](auto& o) { o.setRelatedObjectsType(true); })},
      {"Factor", made<KxRelAssignsToGroupByFactor>([](auto& o) { o.setFactor(1.0); }),
       made<KxRelAssignsToGroupByFactor>([](auto& o) { o.setFactor(2.0); })},
      {"Factor", made<KxRelAssignsToGroupByFactor>([](auto& o) { o.setFactor(1e300); }),
       made<KxRelAssignsToGroupByFactor>([&](auto& o) { o.setFactor(nan); })},  // NaN last
      {"TheActor", made<KxActor>([&](auto& o) { o.setTheActor(organization); }),
       made<KxActor>([&](auto& o) { o.setTheActor(person); })},
      {"TheActor", made<KxActor>([&](auto& o) { o.setTheActor(person); }), made<KxActor>()},  // NotSet last
      {"RepresentationContexts", made<KxProject>(), made<KxProject>([](auto& o) { o.setRepresentationContexts(Contexts{}); })},
      {"RepresentationContexts", made<KxProject>([](auto& o) { o.setRepresentationContexts(Contexts{}); }),
       made<KxProject>([&](auto& o) { o.setRepresentationContexts(Contexts{context}); })},
      {"UnitsInContext", made<KxProject>(), made<KxProject>([&](auto& o) { o.setUnitsInContext(units); })},
      {"RelatingActor", made<KxRelAssignsToActor>(), made<KxRelAssignsToActor>([&](auto& o) { o.setRelatingActor(actor); })},
      {"Intent", made<KxRelAssociatesConstraint>(), made<KxRelAssociatesConstraint>([](auto& o) { o.setIntent(""); })},
      {"RelatingProcess", made<KxRelAssignsToProcess>([&](auto& o) { o.setRelatingProcess(KxProcessSelect(task)); }),
       made<KxRelAssignsToProcess>([&](auto& o) { o.setRelatingProcess(KxProcessSelect(taskType)); })},
      {"RelatingPropertyDefinition",
       made<KxRelDefinesByProperties>([&](auto& o) { o.setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(pset)); }),
       made<KxRelDefinesByProperties>([&](auto& o) {
         o.setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(
             std::vector<std::shared_ptr<KxPropertySetDefinition>>{pset})));
       })},
      // Lists of references: the shorter first, whatever they hold.
      {"RelatedObjects", made<KxRelAggregates>([&](auto& o) { o.setRelatedObjects({w9}); }),
       made<KxRelAggregates>([&](auto& o) { o.setRelatedObjects({w1, w1}); })},
      // Lists of selects: element by element, a prefix first.
      {"RelatedObjects", made<KxRelAssociatesClassification>([&](auto& o) { o.setRelatedObjects({KxDefinitionSelect(w1)}); }),
       made<KxRelAssociatesClassification>([&](auto& o) {
         o.setRelatedObjects({KxDefinitionSelect(w1), KxDefinitionSelect(w2)});
       })},
      {"RelatedObjects",
       made<KxRelAssociatesClassification>([&](auto& o) {
         o.setRelatedObjects({KxDefinitionSelect(w1), KxDefinitionSelect(w9)});
       }),
       made<KxRelAssociatesClassification>([&](auto& o) { o.setRelatedObjects({KxDefinitionSelect(w2)}); })},
      {"RelatedDefinitions", made<KxRelDeclares>([&](auto& o) { o.setRelatedDefinitions({KxDefinitionSelect(w1)}); }),
       made<KxRelDeclares>([&](auto& o) { o.setRelatedDefinitions({KxDefinitionSelect(w1), KxDefinitionSelect()}); })},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Case const& c = cases[i];
    auto const a = dynamicPointerCast<KxRoot>(c.lesser());
    auto const b = dynamicPointerCast<KxRoot>(c.greater());
    ASSERT_TRUE(a && b);
    SCOPED_TRACE("row " + std::to_string(i) + ": " + a->className() + "." + c.attribute);
    EXPECT_TRUE(a->isLessThan(*b));
    EXPECT_FALSE(b->isLessThan(*a));
    EXPECT_FALSE(a->areEqual(*b));
    SkipPredicate const skipName = departures::skipping("Name");
    EXPECT_TRUE(a->isLessThanSkipAttributes(*b, skipName));
    std::string const attribute = c.attribute;
    SkipPredicate const skipIt = departures::skipping(attribute);
    EXPECT_FALSE(a->isLessThanSkipAttributes(*b, skipIt));
    EXPECT_FALSE(b->isLessThanSkipAttributes(*a, skipIt));
    EXPECT_TRUE(a->areEqualSkipAttributes(*b, skipIt));
  }
}

// A skip predicate does not pass through a select, and the set alternative of
// a property definition select compares by the identity of its elements.
TEST(KernelFamilies, SelectsStopTheSkipPredicateAndSetsCompareByIdentity) {
  auto const wallWithId = [](std::uint32_t id) {
    auto wall = std::make_shared<shared::buildingelements::KxWall>();
    zol::Guid guid;
    guid.data1 = id;
    wall->setGlobalId(guid);
    return wall;
  };
  SkipPredicate const skipIds = departures::skipping("GlobalId");
  auto const aggregates = [](std::shared_ptr<KxObjectDefinition> whole) {
    auto relation = std::make_shared<KxRelAggregates>();
    relation->setRelatingObject(std::move(whole));
    return relation;
  };
  EXPECT_TRUE(aggregates(wallWithId(1))->areEqualSkipAttributes(*aggregates(wallWithId(2)), skipIds));
  auto const assigns = [](std::shared_ptr<KxProduct> product) {
    auto relation = std::make_shared<KxRelAssignsToProduct>();
    relation->setRelatingProduct(KxProductSelect(std::move(product)));
    return relation;
  };
  EXPECT_FALSE(assigns(wallWithId(1))->areEqualSkipAttributes(*assigns(wallWithId(2)), skipIds));
  EXPECT_TRUE(assigns(wallWithId(1))->areEqualSkipAttributes(*assigns(wallWithId(1)), skipIds));

  using Definitions = std::vector<std::shared_ptr<KxPropertySetDefinition>>;
  auto const defines = [](Definitions definitions) {
    auto relation = std::make_shared<KxRelDefinesByProperties>();
    relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(std::move(definitions))));
    return relation;
  };
  auto const p1 = std::make_shared<KxPropertySet>();
  auto const p2 = std::make_shared<KxPropertySet>();
  auto const q1 = std::make_shared<KxPropertySet>();
  auto const q2 = std::make_shared<KxPropertySet>();
  EXPECT_TRUE(p1->areEqual(*q1));  // equal content...
  EXPECT_FALSE(defines({p1, p2})->areEqual(*defines({q1, q2})));  // ...but other objects
  EXPECT_TRUE(defines({p1, p2})->areEqual(*defines({p1, p2})));
  EXPECT_FALSE(defines({p1, p2})->areEqual(*defines({p2, p1})));
}

namespace {

// Objects whose forward references cover every kind of entity-valued
// attribute of the kernel classes, each with what traversal reports for them
// (without inverses), in schema order.
struct ForwardCase {
  std::shared_ptr<KxBase> object;
  std::vector<Report> reports;
  bool copyEqualsSource = true;
};

std::vector<ForwardCase> forwardCases() {
  using resource::externalreference::KxClassification;
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  auto const other = std::make_shared<shared::buildingelements::KxWall>();
  auto const wallType = std::make_shared<shared::buildingelements::KxWallType>();
  auto const actor = std::make_shared<KxActor>();
  auto const role = std::make_shared<resource::actor::KxActorRole>();
  auto const person = std::make_shared<resource::actor::KxPerson>();
  auto const task = std::make_shared<core::processextension::KxTask>();
  auto const quantity = std::make_shared<resource::measure::KxMeasureWithUnit>();
  auto const labor = std::make_shared<domain::constructionmanagement::KxLaborResource>();
  auto const classification = std::make_shared<KxClassification>();
  auto const metric = std::make_shared<resource::constraint::KxMetric>();
  auto const approval = std::make_shared<resource::approval::KxApproval>();
  auto const document = std::make_shared<resource::externalreference::KxDocumentInformation>();
  auto const library = std::make_shared<resource::externalreference::KxLibraryReference>();
  auto const project = std::make_shared<KxProject>();
  auto const pset = std::make_shared<KxPropertySet>();
  auto const pset2 = std::make_shared<KxPropertySet>();
  auto const property = std::make_shared<resource::property::KxPropertySingleValue>();
  auto const simple = std::make_shared<KxSimplePropertyTemplate>();
  auto const psetTemplate = std::make_shared<KxPropertySetTemplate>();
  auto const context = std::make_shared<resource::representation::KxGeometricRepresentationContext>();
  auto const units = std::make_shared<resource::measure::KxUnitAssignment>();
  auto const control = std::make_shared<KxPerformanceHistory>();
  auto const group = std::make_shared<KxGroup>();
  auto const history = std::make_shared<resource::utility::KxOwnerHistory>();

  std::vector<ForwardCase> cases;
  auto add = [&cases](std::shared_ptr<KxBase> object, std::vector<Report> reports, bool copyEqualsSource = true) {
    cases.push_back({std::move(object), std::move(reports), copyEqualsSource});
  };
  add(std::make_shared<KxRelAggregates>(), {});  // nothing set: nothing reported
  {
    auto r = std::make_shared<KxRelAggregates>();
    r->setOwnerHistory(history);
    r->setRelatingObject(wall);
    r->setRelatedObjects({other, nullptr, other});
    add(r, {{history.get(), "OwnerHistory"}, {wall.get(), "RelatingObject"}, {other.get(), "RelatedObjects"},
            {other.get(), "RelatedObjects"}});
  }
  {
    auto r = std::make_shared<KxRelAssignsToActor>();
    r->setRelatedObjects({wall});
    r->setRelatingActor(actor);
    r->setActingRole(role);
    add(r, {{wall.get(), "RelatedObjects"}, {actor.get(), "RelatingActor"}, {role.get(), "ActingRole"}});
  }
  {
    auto r = std::make_shared<KxRelAssignsToControl>();
    r->setRelatingControl(control);
    add(r, {{control.get(), "RelatingControl"}});
  }
  {
    auto r = std::make_shared<KxRelAssignsToGroupByFactor>();
    r->setRelatedObjects({wall, task});
    r->setRelatingGroup(group);
    r->setFactor(0.5);
    add(r, {{wall.get(), "RelatedObjects"}, {task.get(), "RelatedObjects"}, {group.get(), "RelatingGroup"}});
  }
  {
    auto r = std::make_shared<KxRelAssignsToProcess>();
    r->setRelatingProcess(KxProcessSelect(task));
    r->setQuantityInProcess(quantity);
    add(r, {{task.get(), "RelatingProcess"}, {quantity.get(), "QuantityInProcess"}});
  }
  {
    auto r = std::make_shared<KxRelAssignsToProduct>();
    r->setRelatingProduct(KxProductSelect(wallType));
    add(r, {{wallType.get(), "RelatingProduct"}});
  }
  {
    auto r = std::make_shared<KxRelAssignsToResource>();
    r->setRelatingResource(KxResourceSelect(labor));
    add(r, {{labor.get(), "RelatingResource"}});
  }
  {
    auto r = std::make_shared<KxRelAssociatesClassification>();
    r->setRelatedObjects({KxDefinitionSelect(wall), KxDefinitionSelect(), KxDefinitionSelect(pset)});
    r->setRelatingClassification(resource::externalreference::KxClassificationSelect(classification));
    add(r, {{wall.get(), "RelatedObjects"}, {pset.get(), "RelatedObjects"}, {classification.get(), "RelatingClassification"}});
  }
  {
    auto r = std::make_shared<KxRelAssociatesConstraint>();
    r->setIntent("i");
    r->setRelatingConstraint(metric);
    add(r, {{metric.get(), "RelatingConstraint"}});
  }
  {
    auto r = std::make_shared<KxRelAssociatesApproval>();
    r->setRelatingApproval(approval);
    add(r, {{approval.get(), "RelatingApproval"}});
  }
  {
    auto r = std::make_shared<KxRelAssociatesDocument>();
    r->setRelatingDocument(resource::externalreference::KxDocumentSelect(document));
    add(r, {{document.get(), "RelatingDocument"}});
  }
  {
    auto r = std::make_shared<KxRelAssociatesLibrary>();
    r->setRelatingLibrary(resource::externalreference::KxLibrarySelect(library));
    add(r, {{library.get(), "RelatingLibrary"}});
  }
  {
    auto r = std::make_shared<KxRelDeclares>();
    r->setRelatingContext(project);
    r->setRelatedDefinitions({KxDefinitionSelect(wall), KxDefinitionSelect(psetTemplate)});
    add(r, {{project.get(), "RelatingContext"}, {wall.get(), "RelatedDefinitions"}, {psetTemplate.get(), "RelatedDefinitions"}});
  }
  {
    auto r = std::make_shared<KxRelDefinesByObject>();
    r->setRelatingObject(other);
    r->setRelatedObjects({wall});
    add(r, {{wall.get(), "RelatedObjects"}, {other.get(), "RelatingObject"}});
  }
  {
    auto r = std::make_shared<KxRelDefinesByProperties>();
    r->setRelatedObjects({wall, project});
    r->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(pset));
    add(r, {{wall.get(), "RelatedObjects"}, {project.get(), "RelatedObjects"}, {pset.get(), "RelatingPropertyDefinition"}});
  }
  {
    // The set alternative reports each definition it holds, in stored order,
    // as a list does; an empty place reports nothing.
    auto r = std::make_shared<KxRelDefinesByProperties>();
    r->setRelatedObjects({wall});
    r->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(
        KxPropertySetDefinitionSet(std::vector<std::shared_ptr<KxPropertySetDefinition>>{pset2, nullptr, pset})));
    add(r, {{wall.get(), "RelatedObjects"}, {pset2.get(), "RelatingPropertyDefinition"},
            {pset.get(), "RelatingPropertyDefinition"}},
        false);
  }
  {
    auto r = std::make_shared<KxRelDefinesByTemplate>();
    r->setRelatingTemplate(psetTemplate);
    r->setRelatedPropertySets({pset});
    add(r, {{pset.get(), "RelatedPropertySets"}, {psetTemplate.get(), "RelatingTemplate"}});
  }
  {
    auto r = std::make_shared<KxPropertySet>();
    r->setHasProperties({property});
    add(r, {{property.get(), "HasProperties"}});
  }
  {
    auto r = std::make_shared<KxPropertySetTemplate>();
    r->setHasPropertyTemplates({simple});
    add(r, {{simple.get(), "HasPropertyTemplates"}});
  }
  add(std::make_shared<KxComplexPropertyTemplate>(), {});
  {
    auto r = std::make_shared<KxComplexPropertyTemplate>();
    r->setHasPropertyTemplates({});
    add(r, {});
  }
  {
    auto r = std::make_shared<KxComplexPropertyTemplate>();
    r->setHasPropertyTemplates({simple});
    add(r, {{simple.get(), "HasPropertyTemplates"}});
  }
  {
    auto r = std::make_shared<KxProject>();
    r->setRepresentationContexts(std::vector<std::shared_ptr<resource::representation::KxRepresentationContext>>{});
    add(r, {});
  }
  {
    auto r = std::make_shared<KxProject>();
    r->setRepresentationContexts(std::vector<std::shared_ptr<resource::representation::KxRepresentationContext>>{context});
    r->setUnitsInContext(units);
    add(r, {{context.get(), "RepresentationContexts"}, {units.get(), "UnitsInContext"}});
  }
  {
    auto r = std::make_shared<KxActor>();
    r->setTheActor(person);
    add(r, {{person.get(), "TheActor"}});
  }
  return cases;
}

}  // namespace

TEST(KernelFamilies, TraversalReportsForwardReferencesInSchemaOrder) {
  for (ForwardCase const& c : forwardCases()) {
    SCOPED_TRACE(c.object->className());
    EXPECT_EQ(traverse(*c.object, false), c.reports);
  }
}

// With inverses, each class's inverse attributes follow its own forward
// ones, base classes first.
TEST(KernelFamilies, TraversalWithInversesFollowsTheClassChain) {
  auto const actor = std::make_shared<KxActor>();
  auto const history = std::make_shared<resource::utility::KxOwnerHistory>();
  auto const person = std::make_shared<resource::actor::KxPerson>();
  actor->setOwnerHistory(history);
  actor->setTheActor(person);
  auto const assigned = std::make_shared<KxRelAssignsToGroup>();
  assigned->setRelatedObjects({actor});
  auto nested = std::make_shared<KxRelNests>();
  nested->setRelatedObjects({actor});
  auto const nesting = std::make_shared<KxRelNests>();
  nesting->setRelatingObject(actor);
  auto const declared = std::make_shared<KxRelDeclares>();
  declared->setRelatedDefinitions({KxDefinitionSelect(actor)});
  auto const whole = std::make_shared<KxRelAggregates>();
  whole->setRelatingObject(actor);
  auto const part = std::make_shared<KxRelAggregates>();
  part->setRelatedObjects({actor});
  auto const associated = std::make_shared<KxRelAssociatesClassification>();
  associated->setRelatedObjects({KxDefinitionSelect(actor)});
  auto const declaredBy = std::make_shared<KxRelDefinesByObject>();
  declaredBy->setRelatedObjects({actor});
  auto const declaring = std::make_shared<KxRelDefinesByObject>();
  declaring->setRelatingObject(actor);
  auto const typedBy = std::make_shared<KxRelDefinesByType>();
  typedBy->setRelatedObjects({actor});
  auto const definedBy = std::make_shared<KxRelDefinesByProperties>();
  definedBy->setRelatedObjects({actor});
  auto acting = std::make_shared<KxRelAssignsToActor>();
  acting->setRelatingActor(actor);

  std::vector<Report> const expected = {
      {history.get(), "OwnerHistory"},   {assigned.get(), "HasAssignments"},  {nested.get(), "Nests"},
      {nesting.get(), "IsNestedBy"},     {declared.get(), "HasContext"},      {whole.get(), "IsDecomposedBy"},
      {part.get(), "Decomposes"},        {associated.get(), "HasAssociations"}, {declaredBy.get(), "IsDeclaredBy"},
      {declaring.get(), "Declares"},     {typedBy.get(), "IsTypedBy"},        {definedBy.get(), "IsDefinedBy"},
      {person.get(), "TheActor"},        {acting.get(), "IsActingUpon"}};
  EXPECT_EQ(traverse(*actor, true), expected);
  EXPECT_EQ(traverse(*actor, false), (std::vector<Report>{{history.get(), "OwnerHistory"}, {person.get(), "TheActor"}}));

  // A product's inverses in the order the schema declares them.
  auto const wall = std::make_shared<shared::buildingelements::KxWall>();
  auto const placement = std::make_shared<resource::geometricconstraint::KxLocalPlacement>();
  auto const shape = std::make_shared<resource::representation::KxProductDefinitionShape>();
  wall->setObjectPlacement(placement);
  wall->setRepresentation(shape);
  auto const structure = std::make_shared<core::productextension::KxRelReferencedInSpatialStructure>();
  structure->insertRelatedElements(core::productextension::KxSpatialReferenceSelect(wall));
  auto const positions = std::make_shared<core::productextension::KxRelPositions>();
  positions->insertRelatedProducts(wall);
  auto const referenced = std::make_shared<KxRelAssignsToProduct>();
  referenced->setRelatingProduct(KxProductSelect(wall));
  EXPECT_EQ(traverse(*wall, true),
            (std::vector<Report>{{placement.get(), "ObjectPlacement"}, {shape.get(), "Representation"},
                                 {referenced.get(), "ReferencedBy"}, {positions.get(), "PositionedRelativeTo"},
                                 {structure.get(), "ReferencedInStructures"}}));

  // Relationships that no longer exist are passed over.
  nested.reset();
  acting.reset();
  std::vector<Report> remaining = traverse(*actor, true);
  EXPECT_EQ(remaining.size(), expected.size() - 2);

  // Clearing empties the inverses of every class of the chain, and only those
  // of the object itself.
  actor->clearInverseAttributes();
  wall->clearInverseAttributes();
  EXPECT_EQ(traverse(*actor, true), (std::vector<Report>{{history.get(), "OwnerHistory"}, {person.get(), "TheActor"}}));
  EXPECT_EQ(traverse(*wall, true),
            (std::vector<Report>{{placement.get(), "ObjectPlacement"}, {shape.get(), "Representation"}}));
  EXPECT_EQ(whole->RelatingObject(), actor);
  EXPECT_EQ(traverse(*placement, true), (std::vector<Report>{{wall.get(), "PlacesObject"}}));
}

// A deep copy holds copies of everything its forward attributes reference, in
// the same places (an object held twice is copied once), equals its source
// by value, and is entered in the inverses of the copies it refers to, while
// the originals stay as they were.
TEST(KernelFamilies, DeepCopiesFollowTheForwardReferences) {
  for (ForwardCase const& c : forwardCases()) {
    SCOPED_TRACE(c.object->className());
    auto const copy = c.object->deepCopy();
    ASSERT_TRUE(copy);
    ASSERT_STREQ(copy->className(), c.object->className());
    auto const sourceRoot = dynamicPointerCast<KxRoot>(c.object);
    auto const copyRoot = dynamicPointerCast<KxRoot>(copy);
    EXPECT_EQ(copyRoot->areEqual(*sourceRoot), c.copyEqualsSource);
    std::vector<Report> const original = traverse(*c.object, false);
    std::vector<Report> const copied = traverse(*copy, false);
    ASSERT_EQ(copied.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
      SCOPED_TRACE(original[i].second);
      EXPECT_EQ(copied[i].second, original[i].second);
      EXPECT_NE(copied[i].first, original[i].first);
      EXPECT_STREQ(copied[i].first->className(), original[i].first->className());
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_EQ(copied[i].first == copied[j].first, original[i].first == original[j].first);
      EXPECT_EQ(names(*copied[i].first, *copy), names(*original[i].first, *c.object));
      EXPECT_FALSE(names(*original[i].first, *copy));
    }
  }
}
