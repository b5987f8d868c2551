#pragma once
// Makers of geometry from numbers that come from outside, as a reader would
// build it: profiles of four kinds, their extrusions, differences of two
// solids and face sets, each taking any double or index unchanged, and a
// clean mesh whose cut the kernel refuses. Shared by the tests of hostile
// input and by the fuzz targets.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "ExtrudedItems.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/KxBooleanOperand.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxIShapeProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Generate/Draw/FaceSets.h"

namespace hostile {

namespace gm = zol::kx::resource::geometricmodel;
namespace geo = zol::kx::resource::geometry;
namespace prof = zol::kx::resource::profile;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

enum class ProfileKind { Rectangle, Circle, IShape, ArbitraryClosed };
inline constexpr ProfileKind profileKinds[] = {ProfileKind::Rectangle, ProfileKind::Circle, ProfileKind::IShape,
                                               ProfileKind::ArbitraryClosed};

inline char const* nameOf(ProfileKind kind) {
  switch (kind) {
    case ProfileKind::Rectangle:
      return "rectangle";
    case ProfileKind::Circle:
      return "circle";
    case ProfileKind::IShape:
      return "I-shape";
    case ProfileKind::ArbitraryClosed:
      return "arbitrary closed";
  }
  return "?";
}

/// The numbers of a profile: its size (`size` for the first dimension, half
/// of it for the others, a tenth for thicknesses) and the origin of its
/// position. An arbitrary closed profile is the rectangle of that size
/// through its origin, drawn as a polyline.
struct ProfileNumbers {
  double size = 2.0;
  double x = 0.0;
  double y = 0.0;
};

inline std::shared_ptr<geo::KxAxis2Placement2D> profilePosition(double x, double y) {
  auto position = std::make_shared<geo::KxAxis2Placement2D>();
  position->setLocation(std::make_shared<geo::KxCartesianPoint>(_2d::Point{x, y}));
  return position;
}

inline std::shared_ptr<prof::KxProfileDef> makeProfile(ProfileKind kind, ProfileNumbers const& n) {
  switch (kind) {
    case ProfileKind::Rectangle: {
      auto profile = std::make_shared<prof::KxRectangleProfileDef>();
      profile->setXDim(n.size);
      profile->setYDim(n.size / 2);
      profile->setPosition(profilePosition(n.x, n.y));
      return profile;
    }
    case ProfileKind::Circle: {
      auto profile = std::make_shared<prof::KxCircleProfileDef>();
      profile->setRadius(n.size);
      profile->setPosition(profilePosition(n.x, n.y));
      return profile;
    }
    case ProfileKind::IShape: {
      auto profile = std::make_shared<prof::KxIShapeProfileDef>();
      profile->setOverallWidth(n.size);
      profile->setOverallDepth(n.size);
      profile->setWebThickness(n.size / 10);
      profile->setFlangeThickness(n.size / 10);
      profile->setPosition(profilePosition(n.x, n.y));
      return profile;
    }
    case ProfileKind::ArbitraryClosed: {
      auto curve = std::make_shared<geo::KxPolyline>();
      double const s = n.size;
      curve->setPoints(std::vector<_2d::Point>{{n.x, n.y}, {n.x + s, n.y}, {n.x + s, n.y + s / 2}, {n.x, n.y + s / 2}},
                       true);
      auto profile = std::make_shared<prof::KxArbitraryClosedProfileDef>();
      profile->setOuterCurve(curve);
      return profile;
    }
  }
  return nullptr;
}

/// The numbers of an extrusion: its profile's, its depth, its direction and
/// the origin of its position.
struct ExtrusionNumbers {
  ProfileNumbers profile;
  double depth = 3.0;
  _3d::Vector direction{0, 0, 1};
  _3d::Point origin{0, 0, 0};
};

inline std::shared_ptr<gm::KxExtrudedAreaSolid> makeExtrusion(ProfileKind kind, ExtrusionNumbers const& n) {
  auto position = std::make_shared<geo::KxAxis2Placement3D>();
  position->setLocation(std::make_shared<geo::KxCartesianPoint>(n.origin));
  return testsupport::extrusion(makeProfile(kind, n.profile), n.direction, n.depth, position);
}

inline std::shared_ptr<gm::KxBooleanResult> difference(std::shared_ptr<gm::KxSolidModel> first,
                                                       std::shared_ptr<gm::KxSolidModel> second) {
  auto result = std::make_shared<gm::KxBooleanResult>();
  result->setOperator(gm::KxBooleanOperator::DIFFERENCE);
  result->setFirstOperand(gm::KxBooleanOperand(std::move(first)));
  result->setSecondOperand(gm::KxBooleanOperand(std::move(second)));
  return result;
}

/// The difference of any two operands (a mesh and a solid, say).
inline std::shared_ptr<gm::KxBooleanResult> differenceOfOperands(gm::KxBooleanOperand first,
                                                                 gm::KxBooleanOperand second) {
  auto result = std::make_shared<gm::KxBooleanResult>();
  result->setOperator(gm::KxBooleanOperator::DIFFERENCE);
  result->setFirstOperand(std::move(first));
  result->setSecondOperand(std::move(second));
  return result;
}

using Triple = zol::math::_3d::Point;

/// A polygonal face set of the given points and 1-based faces, with PnIndex
/// when given.
inline std::shared_ptr<gm::KxPolygonalFaceSet> polygonalFaceSet(std::vector<Triple> points,
                                                                std::vector<std::vector<std::int64_t>> const& faces,
                                                                std::optional<std::vector<std::int64_t>> pnIndex) {
  auto list = std::make_shared<gm::KxCartesianPointList3D>();
  list->setCoordList(std::move(points));
  auto set = std::make_shared<gm::KxPolygonalFaceSet>();
  set->setCoordinates(list);
  std::vector<std::shared_ptr<gm::KxIndexedPolygonalFace>> made;
  for (auto const& indices : faces) {
    auto face = std::make_shared<gm::KxIndexedPolygonalFace>();
    face->setCoordIndex(indices);
    made.push_back(face);
  }
  set->setFaces(made);
  if (pnIndex) set->setPnIndex(std::move(*pnIndex));
  return set;
}

/// A triangulated face set of the given points and 1-based triangles, with
/// PnIndex when given.
inline std::shared_ptr<gm::KxTriangulatedFaceSet> triangulatedFaceSet(
    std::vector<Triple> points, std::vector<std::array<std::int64_t, 3>> const& triangles,
    std::optional<std::vector<std::int64_t>> pnIndex) {
  auto list = std::make_shared<gm::KxCartesianPointList3D>();
  list->setCoordList(std::move(points));
  auto set = std::make_shared<gm::KxTriangulatedFaceSet>();
  set->setCoordinates(list);
  std::vector<zol::kx::details::IndexTriple> indices(triangles.begin(), triangles.end());
  set->setCoordIndex(std::move(indices));
  if (pnIndex) set->setPnIndex(std::move(*pnIndex));
  return set;
}

/// A clean prism 1 high about the z axis whose caps are each one face of
/// `corners` corners (an even number), alternately 1 and 0.5 from its axis,
/// wound outwards: the boxes of its thin sides overlap hundreds of others
/// that share no corner with them, so the kernel refuses to cut it from 2,000
/// corners on, and meshing its uncut kernel shape is slow.
inline std::shared_ptr<gm::KxPolygonalFaceSet> jaggedPrism(std::size_t corners) {
  std::vector<Triple> points;
  for (double const z : {0.0, 1.0})
    for (std::size_t i = 0; i < corners; ++i) {
      double const angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(corners);
      double const r = i % 2 ? 0.5 : 1.0;
      points.push_back({r * std::cos(angle), r * std::sin(angle), z});
    }
  auto const n = static_cast<std::int64_t>(corners);
  std::vector<std::vector<std::int64_t>> faces(2);
  for (std::int64_t i = 0; i < n; ++i) {
    faces[0].push_back(n - i);
    faces[1].push_back(n + 1 + i);
    faces.push_back({1 + i, 1 + (i + 1) % n, n + 1 + (i + 1) % n, n + 1 + i});
  }
  return polygonalFaceSet(std::move(points), faces, std::nullopt);
}

// --- What must never come out ---------------------------------------------------------------

inline bool finite(_3d::Point const& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline bool finite(std::optional<_3d::Extent> const& box) {
  return !box || (finite(box->lowerLeft()) && finite(box->upperRight()));
}

inline bool finite(std::optional<_2d::Extent> const& box) {
  if (!box) return true;
  for (auto const& p : {box->lowerLeft(), box->upperRight()})
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

inline bool finite(std::vector<_3d::Point> const& points) {
  for (auto const& p : points)
    if (!finite(p)) return false;
  return true;
}

inline bool finite(std::optional<double> const& value) { return !value || std::isfinite(*value); }

}  // namespace hostile
