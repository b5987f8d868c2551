#pragma once
// The fixed texts of the reports of the complex-geometry processor and its tasks.

#include "KxReportTexts.h"

namespace zol::kx::reports::processor {

// --- Product geometry queries ----------------------------------------------------------

inline constexpr ReportSite productProfile{0, "zol::kx::core::kernel::KxProduct::getProfile", "Core/Kernel/KxProduct", 0};
/// The product's project has no body sub-context; the footprint is tried next.
inline constexpr FixedReport noBodyContext{productProfile, "This file contains no \"Body\" representation context."};
/// A footprint geometric set element that is no curve is passed over.
inline constexpr FixedReport footprintNotCurve{productProfile, "getFootPrint only supports curve"};

/// A material list names no thickness; the next association is tried.
inline constexpr FixedReport materialListThickness{
    {0, "zol::kx::core::productextension::KxBuiltElement::thickness", "Core/Product Extension/KxBuiltElement", 0},
    "IfcMaterialList is deprecated, and therefore not implemented."};

// --- Boolean operands -------------------------------------------------------------------

inline constexpr std::string_view operandFile = "Resource/Geometric Model/KxBooleanOperand";

/// An asserting accessor: the text when another alternative is held, and the
/// text when the right alternative holds an empty object.
struct OperandAccessorTexts {
  ReportSite site;
  std::string_view otherAlternative;
  std::string_view emptyObject;
};
inline constexpr OperandAccessorTexts booleanResultAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::BooleanResultAssert", operandFile, 0},
    "Expect operand to be a boolean result.", "Expect to have a valid boolean result."};
inline constexpr OperandAccessorTexts csgPrimitive3DAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::CsgPrimitive3DAssert", operandFile, 0},
    "Expect operand to be a Csg primitive 3D.", "Expect to have a valid Csg primitive 3D."};
inline constexpr OperandAccessorTexts halfSpaceSolidAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::HalfSpaceSolidAssert", operandFile, 0},
    "Expect operand to be a half space solid.", "Expect to have a valid half space solid."};
inline constexpr OperandAccessorTexts solidModelAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::SolidModelAssert", operandFile, 0},
    "Expect operand to be a solid model.", "Expect to have a valid solid model."};
inline constexpr OperandAccessorTexts sweptAreaSolidAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::SweptAreaSolidAssert", operandFile, 0},
    "Expect operand to be a solid model.", "Expect to have a valid solid model."};
inline constexpr FixedReport notSweptAreaSolid{sweptAreaSolidAssert.site, "Expect to have a valid swept area solid."};
inline constexpr OperandAccessorTexts tessellatedFaceSetAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::TessellatedFaceSetAssert", operandFile, 0},
    "Expect operand to be a tessellated face set.", "Expect to have a valid tessellated face set."};
inline constexpr FixedReport faceSetNotClosed{
    tessellatedFaceSetAssert.site,
    "Assertion failed: Tessellated face set must be closed if used in boolean operations"};
inline constexpr FixedReport faceSetOfOtherKind{
    tessellatedFaceSetAssert.site,
    "Assertion failed: Tessellated face set is neither polygonal face set or triangulated face set"};
inline constexpr FixedReport operandNotSetAsserted{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::asGeometricRepresentationItemAssert", operandFile, 0},
    "Assertion failed: boolean operand not set when requesting as asserted geometric representation item"};
inline constexpr FixedReport operandNotSetNonConst{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::asGeometricRepresentationItemNonConst", operandFile, 0},
    "Assertion failed: boolean operand not set when requesting as non-const geometric representation item"};

}  // namespace zol::kx::reports::processor
