#pragma once
// KxDrawInterface: the library's drawing sink. Everything a representation
// item draws goes into one, and every representation item is handed to one to
// be drawn. Each sink carries a clip list (KxClip), which the elements being
// generated fill with the shapes of their openings. KxDrawParams refers to a
// sink and carries the clipping switch of the geometry parameters.

#include <memory>
#include <utility>

#include "KxClip.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Generate/Draw/DrawInterfaceBase.h"

namespace zol::kx {

namespace resource::geometry {
class KxRepresentationItem;
}
namespace resource::presentationorganization {
class KxPresentationLayerAssignment;
}

class KxDrawParams;

class KxDrawInterface : public zol::generate::draw::DrawInterfaceBase, public KxClip {
public:
  explicit KxDrawInterface(zol::math::CurveDiscretization const& curveDiscretization)
      : DrawInterfaceBase(curveDiscretization) {}
  ~KxDrawInterface() override = default;

  /// Draws one representation item on this sink.
  virtual void drawConstRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                                           KxDrawParams const& params, SurfaceDrawType surfaceDrawType) = 0;
  /// The same for an item held without const.
  virtual void drawRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem> item,
                                      KxDrawParams const& params, SurfaceDrawType surfaceDrawType) {
    drawConstRepresentationItem(std::move(item), params, surfaceDrawType);
  }
  /// Called by a representation before it draws its items, with its first
  /// layer assignment or an empty pointer: a hook for host sinks.
  virtual void vLayerAssignment(std::shared_ptr<resource::presentationorganization::KxPresentationLayerAssignment>) {}
};

/// Drawing parameters bound to a sink; built once per generate call.
class KxDrawParams {
public:
  explicit KxDrawParams(KxDrawInterface& sink) : m_sink(&sink) {}
  /// The same switch as `other`, drawing into another sink.
  KxDrawParams(KxDrawParams const& other, KxDrawInterface& sink)
      : skipFaceSetAndBrepClipObjects(other.skipFaceSetAndBrepClipObjects), m_sink(&sink) {}

  operator KxDrawInterface&() const { return *m_sink; }
  KxDrawInterface* operator->() const { return m_sink; }

  /// Carried into the geometry parameters made from these (see KxParams).
  bool skipFaceSetAndBrepClipObjects = false;

private:
  KxDrawInterface* m_sink;
};

/// The transformation of a sink at the time it was saved; destroying the
/// record sets it back, on every way out of the scope that holds it.
class SavedTransformation {
public:
  explicit SavedTransformation(KxDrawInterface& sink) : m_sink(sink), m_matrix(sink.transformationGet()) {}
  SavedTransformation(SavedTransformation const&) = delete;
  SavedTransformation& operator=(SavedTransformation const&) = delete;
  ~SavedTransformation() { m_sink.vTransformationSet(m_matrix); }

private:
  KxDrawInterface& m_sink;
  zol::math::_3d::Matrix m_matrix;
};

/// Saves the sink's current transformation until the returned owner is dropped.
inline std::unique_ptr<SavedTransformation> transformationSave(KxDrawInterface& sink) {
  return std::make_unique<SavedTransformation>(sink);
}

}  // namespace zol::kx
