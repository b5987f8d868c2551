#include "GeometryKernel/SolidVoids.h"

#include <algorithm>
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

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanDeadline.h"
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

/// Whether the segment from `p` to `q` comes within `reach` of the face:
/// it crosses the face, an end lies over the face within `reach` of its
/// plane, or it comes within `reach` of an edge of the face. The nearest
/// point of the face to a segment lies inside the face only where an end
/// of the segment (or all of it) lies over it, else on its boundary.
bool segmentNearFace(gp_XYZ const& p, gp_XYZ const& q, FlatFace const& face, double reach) {
  double const hp = (p - face.origin).Dot(face.normal), hq = (q - face.origin).Dot(face.normal);
  if ((hp > reach && hq > reach) || (hp < -reach && hq < -reach)) return false;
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
  for (auto const& loop : face.loops)
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
      walkStep();
      gp_XYZ const c = face.at(loop[i]), d = face.at(loop[(i + 1) % n]);
      if (!box.overlaps(segmentBox(c, d), reach)) continue;
      if (segmentsApart(p, q, c, d) <= reach) return true;
    }
  return false;
}

/// Whether every corner of `face` lies farther than `reach` from the plane
/// of `plane`, all on one side of it: told from its box where the whole box
/// lies so, else corner by corner.
bool beyondPlane(FlatFace const& face, FlatFace const& plane, double reach) {
  gp_XYZ const& n = plane.normal;
  gp_XYZ const half = 0.5 * (face.box.high - face.box.low);
  double const middle = (face.box.centre() - plane.origin).Dot(n);
  double const across = half.X() * std::abs(n.X()) + half.Y() * std::abs(n.Y()) + half.Z() * std::abs(n.Z());
  if (middle - across > reach || middle + across < -reach) return true;
  bool above = true, below = true;
  for (auto const& loop : face.loops)
    for (gp_XY const& corner : loop) {
      walkStep();
      double const height = (face.at(corner) - plane.origin).Dot(plane.normal);
      above = above && height > reach;
      below = below && height < -reach;
      if (!above && !below) return false;
    }
  return true;
}

/// Whether an edge of `face` comes within `reach` of `other`.
bool edgeNearFace(FlatFace const& face, FlatFace const& other, double reach) {
  for (auto const& loop : face.loops)
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
      walkStep();
      gp_XYZ const p = face.at(loop[i]), q = face.at(loop[(i + 1) % n]);
      if (!segmentBox(p, q).overlaps(other.box, reach)) continue;
      if (segmentNearFace(p, q, other, reach)) return true;
    }
  return false;
}

/// A tree of boxes (halves split at the median of their centres along their
/// longest side, so it is balanced whatever the boxes), asked for the boxes
/// that overlap a box: the work grows with the boxes met, not with all.
class BoxTree {
public:
  explicit BoxTree(std::vector<FlatBox> boxes) : m_boxes(std::move(boxes)) {
    std::size_t const count = m_boxes.size();
    m_order.resize(count);
    for (std::size_t i = 0; i < count; ++i) m_order[i] = static_cast<std::uint32_t>(i);
    if (count == 0) return;
    m_nodes.reserve(2 * count / leafSize + 2);
    m_nodes.push_back({FlatBox::empty(), 0, static_cast<std::uint32_t>(count), 0});
    std::vector<std::uint32_t> unsplit{0};
    while (!unsplit.empty()) {
      walkStep();
      std::uint32_t const index = unsplit.back();
      unsplit.pop_back();
      Node node = m_nodes[index];
      FlatBox centres = FlatBox::empty();
      for (std::uint32_t i = node.begin; i < node.end; ++i) {
        FlatBox const& box = m_boxes[m_order[i]];
        node.box.add(box);
        gp_XYZ const centre = box.centre();
        centres.add({centre, centre});
      }
      if (node.end - node.begin > leafSize) {
        gp_XYZ const size = centres.high - centres.low;
        int const axis = size.X() >= size.Y() && size.X() >= size.Z() ? 1 : (size.Y() >= size.Z() ? 2 : 3);
        std::uint32_t const middle = node.begin + (node.end - node.begin) / 2;
        std::nth_element(m_order.begin() + node.begin, m_order.begin() + middle, m_order.begin() + node.end,
                         [&](std::uint32_t a, std::uint32_t b) {
                           return m_boxes[a].centre().Coord(axis) < m_boxes[b].centre().Coord(axis);
                         });
        node.left = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.push_back({FlatBox::empty(), node.begin, middle, 0});
        m_nodes.push_back({FlatBox::empty(), middle, node.end, 0});
        unsplit.push_back(node.left);
        unsplit.push_back(node.left + 1);
      }
      m_nodes[index] = node;
    }
  }

  /// Calls `visit` with the index of each box that overlaps `box`, until it
  /// answers true; answers whether it did.
  template <typename Visit>
  bool anyNear(FlatBox const& box, Visit const& visit) const {
    if (m_nodes.empty()) return false;
    m_pending.clear();
    m_pending.push_back(0);
    while (!m_pending.empty()) {
      walkStep();
      Node const& node = m_nodes[m_pending.back()];
      m_pending.pop_back();
      if (!node.box.overlaps(box, 0.0)) continue;
      if (node.left != 0) {
        m_pending.push_back(node.left);
        m_pending.push_back(node.left + 1);
        continue;
      }
      for (std::uint32_t i = node.begin; i < node.end; ++i)
        if (m_boxes[m_order[i]].overlaps(box, 0.0) && visit(m_order[i])) return true;
    }
    return false;
  }

private:
  static constexpr std::uint32_t leafSize = 4;
  struct Node {
    FlatBox box;
    std::uint32_t begin = 0, end = 0;  // the boxes in m_order
    std::uint32_t left = 0;            // its halves: left and left + 1; none for a leaf
  };
  std::vector<FlatBox> m_boxes;
  std::vector<std::uint32_t> m_order;
  std::vector<Node> m_nodes;
  mutable std::vector<std::uint32_t> m_pending;
};

/// The faces of shells read as faces of planes, each with the largest
/// tolerance of the face, its edges and its vertices.
struct ShellFace {
  std::size_t shell = 0;
  FlatFace const* face = nullptr;
  double reach = 0.0;
};

VoidsPlace flatVoidsPlace(std::vector<TopoDS_Shape> const& shells, std::size_t outer,
                          std::vector<std::optional<FlatSolid>> const& flat, bool& read) {
  std::vector<ShellFace> faces;
  std::vector<FlatBox> boxes;
  for (std::size_t s = 0; s < shells.size(); ++s) {
    std::vector<FlatFace> const& shellFaces = flat[s]->faces();
    std::size_t index = 0;
    forEachPart(shells[s], TopAbs_FACE, [&](TopoDS_Shape const& face) {
      walkStep();
      std::size_t const at = index++;
      if (at >= shellFaces.size()) return;
      double const reach = largestTolerance(face);
      FlatBox box = shellFaces[at].box;
      box.low -= gp_XYZ(reach, reach, reach);
      box.high += gp_XYZ(reach, reach, reach);
      faces.push_back({s, &shellFaces[at], reach});
      boxes.push_back(box);
    });
    // The faces read are the shell's, one for one, in its order.
    if (index != shellFaces.size()) {
      read = false;
      return VoidsPlace::outside;
    }
  }
  // The outer shell's faces in one tree, the voids' in another (where there
  // are several), so that a void face meets no face of its own shell but
  // where it is paired with the others' faces.
  std::vector<std::uint32_t> outerFaces, voidFaces;
  for (std::size_t i = 0; i < faces.size(); ++i)
    (faces[i].shell == outer ? outerFaces : voidFaces).push_back(static_cast<std::uint32_t>(i));
  auto const treeOf = [&](std::vector<std::uint32_t> const& those) {
    std::vector<FlatBox> some;
    some.reserve(those.size());
    for (std::uint32_t const i : those) some.push_back(boxes[i]);
    return BoxTree(std::move(some));
  };
  BoxTree const outerTree = treeOf(outerFaces);
  BoxTree const voidsTree = shells.size() > 2 ? treeOf(voidFaces) : BoxTree({});
  // Each void face against the faces of the outer shell and of the other
  // voids whose boxes, each widened by its face's tolerance, overlap its
  // own: a pair of voids is looked at once, from the void walked first.
  for (std::uint32_t const i : voidFaces) {
    ShellFace const& face = faces[i];
    auto const near = [&](ShellFace const& other) {
      return flatFacesWithin(*face.face, *other.face, face.reach + other.reach);
    };
    if (outerTree.anyNear(boxes[i], [&](std::uint32_t j) { return near(faces[outerFaces[j]]); }))
      return VoidsPlace::reach;
    if (voidsTree.anyNear(boxes[i], [&](std::uint32_t j) {
          ShellFace const& other = faces[voidFaces[j]];
          return other.shell > face.shell && near(other);
        }))
      return VoidsPlace::reach;
  }
  // Apart from every other shell, a void lies wholly on one side of each:
  // a corner of it tells which, inside the outer shell and outside every
  // other void.
  for (std::size_t v = 0; v < shells.size(); ++v) {
    if (v == outer) continue;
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

VoidsPlace curvedVoidsPlace(std::vector<TopoDS_Shape> const& shells, std::size_t outer) {
  std::vector<double> tolerances;
  std::vector<Bnd_Box> boxes;
  for (auto const& shell : shells) {
    walkStep();
    tolerances.push_back(largestTolerance(shell));
    boxes.push_back(boxOfShape(shell, false));
  }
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

}  // namespace solidvoids
}  // namespace

bool flatFacesWithin(FlatFace const& a, FlatFace const& b, double reach) {
  using namespace solidvoids;
  if (!a.box.overlaps(b.box, reach)) return false;
  if (beyondPlane(a, b, reach) || beyondPlane(b, a, reach)) return false;
  return edgeNearFace(a, b, reach) || edgeNearFace(b, a, reach);
}

VoidsPlace voidsPlace(std::vector<TopoDS_Shape> const& shells, std::size_t outer,
                      std::vector<std::optional<FlatSolid>> const& flat) {
  if (shells.size() < 2) return VoidsPlace::held;
  bool read = flat.size() == shells.size() &&
              std::all_of(flat.begin(), flat.end(), [](auto const& shell) { return shell && !shell->faces().empty(); });
  try {
    if (read) {
      VoidsPlace const place = solidvoids::flatVoidsPlace(shells, outer, flat, read);
      if (read) return place;
    }
    return solidvoids::curvedVoidsPlace(shells, outer);
  } catch (Standard_Failure const&) {
    return VoidsPlace::outside;
  }
}

}  // namespace zol::kx::geometrykernel
