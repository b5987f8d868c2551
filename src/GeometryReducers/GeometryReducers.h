#pragma once
// The geometry reducers (see BaseReducer.h for what they share).
//
// | Reducer                          | Replaces                                  | By                           |
// | ReduceBooleanResults             | boolean results in representations       | polygonal face sets          |
// | ReduceSubtractionFeatures        | body items of elements with openings      | face sets with the cuts made |
// | ReduceOtherGeometry              | items of classes the host does not keep   | face sets drawn by the items |
// | ReduceCurvesToIndexedPolyCurve   | curves other than indexed poly curves     | indexed poly curves          |
// | ReduceProfilesToPolyCurves       | profiles other than arbitrary closed ones | arbitrary closed profiles    |
// | ReduceSweptDiskSolidPolygonal    | polygonal swept disk solids               | swept disk solids            |

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "GeometryReducers/BaseReducer.h"

namespace zol::kx::resource::geometry {
class KxCurve;
}

namespace zol::kx::geometryreducers {

/// Each boolean result a representation holds becomes the face set that an
/// explicit-geometry task makes of it on the current processor's workers. The
/// model is changed on the calling thread, and only for results that gave
/// exactly one face set; a representation whose boolean results all reduced
/// is typed "Tessellation". A failed, empty or split result leaves the
/// boolean result in place, with a report. Without a current processor:
/// a report, nothing changed. Progress: (i, n) before each of the n distinct
/// boolean results, then (n, n).
class ReduceBooleanResults : public BaseReducer {
public:
  ReduceBooleanResults(Data& data, zol::math::CurveDiscretization const& discretization,
                       bool skipFaceSetAndBrepClipObjects = false);
  void execute() override;

private:
  bool m_skipFaceSetAndBrepClipObjects;
};

/// The openings of the model cut out of the body items of the elements they
/// void (and of the parts those aggregate), once and for all: each such item
/// becomes the face set that an implicit-clipping task makes of it with the
/// body items of all openings of its element as clip objects. The replaced
/// items remain in the model with their styles and layers. An opening's body
/// representations are relabelled "Reference" once every cut of its element
/// succeeded; a failed cut keeps the item and leaves the opening as it was.
/// Progress as for boolean results, per task.
class ReduceSubtractionFeatures : public BaseReducer {
public:
  using BaseReducer::BaseReducer;
  void execute() override;
};

/// Every representation holding an item that is no curve and whose IFC class
/// is not retained becomes a tessellation: each such item is drawn into a
/// polygon target and replaced by the face set collected there. Curves and
/// items of retained classes stay as they are. Progress: (0, n), then
/// (i + 1, n) after each of the n representations.
class ReduceOtherGeometry : public BaseReducer {
public:
  ReduceOtherGeometry(Data& data, zol::math::CurveDiscretization const& discretization,
                      std::set<std::string> retainedClassNames);
  void execute() override;

private:
  std::set<std::string> m_retainedClassNames;
};

/// Every curve other than an indexed poly curve that a swept disk solid, an
/// arbitrary closed profile or a representation holds becomes the indexed
/// poly curve the curve makes of itself. No progress.
class ReduceCurvesToIndexedPolyCurve : public BaseReducer {
public:
  using BaseReducer::BaseReducer;
  void execute() override;
};

/// Enters the arbitrary closed profiles that swept area solids use into the
/// model, so that replaceCurves reaches their curves.
void addArbitraryClosedProfiles(Data& data);

using CurveRule =
    std::function<std::optional<std::shared_ptr<resource::geometry::KxCurve>>(resource::geometry::KxCurve const&)>;
/// Replaces, where swept disk solids (Directrix), arbitrary closed profiles
/// (OuterCurve, InnerCurves) and representations (curve items) of the model
/// hold a curve, that curve by what the rule gives for it (no value: kept).
/// The rule is asked once per distinct curve, so a curve held in several
/// places gets one replacement. A replaced curve leaves the model once
/// nothing references it any more; curve items pass their styles and layers
/// on.
void replaceCurves(Data& data, CurveRule rule);

/// Every swept area solid whose profile is not an arbitrary closed profile
/// gets one made of the indexed poly curves of its profile (with voids when
/// there are several curves), with the old profile's type and name. A
/// profile shared by several solids is converted once. No progress.
class ReduceProfilesToPolyCurves : public BaseReducer {
public:
  using BaseReducer::BaseReducer;
  void execute() override;
};

/// Every polygonal swept disk solid a representation holds becomes a swept
/// disk solid along the indexed poly curve of its corners, rounding included,
/// with its radii and parameters. Progress: (0, n), then (i + 1, n) after
/// each of the n representations.
class ReduceSweptDiskSolidPolygonal : public BaseReducer {
public:
  using BaseReducer::BaseReducer;
  void execute() override;
};

}  // namespace zol::kx::geometryreducers
