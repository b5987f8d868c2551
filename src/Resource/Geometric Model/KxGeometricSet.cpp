// KxGeometricSet: points, curves and surfaces drawn and bounded together.

#include "Resource/Geometric Model/KxGeometricSet.h"

#include <unordered_set>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxRepresentationItem.h"

namespace zol::kx::resource::geometricmodel {

// Treats a mixed list of curves, points and surfaces as one item by passing each operation on to
// its elements. Elements holding no object need no check when drawn or bounded, because the select
// itself then does nothing or gives no box.
void KxGeometricSet::draw(KxDrawParams const& params) const {
  for (auto const& element : Elements()) element.draw(params);
}

void KxGeometricSet::drawUncutParts(KxDrawParams const& params) const { drawWholeThroughSink(params); }

std::vector<TopoDS_Shape> KxGeometricSet::ocShapesToCut(KxParams const&) const { return {}; }

void KxGeometricSet::transform(zol::math::_3d::Matrix const& matrix) {
  // Remembers the items behind the selects, since two separate select entries can hold the same
  // item.
  std::unordered_set<geometry::KxRepresentationItem const*> moved;
  for (auto const& element : Elements()) {
    // The list gives const elements and the select's transform is not const, so a local copy makes
    // the call; what moves is the item it holds.
    KxGeometricSetSelect held = element;
    auto const item = held.getAsRepresentationItem();
    if (item && moved.insert(item.get()).second) held.transform(matrix);
  }
}

std::optional<zol::math::_3d::Extent> KxGeometricSet::boundingBox(KxParams const& params) const {
  // Elements without a box are skipped by the union and do not empty it.
  return solidsupport::unitedBoxes(Elements(), [&params](auto const& element) { return element.boundingBox(params); });
}

zol::generate::draw::Representation KxGeometricSet::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Annotation, Representation::Type::GeometricSet};
}

}  // namespace zol::kx::resource::geometricmodel
