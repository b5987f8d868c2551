#pragma once
// KxClip: the clip list of a drawing sink. While an element generates, the
// body items of its openings stand in the list, each with the matrix that
// places it in model coordinates, and every item the sink is asked to draw in
// that time is cut by them before it reaches the host. Scope guards add and
// hide clip objects; they nest strictly on the generating thread. The list
// itself runs no geometry: its clipped drawing hands the cut to the current
// complex-geometry processor and is defined beside it (KxClippedDrawing.cpp).

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::generate::draw {
struct PolygonalFaceSetOpenGL;
}

namespace zol::kx {

namespace resource::geometry {
class KxRepresentationItem;
}

class KxDrawParams;
class KxParams;

class KxClip {
public:
  using ClipObject = std::pair<std::shared_ptr<resource::geometry::KxRepresentationItem const>, zol::math::_3d::Matrix>;

  KxClip() = default;
  KxClip(KxClip const&) = delete;
  KxClip& operator=(KxClip const&) = delete;

  /// Adds clip objects for the duration of its scope: its end cuts the list
  /// back to the length it had when the worker was made.
  class ClippingItemsWorker {
  public:
    explicit ClippingItemsWorker(KxClip& clip) : m_clip(clip), m_length(clip.m_clipObjects.size()) {}
    ClippingItemsWorker(ClippingItemsWorker const&) = delete;
    ClippingItemsWorker& operator=(ClippingItemsWorker const&) = delete;
    ~ClippingItemsWorker() {
      if (m_clip.m_clipObjects.size() > m_length) m_clip.m_clipObjects.resize(m_length);
    }
    void addClipObject(ClipObject clipObject) { m_clip.m_clipObjects.push_back(std::move(clipObject)); }

  private:
    KxClip& m_clip;
    std::size_t m_length;
  };

  /// Takes the whole list away for the duration of its scope, so that what is
  /// drawn there is never cut; its end puts the list back as it was.
  class RestoreClipping {
  public:
    explicit RestoreClipping(KxClip& clip) : m_clip(clip), m_saved(std::move(clip.m_clipObjects)) {
      m_clip.m_clipObjects.clear();
    }
    RestoreClipping(RestoreClipping const&) = delete;
    RestoreClipping& operator=(RestoreClipping const&) = delete;
    ~RestoreClipping() { m_clip.m_clipObjects = std::move(m_saved); }

  private:
    KxClip& m_clip;
    std::vector<ClipObject> m_saved;
  };

  /// Marks the results of clipped drawing for the duration of its scope: the
  /// sink draws what it is given then directly, and its end, also by an
  /// exception, lets the next item be clipped again.
  class DrawingClippedResult {
  public:
    explicit DrawingClippedResult(KxClip& clip) : m_clip(clip) { m_clip.m_drawingClippedResult = true; }
    DrawingClippedResult(DrawingClippedResult const&) = delete;
    DrawingClippedResult& operator=(DrawingClippedResult const&) = delete;
    ~DrawingClippedResult() { m_clip.m_drawingClippedResult = false; }

  private:
    KxClip& m_clip;
  };

  /// Draws the item cut by this list's clip objects: the face sets that the
  /// current complex-geometry processor makes of it, under the current
  /// transformation of the sink of drawParams, as polygonal face sets of that
  /// sink (this list is the sink's own); one that the cut removes entirely
  /// gives nothing. Beside them the parts of the item that openings do not
  /// cut (the curves, points, text and geometric sets of a mapped item that
  /// also holds solids, which the cut does not ask for kernel shapes) are
  /// drawn whole, as without openings, and so are the items of a mapped
  /// item's map whose every cut the kernel refused or failed (which it has
  /// reported), rather than their uncut shapes meshed. An item that is not
  /// cut is drawn whole instead, by the sink as it draws without openings:
  /// silently when it gives the kernel shapes and none of them has faces
  /// (curves), with the kernel's report alone when the kernel refused or
  /// failed the cut of each of its shapes with faces, with a report naming its
  /// class when it gives the cut no shape (points, text, geometric sets), when
  /// no processor is set, or when the cut failed otherwise. No exception of
  /// the cut leaves it.
  void drawItemClipped(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                       KxDrawParams const& drawParams);
  /// The item, lying in itemMatrix, cut by the clip objects, as face sets in
  /// the item's own coordinates. Nothing where drawItemClipped draws the item
  /// whole (without a current processor, for an item without kernel shapes
  /// or without faces, when the kernel refused or failed the cut of each of
  /// its shapes with faces, when the cut failed otherwise), and nothing of
  /// the items of a map that it draws as without openings.
  static std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> getClippedItems(
      std::shared_ptr<resource::geometry::KxRepresentationItem const> item, zol::math::_3d::Matrix const& itemMatrix,
      KxParams const& params, std::vector<ClipObject> const& clipObjects);

  std::vector<ClipObject> const& clipObjects() const { return m_clipObjects; }
  /// On while clipped drawing hands its results to the sink: the sink then
  /// draws what it is given directly.
  bool drawingClippedResult() const { return m_drawingClippedResult; }
  /// Whether an item handed to the sink now must be drawn clipped.
  bool clipsItems() const { return !m_clipObjects.empty() && !m_drawingClippedResult; }

private:
  std::vector<ClipObject> m_clipObjects;
  bool m_drawingClippedResult = false;
};

}  // namespace zol::kx
