#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Object placements: chains of placements ------------------------------------------

namespace zol::kx::reports::objectplacement {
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
}  // namespace zol::kx::reports::objectplacement
