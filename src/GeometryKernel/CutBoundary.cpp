#include "GeometryKernel/CutBoundary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <optional>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <ElSLib.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs_State.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax3.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Sphere.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <math_Jacobi.hxx>
#include <math_Matrix.hxx>

#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/NearOrigin.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {

/// The distance from a point to a box; 0 inside it.
double boxDistance(FlatBox const& box, gp_XYZ const& p) {
  double sum = 0.0;
  for (int axis = 1; axis <= 3; ++axis) {
    double const d = std::max({box.low.Coord(axis) - p.Coord(axis), p.Coord(axis) - box.high.Coord(axis), 0.0});
    sum += d * d;
  }
  return std::sqrt(sum);
}

std::optional<FlatBox> flatBoxOf(Bnd_Box const& box) {
  if (box.IsVoid() || box.IsOpen()) return std::nullopt;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return FlatBox{{x0, y0, z0}, {x1, y1, z1}};
}

/// The kernel's classifiers of faces' parameters, each made once a face
/// (which costs what a hundred points asked of it do: it walks every edge's
/// curve on the face) for everything that asks of that face within one
/// look: the grid spread over a tool's face and the points placed beside it.
class FaceDomains {
public:
  BRepTopAdaptor_FClass2d& of(TopoDS_Face const& face) {
    auto& made = m_made[face.TShape().get()];
    if (!made) made = std::make_unique<BRepTopAdaptor_FClass2d>(face, Precision::PConfusion());
    return *made;
  }

private:
  std::unordered_map<TopoDS_TShape const*, std::unique_ptr<BRepTopAdaptor_FClass2d>> m_made;
};

/// How near a face of a solid not bounded by planes a point may lie, at
/// the least: the distance to the face's box, and to its surface where that
/// is a plane, a cylinder, a cone or a sphere (the surface holds the face,
/// so no point of the face lies nearer than the surface does). On a plane,
/// a cylinder or a sphere the surface's point nearest a point is found in
/// closed form too, with the face's outward normal there.
class FaceReach {
public:
  FaceReach(TopoDS_Face const& face, FaceDomains& domains) : m_face(face), m_domains(&domains) {
    Bnd_Box bounds;
    BRepBndLib::Add(face, bounds, false);
    if (auto const box = flatBoxOf(bounds)) m_box = *box;
    BRepAdaptor_Surface const surface(face, false);
    m_type = surface.GetType();
    switch (m_type) {
      case GeomAbs_Plane: m_plane = surface.Plane(); break;
      case GeomAbs_Cylinder: m_cylinder = surface.Cylinder(); break;
      case GeomAbs_Cone: m_cone = surface.Cone(); break;
      case GeomAbs_Sphere: m_sphere = surface.Sphere(); break;
      default: break;
    }
  }

  /// A distance no point of the face lies nearer `p` than.
  double below(gp_XYZ const& p) const {
    double const box = boxDistance(m_box, p);
    gp_Pnt const at(p);
    switch (m_type) {
      case GeomAbs_Plane: return std::max(box, m_plane.Distance(at));
      case GeomAbs_Cylinder:
        return std::max(box, std::abs(gp_Lin(m_cylinder.Axis()).Distance(at) - m_cylinder.Radius()));
      case GeomAbs_Sphere:
        return std::max(box, std::abs(at.Distance(m_sphere.Location()) - m_sphere.Radius()));
      case GeomAbs_Cone: {
        // In the meridian plane through the point: the two lines the cone's
        // nappes leave there, the point's own side and the other.
        gp_Ax3 const& frame = m_cone.Position();
        gp_Vec const from(frame.Location(), at);
        double const z = from.Dot(gp_Vec(frame.Direction()));
        double const r = (from - z * gp_Vec(frame.Direction())).Magnitude();
        double const a = m_cone.SemiAngle(), radius = m_cone.RefRadius();
        double const own = std::abs((r - radius) * std::cos(a) - z * std::sin(a));
        double const other = std::abs((-r - radius) * std::cos(a) - z * std::sin(a));
        return std::max(box, std::min(own, other));
      }
      default: return box;
    }
  }

  /// The point of the face's surface nearest `p`, its parameters and the
  /// face's outward normal there (not of unit length); none on a surface
  /// of another kind, or where the nearest point is not one (a point on a
  /// cylinder's axis, at a sphere's centre).
  struct Foot {
    gp_XYZ at, outward;
    double u = 0.0, v = 0.0;
  };
  std::optional<Foot> nearest(gp_XYZ const& p) const {
    gp_Pnt const at(p);
    Foot foot;
    gp_Pnt on;
    gp_Vec du, dv;
    switch (m_type) {
      case GeomAbs_Plane:
        ElSLib::Parameters(m_plane, at, foot.u, foot.v);
        ElSLib::PlaneD1(foot.u, foot.v, m_plane.Position(), on, du, dv);
        break;
      case GeomAbs_Cylinder:
        if (!(gp_Lin(m_cylinder.Axis()).Distance(at) > m_cylinder.Radius() * 1e-6)) return std::nullopt;
        ElSLib::Parameters(m_cylinder, at, foot.u, foot.v);
        ElSLib::CylinderD1(foot.u, foot.v, m_cylinder.Position(), m_cylinder.Radius(), on, du, dv);
        break;
      case GeomAbs_Sphere:
        if (!(at.Distance(m_sphere.Location()) > m_sphere.Radius() * 1e-6)) return std::nullopt;
        ElSLib::Parameters(m_sphere, at, foot.u, foot.v);
        ElSLib::SphereD1(foot.u, foot.v, m_sphere.Position(), m_sphere.Radius(), on, du, dv);
        break;
      default: return std::nullopt;
    }
    gp_Vec normal = du.Crossed(dv);
    if (!(normal.Magnitude() > 0.0)) return std::nullopt;
    if (m_face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    foot.at = on.XYZ();
    foot.outward = normal.XYZ();
    return foot;
  }

  /// Whether the face holds the surface's point of parameters (u, v)
  /// inside its boundary; the face's own classifier, made when first asked.
  bool holds(double u, double v) {
    if (!m_classifier) {
      BRepTools::UVBounds(m_face, m_u0, m_u1, m_v0, m_v1);
      m_classifier = &m_domains->of(m_face);
    }
    // The angle of a periodic surface brought into the face's own range.
    if (m_type == GeomAbs_Cylinder || m_type == GeomAbs_Sphere) {
      double const period = 2.0 * std::numbers::pi;
      u = m_u0 + std::fmod(std::fmod(u - m_u0, period) + period, period);
      if (u > m_u1 && u - period > m_u0 - Precision::PConfusion()) u -= period;
    }
    return m_classifier->Perform(gp_Pnt2d(u, v)) == TopAbs_IN;
  }

private:
  TopoDS_Face m_face;
  FlatBox m_box{{0, 0, 0}, {0, 0, 0}};
  GeomAbs_SurfaceType m_type = GeomAbs_OtherSurface;
  gp_Pln m_plane;
  gp_Cylinder m_cylinder;
  gp_Cone m_cone;
  gp_Sphere m_sphere;
  FaceDomains* m_domains;
  BRepTopAdaptor_FClass2d* m_classifier = nullptr;
  double m_u0 = 0.0, m_u1 = 0.0, m_v0 = 0.0, m_v1 = 0.0;
};

/// Where a point lies against a solid whose faces all lie farther than the
/// margin from it, told from the face nearest it alone, in closed form:
/// where the surface's point nearest the point lies inside that face, and
/// every other face lies farther from the point than that by more than
/// `slack`, nothing of the boundary lies nearer the point, so that the
/// point lies on the side of that face its normal tells. None where that
/// does not hold (the point about as near two faces, a face on a surface of
/// another kind nearest it).
std::optional<bool> heldByNearestFace(std::vector<FaceReach>& faces, gp_XYZ const& p, double slack) {
  std::optional<FaceReach::Foot> best;
  std::size_t nearest = faces.size();
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    auto const foot = faces[i].nearest(p);
    if (!foot) continue;
    double const distance = (p - foot->at).Modulus();
    if (distance < least) {
      least = distance;
      best = foot;
      nearest = i;
    }
  }
  if (!best) return std::nullopt;
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (i != nearest && !(faces[i].below(p) > least + slack)) return std::nullopt;
  if (!faces[nearest].holds(best->u, best->v)) return std::nullopt;
  return (p - best->at).Dot(best->outward) < 0.0;
}

/// Where points lie against one solid, farther than a margin from its
/// boundary: in closed form where it is bounded by planes, else by the
/// kernel's classifier, loaded once, where every face lies farther than the
/// margin (FaceReach), so that the classifier is never asked of a point it
/// could misplace along a face.
class SolidPlacer {
public:
  SolidPlacer(ClassifiedSolid const& solid, FaceDomains& domains) : m_solid(&solid), m_domains(&domains) {
    if (solid.flat) {
      m_box = solid.flat->box();
      // A solid of many faces asked of many points walks a tree of its
      // faces' boxes (FlatSolid::indexFaces).
      if (solid.flat->faces().size() > manyFaces) {
        m_indexed = std::make_unique<FlatSolid>(*solid.flat);
        m_indexed->indexFaces();
      }
      return;
    }
    Bnd_Box bounds;
    BRepBndLib::Add(solid.solid, bounds, false);
    if (auto const box = flatBoxOf(bounds)) m_box = *box;
    else m_unbounded = true;
    // Far from the origin the classifier misplaces points a few hundredths
    // of a millimetre inside a face (a wall less a round window, 1e5 away):
    // it is asked of the solid moved near the origin, exactly.
    if (!m_unbounded) m_move = nearOriginMove(m_box.centre());
  }

  /// The box the solid lies in; void where it is unbounded.
  FlatBox const& box() const { return m_box; }
  bool bounded() const { return !m_unbounded; }

  /// Whether the solid holds `p` farther than `margin` inside (true) or
  /// leaves it farther than that outside (false); none where that is not
  /// told.
  std::optional<bool> holds(gp_XYZ const& p, double margin) {
    if (m_unbounded) return std::nullopt;
    if (!m_box.holds(p, margin)) return false;
    if (m_solid->flat) {
      FlatSolid const& flat = m_indexed ? *m_indexed : *m_solid->flat;
      auto const place = flat.place(p, margin);
      if (!place || *place == FlatSolid::Place::boundary) return std::nullopt;
      return *place == FlatSolid::Place::inside;
    }
    try {
      if (!m_faces) {
        m_faces.emplace();
        for (TopExp_Explorer face(m_solid->solid, TopAbs_FACE); face.More(); face.Next())
          m_faces->emplace_back(TopoDS::Face(face.Current()), *m_domains);
      }
      for (FaceReach const& face : *m_faces)
        if (!(face.below(p) > margin)) return std::nullopt;
      // Most points lie much nearer one face than any other (each a step
      // off a face of its own): told by that face, in closed form, for a
      // hundredth of what the kernel's classifier costs a point.
      if (auto const held = heldByNearestFace(*m_faces, p, margin)) return *held;
      if (!m_classifier) {
        TopoDS_Shape near = m_solid->solid;
        if (m_move) {
          gp_Trsf move;
          move.SetTranslation(gp_Vec(m_move->Reversed()));
          near = BRepBuilderAPI_Transform(m_solid->solid, move, true).Shape();
        }
        m_classifier = std::make_unique<BRepClass3d_SolidClassifier>();
        m_classifier->Load(near);
      }
      m_classifier->Perform(gp_Pnt(m_move ? p - *m_move : p), Precision::Confusion());
      switch (m_classifier->State()) {
        case TopAbs_IN: return true;
        case TopAbs_OUT: return false;
        default: return std::nullopt;
      }
    } catch (Standard_Failure const&) {
      return std::nullopt;
    }
  }

private:
  static constexpr std::size_t manyFaces = 48;
  ClassifiedSolid const* m_solid;
  FaceDomains* m_domains;
  FlatBox m_box{{0, 0, 0}, {0, 0, 0}};
  bool m_unbounded = false;
  std::unique_ptr<FlatSolid> m_indexed;
  std::optional<std::vector<FaceReach>> m_faces;
  std::optional<gp_XYZ> m_move;
  std::unique_ptr<BRepClass3d_SolidClassifier> m_classifier;
};

/// Solids placed through a tree of their boxes, so that a point is asked
/// of the solids whose boxes come near it alone: a cut's points grow with
/// its solids, and asking each of every solid would grow with their square.
class PlacedSolids {
public:
  explicit PlacedSolids(std::vector<SolidPlacer>&& solids) : m_solids(std::move(solids)) {
    std::vector<FlatBox> boxes;
    for (std::size_t i = 0; i < m_solids.size(); ++i) {
      if (!m_solids[i].bounded()) {
        m_unbounded.push_back(i);
        continue;
      }
      boxes.push_back(m_solids[i].box());
      m_boxed.push_back(i);
    }
    m_tree = BoxTree<FlatBox>(std::move(boxes));
  }

  std::size_t size() const { return m_solids.size(); }
  SolidPlacer& operator[](std::size_t i) { return m_solids[i]; }

  /// Whether a point lies inside any of the solids (true), outside all of
  /// them (false), each farther than `margin`; none where a solid cannot
  /// tell. A solid whose box lies farther than the margin leaves it out,
  /// as SolidPlacer::holds tells.
  /// `which`, where given, is set to the solid that holds it.
  std::optional<bool> anyHolds(gp_XYZ const& p, double margin, std::size_t* which = nullptr) {
    bool told = true, held = false;
    for (std::size_t i : m_unbounded) {
      auto const holds = m_solids[i].holds(p, margin);
      if (holds && *holds) {
        if (which) *which = i;
        return true;
      }
      if (!holds) told = false;
    }
    m_tree.search([&](FlatBox const& node) { return node.holds(p, margin); },
                  [&](std::uint32_t k) {
                    SolidPlacer& solid = m_solids[m_boxed[k]];
                    if (!solid.box().holds(p, margin)) return false;
                    auto const holds = solid.holds(p, margin);
                    if (holds && *holds) {
                      if (which) *which = m_boxed[k];
                      return held = true;
                    }
                    if (!holds) told = false;
                    return false;
                  });
    if (held) return true;
    if (!told) return std::nullopt;
    return false;
  }

private:
  std::vector<SolidPlacer> m_solids;
  std::vector<std::size_t> m_boxed, m_unbounded;
  BoxTree<FlatBox> m_tree;
};

/// One point of a face with the face's outward normal there.
struct FacePoint {
  gp_XYZ at, normal;
};

/// Points spread over a face bounded by planes: the point inside it, and
/// from each of up to eight corners of its outer loop (spread over it), one
/// a short step in towards the point inside (so that a corner piece a tool
/// leaves holds one) and one a third of the way there; each kept where the
/// face holds it farther than `reach` from its edges.
std::vector<FacePoint> flatFacePoints(FlatFace const& face, double reach, std::size_t most) {
  std::vector<FacePoint> points;
  auto const inside = face.pointInside();
  if (!inside) return points;
  points.push_back({*inside, face.normal});
  if (face.loops.empty() || most <= 1) return points;
  std::vector<gp_XY> const& outer = face.loops[face.outerLoop() < face.loops.size() ? face.outerLoop() : 0];
  gp_XY const middle = face.inPlane(*inside);
  constexpr std::size_t corners = 8;
  std::size_t const step = std::max<std::size_t>(1, outer.size() / corners);
  for (double const share : {0.0, 1.0 / 3.0})
    for (std::size_t i = 0; i < outer.size() && points.size() < most; i += step) {
      gp_XY const towards = middle - outer[i];
      double const length = towards.Modulus();
      if (!(length > 0.0)) continue;
      // The short step: 2 cm, or less on a small face, never within a few
      // margins of the corner's edges.
      double const t = share > 0.0 ? share : std::min(0.5, std::max(8.0 * reach, std::min(0.02, 0.02 * length)) / length);
      gp_XY const uv = outer[i] + t * towards;
      if (face.holds(uv, reach).value_or(false)) points.push_back({face.at(uv), face.normal});
    }
  return points;
}

/// Points spread over a face of a solid not bounded by planes: a grid of
/// its parameters' range, each kept where the face holds it, with the normal
/// the face faces. `rows`, where given, are the values of the face's second
/// parameter the grid's rows lie at (across the solids the face runs
/// through, see FaceRows); else three rows spread over its whole range.
std::vector<FacePoint> curvedFacePoints(TopoDS_Face const& face, std::vector<double> const& rows, std::size_t most,
                                        FaceDomains& domains) {
  std::vector<FacePoint> points;
  try {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    if (!(u1 > u0) || !(v1 > v0) || !std::isfinite(u1 - u0) || !std::isfinite(v1 - v0)) return points;
    BRepAdaptor_Surface const surface(face);
    BRepTopAdaptor_FClass2d& classifier = domains.of(face);
    std::vector<double> along = rows;
    if (along.empty())
      // The middle row first: a cylinder through a wall crosses it there.
      for (double const share : {0.5, 1.0 / 6.0, 5.0 / 6.0}) along.push_back(v0 + (v1 - v0) * share);
    constexpr int across = 8, stride = 3;
    int const count = static_cast<int>(along.size()), all = across * count;
    // Row by row in turn, each row's columns in a stride that visits every
    // column early and differs from row to row, so that a face cut short
    // at its share is still looked at all over and in every row.
    for (int k = 0; k < all && points.size() < most; ++k) {
      int const j = k % count, i = ((k / count) * stride + j) % across;
      // Rows shifted by a part of a step each, so that the rows look along
      // more lines of a periodic face.
      double const u = u0 + (u1 - u0) * (i + (j + 1.0) / (count + 1.0)) / across;
      double const v = along[static_cast<std::size_t>(j)];
      if (classifier.Perform(gp_Pnt2d(u, v)) != TopAbs_IN) continue;
      gp_Pnt p;
      gp_Vec du, dv;
      surface.D1(u, v, p, du, dv);
      gp_Vec normal = du.Crossed(dv);
      if (!(normal.Magnitude() > Precision::Confusion())) continue;
      normal.Normalize();
      if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
      points.push_back({p.XYZ(), normal.XYZ()});
    }
  } catch (Standard_Failure const&) {
    points.clear();
  }
  return points;
}

/// The axis of a face on a cylinder or a cone, with how its second
/// parameter runs along it (a cone's runs along its side); none on a
/// surface of another kind.
struct FaceAxis {
  gp_Ax1 axis;
  double alongPerV = 1.0;  ///< how far along the axis one of the face's v goes
};
std::optional<FaceAxis> faceAxis(TopoDS_Face const& face) {
  try {
    BRepAdaptor_Surface const surface(face, false);
    switch (surface.GetType()) {
      case GeomAbs_Cylinder: return FaceAxis{surface.Cylinder().Axis(), 1.0};
      case GeomAbs_Cone: {
        gp_Cone const cone = surface.Cone();
        double const along = std::cos(cone.SemiAngle());
        if (!(along > 1e-3)) return std::nullopt;
        return FaceAxis{cone.Axis(), along};
      }
      default: return std::nullopt;
    }
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

/// The stretches of the segment from `from` along `direction` (unit),
/// `length` long, that a solid holds, as distances along it: for a solid
/// bounded by planes between the faces the segment meets (a few of them),
/// each told by its middle; for any other, the part within its box.
std::vector<std::pair<double, double>> stretchesIn(ClassifiedSolid const& solid, gp_XYZ const& from,
                                                   gp_XYZ const& direction, double length, double margin) {
  std::vector<std::pair<double, double>> inside;
  if (!(length > 2.0 * margin)) return inside;
  if (!solid.flat) {
    // The segment clipped to the box, axis by axis.
    double t0 = 0.0, t1 = length;
    for (int axis = 1; axis <= 3 && t0 < t1; ++axis) {
      double const d = direction.Coord(axis), p = from.Coord(axis);
      double const low = solid.box.low.Coord(axis), high = solid.box.high.Coord(axis);
      if (std::abs(d) < 1e-12) {
        if (p < low || p > high) t1 = t0;
        continue;
      }
      double a = (low - p) / d, b = (high - p) / d;
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
    }
    if (t1 - t0 > 2.0 * margin) inside.emplace_back(t0, t1);
    return inside;
  }
  constexpr std::size_t mostCrossings = 8;
  std::vector<double> crossings{0.0};
  while (crossings.size() <= mostCrossings) {
    auto const hit = solid.flat->firstHit(from, direction, crossings.back() + margin);
    if (!hit || *hit >= length) break;
    crossings.push_back(*hit);
  }
  crossings.push_back(length);
  for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
    double const a = crossings[i], b = crossings[i + 1];
    if (b - a > 2.0 * margin && solid.flat->holdsDeep(from + 0.5 * (a + b) * direction, margin))
      inside.emplace_back(a, b);
  }
  return inside;
}

/// The stretches of a curved face's axis, over the face's own span along
/// it, that the arguments' solids hold, as values of the face's second
/// parameter: the rows its points lie in are laid across each solid the
/// face runs through (a cylinder through a wall of two layers, or an
/// opening's far longer than its wall), not across the face's own span,
/// whose middle may lie on a wall's face or on the joint of two layers.
std::vector<std::pair<double, double>> axisStretches(TopoDS_Face const& face, FaceAxis const& axis,
                                                     std::vector<ClassifiedSolid const*> const& solids,
                                                     double margin) {
  std::vector<std::pair<double, double>> stretches;
  double u0, u1, v0, v1;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  if (!(v1 > v0) || !std::isfinite(v1 - v0)) return stretches;
  gp_XYZ const origin = axis.axis.Location().XYZ(), direction = axis.axis.Direction().XYZ();
  gp_XYZ const from = origin + v0 * axis.alongPerV * direction;
  double const length = (v1 - v0) * axis.alongPerV;
  Bnd_Box bounds;
  BRepBndLib::Add(face, bounds, false);
  auto const faceBox = flatBoxOf(bounds);
  constexpr std::size_t mostStretches = 4;
  for (ClassifiedSolid const* solid : solids) {
    if (faceBox && !faceBox->overlaps(solid->box, margin)) continue;
    for (auto const& [a, b] : stretchesIn(*solid, from, direction, length, margin)) {
      stretches.emplace_back(v0 + a / axis.alongPerV, v0 + b / axis.alongPerV);
      if (stretches.size() >= mostStretches) return stretches;
    }
  }
  return stretches;
}

/// The rows of a curved face's grid: the middle of each stretch of its
/// axis inside an argument's solid first, then a third of the way in from
/// either end of each; none (the face's own span) where the face is not on
/// a cylinder or a cone, or its axis meets no argument.
std::vector<double> faceRows(TopoDS_Face const& face, std::vector<ClassifiedSolid const*> const& arguments,
                             double margin) {
  std::vector<double> rows;
  try {
    auto const axis = faceAxis(face);
    if (!axis) return rows;
    auto const stretches = axisStretches(face, *axis, arguments, margin);
    for (double const share : {0.5, 1.0 / 6.0, 5.0 / 6.0})
      for (auto const& [a, b] : stretches) rows.push_back(a + share * (b - a));
  } catch (Standard_Failure const&) {
    rows.clear();
  }
  return rows;
}

/// The points of a tool's face bounded by planes that runs along one of the
/// tool's axes (a side of a faceted round window, of a door), laid across
/// the arguments' solids the face runs through: the middle of each stretch
/// of the line through the face's point inside along that axis that a
/// solid holds, then a third of the way in from either end of each, each
/// kept where the face holds it away from its edges. A side running far
/// past its wall has its own middle and its corners' steps outside it; none
/// where the face runs along no axis or its line meets no argument.
std::vector<FacePoint> flatFaceRows(FlatFace const& face, std::vector<gp_XYZ> const& axes,
                                    std::vector<ClassifiedSolid const*> const& arguments, double reach,
                                    std::size_t turn) {
  std::vector<FacePoint> points;
  // A mesh rounded to a grid turns a long side off its axis by about the
  // grid over its length.
  constexpr double acrossAxis = 1e-3;
  gp_XYZ const* along = nullptr;
  for (gp_XYZ const& axis : axes) {
    double const across = std::abs(axis.Dot(face.normal));
    if (across <= acrossAxis && (!along || across < std::abs(along->Dot(face.normal)))) along = &axis;
  }
  std::size_t const outer = face.outerLoop();
  if (!along || outer >= face.loops.size()) return points;
  auto const inside = face.pointInside();
  if (!inside) return points;
  // The line along the axis through the face's point inside, over the
  // face's own span along it.
  gp_XYZ direction = *along - along->Dot(face.normal) * face.normal;
  if (!(direction.Modulus() > 0.5)) return points;
  direction.Normalize();
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (gp_XY const& corner : face.loops[outer]) {
    double const t = (face.at(corner) - *inside).Dot(direction);
    low = std::min(low, t);
    high = std::max(high, t);
  }
  if (!(high - low > 2.0 * reach)) return points;
  gp_XYZ const from = *inside + low * direction;
  constexpr std::size_t mostStretches = 4;
  std::vector<std::pair<double, double>> stretches;
  for (ClassifiedSolid const* solid : arguments) {
    if (!solid->box.overlaps(face.box, reach)) continue;
    for (auto const& stretch : stretchesIn(*solid, from, direction, high - low, reach)) {
      stretches.push_back(stretch);
      if (stretches.size() >= mostStretches) break;
    }
    if (stretches.size() >= mostStretches) break;
  }
  // Each face of a tool starts at a stretch of its own (`turn`), so that
  // the first points of its faces lie in every layer of a wall.
  if (!stretches.empty())
    std::rotate(stretches.begin(), stretches.begin() + static_cast<std::ptrdiff_t>(turn % stretches.size()),
                stretches.end());
  for (double const share : {0.5, 1.0 / 6.0, 5.0 / 6.0})
    for (auto const& [a, b] : stretches) {
      gp_XY const uv = face.inPlane(from + (a + share * (b - a)) * direction);
      if (face.holds(uv, reach).value_or(false)) points.push_back({face.at(uv), face.normal});
    }
  return points;
}

/// The points of one face, found as they are asked for: the face's point
/// inside first, the rest (its corners' steps, a grid of a curved face)
/// only where a second is asked for, so that a solid whose share is spent
/// on first points spends nothing on the rest. A tool's faces lay their
/// points across the arguments' solids they run through (`arguments`,
/// where given): a curved face its grid's rows; a face bounded by planes
/// along one of its tool's `axes`, once its point inside told nothing
/// (across), the points after it (flatFaceRows), before its corners'.
class FacePoints {
public:
  FacePoints(FlatFace const* flat, TopoDS_Face const& curved, double reach, FaceDomains& domains,
             std::vector<ClassifiedSolid const*> const* arguments, std::vector<gp_XYZ> const* axes = nullptr)
      : m_flat(flat), m_curved(curved), m_reach(reach), m_domains(&domains), m_arguments(arguments), m_axes(axes) {}

  /// The area of a face bounded by planes; 0 for any other.
  double area() const { return m_flat ? m_flat->area : 0.0; }

  /// The face's first point told nothing (it lies on an argument's face,
  /// or outside them all): its next points are laid across the arguments,
  /// the `turn`th stretch first.
  void across(std::size_t turn) {
    if (m_flat && m_arguments && m_axes && !m_across) {
      m_across = true;
      m_turn = turn;
      m_found = std::min(m_found, std::size_t(1));
    }
  }

  /// The `index`th point; none past the last.
  FacePoint const* at(std::size_t index) {
    if (index >= m_points.size() && m_found < mostBoundaryPointsPerFace) {
      std::size_t const most = index == 0 ? 1 : mostBoundaryPointsPerFace;
      if (m_flat) {
        m_points = flatFacePoints(*m_flat, m_reach, most);
        if (m_across && !m_points.empty()) {
          if (!m_rows) m_rows = flatFaceRows(*m_flat, *m_axes, *m_arguments, m_reach, m_turn);
          m_points.insert(m_points.begin() + 1, m_rows->begin(), m_rows->end());
          if (m_points.size() > most) m_points.resize(most);
        }
      } else {
        if (!m_grid && m_arguments) m_grid = faceRows(m_curved, *m_arguments, m_reach);
        m_points = curvedFacePoints(m_curved, m_grid ? *m_grid : std::vector<double>{}, most, *m_domains);
      }
      m_found = m_points.size() < most ? mostBoundaryPointsPerFace : most;
    }
    return index < m_points.size() ? &m_points[index] : nullptr;
  }

private:
  FlatFace const* m_flat;
  TopoDS_Face m_curved;
  double m_reach;
  FaceDomains* m_domains;
  std::vector<ClassifiedSolid const*> const* m_arguments;
  std::vector<gp_XYZ> const* m_axes;
  std::optional<std::vector<double>> m_grid;
  std::optional<std::vector<FacePoint>> m_rows;
  std::vector<FacePoint> m_points;
  std::size_t m_found = 0;
  bool m_across = false;
  std::size_t m_turn = 0;
};

/// The faces of one solid, a bounded share of points spread over them;
/// those bounded by planes the largest first. A tool's faces lay their
/// points across `arguments` (where given), along its `axes` where it is
/// bounded by planes.
std::vector<FacePoints> solidFaces(ClassifiedSolid const& solid, double reach, FaceDomains& domains,
                                   std::vector<ClassifiedSolid const*> const* arguments,
                                   std::vector<gp_XYZ> const* axes) {
  std::vector<FacePoints> faces;
  if (solid.flat) {
    for (FlatFace const& face : solid.flat->faces())
      faces.emplace_back(&face, TopoDS_Face(), reach, domains, axes ? arguments : nullptr, axes);
    std::stable_sort(faces.begin(), faces.end(),
                     [](FacePoints const& a, FacePoints const& b) { return a.area() > b.area(); });
    return faces;
  }
  for (TopExp_Explorer face(solid.solid, TopAbs_FACE); face.More(); face.Next())
    faces.emplace_back(nullptr, TopoDS::Face(face.Current()), reach, domains, arguments);
  return faces;
}

std::vector<ClassifiedSolid const*> solidsOf(std::vector<OperandSolids> const& operands) {
  std::vector<ClassifiedSolid const*> solids;
  for (OperandSolids const& operand : operands)
    for (ClassifiedSolid const& solid : operand.solids) solids.push_back(&solid);
  return solids;
}

std::vector<SolidPlacer> placers(std::vector<ClassifiedSolid const*> const& solids, FaceDomains& domains) {
  std::vector<SolidPlacer> placed;
  placed.reserve(solids.size());
  for (ClassifiedSolid const* solid : solids) placed.emplace_back(*solid, domains);
  return placed;
}

/// The axes of a curved solid's faces on cylinders and cones, a few of
/// them, each once, with the radius about it where the face is a
/// cylinder's.
struct SolidAxis {
  gp_Ax1 axis;
  double radius = 0.0;
};
std::vector<SolidAxis> solidAxes(TopoDS_Shape const& solid) {
  constexpr std::size_t mostAxes = 4;
  std::vector<SolidAxis> axes;
  for (TopExp_Explorer part(solid, TopAbs_FACE); part.More() && axes.size() < mostAxes; part.Next()) {
    TopoDS_Face const& face = TopoDS::Face(part.Current());
    auto const axis = faceAxis(face);
    if (!axis) continue;
    double radius = 0.0;
    try {
      BRepAdaptor_Surface const surface(face, false);
      if (surface.GetType() == GeomAbs_Cylinder) radius = surface.Cylinder().Radius();
    } catch (Standard_Failure const&) {
    }
    bool const known = std::any_of(axes.begin(), axes.end(), [&](SolidAxis const& other) {
      return other.axis.IsParallel(axis->axis, 1e-9) &&
             gp_Lin(other.axis).Distance(axis->axis.Location()) <= Precision::Confusion();
    });
    if (!known) axes.push_back({axis->axis, radius});
  }
  return axes;
}

/// The axes a tool bounded by planes runs along, found from its own faces:
/// the directions its faces' normals, weighed by their areas, hold apart
/// (the eigenvectors of the sum of each face's area times its normal's
/// square), and its largest face's normal. A prism's axis is one of the
/// first whatever its profile, as its sides' normals lie across it and its
/// caps' along it; a box's are its edges; the largest face's tells a prism
/// as long as it is wide, whose three directions are alike. Each runs
/// through the centre of the faces' areas, inside a prism over a convex
/// profile, and is given once.
std::vector<SolidAxis> flatSolidAxes(FlatSolid const& solid) {
  std::vector<SolidAxis> axes;
  math_Matrix spread(1, 3, 1, 3, 0.0);
  gp_XYZ centre(0, 0, 0);
  double total = 0.0;
  FlatFace const* largest = nullptr;
  for (FlatFace const& face : solid.faces()) {
    if (!(face.area > 0.0) || face.loops.empty()) continue;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) spread(i, j) += face.area * face.normal.Coord(i) * face.normal.Coord(j);
    std::size_t const outer = face.outerLoop();
    auto const middle = areaCentre(face.loops[outer < face.loops.size() ? outer : 0]);
    if (middle) {
      centre += face.area * face.at(*middle);
      total += face.area;
    }
    if (!largest || face.area > largest->area) largest = &face;
  }
  if (!(total > 0.0) || !largest) return axes;
  centre /= total;
  std::vector<gp_XYZ> directions;
  try {
    math_Jacobi const eigen(spread);
    if (eigen.IsDone())
      for (int k = 1; k <= 3; ++k) {
        math_Vector vector(1, 3);
        eigen.Vector(k, vector);
        directions.emplace_back(vector(1), vector(2), vector(3));
      }
  } catch (Standard_Failure const&) {
  }
  directions.push_back(largest->normal);
  for (gp_XYZ direction : directions) {
    double const length = direction.Modulus();
    if (!(length > 0.5) || !std::isfinite(length)) continue;
    direction /= length;
    bool const known = std::any_of(axes.begin(), axes.end(), [&](SolidAxis const& other) {
      return std::abs(other.axis.Direction().XYZ().Dot(direction)) >= parallelCosine;
    });
    if (!known) axes.push_back({gp_Ax1(gp_Pnt(centre), gp_Dir(direction)), 0.0});
  }
  return axes;
}

/// Points a tool bounded by planes holds farther than `margin` inside,
/// whatever its profile, found from its own faces: from the point inside
/// each of its largest faces (up to eight of them) along the face's inward
/// normal, the middle of the chord the ray runs inside the solid before it
/// meets another face, kept where the tool holds it and apart from those
/// kept before; up to three. The centre of a prism's faces' areas lies
/// outside it over a profile that is not convex (in an L's corner, a U's
/// gap), and so may the middle of its box; a chord's middle lies inside
/// whatever the profile.
std::vector<gp_XYZ> flatSolidPointsInside(FlatSolid const& solid, SolidPlacer& inTool, double margin) {
  constexpr std::size_t mostPoints = 3, mostFaces = 8;
  std::vector<gp_XYZ> points;
  std::vector<FlatFace const*> faces;
  for (FlatFace const& face : solid.faces())
    if (face.area > 0.0 && !face.loops.empty()) faces.push_back(&face);
  std::size_t const looked = std::min(mostFaces, faces.size());
  std::partial_sort(faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(looked), faces.end(),
                    [](FlatFace const* a, FlatFace const* b) { return a->area > b->area; });
  for (std::size_t i = 0; i < looked && points.size() < mostPoints; ++i) {
    FlatFace const& face = *faces[i];
    auto const inside = face.pointInside();
    if (!inside) continue;
    gp_XYZ const inward = face.normal.Reversed();
    // The face itself, and any other along its plane, lie nearer than the
    // margin: the ray's first hit beyond it is where it leaves the solid.
    auto const hit = solid.firstHit(*inside, inward, margin);
    if (!hit || !(*hit > 4.0 * margin)) continue;
    gp_XYZ const middle = *inside + 0.5 * *hit * inward;
    if (std::any_of(points.begin(), points.end(),
                    [&](gp_XYZ const& other) { return (other - middle).Modulus() <= 4.0 * margin; }))
      continue;
    auto const held = inTool.holds(middle, margin);
    if (held && *held) points.push_back(middle);
  }
  return points;
}

/// A faceted tool's axes (flatSolidAxes) moved through points it holds
/// (flatSolidPointsInside), each direction through each point, found when
/// first asked: most tools are told by their axes through the centre of
/// their faces' areas, or the middle of their box, and spend nothing here.
/// None for a tool not bounded by planes, whose axes are its faces' own.
class AxesInside {
public:
  AxesInside(FlatSolid const* solid, std::vector<SolidAxis> const& axes, SolidPlacer& inTool, double margin)
      : m_solid(solid), m_axes(&axes), m_tool(&inTool), m_margin(margin) {}

  std::vector<SolidAxis> const& axes() {
    if (!m_found) {
      m_found = true;
      if (m_solid)
        for (gp_XYZ const& point : flatSolidPointsInside(*m_solid, *m_tool, m_margin))
          for (SolidAxis const& axis : *m_axes) m_inside.push_back({gp_Ax1(gp_Pnt(point), axis.axis.Direction()), 0.0});
    }
    return m_inside;
  }

private:
  FlatSolid const* m_solid;
  std::vector<SolidAxis> const* m_axes;
  SolidPlacer* m_tool;
  double m_margin;
  bool m_found = false;
  std::vector<SolidAxis> m_inside;
};

/// A point that a tool takes from an argument's solid, inside both farther
/// than `margin`: on the tool's axis (a cylinder's or a cone's, or one a
/// faceted tool's faces give, flatSolidAxes)
/// at the middle of a stretch of it inside the argument, half the radius
/// off it (where the face nearest it tells the tool holds it in closed
/// form) or on it; else at the middle of the two solids' boxes' common
/// part; else, for a faceted tool, on its axes moved through points it
/// holds (AxesInside), as on its own. None where none of those is told
/// inside both.
std::optional<gp_XYZ> toolTakes(ClassifiedSolid const& argument, SolidPlacer& inArgument,
                                std::vector<SolidAxis> const& axes, AxesInside& inside, SolidPlacer& inTool,
                                double margin) {
  FlatBox const& tool = inTool.box();
  auto const inBoth = [&](gp_XYZ const& p) {
    auto const argumentHolds = inArgument.holds(p, margin);
    if (!argumentHolds || !*argumentHolds) return false;
    auto const toolHolds = inTool.holds(p, margin);
    return toolHolds && *toolHolds;
  };
  auto const onAxes = [&](std::vector<SolidAxis> const& along) -> std::optional<gp_XYZ> {
    for (SolidAxis const& axis : along) {
      gp_XYZ const origin = axis.axis.Location().XYZ(), direction = axis.axis.Direction().XYZ();
      // The tool's span along its axis, from its box's corners.
      double low = std::numeric_limits<double>::infinity(), high = -low;
      for (int corner = 0; corner < 8; ++corner) {
        gp_XYZ const at{(corner & 1) ? tool.high.X() : tool.low.X(), (corner & 2) ? tool.high.Y() : tool.low.Y(),
                        (corner & 4) ? tool.high.Z() : tool.low.Z()};
        double const t = (at - origin).Dot(direction);
        low = std::min(low, t);
        high = std::max(high, t);
      }
      if (!std::isfinite(high - low)) continue;
      gp_XYZ const from = origin + low * direction;
      gp_XYZ off = direction.Crossed(std::abs(direction.X()) < 0.9 ? gp_XYZ(1, 0, 0) : gp_XYZ(0, 1, 0));
      off.Normalize();
      for (auto const& [a, b] : stretchesIn(argument, from, direction, high - low, margin)) {
        gp_XYZ const middle = from + 0.5 * (a + b) * direction;
        if (axis.radius > 4.0 * margin && inBoth(middle + 0.5 * axis.radius * off))
          return middle + 0.5 * axis.radius * off;
        if (inBoth(middle)) return middle;
      }
    }
    return std::nullopt;
  };
  if (auto const taken = onAxes(axes)) return taken;
  FlatBox const common{{std::max(tool.low.X(), argument.box.low.X()), std::max(tool.low.Y(), argument.box.low.Y()),
                        std::max(tool.low.Z(), argument.box.low.Z())},
                       {std::min(tool.high.X(), argument.box.high.X()), std::min(tool.high.Y(), argument.box.high.Y()),
                        std::min(tool.high.Z(), argument.box.high.Z())}};
  if (common.valid() && inBoth(common.centre())) return common.centre();
  return onAxes(inside.axes());
}

bool readWhole(std::vector<OperandSolids> const& operands) {
  return std::none_of(operands.begin(), operands.end(), [](OperandSolids const& operand) {
    return operand.facesOutsideSolids || operand.solidsLeftOut || operand.solids.empty();
  });
}

}  // namespace

std::optional<bool> solidHoldsBeyond(ClassifiedSolid const& solid, gp_XYZ const& point, double margin) {
  FaceDomains domains;
  return SolidPlacer(solid, domains).holds(point, margin);
}

double boundaryDepth(double fuzzyValue, double operandsTolerance, double resultTolerance, double bound) {
  double const tolerance = std::max(zol::math::Epsilon::current().point(), Precision::Confusion());
  double const depth = std::max({fuzzyValue, 2.0 * operandsTolerance, 2.0 * resultTolerance, 10.0 * tolerance});
  return std::min(bound, std::exp2(std::ceil(std::log2(depth))));
}

BoundaryWitnesses boundaryWitnesses(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                                    double depth) {
  BoundaryWitnesses witnesses;
  witnesses.depth = depth;
  if (!(depth > 0.0) || !readWhole(arguments) || !readWhole(tools)) return witnesses;
  double const margin = 2.0 * depth, step = 4.0 * depth;
  FaceDomains domains;
  std::vector<ClassifiedSolid const*> const argumentList = solidsOf(arguments), toolList = solidsOf(tools);
  PlacedSolids argumentSolids(placers(argumentList, domains)), toolSolids(placers(toolList, domains));
  // Where a right cut places a point: outside wherever a tool holds it,
  // else inside wherever an argument does, else outside where every
  // argument leaves it out.
  // The arguments are asked first: a point outside their boxes is told
  // taken at once, without the tools (a round window's prism of many sides
  // reaching past its wall).
  // `within`, where given, is set to the argument's solid holding the point.
  auto const kept = [&](gp_XYZ const& p, std::size_t* within = nullptr) -> std::optional<bool> {
    auto const inArgument = argumentSolids.anyHolds(p, margin, within);
    if (inArgument && !*inArgument) return false;
    auto const taken = toolSolids.anyHolds(p, margin);
    if (taken && *taken) return false;
    if (!inArgument || !taken) return std::nullopt;
    return true;
  };
  // Each solid of every operand spends a share of its own, so that however
  // many faces an argument has, and however many tools a cut has, each
  // tool's faces are witnessed too: face by face, a point of each before a
  // second of any; each point gives the two beside it, inside its solid and
  // outside.
  // A tool's solid marks in `takes` each argument's solid one of its faces'
  // points inside it lies in.
  std::vector<bool> takes(argumentList.size(), false);
  auto const witness = [&](ClassifiedSolid const& solid, std::vector<ClassifiedSolid const*> const* rowsAcross,
                           std::vector<SolidAxis> const* axes) {
    std::vector<gp_XYZ> directions;
    if (axes)
      for (SolidAxis const& axis : *axes) directions.push_back(axis.axis.Direction().XYZ());
    std::vector<FacePoints> faces =
        solidFaces(solid, margin, domains, rowsAcross, solid.flat && axes ? &directions : nullptr);
    std::size_t spent = 0, acrossed = 0;
    for (std::size_t round = 0; round < mostBoundaryPointsPerFace; ++round) {
      bool any = false;
      for (FacePoints& points : faces) {
        FacePoint const* found = points.at(round);
        if (!found) continue;
        any = true;
        FacePoint const& point = *found;
        // Only a point of the right cut's boundary, kept on one side and
        // taken on the other, witnesses it.
        gp_XYZ const in = point.at - step * point.normal, out = point.at + step * point.normal;
        std::size_t within = argumentList.size();
        auto const inKept = kept(in, &within);
        auto const outKept = inKept ? kept(out) : std::nullopt;
        if (!inKept || !outKept || *outKept == *inKept) {
          if (round == 0) points.across(acrossed++);
          continue;
        }
        witnesses.points.push_back({in, *inKept});
        witnesses.points.push_back({out, *outKept});
        if (rowsAcross && !*inKept && within < takes.size()) takes[within] = true;
        if (++spent >= mostBoundaryPointsPerSolid) return;
      }
      if (!any) return;
    }
  };
  for (ClassifiedSolid const* solid : argumentList) witness(*solid, nullptr, nullptr);
  // A tool's solid is looked at only where it meets an argument's: its
  // faces, then what it takes of each argument's solid it meets, a point
  // inside both, whatever the shares reach (a wall left whole beside a
  // round window, or one layer of it), a faceted tool's found on the axes
  // its faces give as a curved tool's on its cylinder's, where none of its
  // faces' points taken lies in that solid already (a door's through its
  // wall).
  for (std::size_t t = 0; t < toolList.size(); ++t) {
    if (toolSolids[t].bounded() && argumentSolids.size() > 0) {
      bool meets = false;
      for (std::size_t a = 0; a < argumentList.size() && !meets; ++a)
        meets = !argumentSolids[a].bounded() || argumentSolids[a].box().overlaps(toolSolids[t].box(), margin);
      if (!meets) continue;
    }
    std::vector<SolidAxis> const axes =
        !toolSolids[t].bounded() ? std::vector<SolidAxis>{}
        : toolList[t]->flat      ? flatSolidAxes(*toolList[t]->flat)
                                 : solidAxes(toolList[t]->solid);
    std::fill(takes.begin(), takes.end(), false);
    witness(*toolList[t], &argumentList, &axes);
    if (!toolSolids[t].bounded()) continue;
    AxesInside inside(toolList[t]->flat ? &*toolList[t]->flat : nullptr, axes, toolSolids[t], margin);
    for (std::size_t a = 0; a < argumentList.size(); ++a) {
      if ((toolList[t]->flat && takes[a]) || !argumentSolids[a].bounded() ||
          !argumentSolids[a].box().overlaps(toolSolids[t].box(), -2.0 * margin))
        continue;
      if (auto const taken = toolTakes(*argumentList[a], argumentSolids[a], axes, inside, toolSolids[t], margin))
        witnesses.points.push_back({*taken, false});
    }
  }
  return witnesses;
}

bool curvedToolGrazes(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                      double within) {
  constexpr double alongPlane = 1e-3;
  struct Plane {
    gp_XYZ origin, normal;
    FlatBox box;
  };
  std::vector<Plane> planes;
  bool read = false;
  auto const readPlanes = [&] {
    read = true;
    for (OperandSolids const& operand : arguments)
      for (ClassifiedSolid const& solid : operand.solids) {
        if (solid.flat) {
          for (FlatFace const& face : solid.flat->faces()) planes.push_back({face.origin, face.normal, face.box});
          continue;
        }
        for (TopExp_Explorer part(solid.solid, TopAbs_FACE); part.More(); part.Next()) {
          TopoDS_Face const& face = TopoDS::Face(part.Current());
          BRepAdaptor_Surface const surface(face, false);
          if (surface.GetType() != GeomAbs_Plane) continue;
          Bnd_Box bounds;
          BRepBndLib::Add(face, bounds, false);
          auto const box = flatBoxOf(bounds);
          if (!box) continue;
          gp_Pln const plane = surface.Plane();
          planes.push_back({plane.Location().XYZ(), plane.Axis().Direction().XYZ(), *box});
        }
      }
  };
  try {
    for (OperandSolids const& operand : tools)
      for (ClassifiedSolid const& solid : operand.solids) {
        if (solid.flat) continue;
        for (TopExp_Explorer part(solid.solid, TopAbs_FACE); part.More(); part.Next()) {
          TopoDS_Face const& face = TopoDS::Face(part.Current());
          BRepAdaptor_Surface const surface(face, false);
          GeomAbs_SurfaceType const type = surface.GetType();
          if (type != GeomAbs_Cylinder && type != GeomAbs_Cone) continue;
          gp_Ax1 const axis = type == GeomAbs_Cylinder ? surface.Cylinder().Axis() : surface.Cone().Axis();
          Bnd_Box bounds;
          BRepBndLib::Add(face, bounds, false);
          auto const faceBox = flatBoxOf(bounds);
          if (!faceBox) continue;
          if (!read) readPlanes();
          gp_XYZ const origin = axis.Location().XYZ(), direction = axis.Direction().XYZ();
          // The radius at a distance along the axis from its origin.
          auto const radius = [&](double along) {
            if (type == GeomAbs_Cylinder) return surface.Cylinder().Radius();
            gp_Cone const cone = surface.Cone();
            return cone.RefRadius() + along * std::tan(cone.SemiAngle());
          };
          for (Plane const& plane : planes) {
            if (std::abs(direction.Dot(plane.normal)) > alongPlane || !faceBox->overlaps(plane.box, within)) continue;
            // The span both boxes give along the axis.
            double low = -std::numeric_limits<double>::infinity(), high = -low;
            for (FlatBox const* box : {&*faceBox, &plane.box}) {
              double a = std::numeric_limits<double>::infinity(), b = -a;
              for (int corner = 0; corner < 8; ++corner) {
                gp_XYZ const at{(corner & 1) ? box->high.X() : box->low.X(),
                                (corner & 2) ? box->high.Y() : box->low.Y(),
                                (corner & 4) ? box->high.Z() : box->low.Z()};
                double const t = (at - origin).Dot(direction);
                a = std::min(a, t);
                b = std::max(b, t);
              }
              low = std::max(low, a);
              high = std::min(high, b);
            }
            if (!(high >= low)) continue;
            double const distance = std::abs((origin - plane.origin).Dot(plane.normal));
            double const atLow = std::abs(radius(low)), atHigh = std::abs(radius(high));
            if (distance >= std::min(atLow, atHigh) - within && distance <= std::max(atLow, atHigh) + within)
              return true;
          }
        }
      }
  } catch (Standard_Failure const&) {
  }
  return false;
}

WitnessFault boundaryFault(TopoDS_Shape const& result, BoundaryWitnesses const& witnesses,
                           std::vector<ClassifiedSolid> const* solids) {
  double const depth = witnesses.depth;
  if (witnesses.points.empty()) return WitnessFault::none;
  std::vector<ClassifiedSolid> read;
  if (!solids) solids = &(read = classifiedSolids(result, true));
  FaceDomains domains;
  std::vector<SolidPlacer> each;
  each.reserve(solids->size());
  for (ClassifiedSolid const& solid : *solids) each.emplace_back(solid, domains);
  PlacedSolids placed(std::move(each));
  for (BoundaryWitnesses::Point const& point : witnesses.points) {
    auto const holds = placed.anyHolds(point.at, depth);
    if (!holds) continue;
    if (point.kept && !*holds) return WitnessFault::lacksKept;
    if (!point.kept && *holds) return WitnessFault::keepsTaken;
  }
  return WitnessFault::none;
}

}  // namespace zol::kx::geometrykernel
