#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Kernel: object definitions, occurrences, type objects, property sets ------------------

namespace zol::kx::reports::kernel {
inline constexpr std::string_view classifyFunction = "zol::kx::core::kernel::KxObjectDefinition::classify";
inline constexpr std::string_view objectDefinitionFile = "Core/Kernel/KxObjectDefinition";
/// classify without a classification system.
inline constexpr FixedReport classifyWithoutSystem{{0, classifyFunction, objectDefinitionFile, 0},
                                                   "Need classification interface"};
/// classify of an object that belongs to no model.
inline constexpr FixedReport classifyWithoutModel{{0, classifyFunction, objectDefinitionFile, 0},
                                                  "Cannot set external reference without KxData"};
/// classify with a code path that names one code twice.
inline constexpr FixedReport classifyCodeTwice{{0, classifyFunction, objectDefinitionFile, 0},
                                               "Classification code path names a code twice"};
/// createExternalReference of an object that belongs to no model.
inline constexpr FixedReport externalReferenceWithoutModel{
    {0, "zol::kx::core::kernel::KxObjectDefinition::createExternalReference", objectDefinitionFile, 0},
    "Cannot set external reference without KxData"};

inline constexpr ReportSite typeSet{0, "zol::kx::core::kernel::KxObject::typeSet", "Core/Kernel/KxObject", 0};
/// typeSet with a GlobalId that a model object other than a type object holds.
inline constexpr FixedReport typeSetGlobalIdTaken{typeSet,
                                                  "GlobalId of the type is already used by an object that is no type object"};
/// typeSet whose creator gave no type object, or one with another GlobalId.
inline constexpr FixedReport typeSetNotCreated{typeSet, "Type not created correctly"};

/// addPropertySet with a set whose Name a property set of the type already has.
inline constexpr FixedReport propertySetAddedTwice{
    {0, "zol::kx::core::kernel::KxTypeObject::addPropertySet", "Core/Kernel/KxTypeObject", 0},
    "Property set is already added"};
/// hasPropertyOrQuantity of a kind of definition that holds no properties.
inline constexpr FixedReport hasPropertyOrQuantityNotImplemented{
    {0, "zol::kx::core::kernel::KxPropertySetDefinition::hasPropertyOrQuantity", "Core/Kernel/KxPropertySetDefinition", 0},
    "hasPropertyOrQuantity is not implemented for this type."};
/// getPropertyAsKxBase of a predefined property set, which holds attributes, not properties.
inline constexpr FixedReport propertyOfPreDefinedPropertySet{
    {0, "zol::kx::core::kernel::KxPreDefinedPropertySet::getPropertyAsKxBase", "Core/Kernel/KxPreDefinedPropertySet", 0},
    "KxPropertySetDefinition::getPropertyAsKxBase don't work for KxPreDefinedPropertySet"};
}  // namespace zol::kx::reports::kernel

// --- Product placement ----------------------------------------------------------------

namespace zol::kx::reports::productplacement {
inline constexpr ReportSite setLocalPlacement{0, "zol::kx::core::kernel::KxProduct::setLocalPlacement",
                                              "Core/Kernel/KxProduct", 0};
inline constexpr FixedReport notInModel{setLocalPlacement, "Product not added to data"};
inline constexpr FixedReport otherWithoutPlacement{
    setLocalPlacement,
    "Cannot place this product relative to the other product, because the other product doesn't have a "
    "ObjectPlacement."};
}  // namespace zol::kx::reports::productplacement

// --- Kernel: representation contexts of a project --------------------------------------

namespace zol::kx::reports::contexts {
/// representationContextGetOrAdd asked for a sub-context without a target
/// view of a context type that suggests none.
inline constexpr FixedReport targetViewNotDefined{
    {0, "zol::kx::core::kernel::KxContext::representationContextGetOrAdd", "Core/Kernel/KxContext", 0},
    "KxProject::representationContextGetOrAdd -> TargetView should have been set to something other than NOTDEFINED."};
}  // namespace zol::kx::reports::contexts

namespace zol::kx::reports::processor {
// --- Product geometry queries ----------------------------------------------------------

inline constexpr ReportSite productProfile{0, "zol::kx::core::kernel::KxProduct::getProfile", "Core/Kernel/KxProduct", 0};
/// The product's project has no body sub-context; the footprint is tried next.
inline constexpr FixedReport noBodyContext{productProfile, "This file contains no \"Body\" representation context."};
/// A footprint geometric set element that is no curve is passed over.
inline constexpr FixedReport footprintNotCurve{productProfile, "getFootPrint only supports curve"};
}  // namespace zol::kx::reports::processor
