#pragma once
// Guarded construction of Open CASCADE shapes. The kernel fails in two ways: it
// throws a Standard_Failure, or it hands back a null shape. Both become the empty
// shape and a report, so the geometry code only has to test the result with
// IsNull() and leave the shape out; it never sees a kernel exception.
// Beside it, placing shapes built in local coordinates by a placement matrix,
// and the cache through which one conversion builds each kernel object once.

#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <Standard_Failure.hxx>
#include <Standard_Handle.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "FrameworkReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"

class Geom_Curve;
class Geom_Surface;

namespace zol::kx {

class KxBase;

namespace resource::geometry {
class KxCartesianPoint;
class KxCurve;
class KxSurface;
}  // namespace resource::geometry
namespace resource::profile {
class KxProfileDef;
}
namespace resource::topology {
class KxEdge;
class KxPolyLoop;
class KxVertex;
}  // namespace resource::topology

/// The kernel objects of one conversion of topology into shapes, each built
/// once however many faces use it, so that faces sharing a point object share
/// one vertex and faces sharing two share one edge, which is what lets sewing
/// join them. One conversion makes it, uses it on its own thread and drops it.
///
/// Entries are keyed by the model object's address, and each entry holds the
/// object itself: while the cache lives no keyed object can be freed, so an
/// address can never come back as a new object and return another's shape.
class ocMemoizer {
public:
  using CurvePtr = std::shared_ptr<opencascade::handle<Geom_Curve>>;
  using SurfacePtr = std::shared_ptr<opencascade::handle<Geom_Surface>>;
  using VertexPtr = std::shared_ptr<TopoDS_Vertex>;
  using EdgePtr = std::shared_ptr<TopoDS_Edge>;

  /// Each object is converted once, by its own conversion, which receives
  /// this memoizer for the parts it needs. The result is kept also when it is
  /// empty, so a failure is neither retried nor reported again. Every caller
  /// gets the same kernel object; one that needs another orientation copies it.
  CurvePtr getCurve(resource::geometry::KxCurve const& curve);
  CurvePtr getCurve(resource::profile::KxProfileDef const& profile);
  SurfacePtr getSurface(resource::geometry::KxSurface const& surface);
  VertexPtr getVertex(resource::topology::KxVertex const& vertex);
  /// An oriented edge is a view of its edge element: it is converted on every
  /// call and never kept (its element is).
  EdgePtr getEdge(resource::topology::KxEdge const& edge);

  /// The loop as a closed wire through its point objects in order; the edge
  /// between two point objects is the same kernel edge for every loop that
  /// runs through them, reversed for a loop that runs the other way. A point
  /// object repeated next to itself (also last next to first) is passed over
  /// and an entry holding no point is left out. A null wire, with a report,
  /// for fewer than three entries or fewer than two distinct point objects; a
  /// null wire when the kernel cannot close it.
  TopoDS_Wire getWire(resource::topology::KxPolyLoop const& loop);

private:
  using Point = std::shared_ptr<resource::geometry::KxCartesianPoint const>;

  TopoDS_Vertex getPointVertex(Point const& point);
  /// The edge from the point with the smaller address to the other.
  TopoDS_Edge getPointPairEdge(Point const& first, Point const& second);

  /// Entries by object address; each keeps its object (when a shared owner
  /// holds it) so that the address cannot be reused while the cache lives.
  template <typename Value>
  using Cache = std::unordered_map<KxBase const*, std::pair<std::shared_ptr<KxBase const>, Value>>;

  template <typename Value, typename Object, typename Convert>
  static Value lookUp(Cache<Value>& cache, Object const& object, Convert convert);

  Cache<SurfacePtr> m_surfaces;
  Cache<CurvePtr> m_curves;
  Cache<CurvePtr> m_profileCurves;
  Cache<VertexPtr> m_vertices;
  std::unordered_map<resource::geometry::KxCartesianPoint const*, std::pair<Point, TopoDS_Vertex>> m_pointVertices;
  std::map<std::pair<resource::geometry::KxCartesianPoint const*, resource::geometry::KxCartesianPoint const*>, TopoDS_Edge>
      m_pointPairEdges;
  Cache<EdgePtr> m_edges;
};

/// A closed polygonal wire through the points in order, back from the last to
/// the first; a null wire below two points or when the kernel refuses.
TopoDS_Wire getClosedWireFromPoints(std::vector<zol::math::_3d::Point> const& points);

// Runs `construction` once. T is a shape type (TopoDS_Shape, TopoDS_Solid, ...):
// the result is the constructed shape when it is not null, else a
// default-constructed T. Only Standard_Failure and its descendants are caught;
// any other exception, std::bad_function_call for an empty construction
// included, reaches the caller unchanged.
template <typename T>
T tryOpenCascadeConstruction(std::function<T()> construction, std::string const& failureMessage,
                             std::string const& nullMessage) {
  auto report = [](std::string const& message) { reports::report(reports::opencascade::construction, message); };

  T shape;
  {
    // The construction often captures kernel builders that hold much memory;
    // taking it into this scope frees them before we return, whatever the path.
    std::function<T()> call;
    call.swap(construction);
    try {
      shape = call();
    } catch (Standard_Failure const&) {
      report(failureMessage);
      return T();
    }
  }
  if (shape.IsNull()) {
    report(nullMessage);
    return T();
  }
  return shape;
}

/// The axis system of a placement matrix: its origin, z axis and x axis, the
/// kernel making x perpendicular to z. A mirroring matrix gives a left-handed
/// system (y reversed), so that the mirror is kept. A zero axis, or an x axis
/// along z, makes the kernel throw.
inline gp_Ax3 createGpAx3(zol::math::_3d::Matrix const& placement) {
  auto const origin = placement.origin();
  auto const z = placement.zAxis();
  auto const x = placement.xAxis();
  gp_Ax3 axes(gp_Pnt(origin.x, origin.y, origin.z), gp_Dir(z.x, z.y, z.z), gp_Dir(x.x, x.y, x.z));
  if (placement.isMirror()) axes.YReverse();
  return axes;
}

/// The right-handed axis system of a placement matrix, as createGpAx3 builds
/// it. A mirroring matrix has none: std::invalid_argument, which a guarded
/// construction does not catch.
inline gp_Ax2 createGpAx2(zol::math::_3d::Matrix const& placement) {
  if (placement.isMirror())
    throw std::invalid_argument("incoming placement is mirror: Open Cascade gp_Ax2 does not allow for mirroring");
  auto const origin = placement.origin();
  auto const z = placement.zAxis();
  auto const x = placement.xAxis();
  return gp_Ax2(gp_Pnt(origin.x, origin.y, origin.z), gp_Dir(z.x, z.y, z.z), gp_Dir(x.x, x.y, x.z));
}

/// Moves a shape built in the local coordinates of `placement` into the frame
/// of that matrix (a boundary wire into the plane it bounds, say). The
/// identity leaves the shape's location untouched. A matrix or location that
/// the kernel refuses is reported and the shape stays where it was.
inline void transformOpenCascadeShape(TopoDS_Shape& shape, zol::math::_3d::Matrix const& placement) {
  if (placement.isIdentity()) return;
  // SetTransformation maps global coordinates into the axis system; its
  // inverse takes the shape's local coordinates out into the global frame.
  try {
    // A degenerate matrix (a zero axis, x along z) makes building the axis
    // system throw; Move checks the location before it changes anything.
    gp_Trsf toGlobal;
    toGlobal.SetTransformation(createGpAx3(placement));
    toGlobal.Invert();
    shape.Move(TopLoc_Location(toGlobal));
  } catch (Standard_Failure const&) {
    reports::report(reports::opencascade::shapeNotMoved);
  }
}

}  // namespace zol::kx
