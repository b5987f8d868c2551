// Geometry from hostile numbers: NaN, infinities, magnitudes far beyond any
// building, zero and negative sizes, directions that cannot be used and
// indices at the ends of the integer range. Every public geometric operation
// gives a report and no shape, on the calling thread and on the processor's
// workers: no crash, no hang, no kernel exception, no non-finite number.

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_ConstructionError.hxx>
#include <Standard_Failure.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "HostileGeometry.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace {

using namespace hostile;
using zol::assert::ScopedRecorder;
using zol::kx::KxComplexGeometryProcessorInterface;
using zol::kx::KxComplexGeometryProcessorQueueContext;
using zol::kx::KxDrawParams;
using zol::kx::KxExplicitGeometryTask;
using zol::kx::KxImplicitClippingTask;
using zol::kx::KxParams;
using zol::kx::KxPolygonalFaceSetResult;
using zol::kx::KxSynchronousComplexGeometryProcessor;
using zol::kx::KxThreadedComplexGeometryProcessor;
using zol::kx::setCurrentComplexGeometryProcessor;
using Priority = KxComplexGeometryProcessorInterface::Priority;

// These two are namespace-scope constants so that the captureless lambdas below can use notANumber
// without capturing it.
double const notANumber = std::numeric_limits<double>::quiet_NaN();
double const infinity = std::numeric_limits<double>::infinity();

// Both statics are built on the first call and live until the program ends, so the returned
// reference stays valid for calls on other threads and for tasks still queued. The discretization
// is declared first because the geometry parameters are constructed from it.
KxParams const& params() {
  static zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  static KxParams const geometry(discretization);
  return geometry;
}

/// One hostile input: what it is and where in an extrusion its number goes.
struct HostileCase {
  // Goes into the failure label after the profile kind, as in "circle, depth NaN".
  std::string what;
  // Changes a default-constructed ExtrusionNumbers in place. Whatever it leaves alone keeps its
  // usable default, so a refusal can be put down to the number it set.
  std::function<void(ExtrusionNumbers&)> apply;
};

// Crosses six values with five places in the extrusion, which gives 30 cases, and adds seven
// single ones, 37 in all. The list is built anew on each call and does not depend on the profile
// kind.
std::vector<HostileCase> hostileExtrusionCases() {
  std::vector<HostileCase> cases;
  struct Named {
    char const* name;
    double value;
  };
  // NaN fails every ordered comparison, the infinities pass one-sided ones, and 1e200 and DBL_MAX
  // are finite but overflow once squared. A range check has to stand up to all of these, and -1e12
  // adds a large but ordinary negative number.
  for (Named const& named : {Named{"NaN", notANumber}, Named{"+inf", infinity}, Named{"-inf", -infinity},
                             Named{"1e200", 1e200}, Named{"-1e12", -1e12}, Named{"DBL_MAX", DBL_MAX}}) {
    std::string const v(named.name);
    // The lambdas are called long after this loop has ended, so they capture a copy of the number.
    // A reference to `named` would dangle by then.
    double const value = named.value;
    cases.push_back({"size " + v, [value](ExtrusionNumbers& n) { n.profile.size = value; }});
    cases.push_back({"profile x " + v, [value](ExtrusionNumbers& n) { n.profile.x = value; }});
    cases.push_back({"depth " + v, [value](ExtrusionNumbers& n) { n.depth = value; }});
    // The z component keeps its default of 1, so a huge x gives a direction such as (1e200, 0, 1),
    // which lies almost in the profile plane, and not only an overlong one.
    cases.push_back({"direction x " + v, [value](ExtrusionNumbers& n) { n.direction.x = value; }});
    cases.push_back({"position z " + v, [value](ExtrusionNumbers& n) { n.origin.z = value; }});
  }
  // The reported ones: a circle far out, a flat solid, the unusable directions.
  cases.push_back({"profile at (1e200, 3)", [](ExtrusionNumbers& n) { n.profile.x = 1e200, n.profile.y = 3; }});
  cases.push_back({"profile at 1e50", [](ExtrusionNumbers& n) { n.profile.x = 1e50; }});
  cases.push_back({"direction (NaN, 0, 1)", [](ExtrusionNumbers& n) { n.direction = {notANumber, 0, 1}; }});
  // The profile lies in the xy plane of the position, so a direction with z = 0 sweeps it within
  // its own plane and encloses no volume.
  cases.push_back({"direction in the profile plane", [](ExtrusionNumbers& n) { n.direction = {1, 0, 0}; }});
  cases.push_back({"zero direction", [](ExtrusionNumbers& n) { n.direction = {0, 0, 0}; }});
  cases.push_back({"zero depth", [](ExtrusionNumbers& n) { n.depth = 0; }});
  // The only finite, moderate number among the depths: it is refused for its sign, not for its
  // magnitude.
  cases.push_back({"negative depth", [](ExtrusionNumbers& n) { n.depth = -2; }});
  return cases;
}

/// Sizes that the parameterised profiles refuse by their schema types.
std::vector<HostileCase> nonPositiveSizeCases() {
  // The denormal case is the smallest positive double. Halved for the rectangle's second side or
  // divided by ten for the I-shape's thicknesses it rounds to exactly 0, while the circle takes it
  // undivided as its radius and is expected to be refused all the same.
  return {{"zero size", [](ExtrusionNumbers& n) { n.profile.size = 0; }},
          {"negative size", [](ExtrusionNumbers& n) { n.profile.size = -1; }},
          {"denormal size", [](ExtrusionNumbers& n) { n.profile.size = 4.9e-324; }}};
}

// Compares the whole text, so a reworded message fails the tests that ask for it. Other reports
// may stand before or after the one looked for.
bool hasReport(ScopedRecorder const& recorder, std::string const& message) {
  for (auto const& report : recorder.reports())
    if (report.message == message) return true;
  return false;
}

/// Every public operation of the solid on the calling thread: no shape, no
/// box, no volume or area, nothing drawn, no non-finite number, at least one
/// report; none of them throws.
void expectRefused(gm::KxExtrudedAreaSolid const& solid, std::string const& label) {
  // One recorder spans all the operations, so the last check asks for one report from the whole
  // sequence and not one from each operation.
  ScopedRecorder recorder;
  std::vector<TopoDS_Shape> shapes;
  // A failing ASSERT returns from this helper only, so the caller's loop goes on with its next
  // case; that also requires the helper to return void. The result is declared outside the macro
  // because the later checks need it.
  ASSERT_NO_THROW(shapes = solid.ocRepresentation(params())) << label;
  // Either an empty list or a list of null shapes counts as no shape here.
  for (auto const& shape : shapes) EXPECT_TRUE(shape.IsNull()) << label;
  std::optional<_3d::Extent> box;
  ASSERT_NO_THROW(box = solid.boundingBox(params())) << label;
  EXPECT_FALSE(box) << label;
  std::optional<double> volume, area;
  ASSERT_NO_THROW(volume = solid.getVolume(params())) << label;
  ASSERT_NO_THROW(area = solid.getNetArea(params())) << label;
  EXPECT_FALSE(volume) << label;
  EXPECT_FALSE(area) << label;
  testsupport::RecordingSink sink;
  ASSERT_NO_THROW(solid.draw(KxDrawParams(sink))) << label;
  EXPECT_TRUE(sink.polygonSets.empty() && sink.triangleSets.empty() && sink.polygons.empty()) << label;
  EXPECT_FALSE(recorder.reports().empty()) << label;
}

}  // namespace

// --- The one check before the kernel ----------------------------------------------------------

TEST(HostileGeometry, ExtrusionsOfHostileNumbersGiveReportsAndNoShapeForEveryProfileKind) {
  // Runs 4 kinds times 37 cases, 148 extrusions, each through the five operations of
  // expectRefused.
  for (ProfileKind kind : profileKinds) {
    for (auto const& [what, apply] : hostileExtrusionCases()) {
      // Made afresh in each round, so that a number set by one case cannot leak into the next.
      ExtrusionNumbers numbers;
      apply(numbers);
      expectRefused(*makeExtrusion(kind, numbers), std::string(nameOf(kind)) + ", " + what);
    }
  }
}

TEST(HostileGeometry, ParameterisedProfilesRefuseSizesTheirTypesForbid) {
  // The arbitrary closed kind is left out on purpose: its size only places the corners of a
  // polyline. A size of -1 gives the corners (0, 0), (-1, 0), (-1, -0.5) and (0, -0.5), an
  // ordinary rectangle on the other side of the origin.
  for (ProfileKind kind : {ProfileKind::Rectangle, ProfileKind::Circle, ProfileKind::IShape}) {
    for (auto const& [what, apply] : nonPositiveSizeCases()) {
      ExtrusionNumbers numbers;
      apply(numbers);
      auto const solid = makeExtrusion(kind, numbers);
      std::string const label = std::string(nameOf(kind)) + ", " + what;
      expectRefused(*solid, label);
      // A new recorder, since the one in expectRefused ended with that call. Its first report is
      // therefore the one that planarBox makes.
      ScopedRecorder recorder;
      // Asks the profile itself, without the solid around it, to show that the size rule is
      // reported at that level too.
      EXPECT_FALSE(solid->SweptArea()->planarBox(params())) << label;
      // at(0) throws when nothing was reported, which fails the test, where [0] would read past
      // the end of the vector.
      EXPECT_EQ(recorder.reports().at(0).message,
                "By definition of IfcPositiveLengthMeasure, every length and radius of the profile must be strictly "
                "positive; the item is left out")
          << label;
    }
  }
}

TEST(HostileGeometry, DegenerateOutlinesGiveNoShapeAndOnlyFiniteNumbers) {
  // A polyline of equal (or all but equal) points has no positive-length
  // rule to break; the kernel fails on it, and that failure stays inside.
  for (double size : {0.0, 4.9e-324, 1e-300}) {
    // Only the size changes. At 4.9e-324 half the size rounds to 0 and the four corners fall onto
    // two points; at 1e-300 they are four different points that are merely far closer together
    // than any modelling tolerance.
    ExtrusionNumbers numbers;
    numbers.profile.size = size;
    auto const solid = makeExtrusion(ProfileKind::ArbitraryClosed, numbers);
    std::string const label = "arbitrary closed of size " + std::to_string(size);
    ScopedRecorder recorder;
    std::vector<TopoDS_Shape> shapes;
    ASSERT_NO_THROW(shapes = solid->ocRepresentation(params())) << label;
    std::optional<double> volume;
    ASSERT_NO_THROW(volume = solid->getVolume(params())) << label;
    // Looser than expectRefused: a volume may be missing or be practically zero, and no report is
    // asked for. Since NaN compares false with everything, a NaN volume fails here too.
    EXPECT_TRUE(!volume || std::abs(*volume) < 1e-9) << label;
    std::optional<_3d::Extent> box;
    ASSERT_NO_THROW(box = solid->boundingBox(params())) << label;
    EXPECT_TRUE(finite(box)) << label;
    testsupport::RecordingSink sink;
    ASSERT_NO_THROW(solid->draw(KxDrawParams(sink))) << label;
    // Something may be drawn for such an outline, as long as its points are finite.
    for (auto const& set : sink.polygonSets) EXPECT_TRUE(finite(set.points)) << label;
  }
}

// The counterpart of the refusals above, which a check that turned everything away would also
// pass.
TEST(HostileGeometry, AGoodExtrusionStillGivesItsSolid) {
  for (ProfileKind kind : profileKinds) {
    // The empty braces mean the default numbers: size 2, depth 3, straight up from the origin. For
    // the rectangle that is 2 x 1 x 3.
    auto const solid = makeExtrusion(kind, {});
    auto const volume = solid->getVolume(params());
    ASSERT_TRUE(volume) << nameOf(kind);
    EXPECT_GT(*volume, 0.0) << nameOf(kind);
    ASSERT_TRUE(solid->boundingBox(params())) << nameOf(kind);
  }
  // Georeferenced coordinates stay within range.
  ExtrusionNumbers far;
  // Both the profile's own position and the solid's are moved, so the distances add up in x: 4.5e6
  // + 3.2e5 = 4.82e6. The volume must still come out as 6 to within 1e-3, which shows that the
  // offsets cost no noticeable precision.
  far.profile.x = 4.5e6;
  far.origin = {3.2e5, 5.6e6, 120};
  auto const volume = makeExtrusion(ProfileKind::Rectangle, far)->getVolume(params());
  ASSERT_TRUE(volume);
  EXPECT_NEAR(*volume, 2.0 * 1.0 * 3.0, 1e-3);
}

// --- Exceptions the kernel and the operations raise -------------------------------------------

TEST(HostileGeometry, ACircleProfileStillRaisesTheKernelErrorForANegativeRadiusButItsExtrusionDoesNot) {
  // Calls the profile directly, where the kernel's exception reaches the caller. The extrusion at
  // the end of the test takes the same radius and has to turn it into a report.
  auto const circle = std::make_shared<prof::KxCircleProfileDef>();
  circle->setRadius(-5);
  try {
    circle->ocProfile(params());
    ADD_FAILURE() << "no kernel error";
  } catch (Standard_Failure const& failure) {
    // Looks for a part of the text only, because the rest of the message belongs to the kernel.
    EXPECT_NE(std::string(failure.GetMessageString()).find("radius should be positive number"), std::string::npos);
  }
  ExtrusionNumbers numbers;
  numbers.profile.size = -5;
  expectRefused(*makeExtrusion(ProfileKind::Circle, numbers), "negative radius");
}

TEST(HostileGeometry, AnUnknownBooleanOperatorStillThrowsButDrawingReportsItAndDrawsTheRest) {
  auto const result = difference(makeExtrusion(ProfileKind::Rectangle, {}), makeExtrusion(ProfileKind::Circle, {}));
  // Replaces the DIFFERENCE set by difference() with a value that names no operator. Both operands
  // are good, so the operator is the only thing that can fail.
  result->setOperator(static_cast<gm::KxBooleanOperator::Enum>(17));
  EXPECT_THROW(result->ocRepresentation(params()), std::runtime_error);

  // The sink and the recorder are read right after draw returns, so the processor in use has to do
  // its work on the calling thread.
  setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  auto representation = std::make_shared<zol::kx::resource::representation::KxShapeRepresentation>();
  // The failing item comes first: the good one is reached only if the loop over the items goes on
  // after the exception.
  representation->setItems({result, makeExtrusion(ProfileKind::Rectangle, {})});
  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  ASSERT_NO_THROW(representation->draw(KxDrawParams(sink)));
  // The current processor is shared state, so it is put back to none before the next test runs.
  setCurrentComplexGeometryProcessor(nullptr);
  EXPECT_FALSE(sink.polygonSets.empty() && sink.triangleSets.empty()) << "the other item is drawn";
  EXPECT_TRUE(hasReport(recorder,
                        "An exception stopped the drawing of an item: Assertion failed in "
                        "KxBooleanResult::ocRepresentation: unknown boolean operator"));
}

namespace {
/// An item whose drawing meets a kernel failure or a placement the kernel
/// cannot take.
class ThrowingItem : public testsupport::TestShapeItem {
 public:
  explicit ThrowingItem(bool kernel) : m_kernel(kernel) {}
  void draw(KxDrawParams const&) const override {
    // The two throws stand for two families of exceptions, Standard_Failure from the kernel and
    // std::exception from ordinary code. Handling only one of them would let the other end the
    // drawing of the whole representation.
    if (m_kernel) throw Standard_ConstructionError("kernel refused");
    throw std::invalid_argument("mirrored placement");
  }

 private:
  bool m_kernel;
};
}  // namespace

TEST(HostileGeometry, ARepresentationLeavesOutAnItemWhoseDrawingFailsAndDrawsTheOthers) {
  struct Case {
    bool kernel;
    char const* message;
  };
  for (auto const& [kernel, message] :
       {Case{true, "An exception stopped the drawing of an item: kernel refused"},
        Case{false, "An exception stopped the drawing of an item: mirrored placement"}}) {
    auto representation = std::make_shared<zol::kx::resource::representation::KxShapeRepresentation>();
    // The throwing item stands first, so the second item's polyline shows that drawing went on
    // past it.
    representation->setItems({std::make_shared<ThrowingItem>(kernel), std::make_shared<testsupport::TestShapeItem>()});
    testsupport::RecordingSink sink;
    ScopedRecorder recorder;
    ASSERT_NO_THROW(representation->draw(KxDrawParams(sink)));
    // The single polyline comes from the plain TestShapeItem; ThrowingItem overrides draw and
    // throws before drawing anything.
    EXPECT_EQ(sink.polylines.size(), 1u) << message;
    // Exactly one report per failing item. As an ASSERT it also guards the two accesses to element
    // 0 that follow.
    ASSERT_EQ(recorder.reports().size(), 1u) << message;
    EXPECT_EQ(recorder.reports()[0].message, message);
    // The report names KxRepresentation, although draw is called on a KxShapeRepresentation.
    EXPECT_EQ(recorder.reports()[0].function, "zol::kx::resource::representation::KxRepresentation::draw");
  }
}

// --- Booleans: a failing operand is passed over ------------------------------------------------

TEST(HostileGeometry, AHostileOpeningIsSkippedWithAReportAndTheBaseKeepsItsVolume) {
  auto const base = makeExtrusion(ProfileKind::Rectangle, {});
  // The reference for every round: the default rectangle gives 2 x 1 x 3 = 6.
  double const baseVolume = *base->getVolume(params());
  for (ProfileKind kind : profileKinds) {
    for (auto const& [what, apply] : hostileExtrusionCases()) {
      ExtrusionNumbers numbers;
      apply(numbers);
      std::string const label = std::string(nameOf(kind)) + ", " + what;
      // The same base object serves all 148 differences, so a failed cut must not alter it either.
      auto const result = difference(base, makeExtrusion(kind, numbers));
      ScopedRecorder recorder;
      std::optional<double> volume;
      ASSERT_NO_THROW(volume = result->getVolume(params())) << label;
      ASSERT_TRUE(volume) << label;
      // With usable numbers the opening would overlap the base and take a visible part of it. A
      // volume equal to within 1e-6 therefore means that no cut took place.
      EXPECT_NEAR(*volume, baseVolume, 1e-6) << label;
      // finite() also accepts a missing box; what it rules out is a box with a NaN or infinite
      // corner.
      EXPECT_TRUE(finite(result->boundingBox(params()))) << label;
      EXPECT_FALSE(recorder.reports().empty()) << label;
    }
  }
}

TEST(HostileGeometry, AHostileBaseGivesNoShapeAlsoWhenDrawnThroughTheProcessor) {
  setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  for (auto const& [what, apply] : hostileExtrusionCases()) {
    ExtrusionNumbers numbers;
    apply(numbers);
    // The roles are the reverse of the previous test. A second operand that fails can be passed
    // over, but without a first operand there is nothing left to keep, so the whole result is
    // empty.
    auto const result =
        difference(makeExtrusion(ProfileKind::Circle, numbers), makeExtrusion(ProfileKind::Rectangle, {}));
    ScopedRecorder recorder;
    std::vector<TopoDS_Shape> shapes;
    ASSERT_NO_THROW(shapes = result->ocRepresentation(params())) << what;
    // Stricter than expectRefused: the list itself must be empty, not merely hold null shapes.
    EXPECT_TRUE(shapes.empty()) << what;
    testsupport::RecordingSink sink;
    ASSERT_NO_THROW(result->draw(KxDrawParams(sink))) << what;
    EXPECT_TRUE(sink.polygonSets.empty()) << what;
    EXPECT_FALSE(recorder.reports().empty()) << what;
  }
  setCurrentComplexGeometryProcessor(nullptr);
}

// --- Booleans too large for the kernel ----------------------------------------------------------

TEST(HostileGeometry, ADifferenceTooLargeForTheKernelIsRefusedAndKeepsItsFirstSolid) {
  // As the fuzzer found it: the kernel spun for minutes in steps it cannot be
  // stopped in, then answered nothing. Beside it, cuts of the same kind of
  // solids that are large or far out but within what the kernel resolves.
  ExtrusionNumbers thin;
  // The kind is Circle for these two, so the first number is a radius: 1e6 here and 1e9 for the
  // other solid, both with a depth of 1e9.
  thin.profile = {1e6, 12.8, -11.2};
  thin.depth = 1e9;
  thin.direction = {-10.2, 0, 1e9};
  thin.origin = {12.8, 12.8, 12.8};
  ExtrusionNumbers wide;
  wide.profile = {1e9, -11.6, 1e9};
  wide.depth = 1e9;
  wide.direction = {10, 12.8, 12.8};
  wide.origin = {12.8, 12.8, 12.8};
  double const pi = std::numbers::pi;
  // Volumes of the oblique extrusions: the profile's area times the depth's
  // height over the profile.
  double const thinVolume = pi * 1e12 * 1e9 * (1e9 / std::hypot(10.2, 1e9));
  // Depth is measured along the direction, so the height is depth times the cosine of the tilt.
  // Here that is 12.8 / 20.68, about 0.62, which gives roughly 1.94e27; the thin solid is almost
  // upright and its factor is practically 1.
  double const wideVolume = pi * 1e18 * 1e9 * (12.8 / std::sqrt(10 * 10 + 2 * 12.8 * 12.8));

  // A 4 x 2 x 3 block with a 1 x 0.5 opening through it, far from the origin
  // as georeferenced coordinates put it.
  auto const block = [](_3d::Point origin, double size, double depth) {
    ExtrusionNumbers n;
    n.profile = {size, 0, 0};
    n.depth = depth;
    n.origin = origin;
    return n;
  };
  _3d::Point const far{3.2e8, 5.6e8, 1.2e5};
  // A site 10 km across in millimetres, a quarter of it cut away.
  _3d::Point const site{0, 0, 0};

  struct Case {
    char const* name;
    ProfileKind kind;
    ExtrusionNumbers first, second;
    // What must remain: the first solid's full volume when the cut is refused, otherwise the
    // volume after the cut.
    double volume;
    bool refused;
  };
  // Both openings that are really cut start below their block and end above it, so that no faces
  // coincide. The first runs from 1 below to 1 above a block 3 high and leaves 24 - 1.5 = 22.5;
  // the site keeps 5e16 - 1.25e16 = 3.75e16.
  Case const cases[] = {
      {"the fuzzer's finding", ProfileKind::Circle, thin, wide, thinVolume, true},
      {"the finding, operands swapped", ProfileKind::Circle, wide, thin, wideVolume, true},
      {"a block with an opening at georeferenced coordinates", ProfileKind::Rectangle, block(far, 4, 3),
       block({far.x, far.y, far.z - 1}, 1, 5), 4 * 2 * 3 - 1 * 0.5 * 3, false},
      {"a site 10 km across in millimetres", ProfileKind::Rectangle, block(site, 1e7, 1e3),
       block({0, 0, -1e3}, 5e6, 3e3), 1e7 * 5e6 * 1e3 - 5e6 * 2.5e6 * 1e3, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const result = difference(makeExtrusion(c.kind, c.first), makeExtrusion(c.kind, c.second));
    ScopedRecorder recorder;
    std::optional<double> volume;
    ASSERT_NO_THROW(volume = result->getVolume(params()));
    ASSERT_TRUE(volume);
    // The tolerance is relative because the volumes range from 22.5 to about 1.9e27. For the small
    // block it is 0.0225, far below the 1.5 that the opening removes, so a skipped cut would show.
    EXPECT_NEAR(*volume, c.volume, c.volume * 1e-3);
    // Checks both directions: the report must come for the refused pairs and must not come for the
    // cuts that are carried out.
    EXPECT_EQ(hasReport(recorder, std::string(zol::kx::geometrykernel::texts::booleanOperandTooLarge)), c.refused);
  }
}

// --- Operands the kernel cannot finish -----------------------------------------------------------

TEST(HostileGeometry, ASoupOfTrianglesIsRefusedPromptlyAndDrawnUncut) {
  // 20,000 triangles strewn at random across a wall 4 x 0.3 x 3, as a body
  // clipped by one opening and as the first operand of a difference: the
  // kernel would run for many minutes and gigabytes, past any budget. The
  // cut is refused before it starts and the soup is drawn whole.
  std::mt19937 random(4031);
  // The generator has a fixed seed, so repeated runs of one build test the same soup.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Triple> points;
  std::vector<std::array<std::int64_t, 3>> triangles;
  double area = 0.0;
  for (std::int64_t t = 0; t < 20'000; ++t) {
    for (int k = 0; k < 3; ++k) points.push_back({4 * unit(random), 0.3 * unit(random), 3 * unit(random)});
    // These references hold only until the next push_back, which may move the vector's storage;
    // they are used up within the same round.
    auto const& a = points[points.size() - 3];
    auto const& b = points[points.size() - 2];
    auto const& c = points[points.size() - 1];
    area += 0.5 * (b - a).cross(c - a).length();
    // Indices are 1-based and no two triangles share a point: t = 0 gives 1, 2, 3 and the last one
    // 59,998 to 60,000.
    triangles.push_back({3 * t + 1, 3 * t + 2, 3 * t + 3});
  }
  std::shared_ptr<gm::KxTessellatedFaceSet> const soup = triangulatedFaceSet(points, triangles, std::nullopt);
  ExtrusionNumbers numbers;
  numbers.profile = {1.0, 2.0, 0.15};  // 1 x 0.5 across the wall's thickness
  numbers.depth = 1.2;
  // With x = 2 and y = 0.15 as its centre the opening spans x from 1.5 to 2.5, y from -0.1 to 0.4
  // and z from 0.8 to 2.0. It passes right through the 0.3 thick wall and meets many of the
  // triangles.
  numbers.origin = {0, 0, 0.8};
  std::shared_ptr<gm::KxSolidModel> const opening = makeExtrusion(ProfileKind::Rectangle, numbers);
  auto const facesOf = [](std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> const& sets) {
    std::size_t faces = 0;
    for (auto const& set : sets) faces += set.faces.size();
    return faces;
  };
  // Checks the setup before the cuts: nearly all triangles must arrive in the kernel's shape, or
  // the refusals below could come from a soup that was never converted.
  std::size_t const whole =
      facesOf(gm::KxPolygonalFaceSet::getFaceSetsFromShapes(soup->ocRepresentation(params()), params().curveDiscretization()));
  ASSERT_GT(whole, 19'000u);

  setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  {
    SCOPED_TRACE("clipped by an opening");
    ScopedRecorder recorder;
    // The task is run directly and not through the processor, so that the kind of result it
    // returns can be examined.
    KxImplicitClippingTask const task(params(), soup, _3d::Matrix::identity(), {{opening, _3d::Matrix::identity()}});
    std::unique_ptr<zol::kx::KxComplexGeometryTaskResult> result;
    ASSERT_NO_THROW(result = task.process());
    // The soup is to be drawn as without openings, not meshed uncut.
    auto const* uncut = dynamic_cast<zol::kx::KxUncutItemResult const*>(result.get());
    // The cast gives null for a missing result as well as for one of another type, so this one
    // check covers both.
    ASSERT_NE(uncut, nullptr);
    EXPECT_EQ(uncut->reason, zol::kx::KxUncutItemResult::Reason::CutRefused);
    EXPECT_TRUE(hasReport(recorder, std::string(zol::kx::geometrykernel::texts::booleanTooComplex)));
  }
  {
    SCOPED_TRACE("the first operand of a difference");
    auto const result = differenceOfOperands(gm::KxBooleanOperand(soup), gm::KxBooleanOperand(opening));
    ScopedRecorder recorder;
    std::optional<double> netArea;
    ASSERT_NO_THROW(netArea = result->getNetArea(params()));
    ASSERT_TRUE(netArea);
    // An average triangle holds 1/20,000 of the area, a share of 5e-5, so a tolerance of 1e-9
    // notices even a single lost one.
    EXPECT_NEAR(*netArea, area, area * 1e-9) << "the soup's whole area";
    testsupport::RecordingSink sink;
    ASSERT_NO_THROW(result->draw(KxDrawParams(sink)));
    // Drawn as the soup draws itself, its triangles as given, not its uncut
    // kernel shape meshed.
    EXPECT_TRUE(sink.polygonSets.empty());
    ASSERT_EQ(sink.triangleSets.size(), 1u);
    // As many triangles as were put in, so none was cut, dropped or split.
    EXPECT_EQ(sink.triangleSets[0].triangles.size(), triangles.size());
    EXPECT_TRUE(hasReport(recorder, std::string(zol::kx::geometrykernel::texts::booleanTooComplex)));
  }
  setCurrentComplexGeometryProcessor(nullptr);
}

// --- On the processor's workers ----------------------------------------------------------------

TEST(HostileGeometry, WorkersReturnFromHostileItemsAndOpeningsAndTheProcessorCanBeReplaced) {
  auto processor = std::make_unique<KxThreadedComplexGeometryProcessor>([] { return 4u; });
  // Ownership passes to setCurrentComplexGeometryProcessor in the next statement. This plain
  // pointer is kept for queueing tasks and must not be used once the processor is replaced.
  auto* const workers = processor.get();
  setCurrentComplexGeometryProcessor(std::move(processor));
  KxComplexGeometryProcessorQueueContext const context;
  // Declared before any task is queued and read only after the processor is gone, so it covers
  // everything the workers report.
  ScopedRecorder recorder;
  auto const wall = makeExtrusion(ProfileKind::Rectangle, {});
  std::vector<zol::kx::KxComplexGeometryTaskFuture> items, clipped;
  for (auto const& [what, apply] : hostileExtrusionCases()) {
    ExtrusionNumbers numbers;
    apply(numbers);
    auto const hostile = makeExtrusion(ProfileKind::Circle, numbers);
    // Each solid goes to the workers twice, once as an item of its own at high priority and once
    // as an opening in the wall at low priority, 74 tasks in all. The futures are collected first
    // and awaited later, so that many tasks are under way together.
    items.push_back(
        workers->processAsync(std::make_unique<KxExplicitGeometryTask>(params(), hostile), context, Priority::High));
    std::vector<KxImplicitClippingTask::ClipObject> const openings{{hostile, _3d::Matrix::identity()}};
    clipped.push_back(workers->processAsync(
        std::make_unique<KxImplicitClippingTask>(params(), wall, _3d::Matrix::identity(), openings), context,
        Priority::Low));
  }
  for (auto& future : items) {
    std::unique_ptr<zol::kx::KxComplexGeometryTaskResult> result;
    ASSERT_NO_THROW(result = future.get());
    // A result of another type is accepted here; only if face sets come back must they be empty.
    if (auto const* faceSets = dynamic_cast<KxPolygonalFaceSetResult const*>(result.get()))
      EXPECT_TRUE(faceSets->faceSets.empty());
  }
  for (auto& future : clipped) {
    std::unique_ptr<zol::kx::KxComplexGeometryTaskResult> result;
    ASSERT_NO_THROW(result = future.get());
    auto const* faceSets = dynamic_cast<KxPolygonalFaceSetResult const*>(result.get());
    // Unlike the items above, a clipped wall must come back as face sets, since only its opening
    // was unusable.
    ASSERT_NE(faceSets, nullptr) << "the wall is kept, uncut";
    ASSERT_FALSE(faceSets->faceSets.empty());
    for (auto const& set : faceSets->faceSets) EXPECT_TRUE(finite(set.points));
  }
  // Replacing the processor waits for its workers, which are all free again.
  setCurrentComplexGeometryProcessor(nullptr);
  // Checked last, when no worker can still be adding reports.
  EXPECT_FALSE(recorder.reports().empty());
}

// --- Meshing time does not depend on the unit --------------------------------------------------

TEST(HostileGeometry, MeshingACurvedSolidGivesTheSameTrianglesAtEveryScale) {
  auto triangles = [](double scale, _3d::Vector direction) {
    ExtrusionNumbers numbers;
    // Radius and offsets grow together with the depth, so the solids are similar to each other and
    // differ only in their unit.
    numbers.profile = {scale, scale, scale};
    numbers.depth = 3 * scale;
    numbers.direction = direction;
    auto const shapes = makeExtrusion(ProfileKind::Circle, numbers)->ocRepresentation(params());
    std::size_t count = 0;
    // Counts the triangles each face would split into: a polygon of n corners makes n - 2, so a
    // quadrilateral counts 2. Faces with fewer than three corners count 0, which also keeps the
    // unsigned subtraction from wrapping around.
    for (auto const& set : gm::KxPolygonalFaceSet::getFaceSetsFromShapes(shapes, params().curveDiscretization()))
      for (auto const& face : set.faces) count += face.outer.size() < 3 ? 0 : face.outer.size() - 2;
    return static_cast<double>(count);
  };
  // Upright, and oblique as the fuzzer found it: a radius of 1e6 along
  // (1, 1, 1) took seconds when the mesh followed a fixed tolerance.
  for (_3d::Vector const direction : {_3d::Vector{0, 0, 1}, _3d::Vector{1, 1, 1}}) {
    // The count at 1e5 is the reference. The fixed limit of 5000 is needed beside the comparisons,
    // which a mesh equally dense at every scale would pass; those allow a deviation of 5 percent.
    double const small = triangles(1e5, direction);
    EXPECT_GT(small, 0.0);
    EXPECT_LT(small, 5000.0);
    // The same solid in a unit ten and a thousand times larger.
    EXPECT_NEAR(triangles(1e6, direction), small, small / 20);
    EXPECT_NEAR(triangles(1e8, direction), small, small / 20);
  }
}

// --- Face sets -----------------------------------------------------------------------------------

TEST(HostileGeometry, FaceSetsOfHostileCoordinatesDrawNothingAndGiveNoBox) {
  for (double value : {notANumber, infinity, -infinity, 1e200, DBL_MAX}) {
    // Only the z of the third corner is bad. The quadrilateral uses it, and so do both triangles,
    // so neither set has a face left that could be drawn.
    std::vector<Triple> const points{{0, 0, 0}, {1, 0, 0}, {1, 1, value}, {0, 1, 0}};
    std::string const label = std::to_string(value);
    ScopedRecorder recorder;
    auto const polygons = polygonalFaceSet(points, {{1, 2, 3, 4}}, std::nullopt);
    auto const triangles = triangulatedFaceSet(points, {{1, 2, 3}, {1, 3, 4}}, std::nullopt);
    testsupport::RecordingSink sink;
    ASSERT_NO_THROW(polygons->draw(KxDrawParams(sink))) << label;
    ASSERT_NO_THROW(triangles->draw(KxDrawParams(sink))) << label;
    EXPECT_TRUE(sink.polygonSets.empty() && sink.triangleSets.empty()) << label;
    EXPECT_FALSE(polygons->boundingBox(params())) << label;
    EXPECT_FALSE(triangles->boundingBox(params())) << label;
    std::vector<TopoDS_Shape> shapes;
    ASSERT_NO_THROW(shapes = polygons->ocRepresentation(params())) << label;
    EXPECT_TRUE(shapes.empty()) << label;
    EXPECT_FALSE(recorder.reports().empty()) << label;
  }
}

// Indices are 1-based, and subtracting 1 from the lowest 64-bit value overflows, which is
// undefined for signed integers. The range has to be checked before any such arithmetic.
TEST(HostileGeometry, IndicesAtTheEndsOfTheIntegerRangeAreReportedWithoutOverflow) {
  std::int64_t const lowest = std::numeric_limits<std::int64_t>::min();
  std::int64_t const highest = std::numeric_limits<std::int64_t>::max();
  std::vector<Triple> const points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  struct Case {
    char const* what;
    // Must hold three indices, because the triangulated set below is built from face[0] to
    // face[2].
    std::vector<std::int64_t> face;
    // When given, a face's index selects an entry of this list and that entry selects the point.
    // With {1, 2, highest} the face's index 3 is valid and only the entry it leads to is not; in
    // the last case the lookup in this list already fails.
    std::optional<std::vector<std::int64_t>> pnIndex;
  };
  for (auto const& [what, face, pnIndex] :
       {Case{"lowest CoordIndex", {1, 2, lowest}, std::nullopt},
        Case{"highest CoordIndex", {1, 2, highest}, std::nullopt},
        Case{"lowest PnIndex entry", {1, 2, 3}, std::vector<std::int64_t>{1, 2, lowest}},
        Case{"highest PnIndex entry", {1, 2, 3}, std::vector<std::int64_t>{1, 2, highest}},
        Case{"lowest index through PnIndex", {1, 2, lowest}, std::vector<std::int64_t>{1, 2, 3}}}) {
    ScopedRecorder recorder;
    auto const polygons = polygonalFaceSet(points, {face}, pnIndex);
    auto const triangles = triangulatedFaceSet(points, {{face[0], face[1], face[2]}}, pnIndex);
    testsupport::RecordingSink sink;
    ASSERT_NO_THROW(polygons->draw(KxDrawParams(sink))) << what;
    ASSERT_NO_THROW(triangles->draw(KxDrawParams(sink))) << what;
    ASSERT_NO_THROW(polygons->ocRepresentation(params())) << what;
    // Faces may still be drawn, but their indices are 0-based into the set's own points, so each
    // must be below the number of points.
    for (auto const& set : sink.polygonSets)
      for (auto const& drawn : set.faces)
        for (auto index : drawn.outer) EXPECT_LT(index, set.points.size()) << what;
    EXPECT_FALSE(recorder.reports().empty()) << what;
  }
}
