#pragma once
// Meshes for the tests of joining polygons into parts, given as polygons of
// one loop each: the door of touching parts, and the ways an exporter places
// a mesh (turned, far from the origin, its coordinates rounded) that must
// change nothing of the parts it describes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "zol/Core/Math/Vector.h"

namespace testsupport {

using MeshLoop = std::vector<zol::math::_3d::Point>;

/// The box from `l` to `h` as six quadrilaterals facing outwards.
inline std::vector<MeshLoop> boxQuads(zol::math::_3d::Point l, zol::math::_3d::Point h) {
  return {{{l.x, l.y, l.z}, {l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, l.z}},
          {{l.x, l.y, h.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}},
          {{l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, l.y, h.z}, {l.x, l.y, h.z}},
          {{h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, h.z}},
          {{h.x, h.y, l.z}, {l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, h.z}},
          {{l.x, h.y, l.z}, {l.x, l.y, l.z}, {l.x, l.y, h.z}, {l.x, h.y, h.z}}};
}

/// The box from `l` to `h` as 12 triangles facing outwards, as exporters
/// write a box: each a polygon of one loop.
inline std::vector<std::vector<MeshLoop>> boxTriangles(zol::math::_3d::Point l, zol::math::_3d::Point h) {
  std::vector<std::vector<MeshLoop>> triangles;
  for (auto const& q : boxQuads(l, h)) {
    triangles.push_back({{q[0], q[1], q[2]}});
    triangles.push_back({{q[0], q[2], q[3]}});
  }
  return triangles;
}

/// The box from `l` to `h` whose every face is a grid of `n` x `n` squares,
/// each two triangles facing outwards (12 n^2 triangles), as a fine mesher
/// writes a box: each a polygon of one loop.
inline std::vector<std::vector<MeshLoop>> boxGrid(zol::math::_3d::Point l, zol::math::_3d::Point h, int n) {
  std::vector<std::vector<MeshLoop>> triangles;
  for (auto const& q : boxQuads(l, h)) {
    auto const at = [&](int i, int j) {
      double const u = static_cast<double>(i) / n, v = static_cast<double>(j) / n;
      return zol::math::_3d::Point{q[0].x + u * (q[1].x - q[0].x) + v * (q[3].x - q[0].x),
                                   q[0].y + u * (q[1].y - q[0].y) + v * (q[3].y - q[0].y),
                                   q[0].z + u * (q[1].z - q[0].z) + v * (q[3].z - q[0].z)};
    };
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        triangles.push_back({{at(i, j), at(i + 1, j), at(i + 1, j + 1)}});
        triangles.push_back({{at(i, j), at(i + 1, j + 1), at(i, j + 1)}});
      }
  }
  return triangles;
}

/// An opening through a wall along y whose body is two closed meshes of a
/// prism of `sides` sides, 1 across, from y = -0.2 to 0.5 and from 0.5 to
/// 1.2, meeting in a coincident cap that each triangulates its own way (the
/// first as a fan from one corner, the second from the cap's centre); every
/// other corner of the cap lies `lift` along the axis off it, so that its
/// triangles are not one plane and no joining merges them.
inline std::vector<std::vector<MeshLoop>> twoPrismsMeetingInCaps(std::size_t sides, double lift) {
  auto const corner = [&](std::size_t i, double y) {
    double const angle = 2 * std::numbers::pi * static_cast<double>(i % sides) / static_cast<double>(sides);
    double const off = y == 0.5 && i % 2 == 1 ? lift : 0.0;
    return zol::math::_3d::Point{2 + 0.5 * std::cos(angle), y + off, 1.5 + 0.5 * std::sin(angle)};
  };
  std::vector<std::vector<MeshLoop>> polygons;
  auto const cap = [&](double y, bool fromCentre, bool reversed) {
    zol::math::_3d::Point const centre{2, y, 1.5};
    for (std::size_t i = 0; i < sides; ++i) {
      if (!fromCentre && (i == 0 || i + 1 == sides)) continue;
      MeshLoop t{fromCentre ? centre : corner(0, y), corner(i, y), corner(i + 1, y)};
      if (reversed) std::swap(t[1], t[2]);
      polygons.push_back({t});
    }
  };
  auto const part = [&](double y0, double y1, bool bottomFromCentre) {
    for (std::size_t i = 0; i < sides; ++i) {
      polygons.push_back({{corner(i, y0), corner(i + 1, y1), corner(i + 1, y0)}});
      polygons.push_back({{corner(i, y0), corner(i, y1), corner(i + 1, y1)}});
    }
    cap(y0, bottomFromCentre, false);
    cap(y1, false, true);
  };
  part(-0.2, 0.5, false);
  part(0.5, 1.2, true);
  return polygons;
}

/// Two prism meshes along y, each closed, meeting cap to cap: `sides` sides
/// of `radius` about the line x = `x`, z = `z`, the first corner at `phase`
/// radians from +x, the first from y = `y0` to `y1`, the second from `y1` to
/// `y2`. The caps that meet are fans of triangles, the first prism's from
/// corner `firstApex`, the second's from corner `secondApex` (without one,
/// the second's is one polygon), and every even corner of them lies `lift`
/// along +y off their plane; the other caps are one polygon each, the sides
/// quadrilaterals (each lies in the plane of its two straight edges along y,
/// whatever the lift).
struct CapsMeeting {
  std::size_t sides = 34;
  double radius = 0.4, x = 2.0, z = 1.0, phase = 0.05;
  double y0 = -0.2, y1 = 0.15, y2 = 0.5;
  std::size_t firstApex = 0;
  std::optional<std::size_t> secondApex = 17;
  double lift = 1e-5;

  /// The volume both prisms enclose between y = `from` and y = `to` (within
  /// their span), the lift aside: the polygon's area times the length.
  double volumeBetween(double from, double to) const {
    double const n = static_cast<double>(sides);
    return 0.5 * n * radius * radius * std::sin(2 * std::numbers::pi / n) *
           (std::min(to, y2) - std::max(from, y0));
  }
};

inline std::vector<std::vector<MeshLoop>> prismsMeetingInFannedCaps(CapsMeeting const& c) {
  auto const corner = [&](std::size_t i, double y) {
    i %= c.sides;
    double const angle = c.phase + 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(c.sides);
    double const off = y == c.y1 && i % 2 == 0 ? c.lift : 0.0;
    return zol::math::_3d::Point{c.x + c.radius * std::cos(angle), y + off, c.z + c.radius * std::sin(angle)};
  };
  std::vector<std::vector<MeshLoop>> polygons;
  // A cap at `y`, wound about -y where `down`, as one polygon or (with an
  // apex) as a fan of triangles from that corner.
  auto const cap = [&](double y, bool down, std::optional<std::size_t> apex) {
    if (!apex) {
      MeshLoop loop;
      for (std::size_t i = 0; i < c.sides; ++i) loop.push_back(corner(down ? i : c.sides - i, y));
      polygons.push_back({loop});
      return;
    }
    for (std::size_t k = 1; k + 1 < c.sides; ++k) {
      MeshLoop t{corner(*apex, y), corner(*apex + k, y), corner(*apex + k + 1, y)};
      if (!down) std::swap(t[1], t[2]);
      polygons.push_back({t});
    }
  };
  auto const part = [&](double from, double to, std::optional<std::size_t> bottomApex,
                        std::optional<std::size_t> topApex) {
    for (std::size_t i = 0; i < c.sides; ++i)
      polygons.push_back({{corner(i, from), corner(i, to), corner(i + 1, to), corner(i + 1, from)}});
    cap(from, true, bottomApex);
    cap(to, false, topApex);
  };
  part(c.y0, c.y1, std::nullopt, c.firstApex);
  part(c.y1, c.y2, c.secondApex, std::nullopt);
  return polygons;
}

/// A door of two touching parts: a frame of 10 polygons facing outwards (a U
/// 0.885 wide and 2.01 high, jambs and head 0.05, 0.1 deep) and its leaf of
/// 6 (0.785 x 1.96, 0.04 deep) sitting in it, the leaf's back in the plane
/// of the frame's back and sharing its edges, its sides within the frame's
/// inner faces.
struct Door {
  std::vector<MeshLoop> frame, leaf;
  double volume = (0.885 * 2.01 - 0.785 * 1.96) * 0.1 + 0.785 * 1.96 * 0.04;
};

inline Door door() {
  std::vector<std::array<double, 2>> const u{{0, 0},     {0.05, 0},  {0.05, 1.96},  {0.835, 1.96},
                                             {0.835, 0}, {0.885, 0}, {0.885, 2.01}, {0, 2.01}};
  Door d;
  MeshLoop back, front;
  for (std::size_t i = 0; i < u.size(); ++i) {
    auto const& a = u[i];
    auto const& b = u[(i + 1) % u.size()];
    d.frame.push_back({{a[0], 0, a[1]}, {a[0], 0.1, a[1]}, {b[0], 0.1, b[1]}, {b[0], 0, b[1]}});
    back.push_back({a[0], 0, a[1]});
    front.push_back({u[u.size() - 1 - i][0], 0.1, u[u.size() - 1 - i][1]});
  }
  d.frame.push_back(back);
  d.frame.push_back(front);
  d.leaf = boxQuads({0.05, 0, 0}, {0.835, 0.04, 1.96});
  return d;
}

/// Where an exporter may place a mesh: turned about an axis through the
/// origin, moved, and each coordinate rounded to a multiple of `grid` (none
/// where 0), in that order.
struct Placement {
  std::string name;
  gp_Trsf move;
  double grid = 0.0;

  zol::math::_3d::Point operator()(zol::math::_3d::Point const& p) const {
    gp_Pnt const q = gp_Pnt(p.x, p.y, p.z).Transformed(move);
    auto const round = [this](double c) { return grid > 0.0 ? std::round(c / grid) * grid : c; };
    return {round(q.X()), round(q.Y()), round(q.Z())};
  }
};

/// How far the volume a closed surface of `area` bounds may move when every
/// corner of it is rounded to `grid`: a corner moves by at most half the
/// grid along each axis, sqrt(3) / 2 grid in all, and a face whose corners
/// move by at most d sweeps at most d times its area (to first order; the
/// rest is of the order of d squared). Summed over the operands' surfaces it
/// bounds how far a right cut of rounded operands lies off the closed form
/// of the exact ones.
inline double roundingVolumeBound(double grid, double area) { return 0.5 * std::sqrt(3.0) * grid * area; }

/// A turn of `angle` about `axis`, then a move by `offset`.
inline gp_Trsf turnedAndMoved(gp_Dir const& axis, double angle, gp_Vec const& offset = gp_Vec(0, 0, 0)) {
  gp_Trsf turn, shift;
  turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), axis), angle);
  shift.SetTranslation(offset);
  return shift * turn;
}

/// The placements the joining must not notice (the distance tolerance is
/// 1e-6): turned 30 degrees about the vertical, 0.1 and 0.3 rad about a
/// slanted axis, each rounded to the tolerance; moved 1,000 km along a
/// slanted line; turned and moved that far, as a site's survey grid gives
/// coordinates.
inline std::vector<Placement> exportersPlacements() {
  double const pi = 3.14159265358979323846;
  gp_Dir const up(0, 0, 1), slanted(1, 2, 3);
  gp_Vec const far(1e6, -0.7e6, 0.3e6);
  return {{"turned 30 degrees about z, rounded to 1e-6", turnedAndMoved(up, pi / 6), 1e-6},
          {"turned 0.1 rad about (1, 2, 3), rounded to 1e-6", turnedAndMoved(slanted, 0.1), 1e-6},
          {"turned 0.3 rad about (1, 2, 3), rounded to 1e-6", turnedAndMoved(slanted, 0.3), 1e-6},
          {"moved 1e6 from the origin", turnedAndMoved(up, 0.0, far), 0.0},
          {"turned 0.1 rad about z and moved 1e6", turnedAndMoved(up, 0.1, far), 0.0},
          {"turned 30 degrees about (1, 2, 3), moved 1e6, rounded to 1e-6",
           turnedAndMoved(slanted, pi / 6, far), 1e-6}};
}

}  // namespace testsupport
