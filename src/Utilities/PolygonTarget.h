#pragma once
// A drawing sink that draws nothing: every polygon drawn into it becomes one
// face of a single polygonal face set that it owns, in coordinates that
// already include the transformation current at each call (the sink keeps its
// own). Face sets drawn into it are broken into polygons by the drawing
// library and collected the same way; 2D polygons are lifted to z = 0; lines
// and texts leave no trace. It has no materials, colours or objects (it is no
// zol::generate::draw::DrawInterface).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "KxForwardingDrawInterface.h"
#include "LocalValueBase.h"

namespace zol::kx::resource::geometricmodel {
class KxPolygonalFaceSet;
}

namespace zol::kx::utilities {

class PolygonTarget : public KxForwardingDrawInterface {
public:
  explicit PolygonTarget(zol::math::CurveDiscretization const& curveDiscretization);
  ~PolygonTarget() override;

  /// The target's own face set (not a copy; not in any model): later drawing
  /// keeps adding to it.
  std::shared_ptr<resource::geometricmodel::KxPolygonalFaceSet> getFaceSet();
  /// One element per drawable face, in face order: its loops, outer first,
  /// each with its points as stored.
  std::vector<std::vector<std::vector<zol::math::_3d::Point>>> getPolygons() const;

  using KxForwardingDrawInterface::vPolygon;
  /// One face: with one loop a plain face, with more a face with voids (the
  /// inner loops' points are added before the outer loop's). Points exactly
  /// equal to one already stored share its index. No face for no loops.
  void vPolygon(std::vector<std::vector<zol::math::_3d::Point>> const& loops,
                std::optional<SurfaceDrawType> drawType) override;
  using KxForwardingDrawInterface::triangulatedFaceSet;
  void triangulatedFaceSet(zol::generate::draw::TriangulatedFaceSetOpenGL&& faceSet) override;
  void polygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL&& faceSet) override;
  /// Lets the item draw itself into this target.
  void drawConstRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                                   KxDrawParams const& params, SurfaceDrawType surfaceDrawType) override;

private:
  struct PointHash {
    std::size_t operator()(details::CoordinateTriple const& p) const;
  };
  std::int64_t addPoint(zol::math::_3d::Point const& point);
  /// Writes the collected points into the face set's point list.
  void flushPoints() const;
  /// After a drawing call: the face set is kept up to date once handed out.
  void drawn();

  std::shared_ptr<resource::geometricmodel::KxPolygonalFaceSet> m_faceSet;
  // The face set's points and their 1-based indices, kept here so that each
  // point costs one lookup; written to the face set when it is read, and
  // after each drawing call once it has been handed out.
  std::vector<zol::math::_3d::Point> m_points;
  std::unordered_map<details::CoordinateTriple, std::int64_t, PointHash> m_index;
  bool m_batch = false;
  bool m_handedOut = false;
};

}  // namespace zol::kx::utilities
