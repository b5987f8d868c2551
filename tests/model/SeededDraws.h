#pragma once
// Draws for the tests that try many cases at random: each test has a fixed
// seed, which the environment variable IFCKX_TEST_SEED replaces when set, so
// that the same tests run with other draws and a failing draw can be run
// again. The draws are made here from the raw output of std::mt19937_64
// (whose sequence the standard fixes), not by the standard distributions or
// std::shuffle, whose results differ between standard libraries. Also how
// an exporter may give a mesh's faces, drawn.

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/PolygonLoops.h"
#include "MeshFixtures.h"

namespace testsupport {

/// The seed of a test's draws: IFCKX_TEST_SEED (decimal, or hexadecimal
/// after 0x) where set, else `fixed`.
inline std::uint64_t testSeed(std::uint64_t fixed) {
  char const* const text = std::getenv("IFCKX_TEST_SEED");
  if (text == nullptr || *text == '\0') return fixed;
  char* end = nullptr;
  errno = 0;
  unsigned long long const seed = std::strtoull(text, &end, 0);
  if (errno != 0 || *end != '\0') throw std::invalid_argument(std::string("IFCKX_TEST_SEED is no number: ") + text);
  return static_cast<std::uint64_t>(seed);
}

/// The one case of a seeded test to run, where IFCKX_TEST_CASE names it (so
/// that a failing case can be run alone under its seed), else none: every case.
inline std::optional<std::uint64_t> testCase() {
  char const* const text = std::getenv("IFCKX_TEST_CASE");
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  unsigned long long const index = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0') throw std::invalid_argument(std::string("IFCKX_TEST_CASE is no number: ") + text);
  return static_cast<std::uint64_t>(index);
}

/// Uniform draws of one case: the cases of a seed are drawn apart (case
/// `index` draws the same whatever the cases before it drew), so that one
/// case can be rerun and a change to how one family draws leaves the others.
class Draws {
public:
  Draws(std::uint64_t seed, std::uint64_t index) : engine(mixed(seed ^ mixed(index + 0x9e3779b97f4a7c15ULL))) {}

  /// In [0, 1), from the top 53 bits of one output.
  double unit() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }
  double between(double low, double high) { return low + (high - low) * unit(); }
  /// One of 0 to n - 1 (n small: the bias of scaling is below 2^-40).
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(unit() * static_cast<double>(n)); }
  bool coin() { return (engine() >> 63) != 0; }
  /// True with probability p.
  bool chance(double p) { return unit() < p; }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(i)]);
  }

  /// A direction uniform over the sphere.
  gp_Dir direction() {
    double const z = between(-1.0, 1.0), angle = between(0.0, 2.0 * 3.14159265358979323846);
    double const r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
  }

private:
  // The finaliser of splitmix64: nearby seeds and indices give unrelated states.
  static std::uint64_t mixed(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  std::mt19937_64 engine;
};

/// A placement as an exporter may give a mesh: turned by a random angle about
/// a random axis through the origin, moved by up to `reach` in a random
/// direction, each coordinate rounded to `grid`.
inline Placement randomPlacement(Draws& draws, double reach, double grid) {
  gp_Dir const axis = draws.direction();
  double const angle = draws.between(0.0, 2.0 * 3.14159265358979323846);
  gp_Vec const offset = gp_Vec(draws.direction()) * draws.between(0.0, reach);
  std::ostringstream name;
  name << std::setprecision(9) << "turned " << angle << " rad about (" << axis.X() << ", " << axis.Y() << ", "
       << axis.Z() << "), moved by (" << offset.X() << ", " << offset.Y() << ", " << offset.Z() << "), rounded to "
       << grid;
  return {name.str(), turnedAndMoved(axis, angle, offset), grid};
}

/// `fixed` (placements a cut once went wrong under, run whatever the seed),
/// then `count` drawn under `seed` as randomPlacement draws them, each named
/// by its case and seed; where IFCKX_TEST_CASE names a case, the fixed ones
/// and that one.
inline std::vector<Placement> fixedAndSeededPlacements(std::vector<Placement> fixed, std::uint64_t seed,
                                                       std::uint64_t count, double reach, double grid) {
  auto const only = testCase();
  for (std::uint64_t index = 0; index < count; ++index) {
    if (only && *only != index) continue;
    Draws draws(seed, index);
    Placement placement = randomPlacement(draws, reach, grid);
    placement.name = "case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name;
    fixed.push_back(placement);
  }
  return fixed;
}

/// How an exporter gives the faces of a mesh.
enum class Style { quads, triangles, grids, mixed };

/// A planar quadrilateral given as `style` says: itself, two triangles along
/// a drawn diagonal, or four quadrilaterals about its centre; mixed draws one
/// of the first two (with either diagonal) for it.
inline void addQuad(std::vector<zol::kx::geometrykernel::PolygonLoops>& out, std::array<zol::math::_3d::Point, 4> const& q,
                    Style style, Draws& draws) {
  if (style == Style::mixed) style = draws.coin() ? Style::quads : Style::triangles;
  switch (style) {
    case Style::quads: out.push_back({{q[0], q[1], q[2], q[3]}}); return;
    case Style::triangles:
      if (draws.coin()) {
        out.push_back({{q[0], q[1], q[2]}});
        out.push_back({{q[0], q[2], q[3]}});
      } else {
        out.push_back({{q[1], q[2], q[3]}});
        out.push_back({{q[1], q[3], q[0]}});
      }
      return;
    case Style::grids: {
      auto const mid = [](zol::math::_3d::Point a, zol::math::_3d::Point b) { return a + 0.5 * (b - a); };
      zol::math::_3d::Point const m01 = mid(q[0], q[1]), m12 = mid(q[1], q[2]), m23 = mid(q[2], q[3]), m30 = mid(q[3], q[0]);
      zol::math::_3d::Point const c = mid(m01, m23);
      out.push_back({{q[0], m01, c, m30}});
      out.push_back({{m01, q[1], m12, c}});
      out.push_back({{c, m12, q[2], m23}});
      out.push_back({{m30, c, m23, q[3]}});
      return;
    }
    case Style::mixed: return;
  }
}

}  // namespace testsupport
