// Which regions of space a mesh's faces enclose and which of them are parts:
// the faces ordered about each edge, their sides joined into the surfaces
// that look into one region, the part rule, and the groups that become
// shells with the closed groups that hold others.
#include "GeometryKernel/JoinerRegions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <tuple>

#include <gp.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Holders.h"

namespace zol::kx::geometrykernel::joining {

namespace {

/// Faces joined through the edges exactly two of them run along (`of`:
/// each face's patch), and for the faces of a patch that closes and
/// encloses a volume the side of the face its material lies on: +1 along
/// its normal as given, -1 against it, 0 where not known.
struct Patches {
  std::vector<std::uint32_t> of;
  std::vector<bool> turned;  // to face as the first of its patch
  std::vector<std::int8_t> materialAlong;
};

Patches patches(Mesh const& mesh) {
  // Faces joined through the edges exactly two of them run along, each
  // turned to face as the first of its patch.
  std::size_t const count = mesh.faces.size();
  Components joined = mesh.manifoldPatches();
  Patches result;
  result.of = std::move(joined.of);
  result.turned = std::move(joined.turned);
  std::vector<bool> const& turned = result.turned;
  std::vector<bool> open = std::move(joined.twisted);  // no way to face one side throughout
  // A patch is closed where each of its edges has two of its faces: its
  // volume then tells which side of its faces its material lies on.
  std::vector<std::uint32_t> here;
  for (auto const& [key, record] : mesh.edges) {
    if (record.uses.size() == 2) continue;
    here.clear();
    for (EdgeUse const& use : record.uses) here.push_back(result.of[use.face]);
    std::sort(here.begin(), here.end());
    for (std::size_t i = 0; i < here.size();) {
      std::size_t j = i;
      while (j < here.size() && here[j] == here[i]) ++j;
      if ((j - i) % 2 != 0) open[here[i]] = true;
      i = j;
    }
  }
  std::vector<double> sixTimes(open.size(), 0.0), twiceArea(open.size(), 0.0);
  std::vector<std::uint32_t> first(open.size(), none);
  for (std::uint32_t f = 0; f < count; ++f) {
    std::uint32_t const p = result.of[f];
    if (open[p]) continue;
    if (first[p] == none) first[p] = f;
    double area = 0.0;
    double const six = mesh.moments(f, mesh.point(mesh.faces[first[p]].loops.front().front()), area);
    sixTimes[p] += turned[f] ? -six : six;
    twiceArea[p] += area;
  }
  result.materialAlong.assign(count, 0);
  for (std::uint32_t f = 0; f < count; ++f) {
    std::uint32_t const p = result.of[f];
    if (open[p] || !(std::abs(sixTimes[p]) > 3.0 * twiceArea[p] * mesh.tolerance)) continue;
    // Outwards where the patch as turned encloses a positive volume; the
    // material lies behind the outward side.
    bool const outwardAsGiven = (sixTimes[p] > 0.0) != turned[f];
    result.materialAlong[f] = outwardAsGiven ? -1 : 1;
  }
  return result;
}

}  // namespace

std::vector<std::int8_t> closedPatchMaterial(Mesh const& mesh, std::vector<std::uint32_t>& patchOf) {
  Patches known = patches(mesh);
  patchOf = std::move(known.of);
  return std::move(known.materialAlong);
}

namespace {

/// What the order of faces about an edge reads of each face: the normal
/// and width of its flat patch (the plane taken through all of its faces,
/// which rounding tilts least; the normal as the face was given), and the
/// closed patches, worked out at the first run of faces at one angle.
struct Bearings {
  std::vector<gp_Dir> normal;
  std::vector<double> width;
  std::optional<Patches> known;
  /// Two faces of different patches lie at one angle on one side of an
  /// edge with neither knowing its material's side: they overlap in part in
  /// one plane (a box filling part of a cavity, its sides on the cavity's),
  /// and no order of theirs is known to be right.
  bool overlapUnsettled = false;
};

Bearings bearings(Mesh const& mesh) {
  Bearings result;
  if (!mesh.facesMeetAlongAnEdge()) return result;
  Components const flat = mesh.flatPatches();
  result.normal.resize(mesh.faces.size());
  result.width.resize(mesh.faces.size());
  for (auto const& members : flat.faces) {
    std::optional<gp_Ax3> const fitted = members.size() > 1 ? std::optional(mesh.fittedPlane(members)) : std::nullopt;
    // Faces each in one plane with the next may still curve round (the
    // sides of a round hole of many corners) and lie in no one plane
    // together: each of them then turns as its own plane does.
    if (!fitted || !std::all_of(members.begin(), members.end(),
                                [&](std::uint32_t f) { return mesh.onPlane(mesh.faces[f].loops, *fitted); })) {
      for (std::uint32_t const f : members) {
        result.normal[f] = mesh.faces[f].plane.Direction();
        result.width[f] = mesh.faces[f].width;
      }
      continue;
    }
    gp_Dir const n = fitted->Direction();
    double width = 0.0;
    for (std::uint32_t const f : members) width = std::max(width, mesh.faces[f].width);
    for (std::uint32_t const f : members) {
      result.normal[f] = n.Dot(mesh.faces[f].plane.Direction()) < 0.0 ? n.Reversed() : n;
      result.width[f] = width;
    }
  }
  return result;
}

/// Sorts the faces along an edge that more than two faces run along in the
/// order they turn about it; faces at one angle each on the side of the
/// material it bounds.
void orderAboutEdge(Mesh const& mesh, std::uint64_t key, std::vector<EdgeUse>& uses, Bearings& bearing) {
  if (uses.size() < 3) return;  // two faces bound the two wedges between them whichever comes first
  auto const [low, high] = ends(key);
  Point const& p = mesh.point(low);
  Point const& q = mesh.point(high);
  gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
  if (!(along.SquareMagnitude() > 0.0)) return;
  gp_Dir const d(along);
  gp_Dir const e1 = std::abs(d.X()) < 0.9 ? d.Crossed(gp::DX()) : d.Crossed(gp::DY());
  gp_Dir const e2 = d.Crossed(e1);
  struct Around {
    double angle;
    EdgeUse use;
  };
  std::vector<Around> around;
  around.reserve(uses.size());
  for (EdgeUse const& use : uses) {
    gp_Vec const normal(bearing.normal[use.face]);
    // Into the face from the edge: the same whichever way the face was wound.
    gp_Vec const into = normal.Crossed(use.forward ? gp_Vec(d) : -gp_Vec(d));
    around.push_back({std::atan2(into.Dot(gp_Vec(e2)), into.Dot(gp_Vec(e1))), use});
  }
  std::sort(around.begin(), around.end(), [](Around const& a, Around const& b) {
    return a.angle != b.angle ? a.angle < b.angle : a.use.face < b.use.face;
  });
  // Runs of faces at one angle, starting after the widest gap so that none
  // straddles the half turn.
  std::size_t const n = around.size();
  std::size_t widest = 0;
  double gap = -1.0;
  for (std::size_t i = 0; i < n; ++i) {
    double const g = i + 1 < n ? around[i + 1].angle - around[i].angle
                               : around[0].angle + 2.0 * std::numbers::pi - around[i].angle;
    if (g > gap) gap = g, widest = (i + 1) % n;
  }
  std::rotate(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(widest), around.end());
  // Two faces lie at one angle where the narrower's plane lies within the
  // distance corners may lie off a plane (`offPlane`) of the other's across
  // its width, as far as rounding their corners can tilt them. The planes
  // are those of the flat patches the faces lie in, so a sliver in a wide
  // face turns as that face does; and
  // no two faces lie at one angle more than a few degrees apart, however
  // narrow, so a face a few tolerances wide (the side of a thin slab)
  // still stands across the faces it meets.
  double const pi = std::numbers::pi;
  constexpr double widestTie = 0.1;  // rad
  auto const oneAngle = [&](Around const& a, Around const& b) {
    double turn = b.angle - a.angle;
    if (turn < 0.0) turn += 2.0 * pi;
    double const width = std::min(bearing.width[a.use.face], bearing.width[b.use.face]);
    return turn <= widestTie && turn * width <= mesh.offPlane();
  };
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first + 1;
    while (last < n && oneAngle(around[last - 1], around[last])) ++last;
    if (last - first > 1) {
      // Faces at one angle lie in one plane, one over another: each must
      // bound the side its material lies on, or a closed part would take a
      // neighbour's face there and not its own. A face of a closed patch
      // knows that side; the others keep one order along the normal of the
      // first patch among them, as that patch faces (its faces turned alike),
      // so that each patch keeps its side all round, whichever side that is.
      if (!bearing.known) bearing.known = patches(mesh);
      Patches const& known = *bearing.known;
      auto const key = [&](EdgeUse const& use) { return std::make_pair(known.of[use.face], use.face); };
      EdgeUse const& lead =
          std::min_element(around.begin() + static_cast<std::ptrdiff_t>(first), around.begin() + static_cast<std::ptrdiff_t>(last),
                           [&](Around const& a, Around const& b) { return key(a.use) < key(b.use); })
              ->use;
      gp_Vec const normal(bearing.normal[lead.face]);
      gp_Vec const reference = known.turned[lead.face] ? -normal : normal;
      // The side the angle grows into at this edge.
      gp_Vec const growing = lead.forward ? normal : -normal;
      bool const upwards = reference.Dot(growing) > 0.0;
      auto const rank = [&](EdgeUse const& use) {
        int const material = known.materialAlong[use.face];
        // -1: its material lies before the run, +1: after it, 0: not known.
        return material == 0 ? 0 : (material > 0) == use.forward ? 1 : -1;
      };
      for (std::size_t i = first; i < last && !bearing.overlapUnsettled; ++i)
        for (std::size_t j = i + 1; j < last; ++j)
          if (rank(around[i].use) == 0 && rank(around[j].use) == 0 &&
              known.of[around[i].use.face] != known.of[around[j].use.face]) {
            bearing.overlapUnsettled = true;
            break;
          }
      std::sort(around.begin() + static_cast<std::ptrdiff_t>(first), around.begin() + static_cast<std::ptrdiff_t>(last),
                [&](Around const& a, Around const& b) {
                  int const ra = rank(a.use), rb = rank(b.use);
                  if (ra != rb) return ra < rb;
                  return upwards ? key(a.use) < key(b.use) : key(b.use) < key(a.use);
                });
    }
    first = last;
  }
  for (std::size_t i = 0; i < n; ++i) uses[i] = around[i].use;
}

void measure(Mesh const& mesh, Group& group, std::vector<bool> const& turned) {
  // About one corner of the group, so that far from the origin the products
  // keep their digits.
  Point const& base = mesh.point(mesh.faces[group.faces.front()].loops.front().front());
  group.low = group.high = base;
  double sixTimes = 0.0, twiceArea = 0.0, twiceKept = 0.0, twiceTurned = 0.0, rims = 0.0;
  for (std::uint32_t const f : group.faces) {
    for (auto const& loop : mesh.faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        Point const& p = mesh.point(loop[i]);
        rims += distance(p, mesh.point(loop[(i + 1) % loop.size()]));
        group.low = {std::min(group.low.x, p.x), std::min(group.low.y, p.y), std::min(group.low.z, p.z)};
        group.high = {std::max(group.high.x, p.x), std::max(group.high.y, p.y), std::max(group.high.z, p.z)};
      }
    double area = 0.0;
    double const six = mesh.moments(f, base, area);
    sixTimes += turned[f] ? -six : six;
    twiceArea += area;
    // Each copy given counts: a face given once each way round (the face a
    // filling shares with its cavity) tells nothing of its group's facing.
    Face const& face = mesh.faces[f];
    double const along = face.given - face.against, against = face.against;
    twiceKept += area * (turned[f] ? against : along);
    twiceTurned += area * (turned[f] ? along : against);
  }
  group.volume = sixTimes / 6.0;
  // The volume the faces enclose as given means nothing where some were
  // wound against their neighbours: the group faces as given as most of its
  // area does. Moving the corners by the tolerance (rounding them) changes
  // twice the area by up to twice the tolerance times the outlines' length,
  // so areas that agree within that are as much given either way, and such
  // a group counts as given facing outwards.
  double const alike = 4.0 * mesh.tolerance * rims;
  bool const keptMost = twiceKept - twiceTurned > alike;
  bool const turnedMost = twiceTurned - twiceKept > alike;
  group.facingKnown = turnedMost || keptMost;
  group.givenOutwards = group.facingKnown ? (group.volume > 0.0) == keptMost : true;
  // Faces that enclose no more than their area times the tolerance (a flat
  // mesh seen from both sides) bound nothing.
  if (std::abs(group.volume) <= 0.5 * twiceArea * mesh.tolerance) {
    group.closed = false;
    group.flat = true;
  }
}

}  // namespace

bool pairFaces(Mesh& mesh, std::vector<std::uint32_t> const& asGiven) {
  // Each face has two sides: side 2f looks along its normal as given, side
  // 2f + 1 against it. About an edge the faces in the order they turn bound
  // wedges, and the two sides facing into one wedge look into one region of
  // space: joined through every wedge, the sides that look into one region
  // are the surface bounding it, whatever the winding of the faces. A
  // surface that encloses a volume (its faces facing away from the region
  // it looks into, positive) bounds a part; the rest (the outsides of parts,
  // open faces) bound nothing.
  std::size_t const count = mesh.faces.size();
  // The faces of closed surfaces taken as given stay out of the regions:
  // their uses are set aside and given back paired within their surface.
  std::vector<std::pair<EdgeRecord*, std::vector<EdgeUse>>> setAside;
  if (!asGiven.empty())
    for (auto& [key, record] : mesh.edges) {
      auto const taken = [&](EdgeUse const& use) { return asGiven[use.face] != none; };
      if (std::none_of(record.uses.begin(), record.uses.end(), taken)) continue;
      auto& aside = setAside.emplace_back(&record, std::vector<EdgeUse>{}).second;
      std::copy_if(record.uses.begin(), record.uses.end(), std::back_inserter(aside), taken);
      std::erase_if(record.uses, taken);
    }
  Bearings bearing = bearings(mesh);
  for (auto& [key, record] : mesh.edges) orderAboutEdge(mesh, key, record.uses, bearing);
  mesh.overlapUnsettled = bearing.overlapUnsettled;
  // The side of a use facing the wedge the angle grows into, and the other.
  auto const after = [](EdgeUse const& use) { return 2 * use.face + (use.forward ? 0U : 1U); };
  auto const before = [](EdgeUse const& use) { return 2 * use.face + (use.forward ? 1U : 0U); };
  std::vector<std::uint32_t> parent(2 * count);
  for (std::uint32_t s = 0; s < parent.size(); ++s) parent[s] = s;
  auto const root = [&](std::uint32_t s) {
    while (parent[s] != s) s = parent[s] = parent[parent[s]];
    return s;
  };
  for (auto const& [key, record] : mesh.edges) {
    auto const& uses = record.uses;
    for (std::size_t i = 0; i < uses.size(); ++i) {
      std::uint32_t const a = root(after(uses[i])), b = root(before(uses[(i + 1) % uses.size()]));
      if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
  }
  // Each surface measured about a corner of its own, so that far from the
  // origin the products keep their digits.
  std::vector<double> sixTimes(2 * count, 0.0), twiceArea(2 * count, 0.0);
  std::vector<std::uint32_t> baseFace(2 * count, none);
  std::vector<double> faceArea(count, 0.0);
  for (std::uint32_t f = 0; f < count; ++f)
    for (std::uint32_t const side : {2 * f, 2 * f + 1}) {
      std::uint32_t const r = root(side);
      if (baseFace[r] == none) baseFace[r] = f;
      double area = 0.0;
      double const six = mesh.moments(f, mesh.point(mesh.faces[baseFace[r]].loops.front().front()), area);
      faceArea[f] = 0.5 * area;
      // A side looking along the normal faces away from its region against it.
      sixTimes[r] += side % 2 == 0 ? -six : six;
      twiceArea[r] += area;
    }
  auto const encloses = [&](std::uint32_t r) { return sixTimes[r] > 3.0 * twiceArea[r] * mesh.tolerance; };
  // The outside of a closed surface (a region enclosing no volume, seen
  // from the material about it) may be the surface of a cavity of the part
  // that holds it: its faces then bound that part's void (below).
  auto const outside = [&](std::uint32_t r) { return -sixTimes[r] > 3.0 * twiceArea[r] * mesh.tolerance; };
  std::vector<bool> cavitySurface(2 * count, false);
  // A side that no enclosed region lies beyond, nor a cavity's surface.
  auto const beyondNothing = [&](std::uint32_t side) {
    std::uint32_t const r = root(side), other = root(side ^ 1U);
    return r != other && !encloses(other) && !cavitySurface[other];
  };
  // A region is a part when its faces were given for it: a region one of
  // whose faces has nothing beyond it is a part of its own (a part, or the
  // void of a cavity); one enclosed wholly by other regions' faces is
  // decided by the rule below, so that space enclosed by other parts' faces
  // (a cell left out of a grid of boxes) is none.
  std::vector<bool> own(2 * count, false);
  auto const findOwn = [&] {
    own.assign(2 * count, false);
    for (std::uint32_t side = 0; side < 2 * count; ++side)
      if (beyondNothing(side)) own[root(side)] = true;
  };
  findOwn();
  // The copies of a face facing away from the region its side looks into:
  // side 2f looks along the face's normal.
  auto const awayFrom = [&](std::uint32_t side) {
    Face const& face = mesh.faces[side / 2];
    return side % 2 == 0 ? face.against : face.given - face.against;
  };
  // Each part's winding as its own faces tell it: +1 outwards, -1 inwards,
  // 0 where they cannot tell (as much area given each way, within what
  // moving the corners by the tolerance changes: twice the tolerance times
  // the outlines' length, each copy counting), so that no rounding decides it.
  std::vector<std::int8_t> winding(2 * count, 0);
  auto const windingOf = [&](double out, double in, double rims) -> std::int8_t {
    double const alike = 2.0 * mesh.tolerance * rims;
    return out - in > alike ? 1 : in - out > alike ? -1 : 0;
  };
  auto const rimOf = [&](std::uint32_t f) {
    double rim = 0.0;
    for (auto const& loop : mesh.faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) rim += distance(mesh.point(loop[i]), mesh.point(loop[(i + 1) % loop.size()]));
    return rim;
  };
  // A part of its own is wound as the faces with nothing enclosed beyond
  // them were given, which only it can have given. All of them together
  // tell the way the parts were given, for the cavities below: outwards
  // unless clearly inwards.
  bool givenOutwards = true;
  auto const ownWindings = [&] {
    std::vector<double> out(2 * count, 0.0), in(2 * count, 0.0), rims(2 * count, 0.0);
    for (std::uint32_t side = 0; side < 2 * count; ++side) {
      std::uint32_t const r = root(side);
      if (!encloses(r) || !beyondNothing(side)) continue;
      Face const& face = mesh.faces[side / 2];
      double const area = faceArea[side / 2];
      out[r] += area * awayFrom(side);
      in[r] += area * (face.given - awayFrom(side));
      rims[r] += face.given * rimOf(side / 2);
    }
    double outwards = 0.0, inwards = 0.0, allRims = 0.0;
    for (std::uint32_t r = 0; r < 2 * count; ++r) {
      winding[r] = own[r] ? windingOf(out[r], in[r], rims[r]) : 0;
      outwards += out[r], inwards += in[r], allRims += rims[r];
    }
    givenOutwards = windingOf(outwards, inwards, allRims) >= 0;
    // The surface of a cavity is wound as the part holding it was given:
    // outwards where its faces were given facing into the cavity, away from
    // the material the surface looks from (each copy counting).
    std::fill(out.begin(), out.end(), 0.0);
    std::fill(in.begin(), in.end(), 0.0);
    std::fill(rims.begin(), rims.end(), 0.0);
    bool anyCavity = false;
    for (std::uint32_t side = 0; side < 2 * count; ++side) {
      std::uint32_t const r = root(side);
      if (!cavitySurface[r] || root(side ^ 1U) == r) continue;
      anyCavity = true;
      Face const& face = mesh.faces[side / 2];
      out[r] += faceArea[side / 2] * awayFrom(side);
      in[r] += faceArea[side / 2] * (face.given - awayFrom(side));
      rims[r] += face.given * rimOf(side / 2);
    }
    // A cavity every face of which was given both ways round (filled whole)
    // tells nothing of it: it is taken as the parts were given.
    if (anyCavity)
      for (std::uint32_t r = 0; r < 2 * count; ++r)
        if (cavitySurface[r]) {
          winding[r] = windingOf(out[r], in[r], rims[r]);
          if (winding[r] == 0) winding[r] = givenOutwards ? 1 : -1;
        }
  };
  ownWindings();
  // The outside of a closed surface each of whose faces was given both ways
  // round (once for the material about it, once for what fills it) is the
  // surface of a cavity, whatever fills it: a void of the part that holds
  // it. So is one each of whose faces was given facing into the cavity, as
  // the parts were given, where some were given both ways: a cavity filled
  // in part, its filling sharing faces with it; the rest of the cavity is
  // then space enclosed by its faces and the filling's. A face given again
  // the same way round is a repeat and fills nothing.
  {
    std::vector<bool> notBoth(2 * count, false), someBoth(2 * count, false), notInto(2 * count, false);
    for (std::uint32_t side = 0; side < 2 * count; ++side) {
      std::uint32_t const r = root(side);
      if (!outside(r)) continue;
      Face const& face = mesh.faces[side / 2];
      bool const both = root(side ^ 1U) != r && face.against != 0 && face.against != face.given;
      (both ? someBoth : notBoth)[r] = true;
      // Given facing into the cavity: away from the material the side looks from.
      std::uint32_t const away = awayFrom(side);
      if (root(side ^ 1U) == r || (givenOutwards ? away : face.given - away) == 0) notInto[r] = true;
    }
    bool any = false;
    for (std::uint32_t r = 0; r < 2 * count; ++r) {
      cavitySurface[r] = outside(r) && someBoth[r] && (!notBoth[r] || !notInto[r]);
      any = any || cavitySurface[r];
    }
    // A cavity is a void of a part that holds it: the surface of a part
    // that no region holds (a box standing apart, a piece of one of its
    // faces given again the other way round) is no cavity, whatever its
    // faces, where the parts were wound different ways as much as where
    // they agree.
    if (any) {
      std::vector<ClosedPart> surfaces;
      std::vector<std::uint32_t> regionOf, surfaceOf(2 * count, none);
      for (std::uint32_t side = 0; side < 2 * count; ++side) {
        std::uint32_t const r = root(side);
        if (!(cavitySurface[r] || encloses(r)) || root(side ^ 1U) == r) continue;
        Face const& face = mesh.faces[side / 2];
        if (surfaceOf[r] == none) {
          surfaceOf[r] = static_cast<std::uint32_t>(surfaces.size());
          regionOf.push_back(r);
          ClosedPart& surface = surfaces.emplace_back();
          surface.cavity = cavitySurface[r];
          surface.volume = std::abs(sixTimes[r]) / 6.0;
          surface.low = surface.high = mesh.point(face.loops.front().front());
        }
        ClosedPart& surface = surfaces[surfaceOf[r]];
        // A side looking along the normal looks into the region: out of the
        // closed surface of a cavity, into a region enclosing a volume.
        surface.faces.push_back({face.loops, face.plane, cavitySurface[r] == (side % 2 == 0)});
        for (std::uint32_t const v : face.loops.front()) {
          Point const& p = mesh.point(v);
          surface.low = {std::min(surface.low.x, p.x), std::min(surface.low.y, p.y), std::min(surface.low.z, p.z)};
          surface.high = {std::max(surface.high.x, p.x), std::max(surface.high.y, p.y), std::max(surface.high.z, p.z)};
        }
      }
      std::vector<std::uint32_t> const held = holdersOfParts(mesh.points, surfaces, mesh.tolerance);
      any = false;
      for (std::size_t i = 0; i < surfaces.size(); ++i)
        if (surfaces[i].cavity) {
          if (held[i] == heldByNone) cavitySurface[regionOf[i]] = false;
          any = any || cavitySurface[regionOf[i]];
        }
    }
    if (any) {
      findOwn();
      ownWindings();
    }
  }
  // Regions enclosed wholly by the faces of other regions, each decided
  // from its own faces and the windings of the regions beyond them. A copy
  // of a face between such a region and a part beyond is the region's
  // where it faces the other way than that part, wound as it is (away from
  // it where it is wound outwards; a cavity's surface as the part holding
  // it), would give it, or where it is given again beyond the one copy
  // that part takes; no copy beyond a part wound either way alike is known
  // to be the region's (given again the other way round, it may be that
  // part's repeat); every copy towards space is the region's. A
  // region is a part where the whole of what it shares with one region
  // beyond, in one plane, has a copy of its own (so that a piece of a face
  // given again is a repeat, which fills nothing), wound as its copies
  // face: a box wound inwards among boxes wound outwards is a part like
  // them, and so is a box enclosed by boxes where it gave one face of its
  // own. A region none of whose faces tells that (each given as a part
  // beyond gives it) is space, a cell left out of a grid; where the parts
  // beyond it were wound different ways, or one of them either way alike,
  // a face of it may have been its own as well, and that is reported. The
  // regions beyond that are themselves enclosed wholly are decided first
  // where their faces tell, round by round; those left waiting on one
  // another are read at once, each region beyond taken as wound as the
  // parts are where they agree (outwards where they do not, which is then
  // reported), so that a face between two of them is one's. No order of
  // the faces or of their corners enters.
  enum class Decided : std::uint8_t { no, part, space };
  std::vector<Decided> decided(2 * count, Decided::no);
  for (std::uint32_t r = 0; r < 2 * count; ++r)
    if (encloses(r) && own[r]) decided[r] = Decided::part;
  struct Shared {
    std::uint32_t region, beyond, plane, side;
    double area, rim;
  };
  std::vector<Shared> shared;
  std::optional<Components> flat;
  for (std::uint32_t side = 0; side < 2 * count; ++side) {
    std::uint32_t const r = root(side), other = root(side ^ 1U);
    if (r == other || !encloses(r) || own[r]) continue;
    if (!flat) flat = mesh.flatPatches();
    shared.push_back({r, other, flat->of[side / 2], side, faceArea[side / 2], rimOf(side / 2)});
  }
  std::sort(shared.begin(), shared.end(), [](Shared const& a, Shared const& b) {
    return std::tie(a.region, a.beyond, a.plane, a.side) < std::tie(b.region, b.beyond, b.plane, b.side);
  });
  // Each region's run of what it shares, and the regions that wait on each.
  std::vector<std::uint32_t> enclosedWholly, runOf(2 * count, none);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> waitsOn;  // (beyond, region)
  for (std::size_t i = 0; i < shared.size(); ++i) {
    Shared const& s = shared[i];
    if (i == 0 || shared[i - 1].region != s.region) {
      runOf[s.region] = static_cast<std::uint32_t>(i);
      enclosedWholly.push_back(s.region);
    }
    if (encloses(s.beyond) && !own[s.beyond] && (i == 0 || shared[i - 1].region != s.region || shared[i - 1].beyond != s.beyond))
      waitsOn.emplace_back(s.beyond, s.region);
  }
  std::sort(waitsOn.begin(), waitsOn.end());
  struct Reading {
    Decided decision = Decided::no;
    std::int8_t winding = 0;
    bool unsure = false;
  };
  // `assumed`: the winding taken for a region beyond not yet decided, or 2
  // to wait for it.
  auto const read = [&](std::uint32_t r, int assumed) {
    double away = 0.0, into = 0.0, rims = 0.0;
    bool any = false, waits = false, outwardBeyond = false, inwardBeyond = false, eitherBeyond = false;
    for (std::size_t i = runOf[r]; i < shared.size() && shared[i].region == r;) {
      bool wholly = true;
      double groupAway = 0.0, groupInto = 0.0, groupRims = 0.0;
      std::size_t j = i;
      for (; j < shared.size() && shared[j].region == r && shared[j].beyond == shared[i].beyond &&
             shared[j].plane == shared[i].plane;
           ++j) {
        Shared const& s = shared[j];
        Face const& face = mesh.faces[s.side / 2];
        std::uint32_t const given = face.given, a = awayFrom(s.side), in = given - a;
        // How the region beyond is wound where it is a part; 2 where it is
        // none, so that no copy is its.
        int beyond = 2;
        if (decided[s.beyond] == Decided::space) beyond = 2;
        else if (cavitySurface[s.beyond] || decided[s.beyond] == Decided::part) beyond = winding[s.beyond];
        else if (assumed == 2) beyond = 0, waits = true;
        else beyond = assumed;
        // The copies of its own, facing away from it and into it: all but
        // the one copy the part beyond takes.
        std::uint32_t mineAway = a, mineInto = in;
        if (beyond == 1) mineInto = in > 0 ? in - 1 : 0;
        else if (beyond == -1) mineAway = a > 0 ? a - 1 : 0;
        else if (beyond == 0) mineAway = mineInto = 0;
        bool const mine = mineAway + mineInto > 0;
        if (beyond == 1) outwardBeyond = true;
        else if (beyond == -1) inwardBeyond = true;
        else if (beyond == 0) eitherBeyond = true;
        wholly = wholly && mine;
        groupAway += s.area * mineAway;
        groupInto += s.area * mineInto;
        groupRims += s.rim * (mineAway + mineInto);
      }
      if (wholly) {
        any = true;
        away += groupAway, into += groupInto, rims += groupRims;
      }
      i = j;
    }
    Reading reading;
    if (any) {
      reading.decision = Decided::part;
      reading.winding = windingOf(away, into, rims);
    } else if (!waits) {
      reading.decision = Decided::space;
      reading.unsure = (outwardBeyond && inwardBeyond) || eitherBeyond;
    }
    return reading;
  };
  bool unsure = false;
  // The regions taken for space where a face of theirs may have been their own.
  std::vector<bool> unsureSpace(2 * count, false);
  std::vector<std::uint32_t> look = enclosedWholly, next;
  std::vector<std::pair<std::uint32_t, Reading>> readings;
  auto const settle = [&] {
    next.clear();
    for (auto const& [r, reading] : readings) {
      decided[r] = reading.decision;
      winding[r] = reading.winding;
      unsure = unsure || reading.unsure;
      unsureSpace[r] = reading.unsure && reading.decision == Decided::space;
      auto it = std::lower_bound(waitsOn.begin(), waitsOn.end(), std::make_pair(r, std::uint32_t{0}));
      for (; it != waitsOn.end() && it->first == r; ++it)
        if (decided[it->second] == Decided::no) next.push_back(it->second);
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
  };
  while (!look.empty()) {
    // Each round reads what the rounds before decided, so that the order
    // in which regions are read decides nothing.
    readings.clear();
    for (std::uint32_t const r : look)
      if (decided[r] == Decided::no)
        if (Reading const reading = read(r, 2); reading.decision != Decided::no) readings.emplace_back(r, reading);
    settle();
    std::swap(look, next);
  }
  // Regions left waiting on one another: each region beyond taken as wound
  // as the parts decided are where they agree, and outwards where they do
  // not, so that a face between two of them is one's; that is said where
  // they do not agree.
  bool anyOutwards = false, anyInwards = false;
  for (std::uint32_t r = 0; r < 2 * count; ++r)
    if ((decided[r] == Decided::part || cavitySurface[r]) && winding[r] != 0) (winding[r] > 0 ? anyOutwards : anyInwards) = true;
  int const assumed = anyInwards && !anyOutwards ? -1 : 1;
  readings.clear();
  for (std::uint32_t const r : enclosedWholly)
    if (decided[r] == Decided::no) {
      readings.emplace_back(r, read(r, assumed));
      readings.back().second.unsure = readings.back().second.unsure || (anyOutwards && anyInwards);
    }
  settle();
  // A region taken for space could as well have been a part wound against
  // the parts about it that gave its faces as they give them: where the
  // parts were wound different ways, no way the mesh was given settles
  // that, and it is said.
  bool outwards = false, inwards = false;
  for (std::uint32_t r = 0; r < 2 * count; ++r)
    if ((decided[r] == Decided::part || cavitySurface[r]) && winding[r] != 0) (winding[r] > 0 ? outwards : inwards) = true;
  if (outwards && inwards)
    for (std::uint32_t const r : enclosedWholly)
      if (decided[r] == Decided::space) {
        unsureSpace[r] = true;
        unsure = true;
      }
  auto const isPart = [&](std::uint32_t r) { return encloses(r) && decided[r] == Decided::part; };
  if (unsure) reports::report(mesh.site, texts::partFacingUnsure);
  auto const bounds = [&](std::uint32_t side) {
    std::uint32_t const r = root(side);
    // A face whose two sides look into one region bounds nothing of it.
    return root(side ^ 1U) != r && isPart(r);
  };
  auto const cavity = [&](std::uint32_t side) { return cavitySurface[root(side)]; };
  // A face given once each way round (or as often) with one part on both
  // sides of it, its edges ending in that part (the side of a keyhole's
  // bridge, extruded): a slit of no width, which cancels as the bridge's two
  // runs in the cap do. It bounds nothing and is no repeat.
  for (std::uint32_t f = 0; f < count; ++f) {
    Face& face = mesh.faces[f];
    face.slit = root(2 * f) == root(2 * f + 1) && isPart(root(2 * f)) && face.given > 0 && face.given == 2 * face.against;
  }
  // The face on each side that bounds a part or a cavity: a face bounding
  // them on both sides (the face two parts share) is each's, a copy for the
  // second.
  std::vector<std::uint32_t> faceOf(2 * count, none);
  std::vector<bool> cavityFace;
  std::size_t copies = 0;
  bool repeats = false;
  for (std::uint32_t f = 0; f < count; ++f) {
    bool const along = bounds(2 * f) || cavity(2 * f), against = bounds(2 * f + 1) || cavity(2 * f + 1);
    if (along) faceOf[2 * f] = f;
    if (against) faceOf[2 * f + 1] = along ? static_cast<std::uint32_t>(count + copies++) : f;
    mesh.faces[f].cavity = along ? cavity(2 * f) : against && cavity(2 * f + 1);
    if (along && against) cavityFace.push_back(cavity(2 * f + 1));
    // Given more often than the parts it bounds need: the rest are repeats,
    // unless a region taken for space may have given one of them.
    if (mesh.faces[f].given > (along && against ? 2U : 1U) && !mesh.faces[f].slit && !unsureSpace[root(2 * f)] &&
        !unsureSpace[root(2 * f + 1)])
      repeats = true;
  }
  mesh.faces.reserve(count + copies);
  for (std::uint32_t f = 0; f < count; ++f)
    if (faceOf[2 * f + 1] >= count && faceOf[2 * f + 1] != none) {
      mesh.faces.push_back(mesh.faces[f]);
      mesh.faces.back().cavity = cavityFace[mesh.faces.size() - 1 - count];
      mesh.faces.back().twin = f;
      mesh.faces[f].twin = faceOf[2 * f + 1];
    }
  auto const kept = [&](std::uint32_t f) { return faceOf[2 * f] != none || faceOf[2 * f + 1] != none; };
  std::vector<std::size_t> ring, copyAt;
  for (auto& [key, record] : mesh.edges) {
    auto& uses = record.uses;
    // The places of the faces bounding parts, in their order about the edge
    // (faces that bound nothing between two of them leave the wedges on
    // either side one region), and of their copies.
    std::size_t const given = uses.size();
    std::uint32_t loose = 0;
    ring.clear();
    copyAt.clear();
    for (std::size_t i = 0; i < given; ++i) {
      std::uint32_t const f = uses[i].face;
      if (!kept(f)) {
        if (!mesh.faces[f].slit) ++loose;
        continue;
      }
      ring.push_back(i);
      copyAt.push_back(SIZE_MAX);
      if (faceOf[2 * f] != none && faceOf[2 * f + 1] != none) {
        copyAt.back() = uses.size();
        uses.push_back({faceOf[2 * f + 1], uses[i].forward});
      }
    }
    // The place of the face bounding side `side` of the face at ring[j].
    auto const placeOf = [&](std::size_t j, std::uint32_t side) {
      if (faceOf[side] == none) return SIZE_MAX;
      return faceOf[side] == uses[ring[j]].face ? ring[j] : copyAt[j];
    };
    for (std::size_t j = 0; ring.size() > 1 && j < ring.size(); ++j) {
      std::size_t const k = (j + 1) % ring.size();
      std::size_t const a = placeOf(j, after(uses[ring[j]])), b = placeOf(k, before(uses[ring[k]]));
      if (a == SIZE_MAX || b == SIZE_MAX) continue;
      uses[a].partner = uses[b].face;
      uses[b].partner = uses[a].face;
    }
    // Faces that bound nothing are neighbours where two of them alone run
    // along an edge: they make the open shells.
    if (loose != 2) continue;
    std::size_t first = SIZE_MAX;
    for (std::size_t i = 0; i < given; ++i) {
      if (kept(uses[i].face) || mesh.faces[uses[i].face].slit) continue;
      if (first == SIZE_MAX) {
        first = i;
      } else {
        uses[first].partner = uses[i].face;
        uses[i].partner = uses[first].face;
      }
    }
  }
  // A closed surface taken as given runs along each of its edges twice:
  // those two faces are neighbours there.
  for (auto& [record, aside] : setAside) {
    for (EdgeUse& use : aside)
      for (EdgeUse const& other : aside)
        if (&other != &use && asGiven[other.face] == asGiven[use.face]) use.partner = other.face;
    record->uses.insert(record->uses.end(), aside.begin(), aside.end());
  }
  return repeats;
}

std::vector<std::uint32_t> closedAsGiven(Mesh const& mesh) {
  std::vector<std::int8_t> unused;
  return closedAsGiven(mesh, unused);
}

std::vector<std::uint32_t> closedAsGiven(Mesh const& mesh, std::vector<std::int8_t>& materialAlong) {
  // Faces joined through the edges exactly two of them run along; where
  // more run along an edge, a surface closes there when two of its faces
  // do, running along it opposite ways as the surface is turned.
  std::size_t const count = mesh.faces.size();
  Components joined = mesh.manifoldPatches();
  std::vector<bool> closed(joined.faces.size());
  for (std::size_t p = 0; p < closed.size(); ++p) closed[p] = !joined.twisted[p];
  std::vector<std::pair<std::uint32_t, bool>> here;
  for (auto const& [key, record] : mesh.edges) {
    if (record.uses.size() == 2) continue;
    here.clear();
    for (EdgeUse const& use : record.uses) here.emplace_back(joined.of[use.face], use.forward != joined.turned[use.face]);
    std::sort(here.begin(), here.end());
    for (std::size_t i = 0; i < here.size();) {
      std::size_t j = i;
      while (j < here.size() && here[j].first == here[i].first) ++j;
      if (j - i != 2 || here[i].second == here[i + 1].second) closed[here[i].first] = false;
      i = j;
    }
  }
  std::vector<double> sixTimes(closed.size(), 0.0), twiceArea(closed.size(), 0.0);
  for (std::size_t p = 0; p < closed.size(); ++p) {
    if (!closed[p]) continue;
    Point const& base = mesh.point(mesh.faces[joined.faces[p].front()].loops.front().front());
    for (std::uint32_t const f : joined.faces[p]) {
      double area = 0.0;
      double const six = mesh.moments(f, base, area);
      sixTimes[p] += joined.turned[f] ? -six : six;
      twiceArea[p] += area;
    }
  }
  std::vector<std::uint32_t> surface(count, none);
  materialAlong.assign(count, 0);
  for (std::uint32_t f = 0; f < count; ++f) {
    std::uint32_t const p = joined.of[f];
    if (!closed[p] || !(std::abs(sixTimes[p]) > 3.0 * twiceArea[p] * mesh.tolerance)) continue;
    surface[f] = p;
    // Outwards where the surface as turned encloses a positive volume; the
    // material lies behind the outward side.
    materialAlong[f] = (sixTimes[p] > 0.0) != joined.turned[f] ? -1 : 1;
  }
  return surface;
}

namespace {

/// Whether every edge of an open group's faces is run along by two or more
/// of the polygons given (the first `count` faces): faces that close on
/// themselves, the part they describe lost.
bool closesOnItself(Mesh const& mesh, std::size_t count, Group const& group) {
  return std::all_of(group.faces.begin(), group.faces.end(), [&](std::uint32_t f) {
    for (auto const& loop : mesh.faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        auto const& uses = mesh.edges.at(edgeKey(loop[i], loop[(i + 1) % loop.size()])).uses;
        if (std::count_if(uses.begin(), uses.end(), [&](EdgeUse const& use) { return use.face < count; }) < 2)
          return false;
      }
    return true;
  });
}

}  // namespace

bool takeUnsettledAsGiven(Mesh const& mesh, std::vector<std::uint32_t> const& surface, std::vector<Group> const& groups,
                          std::vector<std::uint32_t>& asGiven) {
  std::size_t const count = surface.size();
  if (std::all_of(surface.begin(), surface.end(), [](std::uint32_t s) { return s == none; })) return false;
  if (asGiven.empty()) asGiven.assign(count, none);
  // The surfaces a group's faces as given belong to: a closed group of one
  // surface (or of faces of none beside it) is settled; one left open, or
  // one closed group holding the faces of two, is not.
  std::vector<bool> unsettled(count, false);
  std::vector<std::uint32_t> of;
  for (Group const& group : groups) {
    of.clear();
    for (std::uint32_t const f : group.faces)
      if (f < count && surface[f] != none && asGiven[f] == none) of.push_back(surface[f]);
    std::sort(of.begin(), of.end());
    of.erase(std::unique(of.begin(), of.end()), of.end());
    if (group.closed && of.size() < 2) continue;
    for (std::uint32_t const s : of) unsettled[s] = true;
    if (group.closed || group.flat || !closesOnItself(mesh, count, group)) continue;
    for (std::uint32_t const f : group.faces)
      for (auto const& loop : mesh.faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i)
          for (EdgeUse const& use : mesh.edges.at(edgeKey(loop[i], loop[(i + 1) % loop.size()])).uses)
            if (use.face < count && surface[use.face] != none && asGiven[use.face] == none) unsettled[surface[use.face]] = true;
  }
  bool any = false;
  for (std::uint32_t f = 0; f < count; ++f)
    if (surface[f] != none && unsettled[surface[f]]) {
      asGiven[f] = surface[f];
      any = true;
    }
  return any;
}

void unpairFaces(Mesh& mesh, std::size_t count) {
  mesh.faces.resize(count);
  for (Face& face : mesh.faces) {
    face.twin = none;
    face.cavity = false;
  }
  for (auto& [key, record] : mesh.edges) {
    std::erase_if(record.uses, [&](EdgeUse const& use) { return use.face >= count; });
    for (EdgeUse& use : record.uses) use.partner = none;
  }
}

void reportLostPolygons(Mesh const& mesh, std::size_t count, std::vector<Group> const& groups) {
  // Every polygon ends as a face of a closed group (a solid, a void or a
  // cavity given again, reported), as a repeat (reported), or in an open
  // shell: one whose faces close on themselves, each edge of theirs run
  // along by two or more polygons, lost the part they describe.
  bool thin = false, lost = false;
  for (Group const& group : groups) {
    if (group.closed || group.faces.empty()) continue;
    if (group.flat) {
      thin = true;
      continue;
    }
    // Polygons given closed on themselves leave no open shell but as the
    // joining fails them (a cut of a polygon off its plane leaving a gap).
    lost = lost || mesh.givenCloses || closesOnItself(mesh, count, group);
  }
  if (thin) reports::report(mesh.site, texts::partEnclosesNothing);
  if (lost) reports::report(mesh.site, texts::partUnsettled);
}

std::vector<Group> joinGroups(Mesh const& mesh, std::vector<bool>& turned) {
  // Each group of faces joined through the edges they are paired across
  // becomes one shell.
  Components joined = components(mesh, [&](std::uint32_t f, std::uint32_t a, std::uint32_t b) {
    std::uint32_t const other = mesh.across(f, a, b);
    if (other == none) return Neighbour{none, false};
    bool otherForward = false;
    for (EdgeUse const& use : mesh.edges.at(edgeKey(a, b)).uses)
      if (use.face == other && use.partner == f) otherForward = use.forward;
    return Neighbour{other, otherForward};
  });
  turned = std::move(joined.turned);
  std::vector<Group> groups(joined.faces.size());
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    groups[g].faces = std::move(joined.faces[g]);
    // An edge where no face closes against one of its faces (a free edge),
    // or no way to face one side throughout (a Moebius strip).
    groups[g].closed = !joined.unpaired[g] && !joined.twisted[g];
    groups[g].cavity = mesh.faces[groups[g].faces.front()].cavity;
    // Slits bound nothing: their group keeps no face.
    if (std::all_of(groups[g].faces.begin(), groups[g].faces.end(), [&](std::uint32_t f) { return mesh.faces[f].slit; })) {
      groups[g].faces.clear();
      groups[g].closed = false;
    }
  }
  for (auto& g : groups)
    if (g.closed) measure(mesh, g, turned);
  // A group's twin: the cavity on the other side of its faces where there
  // is one, else any group there.
  for (auto& g : groups)
    for (std::uint32_t const f : g.faces) {
      if (mesh.faces[f].twin == none) continue;
      std::uint32_t const other = joined.of[mesh.faces[f].twin];
      if (g.twin == none || groups[other].cavity) g.twin = other;
      if (groups[other].cavity) break;
    }
  return groups;
}

std::vector<std::uint32_t> holders(Mesh const& mesh, std::vector<Group> const& groups, std::vector<bool> const& turned) {
  std::vector<std::uint32_t> holder(groups.size(), none);
  // One closed group (most meshes) has nothing to be held by.
  if (std::count_if(groups.begin(), groups.end(), [](Group const& g) { return g.closed; }) < 2) return holder;
  std::vector<ClosedPart> parts;
  std::vector<std::uint32_t> groupOf;
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    if (!groups[g].closed) continue;
    ClosedPart& part = parts.emplace_back();
    part.faces.reserve(groups[g].faces.size());
    // A face's normal as turned points out of the group when its volume is positive.
    for (std::uint32_t const f : groups[g].faces)
      part.faces.push_back({mesh.faces[f].loops, mesh.faces[f].plane, turned[f] != (groups[g].volume > 0.0)});
    part.volume = std::abs(groups[g].volume);
    part.cavity = groups[g].cavity;
    part.low = groups[g].low;
    part.high = groups[g].high;
    groupOf.push_back(g);
  }
  std::vector<std::uint32_t> const held = holdersOfParts(mesh.points, parts, mesh.tolerance);
  for (std::uint32_t i = 0; i < held.size(); ++i)
    if (held[i] != heldByNone) holder[groupOf[i]] = groupOf[held[i]];
  return holder;
}

}  // namespace zol::kx::geometrykernel::joining
