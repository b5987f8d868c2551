#pragma once
// What a fuzz target asks of every operation it runs: it returns (an
// exception escaping ends the target), and every number it gives is finite.
// A violation aborts, which the fuzzer records as a finding.

#include <chrono>
#include <cstdlib>
#include <memory>

#include "GeometryKernel/BooleanCut.h"
#include "HostileGeometry.h"
#include "KxClip.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace fuzzchecks {

inline void require(bool holds) {
  if (!holds) std::abort();
}

inline zol::kx::KxParams const& params() {
  static zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  static zol::kx::KxParams const geometry(discretization);
  return geometry;
}

/// Boolean results draw through the current processor; one on the calling
/// thread is enough here.
inline void useSynchronousProcessor() {
  static bool const set = [] {
    zol::kx::setCurrentComplexGeometryProcessor(std::make_unique<zol::kx::KxSynchronousComplexGeometryProcessor>());
    return true;
  }();
  (void)set;
}

/// A boolean is stopped after one second instead of a minute. The geometry
/// target asks up to 17 booleans of one input: each of its four boolean
/// differences asks one cut for its shapes, volume, area and drawing, and the
/// mesh clipped by the solid one more. A stop lands where the kernel next
/// asks whether to go on, up to four times the budget late, so that all 17
/// stopped take at most about 70 s, within the fuzzer's timeout of 150 s, and
/// a stop never passes for a hang. (A failed or stopped boolean is remembered,
/// so that only the first of the four cuts of a difference pays for it.)
inline void useShortBooleanBudget() { zol::kx::geometrykernel::setBooleanBudget(std::chrono::seconds(1)); }

/// Every public geometric operation of the item: shapes and their
/// tessellation, box, volume, area and drawing.
inline void exercise(zol::kx::resource::geometry::KxGeometricRepresentationItem const& item) {
  using hostile::finite;
  auto const shapes = item.ocRepresentation(params());
  for (auto const& set : zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes(
           shapes, params().curveDiscretization()))
    require(finite(set.points));
  require(finite(item.boundingBox(params())));
  require(finite(item.getVolume(params())));
  require(finite(item.getNetArea(params())));
  testsupport::RecordingSink sink;
  item.draw(zol::kx::KxDrawParams(sink));
  for (auto const& set : sink.polygonSets) require(finite(set.points));
  for (auto const& set : sink.triangleSets) require(finite(set.points));
}

/// The item cut by `opening` as drawing with openings cuts it (both in
/// place), through the current processor.
inline void exerciseClipped(std::shared_ptr<zol::kx::resource::geometry::KxRepresentationItem const> const& item,
                            std::shared_ptr<zol::kx::resource::geometry::KxRepresentationItem const> const& opening) {
  auto const identity = zol::math::_3d::Matrix::identity();
  for (auto const& set : zol::kx::KxClip::getClippedItems(item, identity, params(), {{opening, identity}}))
    require(hostile::finite(set.points));
}

}  // namespace fuzzchecks
