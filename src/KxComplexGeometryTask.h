#pragma once
// Tasks for the complex-geometry processor and their results. A task carries
// its own geometry parameters and the representation items it works on, and
// process() turns them into a result without touching anything else. Results
// are small polymorphic holders that the caller casts to the class it expects.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "KxParams.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/3D/Polygon3D.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Generate/Draw/FaceSets.h"

namespace zol::kx {

namespace resource::geometry {
class KxRepresentationItem;
}
namespace resource::geometricmodel {
class KxBooleanResult;
}

class KxComplexGeometryTaskResult {
public:
  virtual ~KxComplexGeometryTaskResult() = default;
};

/// Kernel shapes as drawing face sets.
class KxPolygonalFaceSetResult : public KxComplexGeometryTaskResult {
public:
  std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> faceSets;
};

/// What a clipping task gives when it cut some of its item: the face sets of
/// the item cut, less its parts (as ocPartsToCut gives them) every cut of
/// which the kernel refused or failed, which are to be drawn as without
/// openings beside them.
class KxClippedItemResult : public KxPolygonalFaceSetResult {
public:
  std::vector<std::size_t> partsDrawnWhole;
};

/// The outer loops of faces, each in the plane it lies in.
class KxSurfacesResult : public KxComplexGeometryTaskResult {
public:
  std::vector<zol::math::_3d::Polygon> surfaces;
};

/// What a clipping task gives instead of face sets when its item is to be
/// drawn whole, as without openings, and why; a boolean drawing task gives it
/// (CutRefused) when the item its difference cuts is to be drawn instead.
class KxUncutItemResult : public KxComplexGeometryTaskResult {
public:
  enum class Reason {
    /// The item gives the kernel no shape (or only null ones).
    NoKernelShape,
    /// The item's shapes have no faces (curves, points): openings cut none.
    NoFaces,
    /// The kernel work failed; it has been reported.
    CutFailed,
    /// The kernel refused or failed the cut of every shape with faces (of
    /// every tool of a difference), and said so: the item (the difference's
    /// first operand) is drawn as without openings, its own drawing (a face
    /// set's faces as given) rather than its uncut kernel shapes meshed.
    CutRefused,
  };
  explicit KxUncutItemResult(Reason why) : reason(why) {}
  Reason reason;
};

class KxDoubleResult : public KxComplexGeometryTaskResult {
public:
  explicit KxDoubleResult(double result) : value(result) {}
  double value;
};

class KxComplexGeometryTask {
public:
  /// Parameters with the base settings of the given discretisation (a derived
  /// discretisation's own state is left behind) and the given switch.
  explicit KxComplexGeometryTask(KxParams const& params);
  /// Discretisation (1.0, 10, 10), switch off.
  KxComplexGeometryTask();
  virtual ~KxComplexGeometryTask();

  /// The result; may be empty.
  virtual std::unique_ptr<KxComplexGeometryTaskResult> process() const = 0;

protected:
  zol::math::CurveDiscretization discretization;
  KxParams params;
};

using ConstRepresentationItemPtr = std::shared_ptr<resource::geometry::KxRepresentationItem const>;

/// An item's kernel shapes tessellated into face sets. The task works on a deep
/// copy of the item, so it owns all the geometry it reads.
class KxExplicitGeometryTask : public KxComplexGeometryTask {
public:
  KxExplicitGeometryTask(KxParams const& params, ConstRepresentationItemPtr const& item);
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override;

private:
  ConstRepresentationItemPtr item;
};

/// A boolean result's drawing through the kernel: its shapes tessellated, as
/// KxExplicitGeometryTask gives them, or, for a difference every cut of which
/// the kernel refused or failed (reported), a KxUncutItemResult (CutRefused):
/// its shapes are then those of the item it cuts, uncut, which the caller
/// draws as that item draws itself rather than meshing them. The task works
/// on a deep copy of the result.
class KxBooleanDrawingTask : public KxComplexGeometryTask {
public:
  KxBooleanDrawingTask(KxParams const& params,
                       std::shared_ptr<resource::geometricmodel::KxBooleanResult const> const& result);
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override;

private:
  std::shared_ptr<resource::geometricmodel::KxBooleanResult const> result;
};

/// An item cut by clip objects (openings), as face sets in the item's own
/// coordinates. The task keeps deep copies of the item and of the clip objects
/// that can meet it: a face set or a manifold brep whose box misses the item's
/// box is dropped here, and all of them when the parameters skip face sets and
/// breps as clip objects. Other clip objects are always kept.
class KxImplicitClippingTask : public KxComplexGeometryTask {
public:
  using ClipObject = std::pair<ConstRepresentationItemPtr, zol::math::_3d::Matrix>;

  KxImplicitClippingTask(KxParams const& params, ConstRepresentationItemPtr const& item,
                         zol::math::_3d::Matrix const& itemMatrix, std::vector<ClipObject> const& clipObjects);
  /// A KxClippedItemResult: face sets of the item's shapes that have faces,
  /// with the clip objects cut away (none when the cut removes everything).
  /// A cut the kernel refuses or fails is reported and leaves that shape
  /// uncut, beside the shapes it cut; a part of the item (ocPartsToCut) every
  /// cut of which is so is named in the result to be drawn as without
  /// openings, its shapes left out of the face sets. A KxUncutItemResult instead
  /// when there is nothing to cut (the item gives no kernel shape, or only
  /// null ones; its shapes have no faces), when the kernel refused or failed
  /// the cut of every shape with faces (reported), or when the work failed
  /// (reported): the caller then draws the item otherwise.
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override;

  std::size_t clipObjectCount() const { return clipObjects.size(); }

private:
  /// The work of process, which stops the kernel's failures at its boundary.
  std::unique_ptr<KxComplexGeometryTaskResult> clip() const;

  ConstRepresentationItemPtr item;
  zol::math::_3d::Matrix itemMatrix;
  std::vector<ClipObject> clipObjects;
};

/// A task for hosts that try their handling of slow and failing work: it
/// sleeps, then fails or gives `value`.
class KxCrashTask : public KxComplexGeometryTask {
public:
  /// What a failing crash task throws.
  class Crash : public std::runtime_error {
  public:
    Crash() : std::runtime_error("KxCrashTask failed on request.") {}
  };

  KxCrashTask(bool crash, std::int64_t sleepMilliseconds, double value)
      : crash(crash), sleepMilliseconds(sleepMilliseconds), value(value) {}
  /// Sleeps `sleepMilliseconds` (when not 0); then throws Crash when `crash`
  /// is on, which reaches the caller of process or the task's future, so a
  /// worker thread never ends the process; else a KxDoubleResult of `value`.
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override;

private:
  bool crash;
  std::int64_t sleepMilliseconds;
  double value;
};

/// The faces of an item's kernel shapes, moved by a matrix, as planar loops.
class KxGetSurfacesTask : public KxComplexGeometryTask {
public:
  KxGetSurfacesTask(KxParams const& params, ConstRepresentationItemPtr item, zol::math::_3d::Matrix const& matrix);
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override;

private:
  /// The work of process, which stops the kernel's failures at its boundary.
  std::unique_ptr<KxComplexGeometryTaskResult> surfaces() const;

  ConstRepresentationItemPtr item;
  zol::math::_3d::Matrix matrix;
};

/// The shortest distance between two items, each moved by its own matrix.
class KxCalculateDistanceTask : public KxComplexGeometryTask {
public:
  KxCalculateDistanceTask(KxParams const& params, ConstRepresentationItemPtr item, ConstRepresentationItemPtr otherItem,
                          zol::math::_3d::Matrix const& matrix, zol::math::_3d::Matrix const& otherMatrix);
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override;

private:
  /// The work of process, which stops the kernel's failures at its boundary.
  std::unique_ptr<KxComplexGeometryTaskResult> distance() const;

  ConstRepresentationItemPtr item;
  ConstRepresentationItemPtr otherItem;
  zol::math::_3d::Matrix matrix;
  zol::math::_3d::Matrix otherMatrix;
};

}  // namespace zol::kx
