#pragma once
// The fixed texts of the browsing trees' reports.

#include "KxReportSite.h"

namespace zol::kx::reports::tree {

inline constexpr FixedReport noDrawStatusMutable{
    {0, "zol::kx::tree::NodeBase::getDrawStatus", "Tree/KxNodeBase", 219},
    "Could not find draw status in the tree... Should be hold by a NodeFile."};
inline constexpr FixedReport noDrawStatusConst{
    {0, "zol::kx::tree::NodeBase::getDrawStatus", "Tree/KxNodeBase", 230},
    "Could not find draw status in the tree... Should be hold by a NodeFile."};
inline constexpr FixedReport noKxData{{0, "zol::kx::tree::NodeBase::getKxData", "Tree/KxNodeBase", 124},
                                      "Could not find kxData in the tree... Should be hold by a NodeFile."};
inline constexpr FixedReport inspectorToggle{
    {0, "zol::kx::tree::NodeInspectAttribute::setEnabled", "Tree/KxNodeInspectAttribute", 29},
    "Toggling visibility on a inspector node is not supported."};
inline constexpr FixedReport fileNodeWithoutDrawStatus{{0, "zol::kx::tree::Root::addFileNode", "Tree/KxNodeRoot", 77},
                                                       "File node didn't have draw status"};
inline constexpr FixedReport resetHiddenWithoutModel{{0, "zol::kx::tree::NodeFile::resetHidden", "Tree/KxNodeFile", 97},
                                                     "Expected NodeFile to have both draw status and kx data."};
inline constexpr FixedReport nodeNotFound{{0, "zol::kx::tree::Root::iChildIndFromRef", "Tree/KxNodeRoot", 151},
                                          "Could not find node"};

}  // namespace zol::kx::reports::tree
