// The faces of each group as the kernel is to meet them: neighbours in one
// plane merged into one face in the plane fitted through them, and corners
// where an outline runs straight on between the same two faces dropped.
#include "GeometryKernel/JoinerOutlines.h"

#include <algorithm>
#include <array>
#include <optional>

#include <gp_Vec.hxx>

#include "GeometryKernel/PointTolerance.h"

namespace zol::kx::geometrykernel::joining {

namespace {

using planar::cellsAlong;
using planar::Flat;
using planar::PlaneCoordinates;

/// The distance from `p` to the segment from `a` to `b`, in space.
double segmentDistance(Point const& p, Point const& a, Point const& b) {
  gp_Vec const along(b.x - a.x, b.y - a.y, b.z - a.z), to(p.x - a.x, p.y - a.y, p.z - a.z);
  double const length2 = along.SquareMagnitude();
  double const t = length2 > 0.0 ? std::clamp(to.Dot(along) / length2, 0.0, 1.0) : 0.0;
  return (to - along * t).Magnitude();
}

/// Whether a counter-clockwise loop turns left or runs straight on at every
/// corner, within `tolerance` of the line through its neighbours.
bool convex(std::vector<Flat> const& loop, double tolerance) {
  std::size_t const n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    Flat const& a = loop[(i + n - 1) % n];
    Flat const& b = loop[i];
    Flat const& c = loop[(i + 1) % n];
    // Twice the area of the corner's triangle over its base: how far the
    // corner lies right of the line from its neighbour to its neighbour.
    double const base = std::hypot(c[0] - a[0], c[1] - a[1]);
    if (cross(a, b, c) < -tolerance * base) return false;
  }
  return true;
}

/// Whether two segments of the loops that are not neighbours along one loop
/// meet (cross, touch or overlap). Segments are found through a grid of cells
/// about as wide as a segment is long; past a bound of work linear in the
/// segments the answer is yes, so that a caller keeps what it had.
bool loopsMeet(std::vector<std::vector<Flat>> const& loops) {
  struct Segment {
    Flat a, b;
    std::uint32_t loop, index;
  };
  std::vector<Segment> segments;
  double total = 0.0;
  for (std::uint32_t l = 0; l < loops.size(); ++l)
    for (std::uint32_t i = 0; i < loops[l].size(); ++i) {
      Flat const& a = loops[l][i];
      Flat const& b = loops[l][(i + 1) % loops[l].size()];
      segments.push_back({a, b, l, i});
      total += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
  if (segments.size() < 4) return false;
  double const cell = total / static_cast<double>(segments.size());
  if (!(cell > 0.0) || !std::isfinite(cell)) return true;
  auto const neighbours = [&](Segment const& s, Segment const& t) {
    if (s.loop != t.loop) return false;
    auto const n = static_cast<std::uint32_t>(loops[s.loop].size());
    return s.index == t.index || (s.index + 1) % n == t.index || (t.index + 1) % n == s.index;
  };
  auto const meet = [](Segment const& s, Segment const& t) {
    for (std::size_t k = 0; k < 2; ++k)
      if (std::max(s.a[k], s.b[k]) < std::min(t.a[k], t.b[k]) || std::max(t.a[k], t.b[k]) < std::min(s.a[k], s.b[k]))
        return false;
    double const o1 = cross(s.a, s.b, t.a), o2 = cross(s.a, s.b, t.b);
    double const o3 = cross(t.a, t.b, s.a), o4 = cross(t.a, t.b, s.b);
    auto const straddle = [](double p, double q) { return p == 0.0 || q == 0.0 || (p > 0.0) != (q > 0.0); };
    return straddle(o1, o2) && straddle(o3, o4);
  };
  PointGrid grid;
  // A jagged outline (a polygon whose corners alternate in and out) crowds
  // a few dozen segments about each one: the bound leaves room for that.
  std::int64_t budget = 256 * static_cast<std::int64_t>(segments.size()) + 10'000;
  std::vector<GridCell> cells;
  for (std::uint32_t s = 0; s < segments.size(); ++s) {
    cells.clear();
    cellsAlong<2>(segments[s].a, segments[s].b, cell, 0.0, [&](GridCell const& c) {
      cells.push_back(c);
      return --budget >= 0;
    });
    if (budget < 0) return true;
    for (GridCell const& c : cells) {
      auto& inCell = grid[c];
      for (std::uint32_t const t : inCell) {
        if (--budget < 0) return true;
        if (!neighbours(segments[s], segments[t]) && meet(segments[s], segments[t])) return true;
      }
      inCell.push_back(s);
    }
  }
  return false;
}

/// Face `f` turned as `turned` says.
Face oriented(Mesh const& mesh, std::uint32_t f, std::vector<bool> const& turned) {
  Face face = mesh.faces[f];
  if (turned[f]) {
    // A right-handed frame about the other side: a plane's normal is its
    // X cross Y, which a frame turned in Z alone would keep.
    face.plane = gp_Ax3(face.plane.Location(), face.plane.Direction().Reversed());
    for (auto& loop : face.loops) std::reverse(loop.begin(), loop.end());
  }
  return face;
}

/// The loops bounding a region of faces in one plane facing `normal`: none
/// when the region touches itself at a corner, has no single outer loop or
/// its outline meets itself.
std::optional<std::vector<Loop>> regionBoundary(Mesh const& mesh, std::vector<std::uint32_t> const& region,
                                                std::vector<std::uint32_t> const& regionOf, std::uint32_t id,
                                                std::vector<bool> const& turned, gp_Dir const& normal) {
  // The edges of the region's faces that no other face of the region runs
  // along, each in the direction the region's side gives it.
  std::unordered_map<std::uint32_t, std::uint32_t> next;
  for (std::uint32_t const f : region)
    for (auto const& loop : mesh.faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        std::uint32_t a = loop[i], b = loop[(i + 1) % loop.size()];
        std::uint32_t const other = mesh.across(f, a, b);
        if (other != none && regionOf[other] == id) continue;
        if (turned[f]) std::swap(a, b);
        if (!next.emplace(a, b).second) return std::nullopt;  // the region touches itself at a
      }
  auto boundary = mesh.loopsRound(std::move(next), normal);
  if (!boundary) return std::nullopt;
  std::vector<Loop> const& loops = *boundary;
  PlaneCoordinates const flat(gp_Ax3(mesh.faces[region.front()].plane.Location(), normal));
  std::vector<std::vector<Flat>> flatLoops;
  for (auto const& loop : loops) {
    auto& f = flatLoops.emplace_back();
    for (std::uint32_t const c : loop) f.push_back(flat(mesh.point(c)));
  }
  // An outline that crosses itself (the fan of a star polygon) bounds no face.
  if (loopsMeet(flatLoops)) return std::nullopt;
  return boundary;
}

/// The faces of a group, neighbours in one plane made one face: each as
/// loops and plane, facing outwards of the group as turned.
/// `regionOf` holds a region number for every face, none for none yet.
std::vector<Face> mergedFaces(Mesh const& mesh, Group const& group, std::vector<bool> const& turned,
                              std::vector<std::uint32_t>& regionOf, std::uint32_t& regions) {
  std::vector<Face> merged;
  auto const facing = [&](std::uint32_t f) {
    gp_Dir d = mesh.faces[f].plane.Direction();
    if (turned[f]) d.Reverse();
    return d;
  };
  // The faces reached from the region's first through neighbours facing its
  // way, their normals within 60 degrees of its normal as the one rule of
  // faces in one plane has them, that `inPlane(face, plane fitted so far)`
  // takes. Measured against the first face too: the plane fitted through a
  // narrow face (a thin slab's side) and a wide one standing across it is
  // the wide one's, which would take it.
  std::vector<std::uint32_t> region;
  auto const grow = [&](std::uint32_t id, auto&& inPlane) {
    for (std::size_t k = 0; k < region.size(); ++k) {
      std::uint32_t const f = region[k];
      for (auto const& loop : mesh.faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const other = mesh.across(f, loop[i], loop[(i + 1) % loop.size()]);
          if (other == none || regionOf[other] != none) continue;
          if (facing(other).Dot(facing(region.front())) < Mesh::inPlaneCosine) continue;
          if (!inPlane(other)) continue;
          regionOf[other] = id;
          region.push_back(other);
        }
    }
  };
  for (std::uint32_t const seed : group.faces) {
    if (regionOf[seed] != none) continue;
    std::uint32_t const id = regions++;
    gp_Dir const normal = facing(seed);
    region.assign({seed});
    regionOf[seed] = id;
    // Each face measured against the plane fitted through the region and
    // it: rounding tilts a plane through many faces less than one through a
    // narrow face's corners, so faces in one plane are one face however the
    // mesh was placed.
    PlaneFit fit(mesh, seed);
    grow(id, [&](std::uint32_t other) {
      if (!mesh.inPlane(mesh.faces[other].loops, mesh.faces[other].plane.Direction(), fit.plane(other))) return false;
      fit.add(other);
      return true;
    });
    // A region that bent along a curved surface, its plane following it,
    // leaves faces off the plane fitted through all of it: it grows again
    // from its first face's plane alone.
    gp_Ax3 const fitted = fit.plane();
    bool const flat = region.size() == 1 || std::all_of(region.begin(), region.end(), [&](std::uint32_t f) {
                        return mesh.onPlane(mesh.faces[f].loops, fitted);
                      });
    if (!flat) {
      for (std::size_t k = 1; k < region.size(); ++k) regionOf[region[k]] = none;
      region.resize(1);
      gp_Ax3 const& plane = mesh.faces[seed].plane;
      grow(id, [&](std::uint32_t other) {
        return mesh.inPlane(mesh.faces[other].loops, mesh.faces[other].plane.Direction(), plane);
      });
    }
    std::optional<std::vector<Loop>> boundary;
    if (region.size() > 1) boundary = regionBoundary(mesh, region, regionOf, id, turned, normal);
    if (boundary) {
      gp_Ax3 axes = flat ? fitted : mesh.fittedPlane(region);
      if (axes.Direction().Dot(normal) < 0.0) axes = gp_Ax3(axes.Location(), axes.Direction().Reversed());
      merged.push_back({std::move(*boundary), axes, 1, region});
    } else {
      // One face, or a region the faces of which cannot be made one: each stays.
      for (std::uint32_t const f : region) merged.push_back(oriented(mesh, f, turned));
    }
  }
  return merged;
}

/// The corners at which the faces' outlines run straight on between the
/// same two faces, to be dropped from both of them.
std::vector<bool> straightCorners(Mesh const& mesh, std::vector<std::vector<Face>> const& faces) {
  // Each vertex's neighbours along the faces' outlines (up to three: more is
  // as many).
  struct Links {
    std::array<std::uint32_t, 2> to{none, none};
    std::uint8_t count = 0;
  };
  std::vector<Links> links(mesh.points.size());
  auto const link = [&](std::uint32_t v, std::uint32_t w) {
    Links& l = links[v];
    if (l.to[0] == w || l.to[1] == w || l.count == 3) return;
    if (l.count < 2) l.to[l.count] = w;
    ++l.count;
  };
  for (auto const& group : faces)
    for (auto const& face : group)
      for (auto const& loop : face.loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          link(a, b);
          link(b, a);
        }
  // A corner with two neighbours lies on the two edges to them alone, so
  // the same faces run along both: where it lies on the line between its
  // neighbours, the faces run straight on through it.
  std::vector<bool> straight(mesh.points.size(), false);
  bool any = false;
  for (std::uint32_t v = 0; v < links.size(); ++v) {
    Links const& l = links[v];
    if (l.count != 2) continue;
    straight[v] = segmentDistance(mesh.point(v), mesh.point(l.to[0]), mesh.point(l.to[1])) <= mesh.tolerance;
    any = any || straight[v];
  }
  std::vector<bool> dropped(mesh.points.size(), false);
  if (!any) return dropped;
  // Each run of such corners between two corners that stay is straightened
  // as far as the tolerance allows: the corner farthest from the line
  // between the run's ends stays where it lies beyond the tolerance, and
  // each half is looked at again.
  std::vector<bool> seen(mesh.points.size(), false);
  std::vector<std::uint32_t> run;
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  for (std::uint32_t v = 0; v < links.size(); ++v) {
    if (!straight[v] || seen[v]) continue;
    // Out to one end of the run.
    std::uint32_t previous = v, at = links[v].to[0];
    while (straight[at] && at != v) {
      std::uint32_t const next = links[at].to[0] == previous ? links[at].to[1] : links[at].to[0];
      previous = at;
      at = next;
    }
    if (at == v) {
      // A loop of straight corners only: a degenerate outline, left as it is.
      for (std::uint32_t c = v; !seen[c]; c = links[c].to[seen[links[c].to[0]] ? 1 : 0]) seen[c] = true;
      continue;
    }
    run.assign({at});
    for (std::uint32_t c = previous, from = at; straight[c];) {
      run.push_back(c);
      seen[c] = true;
      std::uint32_t const next = links[c].to[0] == from ? links[c].to[1] : links[c].to[0];
      from = c;
      c = next;
      if (!straight[c]) run.push_back(c);
    }
    // From the end with the lower number, so that the outcome does not
    // depend on where the run was entered.
    if (run.back() < run.front()) std::reverse(run.begin(), run.end());
    for (std::size_t k = 1; k + 1 < run.size(); ++k) dropped[run[k]] = true;
    pieces.assign({{0, run.size() - 1}});
    while (!pieces.empty()) {
      auto const [first, last] = pieces.back();
      pieces.pop_back();
      double farthest = 0.0;
      std::size_t at = first;
      for (std::size_t k = first + 1; k < last; ++k) {
        double const d = segmentDistance(mesh.point(run[k]), mesh.point(run[first]), mesh.point(run[last]));
        if (d > farthest) farthest = d, at = k;
      }
      if (!(farthest > mesh.tolerance)) continue;
      dropped[run[at]] = false;
      pieces.emplace_back(first, at);
      pieces.emplace_back(at, last);
    }
  }
  return dropped;
}

/// Gives back their polygons to merged faces whose outline keeps more
/// corners than the kernel's mesher takes at once where it turns both ways
/// or has holes; true when any did.
bool keepLargeBentRegions(Mesh const& mesh, std::vector<std::vector<Face>>& faces, std::vector<bool> const& dropped,
                          std::vector<bool> const& turned) {
  // The kernel's mesher takes time and memory that grow faster than the
  // corners of an outline that turns both ways (a jagged 20,000-gon: 130 s
  // and 5 GB), while a convex one of as many corners, or the polygons a
  // large jagged region is made of, it meshes at once: such a region keeps
  // its polygons. Its corners are those left where it runs straight on.
  constexpr std::size_t largestBentOutline = 4096;
  auto const bent = [&](Face const& face) {
    if (face.members.empty()) return false;  // a polygon as given
    std::size_t corners = 0;
    for (auto const& loop : face.loops)
      corners += static_cast<std::size_t>(
          std::count_if(loop.begin(), loop.end(), [&](std::uint32_t c) { return !dropped[c]; }));
    if (corners <= largestBentOutline) return false;
    if (face.loops.size() > 1) return true;
    PlaneCoordinates const flat(face.plane);
    std::vector<Flat> outline;
    for (std::uint32_t const c : face.loops.front())
      if (!dropped[c]) outline.push_back(flat(mesh.point(c)));
    return !convex(outline, mesh.tolerance);
  };
  bool any = false;
  for (auto& group : faces) {
    if (std::none_of(group.begin(), group.end(), bent)) continue;
    std::vector<Face> kept;
    for (auto& face : group) {
      if (!bent(face)) {
        kept.push_back(std::move(face));
        continue;
      }
      for (std::uint32_t const f : face.members) kept.push_back(oriented(mesh, f, turned));
    }
    group = std::move(kept);
    any = true;
  }
  return any;
}

void dropCorners(std::vector<std::vector<Face>>& faces, std::vector<bool> const& dropped) {
  for (auto& group : faces)
    for (auto& face : group)
      for (auto& loop : face.loops) std::erase_if(loop, [&](std::uint32_t c) { return dropped[c]; });
}

}  // namespace

std::vector<std::vector<Face>> outlines(Mesh const& mesh, std::vector<Group> const& groups,
                                        std::vector<bool> const& turned) {
  std::vector<std::vector<Face>> faces(groups.size());
  std::vector<std::uint32_t> regionOf(mesh.faces.size(), none);
  std::uint32_t regions = 0;
  for (std::uint32_t g = 0; g < groups.size(); ++g) faces[g] = mergedFaces(mesh, groups[g], turned, regionOf, regions);
  std::vector<bool> dropped = straightCorners(mesh, faces);
  if (keepLargeBentRegions(mesh, faces, dropped, turned)) dropped = straightCorners(mesh, faces);
  dropCorners(faces, dropped);
  return faces;
}

}  // namespace zol::kx::geometrykernel::joining
