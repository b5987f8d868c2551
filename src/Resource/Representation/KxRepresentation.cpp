// KxRepresentation: classification of the identifier and type texts, the
// context lookup, and drawing, bounding and shapes of the items.

#include "Resource/Representation/KxRepresentation.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <TopoDS_Shape.hxx>

#include "Resource/Representation/RepresentationReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"
#include "Resource/Representation/KxRepresentationContext.h"
#include "zol/Core/String/StringCompare.h"

namespace zol::kx::resource::representation {

namespace {

using DrawRepresentation = zol::generate::draw::Representation;

// Keywords must be lower case, since the text is lowered before the comparison. The array size
// must match the list: a larger one would leave empty keywords at the end, and those would equal
// an empty text.
constexpr std::array<std::pair<std::string_view, DrawRepresentation::Identifier>, 10> representationIdentifierKeywords{{
    {"annotation", DrawRepresentation::Identifier::Annotation},
    {"axis", DrawRepresentation::Identifier::Axis},
    {"body", DrawRepresentation::Identifier::Body},
    {"bodyfallback", DrawRepresentation::Identifier::BodyFallBack},
    {"box", DrawRepresentation::Identifier::Box},
    {"clearance", DrawRepresentation::Identifier::Clearance},
    {"footprint", DrawRepresentation::Identifier::FootPrint},
    {"lighting", DrawRepresentation::Identifier::Lighting},
    {"profile", DrawRepresentation::Identifier::Profile},
    {"surface", DrawRepresentation::Identifier::Surface},
}};

// Kept apart from the identifiers because a word such as "surface" occurs in both tables with a
// different meaning.
constexpr std::array<std::pair<std::string_view, DrawRepresentation::Type>, 28> representationTypeKeywords{{
    {"point", DrawRepresentation::Type::Point},
    {"pointcloud", DrawRepresentation::Type::PointCloud},
    {"curve", DrawRepresentation::Type::Curve},
    {"curve2d", DrawRepresentation::Type::Curve2D},
    {"curve3d", DrawRepresentation::Type::Curve3D},
    {"surface", DrawRepresentation::Type::Surface},
    {"surface2d", DrawRepresentation::Type::Surface2D},
    {"surface3d", DrawRepresentation::Type::Surface3D},
    {"fillarea", DrawRepresentation::Type::FillArea},
    {"text", DrawRepresentation::Type::Text},
    {"advancedsurface", DrawRepresentation::Type::AdvancedSurface},
    {"geometricset", DrawRepresentation::Type::GeometricSet},
    {"geometriccurveset", DrawRepresentation::Type::GeometricCurveSet},
    {"annotation2d", DrawRepresentation::Type::Annotation2D},
    {"surfacemodel", DrawRepresentation::Type::SurfaceModel},
    {"tessellation", DrawRepresentation::Type::Tessellation},
    {"solidmodel", DrawRepresentation::Type::SolidModel},
    {"sweptsolid", DrawRepresentation::Type::SweptSolid},
    {"advancedsweptsolid", DrawRepresentation::Type::AdvancedSweptSolid},
    {"brep", DrawRepresentation::Type::Brep},
    {"advancedbrep", DrawRepresentation::Type::AdvancedBrep},
    {"csg", DrawRepresentation::Type::CSG},
    {"clipping", DrawRepresentation::Type::Clipping},
    {"boundingbox", DrawRepresentation::Type::BoundingBox},
    {"sectionedspine", DrawRepresentation::Type::SectionedSpine},
    {"lightsource", DrawRepresentation::Type::LightSource},
    {"mappedrepresentation", DrawRepresentation::Type::MappedRepresentation},
    {"surfaceorsolidmodel", DrawRepresentation::Type::SurfaceOrSolidModel},
}};

/// The kind of the first keyword equal to the lower-cased text, else `none`.
template <typename Kind, std::size_t N>
Kind representationKeywordKind(std::string const& text, std::array<std::pair<std::string_view, Kind>, N> const& keywords,
                               Kind none) {
  // Whole texts are compared, so the order of the table does not matter: "Curve2D" becomes
  // "curve2d", passes over "curve" and stops at its own entry.
  std::string const lower = zol::str::details::stringUpdate<1, char>(text.data(), text.size());
  for (auto const& [keyword, kind] : keywords)
    if (lower == keyword) return kind;
  return none;
}

}  // namespace

zol::generate::draw::Representation KxRepresentation::representation() const {
  DrawRepresentation result;
  // With only one text set, not even that one is looked up and the default result goes back.
  // Unknown is assigned below only when both texts are set and one matches no keyword.
  if (!RepresentationIdentifier() || !RepresentationType()) return result;
  result.identifier = representationKeywordKind(*RepresentationIdentifier(), representationIdentifierKeywords,
                                                DrawRepresentation::Identifier::Unknown);
  result.type = representationKeywordKind(*RepresentationType(), representationTypeKeywords, DrawRepresentation::Type::Unknown);
  return result;
}

bool KxRepresentation::shouldBeUsedInClipping() const {
  if (!RepresentationIdentifier()) return false;
  // The whole identifier has to match: "Body" and "BODY" count, while "BodyFallback" does not and
  // is therefore drawn without clipping.
  return zol::str::details::compare<char>(*RepresentationIdentifier(), "body", 1) == zol::str::details::Equal;
}

std::shared_ptr<KxRepresentationContext const> KxRepresentation::getRepresentationContexts(
    ContextPredicate const& predicate) const {
  // Calling an empty std::function would throw std::bad_function_call.
  if (!predicate) return {};
  std::shared_ptr<KxRepresentationContext const> const context = ContextOfItems();
  // An accepted but missing context gives the same empty pointer as a refusal, so callers cannot
  // tell the two apart.
  return predicate(context) ? context : nullptr;
}

void KxRepresentation::draw(KxDrawParams const& params) const {
  for (auto const& item : Items()) {
    if (!item) continue;
    // A kernel failure or a placement the kernel cannot take leaves this item
    // out; what the host's sink throws is the host's and goes on.
    try {
      params->drawConstRepresentationItem(item, params, KxDrawInterface::SurfaceDrawType::Surface);
    } catch (Standard_Failure const&) {
      geometrykernel::reportStoppedException(reports::geometrychecks::itemDraw);
    } catch (std::invalid_argument const&) {
      geometrykernel::reportStoppedException(reports::geometrychecks::itemDraw);
    }
  }
}

// Passes three gates before anything reaches the sink: a sink must exist, the context must agree
// and the host's representation interface, if set, must agree. Only then are the layer announced,
// the clipping chosen and the items drawn.
void KxRepresentation::generate(KxGenerateParams& params) const {
  KxDrawInterface* const sink = params.drawInterface;
  if (!sink) return;
  // A representation without a context is not held back; only an existing context can refuse.
  if (auto const& context = ContextOfItems(); context && !context->generate(params)) return;
  // Declared outside the block so that what the host starts lives until this method returns,
  // spanning the layer call and the drawing. Being declared before the clipping guard, it is
  // destroyed after it.
  std::unique_ptr<RepresentationScope> scope;
  if (params.representationInterface) {
    auto [draw, started] = params.representationInterface->startRepresentation(params, *this);
    if (!draw) return;
    scope = std::move(started);
  }
  // A layer assignment that has gone away makes no call at all.
  auto const& layers = LayerAssignments();
  // Only the first assignment counts. An empty list passes null to the sink, a live first entry
  // passes that layer, and an expired first entry leaves the sink uncalled even if later entries
  // are alive.
  if (layers.empty()) {
    sink->vLayerAssignment(nullptr);
  } else if (auto first = layers.begin()->lock()) {
    sink->vLayerAssignment(std::move(first));
  }
  KxDrawParams drawParams(*sink);
  drawParams.skipFaceSetAndBrepClipObjects = params.skipFaceSetAndBrepClipObjects;
  // Openings cut bodies only: annotation, axis and the other representations
  // are drawn with the clip list put aside.
  std::optional<KxClip::RestoreClipping> unclipped;
  // The guard has to stay in scope until draw returns, which is why it is an optional at method
  // level and not a local of this if. For a body it stays empty and the clip list remains in
  // force.
  if (!shouldBeUsedInClipping()) unclipped.emplace(*sink);
  draw(drawParams);
}

std::optional<zol::math::_3d::Extent> KxRepresentation::boundingBox(KxParams const& params) const {
  // Starts as the empty box, which is also the result when there are no items or all of them are
  // skipped.
  zol::math::_3d::Extent box;
  for (auto const& item : Items()) {
    if (!item) continue;
    // An item whose box is being measured further out (a mapped item whose
    // map holds it) is left out of its own box, with one report; the others
    // still measure it.
    if (ItemWalk::underWay(*item, "boundingBox")) {
      ItemWalk::reachedAgain(*item, "boundingBox");
      continue;
    }
    auto const itemBox = item->boundingBox(params);
    // One unmeasurable item voids the whole result, because a union of the rest would pass for the
    // full extent. This differs from an empty entry or an item already under way, which are merely
    // left out.
    if (!itemBox) return std::nullopt;
    box.uniteWith(*itemBox);
  }
  return box;
}

std::vector<TopoDS_Shape> KxRepresentation::ocRepresentation(KxParams const& params) const {
  std::vector<TopoDS_Shape> shapes;
  // Room for one shape per entry is only a first estimate, as an item may yield several or none.
  // Items giving 3, 0 and 2 shapes produce 5, so a position in the result does not identify an
  // item.
  shapes.reserve(Items().size());
  for (auto const& item : Items()) {
    if (!item) continue;
    // Nothing is caught here, unlike in draw: an exception from one item reaches the caller and
    // the shapes gathered so far are lost.
    auto itemShapes = item->ocRepresentation(params);
    shapes.insert(shapes.end(), itemShapes.begin(), itemShapes.end());
  }
  return shapes;
}

}  // namespace zol::kx::resource::representation
