/*
 * Constant report records that pair a call site with one fixed message, so that a report needs no
 * text built at run time. The two deletion reports share the same function and file name and
 * differ only in their message, so the message alone tells which refusal was reported.
 */
#pragma once
// Report texts of the model utilities (entity deletion, debug drawing).
// Included only by their sources.

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::utilities {

inline constexpr std::string_view deleteEntitiesFunction = "zol::kx::utilities::deleteEntities";
inline constexpr std::string_view deleteEntitiesFile = "Utilities/DeleteEntities";
inline constexpr FixedReport deleteWithoutProject{{0, deleteEntitiesFunction, deleteEntitiesFile, 0},
                                                  "Cannot delete entities of a model without a project."};
inline constexpr FixedReport deleteTheProject{{0, deleteEntitiesFunction, deleteEntitiesFile, 0},
                                              "The project cannot be deleted; nothing was deleted."};

inline constexpr FixedReport debugDrawWithoutProcessor{{0, "DrawVisitor::visit", "Utilities/DrawForDebug", 0},
                                                       "No current complex geometry processor is set up."};

}  // namespace zol::kx::reports::utilities
