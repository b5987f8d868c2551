// KxBuildingStorey: the storeys above and below, found among the other storeys
// that the same parent aggregates.

#include "Core/Product Extension/KxBuildingStorey.h"

#include <array>
#include <cmath>
#include <functional>
#include <set>

#include "Core/Kernel/KxRelAggregates.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"

namespace zol::kx::core::productextension {

namespace {

using Vector3 = std::array<double, 3>;

Vector3 cross(Vector3 const& a, Vector3 const& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(Vector3 const& a, Vector3 const& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool normalise(Vector3& v) {
  double const length = std::sqrt(dot(v, v));
  if (!(length > 0.0)) return false;
  for (double& c : v) c /= length;
  return true;
}

/// An orthonormal frame: origin and the three axes in absolute coordinates.
struct Frame {
  Vector3 origin{0.0, 0.0, 0.0};
  Vector3 x{1.0, 0.0, 0.0}, y{0.0, 1.0, 0.0}, z{0.0, 0.0, 1.0};

  Vector3 point(Vector3 const& local) const {
    Vector3 result = origin;
    for (int i = 0; i < 3; ++i) result[i] += x[i] * local[0] + y[i] * local[1] + z[i] * local[2];
    return result;
  }
  Vector3 direction(Vector3 const& local) const {
    Vector3 result{};
    for (int i = 0; i < 3; ++i) result[i] = x[i] * local[0] + y[i] * local[1] + z[i] * local[2];
    return result;
  }
};

Vector3 coordinatesOf(std::shared_ptr<resource::geometry::KxPoint> const& point) {
  auto const cartesian = std::dynamic_pointer_cast<resource::geometry::KxCartesianPoint>(point);
  if (!cartesian) return {0.0, 0.0, 0.0};
  auto const& fixed = cartesian->Coordinates();
  Vector3 result{0.0, 0.0, 0.0};
  for (std::uint32_t i = 0; i < fixed.dimension && i < 3; ++i) result[i] = fixed.values[i];
  return result;
}

std::optional<Vector3> ratiosOf(std::shared_ptr<resource::geometry::KxDirection> const& direction) {
  if (!direction) return std::nullopt;
  auto const& fixed = direction->DirectionRatios();
  Vector3 result{0.0, 0.0, 0.0};
  for (std::uint32_t i = 0; i < fixed.dimension && i < 3; ++i) result[i] = fixed.values[i];
  if (!normalise(result)) return std::nullopt;
  return result;
}

/// The frame a placement describes in its parent's coordinates. A missing or
/// degenerate axis falls back to the parent's; a reference direction along
/// the axis is replaced by whichever parent axis is furthest from it.
Frame localFrame(resource::geometry::KxAxis2Placement const& select) {
  Frame frame;
  Vector3 axis{0.0, 0.0, 1.0};
  std::optional<Vector3> reference;
  if (auto const& placement = select.Axis2Placement3D()) {
    frame.origin = coordinatesOf(placement->Location());
    if (auto const given = ratiosOf(placement->Axis())) axis = *given;
    reference = ratiosOf(placement->RefDirection());
  } else if (auto const& flat = select.Axis2Placement2D()) {
    frame.origin = coordinatesOf(flat->Location());
    frame.origin[2] = 0.0;
    reference = ratiosOf(flat->RefDirection());
  }
  Vector3 x = reference.value_or(Vector3{1.0, 0.0, 0.0});
  double const along = dot(x, axis);
  for (int i = 0; i < 3; ++i) x[i] -= along * axis[i];
  if (!normalise(x)) {
    x = std::abs(axis[0]) < 0.9 ? Vector3{1.0, 0.0, 0.0} : Vector3{0.0, 1.0, 0.0};
    double const again = dot(x, axis);
    for (int i = 0; i < 3; ++i) x[i] -= again * axis[i];
    normalise(x);
  }
  frame.x = x;
  frame.z = axis;
  frame.y = cross(axis, x);
  return frame;
}

/// The absolute frame of a placement chain. A chain that comes back to a
/// placement already passed is cut there, so a faulty model cannot loop.
Frame absoluteFrame(std::shared_ptr<resource::geometricconstraint::KxObjectPlacement> const& placement) {
  std::vector<resource::geometricconstraint::KxLocalPlacement const*> chain;
  std::set<void const*> passed;
  for (auto current = placement; current && passed.insert(current.get()).second; current = current->PlacementRelTo()) {
    auto const local = dynamic_cast<resource::geometricconstraint::KxLocalPlacement const*>(current.get());
    if (!local) break;  // other placement kinds carry no frame of their own here
    chain.push_back(local);
  }
  Frame frame;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Frame const local = localFrame((*it)->RelativePlacement());
    Frame composed;
    composed.origin = frame.point(local.origin);
    composed.x = frame.direction(local.x);
    composed.y = frame.direction(local.y);
    composed.z = frame.direction(local.z);
    frame = composed;
  }
  return frame;
}

/// Calls `callback` with every object of class T other than `self` that the
/// aggregation holding `self` lists, walking the parent's aggregations in
/// their own order and each list in list order; only objects whose class is
/// exactly T count.
template <typename T>
void forEachSibling(T const& self, std::function<void(T const&)> const& callback) {
  auto const decomposes = self.Decomposes().lock();
  if (!decomposes) return;
  auto const& parent = decomposes->RelatingObject();
  if (!parent) return;
  for (auto const& entry : parent->IsDecomposedBy()) {
    auto const aggregation = entry.lock();
    if (!aggregation) continue;
    for (auto const& part : aggregation->RelatedObjects()) {
      if (!part || part.get() == &self || part->sortIndexFirst() != T::classIndexFirst) continue;
      callback(static_cast<T const&>(*part));
    }
  }
}

/// The nearest sibling on one side: `sign` is +1 for above, -1 for below.
std::shared_ptr<KxBuildingStorey const> nearestStorey(KxBuildingStorey const& self, double sign) {
  double const reference = self.absoluteElevation();
  KxBuildingStorey const* best = nullptr;
  double bestDistance = 0.0;
  forEachSibling<KxBuildingStorey>(self, [&](KxBuildingStorey const& sibling) {
    double const distance = sign * (sibling.absoluteElevation() - reference);
    if (!(distance > 0.0)) return;
    if (!best || distance < bestDistance) {
      best = &sibling;
      bestDistance = distance;
    }
  });
  if (!best) return {};
  return std::static_pointer_cast<KxBuildingStorey const>(best->shared_from_this());
}

}  // namespace

double KxBuildingStorey::absoluteElevation() const { return absoluteFrame(ObjectPlacement()).origin[2]; }

std::shared_ptr<KxBuildingStorey const> KxBuildingStorey::getStoreyAbove() const { return nearestStorey(*this, 1.0); }

std::shared_ptr<KxBuildingStorey const> KxBuildingStorey::getStoreyBelow() const { return nearestStorey(*this, -1.0); }

}  // namespace zol::kx::core::productextension
