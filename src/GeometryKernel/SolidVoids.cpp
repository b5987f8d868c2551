#include "GeometryKernel/SolidVoids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

namespace {
// Named apart: the library's sources are compiled in batches, where the
// unnamed namespaces of several files meet.
namespace solidvoids {

/// The least distance between the segments from `p1` to `q1` and from `p2`
/// to `q2`, told about `p2` so that far from the origin no digits are lost.
double segmentsApart(gp_XYZ const& p1, gp_XYZ const& q1, gp_XYZ const& p2, gp_XYZ const& q2) {
  gp_XYZ const d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  double const a = d1.SquareModulus(), e = d2.SquareModulus(), f = d2.Dot(r);
  double s = 0.0, t = 0.0;
  if (a > 0.0 && e > 0.0) {
    double const b = d1.Dot(d2), c = d1.Dot(r);
    double const denominator = a * e - b * b;
    s = denominator > 0.0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
    t = (b * s + f) / e;
    if (t < 0.0) t = 0.0, s = std::clamp(-c / a, 0.0, 1.0);
    else if (t > 1.0) t = 1.0, s = std::clamp((b - c) / a, 0.0, 1.0);
  } else if (a > 0.0) {
    s = std::clamp(-d1.Dot(r) / a, 0.0, 1.0);
  } else if (e > 0.0) {
    t = std::clamp(f / e, 0.0, 1.0);
  }
  double best = (r + s * d1 - t * d2).Modulus();
  // Each end against the other segment as well: where the two run nearly
  // parallel the pair above loses digits, these do not.
  auto const toSegment = [](gp_XYZ const& point, gp_XYZ const& from, gp_XYZ const& along, double length2) {
    double const at = length2 > 0.0 ? std::clamp((point - from).Dot(along) / length2, 0.0, 1.0) : 0.0;
    return (point - from - at * along).Modulus();
  };
  best = std::min({best, toSegment(p1, p2, d2, e), toSegment(q1, p2, d2, e), toSegment(p2, p1, d1, a),
                   toSegment(q2, p1, d1, a)});
  return best;
}

/// The box of a segment.
FlatBox segmentBox(gp_XYZ const& p, gp_XYZ const& q) {
  FlatBox box{p, p};
  for (int k = 1; k <= 3; ++k) {
    box.low.SetCoord(k, std::min(p.Coord(k), q.Coord(k)));
    box.high.SetCoord(k, std::max(p.Coord(k), q.Coord(k)));
  }
  return box;
}

/// The corners of a face's loops in space: where `real` is given, as the
/// face's vertices place them (loop after loop, as its loops: off its plane
/// by up to their tolerances, as the kernel measures its edges), else the
/// points of its plane its loops give. `off` is how far the farthest of the
/// real corners lies from the plane.
struct Corners {
  FlatFace const& face;
  std::vector<std::vector<gp_XYZ>> const* real = nullptr;
  double off = 0.0;
  gp_XYZ at(std::size_t loop, std::size_t i) const {
    return real ? (*real)[loop][i] : face.at(face.loops[loop][i]);
  }
  /// The corner as the face's vertices place it (`asPlaced`, where given)
  /// or as its plane does.
  gp_XYZ at(std::size_t loop, std::size_t i, bool asPlaced) const {
    return asPlaced && real ? (*real)[loop][i] : face.at(face.loops[loop][i]);
  }
};

/// Calls `visit` with the ends of each side of the face of `corners` until
/// it answers true, and answers whether it did: the sides of its loops in
/// its plane (where its inside ends), and where its vertices place its
/// corners otherwise, its edges between them as well.
template <typename Visit>
bool anySide(Corners const& corners, Visit const& visit) {
  FlatFace const& face = corners.face;
  for (bool const asPlaced : {false, true}) {
    if (asPlaced && !corners.real) break;
    for (std::size_t l = 0; l < face.loops.size(); ++l)
      for (std::size_t i = 0, n = face.loops[l].size(); i < n; ++i) {
        walkStep();
        if (visit(corners.at(l, i, asPlaced), corners.at(l, (i + 1) % n, asPlaced))) return true;
      }
  }
  return false;
}

/// Calls `visit` with the ends of each edge of the face of `corners` until
/// it answers true: its edges as they run between its corners.
template <typename Visit>
bool anyEdge(Corners const& corners, Visit const& visit) {
  FlatFace const& face = corners.face;
  for (std::size_t l = 0; l < face.loops.size(); ++l)
    for (std::size_t i = 0, n = face.loops[l].size(); i < n; ++i) {
      walkStep();
      if (visit(corners.at(l, i), corners.at(l, (i + 1) % n))) return true;
    }
  return false;
}

/// Whether the segment from `p` to `q` comes within `reach` of the face:
/// it crosses the face, an end lies over the face within `reach` of its
/// plane, or it comes within `reach` of a side of the face. The nearest
/// point of the face to a segment lies inside the face only where an end
/// of the segment (or all of it) lies over it, else on its boundary. The
/// kernel measures the face as its plane inside its loops, and its edges
/// as they run between its vertices: where those lie off the plane, the
/// face is bounded by both, the loops' sides in the plane and the edges.
bool segmentNearFace(gp_XYZ const& p, gp_XYZ const& q, Corners const& corners, double reach) {
  FlatFace const& face = corners.face;
  double const hp = (p - face.origin).Dot(face.normal), hq = (q - face.origin).Dot(face.normal);
  // The face's edges lie off its plane by up to `off`.
  double const wide = reach + corners.off;
  if ((hp > wide && hq > wide) || (hp < -wide && hq < -wide)) return false;
  // A point on an edge of the face (holds tells none) lies on the face.
  auto const over = [&](gp_XYZ const& point) {
    auto const inside = face.holds(face.inPlane(point), 0.0);
    return !inside || *inside;
  };
  if ((hp <= 0.0) != (hq <= 0.0) || hp == 0.0 || hq == 0.0) {
    double const t = hp == hq ? 0.0 : hp / (hp - hq);
    if (over(p + t * (q - p))) return true;
  }
  if ((std::abs(hp) <= reach && over(p)) || (std::abs(hq) <= reach && over(q))) return true;
  FlatBox const box = segmentBox(p, q);
  return anySide(corners, [&](gp_XYZ const& c, gp_XYZ const& d) {
    return box.overlaps(segmentBox(c, d), reach) && segmentsApart(p, q, c, d) <= reach;
  });
}

/// Whether every point of the face of `corners` lies farther than `reach`
/// from the plane of `plane`, all on one side of it: told from its box
/// where the whole box lies so, else corner by corner (the corners of its
/// plane, and where given, those its vertices place).
bool beyondPlane(Corners const& corners, FlatFace const& plane, double reach) {
  FlatFace const& face = corners.face;
  gp_XYZ const& n = plane.normal;
  gp_XYZ const half = 0.5 * (face.box.high - face.box.low);
  double const middle = (face.box.centre() - plane.origin).Dot(n);
  double const across = half.X() * std::abs(n.X()) + half.Y() * std::abs(n.Y()) + half.Z() * std::abs(n.Z());
  if (middle - across > reach || middle + across < -reach) return true;
  bool above = true, below = true;
  auto const beyond = [&](gp_XYZ const& point) {
    double const height = (point - plane.origin).Dot(plane.normal);
    above = above && height > reach;
    below = below && height < -reach;
    return above || below;
  };
  for (std::size_t l = 0; l < face.loops.size(); ++l)
    for (std::size_t i = 0, count = face.loops[l].size(); i < count; ++i) {
      walkStep();
      if (!beyond(face.at(face.loops[l][i]))) return false;
      if (corners.real && !beyond(corners.at(l, i))) return false;
    }
  return true;
}

/// Whether an edge of the face of `corners` comes within `reach` of `other`.
/// The kernel measures from the edges alone: the sides of the face's loops
/// in its plane, where they lie apart from its edges, are not measured from.
bool edgeNearFace(Corners const& corners, Corners const& other, double reach) {
  return anyEdge(corners, [&](gp_XYZ const& p, gp_XYZ const& q) {
    return segmentBox(p, q).overlaps(other.face.box, reach + other.off) && segmentNearFace(p, q, other, reach);
  });
}

/// Whether two faces lie within `reach` of each other: the least distance
/// between them, their edges running between their corners as given, their
/// insides in their planes, is at most `reach`.
bool cornersWithin(Corners const& a, Corners const& b, double reach) {
  if (!a.face.box.overlaps(b.face.box, reach)) return false;
  if (beyondPlane(a, b.face, reach) || beyondPlane(b, a.face, reach)) return false;
  return edgeNearFace(a, b, reach) || edgeNearFace(b, a, reach);
}

/// Calls `visit` with the index of each box of `tree` that overlaps `box`,
/// until it answers true; answers whether it did.
template <typename Visit>
bool anyNear(BoxTree<FlatBox> const& tree, FlatBox const& box, Visit const& visit) {
  return tree.search([&](FlatBox const& node) { return node.overlaps(box, 0.0); },
                     [&](std::uint32_t i) { return tree.boxes()[i].overlaps(box, 0.0) && visit(i); });
}

/// The faces of shells read as faces of planes, each with the largest
/// tolerance of the face, its edges and its vertices.
struct ShellFace {
  std::size_t shell = 0;
  FlatFace const* face = nullptr;
  double reach = 0.0;
  TopoDS_Shape shape;
};

/// Whether every corner of the filled void `v` lies inside the outer shell
/// or on it, and outside every other void or on it, within the two shells'
/// largest tolerances; false where a place cannot be told, or where the
/// corners and faces to look at are more than worth it.
bool filledVoidInside(std::vector<std::optional<FlatSolid>> const& flat, std::size_t v, std::size_t outer,
                      std::vector<double> const& shellReach) {
  constexpr std::size_t mostPairs = 4'000'000;
  std::size_t corners = 0, others = 0;
  for (FlatFace const& face : flat[v]->faces())
    for (auto const& loop : face.loops) corners += loop.size();
  for (std::size_t s = 0; s < flat.size(); ++s)
    if (s != v) others += flat[s]->faces().size();
  if (corners * others > mostPairs) return false;
  for (FlatFace const& face : flat[v]->faces())
    for (auto const& loop : face.loops)
      for (gp_XY const& uv : loop) {
        gp_XYZ const corner = face.at(uv);
        for (std::size_t s = 0; s < flat.size(); ++s) {
          if (s == v) continue;
          walkStep();
          auto const place = flat[s]->place(corner, shellReach[v] + shellReach[s]);
          if (!place) return false;
          if (*place == FlatSolid::Place::boundary) continue;
          if ((*place == FlatSolid::Place::inside) != (s == outer)) return false;
        }
      }
  return true;
}

VoidsPlace flatVoidsPlace(std::vector<TopoDS_Shape> const& shells, std::size_t outer,
                          std::vector<std::optional<FlatSolid>> const& flat, std::vector<bool> const& filled,
                          std::vector<double>* tolerances, bool& read) {
  auto const isFilled = [&](std::size_t s) { return s < filled.size() && filled[s]; };
  std::vector<ShellFace> faces;
  std::vector<FlatBox> boxes;
  // Each shell's largest tolerance, its faces' largest.
  std::vector<double> shellReach(shells.size(), 0.0);
  for (std::size_t s = 0; s < shells.size(); ++s) {
    std::vector<FlatFace> const& shellFaces = flat[s]->faces();
    std::size_t index = 0;
    forEachPart(shells[s], TopAbs_FACE, [&](TopoDS_Shape const& face) {
      walkStep();
      std::size_t const at = index++;
      if (at >= shellFaces.size()) return;
      double const reach = largestTolerance(face);
      shellReach[s] = std::max(shellReach[s], reach);
      FlatBox box = shellFaces[at].box;
      box.low -= gp_XYZ(reach, reach, reach);
      box.high += gp_XYZ(reach, reach, reach);
      faces.push_back({s, &shellFaces[at], reach, face});
      boxes.push_back(box);
    });
    // The faces read are the shell's, one for one, in its order.
    if (index != shellFaces.size()) {
      read = false;
      return VoidsPlace::outside;
    }
  }
  if (tolerances) *tolerances = shellReach;
  // The outer shell's faces in one tree, the voids' in another (where there
  // are several), so that a void face meets no face of its own shell but
  // where it is paired with the others' faces. A filled void is paired with
  // none: the part filling it may rest on the outer shell.
  std::vector<std::uint32_t> outerFaces, voidFaces;
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (faces[i].shell == outer) outerFaces.push_back(static_cast<std::uint32_t>(i));
    else if (!isFilled(faces[i].shell)) voidFaces.push_back(static_cast<std::uint32_t>(i));
  auto const treeOf = [&](std::vector<std::uint32_t> const& those) {
    std::vector<FlatBox> some;
    some.reserve(those.size());
    for (std::uint32_t const i : those) some.push_back(boxes[i]);
    return BoxTree<FlatBox>(std::move(some));
  };
  BoxTree<FlatBox> const outerTree = treeOf(outerFaces);
  BoxTree<FlatBox> const voidsTree = shells.size() > 2 ? treeOf(voidFaces) : BoxTree<FlatBox>();
  // The corners of a face as its vertices place them, read again where a
  // pair is looked at so (none where the face reads otherwise).
  std::vector<std::optional<std::vector<std::vector<gp_XYZ>>>> real(faces.size());
  std::vector<bool> realRead(faces.size(), false);
  std::vector<double> off(faces.size(), 0.0);
  FaceReading again;
  auto const cornersOf = [&](std::uint32_t i) -> Corners {
    if (!realRead[i]) {
      realRead[i] = true;
      auto const face = flatFaceOf(faces[i].shape, again);
      if (face && face->loops.size() == faces[i].face->loops.size() &&
          again.loopEnds.size() == face->loops.size()) {
        std::vector<std::vector<gp_XYZ>> loops;
        bool alike = true;
        for (std::size_t l = 0, from = 0; l < again.loopEnds.size() && alike; from = again.loopEnds[l++]) {
          alike = again.loopEnds[l] - from == faces[i].face->loops[l].size();
          loops.emplace_back(again.points.begin() + from, again.points.begin() + again.loopEnds[l]);
        }
        if (alike) {
          FlatFace const& plane = *faces[i].face;
          for (auto const& loop : loops)
            for (gp_XYZ const& corner : loop)
              off[i] = std::max(off[i], std::abs((corner - plane.origin).Dot(plane.normal)));
          real[i] = std::move(loops);
        }
      }
    }
    return Corners{*faces[i].face, real[i] ? &*real[i] : nullptr, off[i]};
  };
  // Each void face against the faces of the outer shell and of the other
  // voids whose boxes, each widened by its face's tolerance, overlap its
  // own: a pair of voids is looked at once, from the void walked first.
  // The kernel measures the distance between two shells along their edges
  // as they run between their vertices, which lie off their faces' planes
  // by up to their tolerances (the faces of a rounded mesh joined as
  // polygons): a pair is told by its corners so placed, where the corners
  // of their planes leave it within twice the reach (each corner moved
  // onto its plane by no more than its tolerance).
  for (std::uint32_t const i : voidFaces) {
    ShellFace const& face = faces[i];
    auto const near = [&](std::uint32_t j) {
      ShellFace const& other = faces[j];
      double const reach = face.reach + other.reach;
      return cornersWithin(Corners{*face.face}, Corners{*other.face}, 2.0 * reach) &&
             cornersWithin(cornersOf(i), cornersOf(j), reach);
    };
    if (anyNear(outerTree, boxes[i], [&](std::uint32_t j) { return near(outerFaces[j]); }))
      return VoidsPlace::reach;
    if (anyNear(voidsTree, boxes[i], [&](std::uint32_t j) {
          ShellFace const& other = faces[voidFaces[j]];
          return other.shell > face.shell && near(voidFaces[j]);
        }))
      return VoidsPlace::reach;
  }
  // Apart from every other shell, a void lies wholly on one side of each:
  // a corner of it tells which, inside the outer shell and outside every
  // other void.
  for (std::size_t v = 0; v < shells.size(); ++v) {
    if (v == outer) continue;
    if (isFilled(v)) {
      if (!filledVoidInside(flat, v, outer, shellReach)) return VoidsPlace::outside;
      continue;
    }
    FlatFace const& first = flat[v]->faces().front();
    gp_XYZ const corner = first.at(first.loops.front().front());
    for (std::size_t s = 0; s < shells.size(); ++s) {
      if (s == v) continue;
      walkStep();
      auto const place = flat[s]->place(corner, 0.0);
      if (!place || *place == FlatSolid::Place::boundary) return VoidsPlace::outside;
      if ((*place == FlatSolid::Place::inside) != (s == outer)) return VoidsPlace::outside;
    }
  }
  return VoidsPlace::held;
}

/// A progress indicator that breaks off the kernel's work once the walk's
/// deadline has passed.
class WalkDeadlineIndicator : public Message_ProgressIndicator {
public:
  bool passed() const { return m_passed; }

protected:
  Standard_Boolean UserBreak() override {
    BooleanClock::time_point const deadline = detail::walkClock.deadline;
    if (!m_passed && deadline != BooleanClock::time_point::max() && BooleanClock::now() >= deadline) m_passed = true;
    return m_passed;
  }
  void Show(Message_ProgressScope const&, Standard_Boolean) override {}

private:
  bool m_passed = false;
};

VoidsPlace curvedVoidsPlace(std::vector<TopoDS_Shape> const& shells, std::size_t outer,
                            std::vector<double>* shellTolerances) {
  std::vector<double> tolerances;
  std::vector<Bnd_Box> boxes;
  for (auto const& shell : shells) {
    walkStep();
    tolerances.push_back(largestTolerance(shell));
    boxes.push_back(boxOfShape(shell, false));
  }
  if (shellTolerances) *shellTolerances = tolerances;
  // Whether shells `a` and `b` come within the sum of their tolerances;
  // none where the kernel cannot tell.
  auto const within = [&](std::size_t a, std::size_t b) -> std::optional<bool> {
    double const reach = tolerances[a] + tolerances[b];
    if (boxes[a].IsVoid() || boxes[b].IsVoid()) return std::nullopt;
    Bnd_Box widened = boxes[a];
    widened.Enlarge(reach);
    if (widened.IsOut(boxes[b])) return false;
    BRepExtrema_DistShapeShape distance;
    distance.LoadS1(shells[a]);
    distance.LoadS2(shells[b]);
    Handle(WalkDeadlineIndicator) const indicator = new WalkDeadlineIndicator;
    bool const done = distance.Perform(indicator->Start());
    if (indicator->passed()) throw DeadlinePassed{};
    if (!done || !distance.IsDone()) return std::nullopt;
    return distance.Value() <= reach;
  };
  // A solid bounded by the shell, its faces turned out.
  auto const solidOf = [&](std::size_t s) {
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, s == outer ? shells[s] : shells[s].Reversed());
    return solid;
  };
  for (std::size_t v = 0; v < shells.size(); ++v) {
    if (v == outer) continue;
    for (std::size_t s = 0; s < shells.size(); ++s) {
      if (s == v || (s != outer && s < v)) continue;
      auto const near = within(v, s);
      if (!near) return VoidsPlace::outside;
      if (*near) return VoidsPlace::reach;
    }
  }
  for (std::size_t v = 0; v < shells.size(); ++v) {
    if (v == outer) continue;
    TopExp_Explorer vertex(shells[v], TopAbs_VERTEX);
    if (!vertex.More()) return VoidsPlace::outside;
    gp_Pnt const point = BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current()));
    for (std::size_t s = 0; s < shells.size(); ++s) {
      if (s == v) continue;
      walkStep();
      BRepClass3d_SolidClassifier classifier(solidOf(s), point, tolerances[v] + tolerances[s]);
      TopAbs_State const state = classifier.State();
      if (state != (s == outer ? TopAbs_IN : TopAbs_OUT)) return VoidsPlace::outside;
    }
  }
  return VoidsPlace::held;
}

/// The corners of a solid's faces, each with the cell of a grid of side
/// `cell` from `origin` it lies in, sorted by their cells.
struct GridCorner {
  std::array<std::int64_t, 3> cell;
  gp_XYZ point;
};
std::vector<GridCorner> gridCorners(FlatSolid const& solid, gp_XYZ const& origin, double cell) {
  std::vector<GridCorner> corners;
  for (FlatFace const& face : solid.faces())
    for (auto const& loop : face.loops)
      for (gp_XY const& uv : loop) {
        walkStep();
        gp_XYZ const point = face.at(uv);
        gp_XYZ const at = (point - origin) / cell;
        auto const cellOf = [](double x) { return static_cast<std::int64_t>(std::floor(x)); };
        corners.push_back({{cellOf(at.X()), cellOf(at.Y()), cellOf(at.Z())}, point});
      }
  std::sort(corners.begin(), corners.end(), [](GridCorner const& a, GridCorner const& b) { return a.cell < b.cell; });
  return corners;
}

/// Whether each of `from` lies within `reach` (at most the cells' side) of
/// one of `to`: in its own cell or one of those about it.
bool eachNearOne(std::vector<GridCorner> const& from, std::vector<GridCorner> const& to, double reach) {
  auto const before = [](GridCorner const& a, std::array<std::int64_t, 3> const& b) { return a.cell < b; };
  for (GridCorner const& corner : from) {
    bool near = false;
    for (int dx = -1; dx <= 1 && !near; ++dx)
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dz = -1; dz <= 1 && !near; ++dz) {
          walkStep();
          std::array<std::int64_t, 3> const cell{corner.cell[0] + dx, corner.cell[1] + dy, corner.cell[2] + dz};
          for (auto at = std::lower_bound(to.begin(), to.end(), cell, before); at != to.end() && at->cell == cell;
               ++at)
            if ((at->point - corner.point).Modulus() <= reach) {
              near = true;
              break;
            }
        }
    if (!near) return false;
  }
  return true;
}

}  // namespace solidvoids
}  // namespace

bool fillsVoid(FlatSolid const& cavity, FlatSolid const& part, double reach) {
  using namespace solidvoids;
  if (cavity.faces().empty() || part.faces().empty() || !(reach > 0.0)) return false;
  double const within = 2.0 * reach;
  FlatBox const &a = cavity.box(), &b = part.box();
  for (int k = 1; k <= 3; ++k)
    if (std::abs(a.low.Coord(k) - b.low.Coord(k)) > within || std::abs(a.high.Coord(k) - b.high.Coord(k)) > within)
      return false;
  FacesMeasure const room = measureFaces(cavity.faces(), a.low), filling = measureFaces(part.faces(), a.low);
  if (!(room.volume < 0.0 && filling.volume > 0.0) ||
      std::abs(room.volume + filling.volume) > reach * std::max(room.area, filling.area))
    return false;
  // The grid's cells as wide as the corners may lie apart, few enough to be
  // counted along the box.
  gp_XYZ const size = b.high - b.low;
  if (std::max({size.X(), size.Y(), size.Z()}) / within > 1e15) return false;
  auto const roomCorners = gridCorners(cavity, b.low, within), partCorners = gridCorners(part, b.low, within);
  return eachNearOne(roomCorners, partCorners, within) && eachNearOne(partCorners, roomCorners, within);
}

bool flatFacesWithin(FlatFace const& a, FlatFace const& b, double reach) {
  using namespace solidvoids;
  return cornersWithin(Corners{a}, Corners{b}, reach);
}

VoidsPlace voidsPlace(std::vector<TopoDS_Shape> const& shells, std::size_t outer,
                      std::vector<std::optional<FlatSolid>> const& flat, std::vector<bool> const& filled,
                      std::vector<double>* tolerances) {
  if (tolerances) tolerances->assign(shells.size(), 0.0);
  if (shells.size() < 2) return VoidsPlace::held;
  bool read = flat.size() == shells.size() &&
              std::all_of(flat.begin(), flat.end(), [](auto const& shell) { return shell && !shell->faces().empty(); });
  try {
    if (read) {
      VoidsPlace const place = solidvoids::flatVoidsPlace(shells, outer, flat, filled, tolerances, read);
      if (read) return place;
    }
    return solidvoids::curvedVoidsPlace(shells, outer, tolerances);
  } catch (Standard_Failure const&) {
    return VoidsPlace::outside;
  }
}

}  // namespace zol::kx::geometrykernel
