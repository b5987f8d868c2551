#include "GeometryKernel/ResultMending.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Iterator.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/WritableCopy.h"

namespace zol::kx::geometrykernel {

namespace {

/// How far past what a part holds its tolerance is set: the checker's own
/// measure of the same distance may differ from the healing's in its last
/// digits.
double withSlack(double distance) { return distance * (1.0 + 1e-4) + 1e-12; }

/// How far the vertex lies from the points of the edge's stored curves at
/// its parameter (its line and its curves on surfaces), as the checker
/// measures a vertex on its edge; 0 where the edge stores no curve.
double vertexOffEdge(TopoDS_Vertex const& vertex, TopoDS_Edge const& edge) {
  gp_Pnt const point = BRep_Tool::Pnt(vertex);
  double const t = BRep_Tool::Parameter(vertex, edge);
  double farthest = 0.0;
  auto const& tedge = static_cast<BRep_TEdge const&>(*edge.TShape());
  for (BRep_ListIteratorOfListOfCurveRepresentation curve(tedge.Curves()); curve.More(); curve.Next()) {
    Handle(BRep_CurveRepresentation) const& one = curve.Value();
    gp_Trsf const placed = (edge.Location() * one->Location()).Transformation();
    if (one->IsCurve3D()) {
      if (one->Curve3D().IsNull()) continue;
      farthest = std::max(farthest, one->Curve3D()->Value(t).Transformed(placed).Distance(point));
    } else if (one->IsCurveOnSurface()) {
      Handle(Geom_Surface) const& surface = one->Surface();
      for (Handle(Geom2d_Curve) const& onSurface : {one->PCurve(), one->IsCurveOnClosedSurface()
                                                                       ? one->PCurve2()
                                                                       : Handle(Geom2d_Curve)()}) {
        if (onSurface.IsNull() || surface.IsNull()) continue;
        gp_Pnt2d const uv = onSurface->Value(t);
        farthest = std::max(farthest, surface->Value(uv.X(), uv.Y()).Transformed(placed).Distance(point));
      }
    }
  }
  return farthest;
}

std::optional<MendedResult> mendedUnguarded(TopoDS_Shape const& result, double toleranceBound,
                                            SparedFace const& spared);

}  // namespace

std::optional<MendedResult> mendedTolerances(TopoDS_Shape const& result, double toleranceBound,
                                             SparedFace const& spared) {
  // What the kernel's healing fails to measure is not mended: the result
  // stays refused as it was (a passed deadline goes on to the operation).
  try {
    return mendedUnguarded(result, toleranceBound, spared);
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

namespace {

std::optional<MendedResult> mendedUnguarded(TopoDS_Shape const& result, double toleranceBound,
                                            SparedFace const& spared) {
  if (result.IsNull()) return std::nullopt;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(result, TopAbs_FACE, faces);
  auto const faceCount = static_cast<std::size_t>(faces.Extent());
  // The faces that hold each edge and vertex, by the part itself, to find
  // the spared faces a widened part lies in: a face whose part changed is
  // no longer the operand's as it was, and is measured in its turn.
  // The faces that hold a part whose tolerance lies above the bound (or are
  // such a part) are measured whether spared or not: the tolerance is set
  // to what the part holds, which every face it lies in must be read for.
  std::unordered_map<TopoDS_TShape const*, std::vector<std::size_t>> holders;
  std::vector<bool> holdsLoose(faceCount + 1, false);
  auto const loose = [&](double tolerance) { return !(tolerance <= toleranceBound); };
  for (std::size_t i = 1; i <= faceCount; ++i) {
    TopoDS_Face const& face = TopoDS::Face(faces(static_cast<int>(i)));
    holdsLoose[i] = loose(BRep_Tool::Tolerance(face));
    for (TopExp_Explorer part(face, TopAbs_EDGE); part.More(); part.Next()) {
      walkStep();
      holders[part.Current().TShape().get()].push_back(i);
      holdsLoose[i] = holdsLoose[i] || loose(BRep_Tool::Tolerance(TopoDS::Edge(part.Current())));
      for (TopoDS_Iterator vertex(part.Current(), false, false); vertex.More(); vertex.Next()) {
        holders[vertex.Value().TShape().get()].push_back(i);
        if (vertex.Value().ShapeType() == TopAbs_VERTEX)
          holdsLoose[i] = holdsLoose[i] || loose(BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Value())));
      }
    }
  }
  // What each edge needs on the faces measured, how far each vertex lies off
  // each edge of those faces that holds it, all read on the result as it is
  // (which is never written into), and the parts by themselves.
  std::unordered_map<TopoDS_TShape const*, double> edgeNeeds;
  struct VertexOff {
    TopoDS_TShape const* vertex;
    TopoDS_TShape const* edge;
    double distance;
  };
  std::vector<VertexOff> verticesOff;
  std::unordered_map<TopoDS_TShape const*, TopoDS_Shape> parts;
  std::vector<bool> measured(faceCount + 1, false);
  std::vector<std::size_t> toMeasure;
  for (std::size_t i = 1; i <= faceCount; ++i)
    if (holdsLoose[i] || !spared || !spared(faces(static_cast<int>(i)))) measured[i] = true, toMeasure.push_back(i);
  ShapeAnalysis_Edge analysis;
  // Measures a face's edges and vertices; false where an edge is one that
  // widening does not mend.
  auto const measure = [&](TopoDS_Face const& face) {
    for (TopExp_Explorer part(face, TopAbs_EDGE); part.More(); part.Next()) {
      walkStep();
      TopoDS_Edge const& edge = TopoDS::Edge(part.Current());
      if (BRep_Tool::Degenerated(edge)) continue;
      // An edge not marked as walking its curves alike the checker refuses
      // whatever its tolerance.
      if (!BRep_Tool::SameParameter(edge) || !BRep_Tool::SameRange(edge)) return false;
      double deviation = 0.0;
      analysis.CheckSameParameter(edge, face, deviation);
      if (!std::isfinite(deviation)) return false;
      TopoDS_TShape const* const key = edge.TShape().get();
      auto const [entry, first] = edgeNeeds.emplace(key, deviation);
      if (!first) {
        entry->second = std::max(entry->second, deviation);
        continue;
      }
      parts.emplace(key, edge);
      // The vertices once for each edge: the checker holds them to every
      // curve the edge stores, whichever face it is looked at in.
      for (TopoDS_Iterator vertex(edge, false, true); vertex.More(); vertex.Next()) {
        if (vertex.Value().ShapeType() != TopAbs_VERTEX) continue;
        TopAbs_Orientation const orientation = vertex.Value().Orientation();
        if (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) continue;
        TopoDS_Vertex const& placed = TopoDS::Vertex(vertex.Value());
        // The copy below keeps a vertex's point alone, not where it lies on
        // curves and surfaces: a vertex that holds those is left as it is.
        if (!static_cast<BRep_TVertex const&>(*placed.TShape()).Points().IsEmpty()) return false;
        double const distance = vertexOffEdge(placed, edge);
        if (!std::isfinite(distance)) return false;
        verticesOff.push_back({placed.TShape().get(), key, distance});
        parts.emplace(placed.TShape().get(), placed);
      }
    }
    return true;
  };
  // The edges whose tolerances do not cover how far their curves lie apart,
  // then the vertices farther off an edge than the larger of the edge's
  // tolerance (as widened) and their own, as the checker takes them; each
  // widened part's spared faces measured in turn, until no face is added
  // (each face is measured once, and each round widens a part more).
  std::unordered_map<TopoDS_TShape const*, double> widened;
  auto const edgeTolerance = [&](TopoDS_TShape const* edge) {
    auto const set = widened.find(edge);
    return set != widened.end() ? set->second : BRep_Tool::Tolerance(TopoDS::Edge(parts.at(edge)));
  };
  while (!toMeasure.empty()) {
    for (std::size_t const i : toMeasure)
      if (!measure(TopoDS::Face(faces(static_cast<int>(i))))) return std::nullopt;
    toMeasure.clear();
    widened.clear();
    for (auto const& [edge, distance] : edgeNeeds) {
      walkStep();
      double const current = BRep_Tool::Tolerance(TopoDS::Edge(parts.at(edge)));
      double tolerance = withSlack(distance);
      if (loose(current)) {
        // Set to what the edge holds, and no less than the tolerance of a
        // face that holds it (a face above the bound is set below its edges).
        tolerance = std::max(tolerance, Precision::Confusion());
        for (std::size_t const i : holders.at(edge)) {
          double const faceTolerance = BRep_Tool::Tolerance(TopoDS::Face(faces(static_cast<int>(i))));
          if (!loose(faceTolerance)) tolerance = std::max(tolerance, faceTolerance);
        }
      } else if (distance <= current) {
        continue;
      }
      if (loose(tolerance)) return std::nullopt;
      widened.emplace(edge, tolerance);
    }
    // A vertex above the bound is set to the farthest it lies off its
    // edges, and no less than their tolerances as set, which the kernel's
    // operations take for granted; any other to cover what it lies off.
    std::unordered_map<TopoDS_TShape const*, double> vertexNeeds;
    for (auto const& [vertex, edge, distance] : verticesOff) {
      walkStep();
      double const own = BRep_Tool::Tolerance(TopoDS::Vertex(parts.at(vertex)));
      double const alongEdge = edgeTolerance(edge);
      if (loose(own)) {
        double& most = vertexNeeds[vertex];
        most = std::max({most, withSlack(distance), alongEdge, Precision::Confusion()});
        continue;
      }
      if (distance <= std::max(alongEdge, own)) continue;
      double& most = vertexNeeds[vertex];
      most = std::max(most, withSlack(distance));
    }
    for (auto const& [vertex, tolerance] : vertexNeeds) {
      if (loose(tolerance)) return std::nullopt;
      widened.emplace(vertex, tolerance);
    }
    for (auto const& [part, tolerance] : widened)
      if (auto const held = holders.find(part); held != holders.end())
        for (std::size_t const i : held->second)
          if (!measured[i]) measured[i] = true, toMeasure.push_back(i);
  }
  // A face's tolerance bounds its edges' and vertices' from below: one above
  // the bound is set to the least of its edges' as set.
  for (std::size_t i = 1; i <= faceCount; ++i) {
    TopoDS_Face const& face = TopoDS::Face(faces(static_cast<int>(i)));
    if (!loose(BRep_Tool::Tolerance(face))) continue;
    double least = toleranceBound;
    for (TopExp_Explorer part(face, TopAbs_EDGE); part.More(); part.Next()) {
      walkStep();
      TopoDS_TShape const* const edge = part.Current().TShape().get();
      if (parts.count(edge) != 0) least = std::min(least, edgeTolerance(edge));
    }
    parts.emplace(face.TShape().get(), face);
    widened.emplace(face.TShape().get(), least);
  }
  if (widened.empty()) return std::nullopt;
  // The copy, whose parts are the result's own no longer: the kernel's
  // result may hold the operands' edges and vertices as they were given.
  MendedResult mended;
  WritableCopies copies;
  try {
    mended.shape = copies(result);
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  // Set as the tolerance itself, not through the builder's updates, which
  // only ever widen an edge's or a vertex's.
  for (auto const& [part, tolerance] : widened) {
    walkStep();
    auto* const copy = const_cast<TopoDS_TShape*>(copies.copyOf(part));
    switch (parts.at(part).ShapeType()) {
      case TopAbs_FACE: static_cast<BRep_TFace*>(copy)->Tolerance(tolerance); break;
      case TopAbs_EDGE: static_cast<BRep_TEdge*>(copy)->Tolerance(tolerance); break;
      default: static_cast<BRep_TVertex*>(copy)->Tolerance(tolerance); break;
    }
    copy->Modified(true);
  }
  mended.widened = static_cast<int>(widened.size());
  // The faces spared before whose parts all kept their tolerances are
  // spared again; the rest the checks look at as they looked at the
  // result's.
  for (std::size_t i = 1; i <= faceCount; ++i) {
    if (measured[i]) continue;
    TopoDS_Shape copy = faces(static_cast<int>(i));
    copy.TShape(const_cast<TopoDS_TShape*>(copies.copyOf(copy.TShape().get())));
    mended.spared.Add(copy);
  }
  return mended;
}

}  // namespace

}  // namespace zol::kx::geometrykernel
