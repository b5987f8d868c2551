// A slab whose outline is an indexed poly curve that does not come back to
// its first point, as some writers give slabs: the segment back is implied.
// Drawn within a generated project and built as a kernel solid, it is the
// same slab as the one whose outline repeats its first point. The same holds
// for the outer and inner outlines of a slab with a hole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include "GenerationFixtures.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxDrawStatus.h"
#include "KxGenerateParam.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "FaceSetMeasures.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxArbitraryProfileDefWithVoids.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace testsupport::generation;
namespace gm = zol::kx::resource::geometricmodel;

constexpr std::string_view notClosed = "Expected OuterCurve() to return a closed curve.";

/// An indexed poly curve through the points, with the first repeated at the end or not.
std::shared_ptr<geo::KxIndexedPolyCurve> outlineThrough(std::vector<_2d::Point> points, bool repeatFirst) {
  if (repeatFirst) points.push_back(points.front());
  auto outline = std::make_shared<geo::KxIndexedPolyCurve>();
  outline->setPoints(std::make_shared<gm::KxCartesianPointList2D>(std::move(points)));
  return outline;
}

/// The building's slab box as an extruded outline through its corners, with
/// the first corner repeated at the end or not.
std::shared_ptr<gm::KxExtrudedAreaSolid> slabOfOutline(bool repeatFirst) {
  Box const& b = Building::slabBox;
  auto profile = std::make_shared<kx::resource::profile::KxArbitraryClosedProfileDef>();
  profile->setOuterCurve(
      outlineThrough({{b.x, b.y}, {b.x + b.dx, b.y}, {b.x + b.dx, b.y + b.dy}, {b.x, b.y + b.dy}}, repeatFirst));
  return testsupport::extrusion(profile, {0, 0, 1}, b.dz, translation(0, 0, b.z));
}

std::size_t faceCount(std::vector<draw::PolygonalFaceSetOpenGL> const& faceSets) {
  std::size_t count = 0;
  for (auto const& faceSet : faceSets) count += faceSet.faces.size();
  return count;
}

std::size_t reportsOf(zol::assert::ScopedRecorder const& recorder, std::string_view message) {
  std::size_t count = 0;
  for (auto const& report : recorder.reports()) count += report.message == message ? 1 : 0;
  return count;
}

}  // namespace

TEST(OpenOutline, ASlabWhoseOutlineDoesNotRepeatItsFirstPointIsTheSameSlab) {
  CurrentProcessor const processor;
  for (bool const repeatFirst : {true, false}) {
    SCOPED_TRACE(repeatFirst ? "closed outline" : "open outline");
    Building model;
    auto const slab = slabOfOutline(repeatFirst);
    model.slab->Representation()->Representations().front()->setItems({slab});

    zol::assert::ScopedRecorder recorder;
    RecordingHost host;
    Handles handles;
    zol::kx::DrawStatus status;
    zol::kx::KxDrawInterfaceWrapper wrapper(host);
    zol::kx::KxGenerateParams params(wrapper, handles, status, *model.data, nullptr, nullptr, nullptr);
    model.project->generate(params);
    auto const& drawn = host.drawn["slab"].faceSets;
    EXPECT_NEAR(enclosedVolume(drawn), Building::slabBox.volume(), 1e-6);
    EXPECT_EQ(faceCount(drawn), 6u);
    EXPECT_EQ(reportsOf(recorder, notClosed) > 0, !repeatFirst);

    // Drawn alone, the open outline is told once.
    recorder.clear();
    testsupport::RecordingSink sink;
    slab->draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(faceCount(sink.polygonSets), 6u);
    EXPECT_EQ(reportsOf(recorder, notClosed), repeatFirst ? 0u : 1u);

    auto const shapes = slab->ocRepresentation(zol::kx::KxParams(zol::math::CurveDiscretization(0.01, 8, 64)));
    ASSERT_EQ(shapes.size(), 1u);
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shapes[0], properties);
    EXPECT_NEAR(properties.Mass(), Building::slabBox.volume(), 1e-9);
  }
}

TEST(OpenOutline, AnOutlineOfFewerThanThreeDistinctPointsStaysEmptyAndIsTold) {
  auto outline = std::make_shared<geo::KxIndexedPolyCurve>();
  outline->setPoints(std::make_shared<gm::KxCartesianPointList2D>(std::vector<_2d::Point>{{0, 0}, {4, 0}, {4, 0}}));
  kx::resource::profile::KxArbitraryClosedProfileDef profile;
  profile.setOuterCurve(outline);
  zol::assert::ScopedRecorder recorder;
  EXPECT_TRUE(profile.closedProfile(zol::kx::KxParams(zol::math::CurveDiscretization(0.01, 8, 64))).empty());
  EXPECT_EQ(reportsOf(recorder, notClosed), 1u);
  EXPECT_EQ(recorder.reports().size(), 1u);
}

// A 6 x 4 slab, 0.25 deep, with a 1 x 1 hole: every combination of open and
// closed outer and inner outlines is the same slab, drawn and as a kernel
// solid, and only the outlines closed here are told, once each.
TEST(OpenOutline, ASlabWithAHoleIsTheSameSlabWhicheverOutlinesAreOpen) {
  constexpr std::string_view innerNotClosed = "Expected InnerCurves() to return closed curves.";
  double const volume = 6.0 * 4.0 * 0.25 - 1.0 * 1.0 * 0.25;
  zol::kx::KxParams const params(zol::math::CurveDiscretization(0.01, 8, 64));
  struct Case {
    bool outerClosed;
    bool innerClosed;
  };
  for (Case const c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.outerClosed ? "closed" : "open") + " outer, " + (c.innerClosed ? "closed" : "open") +
                 " inner");
    auto const profile = std::make_shared<kx::resource::profile::KxArbitraryProfileDefWithVoids>();
    profile->setOuterCurve(outlineThrough({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, c.outerClosed));
    profile->setInnerCurves({outlineThrough({{2, 1.5}, {3, 1.5}, {3, 2.5}, {2, 2.5}}, c.innerClosed)});
    auto const slab = testsupport::extrusion(profile, {0, 0, 1}, 0.25);

    zol::assert::ScopedRecorder recorder;
    testsupport::RecordingSink sink;
    slab->draw(zol::kx::KxDrawParams(sink));
    EXPECT_NEAR(testsupport::enclosedVolume(sink.polygonSets), volume, 1e-9);
    EXPECT_TRUE(sink.triangleSets.empty());
    EXPECT_EQ(reportsOf(recorder, notClosed), c.outerClosed ? 0u : 1u);
    EXPECT_EQ(reportsOf(recorder, innerNotClosed), c.innerClosed ? 0u : 1u);
    EXPECT_EQ(recorder.reports().size(), (c.outerClosed ? 0u : 1u) + (c.innerClosed ? 0u : 1u));

    recorder.clear();
    auto const shapes = slab->ocRepresentation(params);
    ASSERT_EQ(shapes.size(), 1u);
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shapes[0], properties);
    EXPECT_NEAR(properties.Mass(), volume, 1e-9);
    EXPECT_TRUE(recorder.reports().empty());
  }
}
