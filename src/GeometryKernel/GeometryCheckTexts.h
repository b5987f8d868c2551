#pragma once
// The fixed report texts of the checks that keep hostile numbers away from
// the solid kernel, and of the guards that stop a kernel failure or an
// exception of one item at the boundary of a public geometric operation.

#include <string_view>

#include "KxReportTexts.h"

namespace zol::kx::reports::geometrychecks {

// --- Refused input (reported from the site of the refusing operation) ---------------------

inline constexpr std::string_view numberOutOfRange =
    "Assertion failed: every number of the geometry must be finite and of magnitude at most 1e9; the item is left out";
inline constexpr std::string_view lengthNotPositive =
    "By definition of IfcPositiveLengthMeasure, every length and radius of the profile must be strictly positive; "
    "the item is left out";
inline constexpr std::string_view directionNotUsable =
    "Assertion failed: the extruded direction must be normalisable and must not lie in the plane of the profile; "
    "the item is left out";
inline constexpr std::string_view kernelFailed = "OpenCascade failed on this item; the item is left out.";
inline constexpr std::string_view shapeOutOfRange =
    "OpenCascade gave a shape whose box is not finite or out of range; the shape is left out.";

// --- Profiles ----------------------------------------------------------------------------

inline constexpr std::string_view profileFile = "Resource/Profile/KxProfileDef";
/// A profile's faces for the solid kernel.
inline constexpr ReportSite profileFaces{0, "zol::kx::resource::profile::KxProfileDef::ocProfile", profileFile, 0};
/// A profile's outline with enforced orientation.
inline constexpr ReportSite profileOutline{
    0, "zol::kx::resource::profile::KxProfileDef::closedProfileWithEnforcedOrientation", profileFile, 0};
/// A profile's planar box.
inline constexpr ReportSite profileBox{0, "zol::kx::resource::profile::KxProfileDef::planarBox", profileFile, 0};

// --- CSG primitives ----------------------------------------------------------------------

inline constexpr std::string_view primitiveFile = "Resource/Geometric Model/KxCsgPrimitive3D";
inline constexpr ReportSite primitiveDraw{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::draw", primitiveFile,
                                          0};
inline constexpr ReportSite primitiveBox{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::boundingBox",
                                         primitiveFile, 0};
inline constexpr ReportSite primitiveShapes{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::ocRepresentation",
                                            primitiveFile, 0};

// --- Half spaces ---------------------------------------------------------------------------

inline constexpr ReportSite halfSpaceShapes{0, "zol::kx::resource::geometricmodel::KxHalfSpaceSolid::ocRepresentation",
                                            "Resource/Geometric Model/KxHalfSpaceSolid", 0};
inline constexpr ReportSite boundedHalfSpaceClipping{
    0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::ocRepresentationForClipping",
    "Resource/Geometric Model/KxPolygonalBoundedHalfSpace", 0};

// --- Face sets ---------------------------------------------------------------------------

inline constexpr std::string_view faceSetFile = "Resource/Geometric Model/KxPolygonalFaceSet";
inline constexpr ReportSite polygonalDraw{0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::draw", faceSetFile,
                                          0};
inline constexpr ReportSite polygonalShapes{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::ocRepresentation", faceSetFile, 0};
inline constexpr ReportSite triangulatedDraw{0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::draw",
                                             "Resource/Geometric Model/KxTriangulatedFaceSet", 0};
inline constexpr ReportSite tessellatedBox{0, "zol::kx::resource::geometricmodel::KxTessellatedFaceSet::boundingBox",
                                           "Resource/Geometric Model/KxTessellatedFaceSet", 0};

// --- Guards at the boundaries -------------------------------------------------------------

/// A shape the tessellation leaves out (a kernel failure, a shape without a
/// finite box).
inline constexpr ReportSite tessellation{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes", faceSetFile, 0};
/// Global properties of a shape the kernel could not measure.
inline constexpr std::string_view geometricItemFile = "Resource/Geometry/KxGeometricRepresentationItem";
inline constexpr ReportSite volume{0, "zol::kx::resource::geometry::KxGeometricRepresentationItem::getVolume",
                                   geometricItemFile, 0};
inline constexpr ReportSite netArea{0, "zol::kx::resource::geometry::KxGeometricRepresentationItem::getNetArea",
                                    geometricItemFile, 0};
/// A task of the complex-geometry processor whose kernel work failed.
inline constexpr ReportSite task{0, "zol::kx::KxComplexGeometryTask::process", "KxComplexGeometryTask", 0};
/// Drawing of one item that threw; the rest of the representation is drawn.
inline constexpr ReportSite itemDraw{0, "zol::kx::resource::representation::KxRepresentation::draw",
                                     "Resource/Representation/KxRepresentation", 0};
/// The same in the drawing wrapper.
inline constexpr ReportSite wrapperDraw{0, "zol::kx::KxDrawInterfaceWrapper::drawConstRepresentationItem",
                                        "KxDrawInterfaceWrapper", 0};
/// Prefix of the report of an exception stopped at a boundary; the message
/// follows it ("unknown exception" when it carries none).
inline constexpr std::string_view exceptionStopped = "An exception stopped the drawing of an item: ";
inline constexpr std::string_view unknownException = "unknown exception";

}  // namespace zol::kx::reports::geometrychecks
