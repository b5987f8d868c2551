/*
 * Converts model curves, surfaces, vertices, edges and polygon loops into kernel objects and
 * shares them by the address of the model object. Most getters go through lookUp, which runs the
 * object's own conversion and hands it this memoizer, so nested parts land in the same caches.
 * Polygon loops take another path: getWire asks getPointPairEdge for its edges, which asks
 * getPointVertex for their ends; the wire itself is not kept. Sharing goes by object, not by
 * coordinates, so two point objects at one place give two vertices.
 */
#include "Resource/Geometry/KxShapeMemoizer.h"

#include <functional>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepLib_MakeWire.hxx>
#include <TopoDS.hxx>

#include "KxItemWalk.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxSurface.h"
#include "Resource/Profile/KxProfileDef.h"
#include "Resource/Topology/KxEdge.h"
#include "Resource/Topology/KxOrientedEdge.h"
#include "Resource/Topology/KxPolyLoop.h"
#include "Resource/Topology/KxVertex.h"

namespace zol::kx {

template <typename Value, typename Object, typename Convert>
Value ocMemoizer::lookUp(Cache<Value>& cache, Object const& object, Convert convert) {
  auto const found = cache.find(&object);
  // A hit may be an empty value from an earlier failed conversion; it is returned as it is.
  if (found != cache.end()) return found->second.second;
  // The conversion may ask for other objects meanwhile; this entry is added
  // after it, under the address looked up before. An object that leads back
  // to itself is left out of its own conversion.
  ItemWalk const walk(object, "kernel geometry");
  // The empty value for an object already being converted is not stored, otherwise the outer
  // conversion's emplace would find the key taken and its result would be lost to later calls.
  if (!walk) return Value{};
  Value value = convert();
  cache.emplace(&object, std::make_pair(object.weak_from_this().lock(), value));
  return value;
}

ocMemoizer::CurvePtr ocMemoizer::getCurve(resource::geometry::KxCurve const& curve) {
  return lookUp(m_curves, curve, [&] { return curve.ocCurve(*this); });
}

ocMemoizer::CurvePtr ocMemoizer::getCurve(resource::profile::KxProfileDef const& profile) {
  return lookUp(m_profileCurves, profile, [&] { return profile.ocCurve(*this); });
}

ocMemoizer::SurfacePtr ocMemoizer::getSurface(resource::geometry::KxSurface const& surface) {
  return lookUp(m_surfaces, surface, [&] { return surface.ocSurface(*this); });
}

ocMemoizer::VertexPtr ocMemoizer::getVertex(resource::topology::KxVertex const& vertex) {
  return lookUp(m_vertices, vertex, [&] { return vertex.ocVertex(*this); });
}

ocMemoizer::EdgePtr ocMemoizer::getEdge(resource::topology::KxEdge const& edge) {
  if (edge.sortIndexFirst() == resource::topology::KxOrientedEdge::classIndexFirst) {
    // Not kept: an oriented edge is its edge element turned, built anew each time.
    ItemWalk const walk(edge, "kernel geometry");
    if (!walk) return nullptr;
    return edge.ocEdge(*this);
  }
  return lookUp(m_edges, edge, [&] { return edge.ocEdge(*this); });
}

TopoDS_Vertex ocMemoizer::getPointVertex(Point const& point) {
  auto const found = m_pointVertices.find(point.get());
  if (found != m_pointVertices.end()) return found->second.second;
  auto const at = point->getPoint();
  TopoDS_Vertex const vertex = BRepBuilderAPI_MakeVertex(gp_Pnt(at.x, at.y, at.z)).Vertex();
  m_pointVertices.emplace(point.get(), std::make_pair(point, vertex));
  return vertex;
}

// The key is ordered, so callers must pass the smaller address first; a swapped pair would build a
// second edge that sewing does not see as shared.
TopoDS_Edge ocMemoizer::getPointPairEdge(Point const& first, Point const& second) {
  auto const key = std::make_pair(first.get(), second.get());
  auto const found = m_pointPairEdges.find(key);
  if (found != m_pointPairEdges.end()) return found->second;
  TopoDS_Edge const edge = BRepBuilderAPI_MakeEdge(getPointVertex(first), getPointVertex(second)).Edge();
  m_pointPairEdges.emplace(key, edge);
  return edge;
}

TopoDS_Wire ocMemoizer::getWire(resource::topology::KxPolyLoop const& loop) {
  auto const& polygon = loop.Polygon();
  // Counts raw entries, repeats and empty ones included: A, A, B passes here and goes on with two
  // points.
  if (polygon.size() < 3) {
    reports::report(reports::opencascade::loopTooFewPoints);
    return {};
  }
  // The point objects in order, each one that repeats its predecessor passed over.
  std::vector<Point> points;
  for (auto const& entry : polygon)
    if (entry && (points.empty() || points.back() != entry)) points.push_back(entry);
  while (points.size() > 1 && points.back() == points.front()) points.pop_back();
  if (points.size() < 2) {
    reports::report(reports::opencascade::loopTooFewUniquePoints);
    return {};
  }

  BRepLib_MakeWire wire;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point const& from = points[i];
    // The modulo closes the loop: with four points, i = 3 runs from points[3] back to points[0].
    Point const& to = points[(i + 1) % points.size()];
    // std::less orders unrelated pointers consistently, which the built-in comparison does not
    // promise. One loop running P to Q and its neighbour running Q to P thus reach the same edge,
    // one of them reversed.
    bool const forward = std::less<>()(from.get(), to.get());
    TopoDS_Edge edge = forward ? getPointPairEdge(from, to) : getPointPairEdge(to, from);
    if (!forward) edge = TopoDS::Edge(edge.Reversed());
    wire.Add(edge);
  }
  return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

}  // namespace zol::kx
