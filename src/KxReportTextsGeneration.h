#pragma once
// The fixed texts of the reports of generation and of the drawing sinks.

#include "KxReportSite.h"

namespace zol::kx::reports::generation {

/// A connection line was asked for without a host object to draw it under.
inline constexpr FixedReport noConnectionLineInterface{
    {0, "zol::kx::KxGenerateParams::objectConnectionLine", "KxGenerateParam", 69}, "No connection line interface set"};

/// The recorder takes no text.
inline constexpr FixedReport recorderText{
    {0, "zol::kx::CreateKxRepresentationItems::vTextLiteral", "KxCreateKxRepresentationItems", 199},
    "Not implemented"};
/// A stopObject without a startObject is refused by the recorder.
inline constexpr FixedReport recorderUnbalancedStop{
    {0, "zol::kx::CreateKxRepresentationItems::stopObject", "KxCreateKxRepresentationItems", 0},
    "stopObject without a started object"};

/// An item that openings would cut is drawn whole, as without openings,
/// because it gives the kernel no shape to cut, because no geometry processor
/// is set to cut it, or because the cut failed. The item's IFC class follows
/// each text.
inline constexpr ReportSite drawnWithoutOpenings{0, "zol::kx::KxClip::drawItemClipped", "KxClippedDrawing", 0};
inline constexpr std::string_view drawnWithoutOpeningsText =
    "The item gives no kernel shape for openings to cut; it is drawn whole, without them: ";
inline constexpr std::string_view noProcessorForOpeningsText =
    "No geometry processor is set to cut openings; the item is drawn whole, without them: ";
inline constexpr std::string_view openingsCutFailedText =
    "Cutting the openings out of the item failed; it is drawn whole, without them: ";

}  // namespace zol::kx::reports::generation

namespace zol::kx::reports::geometrychecks {
/// Drawing of one item that threw in the drawing wrapper.
inline constexpr ReportSite wrapperDraw{0, "zol::kx::KxDrawInterfaceWrapper::drawConstRepresentationItem",
                                        "KxDrawInterfaceWrapper", 0};
}  // namespace zol::kx::reports::geometrychecks
