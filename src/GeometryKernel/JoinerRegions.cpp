#include "GeometryKernel/JoinerRegions.h"

#include <cmath>
#include <deque>
#include <numbers>

#include <gp.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Holders.h"

namespace zol::kx::geometrykernel::joining {

namespace {

/// The face across an edge from a face, and whether it runs along the edge
/// from the lower vertex to the higher; face none where there is none.
struct Neighbour {
  std::uint32_t face;
  bool forward;
};

/// Faces joined through their neighbours across their edges, component by
/// component from the lowest face not yet in one, breadth first.
struct Components {
  std::vector<std::uint32_t> of;                  // each face's component
  std::vector<bool> turned;                       // each face's, to face as the first of its component
  std::vector<std::vector<std::uint32_t>> faces;  // of each component, in the order they were reached
  std::vector<bool> twisted;                      // no way to face one side throughout
  std::vector<bool> unpaired;                     // an edge of a face has no neighbour
};

/// The components of faces joined through the neighbours `neighbour(f, a, b)`
/// gives across the edge from `a` to `b` of face `f`. Faces that meet along
/// an edge run along it in opposite directions when they face the same side;
/// a face found running with its neighbour is turned.
template <typename NeighbourOf>
Components components(Mesh const& mesh, NeighbourOf&& neighbour) {
  std::size_t const count = mesh.faces.size();
  Components result;
  result.of.assign(count, none);
  result.turned.assign(count, false);
  std::deque<std::uint32_t> pending;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (result.of[start] != none) continue;
    auto const id = static_cast<std::uint32_t>(result.faces.size());
    auto& faces = result.faces.emplace_back();
    result.twisted.push_back(false);
    result.unpaired.push_back(false);
    result.of[start] = id;
    pending.assign({start});
    while (!pending.empty()) {
      std::uint32_t const f = pending.front();
      pending.pop_front();
      faces.push_back(f);
      for (auto const& loop : mesh.faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          Neighbour const other = neighbour(f, a, b);
          if (other.face == none) {
            result.unpaired[id] = true;
            continue;
          }
          bool const turn = result.turned[f] != ((a < b) == other.forward);
          if (result.of[other.face] == none) {
            result.of[other.face] = id;
            result.turned[other.face] = turn;
            pending.push_back(other.face);
          } else if (result.turned[other.face] != turn) {
            result.twisted[id] = true;
          }
        }
    }
  }
  return result;
}

/// Faces joined through the edges exactly two of them run along (`of`:
/// each face's patch), and for the faces of a patch that closes and
/// encloses a volume the side of the face its material lies on: +1 along
/// its normal as given, -1 against it, 0 where not known.
struct Patches {
  std::vector<std::uint32_t> of;
  std::vector<std::int8_t> materialAlong;
};

Patches patches(Mesh const& mesh) {
  // Faces joined through the edges exactly two of them run along, each
  // turned to face as the first of its patch.
  std::size_t const count = mesh.faces.size();
  Components joined = components(mesh, [&](std::uint32_t f, std::uint32_t a, std::uint32_t b) {
    auto const& uses = mesh.edges.at(edgeKey(a, b)).uses;
    if (uses.size() != 2) return Neighbour{none, false};
    EdgeUse const& other = uses[0].face == f ? uses[1] : uses[0];
    return Neighbour{other.face, other.forward};
  });
  Patches result;
  result.of = std::move(joined.of);
  std::vector<bool> const& turned = joined.turned;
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

/// Sorts the faces along an edge that more than two faces run along in the
/// order they turn about it; faces at one angle each on the side of the
/// material it bounds (`known`, worked out at the first such run).
void orderAboutEdge(Mesh const& mesh, std::uint64_t key, std::vector<EdgeUse>& uses, std::optional<Patches>& known) {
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
    gp_Vec const normal(mesh.faces[use.face].plane.Direction());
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
  // Two faces lie at one angle where the narrower lies within the tolerance
  // of the other's plane, as far as rounding their corners by it can tilt
  // them: an angle across the narrower's width of a few times the
  // tolerance. So a face and one within its plane stay one over another
  // however the mesh was turned and rounded.
  double const pi = std::numbers::pi;
  auto const oneAngle = [&](Around const& a, Around const& b) {
    double turn = b.angle - a.angle;
    if (turn < 0.0) turn += 2.0 * pi;
    double const width = std::min(mesh.faces[a.use.face].width, mesh.faces[b.use.face].width);
    return turn * width <= 3.0 * mesh.tolerance;
  };
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first + 1;
    while (last < n && oneAngle(around[last - 1], around[last])) ++last;
    if (last - first > 1) {
      // Faces at one angle lie in one plane, one over another: each must
      // bound the side its material lies on, or a closed part would take a
      // neighbour's face there and not its own. A face of a closed patch
      // knows that side; the others keep one order along the plane's
      // normal at every edge (by patch), so each patch keeps its side all
      // round, whichever side that is.
      if (!known) known = patches(mesh);
      // The side the angle grows into, along the plane's normal taken one
      // way for every edge (against a fixed slanted direction).
      EdgeUse const& lead = around[first].use;
      gp_Vec const normal(mesh.faces[lead.face].plane.Direction());
      gp_Vec const growing = lead.forward ? normal : -normal;
      bool const upwards = (normal.Dot(gp_Vec(0.3717, 0.5571, 0.7426)) > 0.0) == (growing.Dot(normal) > 0.0);
      auto const rank = [&](EdgeUse const& use) {
        int const material = known->materialAlong[use.face];
        // -1: its material lies before the run, +1: after it, 0: not known.
        return material == 0 ? 0 : (material > 0) == use.forward ? 1 : -1;
      };
      std::sort(around.begin() + static_cast<std::ptrdiff_t>(first), around.begin() + static_cast<std::ptrdiff_t>(last),
                [&](Around const& a, Around const& b) {
                  int const ra = rank(a.use), rb = rank(b.use);
                  if (ra != rb) return ra < rb;
                  auto const ka = std::make_pair(known->of[a.use.face], a.use.face);
                  auto const kb = std::make_pair(known->of[b.use.face], b.use.face);
                  return upwards ? ka < kb : kb < ka;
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
    (turned[f] ? twiceTurned : twiceKept) += area;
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
  group.givenOutwards = turnedMost || keptMost ? (group.volume > 0.0) == keptMost : true;
  // Faces that enclose no more than their area times the tolerance (a flat
  // mesh seen from both sides) bound nothing.
  if (std::abs(group.volume) <= 0.5 * twiceArea * mesh.tolerance) group.closed = false;
}

}  // namespace

void pairFaces(Mesh& mesh) {
  // Each face has two sides: side 2f looks along its normal as given, side
  // 2f + 1 against it. About an edge the faces in the order they turn bound
  // wedges, and the two sides facing into one wedge look into one region of
  // space: joined through every wedge, the sides that look into one region
  // are the surface bounding it, whatever the winding of the faces. A
  // surface that encloses a volume (its faces facing away from the region
  // it looks into, positive) bounds a part; the rest (the outsides of parts,
  // open faces) bound nothing.
  std::size_t const count = mesh.faces.size();
  std::optional<Patches> known;
  for (auto& [key, record] : mesh.edges) orderAboutEdge(mesh, key, record.uses, known);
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
  for (std::uint32_t f = 0; f < count; ++f)
    for (std::uint32_t const side : {2 * f, 2 * f + 1}) {
      std::uint32_t const r = root(side);
      if (baseFace[r] == none) baseFace[r] = f;
      double area = 0.0;
      double const six = mesh.moments(f, mesh.point(mesh.faces[baseFace[r]].loops.front().front()), area);
      // A side looking along the normal faces away from its region against it.
      sixTimes[r] += side % 2 == 0 ? -six : six;
      twiceArea[r] += area;
    }
  auto const encloses = [&](std::uint32_t r) { return sixTimes[r] > 3.0 * twiceArea[r] * mesh.tolerance; };
  // A region is a part where its faces were given for it: one of them as the
  // only region it encloses, or every one of them by both regions that share
  // it. Space that parts enclose between them (a cell left out of a grid of
  // boxes) is none, also where a face about it was given again.
  std::vector<bool> own(2 * count, false), shortOf(2 * count, false);
  for (std::uint32_t f = 0; f < count; ++f)
    for (std::uint32_t const side : {2 * f, 2 * f + 1}) {
      std::uint32_t const r = root(side), other = root(side ^ 1U);
      if (r == other) continue;
      if (!encloses(other)) own[r] = true;
      else if (mesh.faces[f].given < 2) shortOf[r] = true;
    }
  auto const isPart = [&](std::uint32_t r) { return encloses(r) && (own[r] || !shortOf[r]); };
  auto const bounds = [&](std::uint32_t side) {
    std::uint32_t const r = root(side);
    // A face whose two sides look into one region bounds nothing of it.
    return root(side ^ 1U) != r && isPart(r);
  };
  // The outside of a closed surface each of whose faces was given for it
  // too (given more often than the part on its other side needs, or bounding
  // no part there) is the surface of a cavity, whatever fills it: a void of
  // the part that holds it. The outside of every part given once is not.
  std::vector<bool> notCavity(2 * count, false);
  auto const outside = [&](std::uint32_t r) { return -sixTimes[r] > 3.0 * twiceArea[r] * mesh.tolerance; };
  for (std::uint32_t f = 0; f < count; ++f)
    for (std::uint32_t const side : {2 * f, 2 * f + 1}) {
      std::uint32_t const r = root(side);
      if (outside(r) && (root(side ^ 1U) == r || (bounds(side ^ 1U) && mesh.faces[f].given < 2))) notCavity[r] = true;
    }
  auto const cavity = [&](std::uint32_t side) {
    std::uint32_t const r = root(side);
    return outside(r) && !notCavity[r];
  };
  // The face on each side that bounds a part or a cavity: a face bounding
  // them on both sides (the face two parts share) is each's, a copy for the
  // second.
  std::vector<std::uint32_t> faceOf(2 * count, none);
  std::vector<bool> cavityFace;
  std::size_t copies = 0;
  for (std::uint32_t f = 0; f < count; ++f) {
    bool const along = bounds(2 * f) || cavity(2 * f), against = bounds(2 * f + 1) || cavity(2 * f + 1);
    if (along) faceOf[2 * f] = f;
    if (against) faceOf[2 * f + 1] = along ? static_cast<std::uint32_t>(count + copies++) : f;
    mesh.faces[f].cavity = along ? cavity(2 * f) : against && cavity(2 * f + 1);
    if (along && against) cavityFace.push_back(cavity(2 * f + 1));
    // Given more often than the parts it bounds need: the rest are repeats.
    if (mesh.faces[f].given > (along && against ? 2U : 1U)) mesh.reportRepeat();
  }
  mesh.faces.reserve(count + copies);
  for (std::uint32_t f = 0; f < count; ++f)
    if (faceOf[2 * f + 1] >= count && faceOf[2 * f + 1] != none) {
      mesh.faces.push_back(mesh.faces[f]);
      mesh.faces.back().cavity = cavityFace[mesh.faces.size() - 1 - count];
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
        ++loose;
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
      if (kept(uses[i].face)) continue;
      if (first == SIZE_MAX) {
        first = i;
      } else {
        uses[first].partner = uses[i].face;
        uses[i].partner = uses[first].face;
      }
    }
  }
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
  }
  for (auto& g : groups)
    if (g.closed) measure(mesh, g, turned);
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
