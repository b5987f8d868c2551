#pragma once
// The cache through which one conversion of model objects into kernel shapes
// builds each kernel object once.

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include <Standard_Handle.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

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

}  // namespace zol::kx
