/*
 * Supplies the constants that the reducers pass to reports::report, either as a site with a
 * separate text or as one fixed report holding both.
 */
#pragma once
// Report texts of the geometry reducers. Included only by their sources.

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::reducers {

// The views refer to string literals, which live as long as the program, so sites and reports can
// keep them without copying.
inline constexpr std::string_view booleanFunction = "zol::kx::geometryreducers::ReduceBooleanResults::execute";
inline constexpr std::string_view subtractionFunction = "zol::kx::geometryreducers::ReduceSubtractionFeatures::execute";
// Gives failures found while reading task results their own function name, under the same file
// name as the rest of the subtraction reducer.
inline constexpr std::string_view subtractionResultsFunction =
    "zol::kx::geometryreducers::ReduceSubtractionFeatures::processTaskResults";
inline constexpr std::string_view booleanFile = "Reducers/ReduceBooleanResults";
inline constexpr std::string_view subtractionFile = "Reducers/ReduceSubtractionFeatures";
inline constexpr std::string_view profilesFile = "Reducers/ReduceProfilesToPolyCurves";

// Used by the boolean and the subtraction reducer alike; the site passed along tells which of them
// reported.
inline constexpr std::string_view noProcessor =
    "Cannot reduce boolean results without a current kx complex geometry processor.";
// This text and the next are reported by singleFaceSet, with the site its caller hands in.
inline constexpr std::string_view moreThanOneFaceSet =
    "BooleanResult should never give more than one FaceSet after clipping. Skipping optimization of this.";
inline constexpr std::string_view emptyFaceSet = "FaceSet is empty after clipping. Skipping optimization of this.";
/// Followed by what the failing task threw.
inline constexpr std::string_view taskFailed = "The geometry task failed; the item is kept: ";

inline constexpr ReportSite booleanSite{0, booleanFunction, booleanFile, 0};
inline constexpr ReportSite subtractionSite{0, subtractionFunction, subtractionFile, 0};
inline constexpr ReportSite subtractionResultsSite{0, subtractionResultsFunction, subtractionFile, 0};

// Site and text are joined here because this message has one fixed origin, so the caller passes a
// single argument.
inline constexpr FixedReport profilesUnsuccessful{
    {0, "zol::kx::geometryreducers::ReduceProfilesToPolyCurves::execute", profilesFile, 0},
    "Unsuccessful reduction of profiles."};

}  // namespace zol::kx::reports::reducers
