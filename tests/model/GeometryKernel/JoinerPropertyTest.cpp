// Meshes drawn at random whose parts are known from how they were drawn:
// boxes on a grid, cubes nested in one another's cavities, the door of
// touching parts, and boxes with slivers and slabs about the distance
// tolerance. Each mesh is joined as drawn and placed as an exporter may place
// it (turned, moved, rounded to the tolerance), and must be the same parts:
// their number of solids, no open shell, their volume, and the report of a
// repeated polygon exactly where something was given again.
//
// Each test runs its cases from a fixed seed, which IFCKX_TEST_SEED replaces
// (see SeededDraws.h); a failure names the seed, the case and what was drawn,
// and each test ends with a line of how many of its cases came out whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"

namespace {

using testsupport::shuffled;

namespace _3d = zol::math::_3d;
using testsupport::Draws;
using testsupport::Polygons;
using testsupport::Style;
using testsupport::operator+;

double const tolerance = 1e-6;
std::uint64_t const fixedSeed = 20250611;

/// Twice the vector area of a loop.
_3d::Vector twiceArea(std::vector<_3d::Point> const& loop) {
  _3d::Vector sum;
  for (std::size_t i = 1; i + 1 < loop.size(); ++i) sum = sum + (loop[i] - loop[0]).cross(loop[i + 1] - loop[0]);
  return sum;
}

/// The area of all the polygons given (faces given twice counting twice).
double areaOf(Polygons const& polygons) {
  double area = 0.0;
  for (auto const& polygon : polygons) {
    _3d::Vector const a = twiceArea(polygon.front());
    area += 0.5 * std::sqrt(a.dot(a));
  }
  return area;
}

/// What a drawn mesh describes.
struct Answer {
  int solids = 0;
  double volume = 0.0;
  bool repeats = false;  // something was given again
  /// A part no thicker than rounding to the tolerance can close (a slab 1.5
  /// to 3 tolerances thick): a solid or faces enclosing nothing, as its
  /// rounding decides, its faces that rounding closes reported; the other
  /// parts are whole either way.
  bool thinPart = false;
  /// A polygon narrower than rounding can tell from a line is drawn: it may
  /// be reported as no face, and leaves its neighbours closed.
  bool sliver = false;
  /// A thin part left open must come with a report: it is never lost in
  /// silence.
  bool openReported = false;
  /// The thin part's volume, which it takes with it where it is left open.
  double thinVolume = 0.0;
  /// Where the parts were wound different ways and the faces as drawn fit
  /// more than one set of parts: the report that names that case, with one
  /// of those sets (`readings`: the number of parts and their volume of
  /// each), no other part lost or made.
  bool facingUnsure = false;
  std::vector<std::pair<int, double>> readings;
  /// Whether the report that parts were wound different ways must come (the
  /// drawing cannot tell a part from space), not only may.
  bool facingUnsureSaid = false;
  /// How far the volume may stray beyond what rounding moves, where corners
  /// were drawn off their polygon's plane.
  double slack = 0.0;
  /// Where faces in one plane may stay uncut, unordered by any closed part
  /// (parts wound different ways resting on one, each giving the face it
  /// shares with it): the report that says so, whatever parts come with it.
  bool overlapMayStay = false;
};

struct DrawnCase {
  std::string drawn;
  Polygons polygons;
  Answer answer;
};


char const* nameOf(Style style) {
  switch (style) {
    case Style::quads: return "quads";
    case Style::triangles: return "triangles";
    case Style::grids: return "2x2 grids";
    case Style::mixed: return "mixed";
  }
  return "?";
}

/// Quads, triangles or mixed, and 2x2 grids too where `grids`.
Style drawStyle(Draws& draws, bool grids) {
  static constexpr Style plain[] = {Style::quads, Style::triangles, Style::mixed};
  static constexpr Style any[] = {Style::quads, Style::triangles, Style::grids, Style::mixed};
  return grids ? any[draws.below(4)] : plain[draws.below(3)];
}

/// The box from `l` to `h`, its faces given as `style` says, facing outwards
/// or inwards; `skip` leaves out the face of that index (0 the bottom, 1 the
/// top, as testsupport::boxQuads orders them), none where negative.
Polygons boxMesh(_3d::Point l, _3d::Point h, Style style, bool inwards, Draws& draws, int skip = -1) {
  Polygons out;
  auto const quads = testsupport::boxQuads(l, h);
  for (std::size_t f = 0; f < quads.size(); ++f)
    if (static_cast<int>(f) != skip) testsupport::addQuad(out, {quads[f][0], quads[f][1], quads[f][2], quads[f][3]}, style, draws);
  return inwards ? testsupport::reversed(out) : out;
}

/// What joining gave, against the answer; empty where they agree.
std::string mismatch(Polygons const& polygons, Answer const& answer) {
  auto const joined = testsupport::join(polygons, false);
  std::vector<std::string> const reports =
      answer.repeats ? std::vector<std::string>{std::string(zol::kx::geometrykernel::texts::repeatedPolygon)}
                     : std::vector<std::string>{};
  std::vector<std::string> got = joined.reports;
  // What rounding closes is reported as no face, as a loop through a corner
  // twice, or, where it rounds a thin part's faces onto one another, as a
  // polygon given again.
  if (answer.sliver || answer.thinPart) std::erase(got, std::string(zol::kx::geometrykernel::texts::notPlanar));
  if (answer.thinPart) std::erase(got, std::string(zol::kx::geometrykernel::texts::invalidPolygon));
  if (answer.thinPart && !answer.repeats) std::erase(got, std::string(zol::kx::geometrykernel::texts::repeatedPolygon));
  // A thin part left open is reported as faces enclosing nothing, or as
  // faces closing on themselves that bound no part.
  if (answer.thinPart) {
    std::erase(got, std::string(zol::kx::geometrykernel::texts::partEnclosesNothing));
    std::erase(got, std::string(zol::kx::geometrykernel::texts::partUnsettled));
  }
  // Moving each corner by the tolerance changes the volume by at most the
  // tolerance times the area of the faces.
  double const slack = tolerance * areaOf(polygons) + 1e-9 * answer.volume + answer.slack;
  bool const parts = joined.solids == answer.solids && joined.shells == 0;
  // A thin part left open falls apart at most into the faces about its top
  // and those about its bottom, where rounding closed its sides.
  bool const thinLeftOpen = answer.thinPart && joined.solids == answer.solids - 1 && joined.shells <= 2 &&
                            (!answer.openReported || !joined.reports.empty());
  double const volume = parts ? answer.volume : answer.volume - answer.thinVolume;
  if (answer.overlapMayStay &&
      std::find(got.begin(), got.end(), std::string(zol::kx::geometrykernel::texts::partsOverlapInPart)) != got.end())
    return {};
  std::string const unsure(zol::kx::geometrykernel::texts::partFacingUnsure);
  bool const said = std::erase(got, unsure) > 0;
  if ((parts || thinLeftOpen) && std::abs(joined.volume - volume) <= slack && got == reports &&
      said == answer.facingUnsureSaid)
    return {};
  // The report that the faces cannot tell, and nothing else, with one of
  // the sets of parts the faces fit.
  if (answer.facingUnsure && said)
    for (auto const& [solids, v] : answer.readings)
      if (got == reports && joined.shells == 0 && joined.solids == solids && std::abs(joined.volume - v) <= slack) return {};
  std::ostringstream out;
  out.precision(10);
  out << "expected " << answer.solids << " solids, no open shell, volume " << answer.volume << " (within " << slack
      << "), " << (answer.repeats ? "the repeat report" : "no report")
      << (answer.thinPart ? (answer.openReported ? ", or the thin part left open and reported" : ", or the thin part left open")
                          : "")
      << (answer.facingUnsureSaid ? ", and the report that the faces cannot tell" : "")
      << (answer.facingUnsure ? ", with one of the sets of parts the faces fit:" : "");
  for (auto const& [solids, v] : answer.facingUnsure ? answer.readings : std::vector<std::pair<int, double>>{})
    out << " (" << solids << " solids, volume " << v << ")";
  out << "; got " << joined.solids << " solids, "
      << joined.shells << " open shells, volume " << joined.volume << ", reports "
      << ::testing::PrintToString(joined.reports);
  return out.str();
}

/// The command that runs case `index` of the running test alone.
std::string rerunCommand(std::uint64_t seed, int index) {
  auto const* const test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::ostringstream out;
  out << "IFCKX_TEST_SEED=" << seed << " IFCKX_TEST_CASE=" << index
      << " build/tests/model/model_tests --gtest_also_run_disabled_tests --gtest_filter=" << test->test_suite_name()
      << "." << test->name();
  return out.str();
}

/// Whether a family joins each case also with its polygons in another drawn
/// order (each loop from another corner), which must give the same answer.
enum class Orders { drawn, reshuffled };

/// The cases of one family, each drawn from the test's seed and its index,
/// joined as drawn and placed twice (turned, moved up to 10 and up to 1e6,
/// rounded to the tolerance), each also reshuffled where `orders` says: a
/// failure for each way a case comes out other than drawn, naming the
/// command that runs it alone, and a line of how many cases passed every way.
/// IFCKX_TEST_CASE runs one case alone.
void runFamily(char const* family, int cases, std::function<DrawnCase(Draws&, int)> const& draw,
               std::uint64_t seed = testsupport::testSeed(fixedSeed), Orders orders = Orders::drawn) {
  int whole = 0, drawnFailures = 0, nearFailures = 0, farFailures = 0, run = 0;
  auto const only = testsupport::testCase();
  for (int index = 0; index < cases; ++index) {
    if (only && *only != static_cast<std::uint64_t>(index)) continue;
    ++run;
    Draws draws(seed, static_cast<std::uint64_t>(index));
    DrawnCase const c = draw(draws, index);
    auto const nearby = testsupport::randomPlacement(draws, 10.0, tolerance);
    auto const far = testsupport::randomPlacement(draws, 1e6, tolerance);
    std::vector<std::tuple<std::string, Polygons, int*>> ways{
        {"as drawn", c.polygons, &drawnFailures},
        {nearby.name, testsupport::placed(c.polygons, nearby), &nearFailures},
        {far.name, testsupport::placed(c.polygons, far), &farFailures}};
    if (orders == Orders::reshuffled)
      for (std::size_t w = 0, n = ways.size(); w < n; ++w)
        ways.emplace_back(std::get<0>(ways[w]) + ", its polygons reshuffled", shuffled(std::get<1>(ways[w]), draws),
                          std::get<2>(ways[w]));
    bool caseWhole = true;
    for (auto const& [where, polygons, failures] : ways) {
      std::string const wrong = mismatch(polygons, c.answer);
      if (wrong.empty()) continue;
      caseWhole = false;
      ++*failures;
      ADD_FAILURE() << family << ", seed " << seed << ", case " << index << " (" << c.drawn << "), " << where << ": "
                    << wrong << "\n  alone: " << rerunCommand(seed, index);
    }
    whole += caseWhole ? 1 : 0;
  }
  std::ostringstream summary;
  summary << family << ", seed " << seed << ": " << whole << " of " << run << " cases passed (failing as drawn "
          << drawnFailures << ", moved up to 10: " << nearFailures << ", moved up to 1e6: " << farFailures << ")";
  std::cout << "[ summary  ] " << summary.str() << '\n';
  ::testing::Test::RecordProperty("summary", summary.str());
}

// --- Boxes of a grid read from their faces alone ----------------------------------------

/// What the faces of unit cells of a grid allow: each region of space the
/// polygons bound (cells joined where no polygon lies between them; what
/// lies beyond the grid is space) a part wound outwards, a part wound
/// inwards, or space, where every polygon is a face of a part bounding it,
/// as that part faces it: a face between a part and space given once, as
/// the part gives it (copies beyond that being repeats), a face two parts
/// share given by either or by both, and every part giving a face of its
/// own. Read from the polygons as drawn, never from what the joining made of
/// them: where more than one set of parts fits, the faces cannot tell which
/// was meant, and the joiner may take either, saying so.
struct GridReadings {
  /// The number of parts and their cells of each set of parts that fits.
  std::vector<std::pair<int, int>> outcomes;
  bool ambiguous = false;  // more than one set of parts fits
  bool unread = false;     // too many ways to try: nothing said
};

GridReadings readGrid(std::array<int, 3> n, Polygons const& polygons, bool tight = true) {
  int const cellCount = n[0] * n[1] * n[2];
  auto const cellAt = [&](std::array<int, 3> c) {
    for (std::size_t k = 0; k < 3; ++k)
      if (c[k] < 0 || c[k] >= n[k]) return cellCount;  // beyond the grid
    return (c[0] * n[1] + c[1]) * n[2] + c[2];
  };
  // Each face by the cell below it along its axis: the area given facing
  // up the axis and down it, in faces (half a face for a triangle).
  std::map<std::array<int, 4>, std::array<double, 2>> given;
  for (auto const& polygon : polygons) {
    auto const& loop = polygon.front();
    _3d::Vector const a = twiceArea(loop);
    std::array<double, 3> const normal{a.x, a.y, a.z}, c{[&] {
      std::array<double, 3> sum{0, 0, 0};
      for (auto const& p : loop) sum = {sum[0] + p.x, sum[1] + p.y, sum[2] + p.z};
      for (double& s : sum) s /= static_cast<double>(loop.size());
      return sum;
    }()};
    std::size_t axis = 0;
    for (std::size_t k = 1; k < 3; ++k)
      if (std::abs(normal[k]) > std::abs(normal[axis])) axis = k;
    std::array<int, 4> key{};
    for (std::size_t k = 0; k < 3; ++k)
      key[k] = k == axis ? static_cast<int>(std::lround(c[k])) - 1 : static_cast<int>(std::floor(c[k]));
    key[3] = static_cast<int>(axis);
    given[key][normal[axis] > 0.0 ? 0 : 1] += 0.5 * std::abs(normal[axis]);
  }
  // Regions: cells joined across faces no polygon lies on.
  std::vector<int> parent(static_cast<std::size_t>(cellCount) + 1);
  for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
  auto const root = [&](int c) {
    while (parent[static_cast<std::size_t>(c)] != c) c = parent[static_cast<std::size_t>(c)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(c)])];
    return c;
  };
  struct Face {
    int below, above, up, down;  // whole copies facing up the axis (from below into above) and down
  };
  std::vector<Face> faces;
  for (int axis = 0; axis < 3; ++axis)
    for (int x = -1; x < n[0]; ++x)
      for (int y = -1; y < n[1]; ++y)
        for (int z = -1; z < n[2]; ++z) {
          std::array<int, 3> low{x, y, z};
          if ((axis != 0 && x < 0) || (axis != 1 && y < 0) || (axis != 2 && z < 0)) continue;
          std::array<int, 3> high = low;
          high[static_cast<std::size_t>(axis)] += 1;
          auto const it = given.find({x, y, z, axis});
          // A piece of a face given again is a repeat: only whole copies count.
          int const up = it == given.end() ? 0 : static_cast<int>(std::floor(it->second[0] + 1e-9));
          int const down = it == given.end() ? 0 : static_cast<int>(std::floor(it->second[1] + 1e-9));
          int const a = cellAt(low), b = cellAt(high);
          if (up + down == 0) {
            if (root(a) != root(b)) parent[static_cast<std::size_t>(std::max(root(a), root(b)))] = std::min(root(a), root(b));
          } else {
            faces.push_back({a, b, up, down});
          }
        }
  for (Face& f : faces) f.below = root(f.below), f.above = root(f.above);
  std::erase_if(faces, [](Face const& f) { return f.below == f.above; });
  std::vector<int> cells(parent.size(), 0);
  for (int c = 0; c < cellCount; ++c) cells[static_cast<std::size_t>(root(c))] += 1;
  // States: 1 space, 2 a part wound outwards, 4 one wound inwards.
  int const outside = root(cellCount);
  std::vector<int> domain(parent.size(), 0);
  for (int c = 0; c <= cellCount; ++c)
    if (root(c) == c) domain[static_cast<std::size_t>(c)] = c == outside ? 1 : 7;
  // The copy a part gives: +1 up the axis, -1 down it; 0 for space.
  auto const gives = [](int state, bool below) { return state == 1 ? 0 : (state == 2) == below ? 1 : -1; };
  auto const fitsAtAll = [&](Face const& f, int sb, int sa) {
    int const db = gives(sb, true), da = gives(sa, false);
    auto const holds = [&](int d, int count) { return (d == 1 ? f.up : f.down) >= count; };
    if (db == 0 && da == 0) return false;
    if (db == 0) return holds(da, 1);
    if (da == 0) return holds(db, 1);
    return holds(db, 1) || holds(da, 1);  // by either or by both (as many copies as there are)
  };
  // The copies of a face its parts take: beyond them, repeats.
  auto const taken = [&](Face const& f, int sb, int sa) {
    int const db = gives(sb, true), da = gives(sa, false);
    auto const copies = [&](int d) { return d == 1 ? f.up : f.down; };
    if (db == 0 || da == 0) return 1;
    if (db != da) return std::min(copies(db), 1) + std::min(copies(da), 1);
    return std::min(copies(db), 2);
  };
  // A face's copies are taken by its parts wherever some reading lets them
  // (fewest repeats face by face); where no reading does so everywhere,
  // any reading is tried and those with fewest repeats kept.
  std::vector<int> most(faces.size(), 0);
  bool strict = false;
  auto const fits = [&](Face const& f, int sb, int sa) {
    return fitsAtAll(f, sb, sa) && (!strict || taken(f, sb, sa) == most[static_cast<std::size_t>(&f - faces.data())]);
  };
  auto const canGive = [&](Face const& f, int state, bool below) {
    int const d = gives(state, below);
    return d != 0 && (d == 1 ? f.up : f.down) >= 1;
  };
  std::vector<std::vector<std::size_t>> facesOf(parent.size());
  for (std::size_t i = 0; i < faces.size(); ++i) {
    facesOf[static_cast<std::size_t>(faces[i].below)].push_back(i);
    facesOf[static_cast<std::size_t>(faces[i].above)].push_back(i);
  }
  // Values no neighbour's state supports are dropped, until none is: first
  // of the readings that fit at all, then of those taking most copies.
  auto const propagate = [&] {
    for (bool changed = true; changed;) {
      changed = false;
      for (Face const& f : faces)
        for (bool const side : {true, false}) {
          int& mine = domain[static_cast<std::size_t>(side ? f.below : f.above)];
          int const theirs = domain[static_cast<std::size_t>(side ? f.above : f.below)];
          for (int s = 1; s <= 4; s *= 2) {
            if (!(mine & s)) continue;
            bool supported = false;
            for (int t = 1; t <= 4; t *= 2)
              if ((theirs & t) && (side ? fits(f, s, t) : fits(f, t, s))) supported = true;
            if (!supported) mine &= ~s, changed = true;
          }
        }
    }
  };
  propagate();
  for (std::size_t i = 0; i < faces.size(); ++i)
    for (int sb = 1; sb <= 4; sb *= 2)
      for (int sa = 1; sa <= 4; sa *= 2)
        if ((domain[static_cast<std::size_t>(faces[i].below)] & sb) && (domain[static_cast<std::size_t>(faces[i].above)] & sa) &&
            fitsAtAll(faces[i], sb, sa))
          most[i] = std::max(most[i], taken(faces[i], sb, sa));
  strict = tight;
  propagate();
  GridReadings result;
  std::vector<int> state(parent.size(), 0);
  int fixedParts = 0, fixedCells = 0;
  std::vector<int> open;
  for (std::size_t r = 0; r < domain.size(); ++r) {
    int const d = domain[r];
    if (d == 0 && root(static_cast<int>(r)) == static_cast<int>(r))
      return tight ? readGrid(n, polygons, false) : result;  // nothing fits: the drawing is no grid of parts
    if (d == 1 || d == 2 || d == 4) state[r] = d;
    else if (d != 0) open.push_back(static_cast<int>(r));
    if (d == 2 || d == 4) fixedParts += 1, fixedCells += cells[r];
  }
  // The regions left open, in groups joined by the faces between them,
  // each group tried every way (a part of a group must give a face of its
  // own), the outcomes of the groups added together.
  std::set<std::pair<int, int>> sums{{fixedParts, fixedCells}};
  std::vector<bool> seen(parent.size(), false);
  long budget = 2'000'000;
  for (int const start : open) {
    if (seen[static_cast<std::size_t>(start)]) continue;
    std::vector<int> group{start};
    seen[static_cast<std::size_t>(start)] = true;
    for (std::size_t i = 0; i < group.size(); ++i)
      for (std::size_t const fi : facesOf[static_cast<std::size_t>(group[i])]) {
        Face const& f = faces[fi];
        for (int const other : {f.below, f.above})
          if (state[static_cast<std::size_t>(other)] == 0 && !seen[static_cast<std::size_t>(other)]) {
            seen[static_cast<std::size_t>(other)] = true;
            group.push_back(other);
          }
      }
    std::set<std::pair<int, int>> outcomes;
    std::set<std::vector<bool>> partSets;
    // Of the sets that fit, those that leave fewest copies repeats: a copy
    // a part beyond does not take is the face of the region it bounds.
    int fewest = INT_MAX;
    std::vector<std::size_t> touching;
    for (int const r : group)
      for (std::size_t const fi : facesOf[static_cast<std::size_t>(r)]) touching.push_back(fi);
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    std::function<void(std::size_t)> tryFrom = [&](std::size_t i) {
      if (--budget < 0) return;
      if (i == group.size()) {
        int parts = 0, volume = 0;
        std::vector<bool> set;
        for (int const r : group) {
          int const s = state[static_cast<std::size_t>(r)];
          set.push_back(s != 1);
          if (s == 1) continue;
          bool own = false;
          for (std::size_t const fi : facesOf[static_cast<std::size_t>(r)]) own = own || canGive(faces[fi], s, faces[fi].below == r);
          if (!own) return;
          parts += 1, volume += cells[static_cast<std::size_t>(r)];
        }
        int repeats = 0;
        for (std::size_t const fi : touching) {
          Face const& f = faces[fi];
          repeats += f.up + f.down - taken(f, state[static_cast<std::size_t>(f.below)], state[static_cast<std::size_t>(f.above)]);
        }
        if (repeats > fewest) return;
        if (repeats < fewest) outcomes.clear(), partSets.clear(), fewest = repeats;
        outcomes.insert({parts, volume});
        partSets.insert(set);
        return;
      }
      int const r = group[i];
      for (int s = 1; s <= 4; s *= 2) {
        if (!(domain[static_cast<std::size_t>(r)] & s)) continue;
        state[static_cast<std::size_t>(r)] = s;
        bool ok = true;
        for (std::size_t const fi : facesOf[static_cast<std::size_t>(r)]) {
          Face const& f = faces[fi];
          int const sb = state[static_cast<std::size_t>(f.below)], sa = state[static_cast<std::size_t>(f.above)];
          if (sb != 0 && sa != 0 && !fits(f, sb, sa)) ok = false;
        }
        if (ok) tryFrom(i + 1);
        state[static_cast<std::size_t>(r)] = 0;
      }
    };
    tryFrom(0);
    if (budget < 0) {
      result.unread = true;
      return result;
    }
    if (outcomes.empty()) return tight ? readGrid(n, polygons, false) : result;
    for (int const r : group) state[static_cast<std::size_t>(r)] = -1;  // tried: no longer open to the next groups
    result.ambiguous = result.ambiguous || partSets.size() > 1;
    std::set<std::pair<int, int>> next;
    for (auto const& [p, v] : sums)
      for (auto const& [q, w] : outcomes) next.insert({p + q, v + w});
    sums = std::move(next);
  }
  result.outcomes.assign(sums.begin(), sums.end());
  return result;
}

// --- Boxes on a grid ---------------------------------------------------------------------

/// Unit boxes in some cells of a grid of 3 to 5 cells along each axis, some
/// empty cells enclosed on all six sides; each box its own faces, as quads,
/// triangles or each face either, facing outwards or inwards; in a third of
/// the cases polygons or whole boxes given again, either way round. An empty
/// cell among boxes wound different ways may be said to be unsure.
DrawnCase gridOfBoxes(Draws& draws, int /*index*/) {
  std::array<int, 3> const n{3 + static_cast<int>(draws.below(3)), 3 + static_cast<int>(draws.below(3)),
                             3 + static_cast<int>(draws.below(3))};
  auto const at = [&](int x, int y, int z) { return static_cast<std::size_t>((x * n[1] + y) * n[2] + z); };
  std::vector<char> full(static_cast<std::size_t>(n[0] * n[1] * n[2]));
  double const fill = draws.between(0.3, 0.85);
  for (auto& cell : full) cell = draws.chance(fill);
  // Empty cells inside the grid with their six neighbours given.
  int const enclosures = draws.coin() ? 1 + static_cast<int>(draws.below(2)) : 0;
  for (int e = 0; e < enclosures; ++e) {
    int const x = 1 + static_cast<int>(draws.below(static_cast<std::size_t>(n[0] - 2)));
    int const y = 1 + static_cast<int>(draws.below(static_cast<std::size_t>(n[1] - 2)));
    int const z = 1 + static_cast<int>(draws.below(static_cast<std::size_t>(n[2] - 2)));
    full[at(x, y, z)] = 0;
    for (auto const& [dx, dy, dz] : {std::array{1, 0, 0}, std::array{-1, 0, 0}, std::array{0, 1, 0},
                                     std::array{0, -1, 0}, std::array{0, 0, 1}, std::array{0, 0, -1}})
      full[at(x + dx, y + dy, z + dz)] = 1;
  }
  int enclosed = 0;
  for (int x = 1; x + 1 < n[0]; ++x)
    for (int y = 1; y + 1 < n[1]; ++y)
      for (int z = 1; z + 1 < n[2]; ++z)
        enclosed += !full[at(x, y, z)] && full[at(x - 1, y, z)] && full[at(x + 1, y, z)] && full[at(x, y - 1, z)] &&
                    full[at(x, y + 1, z)] && full[at(x, y, z - 1)] && full[at(x, y, z + 1)];

  // Whether a polygon (by its loop) lies on a face of an empty cell that
  // boxes enclose, alone or with other empty cells: the empty cells no run
  // of empty cells joins to the grid's sides.
  std::vector<char> open(full.size(), 0);
  std::vector<std::array<int, 3>> reach;
  for (int x = 0; x < n[0]; ++x)
    for (int y = 0; y < n[1]; ++y)
      for (int z = 0; z < n[2]; ++z)
        if (!full[at(x, y, z)] && (x == 0 || y == 0 || z == 0 || x + 1 == n[0] || y + 1 == n[1] || z + 1 == n[2])) {
          open[at(x, y, z)] = 1;
          reach.push_back({x, y, z});
        }
  while (!reach.empty()) {
    auto const [x, y, z] = reach.back();
    reach.pop_back();
    for (auto const& [dx, dy, dz] : {std::array{1, 0, 0}, std::array{-1, 0, 0}, std::array{0, 1, 0},
                                     std::array{0, -1, 0}, std::array{0, 0, 1}, std::array{0, 0, -1}}) {
      int const i = x + dx, j = y + dy, k = z + dz;
      if (i < 0 || j < 0 || k < 0 || i >= n[0] || j >= n[1] || k >= n[2] || full[at(i, j, k)] || open[at(i, j, k)]) continue;
      open[at(i, j, k)] = 1;
      reach.push_back({i, j, k});
    }
  }
  auto const enclosedCell = [&](int x, int y, int z) {
    return x >= 0 && y >= 0 && z >= 0 && x < n[0] && y < n[1] && z < n[2] && !full[at(x, y, z)] && !open[at(x, y, z)];
  };
  auto const bordersAnEnclosedCell = [&](std::vector<_3d::Point> const& loop) {
    _3d::Point c{0, 0, 0};
    for (auto const& p : loop) c = {c.x + p.x / static_cast<double>(loop.size()), c.y + p.y / static_cast<double>(loop.size()),
                                    c.z + p.z / static_cast<double>(loop.size())};
    std::array<double, 3> const at3{c.x, c.y, c.z};
    for (std::size_t k = 0; k < 3; ++k) {
      if (std::abs(at3[k] - std::round(at3[k])) > 1e-9) continue;
      std::array<int, 3> cell{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), static_cast<int>(std::floor(c.z))};
      cell[k] = static_cast<int>(std::round(at3[k]));
      if (enclosedCell(cell[0], cell[1], cell[2])) return true;
      cell[k] -= 1;
      if (enclosedCell(cell[0], cell[1], cell[2])) return true;
    }
    return false;
  };
  std::vector<Polygons> boxes;
  std::ostringstream cells;
  int inwards = 0;
  for (int x = 0; x < n[0]; ++x)
    for (int y = 0; y < n[1]; ++y)
      for (int z = 0; z < n[2]; ++z) {
        if (!full[at(x, y, z)]) {
          cells << '.';
          continue;
        }
        Style const style = drawStyle(draws, false);
        bool const in = draws.coin();
        inwards += in ? 1 : 0;
        char const letter = style == Style::quads ? 'q' : style == Style::triangles ? 't' : 'm';
        cells << static_cast<char>(in ? letter - 'a' + 'A' : letter);
        boxes.push_back(boxMesh({1.0 * x, 1.0 * y, 1.0 * z}, {x + 1.0, y + 1.0, z + 1.0}, style, in, draws));
      }
  Polygons polygons;
  for (auto const& box : boxes) polygons = polygons + box;

  int polygonsAgain = 0, boxesAgain = 0;
  if (!boxes.empty() && draws.below(3) == 0) {
    for (std::size_t k = 1 + draws.below(4); k > 0; --k) {
      bool const turned = draws.coin();
      if (draws.below(3) == 0) {
        Polygons const& box = boxes[draws.below(boxes.size())];
        if (std::any_of(box.begin(), box.end(), [&](auto const& p) { return bordersAnEnclosedCell(p.front()); })) continue;
        polygons = polygons + (turned ? testsupport::reversed(box) : box);
        ++boxesAgain;
      } else {
        Polygons const one{polygons[draws.below(polygons.size())]};
        // A face between a box and enclosed empty cells given again as a
        // whole reads as their face of their own (the cells a part that
        // gave it, as a face two parts share): none such is given again.
        if (bordersAnEnclosedCell(one.front().front())) continue;
        polygons = polygons + (turned ? testsupport::reversed(one) : one);
        ++polygonsAgain;
      }
    }
  }
  std::ostringstream drawn;
  drawn << n[0] << "x" << n[1] << "x" << n[2] << " grid, " << boxes.size() << " boxes (" << inwards << " inwards), "
        << enclosed << " enclosed empty cells, " << polygonsAgain << " polygons and " << boxesAgain
        << " boxes given again; cells by x, y, z (. empty, q/t/m quads/triangles/mixed outwards, capitals inwards): "
        << cells.str();
  int const count = static_cast<int>(boxes.size());
  Answer answer{count, 1.0 * count, polygonsAgain + boxesAgain > 0};
  // Where the faces as drawn fit more than one set of parts (space
  // enclosed by boxes all wound one way is as well a part wound the other
  // way that gave the faces between them), and the boxes were wound
  // different ways, the joiner may take any set that fits, saying so.
  GridReadings const read = readGrid(n, polygons);
  answer.facingUnsure = answer.facingUnsureSaid = read.ambiguous && !read.unread && inwards > 0 && inwards < count;
  for (auto const& [parts, cells] : read.outcomes) answer.readings.emplace_back(parts, 1.0 * cells);
  if (read.unread) drawn << " (too many sets of parts to try)";
  return {drawn.str(), shuffled(polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, BoxesOnAGridAreEachASolid) { runFamily("boxes on a grid", 300, gridOfBoxes); }

namespace {

// --- Nested cubes ------------------------------------------------------------------------

_3d::Point pointOnAxes(int axis, double along, double across1, double across2) {
  std::array<double, 3> p{};
  p[static_cast<std::size_t>(axis)] = along;
  p[static_cast<std::size_t>((axis + 1) % 3)] = across1;
  p[static_cast<std::size_t>((axis + 2) % 3)] = across2;
  return {p[0], p[1], p[2]};
}

/// The polygons of a convex part turned to face away from `inside`.
Polygons facingAwayFrom(Polygons polygons, _3d::Point inside) {
  for (auto& polygon : polygons) {
    auto& loop = polygon.front();
    _3d::Vector away;
    for (auto const& p : loop) away = away + (p - inside);
    if (twiceArea(loop).dot(away) < 0) std::reverse(loop.begin(), loop.end());
  }
  return polygons;
}

/// The cube of half side `half` about the origin cut along the plane through
/// the edges along `axis` at the ends of a diagonal of its cross section:
/// two triangular prisms facing outwards.
std::array<Polygons, 2> wedges(double half, int axis, bool otherDiagonal, Draws& draws) {
  std::array<std::array<double, 2>, 4> square{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
  if (otherDiagonal) std::rotate(square.begin(), square.begin() + 1, square.end());
  std::array<Polygons, 2> prisms;
  for (std::size_t w = 0; w < 2; ++w) {
    std::array<std::array<double, 2>, 3> const t{square[0], square[1 + w], square[2 + w]};
    Polygons prism;
    std::vector<_3d::Point> low, high;
    for (auto const& c : t) {
      low.push_back(pointOnAxes(axis, -half, c[0], c[1]));
      high.push_back(pointOnAxes(axis, half, c[0], c[1]));
    }
    prism.push_back({low});
    prism.push_back({high});
    for (std::size_t i = 0; i < 3; ++i)
      testsupport::addQuad(prism, {low[i], low[(i + 1) % 3], high[(i + 1) % 3], high[i]}, drawStyle(draws, true), draws);
    _3d::Point const centre =
        pointOnAxes(axis, 0, (t[0][0] + t[1][0] + t[2][0]) / 3.0, (t[0][1] + t[1][1] + t[2][1]) / 3.0);
    prisms[w] = facingAwayFrom(prism, centre);
  }
  return prisms;
}

/// Cubes about the origin: an outer cube holding a cavity (its faces facing
/// into it), which is empty, holds a cube of its own apart from its faces,
/// or is filled by a cube sharing its faces, whole, halved into two boxes or
/// wedged into two prisms; a whole filling or a cube apart may hold the next
/// cavity, 1 to 4 levels deep. Every cube's faces as quads, triangles, 2x2
/// grids or mixed, drawn apart, so that fillings are meshed finer, coarser or
/// along other diagonals than their cavities; the whole mesh given reversed
/// in half the cases.
DrawnCase nestedCubes(Draws& draws, int /*index*/) {
  int const levels = 1 + static_cast<int>(draws.below(4));
  double half = 0.5 + 1.5 * levels;  // each level takes at most 1.5 off the half side
  auto const cube = [&](double h, bool inwards, Style style) {
    return boxMesh({-h, -h, -h}, {h, h, h}, style, inwards, draws);
  };
  auto const volume = [](double h) { return 8.0 * h * h * h; };
  std::ostringstream drawn;
  Style style = drawStyle(draws, true);
  drawn << "cube of side " << 2 * half << " (" << nameOf(style) << ")";
  Polygons polygons = cube(half, false, style);
  Answer answer{1, volume(half), false};
  for (int level = 1; level <= levels; ++level) {
    double const cavity = half - 1.0;
    style = drawStyle(draws, true);
    polygons = polygons + cube(cavity, true, style);
    answer.volume -= volume(cavity);
    drawn << " holding a cavity of side " << 2 * cavity << " (" << nameOf(style) << ")";
    std::size_t const kind = draws.below(6);
    if (kind == 0) {
      drawn << ", empty";
      break;
    }
    if (kind == 1) {
      half = cavity - 0.5;
      style = drawStyle(draws, true);
      polygons = polygons + cube(half, false, style);
      answer.volume += volume(half);
      answer.solids += 1;
      drawn << " holding a cube of side " << 2 * half << " apart (" << nameOf(style) << ")";
      continue;
    }
    answer.volume += volume(cavity);
    if (kind <= 3) {
      half = cavity;
      style = drawStyle(draws, true);
      polygons = polygons + cube(half, false, style);
      answer.solids += 1;
      drawn << " filled whole (" << nameOf(style) << ")";
      continue;
    }
    int const axis = static_cast<int>(draws.below(3));
    answer.solids += 2;
    if (kind == 4) {
      Style const a = drawStyle(draws, true), b = drawStyle(draws, true);
      _3d::Point const low{-cavity, -cavity, -cavity}, high{cavity, cavity, cavity};
      polygons = polygons + boxMesh(low, pointOnAxes(axis, 0, cavity, cavity), a, false, draws) +
                 boxMesh(pointOnAxes(axis, 0, -cavity, -cavity), high, b, false, draws);
      drawn << " filled by halves across axis " << axis << " (" << nameOf(a) << ", " << nameOf(b) << ")";
    } else {
      bool const other = draws.coin();
      auto const prisms = wedges(cavity, axis, other, draws);
      polygons = polygons + prisms[0] + prisms[1];
      drawn << " filled by wedges along axis " << axis << (other ? ", the other diagonal" : "");
    }
    break;
  }
  bool const turned = draws.coin();
  if (turned) drawn << "; every face turned";
  return {drawn.str(), shuffled(turned ? testsupport::reversed(polygons) : polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, NestedCubesAreTheirMaterialCells) { runFamily("nested cubes", 400, nestedCubes); }

namespace {

// --- The door ----------------------------------------------------------------------------

/// A planar loop cut into triangles by clipping ears, from its first corner
/// on; each triangle runs as the loop does.
Polygons earsOf(std::vector<_3d::Point> loop) {
  _3d::Vector const normal = twiceArea(loop);
  Polygons triangles;
  auto const turnsLeft = [&](_3d::Point a, _3d::Point b, _3d::Point c) { return (b - a).cross(c - b).dot(normal) > 0; };
  while (loop.size() > 3) {
    std::size_t const n = loop.size();
    std::size_t ear = 0;
    for (; ear < n; ++ear) {
      _3d::Point const a = loop[(ear + n - 1) % n], b = loop[ear], c = loop[(ear + 1) % n];
      if (!turnsLeft(a, b, c)) continue;
      bool empty = true;
      for (std::size_t k = 0; k < n && empty; ++k) {
        _3d::Point const p = loop[k];
        if (k == ear || k == (ear + 1) % n || k == (ear + n - 1) % n) continue;
        empty = !(turnsLeft(a, b, p) && turnsLeft(b, c, p) && turnsLeft(c, a, p));
      }
      if (empty) break;
    }
    triangles.push_back({{loop[(ear + n - 1) % n], loop[ear], loop[(ear + 1) % n]}});
    loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  triangles.push_back({loop});
  return triangles;
}

/// The door of touching parts as polygons or triangles (each cut from a drawn
/// corner), in one of its four windings, in a drawn order.
DrawnCase doorOf(Draws& draws, int index) {
  auto const door = testsupport::door();
  bool const triangles = index % 2 == 1;
  int const winding = (index / 2) % 4;
  auto const given = [&](std::vector<testsupport::MeshLoop> const& loops) {
    Polygons out;
    for (auto loop : loops) {
      if (!triangles) {
        out.push_back({loop});
        continue;
      }
      std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(draws.below(loop.size())), loop.end());
      out = out + earsOf(loop);
    }
    return out;
  };
  Polygons frame = given(door.frame), leaf = given(door.leaf);
  if (winding == 1 || winding == 2) frame = testsupport::reversed(frame);
  if (winding == 1 || winding == 3) leaf = testsupport::reversed(leaf);
  char const* const windings[] = {"as given", "every face turned", "the frame's faces turned",
                                  "the leaf's faces turned"};
  return {std::string(triangles ? "triangles, " : "polygons, ") + windings[winding], shuffled(frame + leaf, draws),
          {2, door.volume, false}};
}

}  // namespace

TEST(JoinerProperties, TheDoorIsItsTwoPartsInEveryWinding) {
  runFamily("the door", 80, doorOf);
}

namespace {

// --- A door frame of touching layers ----------------------------------------------------

/// The loop turned to face along `normal`.
testsupport::MeshLoop facing(testsupport::MeshLoop loop, gp_Vec const& normal) {
  gp_Vec newell;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    _3d::Point const& a = loop[i];
    _3d::Point const& b = loop[(i + 1) % loop.size()];
    newell += gp_Vec((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  if (newell.Dot(normal) < 0.0) std::reverse(loop.begin(), loop.end());
  return loop;
}

/// A prism along y from `y0` to `y1` over a loop of (x, z) corners running
/// anticlockwise, facing outwards: its two caps whole, its sides as `style`
/// says.
Polygons prismAlongY(std::vector<std::array<double, 2>> const& outline, double y0, double y1, Style style, Draws& draws) {
  Polygons out;
  testsupport::MeshLoop back, front;
  for (auto const& [x, z] : outline) {
    back.push_back({x, y0, z});
    front.push_back({x, y1, z});
  }
  out.push_back({facing(back, gp_Vec(0, -1, 0))});
  out.push_back({facing(front, gp_Vec(0, 1, 0))});
  for (std::size_t i = 0; i < outline.size(); ++i) {
    auto const& a = outline[i];
    auto const& b = outline[(i + 1) % outline.size()];
    // Outwards of a side of an anticlockwise loop: the side turned a right angle clockwise.
    gp_Vec const outwards(b[1] - a[1], 0.0, a[0] - b[0]);
    auto const q = facing({{a[0], y0, a[1]}, {b[0], y0, b[1]}, {b[0], y1, b[1]}, {a[0], y1, a[1]}}, outwards);
    testsupport::addQuad(out, {q[0], q[1], q[2], q[3]}, style, draws);
  }
  return out;
}

/// A door frame as exporters give it, one closed mesh of touching parts:
/// two layers, each a U standing on the floor (its jambs and head
/// `jamb` wide), the front one's opening wider; a leaf filling the front
/// layer's opening from a gap above the floor, resting on the back layer
/// and standing out beyond the front; a thin casing about each face, its
/// opening that of the layer it lies on. Faces of the parts lie on each
/// other where they touch, whole or in part, along edges they share. Every
/// face wound outwards or every one inwards. The answer: each part a solid,
/// nothing reported, for the parts' own faces tell their sides.
DrawnCase doorOfTouchingLayers(Draws& draws, int /*index*/) {
  std::ostringstream drawn;
  drawn.precision(10);
  double const width = draws.between(0.7, 1.2), height = draws.between(1.8, 2.4);
  double const backJamb = draws.between(0.04, 0.08), frontJamb = backJamb * draws.between(0.3, 0.7);
  double const back = draws.between(0.02, 0.05), front = draws.between(0.02, 0.05);
  double const casing = draws.between(0.003, 0.01), reach = draws.between(0.01, 0.04);
  double const leaf = front + casing + draws.between(0.002, 0.01), gap = draws.between(0.005, 0.03);
  bool const inwards = draws.coin();
  Style const style = drawStyle(draws, false);
  auto const u = [&](double jamb) {
    return std::vector<std::array<double, 2>>{{0, 0},          {jamb, 0},    {jamb, height - jamb}, {width - jamb, height - jamb},
                                              {width - jamb, 0}, {width, 0}, {width, height},      {0, height}};
  };
  auto const casingOf = [&](double jamb) {
    return std::vector<std::array<double, 2>>{{-reach, 0},       {jamb, 0},         {jamb, height - jamb},
                                              {width - jamb, height - jamb},         {width - jamb, 0},
                                              {width + reach, 0}, {width + reach, height + reach}, {-reach, height + reach}};
  };
  Polygons const polygons =
      prismAlongY(casingOf(backJamb), -casing, 0.0, style, draws) + prismAlongY(u(backJamb), 0.0, back, style, draws) +
      prismAlongY(u(frontJamb), back, back + front, style, draws) +
      prismAlongY(casingOf(frontJamb), back + front, back + front + casing, style, draws) +
      prismAlongY({{frontJamb, gap}, {width - frontJamb, gap}, {width - frontJamb, height - frontJamb}, {frontJamb, height - frontJamb}},
                  back, back + leaf, style, draws);
  auto const opening = [&](double jamb) { return (width - 2.0 * jamb) * (height - jamb); };
  double const volume = (width * height - opening(backJamb)) * back + (width * height - opening(frontJamb)) * front +
                        ((width + 2.0 * reach) * (height + reach) * 2.0 - opening(backJamb) - opening(frontJamb)) * casing +
                        (width - 2.0 * frontJamb) * (height - frontJamb - gap) * leaf;
  drawn << "a door frame " << width << " x " << height << ", layers " << back << " and " << front << " deep, jambs "
        << backJamb << " and " << frontJamb << ", casings " << casing << " deep reaching " << reach << ", a leaf " << leaf
        << " deep " << gap << " above the floor (" << nameOf(style) << (inwards ? ", wound inwards" : "") << ")";
  return {drawn.str(), shuffled(inwards ? testsupport::reversed(polygons) : polygons, draws), {5, volume}};
}

}  // namespace

TEST(JoinerProperties, ADoorFrameOfTouchingLayersIsItsPartsInEitherWinding) {
  runFamily("a door frame of touching layers", 120, doorOfTouchingLayers);
}

namespace {

// --- Slivers and slabs about the tolerance -----------------------------------------------

/// Two unit boxes stacked, each facing outwards or inwards, the face they
/// share given by both as four triangles about an extra corner 1.5e-6 to
/// 5e-6 from its front edge (one of them a sliver); or a unit box with a slab
/// 1.5e-6 to 3e-6 or 4e-6 to 1e-5 thick lying on part of its top face. The
/// boxes are whole however near the tolerance the sliver or the slab is.
DrawnCase sliverOrSlab(Draws& draws, int /*index*/) {
  std::ostringstream drawn;
  drawn.precision(10);
  bool const lowIn = draws.coin(), highIn = draws.coin();
  Style const lowStyle = drawStyle(draws, false), highStyle = drawStyle(draws, false);
  if (draws.coin()) {
    double const x = draws.between(0.1, 0.9), off = draws.between(1.5e-6, 5e-6);
    std::array<_3d::Point, 4> const top{{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
    _3d::Point const corner{x, off, 1};
    Polygons shared;  // facing up
    for (std::size_t i = 0; i < 4; ++i) shared.push_back({{top[i], top[(i + 1) % 4], corner}});
    Polygons const low = boxMesh({0, 0, 0}, {1, 1, 1}, lowStyle, false, draws, 1) + shared;
    Polygons const high = boxMesh({0, 0, 1}, {1, 1, 2}, highStyle, false, draws, 0) + testsupport::reversed(shared);
    drawn << "stacked boxes (" << nameOf(lowStyle) << (lowIn ? " inwards" : " outwards") << ", " << nameOf(highStyle)
          << (highIn ? " inwards" : " outwards") << ") sharing a face with a corner at x " << x << ", " << off
          << " from its front edge";
    return {drawn.str(),
            shuffled((lowIn ? testsupport::reversed(low) : low) + (highIn ? testsupport::reversed(high) : high), draws),
            {2, 2.0, false, false, off < 4e-6}};
  }
  double const x0 = draws.between(-0.3, 0.45), x1 = draws.between(0.55, 1.3);
  double const y0 = draws.between(-0.3, 0.45), y1 = draws.between(0.55, 1.3);
  // Thinner than four tolerances, rounding may close it (a corner moves by
  // up to 0.87 of the tolerance, and faces narrower than twice it are none).
  double const thickness = draws.coin() ? draws.between(1.5e-6, 3e-6) : draws.between(4e-6, 1e-5);
  Polygons const box = boxMesh({0, 0, 0}, {1, 1, 1}, lowStyle, lowIn, draws);
  Polygons const slab = boxMesh({x0, y0, 1}, {x1, y1, 1 + thickness}, highStyle, highIn, draws);
  drawn << "unit box (" << nameOf(lowStyle) << (lowIn ? " inwards" : " outwards") << ") under a slab " << thickness
        << " thick from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") (" << nameOf(highStyle)
        << (highIn ? " inwards" : " outwards") << ")";
  return {drawn.str(), shuffled(box + slab, draws), {2, 1.0 + (x1 - x0) * (y1 - y0) * thickness, false, thickness < 4e-6}};
}

}  // namespace

TEST(JoinerProperties, SliversAndSlabsAboutTheToleranceKeepTheirParts) {
  runFamily("slivers and slabs", 400, sliverOrSlab);
}

TEST(JoinerProperties, SliversAndSlabsOfTheSeedsThatFoundFaultsKeepTheirParts) {
  // Seeds under which other cases than the fixed seed's failed: a slab 8e-6
  // to 9e-6 thick on a box, whose rays from its bottom start a rounding
  // inside the box and cross its top obliquely (2, 9), and slabs thinner
  // than rounding can keep, which fall apart into their top and bottom
  // faces (11, 13).
  for (std::uint64_t const seed : {2, 9, 11, 13}) runFamily("slivers and slabs", 400, sliverOrSlab, seed);
}

TEST(JoinerProperties, ASliverTiltedByRoundingStaysInItsFace) {
  // Seed 95, case 288, turned and moved up to 10: the shared face's sliver
  // (its far corner 2.35e-6 from the front edge) is tilted about 30 degrees
  // by rounding towards the boxes' front faces, within whose plane its
  // corners lie too; it was cut with them as if it lay there, and the boxes
  // came out as one open shell. Both boxes wound inwards.
  Draws draws(95, 288);
  DrawnCase const c = sliverOrSlab(draws, 288);
  auto const nearby = testsupport::randomPlacement(draws, 10.0, tolerance);
  EXPECT_EQ(mismatch(testsupport::placed(c.polygons, nearby), c.answer), "") << c.drawn << ", " << nearby.name;
}

TEST(JoinerProperties, ThinPartsLeftOpenAreReported) {
  // The slivers and slabs again, where a thin part that is left open must
  // be reported: slabs 1.5e-6 to 3e-6 thick on a box enclose no volume
  // beyond the tolerance, and say so.
  runFamily("slivers and slabs, thin parts left open reported", 400, [](Draws& draws, int index) {
    DrawnCase c = sliverOrSlab(draws, index);
    c.answer.openReported = true;
    return c;
  });
}

namespace {

// --- Faces shared by boxes given by either, by both or once ------------------------------

/// Unit boxes in every cell of a grid of 2 to 4 cells along x and y and 2 to
/// 5 along z, or in each cell at random; each face between two boxes given by
/// both or by one of them, as a face of the box that gives it: at random
/// face by face, or every face by the box below it (along the axis), by the
/// box above, by the box farther from the grid's middle or by the one nearer
/// it; each box's faces as quads, triangles
/// or mixed; the whole mesh facing outwards or every face turned. A box
/// enclosed by boxes none of whose faces it gave itself is space enclosed by
/// other parts' faces: no part (a cell left out of a grid, as the faces tell).
DrawnCase gridOfSharedFaces(Draws& draws, int /*index*/) {
  std::array<int, 3> const n{2 + static_cast<int>(draws.below(4)), 2 + static_cast<int>(draws.below(4)),
                             2 + static_cast<int>(draws.below(4))};
  auto const inside = [&](int x, int y, int z) { return x >= 0 && y >= 0 && z >= 0 && x < n[0] && y < n[1] && z < n[2]; };
  auto const at = [&](int x, int y, int z) { return static_cast<std::size_t>((x * n[1] + y) * n[2] + z); };
  std::vector<char> full(static_cast<std::size_t>(n[0] * n[1] * n[2]), 1);
  bool const every = draws.coin();
  double const fill = draws.between(0.5, 0.95);
  if (!every)
    for (auto& cell : full) cell = draws.chance(fill);
  auto const isFull = [&](int x, int y, int z) { return inside(x, y, z) && full[at(x, y, z)] != 0; };
  // The faces each box gives, by boxQuads' order: bottom, top, front (-y),
  // right (+x), back (+y), left (-x).
  std::array<std::array<int, 3>, 6> const step{{{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}};
  std::array<std::size_t, 6> const opposite{1, 0, 4, 5, 2, 3};
  std::vector<std::array<char, 6>> gives(full.size(), {1, 1, 1, 1, 1, 1});
  std::size_t const policy = draws.below(5);
  char const* const policies[] = {"by both or either at random", "by the lower box", "by the upper box",
                                  "by the box farther from the middle", "by the box nearer the middle"};
  int both = 0, lower = 0, upper = 0;
  for (int x = 0; x < n[0]; ++x)
    for (int y = 0; y < n[1]; ++y)
      for (int z = 0; z < n[2]; ++z)
        for (std::size_t f : {1u, 3u, 4u}) {  // towards the neighbour above along each axis
          int const nx = x + step[f][0], ny = y + step[f][1], nz = z + step[f][2];
          if (!isFull(x, y, z) || !isFull(nx, ny, nz)) continue;
          // How far below the middle of the grid along the axis the face lies
          // (half-cells): positive, the lower box is the farther one.
          std::size_t const a = f == 1 ? 2 : f == 3 ? 0 : 1;
          int const c = a == 0 ? x : a == 1 ? y : z;
          int const belowMiddle = n[a] - 2 * (c + 1);
          std::size_t who = policy == 0 ? draws.below(3) : policy <= 2 ? policy : 1 + draws.below(2);
          if (policy >= 3 && belowMiddle != 0) who = (belowMiddle > 0) == (policy == 3) ? 1 : 2;
          if (who == 1) gives[at(nx, ny, nz)][opposite[f]] = 0;
          if (who == 2) gives[at(x, y, z)][f] = 0;
          (who == 0 ? both : who == 1 ? lower : upper) += 1;
        }
  Polygons polygons;
  std::ostringstream cells;
  int boxes = 0, parts = 0, outwards = 0, inwards = 0;
  // Every box wound outwards, every box inwards, or each either way.
  std::size_t const windings = draws.below(3);
  char const* const windingNames[] = {"every box outwards", "every box inwards", "each box either way"};
  for (int x = 0; x < n[0]; ++x)
    for (int y = 0; y < n[1]; ++y)
      for (int z = 0; z < n[2]; ++z) {
        if (!isFull(x, y, z)) {
          cells << '.';
          continue;
        }
        ++boxes;
        Style const style = drawStyle(draws, false);
        bool const in = windings == 2 ? draws.coin() : windings == 1;
        auto const quads = testsupport::boxQuads({1.0 * x, 1.0 * y, 1.0 * z}, {x + 1.0, y + 1.0, z + 1.0});
        int own = 0;
        Polygons box;
        for (std::size_t f = 0; f < 6; ++f) {
          cells << static_cast<char>(gives[at(x, y, z)][f] ? '1' : '0');
          if (!gives[at(x, y, z)][f]) continue;
          ++own;
          testsupport::addQuad(box, {quads[f][0], quads[f][1], quads[f][2], quads[f][3]}, style, draws);
        }
        polygons = polygons + (in ? testsupport::reversed(box) : box);
        char const letter = style == Style::quads ? 'q' : style == Style::triangles ? 't' : 'm';
        cells << static_cast<char>(in ? letter - 'a' + 'A' : letter) << ' ';
        parts += own > 0 ? 1 : 0;
        (in ? inwards : outwards) += own > 0 ? 1 : 0;
      }
  bool const turned = draws.coin();
  std::ostringstream drawn;
  drawn << n[0] << "x" << n[1] << "x" << n[2] << " grid, " << boxes << " boxes (" << boxes - parts
        << " enclosed giving no face of their own), " << windingNames[windings] << ", shared faces given "
        << policies[policy] << ": by both " << both << ", by the lower box " << lower << ", by the upper box " << upper
        << (turned ? ", every face turned" : "")
        << "; cells by x, y, z (. empty, else the six faces it gives, bottom top front right back left, and "
           "q/t/m quads/triangles/mixed, capitals wound inwards): "
        << cells.str();
  Answer answer{parts, 1.0 * parts};
  // Wound both ways, a face given once between a box enclosed by boxes and
  // a neighbour wound the other way may have been either's: where the faces
  // as drawn fit more than one set of parts, the joiner may take any set
  // that fits, and says so.
  if (turned) polygons = testsupport::reversed(polygons);
  GridReadings const read = readGrid(n, polygons);
  answer.facingUnsure = answer.facingUnsureSaid = read.ambiguous && !read.unread && outwards > 0 && inwards > 0;
  for (auto const& [fits, cells] : read.outcomes) answer.readings.emplace_back(fits, 1.0 * cells);
  if (read.unread) drawn << " (too many sets of parts to try)";
  return {drawn.str(), shuffled(polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, BoxesOfAGridSharingFacesGivenOnceOrTwiceAreEachASolid) {
  runFamily("grids of shared faces", 120, gridOfSharedFaces, testsupport::testSeed(fixedSeed), Orders::reshuffled);
}

namespace {

// --- A cross of seven boxes wound any way --------------------------------------------------

/// Seven unit boxes in a cross: a centre box and its six neighbours, each
/// wound outwards or inwards, each face the centre shares with a neighbour
/// given by the centre, by the neighbour or by both, every face as a quad,
/// two triangles or either. The centre is a part where one face of it tells
/// so: given by both, or by the centre alone where the neighbour, wound as
/// the centre is, gives it facing the other way. Where none does (the
/// centre gave only faces a neighbour wound the other way gives alike),
/// the polygons are also the six neighbours about an empty cell, each
/// giving its six faces: space, said so where the neighbours were
/// wound different ways (a face may have been the centre's), not where they
/// agree (a mesh wound one way throughout reads as it does wound the other).
DrawnCase crossOfBoxes(Draws& draws, int /*index*/) {
  std::array<std::array<int, 3>, 6> const step{{{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}};
  std::array<std::size_t, 6> const opposite{1, 0, 4, 5, 2, 3};
  std::array<bool, 7> in{};
  for (auto& winding : in) winding = draws.coin();
  std::array<std::size_t, 6> gives{};  // 0 the centre, 1 the neighbour, 2 both
  for (auto& by : gives) by = draws.below(3);
  std::ostringstream drawn;
  drawn << "a cross of seven unit boxes, the centre " << (in[0] ? "inwards" : "outwards") << ", its neighbours below, "
        << "above, in front, right, behind and left";
  Polygons polygons;
  auto const add = [&](std::array<int, 3> at, bool inwards, std::size_t skip, bool keep) {
    Style const style = drawStyle(draws, false);
    auto const quads = testsupport::boxQuads({1.0 * at[0], 1.0 * at[1], 1.0 * at[2]}, {at[0] + 1.0, at[1] + 1.0, at[2] + 1.0});
    Polygons box;
    for (std::size_t f = 0; f < 6; ++f)
      if (f != skip || keep) testsupport::addQuad(box, {quads[f][0], quads[f][1], quads[f][2], quads[f][3]}, style, draws);
    polygons = polygons + (inwards ? testsupport::reversed(box) : box);
    return style;
  };
  for (std::size_t f = 0; f < 6; ++f) {
    // The centre gives its face f unless the neighbour alone gives it.
    if (gives[f] == 1) continue;
    Style const style = drawStyle(draws, false);
    auto const quads = testsupport::boxQuads({0, 0, 0}, {1, 1, 1});
    Polygons face;
    testsupport::addQuad(face, {quads[f][0], quads[f][1], quads[f][2], quads[f][3]}, style, draws);
    polygons = polygons + (in[0] ? testsupport::reversed(face) : face);
  }
  bool sure = false, outwards = false, inwards = false;
  char const* const by[] = {"by the centre", "by the neighbour", "by both"};
  for (std::size_t k = 0; k < 6; ++k) {
    add(step[k], in[k + 1], opposite[k], gives[k] != 0);
    sure = sure || gives[k] == 2 || (gives[k] == 0 && in[0] == in[k + 1]);
    (in[k + 1] ? inwards : outwards) = true;
    drawn << (k == 0 ? " " : ", ") << (in[k + 1] ? "inwards" : "outwards") << " (the face shared given " << by[gives[k]] << ")";
  }
  Answer answer{sure ? 7 : 6, sure ? 7.0 : 6.0};
  answer.facingUnsureSaid = !sure && outwards && inwards;
  return {drawn.str(), shuffled(polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, TheCentreOfACrossOfBoxesWoundAnyWayIsAPartWhereItsFacesTellSo) {
  runFamily("a cross of seven boxes", 200, crossOfBoxes);
}

namespace {

// --- Parts turned into each other --------------------------------------------------------

/// An angle from 1e-5 to 0.1 rad, even in its logarithm, either way.
double smallAngle(Draws& draws) {
  double const size = std::pow(10.0, draws.between(-5.0, -1.0));
  return draws.coin() ? size : -size;
}

using testsupport::turnedAbout;

/// Closed parts that shared a face or an edge, one turned into the other (or
/// away from it) by a small angle: two unit boxes stacked, the upper turned
/// about an edge of the face they share or about a line through its middle
/// (lying in it, or across it); three unit boxes about one edge, one turned
/// about it towards or away from another; the door's leaf turned about its
/// hinge edge on either jamb. Each part a solid of its own, its faces facing
/// outwards or inwards and given as quads, triangles or mixed; the volume the
/// sum of theirs, what they share counting twice.
DrawnCase turnedIntoEachOther(Draws& draws, int index) {
  double const angle = smallAngle(draws);
  std::ostringstream drawn;
  drawn.precision(10);
  auto const box = [&](_3d::Point l, _3d::Point h, char const* name) {
    Style const style = drawStyle(draws, false);
    bool const in = draws.coin();
    drawn << name << " (" << nameOf(style) << (in ? " inwards" : " outwards") << ") ";
    return boxMesh(l, h, style, in, draws);
  };
  auto const lowest = [](Polygons const& polygons, int axis) {
    double low = 1e300;
    for (auto const& polygon : polygons)
      for (auto const& p : polygon.front()) low = std::min(low, axis == 0 ? p.x : axis == 1 ? p.y : p.z);
    return low;
  };
  switch (index % 4) {
    case 0: {
      Polygons const a = box({0, 0, 0}, {1, 1, 1}, "a unit box"), b = box({0, 0, 1}, {1, 1, 2}, "under a unit box");
      std::size_t const edge = draws.below(4);
      // The edges of the shared face, each with the line through it.
      std::array<std::pair<gp_Pnt, gp_Dir>, 4> const edges{{{gp_Pnt(0, 0, 1), gp_Dir(1, 0, 0)},
                                                            {gp_Pnt(1, 0, 1), gp_Dir(0, 1, 0)},
                                                            {gp_Pnt(0, 1, 1), gp_Dir(1, 0, 0)},
                                                            {gp_Pnt(0, 0, 1), gp_Dir(0, 1, 0)}}};
      Polygons const turned = turnedAbout(b, edges[edge].first, edges[edge].second, angle);
      drawn << "turned " << angle << " rad about edge " << edge << " of the face they share, "
            << (lowest(turned, 2) < 1.0 ? "into" : "away from") << " the lower box";
      return {drawn.str(), shuffled(a + turned, draws), {2, 2.0}};
    }
    case 1: {
      Polygons const a = box({0, 0, 0}, {1, 1, 1}, "a unit box"), b = box({0, 0, 1}, {1, 1, 2}, "under a unit box");
      double const heading = draws.between(0.0, std::numbers::pi);
      bool const across = draws.coin();
      gp_Dir const axis = across ? gp_Dir(0, 0, 1) : gp_Dir(std::cos(heading), std::sin(heading), 0);
      drawn << "turned " << angle << " rad about ";
      if (across)
        drawn << "the line across the middle of the face they share";
      else
        drawn << "a line through the middle of the face they share heading " << heading << " rad from x";
      return {drawn.str(), shuffled(a + turnedAbout(b, gp_Pnt(0.5, 0.5, 1), axis, angle), draws), {2, 2.0}};
    }
    case 2: {
      Polygons const q1 = box({0, 0, 0}, {1, 1, 1}, "boxes about the z axis:"), q2 = box({-1, 0, 0}, {0, 1, 1}, ","),
                     q3 = box({-1, -1, 0}, {0, 0, 1}, ",");
      // Turned the positive way the third moves away from the second, into
      // the empty quarter; the other way, into the second.
      drawn << "the third turned " << angle << " rad about the z axis, "
            << (angle < 0 ? "into the second" : "away from the second");
      return {drawn.str(), shuffled(q1 + q2 + turnedAbout(q3, gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), angle), draws), {3, 3.0}};
    }
    default: {
      auto const door = testsupport::door();
      bool const triangles = draws.coin();
      auto const given = [&](std::vector<testsupport::MeshLoop> const& loops) {
        Polygons out;
        for (auto loop : loops) {
          if (!triangles) {
            out.push_back({loop});
            continue;
          }
          std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(draws.below(loop.size())), loop.end());
          out = out + earsOf(loop);
        }
        return out;
      };
      Polygons frame = given(door.frame), leaf = given(door.leaf);
      bool const frameIn = draws.coin(), leafIn = draws.coin();
      if (frameIn) frame = testsupport::reversed(frame);
      if (leafIn) leaf = testsupport::reversed(leaf);
      // The leaf's hinge: its back edge on the left jamb (x 0.05) or on the
      // right one (x 0.835); turned the positive way about the left, or the
      // negative way about the right, its other edge there enters the jamb.
      bool const left = draws.coin();
      double const x = left ? 0.05 : 0.835;
      bool const into = left == (angle > 0);
      drawn << "the door (" << (triangles ? "triangles" : "polygons") << ", frame " << (frameIn ? "inwards" : "outwards")
            << ", leaf " << (leafIn ? "inwards" : "outwards") << "), its leaf turned " << angle
            << " rad about its back edge at x " << x << (into ? ", into" : ", away from") << " the jamb";
      return {drawn.str(), shuffled(frame + turnedAbout(leaf, gp_Pnt(x, 0, 0), gp_Dir(0, 0, 1), angle), draws),
              {2, door.volume}};
    }
  }
}

}  // namespace

TEST(JoinerProperties, PartsTurnedIntoEachOtherAreEachASolid) {
  runFamily("parts turned into each other", 400, turnedIntoEachOther);
}

namespace {

// --- Polygons of many corners off their plane -------------------------------------------

/// An outline of about `n` corners (at least 3) running counterclockwise in
/// the plane: convex (an ellipse), a U of two half rings, an L with a
/// rounded inner corner, a comb or a star; its name.
std::pair<std::vector<std::array<double, 2>>, std::string> outlineOf(std::size_t kind, std::size_t n, Draws& draws) {
  double const pi = std::numbers::pi;
  std::vector<std::array<double, 2>> out;
  auto const arc = [&](double cx, double cy, double r, double from, double to, std::size_t corners) {
    for (std::size_t i = 0; i < corners; ++i) {
      double const a = from + (to - from) * static_cast<double>(i) / static_cast<double>(corners - 1);
      out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
  };
  if (kind == 1 && n >= 8) {
    std::size_t const m = (n - 4) / 2;
    arc(0, 1, 1, pi, 2 * pi, m);  // the outer half ring, then the legs' ends
    out.push_back({1, 2});
    out.push_back({0.5, 2});
    arc(0, 1, 0.5, 2 * pi, pi, m);
    out.push_back({-0.5, 2});
    out.push_back({-1, 2});
    return {out, "a U"};
  }
  if (kind == 2 && n >= 7) {
    out = {{0, 0}, {2, 0}, {2, 0.5}};
    arc(0.8, 0.8, 0.3, -pi / 2, -pi, n - 5);
    out.push_back({0.5, 2});
    out.push_back({0, 2});
    return {out, "an L"};
  }
  if (kind == 3 && n >= 10) {
    std::size_t const teeth = (n - 2) / 4;
    double const length = 2.0, pitch = length / static_cast<double>(teeth);
    out = {{0, 0}, {length, 0}};
    for (std::size_t j = teeth; j-- > 0;) {
      double const low = pitch * static_cast<double>(j);
      out.push_back({low + pitch, 1});
      out.push_back({low + 0.5 * pitch, 1});
      out.push_back({low + 0.5 * pitch, 0.2});
      out.push_back({low, 0.2});
    }
    return {out, "a comb"};
  }
  if (kind == 4 && n >= 6) {
    double const inner = draws.between(0.3, 0.7);
    std::size_t const points = n / 2;
    for (std::size_t i = 0; i < 2 * points; ++i) {
      double const a = pi * static_cast<double>(i) / static_cast<double>(points), r = i % 2 == 0 ? 1.0 : inner;
      out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return {out, "a star"};
  }
  double const b = draws.between(0.3, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    double const a = 2 * pi * static_cast<double>(i) / static_cast<double>(n);
    out.push_back({std::cos(a), b * std::sin(a)});
  }
  return {out, "convex"};
}

/// A prism 0.2 to 2 high on an outline of 3 to 5,000 corners (even in the
/// logarithm of their number), convex or not, each cap one polygon, each
/// side a quadrilateral, facing outwards or every face turned; one corner of
/// its top cap, a few, or all pushed off the cap's plane by up to ten
/// tolerances, and in a third of the cases its bottom cap's too: the prism,
/// its volume within what the pushes change.
DrawnCase prismOffItsPlane(Draws& draws, int /*index*/) {
  std::size_t const wanted = static_cast<std::size_t>(std::lround(std::exp(draws.between(std::log(3.0), std::log(5000.0)))));
  auto const [outline, shape] = outlineOf(draws.below(5), wanted, draws);
  std::size_t const n = outline.size();
  double const height = draws.between(0.2, 2.0);
  double area = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    area += 0.5 * (outline[i][0] * outline[(i + 1) % n][1] - outline[(i + 1) % n][0] * outline[i][1]);
  auto const pushes = [&](char const*& how) {
    std::vector<double> push(n, 0.0);
    std::size_t const mode = draws.below(3);
    how = mode == 0 ? "one corner" : mode == 1 ? "a few corners" : "every corner";
    std::size_t const count = mode == 0 ? 1 : mode == 1 ? std::min<std::size_t>(n, 2 + draws.below(4)) : n;
    for (std::size_t k = 0; k < count; ++k) push[mode == 2 ? k : draws.below(n)] = draws.between(-10.0, 10.0) * tolerance;
    return push;
  };
  char const* topHow = "";
  char const* bottomHow = "no corner";
  std::vector<double> const top = pushes(topHow);
  bool const bothCaps = draws.below(3) == 0;
  std::vector<double> const bottom = bothCaps ? pushes(bottomHow) : std::vector<double>(n, 0.0);
  std::vector<_3d::Point> low, high;
  for (std::size_t i = 0; i < n; ++i) {
    low.push_back({outline[i][0], outline[i][1], bottom[i]});
    high.push_back({outline[i][0], outline[i][1], height + top[i]});
  }
  Polygons polygons{{high}, {std::vector<_3d::Point>(low.rbegin(), low.rend())}};
  for (std::size_t i = 0; i < n; ++i) polygons.push_back({{low[i], low[(i + 1) % n], high[(i + 1) % n], high[i]}});
  bool const turned = draws.coin();
  std::ostringstream drawn;
  drawn.precision(10);
  drawn << "a prism " << height << " high on " << shape << " of " << n << " corners, area " << area << ", "
        << topHow << " of its top cap and " << bottomHow << " of its bottom cap pushed off their planes by up to ten "
        << "tolerances" << (turned ? ", every face turned" : "");
  Answer answer{1, area * height};
  answer.slack = 10.0 * tolerance * area * (bothCaps ? 2.0 : 1.0);
  return {drawn.str(), shuffled(turned ? testsupport::reversed(polygons) : polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, APrismWhoseCapTheJoiningLeavesWithAGapIsReportedNotLost) {
  // Case 15 of the prisms: a comb of 326 corners, its caps' corners pushed
  // off their planes. Ears cut across its straight runs leave triangles too
  // thin to be faces, and where they leave a gap the prism is an open
  // shell; the polygons as given closed on themselves, so that is reported.
  Draws draws(fixedSeed, 15);
  DrawnCase const c = prismOffItsPlane(draws, 15);
  auto const joined = testsupport::join(c.polygons, false);
  bool const whole = joined.solids == 1 && joined.shells == 0 && std::abs(joined.volume - c.answer.volume) <= c.answer.slack;
  bool const reported = std::find(joined.reports.begin(), joined.reports.end(),
                                  std::string(zol::kx::geometrykernel::texts::partUnsettled)) != joined.reports.end();
  EXPECT_TRUE(whole || reported) << c.drawn << ": " << joined.solids << " solids, " << joined.shells
                                 << " open shells, volume " << joined.volume << ", reports "
                                 << ::testing::PrintToString(joined.reports);
}

namespace {

// --- Polygons that touch themselves -------------------------------------------------------

using Flat2 = std::array<double, 2>;

/// `count` corners of a circle about (cx, cy) from the angle `from` on,
/// counter-clockwise or clockwise.
std::vector<Flat2> ring(double cx, double cy, double r, std::size_t count, double from, bool clockwise) {
  std::vector<Flat2> out;
  for (std::size_t i = 0; i < count; ++i) {
    double const a = from + (clockwise ? -1.0 : 1.0) * 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

/// A round hole of `count` corners about (cx, cy) with a tip a quarter of
/// its radius beyond its rim towards the angle `towards`, from the tip on,
/// counter-clockwise or clockwise: the tip's two edges meet at a sharp angle.
std::vector<Flat2> teardrop(double cx, double cy, double r, std::size_t count, double towards, bool clockwise) {
  double const opening = 40.0 * std::numbers::pi / 180.0;
  std::vector<Flat2> out{{cx + 1.25 * r * std::cos(towards), cy + 1.25 * r * std::sin(towards)}};
  std::size_t const arc = std::max<std::size_t>(2, count - 1);
  for (std::size_t i = 0; i < arc; ++i) {
    double const t = static_cast<double>(i) / static_cast<double>(arc - 1);
    double const a = towards + (clockwise ? -1.0 : 1.0) * (opening + t * (2.0 * std::numbers::pi - 2.0 * opening));
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

/// The corners of the loop through `corners`, each run between two of them
/// cut into `pieces` straight pieces.
std::vector<Flat2> straightRuns(std::vector<Flat2> const& corners, std::size_t pieces) {
  std::vector<Flat2> out;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Flat2 const& a = corners[i];
    Flat2 const& b = corners[(i + 1) % corners.size()];
    for (std::size_t k = 0; k < pieces; ++k) {
      double const t = static_cast<double>(k) / static_cast<double>(pieces);
      out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
  }
  return out;
}

/// Twice the signed area of a loop in the plane.
double twiceAreaOf(std::vector<Flat2> const& loop) {
  double sum = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i)
    sum += loop[i][0] * loop[(i + 1) % loop.size()][1] - loop[(i + 1) % loop.size()][0] * loop[i][1];
  return sum;
}

/// A prism 0.2 to 2 high whose caps are each one polygon touching itself, of
/// 4 to 100,000 corners in all (even in the logarithm of their number): a
/// keyhole (a round outline and a round hole joined by a bridge run there and
/// back, one loop), an L of two rooms meeting at a corner (one loop through
/// that corner twice: two solids touching along an edge), a square outline
/// with a round hole whose tip lies on it, two round holes whose tips
/// touch, or a U whose bar has no width (the inner corners of its legs on
/// its lower side, on corners of it or on its edges, and that side's corners
/// on the bar run back: two legs apart); each side a quadrilateral, facing
/// outwards or every face turned; half of the U's with every corner of
/// their top cap pushed off the cap's plane by up to ten tolerances. The
/// answer: the prism's solids and the area of its cap times its height
/// (within what the pushes change), with no report.
DrawnCase touchingPrism(Draws& draws, int /*index*/) {
  std::size_t const wanted =
      static_cast<std::size_t>(std::lround(std::exp(draws.between(std::log(4.0), std::log(100000.0)))));
  std::size_t const kind = draws.below(5);
  double const height = draws.between(0.2, 2.0);
  std::vector<std::vector<Flat2>> cap;  // the loops as the polygon gives them
  std::vector<std::vector<Flat2>> rims;  // the loops bounding the material: outlines counter-clockwise, holes clockwise
  int solids = 1;
  std::ostringstream drawn;
  drawn.precision(10);
  if (kind == 0) {
    std::size_t const outer = std::max<std::size_t>(3, 2 * wanted / 3), inner = std::max<std::size_t>(3, wanted - outer);
    auto const o = ring(0, 0, 1, outer, 0.0, false);
    auto const h = ring(0.1, 0, 0.4, inner, 0.0, true);
    std::vector<Flat2> loop = o;
    loop.push_back(o[0]);
    loop.insert(loop.end(), h.begin(), h.end());
    loop.push_back(h[0]);
    cap = {loop};
    rims = {o, h};
    drawn << "a keyhole of " << loop.size() << " corners: a round outline of " << outer << " and a round hole of "
          << inner << " joined by a bridge run there and back";
  } else if (kind == 1) {
    std::size_t const pieces = std::max<std::size_t>(1, wanted / 8);
    auto const a = straightRuns({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, pieces);
    auto const b = straightRuns({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, pieces);
    // From the first room's corner (1, 1) round the second room and back.
    std::vector<Flat2> loop(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(2 * pieces));
    loop.insert(loop.end(), b.begin(), b.end());
    loop.insert(loop.end(), a.begin() + static_cast<std::ptrdiff_t>(2 * pieces), a.end());
    cap = {loop};
    rims = {a, b};
    solids = 2;
    drawn << "an L of two rooms meeting at a corner, one loop of " << loop.size() << " corners";
  } else if (kind == 2) {
    std::size_t const pieces = std::max<std::size_t>(1, wanted / 8), inner = std::max<std::size_t>(3, wanted / 2);
    auto const o = straightRuns({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, pieces);
    // Its tip (1.25 radii below its centre) on the outline's lower side: on
    // a corner of it where the side is cut into an even number of pieces,
    // on an edge where odd.
    bool const clockwise = draws.coin();
    auto const h = teardrop(1, 0.5, 0.4, inner, -0.5 * std::numbers::pi, clockwise);
    cap = {o, h};
    rims = {o, clockwise ? h : std::vector<Flat2>(h.rbegin(), h.rend())};
    drawn << "a square of " << o.size() << " corners with a round hole of " << inner
          << " corners whose tip touches its lower side, given " << (clockwise ? "clockwise" : "counter-clockwise");
  } else if (kind == 3) {
    std::size_t const pieces = std::max<std::size_t>(1, wanted / 12), inner = std::max<std::size_t>(3, wanted / 3);
    auto const o = straightRuns({{0, 0}, {3, 0}, {3, 2}, {0, 2}}, pieces);
    auto const h1 = teardrop(1, 1, 0.4, inner, 0.0, true), h2 = teardrop(2, 1, 0.4, inner, std::numbers::pi, true);
    cap = {o, h1, h2};
    rims = cap;
    drawn << "a rectangle of " << o.size() << " corners with two round holes of " << inner
          << " corners whose tips touch";
  } else {
    // Legs [0, 1] x [0, 2] and [2, 3] x [0, 2] joined by a bar of no width:
    // the lower side (0, 0) to (3, 0) in `along` pieces (the legs' inner
    // corners on its corners where they are a multiple of 3, else on its
    // edges), the bar run back from (2, 0) to (1, 0) in `back` pieces.
    bool const onCorners = draws.coin();
    std::size_t const legs = std::max<std::size_t>(1, wanted / 12);
    std::size_t along = std::max<std::size_t>(1, wanted / 4);
    along = onCorners ? 3 * std::max<std::size_t>(1, along / 3) : along % 3 == 0 ? along + 1 : along;
    std::size_t const back = std::max<std::size_t>(1, wanted / 4) + draws.below(3);
    auto const run = [](Flat2 a, Flat2 b, std::size_t pieces) {
      std::vector<Flat2> out;
      for (std::size_t k = 0; k < pieces; ++k) {
        double const t = static_cast<double>(k) / static_cast<double>(pieces);
        out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
      }
      return out;
    };
    auto const lower = run({0, 0}, {3, 0}, along);
    auto const chain = [](std::initializer_list<std::vector<Flat2>> runs) {
      std::vector<Flat2> out;
      for (auto const& r : runs) out.insert(out.end(), r.begin(), r.end());
      return out;
    };
    std::vector<Flat2> leftLower, rightLower;
    for (auto const& p : lower) {
      if (p[0] < 1.0 - 1e-9) leftLower.push_back(p);
      if (p[0] > 2.0 + 1e-9) rightLower.push_back(p);
    }
    auto const rightLeg = chain({run({3, 0}, {3, 2}, legs), run({3, 2}, {2, 2}, legs), run({2, 2}, {2, 0}, legs)});
    auto const leftLeg = chain({run({1, 0}, {1, 2}, legs), run({1, 2}, {0, 2}, legs), run({0, 2}, {0, 0}, legs)});
    cap = {chain({lower, rightLeg, run({2, 0}, {1, 0}, back), leftLeg})};
    rims = {chain({leftLower, leftLeg}), chain({std::vector<Flat2>{Flat2{2, 0}}, rightLower, rightLeg})};
    solids = 2;
    drawn << "a U of " << cap[0].size() << " corners whose bar has no width, its lower side in " << along
          << " pieces, the bar run back in " << back;
  }
  double twice = 0.0;
  for (auto const& rim : rims) twice += twiceAreaOf(rim);
  // Every corner of the top cap, and the sides' corners there, pushed off
  // the cap's plane alike.
  bool const pushed = kind == 4 && draws.coin();
  std::map<Flat2, double> push;
  auto const at = [&](Flat2 const& p, double z) {
    double lift = 0.0;
    if (pushed && z > 0.0) {
      auto const [found, added] = push.try_emplace(p, 0.0);
      if (added) found->second = draws.between(-10.0, 10.0) * tolerance;
      lift = found->second;
    }
    return _3d::Point{p[0], p[1], z + lift};
  };
  Polygons polygons;
  zol::kx::geometrykernel::PolygonLoops top, bottom;
  for (auto const& loop : cap) {
    auto& t = top.emplace_back();
    auto& b = bottom.emplace_back();
    for (auto const& p : loop) t.push_back(at(p, height));
    for (auto it = loop.rbegin(); it != loop.rend(); ++it) b.push_back(at(*it, 0.0));
  }
  polygons.push_back(top);
  polygons.push_back(bottom);
  for (auto const& rim : rims)
    for (std::size_t i = 0; i < rim.size(); ++i) {
      Flat2 const& a = rim[i];
      Flat2 const& b = rim[(i + 1) % rim.size()];
      polygons.push_back({{at(a, 0.0), at(b, 0.0), at(b, height), at(a, height)}});
    }
  bool const turned = draws.coin();
  drawn << ", " << height << " high" << (pushed ? ", its top cap's corners pushed off its plane" : "")
        << (turned ? ", every face turned" : "");
  Answer answer{solids, 0.5 * twice * height};
  if (pushed) answer.slack = 10.0 * tolerance * 0.5 * twice;
  return {drawn.str(), shuffled(turned ? testsupport::reversed(polygons) : polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, PrismsCappedByPolygonsThatTouchThemselvesKeepTheirVolume) {
  runFamily("prisms capped by polygons that touch themselves", 38, touchingPrism);
}

TEST(JoinerProperties, ASquareWhoseHoleTouchesItAtACornerKeepsItsVolumeMovedFarAndRounded) {
  // The case of the family the seed 14 drew: a square cut into 7980 pieces
  // a side, its round hole's tip on a corner of its lower side, turned,
  // moved far and rounded. Cut into triangles within it, the cap was left
  // as triangles each a face of its own (its outline meets the tip twice),
  // and the thinnest of them, fanned across the square's many corners,
  // tilted by rounding beyond the faces beside them: gaps along their
  // edges, an open shell, reported, where the prism was a solid.
  std::uint64_t const seed = 14;
  int const index = 6;
  Draws draws(seed, static_cast<std::uint64_t>(index));
  DrawnCase const c = touchingPrism(draws, index);
  (void)testsupport::randomPlacement(draws, 10.0, tolerance);
  auto const far = testsupport::randomPlacement(draws, 1e6, tolerance);
  EXPECT_EQ(mismatch(c.polygons, c.answer), "") << "seed " << seed << ", case " << index << ": " << c.drawn;
  EXPECT_EQ(mismatch(testsupport::placed(c.polygons, far), c.answer), "")
      << "seed " << seed << ", case " << index << ": " << c.drawn << ", " << far.name;
}

TEST(JoinerProperties, APrismWhoseRoundHoleTouchesItsSideKeepsItsVolumeInAnyOrder) {
  // A square whose teardrop hole's tip lies on its lower side, the hole of
  // so many corners that each of its sides lies within the tolerance of the
  // plane of the next, the first one of the run from the tip too: the sides
  // chain round the whole hole as faces each in one plane with the next.
  // Taken as one flat patch, their fitted normal (their sum about a closed
  // loop, next to nothing) turned the sides at the tip's edge, where four
  // faces meet, as rounding left it: with the polygons in the order drawn
  // here the material and the space about it were one region, an open
  // shell, reported.
  std::vector<Flat2> const outline{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
  std::size_t const corners = 30000;
  auto const hole = teardrop(1, 0.5, 0.4, corners, -0.5 * std::numbers::pi, false);
  std::vector<Flat2> const rim(hole.rbegin(), hole.rend());  // clockwise, against the outline
  double const height = 1.5;
  Polygons polygons;
  zol::kx::geometrykernel::PolygonLoops top, bottom;
  for (auto const& loop : {outline, hole}) {
    auto& t = top.emplace_back();
    auto& b = bottom.emplace_back();
    for (auto const& p : loop) t.push_back({p[0], p[1], height});
    for (auto it = loop.rbegin(); it != loop.rend(); ++it) b.push_back({(*it)[0], (*it)[1], 0.0});
  }
  polygons.push_back(top);
  polygons.push_back(bottom);
  for (auto const& loop : {outline, rim})
    for (std::size_t i = 0; i < loop.size(); ++i) {
      Flat2 const& a = loop[i];
      Flat2 const& b = loop[(i + 1) % loop.size()];
      polygons.push_back({{{a[0], a[1], 0.0}, {b[0], b[1], 0.0}, {b[0], b[1], height}, {a[0], a[1], height}}});
    }
  Answer const answer{1, 0.5 * (twiceAreaOf(outline) + twiceAreaOf(rim)) * height};
  EXPECT_EQ(mismatch(polygons, answer), "") << "as drawn";
  EXPECT_EQ(mismatch(testsupport::reversed(polygons), answer), "") << "every face turned";
}

namespace {

/// A keyhole prism 0.2 to 2 high: its cap one loop of 30 to 100 corners, a
/// round outline run out along a bridge to a round hole inside it, round
/// the hole and back along the bridge, and every run of that loop
/// extruded into a side, so that the bridge's two sides are one
/// quadrilateral given both ways round inside the material. The outline and
/// the hole of drawn radii and centres, the bridge from a drawn corner of
/// the hole straight out to the outline; facing outwards or every face turned; in half of the cases every
/// corner of the top cap lifted by 1e-5 to 1e-4 (its sides' corners with
/// it). The answer: one solid, the outline's area less the hole's times the
/// height (within what the lifts change), no report.
DrawnCase keyholePrism(Draws& draws, int /*index*/) {
  std::size_t const corners = 30 + draws.below(71);
  std::size_t const outer = std::max<std::size_t>(3, corners / 2 + draws.below(corners / 4)) - 2;
  std::size_t const inner = corners - 2 - outer;
  double const radius = draws.between(0.5, 2.0), holeRadius = draws.between(0.2, 0.6) * radius;
  double const cx = draws.between(-0.2, 0.2) * radius, cy = draws.between(-0.2, 0.2) * radius;
  auto const o = ring(0, 0, radius, outer, draws.between(0.0, 6.0), false);
  auto const h = ring(cx, cy, holeRadius, inner, draws.between(0.0, 6.0), true);
  // The bridge from a drawn corner of the hole to the outline's corner
  // that lies most nearly straight out from the hole's centre through it,
  // so that it crosses neither loop.
  std::size_t const to = draws.below(inner);
  std::size_t from = 0;
  double straightest = -2.0;
  for (std::size_t i = 0; i < outer; ++i) {
    double const ox = o[i][0] - h[to][0], oy = o[i][1] - h[to][1], rx = h[to][0] - cx, ry = h[to][1] - cy;
    double const cosine = (ox * rx + oy * ry) / (std::hypot(ox, oy) * std::hypot(rx, ry));
    if (cosine > straightest) straightest = cosine, from = i;
  }
  // Out of the outline at corner `from`, round the hole from corner `to`
  // and back: `from` and `to` given twice.
  std::vector<Flat2> loop(o.begin(), o.begin() + static_cast<std::ptrdiff_t>(from) + 1);
  loop.insert(loop.end(), h.begin() + static_cast<std::ptrdiff_t>(to), h.end());
  loop.insert(loop.end(), h.begin(), h.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  loop.insert(loop.end(), o.begin() + static_cast<std::ptrdiff_t>(from), o.end());
  double const height = draws.between(0.2, 2.0);
  bool const lifted = draws.coin();
  std::map<Flat2, double> lift;
  auto const at = [&](Flat2 const& p, double z) {
    double up = 0.0;
    if (lifted && z > 0.0) {
      auto const [found, added] = lift.try_emplace(p, 0.0);
      if (added) found->second = std::pow(10.0, draws.between(-5.0, -4.0));
      up = found->second;
    }
    return _3d::Point{p[0], p[1], z + up};
  };
  Polygons polygons;
  zol::kx::geometrykernel::PolygonLoops top(1), bottom(1);
  for (auto const& p : loop) top[0].push_back(at(p, height));
  for (auto it = loop.rbegin(); it != loop.rend(); ++it) bottom[0].push_back(at(*it, 0.0));
  polygons.push_back(top);
  polygons.push_back(bottom);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Flat2 const& a = loop[i];
    Flat2 const& b = loop[(i + 1) % loop.size()];
    polygons.push_back({{at(a, 0.0), at(b, 0.0), at(b, height), at(a, height)}});
  }
  bool const turned = draws.coin();
  std::ostringstream drawn;
  drawn.precision(10);
  drawn << "a keyhole prism of " << loop.size() << " corners: an outline of " << outer << " corners, radius " << radius
        << ", a hole of " << inner << " about (" << cx << ", " << cy << "), radius " << holeRadius
        << ", the bridge from corner " << from << " to corner " << to << ", " << height << " high"
        << (lifted ? ", its top corners lifted" : "") << (turned ? ", every face turned" : "");
  double const area = 0.5 * (twiceAreaOf(o) + twiceAreaOf(h));
  Answer answer{1, area * height};
  if (lifted) answer.slack = 1e-4 * area;
  return {drawn.str(), shuffled(turned ? testsupport::reversed(polygons) : polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, AKeyholePrismWhoseBridgeIsExtrudedTooIsTheSolidItDescribes) {
  runFamily("keyhole prisms", 64, keyholePrism, testsupport::testSeed(fixedSeed), Orders::reshuffled);
}

TEST(JoinerProperties, PrismsCappedByPolygonsOffTheirPlaneKeepTheirVolume) {
  runFamily("prisms capped by polygons off their plane", 40, prismOffItsPlane);
}

TEST(JoinerProperties, AUWhoseBarHasNoWidthKeepsItsVolumeOffItsPlaneAndRounded) {
  // Cases of the family the seeds 2 and 5 drew: a U of eight corners whose
  // bar has no width (the inner corners of its legs on its outer side), its
  // top cap's corners pushed off their plane, turned, moved and rounded.
  // Rounding bent the outer side a little across the inner corners, so an
  // ear was cut across the opening between the legs and the cap dropped as
  // crossing itself: an open shell, reported, where the U was a solid.
  for (auto const [seed, index] : {std::pair<std::uint64_t, int>{2, 9}, std::pair<std::uint64_t, int>{5, 30}}) {
    Draws draws(seed, static_cast<std::uint64_t>(index));
    DrawnCase const c = prismOffItsPlane(draws, index);
    auto const nearby = testsupport::randomPlacement(draws, 10.0, tolerance);
    EXPECT_EQ(mismatch(c.polygons, c.answer), "") << "seed " << seed << ", case " << index << ": " << c.drawn;
    EXPECT_EQ(mismatch(testsupport::placed(c.polygons, nearby), c.answer), "")
        << "seed " << seed << ", case " << index << ": " << c.drawn;
  }
}

namespace {

// --- A cavity filled in part --------------------------------------------------------------

/// A cube of side 3 holding a unit cavity about its middle (its faces facing
/// into it), filled in part by a box sharing the cavity's faces: its half
/// along an axis on either side, a quarter along two axes, a box resting on
/// one of its faces (its floor), apart from the others or against one of
/// them, or a box in a corner where two walls meet. Every face given as
/// quads, triangles, 2x2 grids or mixed (so the walls are given whole, in
/// pieces, or in pieces the filling's faces give again), the whole mesh
/// facing as drawn or every face turned. The answer: the cube less its
/// cavity and the filling, two solids, and no report (the faces in one
/// plane are cut along each other's outlines).
DrawnCase partialFilling(Draws& draws, int /*index*/) {
  std::ostringstream drawn;
  drawn.precision(10);
  Style const outer = drawStyle(draws, true), cavity = drawStyle(draws, true), filling = drawStyle(draws, true);
  Polygons polygons = boxMesh({-1.5, -1.5, -1.5}, {1.5, 1.5, 1.5}, outer, false, draws) +
                      boxMesh({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, cavity, true, draws);
  std::array<double, 3> low{-0.5, -0.5, -0.5}, high{0.5, 0.5, 0.5};
  std::size_t const kind = draws.below(4);
  std::size_t const axis = draws.below(3), other = (axis + 1 + draws.below(2)) % 3;
  bool const side = draws.coin(), otherSide = draws.coin();
  auto const halve = [&](std::size_t a, bool upper) { (upper ? low : high)[a] = 0.0; };
  drawn << "a cube of side 3 (" << nameOf(outer) << ") holding a unit cavity (" << nameOf(cavity) << ") filled by ";
  if (kind == 0) {
    halve(axis, side);
    drawn << "its " << (side ? "upper" : "lower") << " half along axis " << axis;
  } else if (kind == 1) {
    halve(axis, side);
    halve(other, otherSide);
    drawn << "a quarter, halved along axes " << axis << " and " << other;
  } else if (kind == 3) {
    // In a corner where two walls meet (across `axis` and `other`), apart
    // from the other walls.
    for (std::size_t a = 0; a < 3; ++a) {
      low[a] = draws.between(-0.45, -0.05);
      high[a] = draws.between(0.05, 0.45);
    }
    (side ? high : low)[axis] = side ? 0.5 : -0.5;
    (otherSide ? high : low)[other] = otherSide ? 0.5 : -0.5;
    drawn << "a box touching the walls across axes " << axis << " and " << other << " from (" << low[0] << ", "
          << low[1] << ", " << low[2] << ") to (" << high[0] << ", " << high[1] << ", " << high[2] << ")";
  } else {
    // Resting on the floor across `axis`, from side `side`.
    double const height = draws.between(0.1, 0.9);
    if (side)
      low[axis] = 0.5 - height;
    else
      high[axis] = -0.5 + height;
    bool const againstAWall = draws.coin();
    for (std::size_t a = 0; a < 3; ++a) {
      if (a == axis) continue;
      low[a] = draws.between(-0.45, -0.05);
      high[a] = draws.between(0.05, 0.45);
    }
    if (againstAWall) (otherSide ? high : low)[other] = otherSide ? 0.5 : -0.5;
    drawn << "a box " << height << " high resting on its " << (side ? "upper" : "lower") << " face across axis "
          << axis << (againstAWall ? ", against a wall," : "") << " from (" << low[0] << ", " << low[1] << ", "
          << low[2] << ") to (" << high[0] << ", " << high[1] << ", " << high[2] << ")";
  }
  drawn << " (" << nameOf(filling) << ")";
  polygons = polygons + boxMesh({low[0], low[1], low[2]}, {high[0], high[1], high[2]}, filling, false, draws);
  bool const turned = draws.coin();
  if (turned) drawn << "; every face turned";
  Answer answer{2, 26.0 + (high[0] - low[0]) * (high[1] - low[1]) * (high[2] - low[2])};
  return {drawn.str(), shuffled(turned ? testsupport::reversed(polygons) : polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, CavitiesFilledInPartAreJoinedRight) {
  runFamily("cavities filled in part", 200, partialFilling);
}

namespace {

// --- A box resting on another ---------------------------------------------------------------

/// A box resting on the top of a lower box of another size: across its
/// whole depth (its corners on the top's edges, none shared), inside the
/// top, or flush with one end of it. The face they share given by the
/// lower box whole (the upper one open below), by both, or by the upper
/// box's bottom alone, the rest of the top given by the lower box in pieces
/// about it; each box as quads, triangles, 2x2 grids or mixed, wound
/// outwards or inwards. Or a box alone, a piece of one of its faces (a
/// triangle of its corners, a quarter about one of them, or a triangle
/// inside it touching none of its edges) given again, either way round.
/// The answer: each box a solid, and the repeat report where a piece was
/// given again.
DrawnCase restingBox(Draws& draws, int /*index*/) {
  std::ostringstream drawn;
  drawn.precision(10);
  double const width = draws.between(1.5, 3.0), depth = draws.between(1.0, 2.0), height = draws.between(0.5, 1.5);
  Style const lowerStyle = drawStyle(draws, true), upperStyle = drawStyle(draws, true);
  bool const lowerIn = draws.coin(), upperIn = draws.coin();
  drawn << "a box " << width << " x " << depth << " x " << height << " (" << nameOf(lowerStyle)
        << (lowerIn ? ", wound inwards" : "") << ")";
  if (draws.below(4) == 0) {
    // A piece of a face given again: not of the top, so that nothing else lies on it.
    Polygons polygons = boxMesh({0, 0, 0}, {width, depth, height}, lowerStyle, lowerIn, draws);
    static constexpr std::size_t facesOtherThanTheTop[] = {0, 2, 3, 4, 5};
    std::size_t const face = facesOtherThanTheTop[draws.below(5)];
    auto q = testsupport::boxQuads({0, 0, 0}, {width, depth, height})[face];
    std::rotate(q.begin(), q.begin() + static_cast<std::ptrdiff_t>(draws.below(4)), q.end());
    auto const mid = [](_3d::Point a, _3d::Point b) { return a + 0.5 * (b - a); };
    // A point inside the face, `s` of the way from q[0] towards q[1] and `t` towards q[3].
    auto const at = [&](double s, double t) { return q[0] + s * (q[1] - q[0]) + t * (q[3] - q[0]); };
    std::size_t const shape = draws.below(3);
    static constexpr char const* shapes[] = {"a triangle of the corners", "a quarter", "a triangle inside"};
    using zol::kx::geometrykernel::PolygonLoops;
    PolygonLoops loops;
    if (shape == 0) loops = {{q[0], q[1], q[2]}};
    if (shape == 1) loops = {{q[0], mid(q[0], q[1]), mid(q[0], q[2]), mid(q[0], q[3])}};
    if (shape == 2) {
      double const s0 = draws.between(0.1, 0.4), t0 = draws.between(0.1, 0.4);
      loops = {{at(s0, t0), at(draws.between(0.6, 0.9), t0), at(s0, draws.between(0.6, 0.9))}};
    }
    Polygons const piece{loops};
    bool const against = draws.coin();
    drawn << ", " << shapes[shape] << " of its face " << face << " given again "
          << (against ? "the other way round" : "the same way round");
    polygons = polygons + (against != lowerIn ? testsupport::reversed(piece) : piece);
    Answer answer{1, width * depth * height};
    answer.repeats = true;
    return {drawn.str(), shuffled(polygons, draws), answer};
  }
  // The upper box's place on the top.
  std::size_t const place = draws.below(3);
  double x0 = draws.between(0.1, 0.45) * width, x1 = draws.between(0.55, 0.9) * width;
  double y0 = 0.0, y1 = depth;
  if (place == 1 || (place == 2 && draws.coin())) {
    y0 = draws.between(0.1, 0.45) * depth;
    y1 = draws.between(0.55, 0.9) * depth;
  }
  if (place == 2) {
    if (draws.coin()) x0 = 0.0;
    else x1 = width;
  }
  double const top = height, rise = draws.between(0.3, 1.5);
  std::size_t const shared = draws.below(3);
  static constexpr char const* sharedNames[] = {"the lower box whole", "both", "the upper box alone, the rest of the top in pieces"};
  drawn << ", a box from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") " << rise << " high on its top ("
        << nameOf(upperStyle) << (upperIn ? ", wound inwards" : "") << "), the face they share given by "
        << sharedNames[shared];
  Polygons polygons = boxMesh({0, 0, 0}, {width, depth, height}, lowerStyle, lowerIn, draws, shared == 2 ? 1 : -1);
  if (shared == 2) {
    // The top about the upper box, in pieces: the strips beyond its ends
    // across the whole depth, and beside it between its ends.
    Polygons pieces;
    auto const piece = [&](double a0, double b0, double a1, double b1) {
      if (a1 - a0 <= 0.0 || b1 - b0 <= 0.0) return;
      testsupport::addQuad(pieces, {_3d::Point{a0, b0, top}, {a1, b0, top}, {a1, b1, top}, {a0, b1, top}}, lowerStyle, draws);
    };
    piece(0.0, 0.0, x0, depth);
    piece(x1, 0.0, width, depth);
    piece(x0, 0.0, x1, y0);
    piece(x0, y1, x1, depth);
    polygons = polygons + (lowerIn ? testsupport::reversed(pieces) : pieces);
  }
  polygons = polygons + boxMesh({x0, y0, top}, {x1, y1, top + rise}, upperStyle, upperIn, draws, shared == 0 ? 0 : -1);
  Answer answer{2, width * depth * height + (x1 - x0) * (y1 - y0) * rise};
  return {drawn.str(), shuffled(polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, ABoxRestingOnAnotherIsASolidWhicheverGaveTheFaceTheyShare) {
  runFamily("a box resting on another", 300, restingBox);
}

namespace {

/// Boxes of a block: the block cut along each axis at drawn places into one
/// or two (along one axis up to four), so that every brick has a face on
/// the block's outside; each brick as quads, triangles, 2x2 grids or mixed,
/// wound outwards or inwards as drawn. Each face two bricks share given by
/// the one below it along its axis, the one above, or both. Or several
/// boxes side by side on one (or hanging under it, the mesh turned upside
/// down): two to four boxes of drawn heights in a row across the lower
/// box's top, or four in two rows, across its whole depth or inside it,
/// their bottoms not given (the lower box's whole top is the face each
/// shares with it) or given too; the side two of them share given by both,
/// or by the higher alone. The answer: each brick or box a solid, their
/// volumes added, no report, whatever the order of the polygons; or, of
/// boxes on one, the report that faces in one plane lie on each other in
/// part where no closed part orders them.
DrawnCase bricks(Draws& draws, int /*index*/) {
  std::ostringstream drawn;
  drawn.precision(10);
  struct Brick {
    std::array<double, 3> low, high;
  };
  std::vector<Brick> parts;
  // Faces left out: (brick, face as testsupport::boxQuads orders them).
  std::set<std::pair<std::size_t, int>> out;
  bool const block = draws.coin();
  bool hanging = false;
  if (block) {
    std::array<std::vector<double>, 3> cuts;
    std::size_t const longAxis = draws.below(3);
    for (std::size_t a = 0; a < 3; ++a) {
      std::size_t const pieces = a == longAxis ? 1 + draws.below(4) : 1 + draws.below(2);
      cuts[a].push_back(0.0);
      for (std::size_t k = 0; k < pieces; ++k) cuts[a].push_back(cuts[a].back() + draws.between(0.5, 1.5));
    }
    if (cuts[0].size() + cuts[1].size() + cuts[2].size() == 6) cuts[longAxis].push_back(cuts[longAxis].back() + 1.0);
    for (std::size_t i = 0; i + 1 < cuts[0].size(); ++i)
      for (std::size_t j = 0; j + 1 < cuts[1].size(); ++j)
        for (std::size_t k = 0; k + 1 < cuts[2].size(); ++k)
          parts.push_back({{cuts[0][i], cuts[1][j], cuts[2][k]}, {cuts[0][i + 1], cuts[1][j + 1], cuts[2][k + 1]}});
    drawn << "a block of " << cuts[0].size() - 1 << " x " << cuts[1].size() - 1 << " x " << cuts[2].size() - 1
          << " bricks";
    // Each face two bricks share: left out of the lower brick, the upper,
    // or neither. boxQuads: 0 bottom, 1 top, 2 y low, 3 x high, 4 y high, 5 x low.
    static constexpr int lowFace[] = {5, 2, 0}, highFace[] = {3, 4, 1};
    for (std::size_t b = 0; b < parts.size(); ++b)
      for (std::size_t c = 0; c < parts.size(); ++c)
        for (std::size_t a = 0; a < 3; ++a) {
          bool const meet = parts[b].high[a] == parts[c].low[a] && parts[b].low[(a + 1) % 3] == parts[c].low[(a + 1) % 3] &&
                            parts[b].low[(a + 2) % 3] == parts[c].low[(a + 2) % 3];
          if (!meet) continue;
          std::size_t const by = draws.below(3);
          if (by == 0) out.insert({b, highFace[a]});
          if (by == 1) out.insert({c, lowFace[a]});
        }
  } else {
    // Several boxes on one.
    double const width = draws.between(2.0, 4.0), depth = draws.between(1.0, 2.0), height = draws.between(0.5, 1.5);
    parts.push_back({{0, 0, 0}, {width, depth, height}});
    bool const inside = draws.coin(), twoRows = draws.below(3) == 0;
    std::size_t const count = twoRows ? 2 : 2 + draws.below(3);
    double const x0 = inside ? draws.between(0.05, 0.2) * width : 0.0, x1 = inside ? draws.between(0.8, 0.95) * width : width;
    double const y0 = inside ? draws.between(0.05, 0.3) * depth : 0.0, y1 = inside ? draws.between(0.7, 0.95) * depth : depth;
    std::vector<double> xs{x0};
    for (std::size_t k = 1; k < count; ++k) xs.push_back(x0 + (x1 - x0) * (static_cast<double>(k) + draws.between(-0.3, 0.3)) / static_cast<double>(count));
    xs.push_back(x1);
    std::vector<double> ys{y0};
    if (twoRows) ys.push_back(y0 + (y1 - y0) * draws.between(0.3, 0.7));
    ys.push_back(y1);
    bool const bottoms = draws.coin();
    for (std::size_t j = 0; j + 1 < ys.size(); ++j)
      for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!bottoms) out.insert({parts.size(), 0});
        parts.push_back({{xs[i], ys[j], height}, {xs[i + 1], ys[j + 1], height + draws.between(0.3, 1.5)}});
      }
    // The sides two boxes share: given by both, or left out of one whose
    // side the other's covers (no higher).
    for (std::size_t b = 1; b < parts.size(); ++b)
      for (std::size_t c = 1; c < parts.size(); ++c)
        for (std::size_t a = 0; a < 2; ++a) {
          bool const meet = parts[b].high[a] == parts[c].low[a] && parts[b].low[1 - a] == parts[c].low[1 - a];
          if (!meet) continue;
          std::size_t const by = draws.below(3);
          if (by == 0 && parts[b].high[2] <= parts[c].high[2]) out.insert({b, a == 0 ? 3 : 4});
          if (by == 1 && parts[c].high[2] <= parts[b].high[2]) out.insert({c, a == 0 ? 5 : 2});
        }
    hanging = draws.coin();
    drawn << count * (ys.size() - 1) << " boxes " << (twoRows ? "in two rows " : "in a row ")
          << (hanging ? "hanging under" : "standing on") << " a box " << width << " x " << depth << " x " << height
          << (inside ? ", inside its face" : ", across its whole depth")
          << (bottoms ? ", the faces they share with it given by both" : ", the faces they share with it given by it alone");
  }
  Polygons polygons;
  double volume = 0.0;
  drawn << ":";
  for (std::size_t b = 0; b < parts.size(); ++b) {
    Brick const& brick = parts[b];
    Style const style = drawStyle(draws, true);
    bool const inwards = draws.coin();
    Polygons mesh;
    auto const quads = testsupport::boxQuads({brick.low[0], brick.low[1], brick.low[2]}, {brick.high[0], brick.high[1], brick.high[2]});
    for (int f = 0; f < 6; ++f) {
      if (out.count({b, f}) != 0) continue;
      auto q = quads[static_cast<std::size_t>(f)];
      if (hanging)
        for (auto& p : q) p = {p.x, -p.y, -p.z};
      testsupport::addQuad(mesh, {q[0], q[1], q[2], q[3]}, style, draws);
    }
    polygons = polygons + (inwards ? testsupport::reversed(mesh) : mesh);
    volume += (brick.high[0] - brick.low[0]) * (brick.high[1] - brick.low[1]) * (brick.high[2] - brick.low[2]);
    drawn << " (" << nameOf(style) << (inwards ? ", inwards" : "") << ")";
  }
  drawn << ", " << out.size() << " shared faces given by one side only";
  Answer answer{static_cast<int>(parts.size()), volume};
  answer.overlapMayStay = !block;
  return {drawn.str(), shuffled(polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, BricksOfABlockAndBoxesSideBySideOnOneAreEachASolidInAnyOrder) {
  runFamily("bricks of a block and boxes side by side on one", 200, bricks, testsupport::testSeed(fixedSeed),
            Orders::reshuffled);
}

TEST(JoinerProperties, ACavityWhoseFillingLiesOnTheFacesItsRaysStartFromIsStillAVoid) {
  // Cases of the family the seeds 18, 41 and 54 drew: a box lying on two
  // walls of a cavity given as 2 x 2 grids, placed so that every ray from
  // the cavity's first faces started on the box's faces, along each axis in
  // turn. Those tried up the cavity's rays, so no part was found to hold it:
  // the cavity was a solid of its own and the box its void, with no report.
  struct Drawn {
    std::uint64_t seed;
    int index;
    bool far;  // placed up to 1e6 away, else up to 10
  };
  for (Drawn const d : {Drawn{18, 78, true}, Drawn{41, 17, true}, Drawn{54, 197, false}}) {
    Draws draws(d.seed, static_cast<std::uint64_t>(d.index));
    DrawnCase const c = partialFilling(draws, d.index);
    auto const nearby = testsupport::randomPlacement(draws, 10.0, tolerance);
    auto const far = testsupport::randomPlacement(draws, 1e6, tolerance);
    EXPECT_EQ(mismatch(testsupport::placed(c.polygons, d.far ? far : nearby), c.answer), "")
        << "seed " << d.seed << ", case " << d.index << ": " << c.drawn;
  }
}

namespace {

// --- Slabs of one to ten tolerances ---------------------------------------------------

/// A slab 1e-6 to 1e-5 thick (a whole or half multiple of the tolerance,
/// or any, even in its logarithm), 0.2 to 1.6 across,
/// lying on a unit box's top face (within it or over its edges) or alone;
/// each part's faces as quads, triangles or mixed, facing outwards or
/// inwards. A slab thinner than four tolerances may be left open by
/// rounding, never in silence: a solid, or faces enclosing nothing and a
/// report.
DrawnCase thinSlab(Draws& draws, int /*index*/) {
  std::ostringstream drawn;
  drawn.precision(10);
  bool const exact = draws.coin();
  double const thickness =
      exact ? 0.5 * static_cast<double>(2 + draws.below(19)) * tolerance : std::pow(10.0, draws.between(-6.0, -5.0));
  double const x0 = draws.between(-0.3, 0.4), x1 = draws.between(0.6, 1.3);
  double const y0 = draws.between(-0.3, 0.4), y1 = draws.between(0.6, 1.3);
  Style const boxStyle = drawStyle(draws, false), slabStyle = drawStyle(draws, false);
  bool const boxIn = draws.coin(), slabIn = draws.coin(), onABox = draws.below(3) != 0;
  Polygons polygons = boxMesh({x0, y0, 1}, {x1, y1, 1 + thickness}, slabStyle, slabIn, draws);
  drawn << "a slab " << thickness << " thick from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") ("
        << nameOf(slabStyle) << (slabIn ? " inwards" : " outwards") << ")";
  if (onABox) {
    polygons = polygons + boxMesh({0, 0, 0}, {1, 1, 1}, boxStyle, boxIn, draws);
    drawn << " on a unit box (" << nameOf(boxStyle) << (boxIn ? " inwards" : " outwards") << ")";
  } else {
    drawn << " alone";
  }
  double const slab = (x1 - x0) * (y1 - y0) * thickness;
  Answer answer{onABox ? 2 : 1, (onABox ? 1.0 : 0.0) + slab, false, thickness < 4 * tolerance};
  answer.openReported = true;
  answer.thinVolume = slab;
  return {drawn.str(), shuffled(polygons, draws), answer};
}

}  // namespace

TEST(JoinerProperties, SlabsOneToTenTolerancesThickAreSolidsOrReported) {
  runFamily("slabs of one to ten tolerances", 300, thinSlab);
}

