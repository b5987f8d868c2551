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
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <sstream>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"

namespace {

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

/// The polygons in a drawn order, each loop from a drawn corner.
Polygons shuffled(Polygons polygons, Draws& draws) {
  draws.shuffle(polygons);
  for (auto& polygon : polygons)
    for (auto& loop : polygon)
      std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(draws.below(loop.size())), loop.end());
  return polygons;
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
  // Moving each corner by the tolerance changes the volume by at most the
  // tolerance times the area of the faces.
  double const slack = tolerance * areaOf(polygons) + 1e-9 * answer.volume;
  bool const parts = joined.solids == answer.solids && joined.shells == 0;
  // A thin part left open falls apart at most into the faces about its top
  // and those about its bottom, where rounding closed its sides.
  bool const thinLeftOpen = answer.thinPart && joined.solids == answer.solids - 1 && joined.shells <= 2;
  if ((parts || thinLeftOpen) && std::abs(joined.volume - answer.volume) <= slack && got == reports) return {};
  std::ostringstream out;
  out.precision(10);
  out << "expected " << answer.solids << " solids, no open shell, volume " << answer.volume << " (within " << slack
      << "), " << (answer.repeats ? "the repeat report" : "no report") << "; got " << joined.solids << " solids, "
      << joined.shells << " open shells, volume " << joined.volume << ", reports "
      << ::testing::PrintToString(joined.reports);
  return out.str();
}

/// The cases of one family, each drawn from the test's seed and its index,
/// joined as drawn and placed twice (turned, moved up to 10 and up to 1e6,
/// rounded to the tolerance): a failure for each way a case comes out other
/// than drawn, and a line of how many cases passed every way.
void runFamily(char const* family, int cases, std::function<DrawnCase(Draws&, int)> const& draw,
               std::uint64_t seed = testsupport::testSeed(fixedSeed)) {
  int whole = 0, drawnFailures = 0, nearFailures = 0, farFailures = 0;
  for (int index = 0; index < cases; ++index) {
    Draws draws(seed, static_cast<std::uint64_t>(index));
    DrawnCase const c = draw(draws, index);
    auto const nearby = testsupport::randomPlacement(draws, 10.0, tolerance);
    auto const far = testsupport::randomPlacement(draws, 1e6, tolerance);
    bool caseWhole = true;
    for (auto const& [where, polygons, failures] :
         {std::tuple<std::string, Polygons, int*>{"as drawn", c.polygons, &drawnFailures},
          {nearby.name, testsupport::placed(c.polygons, nearby), &nearFailures},
          {far.name, testsupport::placed(c.polygons, far), &farFailures}}) {
      std::string const wrong = mismatch(polygons, c.answer);
      if (wrong.empty()) continue;
      caseWhole = false;
      ++*failures;
      ADD_FAILURE() << family << ", seed " << seed << ", case " << index << " (" << c.drawn << "), " << where << ": "
                    << wrong;
    }
    whole += caseWhole ? 1 : 0;
  }
  std::ostringstream summary;
  summary << family << ", seed " << seed << ": " << whole << " of " << cases << " cases passed (failing as drawn "
          << drawnFailures << ", moved up to 10: " << nearFailures << ", moved up to 1e6: " << farFailures << ")";
  std::cout << "[ summary  ] " << summary.str() << '\n';
  ::testing::Test::RecordProperty("summary", summary.str());
}

// --- Boxes on a grid ---------------------------------------------------------------------

/// Unit boxes in some cells of a grid of 3 to 5 cells along each axis, some
/// empty cells enclosed on all six sides; each box its own faces, as quads,
/// triangles or each face either, facing outwards or inwards; in a third of
/// the cases polygons or whole boxes given again, either way round.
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
        polygons = polygons + (turned ? testsupport::reversed(box) : box);
        ++boxesAgain;
      } else {
        Polygons const one{polygons[draws.below(polygons.size())]};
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
  return {drawn.str(), shuffled(polygons, draws), {count, 1.0 * count, polygonsAgain + boxesAgain > 0}};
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
