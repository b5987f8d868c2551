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

/// A boolean is stopped after five seconds instead of a minute: a target asks
/// up to eight booleans of one input, and inputs whose booleans all run out of
/// their budget must stay within the fuzzer's timeout, or a stop would pass
/// for a hang.
inline void useShortBooleanBudget() { zol::kx::geometrykernel::setBooleanBudget(std::chrono::seconds(5)); }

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
