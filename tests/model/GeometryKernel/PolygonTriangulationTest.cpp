// Polygons cut into triangles in their plane: U, L, comb, star and convex
// outlines of 3 to 5,000 corners drawn at random, turned, moved and rounded,
// wound either way, with straight runs and corners given twice, and
// polygons with holes. A cut is right when its triangles turn
// counter-clockwise, use only the polygon's corners, and join edge to edge
// into the polygon: each edge of the outline is an edge of one triangle, run
// the outline's way, and every other edge of two, run both ways (so they
// cover the polygon once), their areas summing to the polygon's.
//
// The draws come from a fixed seed, which IFCKX_TEST_SEED replaces (see
// SeededDraws.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "GeometryKernel/PolygonTriangulation.h"
#include "SeededDraws.h"

namespace {

using zol::kx::geometrykernel::triangulation::Flat;
using zol::kx::geometrykernel::triangulation::orientation;
using zol::kx::geometrykernel::triangulation::Triangle;
using zol::kx::geometrykernel::triangulation::triangulate;
using Loop = std::vector<Flat>;
using testsupport::Draws;

std::uint64_t const fixedSeed = 20261216;

/// Twice the signed area of a loop.
double twiceArea(Loop const& loop) {
  double sum = 0.0;
  for (std::size_t i = 1; i + 1 < loop.size(); ++i) sum += orientation(loop[0], loop[i], loop[i + 1]);
  return sum;
}

/// What a cut of `loops` must be, checked: the corners each loop keeps (none
/// equal to the one before it) joined edge to edge by the triangles.
/// `zeroAreaAllowed`: whether triangles without area may be cut (corners
/// rounded onto a line may leave no other way).
void expectCut(std::vector<Loop> const& loops, std::string const& label, bool zeroAreaAllowed = true) {
  std::vector<Triangle> const triangles = triangulate(loops);
  std::vector<Flat> corners;
  std::unordered_map<std::uint64_t, int> edges;  // directed edges of the triangles less those of the outline
  auto const key = [](std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; };
  std::size_t kept = 0, holes = 0;
  double area = 0.0;
  for (std::size_t l = 0; l < loops.size(); ++l) {
    std::vector<std::uint32_t> loop;
    for (std::size_t i = 0; i < loops[l].size(); ++i) {
      auto const number = static_cast<std::uint32_t>(corners.size());
      corners.push_back(loops[l][i]);
      if (loop.empty() || corners[loop.back()] != loops[l][i]) loop.push_back(number);
    }
    while (loop.size() > 1 && corners[loop.back()] == corners[loop.front()]) loop.pop_back();
    std::vector<Flat> points;
    for (std::uint32_t const c : loop) points.push_back(corners[c]);
    double const twice = twiceArea(points);
    // The outer loop runs counter-clockwise in the cut, holes clockwise.
    if ((l == 0) != (twice > 0.0)) std::reverse(loop.begin(), loop.end());
    for (std::size_t i = 0; i < loop.size(); ++i) --edges[key(loop[i], loop[(i + 1) % loop.size()])];
    kept += loop.size();
    area += l == 0 ? 0.5 * std::abs(twice) : -0.5 * std::abs(twice);
    holes += l == 0 ? 0 : 1;
  }
  ASSERT_EQ(triangles.size() + 2, kept + 2 * holes) << label;
  double sum = 0.0;
  int flat = 0;
  for (Triangle const& t : triangles) {
    for (std::uint32_t const c : t) ASSERT_LT(c, corners.size()) << label;
    double const twice = orientation(corners[t[0]], corners[t[1]], corners[t[2]]);
    EXPECT_GE(twice, 0.0) << label;
    if (twice == 0.0) ++flat;
    sum += 0.5 * twice;
    for (std::size_t k = 0; k < 3; ++k) ++edges[key(t[k], t[(k + 1) % 3])];
  }
  if (!zeroAreaAllowed) EXPECT_EQ(flat, 0) << label;
  EXPECT_NEAR(sum, area, 1e-10 * area) << label;
  std::size_t wrong = 0;
  for (auto const& [edge, count] : edges) {
    auto const reverse = edges.find(key(static_cast<std::uint32_t>(edge & 0xffffffffU), static_cast<std::uint32_t>(edge >> 32)));
    bool const paired = count == 0 || (count == 1 && reverse != edges.end() && reverse->second == 1);
    if (!paired) ++wrong;
  }
  EXPECT_EQ(wrong, 0U) << label << ": edges not joined as the outline and its inside ask";
}

/// Corners along a straight line from a to b (a, not b), `count` of them.
void straightRun(Loop& out, Flat a, Flat b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    double const t = static_cast<double>(i) / static_cast<double>(count);
    out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
  }
}

/// The outline through `corners`, its edges split into straight runs so that
/// it has about `total` corners in all.
Loop withRuns(std::vector<Flat> const& corners, std::size_t total, Draws& draws) {
  std::size_t const n = corners.size();
  std::vector<std::size_t> runs(n, 1);
  for (std::size_t extra = total > n ? total - n : 0; extra > 0; --extra) ++runs[draws.below(n)];
  Loop out;
  for (std::size_t i = 0; i < n; ++i) straightRun(out, corners[i], corners[(i + 1) % n], runs[i]);
  return out;
}

/// An arc of `count` corners about (cx, cy) of radius r, from angle `from`
/// towards `to` (not reaching it).
void arc(Loop& out, double cx, double cy, double r, double from, double to, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    double const a = from + (to - from) * static_cast<double>(i) / static_cast<double>(count);
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

// The families, each of about n corners.

Loop convexOutline(std::size_t n, Draws& draws) {
  // Corners on an ellipse at angles drawn and sorted.
  double const a = draws.between(0.2, 3.0), b = draws.between(0.2, 3.0);
  std::vector<double> angles(n);
  for (double& t : angles) t = draws.between(0.0, 2.0 * std::numbers::pi);
  std::sort(angles.begin(), angles.end());
  Loop out;
  for (double const t : angles) out.push_back({a * std::cos(t), b * std::sin(t)});
  return out;
}

Loop starOutline(std::size_t n, Draws& draws) {
  // Corners at even angles, each at a radius drawn: in and out at random.
  Loop out;
  for (std::size_t i = 0; i < n; ++i) {
    double const a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n), r = draws.between(0.1, 1.0);
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

Loop uOutline(std::size_t n, Draws& draws) {
  // A U whose bottom is round inside and out, its legs straight runs.
  double const outer = draws.between(0.5, 2.0), inner = outer * draws.between(0.2, 0.9), leg = draws.between(0.0, 3.0);
  std::size_t const round = std::max<std::size_t>(2, n / 3);
  std::size_t const straight = std::max<std::size_t>(1, n > 2 * round + 4 ? (n - 2 * round) / 4 : 1);
  Loop out;
  arc(out, 0, 0, outer, std::numbers::pi, 2.0 * std::numbers::pi, round);
  straightRun(out, {outer, 0}, {outer, leg}, straight);
  straightRun(out, {outer, leg}, {inner, leg}, straight);
  straightRun(out, {inner, leg}, {inner, 0}, straight);
  arc(out, 0, 0, inner, 2.0 * std::numbers::pi, std::numbers::pi, round);
  straightRun(out, {-inner, 0}, {-inner, leg}, straight);
  straightRun(out, {-inner, leg}, {-outer, leg}, straight);
  straightRun(out, {-outer, leg}, {-outer, 0}, straight);
  return out;
}

Loop lOutline(std::size_t n, Draws& draws) {
  double const w = draws.between(0.5, 3.0), h = draws.between(0.5, 3.0);
  double const t = std::min(w, h) * draws.between(0.05, 0.9);
  return withRuns({{0, 0}, {w, 0}, {w, t}, {t, t}, {t, h}, {0, h}}, n, draws);
}

Loop combOutline(std::size_t n, Draws& draws) {
  // A back 0.2 deep with teeth of drawn lengths, gaps and widths.
  std::size_t const teeth = std::max<std::size_t>(1, (n - 4) / 4);
  std::vector<Flat> corners{{0, 0}};
  double x = 0.0;
  for (std::size_t i = 0; i < teeth; ++i) {
    x += draws.between(0.01, 0.1);
    double const width = draws.between(0.01, 0.1), length = draws.between(0.05, 1.0);
    corners.push_back({x, 0});
    corners.push_back({x, -length});
    corners.push_back({x + width, -length});
    corners.push_back({x + width, 0});
    x += width;
  }
  x += draws.between(0.01, 0.1);
  corners.push_back({x, 0});
  corners.push_back({x, 0.2});
  corners.push_back({0, 0.2});
  return withRuns(corners, n, draws);
}

/// The loops turned by a drawn angle, moved by up to `reach` and rounded to
/// `grid`, as an exporter's coordinates may be.
std::vector<Loop> placed(std::vector<Loop> loops, Draws& draws, double reach, double grid) {
  double const angle = draws.between(0.0, 2.0 * std::numbers::pi), c = std::cos(angle), s = std::sin(angle);
  double const dx = draws.between(-reach, reach), dy = draws.between(-reach, reach);
  for (auto& loop : loops)
    for (auto& p : loop) {
      Flat const q{c * p[0] - s * p[1] + dx, s * p[0] + c * p[1] + dy};
      p = {std::round(q[0] / grid) * grid, std::round(q[1] / grid) * grid};
    }
  return loops;
}

using Family = Loop (*)(std::size_t, Draws&);

}  // namespace

TEST(PolygonTriangulation, DrawnPolygonsOfAnySizeAreCutWithinTheirOutline) {
  // Each family from 3 (or as few as it takes) to 5,000 corners, the number
  // drawn evenly on a log scale: as drawn, turned and moved up to 1,000 and
  // rounded to 1e-6 (or 1e-9), wound either way, some corners given twice.
  struct Named {
    char const* name;
    Family draw;
    std::size_t fewest;
  };
  std::uint64_t const seed = testsupport::testSeed(fixedSeed);
  int cases = 0;
  for (auto const& [name, draw, fewest] : {Named{"convex", convexOutline, 3}, Named{"star", starOutline, 3},
                                          Named{"U", uOutline, 8}, Named{"L", lOutline, 6},
                                          Named{"comb", combOutline, 8}}) {
    for (std::uint64_t index = 0; index < 150; ++index) {
      Draws draws(seed, index * 8 + static_cast<std::uint64_t>(name[0]));
      auto const n = static_cast<std::size_t>(
          std::round(std::exp(draws.between(std::log(static_cast<double>(fewest)), std::log(5000.0)))));
      Loop outline = draw(index < 2 ? (index == 0 ? fewest : 5000) : n, draws);
      std::ostringstream label;
      label << name << " of " << outline.size() << " corners, seed " << seed << ", case " << index;
      if (draws.coin()) std::reverse(outline.begin(), outline.end());
      expectCut({outline}, label.str() + ", as drawn", name[0] == 'L' || name[0] == 'c' ? false : true);
      double const grid = draws.coin() ? 1e-6 : 1e-9;
      std::vector<Loop> moved = placed({outline}, draws, 1000.0, grid);
      // Some corners given twice, one after the other.
      for (std::size_t k = draws.below(4); k > 0; --k) {
        std::size_t const at = draws.below(moved[0].size());
        moved[0].insert(moved[0].begin() + static_cast<std::ptrdiff_t>(at), moved[0][at]);
      }
      expectCut(moved, label.str() + ", turned, moved and rounded to " + std::to_string(grid));
      cases += 2;
    }
  }
  std::cout << "[ seeded    ] " << cases << " polygons cut, seed " << seed << "\n";
}

TEST(PolygonTriangulation, HolesAreLeftOutOfTheCut) {
  // A block of drawn size with holes in the cells of a grid (squares with
  // straight runs, and round ones), each loop wound either way, as drawn and
  // turned, moved and rounded.
  std::uint64_t const seed = testsupport::testSeed(fixedSeed);
  for (std::uint64_t index = 0; index < 60; ++index) {
    Draws draws(seed, 5000 + index);
    std::size_t const across = 1 + draws.below(6), up = 1 + draws.below(6);
    std::vector<Loop> loops{withRuns({{0, 0}, {double(across), 0}, {double(across), double(up)}, {0, double(up)}},
                                     4 + draws.below(200), draws)};
    for (std::size_t i = 0; i < across; ++i)
      for (std::size_t j = 0; j < up; ++j) {
        if (draws.chance(0.3)) continue;
        double const x = static_cast<double>(i) + 0.5, y = static_cast<double>(j) + 0.5, r = draws.between(0.05, 0.45);
        Loop hole;
        if (draws.coin()) arc(hole, x, y, r, 0.0, 2.0 * std::numbers::pi, 3 + draws.below(100));
        else hole = withRuns({{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}}, 4 + draws.below(20), draws);
        if (draws.coin()) std::reverse(hole.begin(), hole.end());
        loops.push_back(std::move(hole));
      }
    if (draws.coin()) std::reverse(loops[0].begin(), loops[0].end());
    std::string const label = "block " + std::to_string(across) + " x " + std::to_string(up) + " with " +
                              std::to_string(loops.size() - 1) + " holes, case " + std::to_string(index);
    expectCut(loops, label);
    expectCut(placed(loops, draws, 1000.0, 1e-6), label + ", turned, moved and rounded");
  }
}

TEST(PolygonTriangulation, StraightRunsAndCornersGivenTwiceLeaveNoTriangleWithoutArea) {
  // Squares and a U with straight runs of corners on every edge, exactly on
  // their lines, and corners given twice: triangles with area only.
  for (std::size_t run : {1, 2, 3, 17, 400}) {
    Loop square;
    for (Flat const& corner : std::vector<Flat>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
      Flat const next = corner == Flat{0, 1} ? Flat{0, 0} : corner == Flat{0, 0} ? Flat{1, 0} : corner == Flat{1, 0} ? Flat{1, 1} : Flat{0, 1};
      for (std::size_t i = 0; i < run; ++i) {
        double const t = static_cast<double>(i) / static_cast<double>(run);
        square.push_back({corner[0] + t * (next[0] - corner[0]), corner[1] + t * (next[1] - corner[1])});
      }
    }
    expectCut({square}, "square, runs of " + std::to_string(run), false);
    Loop twice;
    for (Flat const& p : square) twice.insert(twice.end(), {p, p});
    twice.push_back(square.front());
    expectCut({twice}, "square, runs of " + std::to_string(run) + ", every corner twice", false);
  }
  Loop u;
  std::vector<Flat> const corners{{0, 0}, {0.05, 0}, {0.05, 1.96}, {0.835, 1.96}, {0.835, 0}, {0.885, 0}, {0.885, 2.01}, {0, 2.01}};
  for (std::size_t i = 0; i < corners.size(); ++i) straightRun(u, corners[i], corners[(i + 1) % corners.size()], 75);
  expectCut({u}, "U of 600 corners", false);
  // Three corners in a line are no polygon.
  EXPECT_TRUE(triangulate({{{0, 0}, {1, 1}, {2, 2}}}).empty());
}

TEST(PolygonTriangulation, AnOutlineCrossingItselfIsNoPolygon) {
  // A bow tie, a {7/3} star and a square whose hole crosses its edge.
  EXPECT_TRUE(triangulate({{{0, 0}, {1, 1}, {1, 0}, {0, 1}}}).empty());
  Loop star;
  for (int i = 0; i < 7; ++i) {
    double const a = 2.0 * std::numbers::pi * 3 * i / 7;
    star.push_back({std::cos(a), std::sin(a)});
  }
  EXPECT_TRUE(triangulate({star}).empty());
  EXPECT_TRUE(triangulate({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{1, 1}, {3, 1}, {3, 1.5}, {1, 1.5}}}).empty());
}

TEST(PolygonTriangulation, OrientationIsExactWhereRoundingWouldTurnIt) {
  // Points in a line far from the origin and a point one step of the
  // doubles off it: the differences rounded would call either way.
  Flat const a{0.5, 0.5}, b{12.0, 12.0}, c{24.0, 24.0};
  EXPECT_EQ(orientation(a, b, c), 0.0);
  EXPECT_GT(orientation(a, b, {24.0, std::nextafter(24.0, 25.0)}), 0.0);
  EXPECT_LT(orientation(a, b, {24.0, std::nextafter(24.0, 23.0)}), 0.0);
  Flat const far{1e6 + 0.1, 1e6 + 0.3};
  EXPECT_EQ(orientation({1e6, 1e6}, far, {1e6 + 0.2, 1e6 + 0.6}), orientation({1e6, 1e6}, far, {1e6 + 0.2, 1e6 + 0.6}));
  EXPECT_GT(orientation({0, 0}, {1, 0}, {0.5, 1e-300}), 0.0);
}
