#pragma once
// Joining the sharp and the soft part of one swept face set. Both parts are
// built over the same point list; the soft part holds the side faces that
// touch curved parts of the outline.
//
// Open -> choice: the soft faces are appended after the sharp ones and keep
// their indices, since both parts share their points; the sharp part keeps its
// other fields. A soft part over another point list is not merged.

#include <utility>

#include "zol/Generate/Draw/FaceSets.h"

namespace zol::generate::draw {

inline void mergeSharpAndSoftEdgeFaceSet(PolygonalFaceSetOpenGL& sharp, PolygonalFaceSetOpenGL&& soft) {
  if (soft.points.size() != sharp.points.size()) return;
  sharp.faces.reserve(sharp.faces.size() + soft.faces.size());
  for (auto& face : soft.faces) sharp.faces.push_back(std::move(face));
  soft.faces.clear();
}

}  // namespace zol::generate::draw
