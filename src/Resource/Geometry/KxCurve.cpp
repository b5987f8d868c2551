// KxCurve: conversion of curve parameters between the model's units and the
// curve's own parametrisation.

#include <vector>

#include "Resource/Geometry/KxCurve.h"

namespace zol::kx::resource::geometry {
namespace {

/// Walks the stretches: a stretch of `from` length `lengthIn(s)` in the
/// given units is worth `lengthOut(s)` in the other. A stretch of no length
/// adds nothing (rather than a fraction of nothing, which has no value).
template <class LengthIn, class LengthOut>
double curveWalkParametricSegments(std::vector<KxCurve::ParametricSegment> const& segments, double value,
                                   LengthIn lengthIn, LengthOut lengthOut) {
  double result = 0.0;
  for (auto const& segment : segments) {
    double const in = lengthIn(segment);
    double const out = lengthOut(segment);
    if (value > in) {
      result += out;
      value -= in;
      continue;
    }
    if (in != 0.0) result += value / in * out;
    return result;
  }
  return result;
}

double curveStretchInModelUnits(KxCurve::ParametricSegment const& segment, double planeAngleUnit) {
  return segment.second == KxCurve::PlaneAngle ? segment.first / planeAngleUnit : segment.first;
}

}  // namespace

double KxCurve::convertParameterToSi(double value, double planeAngleUnit) const {
  auto const segments = parametricSegments();
  if (segments.size() == 1 && segments.front().second == PlaneAngle) return value * planeAngleUnit;
  return curveWalkParametricSegments(
      segments, value, [&](ParametricSegment const& s) { return curveStretchInModelUnits(s, planeAngleUnit); },
      [](ParametricSegment const& s) { return s.first; });
}

double KxCurve::convertParameterFromSi(double value, double planeAngleUnit) const {
  auto const segments = parametricSegments();
  if (segments.size() == 1 && segments.front().second == PlaneAngle) return value / planeAngleUnit;
  return curveWalkParametricSegments(
      segments, value, [](ParametricSegment const& s) { return s.first; },
      [&](ParametricSegment const& s) { return curveStretchInModelUnits(s, planeAngleUnit); });
}

}  // namespace zol::kx::resource::geometry
