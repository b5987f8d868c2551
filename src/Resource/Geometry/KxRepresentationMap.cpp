// A representation map: its representation placed by MappingOrigin, for
// drawing, generation, boxes and solid-kernel shapes.

#include "Resource/Geometry/KxRepresentationMap.h"

#include <atomic>
#include <iterator>
#include <utility>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "KxParams.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Resource/Representation/KxRepresentationContext.h"

namespace zol::kx::resource::geometry {

// Pre-increment makes the first number 1, so 0 is not given to the first map. The counter is
// atomic, so maps constructed on different threads still get different numbers.
std::uint64_t KxRepresentationMap::nextBlockId() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

void KxRepresentationMap::draw(KxDrawParams const& params) const {
  auto const& representation = MappedRepresentation();
  if (!representation) return;
  KxDrawInterface& sink = params;
  // Must stay a named local: the sink's transformation is set back when it goes out of scope,
  // which has to be after the representation has drawn. As an unnamed temporary it would end
  // before the multiplication below.
  auto const saved = transformationSave(sink);
  sink.vTransformationMultiply(MappingOrigin().transformationGet(), zol::math::Pre);
  representation->draw(params);
}

void KxRepresentationMap::generate(KxGenerateParams& params) const {
  auto const& representation = MappedRepresentation();
  // A representation that the parameters do not enable is left before the sink's transformation is
  // touched.
  if (!representation || !params.isEnabled(*representation)) return;
  if (!params.drawInterface) {
    representation->generate(params);
    return;
  }
  auto const saved = transformationSave(*params.drawInterface);
  params.drawInterface->vTransformationMultiply(MappingOrigin().transformationGet(), zol::math::Pre);
  representation->generate(params);
}

std::optional<zol::math::_3d::Extent> KxRepresentationMap::boundingBox(KxParams const& params) const {
  auto const& representation = MappedRepresentation();
  if (!representation) return std::nullopt;
  auto const box = representation->boundingBox(params);
  if (!box) return std::nullopt;
  return box->transformExtent(MappingOrigin().transformationGet());
}

namespace {

/// The shapes moved by the map's MappingOrigin's matrix.
std::vector<TopoDS_Shape> placedByOrigin(KxRepresentationMap const& map, std::vector<TopoDS_Shape> shapes) {
  zol::math::_3d::Matrix const origin = map.MappingOrigin().transformationGet();
  // An identity origin leaves the shapes as they came. Null shapes are skipped by the move but
  // stay in the list, so count and order are those of the input.
  if (!origin.isIdentity())
    for (auto& shape : shapes)
      if (!shape.IsNull()) transformOpenCascadeShape(shape, origin);
  return shapes;
}

}  // namespace

std::vector<TopoDS_Shape> KxRepresentationMap::ocRepresentation(KxParams const& params) const {
  auto const& representation = MappedRepresentation();
  if (!representation) return {};
  return placedByOrigin(*this, representation->ocRepresentation(params));
}

// Flattens ocPartsToCut, so both give the same shapes in the same order: parts {a, b}, {} and {c}
// become a, b, c.
std::vector<TopoDS_Shape> KxRepresentationMap::ocShapesToCut(KxParams const& params) const {
  std::vector<TopoDS_Shape> shapes;
  for (auto& part : ocPartsToCut(params))
    shapes.insert(shapes.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  return shapes;
}

std::vector<std::vector<TopoDS_Shape>> KxRepresentationMap::ocPartsToCut(KxParams const& params) const {
  auto const& representation = MappedRepresentation();
  if (!representation) return {};
  std::vector<std::vector<TopoDS_Shape>> parts;
  parts.reserve(representation->Items().size());
  // Each entry of Items() pushes exactly one part, an empty entry an empty one, so a part's number
  // is also its item's index. With items A, null, B the shapes of B are part 2; dropping the empty
  // part would shift them to 1 and mislead whoever names parts by number.
  for (auto const& item : representation->Items())
    parts.push_back(item ? placedByOrigin(*this, item->ocShapesToCut(params)) : std::vector<TopoDS_Shape>{});
  return parts;
}

std::shared_ptr<resource::representation::KxRepresentationContext const> KxRepresentationMap::getRepresentationContexts(
    std::function<bool(std::shared_ptr<resource::representation::KxRepresentationContext const> const&)> const&
        predicate) const {
  auto const& representation = MappedRepresentation();
  if (!representation) return {};
  return representation->getRepresentationContexts(predicate);
}

}  // namespace zol::kx::resource::geometry
