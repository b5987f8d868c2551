// A polygon cut into triangles: a sweep from top to bottom adds the
// diagonals that leave pieces monotone along it (each corner where the
// outline turns back gets one, to the corner the sweep last met beside it),
// the pieces are traced through the corners' neighbours in the order they
// lie about each corner, and each piece is cut from its top down with a
// stack of the corners not yet cut off.
#include "GeometryKernel/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace zol::kx::geometrykernel::triangulation {

namespace {

constexpr std::uint32_t none = UINT32_MAX;

/// a + b as the rounded sum and what rounding lost.
void twoSum(double a, double b, double& sum, double& lost) {
  sum = a + b;
  double const bPart = sum - a;
  lost = (a - (sum - bPart)) + (b - bPart);
}

/// The sign of ax by - ax cy - ay bx + ay cx + bx cy - by cx, exactly: each
/// product is two doubles (the rounded one and what rounding lost), and
/// their sum is kept as a list of parts that do not overlap, of growing
/// size, so the largest part left gives the sign.
double exactOrientation(Flat const& a, Flat const& b, Flat const& c) {
  std::array<double, 12> terms{};
  std::size_t t = 0;
  auto const product = [&](double x, double y, double sign) {
    double const p = x * y;
    terms[t++] = sign * p;
    terms[t++] = sign * std::fma(x, y, -p);
  };
  product(a[0], b[1], 1.0);
  product(a[0], c[1], -1.0);
  product(a[1], b[0], -1.0);
  product(a[1], c[0], 1.0);
  product(b[0], c[1], 1.0);
  product(b[1], c[0], -1.0);
  std::array<double, 13> parts{};
  std::size_t count = 0;
  for (double const term : terms) {
    double carry = term;
    for (std::size_t i = 0; i < count; ++i) twoSum(carry, parts[i], carry, parts[i]);
    parts[count++] = carry;
  }
  for (std::size_t i = count; i-- > 0;)
    if (parts[i] != 0.0) return parts[i];
  return 0.0;
}

struct Corner {
  Flat at;
  std::uint32_t number;      // as the caller numbered it
  std::uint32_t prev, next;  // along its loop, the polygon's inside to the left
};

enum class Kind : std::uint8_t { start, end, split, merge, regular };

class Cutter {
public:
  explicit Cutter(std::vector<std::vector<Flat>> const& loops);
  std::vector<Triangle> cut();

private:
  Flat const& at(std::uint32_t c) const { return m_corners[c].at; }
  /// Whether the sweep meets corner a before corner b: higher first, then
  /// further left, then by number, so that no two corners tie.
  bool before(std::uint32_t a, std::uint32_t b) const { return m_rank[a] < m_rank[b]; }
  /// The diagonals that leave the polygon in pieces monotone along the sweep.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> monotoneDiagonals();
  /// Each piece bounded by the loops and the diagonals, cut; false where a
  /// piece cannot be traced (the loops do not bound a polygon).
  bool cutPieces(std::vector<std::pair<std::uint32_t, std::uint32_t>> const& diagonals);
  /// One monotone piece given counter-clockwise, cut from its top down.
  void cutMonotone(std::vector<std::uint32_t> const& piece);
  void emit(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  std::vector<Corner> m_corners;
  std::vector<std::uint32_t> m_rank;  // each corner's place in the sweep
  std::size_t m_holes = 0;
  double m_twiceArea = 0.0;
  bool m_valid = true;
  std::vector<std::uint32_t> m_place;  // each corner's place along the piece being cut
  std::vector<bool> m_leftChain;
  std::vector<Triangle> m_triangles;
  double m_twiceAreaCut = 0.0;
};

Cutter::Cutter(std::vector<std::vector<Flat>> const& loops) {
  std::uint32_t base = 0;
  for (std::size_t l = 0; l < loops.size(); ++l) {
    auto const& loop = loops[l];
    auto const first = static_cast<std::uint32_t>(m_corners.size());
    for (std::size_t i = 0; i < loop.size(); ++i) {
      if (m_corners.size() > first && m_corners.back().at == loop[i]) continue;
      m_corners.push_back({loop[i], base + static_cast<std::uint32_t>(i), none, none});
    }
    base += static_cast<std::uint32_t>(loop.size());
    while (m_corners.size() > first + 1 && m_corners.back().at == m_corners[first].at) m_corners.pop_back();
    auto const count = static_cast<std::uint32_t>(m_corners.size()) - first;
    // Twice the loop's area, about its first corner so that far from the
    // origin the products keep their digits.
    double twice = 0.0;
    if (count >= 3) {
      Flat const& o = m_corners[first].at;
      for (std::uint32_t k = 1; k + 1 < count; ++k) {
        Flat const& p = m_corners[first + k].at;
        Flat const& q = m_corners[first + k + 1].at;
        twice += (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0]);
      }
    }
    if (count < 3 || twice == 0.0 || !std::isfinite(twice)) {
      m_corners.resize(first);
      if (l == 0) {
        m_valid = false;
        return;
      }
      continue;
    }
    // The outer loop counter-clockwise, holes clockwise: the inside to the left.
    bool const turn = l == 0 ? twice < 0.0 : twice > 0.0;
    for (std::uint32_t k = 0; k < count; ++k) {
      std::uint32_t next = first + (k + 1) % count, prev = first + (k + count - 1) % count;
      if (turn) std::swap(next, prev);
      m_corners[first + k].prev = prev;
      m_corners[first + k].next = next;
    }
    if (l == 0) m_twiceArea = std::abs(twice);
    else m_twiceArea -= std::abs(twice), ++m_holes;
  }
  if (m_corners.empty()) m_valid = false;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> Cutter::monotoneDiagonals() {
  auto const n = static_cast<std::uint32_t>(m_corners.size());
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0U);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    Flat const &p = at(a), &q = at(b);
    if (p[1] != q[1]) return p[1] > q[1];
    if (p[0] != q[0]) return p[0] < q[0];
    return a < b;
  });
  m_rank.assign(n, 0);
  for (std::uint32_t i = 0; i < n; ++i) m_rank[order[i]] = i;

  // The edges the sweep crosses that have the inside to their right, from
  // left to right; each is known by its upper corner, the edge running from
  // it to its next corner.
  struct Probe {
    std::uint32_t corner;
  };
  struct LeftToRight {
    Cutter const* cutter;
    using is_transparent = void;
    /// Whether `e` lies left of the point (or through it).
    bool leftOf(std::uint32_t e, std::uint32_t c) const {
      return orientation(cutter->at(e), cutter->at(cutter->m_corners[e].next), cutter->at(c)) >= 0.0;
    }
    bool operator()(std::uint32_t a, std::uint32_t b) const {
      if (a == b) return false;
      // The edge the sweep met later is placed against the other by its
      // upper corner, or where that lies on the other, by its lower one.
      bool const aFirst = cutter->before(a, b);
      std::uint32_t const earlier = aFirst ? a : b, later = aFirst ? b : a;
      Flat const& top = cutter->at(earlier);
      Flat const& bottom = cutter->at(cutter->m_corners[earlier].next);
      double side = orientation(top, bottom, cutter->at(later));
      if (side == 0.0) side = orientation(top, bottom, cutter->at(cutter->m_corners[later].next));
      if (side == 0.0) return a < b;
      return aFirst == (side > 0.0);
    }
    bool operator()(std::uint32_t e, Probe p) const { return leftOf(e, p.corner); }
    bool operator()(Probe p, std::uint32_t e) const { return !leftOf(e, p.corner); }
  };
  std::set<std::uint32_t, LeftToRight> status(LeftToRight{this});
  std::vector<std::set<std::uint32_t, LeftToRight>::iterator> where(n, status.end());
  std::vector<std::uint32_t> helper(n, none);
  std::vector<Kind> kind(n, Kind::regular);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> diagonals;

  auto const insert = [&](std::uint32_t e) {
    auto const [it, added] = status.insert(e);
    if (added) where[e] = it;
    helper[e] = e;
  };
  auto const erase = [&](std::uint32_t e) {
    if (where[e] == status.end()) return false;
    status.erase(where[e]);
    where[e] = status.end();
    return true;
  };
  auto const edgeLeftOf = [&](std::uint32_t c) {
    auto it = status.lower_bound(Probe{c});
    return it == status.begin() ? none : *--it;
  };
  auto const toMergeHelper = [&](std::uint32_t c, std::uint32_t e) {
    if (helper[e] != none && kind[helper[e]] == Kind::merge) diagonals.emplace_back(c, helper[e]);
  };
  for (std::uint32_t const c : order) {
    std::uint32_t const prev = m_corners[c].prev, next = m_corners[c].next;
    bool const prevBelow = before(c, prev), nextBelow = before(c, next);
    double const turn = orientation(at(prev), at(c), at(next));
    if (prevBelow && nextBelow) kind[c] = turn >= 0.0 ? Kind::start : Kind::split;
    else if (!prevBelow && !nextBelow) kind[c] = turn >= 0.0 ? Kind::end : Kind::merge;
    switch (kind[c]) {
      case Kind::start:
        insert(c);
        break;
      case Kind::end:
        if (where[prev] != status.end()) toMergeHelper(c, prev);
        erase(prev);
        break;
      case Kind::split: {
        std::uint32_t const e = edgeLeftOf(c);
        if (e != none) {
          diagonals.emplace_back(c, helper[e]);
          helper[e] = c;
        }
        insert(c);
        break;
      }
      case Kind::merge: {
        if (where[prev] != status.end()) toMergeHelper(c, prev);
        erase(prev);
        std::uint32_t const e = edgeLeftOf(c);
        if (e != none) {
          toMergeHelper(c, e);
          helper[e] = c;
        }
        break;
      }
      case Kind::regular:
        if (!prevBelow) {
          // On a chain running down with the inside to its right.
          if (where[prev] != status.end()) toMergeHelper(c, prev);
          erase(prev);
          insert(c);
        } else if (std::uint32_t const e = edgeLeftOf(c); e != none) {
          toMergeHelper(c, e);
          helper[e] = c;
        }
        break;
    }
  }
  // Each once, and none along an edge of a loop.
  for (auto& d : diagonals)
    if (d.first > d.second) std::swap(d.first, d.second);
  std::sort(diagonals.begin(), diagonals.end());
  diagonals.erase(std::unique(diagonals.begin(), diagonals.end()), diagonals.end());
  std::erase_if(diagonals, [&](auto const& d) {
    return d.first == d.second || m_corners[d.first].next == d.second || m_corners[d.first].prev == d.second;
  });
  return diagonals;
}

bool Cutter::cutPieces(std::vector<std::pair<std::uint32_t, std::uint32_t>> const& diagonals) {
  auto const n = static_cast<std::uint32_t>(m_corners.size());
  // Each corner's neighbours, counter-clockwise about it: its next corner and
  // its diagonals lead into the polygon, its previous corner out of it.
  struct Link {
    std::uint32_t to;
    bool inside;
  };
  std::vector<std::uint32_t> first(n + 1, 2);
  first[0] = 0;
  for (auto const& [a, b] : diagonals) ++first[a + 1], ++first[b + 1];
  for (std::uint32_t c = 0; c < n; ++c) first[c + 1] += first[c];
  std::vector<Link> links(first[n]);
  std::vector<std::uint32_t> filled(first.begin(), first.end() - 1);
  for (std::uint32_t c = 0; c < n; ++c) {
    links[filled[c]++] = {m_corners[c].next, true};
    links[filled[c]++] = {m_corners[c].prev, false};
  }
  for (auto const& [a, b] : diagonals) {
    links[filled[a]++] = {b, true};
    links[filled[b]++] = {a, true};
  }
  for (std::uint32_t c = 0; c < n; ++c) {
    if (first[c + 1] - first[c] == 2) continue;  // two links are in order either way
    Flat const& o = at(c);
    // Counter-clockwise from the direction of +x: the upper half first.
    auto const half = [&](std::uint32_t to) {
      Flat const& p = at(to);
      return p[1] < o[1] || (p[1] == o[1] && p[0] < o[0]) ? 1 : 0;
    };
    std::sort(links.begin() + first[c], links.begin() + first[c + 1], [&](Link const& a, Link const& b) {
      int const ha = half(a.to), hb = half(b.to);
      if (ha != hb) return ha < hb;
      double const turn = orientation(o, at(a.to), at(b.to));
      if (turn != 0.0) return turn > 0.0;
      return a.to < b.to;
    });
  }
  // Each piece lies left of its edges: from an edge into a corner, the next
  // edge leaves by the neighbour clockwise next to the one it came from.
  std::vector<bool> walked(links.size(), false);
  std::vector<std::uint32_t> piece;
  std::size_t steps = 0;
  for (std::uint32_t c = 0; c < n; ++c)
    for (std::uint32_t s = first[c]; s < first[c + 1]; ++s) {
      if (!links[s].inside || walked[s]) continue;
      piece.clear();
      std::uint32_t from = c, link = s;
      do {
        if (++steps > links.size() || walked[link] || !links[link].inside) return false;
        walked[link] = true;
        piece.push_back(from);
        std::uint32_t const to = links[link].to;
        std::uint32_t back = first[to];
        while (back < first[to + 1] && links[back].to != from) ++back;
        if (back == first[to + 1]) return false;
        link = back == first[to] ? first[to + 1] - 1 : back - 1;
        from = to;
      } while (link != s);
      if (piece.size() < 3) return false;
      cutMonotone(piece);
    }
  return true;
}

void Cutter::emit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // A triangle of a polygon's cut meets its corners in the order the
  // polygon does, which is counter-clockwise.
  std::array<std::uint32_t, 3> t{a, b, c};
  std::sort(t.begin(), t.end(), [&](std::uint32_t x, std::uint32_t y) { return m_place[x] < m_place[y]; });
  double const twice = orientation(at(t[0]), at(t[1]), at(t[2]));
  if (twice < 0.0) m_valid = false;
  m_twiceAreaCut += twice;
  m_triangles.push_back({m_corners[t[0]].number, m_corners[t[1]].number, m_corners[t[2]].number});
}

void Cutter::cutMonotone(std::vector<std::uint32_t> const& piece) {
  std::size_t const m = piece.size();
  for (std::uint32_t i = 0; i < m; ++i) m_place[piece[i]] = i;
  auto const [top, bottom] = std::minmax_element(piece.begin(), piece.end(),
                                                 [&](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  // Counter-clockwise from the top the piece runs down its left chain to the
  // bottom, then up its right one.
  std::size_t const t = static_cast<std::size_t>(top - piece.begin()), b = static_cast<std::size_t>(bottom - piece.begin());
  for (std::size_t i = t; i != b; i = (i + 1) % m) m_leftChain[piece[i]] = true;
  for (std::size_t i = b; i != t; i = (i + 1) % m) m_leftChain[piece[i]] = false;
  std::vector<std::uint32_t> down(piece);
  std::sort(down.begin(), down.end(), [&](std::uint32_t a, std::uint32_t b) { return before(a, b); });
  std::vector<std::uint32_t> stack{down[0], down[1]};
  for (std::size_t j = 2; j + 1 < m; ++j) {
    std::uint32_t const u = down[j];
    if (m_leftChain[u] != m_leftChain[stack.back()]) {
      // Across from the corners waiting: a fan to all of them.
      for (std::size_t k = 0; k + 1 < stack.size(); ++k) emit(u, stack[k], stack[k + 1]);
      stack.assign({down[j - 1], u});
      continue;
    }
    // Along the same chain: cut off what the new corner sees, as long as
    // the chain turns towards the inside (a straight run waits).
    std::uint32_t last = stack.back();
    stack.pop_back();
    while (!stack.empty()) {
      std::uint32_t const next = stack.back();
      double const turn = orientation(at(next), at(last), at(u));
      if (m_leftChain[u] ? !(turn > 0.0) : !(turn < 0.0)) break;
      emit(u, last, next);
      last = next;
      stack.pop_back();
    }
    stack.push_back(last);
    stack.push_back(u);
  }
  for (std::size_t k = 0; k + 1 < stack.size(); ++k) emit(down[m - 1], stack[k], stack[k + 1]);
}

std::vector<Triangle> Cutter::cut() {
  if (!m_valid) return {};
  auto const diagonals = monotoneDiagonals();
  m_place.assign(m_corners.size(), 0);
  m_leftChain.assign(m_corners.size(), false);
  m_triangles.reserve(m_corners.size() + 2 * m_holes);
  if (!cutPieces(diagonals) || !m_valid) return {};
  // As many triangles as the corners and holes ask, covering the polygon's
  // area once: otherwise the loops crossed themselves or each other.
  if (m_triangles.size() + 2 != m_corners.size() + 2 * m_holes) return {};
  if (!(std::abs(m_twiceAreaCut - m_twiceArea) <= 1e-9 * m_twiceArea)) return {};
  return std::move(m_triangles);
}

}  // namespace

double orientation(Flat const& a, Flat const& b, Flat const& c) {
  double const left = (b[0] - a[0]) * (c[1] - a[1]), right = (b[1] - a[1]) * (c[0] - a[0]);
  double const twice = left - right;
  // The bound on what rounding the differences and products can change.
  double const bound = 3.3306690738754716e-16 * (std::abs(left) + std::abs(right));
  if (twice > bound || -twice > bound) return twice;
  double const exact = exactOrientation(a, b, c);
  return (exact > 0.0) == (twice > 0.0) && exact != 0.0 && twice != 0.0 ? twice : exact;
}

std::vector<Triangle> triangulate(std::vector<std::vector<Flat>> const& loops) {
  return Cutter(loops).cut();
}

}  // namespace zol::kx::geometrykernel::triangulation
