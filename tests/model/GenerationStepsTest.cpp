// The pieces of generation one by one: the generation parameters (record of
// drawn objects, connection-line object, filters), the clip list's scopes,
// connection lines, type products and the drawing wrapper's bookkeeping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Kernel/KxTypeProduct.h"
#include "Core/Product Extension/KxRelConnectsWithRealizingElements.h"
#include "GenerationFixtures.h"
#include "HostileGeometry.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxGenerateParam.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "KxReportTextsGeneration.h"
#include "Resource/Geometric Model/KxGeometricSet.h"
#include "Resource/Geometric Model/KxSweptDiskSolid.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"
#include "Resource/Geometry/KxMappedItem.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Presentation Definition/KxTextLiteral.h"
#include "Shared/Building Elements/KxWallType.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace testsupport::generation;
using zol::kx::DrawStatus;
using zol::kx::KxClip;
using zol::kx::KxDrawInterfaceWrapper;
using zol::kx::KxGenerateParams;

// GoogleTest builds a fresh fixture for each test, so objects recorded, filters set or parts
// aggregated in one test do not reach the next through these members.
class Steps : public ::testing::Test {
protected:
  // Declared first, so it is constructed before the model, host and handles and destroyed after
  // them. Tests that replace the current processor do so while this member is alive.
  CurrentProcessor const processor;

  Building model;
  RecordingHost host;
  Handles handles;
  DrawStatus status;
};

/// Nothing but a clip list.
struct ClipOnly : KxClip {};

}  // namespace

// The last constructor argument of the parameters is the handle for connection lines. With null
// there, the call must return null and leave one report. With a handle, it must return that same
// handle, now holding the wall it was asked for.
TEST_F(Steps, AConnectionLineWithoutItsHostObjectIsReportedNotDereferenced) {
  KxDrawInterfaceWrapper wrapper(host);
  KxGenerateParams params(wrapper, handles, status, *model.data, nullptr, nullptr, nullptr);
  zol::assert::ScopedRecorder const reports;
  EXPECT_EQ(params.objectConnectionLine(model.wallA), nullptr);
  // The size is asserted before front() is read, because front() on an empty list is undefined.
  // The same guard stands before the other element accesses in these tests.
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports().front().message, "No connection line interface set");

  // The handle starts without an object and is filled by the call. The parameters hold a pointer
  // to it, so it has to outlive them.
  Handles::Handle line;
  KxGenerateParams withLine(wrapper, handles, status, *model.data, nullptr, nullptr, &line);
  EXPECT_EQ(withLine.objectConnectionLine(model.wallA), &line);
  EXPECT_EQ(line.get(), model.wallA.get());
}

// One wall is recorded for two models. The lookup must then answer with the model at the lower
// address, fall back to the other once that one is removed, and still answer after a second
// removal of the same model.
TEST_F(Steps, TheRecordOfDrawnObjectsFindsTheModelAndKeepsNothingAlive) {
  auto const other = std::make_shared<zol::kx::Data>();
  auto const wall = model.wallA;
  KxGenerateParams::recordDrawn(*model.data, wall);
  KxGenerateParams::recordDrawn(*other, wall);
  // Which of the two models gets the lower address depends on allocation, so the expected one is
  // worked out at run time instead of being named.
  zol::kx::Data const* const lower = std::min(model.data.get(), other.get());
  EXPECT_EQ(KxGenerateParams::dataFromObject(wall), lower);
  KxGenerateParams::removeCache(*lower);
  // The wall is still recorded for the model that was not removed, so the expectation is whichever
  // of the two was not the lower one.
  EXPECT_EQ(KxGenerateParams::dataFromObject(wall), lower == other.get() ? model.data.get() : other.get());
  KxGenerateParams::removeCache(*lower);  // nothing left for it: no change
  EXPECT_NE(KxGenerateParams::dataFromObject(wall), nullptr);

  // The weak pointer outlives the block below while the wall's one strong pointer in this test
  // ends with it. It can expire only if the record took no shared ownership.
  std::weak_ptr<zol::kx::KxBase> gone;
  {
    auto const passing = std::make_shared<kx::shared::buildingelements::KxWall>();
    gone = passing;
    KxGenerateParams::recordDrawn(*other, passing);
  }
  EXPECT_TRUE(gone.expired()) << "the record holds objects weakly";
  EXPECT_EQ(KxGenerateParams::dataFromObject(nullptr), nullptr);
}

// Workers add clip objects for the length of their scope. The counts run 1 from the outer worker,
// 3 with the inner worker's two, 0 while hidden, then 3, 1 and 0 as the scopes close in reverse
// order.
TEST_F(Steps, ClipScopesNest) {
  ClipOnly clip;
  auto const item = Building::bodyItem(*model.wallA);
  {
    KxClip::ClippingItemsWorker outer(clip);
    outer.addClipObject({item, _3d::Matrix()});
    {
      KxClip::ClippingItemsWorker inner(clip);
      inner.addClipObject({item, _3d::Matrix()});
      inner.addClipObject({item, _3d::Matrix()});
      EXPECT_EQ(clip.clipObjects().size(), 3u);
      {
        // This hides the whole list, the outer worker's entry included, and gives it back when the
        // block ends. Nothing is removed for good, hence the 3 after it.
        KxClip::RestoreClipping const hidden(clip);
        EXPECT_TRUE(clip.clipObjects().empty());
        EXPECT_FALSE(clip.clipsItems());
      }
      EXPECT_EQ(clip.clipObjects().size(), 3u);
    }
    EXPECT_EQ(clip.clipObjects().size(), 1u) << "the inner worker removes only its own";
    EXPECT_TRUE(clip.clipsItems());
  }
  EXPECT_TRUE(clip.clipObjects().empty());
}

// The same wall is drawn twice under the same opening, first with a processor and then without
// one. The first drawing proves that the opening does cut, so the full volume of the second can be
// put down to the absent processor.
TEST_F(Steps, ClippedDrawingWithoutAProcessorDrawsTheItemWholeAndSaysSo) {
  KxDrawInterfaceWrapper wrapper(host);
  KxClip::ClippingItemsWorker openings(wrapper);
  openings.addClipObject({Building::bodyItem(*model.openingA), _3d::Matrix()});
  zol::kx::KxDrawParams const params(wrapper);
  // No product is generated here, so nothing opens an object on the host. The name is pushed by
  // hand, and the drawing is read back under it.
  host.open.push_back("item");
  wrapper.drawConstRepresentationItem(Building::bodyItem(*model.wallA), params, RecordingHost::SurfaceDrawType::Surface);
  EXPECT_NEAR(enclosedVolume(host.drawn["item"].faceSets),
              Building::wallBox.volume() - Building::openingVolumeInWall(), 1e-6);
  EXPECT_FALSE(wrapper.drawingClippedResult());

  // The openings stay in the wrapper's clip list, so the second drawing still asks for a cut.
  zol::kx::setCurrentComplexGeometryProcessor(nullptr);
  // Without clearing, the faces of the first drawing would count towards the volume measured for
  // the second.
  host.drawn.clear();
  // Created after the first drawing, so the single report expected below belongs to the drawing
  // without a processor.
  zol::assert::ScopedRecorder const reports;
  wrapper.drawConstRepresentationItem(Building::bodyItem(*model.wallA), params, RecordingHost::SurfaceDrawType::Surface);
  EXPECT_NEAR(enclosedVolume(host.drawn["item"].faceSets), Building::wallBox.volume(), 1e-6) << "drawn whole";
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].message,
            std::string(zol::kx::reports::generation::noProcessorForOpeningsText) + "IfcExtrudedAreaSolid");
  EXPECT_FALSE(wrapper.drawingClippedResult());
}

namespace {
/// A processor whose work throws before any task runs.
class ThrowingProcessor : public zol::kx::KxComplexGeometryProcessorInterface {
public:
  // The task is ignored, so the exception is the sole outcome of the call. Its text comes back in
  // the report the last case of the next test expects.
  std::unique_ptr<zol::kx::KxComplexGeometryTaskResult> process(zol::kx::KxComplexGeometryTask const&) override {
    throw std::runtime_error("worker lost");
  }
};
}  // namespace

// Each case ends with the item drawn whole and no exception leaving the wrapper. What differs is
// the reports: none where there is nothing to cut, otherwise the cause first and then the failed
// cut with the item's IFC class name.
TEST_F(Steps, ItemsTheOpeningsCannotCutAreDrawnWhole) {
  using zol::kx::reports::generation::openingsCutFailedText;
  using Throw = testsupport::ThrowingShapeItem::Throw;
  std::string const stopped = "An exception stopped the drawing of an item: ";
  // A line through opening A, in the wall's coordinates.
  auto line = std::make_shared<geo::KxPolyline>();
  line->setPoints(std::vector<_3d::Point>{{0, 0.15, 1}, {4, 0.15, 1}}, false);
  struct Case {
    char const* name;
    std::shared_ptr<geo::KxRepresentationItem> item;
    bool throwingProcessor;
    std::size_t lines;   // drawn whole: the item's own lines
    double volume;       // and its own faces
    // Compared as a whole list, so the order and the number of reports matter as well as their
    // text.
    std::vector<std::string> reports;
  };
  Case const cases[] = {
      // Openings cut no curves: nothing to say.
      {"a polyline", line, false, 1, 0.0, {}},
      {"shapes out of memory", std::make_shared<testsupport::ThrowingShapeItem>(Throw::OutOfMemory), false, 1, 0.0,
       {stopped + "std::bad_alloc", std::string(openingsCutFailedText) + "IfcVector"}},
      {"shapes the kernel fails", std::make_shared<testsupport::ThrowingShapeItem>(Throw::KernelFailure), false, 1,
       0.0,
       {std::string(zol::kx::reports::geometrychecks::kernelFailed), std::string(openingsCutFailedText) + "IfcVector"}},
      {"a processor that throws", Building::bodyItem(*model.wallA), true, 0, Building::wallBox.volume(),
       {stopped + "worker lost", std::string(openingsCutFailedText) + "IfcExtrudedAreaSolid"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // The processor is a global setting and not part of the wrapper, so it is exchanged before the
    // drawing and put back at the end of the loop body.
    if (c.throwingProcessor) zol::kx::setCurrentComplexGeometryProcessor(std::make_unique<ThrowingProcessor>());
    RecordingHost sink;
    KxDrawInterfaceWrapper wrapper(sink);
    KxClip::ClippingItemsWorker openings(wrapper);
    openings.addClipObject({Building::bodyItem(*model.openingA), _3d::Matrix()});
    sink.open.push_back("item");
    zol::assert::ScopedRecorder const reports;
    // The failure has to be caught below this call: the checks that follow need the item drawn and
    // the cause turned into a report.
    ASSERT_NO_THROW(wrapper.drawConstRepresentationItem(c.item, zol::kx::KxDrawParams(wrapper),
                                                        RecordingHost::SurfaceDrawType::Surface));
    EXPECT_EQ(sink.drawn["item"].lines.size(), c.lines);
    EXPECT_NEAR(enclosedVolume(sink.drawn["item"].faceSets), c.volume, 1e-6);
    std::vector<std::string> messages;
    for (auto const& r : reports.reports()) messages.push_back(r.message);
    EXPECT_EQ(messages, c.reports);
    EXPECT_FALSE(wrapper.drawingClippedResult());
    // Puts a working processor back, so that a case added after the throwing one would not fail
    // for the wrong reason.
    if (c.throwingProcessor)
      zol::kx::setCurrentComplexGeometryProcessor(std::make_unique<zol::kx::KxSynchronousComplexGeometryProcessor>());
  }
}

// The prism is drawn with and without an opening and the two results are compared point by point
// and face by face. Equal volumes would not be enough, since a mesh of the kernel shape could
// enclose the same space with other faces. The task and the clip function are then asked directly
// for the same cut.
TEST_F(Steps, AnItemWhoseCutTheKernelRefusesIsDrawnAsWithoutOpenings) {
  // A clean prism whose caps are each one face of 2,000 jagged corners: the
  // kernel refuses the cut. Its uncut kernel shape meshed is not what the
  // face set draws.
  std::size_t const corners = 2'000;
  auto const prism = hostile::jaggedPrism(corners);
  auto const slab = testsupport::boxItem({-0.3, -2, -1}, 0.6, 4, 3);
  std::vector<std::string> const refused{std::string(zol::kx::geometrykernel::texts::booleanTooComplex)};

  struct Drawn {
    std::vector<draw::PolygonalFaceSetOpenGL> faceSets;
    std::vector<std::string> reports;
  };
  // Each call has its own host, wrapper and recorder, so the two drawings share no output or
  // reports. The worker is created either way; without the slab its clip list is empty and no cut
  // is asked for.
  auto const drawPrism = [&](bool withOpening) {
    RecordingHost sink;
    KxDrawInterfaceWrapper wrapper(sink);
    KxClip::ClippingItemsWorker openings(wrapper);
    if (withOpening) openings.addClipObject({slab, _3d::Matrix()});
    sink.open.push_back("item");
    zol::assert::ScopedRecorder const reports;
    wrapper.drawConstRepresentationItem(prism, zol::kx::KxDrawParams(wrapper), RecordingHost::SurfaceDrawType::Surface);
    EXPECT_FALSE(wrapper.drawingClippedResult());
    // The face sets are copied out because the host they were drawn into ends with this call.
    Drawn drawn{sink.drawn["item"].faceSets, {}};
    for (auto const& r : reports.reports()) drawn.reports.push_back(r.message);
    return drawn;
  };
  auto const whole = drawPrism(false);
  auto const underOpening = drawPrism(true);
  EXPECT_TRUE(whole.reports.empty());
  // One report for the one drawing: the refusal is told once and no general text about a failed
  // cut is added to it.
  EXPECT_EQ(underOpening.reports, refused);
  // The host receives the face set as given: its points and faces, the caps
  // each one polygon of 2,000 corners.
  ASSERT_EQ(whole.faceSets.size(), 1u);
  ASSERT_EQ(underOpening.faceSets.size(), 1u);
  auto const& given = whole.faceSets[0];
  auto const& drawn = underOpening.faceSets[0];
  // The prism has 2,000 points for each of its two caps, so 4,000 points mean that none were added
  // or merged on the way to the host.
  EXPECT_EQ(given.points.size(), 2 * corners);
  EXPECT_EQ(given.faces.front().outer.size(), corners);
  EXPECT_TRUE(drawn.points == given.points) << "the points as given";
  // Equal counts are required before the comparison below, because that form of std::mismatch
  // reads as many faces from the second list as the first one has.
  ASSERT_EQ(drawn.faces.size(), given.faces.size());
  auto const sameFace = [](auto const& a, auto const& b) { return a.outer == b.outer && a.inners == b.inners; };
  auto const differing = std::mismatch(drawn.faces.begin(), drawn.faces.end(), given.faces.begin(), sameFace).first;
  // When no face differs, std::mismatch returns the end, and its distance from the start equals
  // the face count. On a failure the printed distance is the index of the first differing face.
  EXPECT_EQ(differing - drawn.faces.begin(), std::ssize(drawn.faces)) << "the first face not as given";

  // The processor's task says the item is to be drawn so, and the clipped
  // face sets are none, as for every item drawn whole; the refusal is
  // remembered and said again.
  zol::assert::ScopedRecorder const reports;
  // The same prism and slab go straight to the task, without a wrapper or a host, to show the
  // result that the drawing acts on.
  auto const result =
      zol::kx::KxImplicitClippingTask(zol::kx::KxParams(zol::math::CurveDiscretization(0.01, 8, 64)), prism,
                                      _3d::Matrix(), {{slab, _3d::Matrix()}})
          .process();
  auto const* uncut = dynamic_cast<zol::kx::KxUncutItemResult const*>(result.get());
  // The cast gives null for a result of another type, so this has to hold before the reason is
  // read.
  ASSERT_NE(uncut, nullptr);
  EXPECT_EQ(uncut->reason, zol::kx::KxUncutItemResult::Reason::CutRefused);
  EXPECT_TRUE(KxClip::getClippedItems(prism, _3d::Matrix(), zol::kx::KxParams(zol::math::CurveDiscretization(0.01, 8, 64)),
                                      {{slab, _3d::Matrix()}})
                  .empty());
  std::vector<std::string> messages;
  for (auto const& r : reports.reports()) messages.push_back(r.message);
  // Two copies of the refusal text: one from running the task and one from getClippedItems. Both
  // calls fall under the recorder opened just before them.
  EXPECT_EQ(messages, (std::vector<std::string>(2, refused.front())));
}

namespace {
/// A mapped item whose map holds the items, placed 10 along x.
std::shared_ptr<geo::KxMappedItem> mappedAlongX(std::vector<std::shared_ptr<geo::KxRepresentationItem>> items) {
  auto const content = std::make_shared<rep::KxShapeRepresentation>();
  content->setItems(std::move(items));
  auto const map = std::make_shared<geo::KxRepresentationMap>();
  map->setMappedRepresentation(content);
  // The map's origin is the identity, so the target's local origin alone moves the content. A
  // point (4, 0.15, 1) in the map arrives at (14, 0.15, 1).
  map->setMappingOrigin(geo::KxAxis2Placement(std::make_shared<geo::KxAxis2Placement3D>(_3d::Matrix())));
  auto const target = std::make_shared<geo::KxCartesianTransformationOperator3D>();
  target->setLocalOrigin(std::make_shared<geo::KxCartesianPoint>(_3d::Point{10, 0, 0}));
  auto const mapped = std::make_shared<geo::KxMappedItem>();
  mapped->setMappingSource(map);
  mapped->setMappingTarget(target);
  return mapped;
}
}  // namespace

// A mapped item can hold solids and curves together. The cut must apply to the solid alone, and
// the curve must not get lost when the solid's clipped result is drawn in place of the whole item.
TEST_F(Steps, TheCurvesOfAMappedItemAreDrawnWholeBesideItsCutSolids) {
  // Wall A's body and a line through opening A, mapped 10 along x; the
  // opening is placed there too.
  auto line = std::make_shared<geo::KxPolyline>();
  line->setPoints(std::vector<_3d::Point>{{0, 0.15, 1}, {4, 0.15, 1}}, false);
  auto const mapped = mappedAlongX({Building::bodyItem(*model.wallA), line});

  KxDrawInterfaceWrapper wrapper(host);
  KxClip::ClippingItemsWorker openings(wrapper);
  // Clip objects are placed in the coordinates the item is mapped into, not in those of the map's
  // content. The opening therefore needs the same shift of 10 as the wall it cuts.
  openings.addClipObject({Building::bodyItem(*model.openingA), translation(10, 0, 0)});
  host.open.push_back("item");
  zol::assert::ScopedRecorder const reports;
  wrapper.drawConstRepresentationItem(mapped, zol::kx::KxDrawParams(wrapper), RecordingHost::SurfaceDrawType::Surface);
  auto const& drawn = host.drawn["item"];
  EXPECT_NEAR(enclosedVolume(drawn.faceSets), Building::wallBox.volume() - Building::openingVolumeInWall(), 1e-6);
  // Exactly one line from x = 0 + 10 to x = 4 + 10: it is neither split at the opening nor drawn a
  // second time.
  EXPECT_EQ(drawn.lines, (std::vector<std::vector<_3d::Point>>{{{10, 0.15, 1}, {14, 0.15, 1}}}));
  EXPECT_TRUE(reports.reports().empty());
  EXPECT_TRUE(host.matrix.isIdentity()) << "the transformation is set back";
}

TEST_F(Steps, AMappedItemDrawsAnItemWhoseCutTheKernelRefusesAsWithoutOpeningsBesideTheItemsItCuts) {
  // Wall A's body and a prism capped by faces of 2,000 jagged corners, whose
  // cut the kernel refuses, mapped 10 along x, under opening A and a slab
  // through the prism clear of the wall, placed there too: the wall is cut,
  // and the prism reaches the host as it draws without openings, its faces
  // as given, not its uncut kernel shape meshed (which is slow and looks other).
  auto const prism = hostile::jaggedPrism(2'000);
  auto const slab = testsupport::boxItem({-0.6, -2, -1}, 0.3, 4, 3);
  // The placement becomes the host's matrix before drawing. This lets the bare prism be drawn at
  // the place where the mapped one ends up.
  auto const drawn = [&](std::shared_ptr<geo::KxRepresentationItem const> const& item, _3d::Matrix const& placement,
                         bool withOpenings) {
    RecordingHost sink;
    KxDrawInterfaceWrapper wrapper(sink);
    KxClip::ClippingItemsWorker openings(wrapper);
    if (withOpenings) {
      openings.addClipObject({Building::bodyItem(*model.openingA), translation(10, 0, 0)});
      openings.addClipObject({slab, translation(10, 0, 0)});
    }
    sink.open.push_back("item");
    sink.matrix = placement;
    wrapper.drawConstRepresentationItem(item, zol::kx::KxDrawParams(wrapper), RecordingHost::SurfaceDrawType::Surface);
    return sink.drawn["item"].faceSets;
  };
  // The reference drawing gets its shift of 10 from the host's matrix, the mapped drawing from the
  // mapping. Both end in the same coordinates, so their points can be compared for exact equality.
  auto const given = drawn(prism, translation(10, 0, 0), false);
  ASSERT_EQ(given.size(), 1u);

  // Opened after the reference drawing, so the reports below come from the mapped item alone.
  zol::assert::ScopedRecorder const reports;
  auto faceSets = drawn(mappedAlongX({Building::bodyItem(*model.wallA), prism}), _3d::Matrix(), true);
  std::vector<std::string> messages;
  for (auto const& r : reports.reports()) messages.push_back(r.message);
  // A single refusal, for the prism. The wall's cut succeeds and adds no report.
  EXPECT_EQ(messages, std::vector<std::string>{std::string(zol::kx::geometrykernel::texts::booleanTooComplex)});
  // The wall's cut result may come as more than one face set, so only a lower bound is checked: at
  // least one for the wall and one for the prism.
  ASSERT_GE(faceSets.size(), 2u);
  // The prism is the second item of the map and its face set is expected last. Changing the order
  // of the items means changing this line and the removal below.
  auto const& whole = faceSets.back();
  EXPECT_TRUE(whole.points == given[0].points) << "the points as given";
  auto const sameFace = [](auto const& a, auto const& b) { return a.outer == b.outer && a.inners == b.inners; };
  // Given both ends of both lists, std::equal also fails when the face counts differ, so no
  // separate size check is needed.
  EXPECT_TRUE(std::equal(whole.faces.begin(), whole.faces.end(), given[0].faces.begin(), given[0].faces.end(), sameFace))
      << "the faces as given";
  // Takes the prism out so that the volume covers the wall alone. The reference to the last face
  // set is invalid from here on.
  faceSets.pop_back();
  EXPECT_NEAR(enclosedVolume(faceSets), Building::wallBox.volume() - Building::openingVolumeInWall(), 1e-6);
}

// The drawing without the opening is checked against fixed coordinates, and the one under the
// opening against the first. Lines and texts must be the same in both, while the solid's volume
// shrinks by the opening.
TEST_F(Steps, ThePointsSetsAndTextOfAMappedItemAreDrawnWholeBesideItsCutSolids) {
  namespace gm = zol::kx::resource::geometricmodel;
  // Wall A's body with a point, a set of a point and a line through opening
  // A, and a text, mapped 10 along x.
  auto line = std::make_shared<geo::KxPolyline>();
  line->setPoints(std::vector<_3d::Point>{{0, 0.15, 1}, {4, 0.15, 1}}, false);
  auto const set = std::make_shared<gm::KxGeometricSet>();
  // The select is built from a pointer to the general point or curve type, so the concrete
  // pointers are converted first.
  set->setElements({gm::KxGeometricSetSelect(std::shared_ptr<geo::KxPoint>(
                        std::make_shared<geo::KxCartesianPoint>(_3d::Point{3, 0.15, 2.5}))),
                    gm::KxGeometricSetSelect(std::shared_ptr<geo::KxCurve>(line))});
  auto const text = std::make_shared<zol::kx::resource::presentationdefinition::KxTextLiteral>();
  text->setLiteral("W1");
  text->setPlacement(geo::KxAxis2Placement(std::make_shared<geo::KxAxis2Placement3D>(_3d::Matrix({2, 0, 3}, {1, 0, 0}, {0, 0, 1}))));
  auto const mapped = mappedAlongX({Building::bodyItem(*model.wallA),
                                    std::make_shared<geo::KxCartesianPoint>(_3d::Point{1, 0.15, 2.5}), set, text});

  struct Drawn {
    RecordingHost::Drawn drawn;
    std::vector<std::string> reports;
  };
  auto draw = [&](bool withOpening) {
    RecordingHost sink;
    KxDrawInterfaceWrapper wrapper(sink);
    KxClip::ClippingItemsWorker openings(wrapper);
    if (withOpening) openings.addClipObject({Building::bodyItem(*model.openingA), translation(10, 0, 0)});
    sink.open.push_back("item");
    zol::assert::ScopedRecorder const reports;
    wrapper.drawConstRepresentationItem(mapped, zol::kx::KxDrawParams(wrapper), RecordingHost::SurfaceDrawType::Surface);
    EXPECT_TRUE(sink.matrix.isIdentity()) << "the transformation is set back";
    Drawn drawn{sink.drawn["item"], {}};
    for (auto const& r : reports.reports()) drawn.reports.push_back(r.message);
    return drawn;
  };
  auto const whole = draw(false);
  EXPECT_NEAR(enclosedVolume(whole.drawn.faceSets), Building::wallBox.volume(), 1e-6);
  // A point reaches the host as a line with equal ends: (1, 0.15, 2.5) becomes (11, 0.15, 2.5)
  // twice. The order follows the map's items, with the set's point and line in the order of its
  // elements.
  EXPECT_EQ(whole.drawn.lines, (std::vector<std::vector<_3d::Point>>{
                                   {{11, 0.15, 2.5}, {11, 0.15, 2.5}},
                                   {{13, 0.15, 2.5}, {13, 0.15, 2.5}},
                                   {{10, 0.15, 1}, {14, 0.15, 1}},
                               }));
  // The text stands at its own placement moved by the mapping: (2, 0, 3) becomes (12, 0, 3).
  EXPECT_EQ(whole.drawn.texts, (std::vector<std::pair<std::string, _3d::Point>>{{"W1", {12, 0, 3}}}));
  EXPECT_TRUE(whole.reports.empty());

  auto const underOpening = draw(true);
  EXPECT_NEAR(enclosedVolume(underOpening.drawn.faceSets),
              Building::wallBox.volume() - Building::openingVolumeInWall(), 1e-6);
  EXPECT_EQ(underOpening.drawn.lines, whole.drawn.lines);
  EXPECT_EQ(underOpening.drawn.texts, whole.drawn.texts);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(underOpening.reports.empty()) << underOpening.reports.front();
}

// Wall B is the relating element, wall A the related one and the cable the realizing one. The line
// must be drawn once, under the cable's name but in wall B's placement, and only when the
// parameters have a handle for connection lines.
TEST_F(Steps, ConnectionLinesAreDrawnInTheElementsPlacementAndObject) {
  // The cable's own placement is the identity, so the shifted line expected below can only have
  // got its position from wall B.
  auto const cable = model.product<pe::KxDistributionElement>("cable", nullptr, _3d::Matrix());
  auto connection = model.data->entityAddNew<pe::KxRelConnectsWithRealizingElements>();
  connection->setRelatingElement(model.wallB);
  connection->setRelatedElement(model.wallA);
  connection->setRealizingElements({cable});
  auto line = std::make_shared<geo::KxPolyline>();
  line->setPoints(std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}}, false);
  auto curve = std::make_shared<kx::resource::geometricconstraint::KxConnectionCurveGeometry>();
  curve->setCurveOnRelatingElement(kx::resource::geometricconstraint::KxCurveOrEdgeCurve(std::shared_ptr<geo::KxBoundedCurve>(line)));
  connection->setConnectionGeometry(curve);

  for (bool const withLineObject : {false, true}) {
    RecordingHost lines;
    KxDrawInterfaceWrapper wrapper(lines);
    Handles::Handle lineObject;
    KxGenerateParams params(wrapper, handles, status, *model.data, nullptr, nullptr,
                            withLineObject ? &lineObject : nullptr);
    std::vector<std::string> told;
    // Records every call with the product's name and whether the relation passed is the one built
    // above, so a second call or a wrong relation changes the list.
    params.cableToConnectionLine = [&](auto relation, auto product) {
      told.push_back(*product->Name() + (relation == connection ? " by the connection" : ""));
    };
    zol::assert::ScopedRecorder const reports;
    // Both ends of the connection are generated. If the related wall drew the line too, the
    // callback list and the line count would show two.
    model.wallB->generate(params);
    model.wallA->generate(params);
    // Unlike a direct call to objectConnectionLine with no handle, generating without one is
    // silent: the line is simply left out.
    EXPECT_TRUE(reports.reports().empty()) << withLineObject;
    EXPECT_TRUE(lines.matrix.isIdentity()) << "the transformation is set back";
    if (!withLineObject) {
      EXPECT_TRUE(told.empty());
      EXPECT_TRUE(lines.drawn["cable"].lines.empty());
      continue;
    }
    EXPECT_EQ(told, std::vector<std::string>{"cable by the connection"}) << "only the relating element draws it";
    auto const& drawn = lines.drawn["cable"].lines;
    ASSERT_EQ(drawn.size(), 1u);
    // Wall B stands at (8, 0, 3) turned a quarter: the line runs along y.
    EXPECT_EQ(drawn.front().front(), (_3d::Point{8, 0, 3}));
    // The quarter turn takes the end (1, 0, 0) to (0, 1, 0), and adding wall B's position gives
    // (8, 1, 3).
    EXPECT_EQ(drawn.front().back(), (_3d::Point{8, 1, 3}));
  }
}

// A type is drawn only if type generation is on and its GUID is the chosen one, so one case breaks
// each condition and the third meets both. The map's origin lies at z = 1 and the port at z = 2,
// so the heights tell which placement was applied to which.
TEST_F(Steps, OnlyTheChosenTypeDrawsItsMapsAndThenItsPortsInTheirOwnPlacement) {
  auto const type = model.data->entityAddNew<kx::shared::buildingelements::KxWallType>();
  type->setName(std::string("type"));
  type->setGlobalId(zol::Guid::generate());
  auto const map = model.data->entityAddNew<geo::KxRepresentationMap>();
  map->setMappingOrigin(geo::KxAxis2Placement(std::make_shared<geo::KxAxis2Placement3D>(translation(0, 0, 1))));
  auto const mapped = model.data->entityAddNew<rep::KxShapeRepresentation>();
  mapped->setContextOfItems(model.body);
  mapped->setRepresentationIdentifier(std::string("Body"));
  mapped->setItems({boxSolid(Building::elementBox)});
  map->setMappedRepresentation(mapped);
  type->setRepresentationMaps(std::vector<std::shared_ptr<geo::KxRepresentationMap>>{map});
  auto const port = model.product<kx::shared::buildingserviceelements::KxDistributionPort>("type port", nullptr,
                                                                                           translation(0, 0, 2));
  type->nestConnect(*model.data, port, {});

  struct Case {
    char const* name;
    bool on;
    bool chosen;
  };
  for (auto const& c : {Case{"switched off", false, true}, Case{"another type chosen", true, false},
                        Case{"chosen", true, true}}) {
    RecordingHost types;
    KxDrawInterfaceWrapper wrapper(types);
    KxGenerateParams params(wrapper, handles, status, *model.data, nullptr, nullptr, nullptr);
    params.generateTypeProducts = c.on;
    // A newly generated GUID stands for some other type, one that does not match this type's own.
    params.typeProductGuid = c.chosen ? type->GlobalId() : zol::Guid::generate();
    params.drawPortSymbols = true;
    type->generate(params);
    if (!c.chosen || !c.on) {
      EXPECT_TRUE(types.log.empty()) << c.name;
      continue;
    }
    // The type is stopped before its port is started: the port is an object of its own after the
    // type, not nested inside it.
    EXPECT_EQ(types.log, (std::vector<std::string>{"start type", "stop type", "start type port", "stop type port"}));
    EXPECT_NEAR(enclosedVolume(types.drawn["type"].faceSets), Building::elementBox.volume(), 1e-9);
    EXPECT_NEAR(boundsOf(types.drawn["type"])[2], 1.0, 1e-9) << "the map's origin applies";
    // Applying the port's placement twice would give 4, and carrying the map's shift over to the
    // port would give 3.
    EXPECT_NEAR(boundsOf(types.drawn["type port"])[2], 2.0, 1e-9) << "the port's placement applies once";
  }
}

// The slab has wall A as a part. Skipping the slab must leave no trace of it in the log, while
// wall A and its opening are still generated.
TEST_F(Steps, TheSkipFilterLeavesOutTheProductButNotItsParts) {
  model.aggregate(model.slab, model.wallA);
  KxDrawInterfaceWrapper wrapper(host);
  KxGenerateParams params(wrapper, handles, status, *model.data, nullptr, nullptr, nullptr);
  model.slab->setGlobalId(zol::Guid::generate());
  // The filter returns true for a product to leave out. It is given only the GUID, so the slab
  // must have one of its own for the comparison to single it out.
  params.skipProductFilter = [&](zol::Guid const guid) { return guid == model.slab->GlobalId(); };
  model.slab->generate(params);
  EXPECT_EQ(host.log, (std::vector<std::string>{"start opening A", "stop opening A", "start wall A", "stop wall A"}));
}

// An exception from an item's draw passes through when no openings are involved, unlike the failed
// cuts above that become reports. The wrapper must still bring its depth back to 0, or later
// drawings would count from a wrong level.
TEST_F(Steps, TheWrapperSetsItsDepthBackAndStopsWhatItStarted) {
  struct Throwing : kx::resource::geometricmodel::KxExtrudedAreaSolid {
    void draw(zol::kx::KxDrawParams const&) const override { throw std::runtime_error("no drawing"); }
  };
  {
    KxDrawInterfaceWrapper wrapper(host);
    zol::kx::KxDrawParams const params(wrapper);
    EXPECT_THROW(wrapper.drawConstRepresentationItem(std::make_shared<Throwing>(), params,
                                                     RecordingHost::SurfaceDrawType::Surface),
                 std::runtime_error);
    EXPECT_EQ(wrapper.drawDepth(), 0u);
    zol::generate::GenerateInterface& generation = wrapper;
    // Three objects are started and deliberately not stopped here. Closing them is left to the end
    // of the wrapper's scope.
    for (int i = 0; i < 3; ++i) generation.startObject(nullptr);
  }
  // Objects started with null are logged with an empty name, so their entries are the bare word
  // and a space.
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "stop "), 3) << "the wrapper's end stops all three";
  EXPECT_TRUE(host.open.empty());
}

// Two outcomes without a cut solid are told apart: an item that has no kernel shape is drawn whole
// with a report, while an item that the openings remove entirely gives no faces and no report.
TEST_F(Steps, AnItemWithoutKernelShapeIsDrawnWholeOnceAndOneCutAwayGivesNothing) {
  // A swept disk of radius 0.1 along 4 m, crossed by an opening 1 m wide: the
  // kernel gets no shape of it, so the openings cannot cut it.
  auto directrix = std::make_shared<geo::KxPolyline>();
  directrix->setPoints(std::vector<_3d::Point>{{0, 0.15, 1}, {4, 0.15, 1}}, false);
  auto disk = std::make_shared<kx::resource::geometricmodel::KxSweptDiskSolid>();
  disk->setDirectrix(directrix);
  disk->setRadius(0.1);
  // A box wholly inside opening A's body: the cut leaves nothing of it.
  auto const inside = testsupport::boxSolid({1.2, 0, 1, 0.5, 0.3, 1});
  struct Drawn {
    std::size_t faceSets;
    double volume;
    std::vector<std::string> reports;
  };
  auto draw = [&](std::shared_ptr<geo::KxRepresentationItem> const& item, bool withOpening) {
    RecordingHost sink;
    KxDrawInterfaceWrapper wrapper(sink);
    KxClip::ClippingItemsWorker openings(wrapper);
    if (withOpening) openings.addClipObject({Building::bodyItem(*model.openingA), _3d::Matrix()});
    sink.open.push_back("item");
    zol::assert::ScopedRecorder const reports;
    wrapper.drawConstRepresentationItem(item, zol::kx::KxDrawParams(wrapper), RecordingHost::SurfaceDrawType::Surface);
    Drawn drawn{sink.drawn["item"].faceSets.size(), enclosedVolume(sink.drawn["item"].faceSets), {}};
    for (auto const& r : reports.reports()) drawn.reports.push_back(r.message);
    return drawn;
  };
  auto const whole = draw(disk, false);
  ASSERT_GT(whole.faceSets, 0u);
  // The full cylinder holds pi * 0.1 * 0.1 * 4, about 0.126. A mesh with flat faces inside the
  // round surface encloses a little less, so 90 percent of that, about 0.113, is the lower limit.
  EXPECT_GT(whole.volume, 0.9 * 3.14159 * 0.01 * 4);
  EXPECT_TRUE(whole.reports.empty());

  auto const underOpening = draw(disk, true);
  // A disk drawn once by the failed cut and again as a whole would double the number of face sets.
  EXPECT_EQ(underOpening.faceSets, whole.faceSets) << "drawn once, as without openings";
  EXPECT_NEAR(underOpening.volume, whole.volume, 1e-9);
  // Asking the item for its kernel shape reports on its own; the drawing adds one report.
  ASSERT_FALSE(underOpening.reports.empty());
  EXPECT_EQ(underOpening.reports.back(),
            std::string(zol::kx::reports::generation::drawnWithoutOpeningsText) + "IfcSweptDiskSolid");
  // The count covers the whole list, so the text may not appear among the earlier reports either.
  EXPECT_EQ(std::count(underOpening.reports.begin(), underOpening.reports.end(), underOpening.reports.back()), 1);

  auto const cutAway = draw(inside, true);
  EXPECT_EQ(cutAway.faceSets, 0u);
  EXPECT_TRUE(cutAway.reports.empty()) << "a cut that removes everything is not a missing shape";
}
