#pragma once
// The fixed texts of the reports of the framework (value text forms, the attribute
// templates, the model container, copies, the factory, guarded Open CASCADE
// constructions) and of the geometry processor: kind, function, file, line and
// fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Text forms of single values (BaseType) --------------------------------------

namespace zol::kx::reports::basetype {
/// A value type without a text form: message of both directions.
inline constexpr std::string_view noTextFormMessage = "Not implemented for this type";
/// ... written (getAsString).
inline constexpr TemplateReportSite noTextFormWritten{1, "zol::kx::BaseType", "::getAsString", "BaseType", 283};
/// ... read (setFromString).
inline constexpr TemplateReportSite noTextFormRead{1, "zol::kx::BaseType", "::setFromString", "BaseType", 228};
/// A logical holding a number other than its three values, written.
inline constexpr FixedReport logicalOutsideItsValues{
    {1, "zol::kx::BaseType<enum zol::LogicalValue>::getAsString", "BaseType", 276}, "Not implemented for this enum type"};
}  // namespace zol::kx::reports::basetype

// --- Text forms of members (the shared attribute templates) ------------------------

namespace zol::kx::reports::helper {
/// An entity reference, or a list of them, written as text.
inline constexpr FixedReport referenceAsText{{0, "zol::kx::getMemberAsStringObject", "HelperFunctions", 381}, "Not implemented"};
/// An entity reference, or a list of them, read from text.
inline constexpr FixedReport referenceFromText{{0, "zol::kx::setMemberFromStringObject", "HelperFunctions", 254}, "Not implemented"};
/// A list member read from text.
inline constexpr FixedReport listFromText{{0, "zol::kx::setMemberFromStringPrimitive", "HelperFunctions", 234}, "Not implemented"};
}  // namespace zol::kx::reports::helper

// --- Model container (Data) ----------------------------------------------------------

namespace zol::kx::reports::data {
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
}  // namespace zol::kx::reports::data

// --- Copies ------------------------------------------------------------------------

namespace zol::kx::reports::copying {
/// A copy of another class than the reference it is meant for; the message names the copy's class.
inline constexpr ReportSite copyOfWrongClass{0, "zol::kx::copyReference", "HelperFunctions", 0};
/// What the finishing step of a copy throws in the settings' destructor; the message is the exception's.
inline constexpr ReportSite finishFailed{0, "zol::kx::KxCopySettings::~KxCopySettings", "KxCopySettings", 0};
/// A model object with a shadow's GlobalId but of another class than the shadow.
inline constexpr FixedReport shadowCounterpartOfOtherClass{
    {0, "zol::kx::KxShadowDb::mergeInto", "KxShadowDb", 0},
    "The object with the shadow entity's GlobalId is of another class"};
}  // namespace zol::kx::reports::copying

// --- Factory by IFC name -------------------------------------------------------------

namespace zol::kx::reports::factory {
/// Each message is its prefix, the name asked for and illegalNameEnd.
inline constexpr ReportSite objectFromIfcName{0, "zol::kx::Factory::objectFromIfcName", "KxFactory", 0};
inline constexpr ReportSite boundFromIfcName{0, "zol::kx::Factory::boundFromIfcName", "KxFactory", 0};
inline constexpr ReportSite typeInfoFromIfcName{0, "zol::kx::Factory::typeInfoFromIfcName", "KxFactory", 0};
/// Prefix of objectFromIfcName and typeInfoFromIfcName, which answer only concrete classes.
inline constexpr std::string_view illegalOrAbstractName = "Illegal class name or abstract class (";
/// Prefix of boundFromIfcName, which answers abstract classes too.
inline constexpr std::string_view illegalName = "Illegal class name (";
inline constexpr std::string_view illegalNameEnd = ")";
}  // namespace zol::kx::reports::factory

// --- Guarded Open CASCADE constructions ------------------------------------------------

namespace zol::kx::reports::opencascade {
/// A construction that threw or gave a null shape; the messages are the caller's.
inline constexpr ReportSite construction{0, "zol::kx::tryOpenCascadeConstruction", "HelperFunctionsOC", 0};
/// A shape that the kernel would not move by a placement (it refuses scaling
/// and mirroring locations); the shape stays where it was.
inline constexpr FixedReport shapeNotMoved{{0, "zol::kx::transformOpenCascadeShape", "HelperFunctionsOC", 0},
                                           "Could not perform OpenCascade Move operation"};
/// The kernel could not make a polygon of the points of an outline.
inline constexpr FixedReport polygonNotMade{{0, "zol::kx::getClosedWireFromPoints", "HelperFunctionsOC", 0},
                                           "BRepBuilderAPI_MakePolygon was not successful."};
}  // namespace zol::kx::reports::opencascade

namespace zol::kx::reports::placeditems {
/// A processor answered a task with a result of another class than expected.
inline constexpr FixedReport unexpectedResultType{
    {0, "zol::kx::KxComplexGeometryProcessorInterface::processAndCast", "KxComplexGeometryProcessorInterface", 93},
    "Unexpected result type"};
}  // namespace zol::kx::reports::placeditems

// --- Tapered discretisation -------------------------------------------------------------

namespace zol::kx::reports::solids {
inline constexpr FixedReport radiiExhausted{
    {0, "zol::kx::KxTaperedCurveDiscretization::numberOfCircleSegments", "KxTaperedCurveDiscretization", 43},
    "Number of collected radii is lower than radii used in seconds run"};
}  // namespace zol::kx::reports::solids

namespace zol::kx::reports::geometrychecks {
/// A task of the complex-geometry processor whose kernel work failed.
inline constexpr ReportSite task{0, "zol::kx::KxComplexGeometryTask::process", "KxComplexGeometryTask", 0};
}  // namespace zol::kx::reports::geometrychecks

// --- Walks through items that refer to items (KxItemWalk) ------------------------------

namespace zol::kx::reports::itemwalk {
inline constexpr ReportSite site{0, "zol::kx::ItemWalk::enter", "KxItemWalk", 0};
/// An item reached again while the same operation of it is under way: the
/// message is the class name, this text and the operation.
inline constexpr std::string_view reachesItself =
    " refers to itself through the items it is built from; the inner use is left out of ";
/// An item nested deeper than the walks go: the message is the class name,
/// the first text, the depth limit, the second text and the operation.
inline constexpr std::string_view tooDeep = " is nested more than ";
inline constexpr std::string_view tooDeepLeftOut = " items deep; it is left out of ";
}  // namespace zol::kx::reports::itemwalk
