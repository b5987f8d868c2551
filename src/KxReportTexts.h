#pragma once
// The fixed texts of the model library's assertion reports: for every
// reporting operation its kind, function text, file text and line, and its
// message where the message is a fixed text.
//
// These are fixed values. Hosts and tests compare them with the reports they
// receive, so they are part of the library's interface and must not change:
// not when a function is renamed, a source file moves or lines are added
// above a report. They are not this compiler's __func__ or __LINE__: function
// texts are spelt the way the host's compiler spells signatures, and a report
// whose line is not fixed passes 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "zol/Core/Assert/Assert.h"

namespace zol::kx::reports {

/// Where a report comes from, as its receiver sees it.
struct ReportSite {
  std::int32_t kind;  // 1: not implemented for this value or type; 0: every other report
  std::string_view function;
  std::string_view file;
  std::int32_t line;
};

/// A report whose message is a fixed text as well.
struct FixedReport {
  ReportSite site;
  std::string_view message;
};

/// A report site inside a class template. The function text names the
/// template's instance: the template, "<", the argument as the host's
/// compiler spells it, ">" (preceded by a space when the argument itself ends
/// in ">"), then the operation.
struct TemplateReportSite {
  std::int32_t kind;
  std::string_view templateName;
  std::string_view operation;
  std::string_view file;
  std::int32_t line;

  std::string function(std::string_view argument) const {
    std::string text(templateName);
    text += '<';
    text += argument;
    if (!argument.empty() && argument.back() == '>') text += ' ';
    text += '>';
    text += operation;
    return text;
  }
};

/// Reports `message` from `site` when reports are enabled.
inline void report(ReportSite const& site, std::string_view message) {
  zol::assert::report(site.kind, site.function, site.file, site.line, message);
}
inline void report(FixedReport const& fixed) { report(fixed.site, fixed.message); }
/// Reports from the instance of `site`'s template for `argument`; the
/// function text is built only when reports are enabled.
inline void report(TemplateReportSite const& site, std::string_view argument, std::string_view message) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string const function = site.function(argument);
  zol::assert::Assert::addAssert({site.kind, message, function, site.file, site.line});
}

/// The readable name of a run-time type, namespaces included
/// ("zol::kx::resource::geometry::KxVector").
std::string readableTypeName(std::type_info const& type);

/// Reports `message` followed by the readable name of `type` ("... not
/// implemented for class: " reports of base bodies); the text is built only
/// when reports are enabled.
inline void reportForType(ReportSite const& site, std::string_view message, std::type_info const& type) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string text(message);
  text += readableTypeName(type);
  report(site, text);
}

// --- Text forms of single values (BaseType) --------------------------------------

namespace basetype {
/// A value type without a text form: message of both directions.
inline constexpr std::string_view noTextFormMessage = "Not implemented for this type";
/// ... written (getAsString).
inline constexpr TemplateReportSite noTextFormWritten{1, "zol::kx::BaseType", "::getAsString", "BaseType", 283};
/// ... read (setFromString).
inline constexpr TemplateReportSite noTextFormRead{1, "zol::kx::BaseType", "::setFromString", "BaseType", 228};
/// A logical holding a number other than its three values, written.
inline constexpr FixedReport logicalOutsideItsValues{
    {1, "zol::kx::BaseType<enum zol::LogicalValue>::getAsString", "BaseType", 276}, "Not implemented for this enum type"};
}  // namespace basetype

// --- Text forms of members (the shared attribute templates) ------------------------

namespace helper {
/// An entity reference, or a list of them, written as text.
inline constexpr FixedReport referenceAsText{{0, "zol::kx::getMemberAsStringObject", "HelperFunctions", 381}, "Not implemented"};
/// An entity reference, or a list of them, read from text.
inline constexpr FixedReport referenceFromText{{0, "zol::kx::setMemberFromStringObject", "HelperFunctions", 254}, "Not implemented"};
/// A list member read from text.
inline constexpr FixedReport listFromText{{0, "zol::kx::setMemberFromStringPrimitive", "HelperFunctions", 234}, "Not implemented"};
}  // namespace helper

// --- Model container (Data) ----------------------------------------------------------

namespace data {
/// A root added to a model that no shared pointer owns.
inline constexpr FixedReport entityAddNotShared{{0, "zol::kx::Data::entityAdd", "Data", 123},
                                                "This should be created with std::make_shared"};
/// A second root with a GlobalId that the index already holds; the message
/// names the GlobalId and the class of the object already indexed.
inline constexpr ReportSite guidUpdateDuplicate{0, "zol::kx::Data::guidUpdate", "Data", 250};
/// A model without a project cannot be rebuilt from it.
inline constexpr FixedReport rebuildWithoutProject{
    {0, "zol::kx::Data::rebuildEntityList", "Data", 170},
    "kx::Data::rebuildEntityList can only be used if data contains a project"};
}  // namespace data

// --- Copies ------------------------------------------------------------------------

namespace copying {
/// A copy of another class than the reference it is meant for; the message names the copy's class.
inline constexpr ReportSite copyOfWrongClass{0, "zol::kx::copyReference", "HelperFunctions", 0};
/// What the finishing step of a copy throws in the settings' destructor; the message is the exception's.
inline constexpr ReportSite finishFailed{0, "zol::kx::KxCopySettings::~KxCopySettings", "KxCopySettings", 0};
/// A model object with a shadow's GlobalId but of another class than the shadow.
inline constexpr FixedReport shadowCounterpartOfOtherClass{
    {0, "zol::kx::KxShadowDb::mergeInto", "KxShadowDb", 0},
    "The object with the shadow entity's GlobalId is of another class"};
}  // namespace copying

// --- Factory by IFC name -------------------------------------------------------------

namespace factory {
/// Each message is its prefix, the name asked for and illegalNameEnd.
inline constexpr ReportSite objectFromIfcName{0, "zol::kx::Factory::objectFromIfcName", "KxFactory", 0};
inline constexpr ReportSite boundFromIfcName{0, "zol::kx::Factory::boundFromIfcName", "KxFactory", 0};
inline constexpr ReportSite typeInfoFromIfcName{0, "zol::kx::Factory::typeInfoFromIfcName", "KxFactory", 0};
/// Prefix of objectFromIfcName and typeInfoFromIfcName, which answer only concrete classes.
inline constexpr std::string_view illegalOrAbstractName = "Illegal class name or abstract class (";
/// Prefix of boundFromIfcName, which answers abstract classes too.
inline constexpr std::string_view illegalName = "Illegal class name (";
inline constexpr std::string_view illegalNameEnd = ")";
}  // namespace factory

// --- Guarded Open CASCADE constructions ------------------------------------------------

namespace opencascade {
/// A construction that threw or gave a null shape; the messages are the caller's.
inline constexpr ReportSite construction{0, "zol::kx::tryOpenCascadeConstruction", "HelperFunctionsOC", 0};
/// A shape that the kernel would not move by a placement (it refuses scaling
/// and mirroring locations); the shape stays where it was.
inline constexpr FixedReport shapeNotMoved{{0, "zol::kx::transformOpenCascadeShape", "HelperFunctionsOC", 0},
                                           "Could not perform OpenCascade Move operation"};
/// A poly loop that cannot make a closed wire.
inline constexpr ReportSite memoizerWire{0, "zol::kx::ocMemoizer::getWire", "HelperFunctionsOC", 0};
inline constexpr FixedReport loopTooFewPoints{memoizerWire, "Not enough points in KxPolyLoop."};
inline constexpr FixedReport loopTooFewUniquePoints{memoizerWire, "Not enough unique points in KxPolyLoop."};
}  // namespace opencascade

// --- Kernel: object definitions, occurrences, type objects, property sets ------------------

namespace kernel {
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
}  // namespace kernel

// --- Geometry --------------------------------------------------------------------------

namespace geometry {
/// A stored 1-based index (a point, coordinate, normal, colour or texture
/// index) that names no element of its list: refused before anything is read.
/// The text is that of the drawing library's index picking, which reports it.
inline constexpr FixedReport illegalIndex{
    {0, "zol::generate::draw::select_at_offset1_indices", "Generate/Draw/DrawHelperFunctions", 0}, "Illegal index"};
/// A polyline given fewer than two points.
inline constexpr FixedReport polylineTooFewPoints{
    {0, "zol::kx::resource::geometry::KxPolyline::setPoints", "Resource/Geometry/KxPolyline", 0},
    "Assertion failed: need at least 2 points."};

// Curves: parameter ranges and directions.
/// An arc of an indexed poly curve whose three points give no arc.
inline constexpr FixedReport indexedPolyCurveInvalidArc{
    {0, "zol::kx::resource::geometry::KxIndexedPolyCurve::parametricSegments", "Resource/Geometry/KxIndexedPolyCurve", 0},
    "Invalid IfcIndexedPolyCurve"};
/// Spirals have no parameter range yet.
inline constexpr FixedReport spiralSegmentsNotImplemented{
    {1, "zol::kx::resource::geometry::KxSpiral::parametricSegments", "Resource/Geometry/KxSpiral", 0},
    "KxSpiral not implemented (new in IFC 4.3)"};
/// Polynomial curves have no parameter range yet.
inline constexpr FixedReport polynomialCurveSegmentsNotImplemented{
    {1, "zol::kx::resource::geometry::KxPolynomialCurve::parametricSegments", "Resource/Geometry/KxPolynomialCurve", 0},
    "KxPolynominalCurve not implemented (new in IFC 4.3)"};
/// A null x direction given for a box's z direction.
inline constexpr FixedReport polylineNullBoxXDirection{
    {0, "zol::kx::resource::geometry::KxPolyline::getNormalizedBoxZDirectionFor", "Resource/Geometry/KxPolyline", 0},
    "Expect xDirection not to be Null Vector."};
}  // namespace geometry

// --- Indexed poly curves (segment walk and closedness) -----------------------------

namespace indexedpolycurve {
inline constexpr std::string_view file = "Resource/Geometry/KxIndexedPolyCurve";
inline constexpr ReportSite walk{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments",
                                 file, 0};
inline constexpr ReportSite lineSegment{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::appendPointsOfLineSegmentTo",
                                        file, 0};
inline constexpr ReportSite arcSegment{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::appendDiscretizedArcSegmentTo",
                                       file, 0};
inline constexpr ReportSite pointsClosed{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::isPointsClosed", file, 0};

/// A segment that does not start where its predecessor ended.
inline constexpr FixedReport segmentsNotJoined{
    walk,
    "By formal proposition of KxIndexedPolyCurve, the last index of a segment (execpt the last segment) must equal the "
    "first index of the next segment"};
inline constexpr FixedReport segmentOfNoKind{walk, "detected a segments which is neither of type LineIndex nor ArcIndex"};
inline constexpr FixedReport lineWithTooFewIndices{
    lineSegment, "By definition of IfcLineIndex, there must at least be 2 indexes (for start and end point of line)"};
inline constexpr FixedReport lineWithInvalidIndices{lineSegment, "Invalid indices contained in this LineIndex segment"};
inline constexpr FixedReport arcWithInvalidIndices{arcSegment, "Invalid indices contained in this ArcSegment segment"};
inline constexpr FixedReport arcNotDiscretized{arcSegment, "Expect discretization of circular arc"};
inline constexpr FixedReport arcDiscretizedTooShort{
    arcSegment, "Expect discretization of circular arc to consist of at least two points!"};
inline constexpr FixedReport closedWithSegments{pointsClosed, "Function should not be called with segments"};
inline constexpr FixedReport closedWithoutOnePointList{pointsClosed, "Function should not be called with empty point list"};
}  // namespace indexedpolycurve

// --- Points, directions and placements ----------------------------------------------

namespace placements {
/// A point class without coordinates of its own asked for them; each message
/// is followed by the class name.
inline constexpr ReportSite pointIs2d{0, "zol::kx::resource::geometry::KxPoint::is2d", "Resource/Geometry/KxPoint", 0};
inline constexpr std::string_view pointIs2dMessage = "is2d() not implemented for class: ";
inline constexpr ReportSite pointGet{0, "zol::kx::resource::geometry::KxPoint::getPoint", "Resource/Geometry/KxPoint", 0};
inline constexpr std::string_view pointGetMessage = "getPoint not implemented for: ";
inline constexpr ReportSite pointGet2d{0, "zol::kx::resource::geometry::KxPoint::getPoint2d", "Resource/Geometry/KxPoint",
                                       0};
inline constexpr std::string_view pointGet2dMessage = "getPoint2d not implemented for: ";
inline constexpr ReportSite pointDimension{0, "zol::kx::resource::geometry::KxPoint::getDimension",
                                           "Resource/Geometry/KxPoint", 0};
inline constexpr std::string_view pointDimensionMessage = "KxPoint::getDimension not implemented for: ";

/// The x axis of a 3D placement made perpendicular to its z axis.
inline constexpr ReportSite orthonormalRefDirection{
    0, "zol::kx::resource::geometry::KxAxis2Placement3D::refDirectionAdjustedToBeOrthonormalTo",
    "Resource/Geometry/KxAxis2Placement3D", 0};
inline constexpr FixedReport refDirectionMissing{orthonormalRefDirection, "Expect RefDirection() to be given"};
inline constexpr FixedReport zAxisNull{orthonormalRefDirection, "Expect zAxis not to be Null Vector."};
inline constexpr FixedReport refDirectionNull{orthonormalRefDirection, "Expect RefDirection() not to be Null Vector."};
inline constexpr FixedReport refDirectionParallel{orthonormalRefDirection,
                                                  "RefDirection() must not to be parallel to Axis()"};
inline constexpr FixedReport orthogonalNull{
    orthonormalRefDirection,
    "Direction orthogonal to RefDirection() and zAxis is Null vector: this contradicts formal propositions (cross "
    "product of Axis() and RefDirection() must not be Null vector)"};
}  // namespace placements

// --- Placement matrices: axis placements to matrices and back -------------------------

namespace placementmatrix {
inline constexpr std::string_view file3d = "Resource/Geometry/KxAxis2Placement3D";
inline constexpr ReportSite placementGet3d{0, "zol::kx::resource::geometry::KxAxis2Placement3D::placementGet", file3d, 0};
inline constexpr ReportSite setPlacement3d{0, "zol::kx::resource::geometry::KxAxis2Placement3D::setPlacement", file3d, 0};
/// Only one of Axis and RefDirection given.
inline constexpr FixedReport bothOrNeither{
    placementGet3d,
    "Assertion failed: by formal propositions either both, Axis and RefDirection must be given, or neither of them."};
inline constexpr FixedReport axisNot3d{
    placementGet3d, "Assertion failed: by formal propositions Axis must reference a three-dimensional direction"};
inline constexpr FixedReport refDirectionNot3d{
    placementGet3d, "Assertion failed: by formal propositions RefDirection must reference a three-dimensional direction"};
/// No RefDirection, and the default x axis is parallel to Axis.
inline constexpr FixedReport defaultXAxisParallel{
    placementGet3d,
    "Direction orthogonal to RefDirection() and zAxis is Null vector: this contradicts formal propositions (cross "
    "product of Axis() and RefDirection() must not be Null vector)"};
inline constexpr FixedReport mirrored{placementGet3d,
                                      "Assertion failed in placementGet: by formal propositions, placements must define "
                                      "right-handed systems and must not allow mirroring"};
inline constexpr FixedReport notPerpendicular{placementGet3d, "xAxis and zAxis should be perpendicular"};
inline constexpr FixedReport setMirror{
    setPlacement3d, "Assertion failed in vPlacementSet: by formal propositions, placements must not allow mirroring"};
inline constexpr FixedReport setAxesParallel{setPlacement3d,
                                             "Assertion failed in vPlacementSet: by formal propositions, cross product "
                                             "of Axis() and RefDirection() must not be Null vector"};
inline constexpr FixedReport constructMirror{
    {0, "zol::kx::resource::geometry::KxAxis2Placement3D::KxAxis2Placement3D", file3d, 0},
    "Assertion failed in Constructor KxAxis2Placement3D: by formal propositions, placements must not allow mirroring"};

inline constexpr std::string_view filePlacement = "Resource/Geometry/KxPlacement";
inline constexpr ReportSite transformation2dGet{
    0, "zol::kx::resource::geometry::KxPlacement::transformation2dGet", filePlacement, 0};
inline constexpr ReportSite transformationGet{0, "zol::kx::resource::geometry::KxPlacement::transformationGet",
                                              filePlacement, 0};
inline constexpr FixedReport locationNot2d{transformation2dGet, "Should have two dimension"};
inline constexpr FixedReport locationMissing2d{transformation2dGet, "Should have location"};
inline constexpr FixedReport locationNot3d{transformationGet, "Should have three dimensions"};
inline constexpr FixedReport locationMissing{transformationGet, "Should have location"};
}  // namespace placementmatrix

// --- Object placements: chains of placements ------------------------------------------

namespace objectplacement {
/// A PlacementRelTo chain that comes back to a placement already on it: the
/// chain is cut there.
inline constexpr FixedReport chainLoops{
    {0, "zol::kx::resource::geometricconstraint::KxObjectPlacement::placementGet",
     "Resource/Geometric Constraint/KxObjectPlacement", 0},
    "PlacementRelTo chain loops back to a placement already on it"};
/// A local placement whose RelativePlacement names an alternative but holds
/// no placement: it counts as absent.
inline constexpr FixedReport relativePlacementEmpty{
    {0, "zol::kx::resource::geometricconstraint::KxLocalPlacement::placementGet",
     "Resource/Geometric Constraint/KxLocalPlacement", 0},
    "RelativePlacement holds no placement"};
/// Grid placements are not evaluated; they stand in as the identity.
inline constexpr FixedReport gridNotImplemented{
    {0, "zol::kx::resource::geometricconstraint::KxGridPlacement::placementGet",
     "Resource/Geometric Constraint/KxGridPlacement", 0},
    "Not implemented"};
/// Linear placements are evaluated through their CartesianPosition only.
inline constexpr FixedReport linearNotImplemented{
    {0, "zol::kx::resource::geometricconstraint::KxLinearPlacement::placementGet",
     "Resource/Geometric Constraint/KxLinearPlacement", 0},
    "Not implemented"};
}  // namespace objectplacement

// --- Product placement ----------------------------------------------------------------

namespace productplacement {
inline constexpr ReportSite setLocalPlacement{0, "zol::kx::core::kernel::KxProduct::setLocalPlacement",
                                              "Core/Kernel/KxProduct", 0};
inline constexpr FixedReport notInModel{setLocalPlacement, "Product not added to data"};
inline constexpr FixedReport otherWithoutPlacement{
    setLocalPlacement,
    "Cannot place this product relative to the other product, because the other product doesn't have a "
    "ObjectPlacement."};
}  // namespace productplacement

// --- Tessellated items -------------------------------------------------------------------

namespace tessellation {
/// A face set without Coordinates asked for the points of a face.
inline constexpr FixedReport triangleWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::trianglePoints",
     "Resource/Geometric Model/KxTriangulatedFaceSet", 0},
    "Expect Coordinates() to be set."};
inline constexpr FixedReport polygonWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::facePoints",
     "Resource/Geometric Model/KxPolygonalFaceSet", 0},
    "Expect Coordinates() to be set."};
}  // namespace tessellation

// --- Units --------------------------------------------------------------------------

namespace units {
inline constexpr std::string_view unknownUnit = "Unknown unit";
inline constexpr std::string_view invalidUnit = "Invalid unit";
/// A context-dependent unit has no defined relation to SI.
inline constexpr FixedReport contextDependentFactor{
    {0, "zol::kx::resource::measure::KxContextDependentUnit::getSiConversionFactor",
     "Resource/Measure/KxContextDependentUnit", 0},
    unknownUnit};
inline constexpr FixedReport contextDependentOffset{
    {0, "zol::kx::resource::measure::KxContextDependentUnit::getSiConversionOffset",
     "Resource/Measure/KxContextDependentUnit", 0},
    unknownUnit};
/// A conversion-based unit without ConversionFactor, or one whose conversion
/// leads back to itself.
inline constexpr FixedReport conversionBasedFactor{
    {0, "zol::kx::resource::measure::KxConversionBasedUnit::getSiConversionFactor",
     "Resource/Measure/KxConversionBasedUnit", 0},
    invalidUnit};
inline constexpr FixedReport conversionBasedOffset{
    {0, "zol::kx::resource::measure::KxConversionBasedUnit::getSiConversionOffset",
     "Resource/Measure/KxConversionBasedUnit", 0},
    invalidUnit};
/// ... and of the variant with offset, also when its factor is zero.
inline constexpr FixedReport conversionBasedWithOffsetOffset{
    {0, "zol::kx::resource::measure::KxConversionBasedUnitWithOffset::getSiConversionOffset",
     "Resource/Measure/KxConversionBasedUnitWithOffset", 0},
    invalidUnit};
}  // namespace units

// --- Values and their presentations ----------------------------------------------

namespace values {
inline constexpr std::string_view updateFunction = "zol::kx::resource::measure::KxValue::updateValueFromPropertyValue";
inline constexpr std::string_view valueFile = "Resource/Measure/KxValue";
/// updateValueFromPropertyValue of a value that holds nothing.
inline constexpr FixedReport updateOfNotSet{
    {0, updateFunction, valueFile, 639},
    "KxValue::updateValueFromPropertyValue can only be used if the Value alredy has a value."};
/// ... of a boolean simple value with a property value that is no bool.
inline constexpr FixedReport updateExpectedBoolean{{0, updateFunction, valueFile, 653}, "Unexpected type, expected a boolean."};
/// ... with a property value that is neither a number nor a text.
inline constexpr FixedReport updateUnexpectedType{{0, updateFunction, valueFile, 662}, "Unexpected type"};

inline constexpr std::string_view presentationFromValueFunction = "zol::kx::helper::createQuantityPresentationFromValue";
inline constexpr std::string_view noPresentationUnit =
    "zol::kx::helper::createQuantityPresentationFromValue: Not implemented unit for this";
/// A measure type without a unit of the units library (measure value types).
inline constexpr FixedReport measureWithoutPresentation{{1, presentationFromValueFunction, "Utilities/UnitHelper", 0},
                                                        noPresentationUnit};
/// ... (derived measure value types).
inline constexpr FixedReport derivedMeasureWithoutPresentation{
    {1, presentationFromValueFunction, "Utilities/UnitHelper", 147}, noPresentationUnit};
}  // namespace values

// --- Properties ------------------------------------------------------------------------

namespace property {
/// setFromPropertyValue with a host value whose text NominalValue does not
/// read; the message names the property and quotes the text.
inline constexpr ReportSite singleValueFromPropertyValue{
    0, "zol::kx::resource::property::KxPropertySingleValue::setFromPropertyValue",
    "Resource/Property/KxPropertySingleValue", 0};
}  // namespace property

// --- External references ------------------------------------------------------------

namespace externalreference {
/// getClassificationName of a reference whose ReferencedSource chain runs in a circle.
inline constexpr FixedReport classificationChainCircular{
    {0, "zol::kx::resource::externalreference::KxClassificationReference::getClassificationName",
     "Resource/External Reference/KxClassificationReference", 0},
    "ReferencedSource chain returns to a reference already passed"};
}  // namespace externalreference

// --- Kernel: representation contexts of a project --------------------------------------

namespace contexts {
/// representationContextGetOrAdd asked for a sub-context without a target
/// view of a context type that suggests none.
inline constexpr FixedReport targetViewNotDefined{
    {0, "zol::kx::core::kernel::KxContext::representationContextGetOrAdd", "Core/Kernel/KxContext", 0},
    "KxProject::representationContextGetOrAdd -> TargetView should have been set to something other than NOTDEFINED."};
/// A context class that cannot tell whether its representations are drawn.
inline constexpr ReportSite generate{0, "zol::kx::resource::representation::KxRepresentationContext::generate",
                                     "Resource/Representation/KxRepresentationContext", 236};
inline constexpr std::string_view generateMessage =
    "KxRepresentationContext::generate(KxGenerateParams &) not implemented for class: ";
}  // namespace contexts

// --- Representation items: base bodies of the geometric operations --------------------

namespace items {
inline constexpr std::string_view itemFile = "Resource/Geometry/KxRepresentationItem";
inline constexpr ReportSite draw{0, "zol::kx::resource::geometry::KxRepresentationItem::draw", itemFile, 0};
inline constexpr std::string_view drawMessage = "draw(const zol::kx::KxDrawParams&) is not implemented for: ";
inline constexpr ReportSite transform{0, "zol::kx::resource::geometry::KxRepresentationItem::transform", itemFile, 0};
inline constexpr std::string_view transformMessage =
    "transform(const zol::math::_3d::Matrix&) is not implemented for: ";
inline constexpr ReportSite boundingBox{0, "zol::kx::resource::geometry::KxRepresentationItem::boundingBox", itemFile,
                                        0};
inline constexpr std::string_view boundingBoxMessage = "boundingBox() not implemented for class: ";
inline constexpr ReportSite ocRepresentation{0, "zol::kx::resource::geometry::KxRepresentationItem::ocRepresentation",
                                             itemFile, 0};
inline constexpr std::string_view ocRepresentationMessage =
    "ocRepresentation(const zol::kx::KxCurveParams&) not implemented for class: ";
inline constexpr ReportSite planarBox{0, "zol::kx::resource::geometry::KxGeometricRepresentationItem::planarBox",
                                      "Resource/Geometry/KxGeometricRepresentationItem", 0};
inline constexpr std::string_view planarBoxMessage = "planarBox(const zol::kx::KxParams&) not implemented for class: ";
}  // namespace items

// --- Curves: base bodies and the curve-wide operations ------------------------------

namespace curves {
inline constexpr std::string_view curveFile = "Resource/Geometry/KxCurve";
inline constexpr ReportSite isClosed{0, "zol::kx::resource::geometry::KxCurve::isClosed", curveFile, 0};
inline constexpr std::string_view isClosedMessage = "isClosed() not implemented for class: ";
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxCurve::is2d", curveFile, 0};
inline constexpr std::string_view is2dMessage = "is2d() not implemented for class: ";
inline constexpr ReportSite asIndexedPolyCurve{0, "zol::kx::resource::geometry::KxCurve::getAsIndexedPolyCurve",
                                               curveFile, 0};
inline constexpr std::string_view asIndexedPolyCurveMessage = "asIndexedPolyCurve() not implemented for class: ";
inline constexpr ReportSite closedCurve2dGet{0, "zol::kx::resource::geometry::KxCurve::closedCurve2dGet", curveFile,
                                             0};
inline constexpr std::string_view closedCurve2dGetMessage =
    "closedCurve2dGet(const zol::kx::KxParams&) not implemented for class: ";
inline constexpr ReportSite curve2d{0, "zol::kx::resource::geometry::KxCurve::curve2d", curveFile, 0};
inline constexpr std::string_view curve2dMessage = "curve2d not implemented for class: ";
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxCurve::curveGet", curveFile, 0};
inline constexpr std::string_view curveGetMessage = "curveGet not implemented for class: ";
inline constexpr ReportSite ocCurve{0, "zol::kx::resource::geometry::KxCurve::ocCurve", curveFile, 0};
inline constexpr std::string_view ocCurveMessage = "ocCurve() not implemented for class: ";
/// A curve of fewer than two points cannot make a wire.
inline constexpr FixedReport discretizedCurveTooShort{
    {0, "zol::kx::resource::geometry::KxCurve::ocDiscretizedCurve", curveFile, 0},
    "Assertion failed: need at least 2 points."};
}  // namespace curves

// --- Surfaces and topology to the solid kernel ------------------------------------

namespace surfaces {
inline constexpr ReportSite ocSurface{0, "zol::kx::resource::geometry::KxSurface::ocSurface",
                                      "Resource/Geometry/KxSurface", 0};
inline constexpr std::string_view ocSurfaceMessage = "ocSurface() not implemented for class: ";
inline constexpr ReportSite profileCurve{0, "zol::kx::resource::profile::KxProfileDef::ocCurve",
                                         "Resource/Profile/KxProfileDef", 0};
}  // namespace surfaces

namespace topology {
/// A plain vertex has no place of its own.
inline constexpr FixedReport plainVertex{
    {0, "zol::kx::resource::topology::KxVertex::ocVertex", "Resource/Topology/KxVertex", 0},
    "Cannot create point of KxVertex. KxVertexPoint should be used."};
}  // namespace topology


// --- Triangulated face sets: drawing meshes, colour split, move, box -----------------

namespace facesets {
inline constexpr std::string_view triangulatedFile = "Resource/Geometric Model/KxTriangulatedFaceSet";
inline constexpr std::string_view tessellatedFile = "Resource/Geometric Model/KxTessellatedFaceSet";
/// A mesh without points asked for its drawing-library face set.
inline constexpr FixedReport drawingMeshWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createZolTriangulatedFaceSet", triangulatedFile, 0},
    "Expect Coordinates() to be set."};
/// A CoordIndex entry that names no PnIndex entry (drawing-library face set).
inline constexpr FixedReport drawingMeshPnIndexMismatch{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createZolTriangulatedFaceSet", triangulatedFile, 0},
    "Index pn index mismatch"};
/// A triangle corner that names no point (drawing-library face set).
inline constexpr FixedReport drawingMeshIllegalIndex{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createZolTriangulatedFaceSet", triangulatedFile, 0},
    "Illegal index in face"};
/// Colour map and mesh disagree on the number of faces.
inline constexpr FixedReport colourCountMismatch{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Mismatch between number of faces in TriangulatedFaceSetOpenGL and IndexedColourMap"};
/// A colour number of 0 or beyond the colour list.
inline constexpr FixedReport invalidColourIndex{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Invalid colour index in KxIndexedColourMap."};
/// A CoordIndex entry that names no PnIndex entry (colour split).
inline constexpr FixedReport colourSplitPnIndexMismatch{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Index pn index mismatch"};
/// A triangle corner that names no point (colour split).
inline constexpr FixedReport colourSplitInvalidIndex{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Invalid index in KxTriangulatedFaceSet"};
/// A mesh without points asked to move.
inline constexpr FixedReport transformWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::transform", triangulatedFile, 0},
    "Expect Coordinates() to be set."};
/// A mesh without points asked whether it holds a triangle.
inline constexpr FixedReport containsWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::containsTriangularFace", triangulatedFile, 0},
    "Expect Coordinates() to be set."};
/// A face set without points asked for its box.
inline constexpr FixedReport boxWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTessellatedFaceSet::boundingBox", tessellatedFile, 0},
    "Assertion failed in KxTessellatedFaceSet::boundingBox: expect to have Coordinates()"};
/// A face set whose point list holds no point asked for its box.
inline constexpr FixedReport boxWithoutPoints{
    {0, "zol::kx::resource::geometricmodel::KxTessellatedFaceSet::boundingBox", tessellatedFile, 0},
    "in KxTessellatedFaceSet::boundingBox: could not create valid extent from *Coordinates()"};
}  // namespace facesets
// --- Trimmed, composite and B-spline curves; surfaces to the solid kernel --------------

namespace trimmedcurve {
inline constexpr std::string_view file = "Resource/Geometry/KxTrimmedCurve";
inline constexpr ReportSite validate{0, "zol::kx::resource::geometry::KxTrimmedCurve::validateAttributes", file, 0};
inline constexpr ReportSite curve2d{0, "zol::kx::resource::geometry::KxTrimmedCurve::curve2d", file, 0};
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxTrimmedCurve::curveGet", file, 0};
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxTrimmedCurve::is2d", file, 0};
inline constexpr ReportSite ocCurve{0, "zol::kx::resource::geometry::KxTrimmedCurve::ocCurve", file, 0};
inline constexpr FixedReport basisCurveRequired{validate, "KxTrimmedCurve::BasisCurve is required"};
inline constexpr FixedReport trim1Required{validate, "KxTrimmedCurve::Trim1 is required"};
inline constexpr FixedReport trim2Required{validate, "KxTrimmedCurve::Trim2 is required"};
inline constexpr FixedReport curve2dTrimming{curve2d, "KxTrimmedCurve::curve2d not implemented for trimming"};
inline constexpr FixedReport curve2dReverse{curve2d, "KxTrimmedCurve::curve2d not implemented for reverse"};
inline constexpr FixedReport curveGetTrimming{curveGet, "KxTrimmedCurve::curveGet not implemented for trimming"};
inline constexpr FixedReport curveGetReverse{curveGet, "KxTrimmedCurve::curveGet not implemented for reverse"};
inline constexpr FixedReport basisCurveNull{is2d, "KxTrimmedCurve::BasisCurve should not be null"};
inline constexpr FixedReport basisCurveMissing{ocCurve, "KxTrimmedCurve::BasisCurve missing."};
inline constexpr FixedReport equalParameters{ocCurve, "Cannot use equal parameters"};
/// A trimming select that holds neither a parameter nor a point.
inline constexpr FixedReport trimOfNoKind{ocCurve, "Not of correct type"};
/// A trimming point for which the kernel finds no parameter on the basis curve.
inline constexpr FixedReport trimPointOffCurve{ocCurve, "Trimming point is not on the basis curve"};
/// The kernel refused the trimmed curve.
inline constexpr FixedReport kernelRefused{ocCurve, "Could not create OpenCascade trimmed curve."};
}  // namespace trimmedcurve

namespace compositecurve {
inline constexpr std::string_view file = "Resource/Geometry/KxCompositeCurve";
inline constexpr ReportSite join{0, "zol::kx::resource::geometry::KxCompositeCurve::curvePrivate", file, 0};
inline constexpr ReportSite curve2d{0, "zol::kx::resource::geometry::KxCompositeCurve::curve2d", file, 0};
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxCompositeCurve::curveGet", file, 0};
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxCompositeCurve::is2d", file, 0};
inline constexpr ReportSite isClosed{0, "zol::kx::resource::geometry::KxCompositeCurve::isClosed", file, 0};
inline constexpr ReportSite transitions{
    0, "zol::kx::resource::geometry::KxCompositeCurve::assertThatAllSegmentsButTheLastOneHaveContinuousTransistion", file,
    0};
inline constexpr std::string_view segmentNotSetMessage = "There is a Segment which is not set.";
inline constexpr FixedReport notClosed{join, "Assertion failed: expect to have a closed curve"};
inline constexpr FixedReport joinSegmentNotSet{join, segmentNotSetMessage};
inline constexpr FixedReport segmentsNotJoined{
    join, "By informal proposition: when traversed in the direction indicated by SameSense, the segments shall join "
          "end-to-end"};
inline constexpr FixedReport lastNotJoinedToFirst{join,
                                                  "end of last segment does not join with very first point in over-all curve"};
inline constexpr FixedReport curve2dTrimming{curve2d, "KxCompositeCurve::curve2d not implemented for trimming"};
inline constexpr FixedReport curve2dReverse{curve2d, "KxCompositeCurve::curve2d not implemented for reverse"};
inline constexpr FixedReport curveGetTrimming{curveGet, "KxCompositeCurve::curveGet not implemented for trimming"};
inline constexpr FixedReport curveGetReverse{curveGet, "KxCompositeCurve::curveGet not implemented for reverse"};
inline constexpr FixedReport is2dSegmentNotSet{is2d, segmentNotSetMessage};
inline constexpr FixedReport is2dParentNotSet{is2d, "There is a Segment for which its ParentCurve is not set."};
inline constexpr FixedReport lastSegmentNotSet{isClosed, "The last Segment is not set."};
inline constexpr FixedReport transitionSegmentNotSet{transitions, segmentNotSetMessage};
inline constexpr FixedReport discontinuous{
    transitions, "By formal proposition, no transition code of a Segment should be DISCONTINUOUS (except for the last "
                 "segment of an open curve)"};

inline constexpr ReportSite segmentCurve2d{0, "zol::kx::resource::geometry::KxSegment::curve2d", "Resource/Geometry/KxSegment",
                                           0};
inline constexpr std::string_view segmentCurve2dMessage = "KxSegment::curve2d is not implemented for ";
inline constexpr ReportSite segmentCurve{0, "zol::kx::resource::geometry::KxSegment::curve", "Resource/Geometry/KxSegment", 0};
inline constexpr std::string_view segmentCurveMessage = "KxSegment::curve is not implemented for ";
inline constexpr FixedReport parentCurveMissing2d{
    {0, "zol::kx::resource::geometry::KxCompositeCurveSegment::curve2d", "Resource/Geometry/KxCompositeCurveSegment", 0},
    "Assertion failed: Expect to have ParentCurve set when requesting curve2d()"};
inline constexpr FixedReport parentCurveMissing{
    {0, "zol::kx::resource::geometry::KxCompositeCurveSegment::curve", "Resource/Geometry/KxCompositeCurveSegment", 0},
    "Assertion failed: Expect to have ParentCurve set when requesting curve()"};
}  // namespace compositecurve

namespace bspline {
inline constexpr ReportSite curve{0, "zol::kx::resource::geometry::KxBSplineCurveWithKnots::ocCurve",
                                  "Resource/Geometry/KxBSplineCurveWithKnots", 0};
inline constexpr FixedReport curveRefused{curve, "Could not create OpenCascade bspline curve."};
/// A control point entry that holds no point: the curve is not built.
inline constexpr FixedReport curvePoleMissing{curve, "Missing KxBSplineCurve::ControlPointsList"};
inline constexpr FixedReport rationalCurveRefused{
    {0, "zol::kx::resource::geometry::KxRationalBSplineCurveWithKnots::ocCurve",
     "Resource/Geometry/KxRationalBSplineCurveWithKnots", 0},
    "Could not create OpenCascade rational bspline curve."};
inline constexpr FixedReport setSpline{
    {0, "zol::kx::resource::geometry::KxBSplineCurveWithKnots::setSpline", "Resource/Geometry/KxBSplineCurveWithKnots", 0},
    "Not able to set spline. Missing Core implementation"};
inline constexpr ReportSite surface{0, "zol::kx::resource::geometry::KxBSplineSurfaceWithKnots::ocSurface",
                                    "Resource/Geometry/KxBSplineSurfaceWithKnots", 0};
inline constexpr FixedReport surfaceRefused{surface, "Could not create OpenCascade bspline surface."};
inline constexpr FixedReport surfacePoleMissing{surface, "Missing KxBSplineSurface::ControlPointsList"};
inline constexpr FixedReport rationalSurfaceRefused{
    {0, "zol::kx::resource::geometry::KxRationalBSplineSurfaceWithKnots::ocSurface",
     "Resource/Geometry/KxRationalBSplineSurfaceWithKnots", 0},
    "Could not create OpenCascade rational bspline surface."};
}  // namespace bspline

namespace surfacekernel {
inline constexpr FixedReport planeWithoutPosition{
    {0, "zol::kx::resource::geometry::KxPlane::ocSurface", "Resource/Geometry/KxPlane", 0},
    "Position() of plane is not set. Will assume standard coordinate system now."};
inline constexpr FixedReport planeRefused{
    {0, "zol::kx::resource::geometry::KxPlane::ocSurface", "Resource/Geometry/KxPlane", 0},
    "Could not create OpenCascade plane."};
inline constexpr FixedReport cylinderRefused{
    {0, "zol::kx::resource::geometry::KxCylindricalSurface::ocSurface", "Resource/Geometry/KxCylindricalSurface", 0},
    "Could not create OpenCascade cylindrical surface."};

inline constexpr ReportSite extrusion{0, "zol::kx::resource::geometry::KxSurfaceOfLinearExtrusion::ocSurface",
                                      "Resource/Geometry/KxSurfaceOfLinearExtrusion", 0};
inline constexpr FixedReport extrusionWithoutCurve{extrusion, "Missing SweptCurve on KxSurfaceOfLinearExtrusion"};
inline constexpr FixedReport extrusionWithPosition{extrusion,
                                                   "KxSurfaceOfLinearExtrusion::ocSurface does not support explicit Position"};
inline constexpr FixedReport extrusionWithoutDirection{extrusion, "Missing KxSurfaceOfLinearExtrusion::ExtrudedDirection"};
inline constexpr FixedReport extrusionRefused{extrusion, "Could not create OpenCascade surface of linear extrusion."};

inline constexpr ReportSite revolution{0, "zol::kx::resource::geometry::KxSurfaceOfRevolution::ocSurface",
                                       "Resource/Geometry/KxSurfaceOfRevolution", 0};
inline constexpr FixedReport revolutionWithoutCurve{revolution, "Missing SweptCurve on KxSurfaceOfRevolution"};
inline constexpr FixedReport revolutionWithPosition{revolution,
                                                    "KxSurfaceOfRevolution::ocSurface does not support explicit Position"};
inline constexpr FixedReport revolutionRefused{revolution, "Could not create OpenCascade surface of revolution."};

inline constexpr std::string_view boundedPlaneFile = "Resource/Geometry/KxCurveBoundedPlane";
inline constexpr ReportSite boundedPlaneBox{0, "zol::kx::resource::geometry::KxCurveBoundedPlane::boundingBox",
                                            boundedPlaneFile, 0};
inline constexpr ReportSite boundedPlaneDraw{0, "zol::kx::resource::geometry::KxCurveBoundedPlane::draw", boundedPlaneFile,
                                             0};
inline constexpr ReportSite boundedPlaneShape{0, "zol::kx::resource::geometry::KxCurveBoundedPlane::ocRepresentation",
                                              boundedPlaneFile, 0};
inline constexpr std::string_view outerBoundaryNotSet = "Outer boundary not set";
inline constexpr std::string_view basisSurfaceNotSet = "Basis surface not set";
inline constexpr std::string_view surfacePositionNotSet = "Invalid KxCurveBoundedPlane. Missing surface position.";
/// An entry of InnerBoundaries that holds no curve: left out.
inline constexpr std::string_view innerBoundaryNotSet = "Missing KxCurveBoundedPlane::InnerBoundaries";
/// A boundary that gives no wire, or a face the kernel refused.
inline constexpr std::string_view faceRefused = "Could not create OpenCascade face of KxCurveBoundedPlane.";

inline constexpr FixedReport closedProfileWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::ocCurve", "Resource/Profile/KxArbitraryClosedProfileDef",
     0},
    "Missing KxArbitraryClosedProfileDef::OuterCurve"};
inline constexpr FixedReport openProfileWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryOpenProfileDef::ocCurve", "Resource/Profile/KxArbitraryOpenProfileDef", 0},
    "Missing KxArbitraryOpenProfileDef::Curve"};
}  // namespace surfacekernel
// --- Points, vectors, planes, polylines, lines and conics evaluated --------------------

namespace elementarycurves {
inline constexpr std::string_view polylineFile = "Resource/Geometry/KxPolyline";
inline constexpr std::string_view polylineMissingPoint = "There is a non-existent point in this Polyline";
inline constexpr ReportSite polylineIs2d{0, "zol::kx::resource::geometry::KxPolyline::is2d", polylineFile, 0};
inline constexpr ReportSite polylineCurve2dPrivate{0, "zol::kx::resource::geometry::KxPolyline::curve2dPrivate",
                                                   polylineFile, 0};
inline constexpr ReportSite polylineCurve2d{0, "zol::kx::resource::geometry::KxPolyline::curve2d", polylineFile, 0};
inline constexpr ReportSite polylineCurveGet{0, "zol::kx::resource::geometry::KxPolyline::curveGet", polylineFile, 0};
inline constexpr ReportSite polylineCollect{0, "zol::kx::resource::geometry::KxPolyline::collectPointsBetween",
                                            polylineFile, 0};
inline constexpr ReportSite polylineTransform{0, "zol::kx::resource::geometry::KxPolyline::transform", polylineFile, 0};
inline constexpr ReportSite polylineBoundingBox{0, "zol::kx::resource::geometry::KxPolyline::boundingBox", polylineFile,
                                                0};
inline constexpr ReportSite polylinePlanarBox{0, "zol::kx::resource::geometry::KxPolyline::planarBox", polylineFile, 0};
inline constexpr ReportSite polylineDraw{0, "zol::kx::resource::geometry::KxPolyline::draw", polylineFile, 0};
inline constexpr ReportSite polylineOcCurve{0, "zol::kx::resource::geometry::KxPolyline::ocCurve", polylineFile, 0};
inline constexpr FixedReport polylineNot2d{polylineCurve2dPrivate, "Assertion failed: expect to be called only for 2d curve"};
inline constexpr FixedReport polylineOmitOpen{
    polylineCurve2dPrivate, "Assertion failed: in case to omit the last point, the curve itself should be closed"};
inline constexpr FixedReport polylineNoPoints{polylineCurve2dPrivate, "Assertion failed: Expect to have non-empty Points()"};
inline constexpr std::string_view polylineTrimOneEnd =
    "KxPolyline::curveGet trimming on only one of the ends is not implemented";
inline constexpr std::string_view polylineTrimByParameter = "KxPolyline::curveGet trimming by parameter is not implemented";
inline constexpr FixedReport polylineInvalidCurve{polylinePlanarBox, "Invalid curve."};
inline constexpr FixedReport polylinePlanarTooShort{polylinePlanarBox, "Assertion failed: need at least 2 points."};
inline constexpr FixedReport polylineDrawEmpty{polylineDraw, "There are no points."};
inline constexpr FixedReport polylineOcTooShort{polylineOcCurve, "KxPolyline should have more than one point"};
inline constexpr FixedReport polylineOcMissingPoint{polylineOcCurve, "KxPolyline::Points had a nullptr"};

inline constexpr std::string_view lineFile = "Resource/Geometry/KxLine";
inline constexpr ReportSite lineCurve2d{0, "zol::kx::resource::geometry::KxLine::curve2d", lineFile, 0};
inline constexpr ReportSite lineCurveGet{0, "zol::kx::resource::geometry::KxLine::curveGet", lineFile, 0};
inline constexpr ReportSite lineDraw{0, "zol::kx::resource::geometry::KxLine::draw", lineFile, 0};
inline constexpr ReportSite lineTransform{0, "zol::kx::resource::geometry::KxLine::transform", lineFile, 0};
inline constexpr std::string_view lineWithoutDir = "KxLine::Dir should have a direction";
inline constexpr std::string_view lineWithoutPnt = "KxLine::Pnt should have a value";
inline constexpr FixedReport lineDimensionsDiffer{lineDraw, "Dimension of point and vector must be equal."};

inline constexpr std::string_view circleFile = "Resource/Geometry/KxCircle";
inline constexpr ReportSite circleCurve2d{0, "zol::kx::resource::geometry::KxCircle::curve2d", circleFile, 0};
inline constexpr ReportSite circleCurveGet{0, "zol::kx::resource::geometry::KxCircle::curveGet", circleFile, 0};
inline constexpr ReportSite circleClosedCurve2dGet{0, "zol::kx::resource::geometry::KxCircle::closedCurve2dGet",
                                                   circleFile, 0};
inline constexpr FixedReport circleTransformNonUniform{
    {0, "zol::kx::resource::geometry::KxCircle::transform", circleFile, 0}, "Non uniform scale"};
inline constexpr std::string_view circleNotPositive = "Circle should have positive radius";
inline constexpr std::string_view curveHas3dPoints = "Curve has 3d points";
inline constexpr std::string_view circleEqualTrims =
    "By informal proposition on IfcTrimmedCurve, trimming points/parameters for a KxCircle should not be equal.";
/// Thrown (std::invalid_argument) by the circle's solid-kernel curve.
inline constexpr char circleMirrorThrown[] =
    "incoming placement is mirror: Open Cascade gp_Ax2 does not allow for mirroring";

inline constexpr std::string_view ellipseFile = "Resource/Geometry/KxEllipse";
inline constexpr ReportSite ellipseUnpositioned{0, "zol::kx::resource::geometry::KxEllipse::getUnpositionedCurve",
                                                ellipseFile, 0};
inline constexpr FixedReport ellipseSemiAxis1NotPositive{ellipseUnpositioned, "Ellipse should have positive SemiAxis1"};
inline constexpr FixedReport ellipseSemiAxis2NotPositive{ellipseUnpositioned, "Ellipse should have positive SemiAxis2"};
inline constexpr FixedReport ellipseEqualTrims{
    ellipseUnpositioned,
    "By informal proposition on IfcTrimmedCurve, trimming points/parameters for a KxEllipse should not be equal."};
inline constexpr FixedReport ellipseTrimPointOffPlane{
    {0, "zol::kx::resource::geometry::KxEllipse::getTrimAngle", ellipseFile, 0},
    "Point trim point should be 2d after applied inverse placement matrix."};
inline constexpr FixedReport ellipseCurve2d3d{{0, "zol::kx::resource::geometry::KxEllipse::curve2d", ellipseFile, 0},
                                              curveHas3dPoints};
inline constexpr ReportSite ellipseTransform{0, "zol::kx::resource::geometry::KxEllipse::transform", ellipseFile, 0};
inline constexpr FixedReport ellipseTransformMirror{ellipseTransform, "Must fixed implementation if mirror should be allowed"};
inline constexpr FixedReport ellipseTransformNonUniform{ellipseTransform, "Non uniform scale"};
inline constexpr FixedReport conicTransformScaled{
    {0, "zol::kx::resource::geometry::KxConic::transform", "Resource/Geometry/KxConic", 0},
    "Can't use scale or mirroring"};

inline constexpr FixedReport planeWithoutPosition{
    {0, "zol::kx::resource::geometry::KxPlane::transform", "Resource/Geometry/KxPlane", 0},
    "Position() of plane is not set. Will assume standard coordinate system now."};
}  // namespace elementarycurves
// --- Indexed poly curves: the pen, rounded corners, reading back and drawing -------

namespace polycurve {
inline constexpr std::string_view file = "Resource/Geometry/KxIndexedPolyCurve";
inline constexpr ReportSite startAt{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::startAt", file, 0};
inline constexpr ReportSite canCall{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::canCallLineOrArcTo", file, 0};
inline constexpr ReportSite lineTo{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::lineTo", file, 0};
inline constexpr ReportSite arcTo{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::arcTo", file, 0};
inline constexpr ReportSite closeWithLine{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::closeWithLine", file, 0};
inline constexpr ReportSite closeWithArc{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::closeWithArc", file, 0};
inline constexpr ReportSite setRounded{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::setRounded", file, 0};
inline constexpr ReportSite arcCurvePoints{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::getArcCurvePoints",
                                           file, 0};
inline constexpr ReportSite profile{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::closed2dCurveWithEdgeInformation", file, 0};
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::curveGet", file, 0};
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::is2d", file, 0};
inline constexpr ReportSite isClosed{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::isClosed", file, 0};
inline constexpr ReportSite draw{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::draw", file, 0};
inline constexpr ReportSite drawPolyline{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::drawPolylineFromCartesianPointList", file, 0};
inline constexpr ReportSite drawSegments{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::drawCurveContainingSegments", file, 0};
inline constexpr ReportSite drawPoints{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::drawPolylineOrPolygonFromPoints", file, 0};

inline constexpr FixedReport pointListExists{startAt, "Point list not should exist"};
inline constexpr FixedReport noPointListToExtend{canCall, "Point list should exist"};
inline constexpr FixedReport notA2dCurve{canCall, "Should only be used with 2d curve"};
inline constexpr std::string_view closeOutOfOrder =
    "This function should only be called after a sequence of beginAt, lineTo and arcTo";
/// Segments present but holding none: there is no last segment to extend.
inline constexpr std::string_view emptySegments = "Segments are present but empty: nothing is added";
/// No arc of the radius joins the two points; the piece is drawn straight.
inline constexpr std::string_view noArc = "No circular arc of this radius joins the points: a straight line is used";
inline constexpr FixedReport roundedWithoutPoints{setRounded, "No points given: nothing to round"};
inline constexpr FixedReport invalidCorner{arcCurvePoints, "Invalid points given"};
inline constexpr FixedReport arcIndexFromList{
    {0, "zol::kx::resource::geometry::KxArcIndex::KxArcIndex", "Resource/Geometry/KxArcIndex", 0},
    "KxArcIndex: 'User-Defined' Constructor from vector expects exactly 3 indexes"};

inline constexpr FixedReport curve2dTrimming{profile, "KxIndexedPolyCurve::curve2d not implemented for trimming"};
inline constexpr FixedReport curve2dReverse{profile, "KxIndexedPolyCurve::curve2d not implemented for reverse"};
inline constexpr FixedReport curveGetTrimming{curveGet, "KxIndexedPolyCurve::curveGet not implemented for trimming"};
inline constexpr FixedReport curveGetReverse{curveGet, "KxIndexedPolyCurve::curveGet not implemented for reverse"};
inline constexpr std::string_view noPointList = "There is not point list defined.";
inline constexpr FixedReport drawPolylineWithSegments{drawPolyline,
                                                      "Expect only to be called if Segments() are not given"};
inline constexpr FixedReport drawSegmentsWithoutSegments{
    drawSegments, "Expect that for the case of missing Segments(), the curve was already drawn"};
inline constexpr std::string_view neitherPointList = "Expect to have either 2d or 3d point list, nothing is drawn";
inline constexpr FixedReport drawTooFewPoints{
    drawPoints, "There are less than two points: cannot draw a (closed or open) polygonal curve"};
inline constexpr FixedReport drawClosedTooFewPoints{
    drawPoints,
    "For a closed polygonal curve, there must at least be 3 points (excluding the duplicated start/end point"};
inline constexpr FixedReport drawRepeatedPoint{
    drawPoints, "By informal proposition of IfcIndexedPolyCurve, there must not be consecutive points which are equal"};
}  // namespace polycurve
// --- Placed items: moving placements and operators, mapped items, processor queries --

namespace placeditems {
/// A 3D placement moved by a mirroring matrix.
inline constexpr FixedReport placementTransformMirror{
    {0, "zol::kx::resource::geometry::KxAxis2Placement3D::transform", "Resource/Geometry/KxAxis2Placement3D", 0},
    "Assertion failed in transform: by formal propositions, placements must not allow mirroring"};
/// A uniform 3D operator moved by a matrix that scales its axes differently.
inline constexpr FixedReport operatorUniformOnly{
    {0, "zol::kx::resource::geometry::KxCartesianTransformationOperator3D::transform",
     "Resource/Geometry/KxCartesianTransformationOperator3D", 0},
    "KxCartesianTransformationOperator3D can only be uniform. You can use KxCartesianTransformationOperator3DNonUniform"};
/// A mapped item reached again while it is being drawn.
inline constexpr FixedReport circularMappedItem{
    {0, "zol::kx::resource::geometry::KxMappedItem::draw", "Resource/Geometry/KxMappedItem", 0},
    "Circular dependency in mapped item"};

inline constexpr std::string_view noProcessor = "No KxComplexGeometryProcessorInterface implementation set.";
inline constexpr FixedReport noProcessorForSurfaces{
    {0, "zol::kx::resource::geometry::KxRepresentationItem::getSurfaces", "Resource/Geometry/KxRepresentationItem", 0},
    noProcessor};
inline constexpr FixedReport noProcessorForDistance{
    {0, "zol::kx::resource::geometry::KxRepresentationItem::getDistanceToOtherItem",
     "Resource/Geometry/KxRepresentationItem", 0},
    noProcessor};
/// A processor answered a task with a result of another class than expected.
inline constexpr FixedReport unexpectedResultType{
    {0, "zol::kx::KxComplexGeometryProcessorInterface::processAndCast", "KxComplexGeometryProcessorInterface", 93},
    "Unexpected result type"};
}  // namespace placeditems
// --- Topology: loops, edges, vertices, faces and connected face sets ---------------------

namespace topologyitems {
inline constexpr std::string_view loopFile = "Resource/Topology/KxLoop";
inline constexpr std::string_view polyLoopFile = "Resource/Topology/KxPolyLoop";
inline constexpr std::string_view edgeFile = "Resource/Topology/KxEdge";
inline constexpr std::string_view edgeCurveFile = "Resource/Topology/KxEdgeCurve";
inline constexpr std::string_view faceFile = "Resource/Topology/KxFace";
inline constexpr std::string_view faceSetFile = "Resource/Topology/KxConnectedFaceSet";

/// A loop class without points of its own (a vertex loop); the message is
/// followed by the readable class name.
inline constexpr ReportSite loopPoints2d{0, "zol::kx::resource::topology::KxLoop::boPoints2dGet", loopFile, 0};
inline constexpr ReportSite loopPoints3d{0, "zol::kx::resource::topology::KxLoop::points3dGet", loopFile, 0};
inline constexpr std::string_view loopNotImplementedMessage = "Not implemented for: ";

/// A Polygon entry holding no point: reported and passed over.
inline constexpr std::string_view pointMissingMessage = "Assertion failed: expect valid KxCartesianPoint";
inline constexpr ReportSite polyLoopDimension{
    0, "zol::kx::resource::topology::KxPolyLoop::wasPolygonSetFromPointsOfDimension", polyLoopFile, 0};
inline constexpr ReportSite polyLoopPoints2d{0, "zol::kx::resource::topology::KxPolyLoop::boPoints2dGet", polyLoopFile,
                                             0};
inline constexpr ReportSite polyLoopDraw{0, "zol::kx::resource::topology::KxPolyLoop::draw", polyLoopFile, 0};
inline constexpr ReportSite polyLoopTransform{0, "zol::kx::resource::topology::KxPolyLoop::transform", polyLoopFile, 0};
inline constexpr ReportSite polyLoopPoints3d{0, "zol::kx::resource::topology::KxPolyLoop::points3dGet", polyLoopFile,
                                             0};
inline constexpr ReportSite polyLoopBox{0, "zol::kx::resource::topology::KxPolyLoop::boundingBox", polyLoopFile, 0};

/// Attributes an edge or vertex conversion cannot do without.
inline constexpr ReportSite edgePoints2d{0, "zol::kx::resource::topology::KxEdge::getPoints2d", edgeFile, 0};
inline constexpr ReportSite edgePoints3d{0, "zol::kx::resource::topology::KxEdge::getPoints3d", edgeFile, 0};
inline constexpr ReportSite edgeShape{0, "zol::kx::resource::topology::KxEdge::ocEdge", edgeFile, 0};
inline constexpr ReportSite edgeCurvePoints2d{0, "zol::kx::resource::topology::KxEdgeCurve::getPoints2d",
                                              edgeCurveFile, 0};
inline constexpr ReportSite edgeCurvePoints3d{0, "zol::kx::resource::topology::KxEdgeCurve::getPoints3d",
                                              edgeCurveFile, 0};
inline constexpr ReportSite edgeCurveShape{0, "zol::kx::resource::topology::KxEdgeCurve::ocEdge", edgeCurveFile, 0};
inline constexpr FixedReport orientedEdgeWithoutElement{
    {0, "zol::kx::resource::topology::KxOrientedEdge::ocEdge", "Resource/Topology/KxOrientedEdge", 0},
    "Missing KxOrientedEdge::EdgeElement"};
inline constexpr FixedReport vertexWithoutGeometry{
    {0, "zol::kx::resource::topology::KxVertexPoint::ocVertex", "Resource/Topology/KxVertexPoint", 0},
    "Missing KxVertexPoint::VertexGeometry"};
inline constexpr std::string_view missingEdgeStart = "Missing KxEdge::EdgeStart";
inline constexpr std::string_view missingEdgeEnd = "Missing KxEdge::EdgeEnd";
inline constexpr std::string_view missingEdgeGeometry = "Missing KxEdgeCurve::EdgeGeometry";
inline constexpr std::string_view missingVertexGeometry = "Missing KxVertexPoint::VertexGeometry";

/// Faces: missing bounds, and bounds that contradict each other.
inline constexpr std::string_view boundMissingMessage = "Assertion failed: expect all Bounds() of an KxFace to exist.";
inline constexpr ReportSite faceDraw{0, "zol::kx::resource::topology::KxFace::draw", faceFile, 0};
inline constexpr ReportSite faceTransform{0, "zol::kx::resource::topology::KxFace::transform", faceFile, 0};
inline constexpr ReportSite faceBox{0, "zol::kx::resource::topology::KxFace::boundingBox", faceFile, 0};
inline constexpr ReportSite faceIndexed{0, "zol::kx::resource::topology::KxFace::generateIndexedFace", faceFile, 0};
inline constexpr FixedReport faceTwoOuterBounds{
    faceDraw,
    "Assertion failed: This KxFace has more than one KxFaceOuterBound which contradicts IFC4. Not drawing this face!"};
inline constexpr FixedReport faceNoOuterBound{
    faceDraw,
    "Assertion failed: If there is more than 1 face boundary, exactly one of them must be of type KxFaceOuterBound. "
    "Not drawing this face!"};

/// Connected face sets: a face or bound that cannot be made is left out.
inline constexpr ReportSite faceSetShape{0, "zol::kx::resource::topology::KxConnectedFaceSet::ocRepresentation",
                                         faceSetFile, 0};
inline constexpr FixedReport faceWithoutSurface{faceSetShape, "Missing KxFaceSurface::FaceSurface"};
inline constexpr FixedReport faceSurfaceInvalid{faceSetShape,
                                                "Skipping an unsupported or invalid surface in KxFaceSurface."};
inline constexpr FixedReport faceEdgesInvalid{
    faceSetShape, "Skipping an unsupported or invalid KxFace. One or more edges could not be created."};
inline constexpr FixedReport polyLoopInvalid{faceSetShape, "Invalid KxPolyLoop"};
inline constexpr FixedReport loopUnsupported{faceSetShape, "Unsupported IfcEdge type"};
inline constexpr FixedReport faceWithoutPlane{faceSetShape, "Missing wire plane. Invalid IFC data?"};
inline constexpr FixedReport faceNotMade{faceSetShape, "Could not make face. Invalid IFC data?"};
inline constexpr FixedReport faceKernelFailure{
    faceSetShape, "Something went wrong in construction of a OpenCascade face in an advanced geometry."};
/// Sewing or healing the faces made that the kernel refused: no shape.
inline constexpr FixedReport faceSetSewingFailure{faceSetShape, "Sewing or healing the faces failed"};
inline constexpr std::string_view faceMissingMessage = "Expect to have a valid face";
inline constexpr ReportSite faceSetTransform{0, "zol::kx::resource::topology::KxConnectedFaceSet::transform",
                                             faceSetFile, 0};
inline constexpr ReportSite faceSetBox{0, "zol::kx::resource::topology::KxConnectedFaceSet::boundingBox", faceSetFile,
                                       0};
inline constexpr ReportSite faceSetIndexed{0, "zol::kx::resource::topology::KxConnectedFaceSet::generatePolygonalFaceSet",
                                           faceSetFile, 0};
inline constexpr FixedReport faceSetWithoutProcessor{
    {0, "zol::kx::resource::topology::KxConnectedFaceSet::draw", faceSetFile, 0},
    "No KxComplexGeometryProcessorInterface implementation set."};
}  // namespace topologyitems

}  // namespace zol::kx::reports

// --- Profiles: the profile interface and the parameterised outlines ---------------

namespace zol::kx::reports::profiles {
inline constexpr std::string_view profileFile = "Resource/Profile/KxProfileDef";
inline constexpr ReportSite asIndexedPolyCurves{0, "zol::kx::resource::profile::KxProfileDef::getAsIndexedPolyCurves",
                                                profileFile, 0};
inline constexpr std::string_view asIndexedPolyCurvesMessage =
    "KxProfileDef::getAsIndexedPolyCurves not implemented for class: ";
inline constexpr ReportSite closedProfile{0, "zol::kx::resource::profile::KxProfileDef::closedProfile", profileFile, 0};
inline constexpr std::string_view closedProfileMessage =
    "KxProfileDef::closedProfile(const zol::kx::KxParams&) not implemented for class: ";
inline constexpr ReportSite transform2d{0, "zol::kx::resource::profile::KxProfileDef::transform2d", profileFile, 0};
inline constexpr std::string_view transform2dMessage =
    "KxProfileDef::transform2d(const zol::math::_2d::Matrix&) not implemented for class: ";
inline constexpr ReportSite ocProfile{0, "zol::kx::resource::profile::KxProfileDef::ocProfile", profileFile, 0};
inline constexpr std::string_view ocProfileMessage = "ocProfile(const zol::kx::KxParams&) not implemented for class: ";
inline constexpr std::string_view ocCurveMessage = "ocCurve() not implemented for class: ";
inline constexpr ReportSite planarBox{0, "zol::kx::resource::profile::KxProfileDef::doGetPlanarBox", profileFile, 0};
inline constexpr std::string_view planarBoxMessage =
    "doGetPlanarBox(const zol::kx::KxParams&) not implemented for class: ";
inline constexpr ReportSite generateIndexedPolycurve{
    0, "zol::kx::resource::profile::KxParameterizedProfileDef::generateIndexedPolycurve",
    "Resource/Profile/KxParameterizedProfileDef", 0};
inline constexpr std::string_view generateIndexedPolycurveMessage =
    "generateIndexedPolycurve() not implemented for class: ";

// Rectangles.
inline constexpr std::string_view rectangleFile = "Resource/Profile/KxRectangleProfileDef";
inline constexpr FixedReport xDimNotPositive{
    {0, "zol::kx::resource::profile::KxRectangleProfileDef::XDimAssert", rectangleFile, 0},
    "By definition of IfcPositiveLengthMeasure, XDim should be a positive distance"};
inline constexpr FixedReport yDimNotPositive{
    {0, "zol::kx::resource::profile::KxRectangleProfileDef::YDimAssert", rectangleFile, 0},
    "By definition of IfcPositiveLengthMeasure, YDim should be a positive distance"};
inline constexpr ReportSite sharpCorners{0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithSharpCorners",
                                         rectangleFile, 0};
inline constexpr std::string_view unknownOrientation = "Assertion failed: unknown orientation";
inline constexpr ReportSite roundedCorners{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithRoundedCorners", rectangleFile, 0};
inline constexpr ReportSite roundedCircular{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithRoundedCornersThatIsCircular", rectangleFile, 0};
inline constexpr ReportSite roundedNotCircular{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithRoundedCornersThatIsNotCircular", rectangleFile,
    0};
inline constexpr ReportSite arcsInCyclicOrder{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::ArcsInCyclicOrder::ArcsInCyclicOrder", rectangleFile, 0};
inline constexpr std::string_view radiusAboveXHalf =
    "Assertion failed: Expect only to be called if roundingRadius <= xDimHalf";
inline constexpr std::string_view radiusAboveYHalf =
    "Assertion failed: Expect only to be called if roundingRadius <= yDimHalf";
inline constexpr std::string_view radiusNotPositive = "Assertion failed: Expect only to be called if roundingRadius > 0.0";
inline constexpr std::string_view xAxisNotNormalized =
    "Assertion failed: Expect only to be called if profile xAxis is normalized";
inline constexpr std::string_view yAxisNotNormalized =
    "Assertion failed: Expect only to be called if profile yAxis is normalized";
inline constexpr std::string_view circleNotCounterClockwiseConstruct =
    "Assertion failed: Expect CurveDiscretization::discretizeCircle to construct points in counter-clockwise order";
inline constexpr std::string_view arcTooShort = "Expect discretization of circular arc to consist of at least two points!";
inline constexpr std::string_view notCounterClockwise =
    "Assertion failed: Expect to have constructed points in counter-clockwise order";
inline constexpr std::string_view notClockwise = "Assertion failed: Expect to have constructed points in clockwise order";

inline constexpr std::string_view roundedFile = "Resource/Profile/KxRoundedRectangleProfileDef";
inline constexpr ReportSite roundingRadiusAssert{
    0, "zol::kx::resource::profile::KxRoundedRectangleProfileDef::RoundingRadiusAssert", roundedFile, 0};
inline constexpr std::string_view roundingRadiusNotPositive =
    "By definition of IfcPositiveLengthMeasure, RoundingRadius should be a positive distance";
inline constexpr std::string_view roundingRadiusAboveX =
    "By formal proposition, RoundingRadius must not be larger than XDim / 2";
inline constexpr std::string_view roundingRadiusAboveY =
    "By formal proposition, RoundingRadius must not be larger than YDim / 2";
inline constexpr ReportSite roundedClosedProfile{
    0, "zol::kx::resource::profile::KxRoundedRectangleProfileDef::closedProfile", roundedFile, 0};

inline constexpr std::string_view hollowFile = "Resource/Profile/KxRectangleHollowProfileDef";
inline constexpr ReportSite hollowData{
    0, "zol::kx::resource::profile::KxRectangleHollowProfileDef::assertThatProfileDataIsValid", hollowFile, 0};
inline constexpr std::string_view hollowXHalf =
    "By definition of IfcPositiveLengthMeasure, XDim / 2 should be a positive distance";
inline constexpr std::string_view hollowYHalf =
    "By definition of IfcPositiveLengthMeasure, YDim / 2 should be a positive distance";
inline constexpr std::string_view hollowWall =
    "By definition of IfcPositiveLengthMeasure, WallThickness should be a positive distance";
inline constexpr std::string_view hollowWallX = "By formal proposition, the wall thickness must be strictly smaller than half of XDim";
inline constexpr std::string_view hollowWallY = "By formal proposition, the wall thickness must be strictly smaller than half of YDim";
inline constexpr std::string_view hollowInnerNegative =
    "By definition of IfcNonNegativeLengthMeasure, InnerFilletRadius should not be negative";
inline constexpr std::string_view hollowOuterNegative =
    "By definition of IfcNonNegativeLengthMeasure, OuterFilletRadius should not be negative";
inline constexpr std::string_view hollowInnerAboveX =
    "By formal proposition, InnerFilletRadius must not be larger than XDim / 2 - WallThickness";
inline constexpr std::string_view hollowInnerAboveY =
    "By formal proposition, InnerFilletRadius must not be larger than YDim / 2 - WallThickness";
inline constexpr std::string_view hollowOuterAboveX = "By formal proposition, OuterFilletRadius must not be larger than XDim / 2";
inline constexpr std::string_view hollowOuterAboveY = "By formal proposition, OuterFilletRadius must not be larger than YDim / 2";
inline constexpr std::string_view hollowFilletsTouch =
    "The inner fillet intersects with (or touches) the outer contour of the profile";
inline constexpr ReportSite hollowClosedProfile{
    0, "zol::kx::resource::profile::KxRectangleHollowProfileDef::closedProfile", hollowFile, 0};

// Circles.
inline constexpr std::string_view circleNotCounterClockwise =
    "Assertion failed: Expect CurveDiscretization::discretizeCircle to return points in counter-clockwise order";
inline constexpr ReportSite circleClosedProfile{0, "zol::kx::resource::profile::KxCircleProfileDef::closedProfile",
                                                "Resource/Profile/KxCircleProfileDef", 0};
inline constexpr std::string_view circleRadius =
    "By definition of IfcPositiveLengthMeasure, the radius must be strictly positive";
inline constexpr ReportSite hollowCircleClosedProfile{
    0, "zol::kx::resource::profile::KxCircleHollowProfileDef::closedProfile",
    "Resource/Profile/KxCircleHollowProfileDef", 0};
inline constexpr std::string_view hollowCircleWall =
    "By definition of IfcPositiveLengthMeasure, the wall thickness must be strictly positive";
inline constexpr std::string_view hollowCircleWallRadius =
    "By formal proposition, the wall thickness must be strictly smaller than the radius";
inline constexpr std::string_view hollowCircleOnePolygon = "KxCircleProfileDef should generate one outer polygon";
}  // namespace zol::kx::reports::profiles
