// Annotation fill areas and text literals: what they draw into a sink, their
// boxes, the box alignment of texts with an extent, and how a transformation
// moves them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "KxReportTexts.h"
#include "KxSplit.h"
#include "RecordingSink.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Presentation Definition/KxAnnotationFillArea.h"
#include "Resource/Presentation Definition/KxPlanarBox.h"
#include "Resource/Presentation Definition/KxPlanarExtent.h"
#include "Resource/Presentation Definition/KxTextLiteral.h"
#include "Resource/Presentation Definition/KxTextLiteralWithExtent.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using namespace zol::kx::resource::presentationdefinition;
using resource::geometry::KxAxis2Placement;
using resource::geometry::KxAxis2Placement3D;
using resource::geometry::KxPolyline;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
namespace draw = zol::generate::draw;

namespace {

// Turns a fixed report into the form the recorder keeps. Tests then compare kind, message,
// function, file and line, so a report raised with the right text from another site still fails.
RecordedAssert annotationReport(reports::FixedReport const& fixed) {
  return {fixed.site.kind, std::string(fixed.message), std::string(fixed.site.function), std::string(fixed.site.file),
          fixed.site.line};
}

/// A sink that also keeps the transformation in force when each text is drawn;
/// it measures a text as one unit per byte wide and one unit high, or not at
/// all when `measures` is false.
class TextSink : public testsupport::RecordingSink {
public:
  // Gains one entry per drawn text, in call order. It is needed because drawing puts the sink's
  // own transformation back, so after draw() the one used for the text can no longer be read from
  // the sink.
  std::vector<_3d::Matrix> textTransformations;
  bool measures = true;

  // The matrix is copied during the call, while the placement of the text is still in force.
  void vTextLiteral(char const* text, std::size_t length) override {
    RecordingSink::vTextLiteral(text, length);
    textTransformations.push_back(transformation);
  }
  TextBoxMeasure textLiteralMeasure(char const* text, std::size_t length) const override {
    // A default-constructed measure is the answer of a sink that cannot measure; code that scales
    // by the measure has to cope with it.
    return measures ? RecordingSink::textLiteralMeasure(text, length) : TextBoxMeasure{};
  }
};

// The corners run from (x, y) along x first, so index 0 is the lower left and index 2 the opposite
// corner. The fill area test picks out loops by these indices.
std::shared_ptr<KxPolyline> square(double x, double y, double side) {
  auto polyline = std::make_shared<KxPolyline>();
  polyline->setPoints(std::vector<_2d::Point>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true);
  return polyline;
}

// The angle becomes the direction of the local x axis, with z kept upright: 90 degrees gives (0,
// 1, 0) up to rounding. That rounding is why results are compared with a tolerance.
KxAxis2Placement placedAt(_3d::Point origin, double degreesAboutZ = 0.0) {
  double const a = degreesAboutZ * std::numbers::pi / 180.0;
  return KxAxis2Placement(std::make_shared<KxAxis2Placement3D>(
      _3d::Matrix(origin, {std::cos(a), std::sin(a), 0.0}, {0.0, 0.0, 1.0})));
}

// The literal is fixed to "Hello" because its length matters: at one unit per byte it measures 5
// by 1, the numbers behind the stretching test. Leaving out the placement uses a
// default-constructed one.
std::shared_ptr<KxTextLiteralWithExtent> textWithExtent(std::string const& alignment, double sizeX, double sizeY,
                                                        KxAxis2Placement placement = {}) {
  auto text = std::make_shared<KxTextLiteralWithExtent>();
  text->setLiteral("Hello");
  text->setPlacement(std::move(placement));
  auto extent = std::make_shared<KxPlanarExtent>();
  extent->setSizeInX(sizeX);
  extent->setSizeInY(sizeY);
  text->setExtent(extent);
  text->setBoxAlignment(alignment);
  return text;
}

// The tolerance absorbs the rounding of sines and cosines: the cosine of 90 degrees comes out near
// 6e-17 rather than 0.
void expectPoint(_3d::Point const& actual, _3d::Point const& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// Compares exactly, without a tolerance. A sink restored from a saved copy passes, while one
// restored by multiplying with an inverse could differ in the last bits.
void expectSameMatrix(_3d::Matrix const& actual, _3d::Matrix const& expected) {
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(actual[i], expected[i]) << i;
}

}  // namespace

// --- Fill areas -----------------------------------------------------------------------------

TEST(AnnotationFillArea, DrawsOnePolygonOuterLoopFirst) {
  struct Case {
    char const* name;
    // Optional, so that an unset list and an empty one are separate cases; both must give the
    // outer loop alone.
    std::optional<std::vector<std::shared_ptr<resource::geometry::KxCurve>>> inner;
    std::size_t loops;
  };
  auto const hole1 = square(1, 1, 1);
  auto const hole2 = square(5, 5, 2);
  for (auto const& c : std::vector<Case>{{"no inner boundaries", std::nullopt, 1},
                                         {"an empty list of inner boundaries", std::vector<std::shared_ptr<resource::geometry::KxCurve>>{}, 1},
                                         {"two inner boundaries and an empty entry", std::vector<std::shared_ptr<resource::geometry::KxCurve>>{hole1, nullptr, hole2}, 3}}) {
    SCOPED_TRACE(c.name);
    KxAnnotationFillArea area;
    area.setOuterBoundary(square(0, 0, 10));
    area.setInnerBoundaries(c.inner);
    testsupport::RecordingSink sink;
    // The outcome must be one polygon carrying the holes as further loops; a polygon per boundary
    // would paint the holes over instead of leaving them open.
    area.draw(KxDrawParams(sink));
    ASSERT_EQ(sink.polygons.size(), 1u);
    auto const& loops = sink.polygons[0].loops;
    ASSERT_EQ(loops.size(), c.loops);
    EXPECT_FALSE(sink.polygons[0].drawType.has_value());
    // The third corner of the outer square is (10, 10). The holes have their third corners at x =
    // 2 and x = 7, so a 10 here proves that the outer loop comes first.
    EXPECT_EQ(loops[0][2].x, 10.0);
    // The holes start at x = 1 and x = 5. Finding them at loops 1 and 2 shows that the null entry
    // between them is skipped without leaving an empty loop, and that their order is kept.
    if (c.loops == 3) {
      EXPECT_EQ(loops[1][0].x, 1.0);
      EXPECT_EQ(loops[2][0].x, 5.0);
    }
  }
}

TEST(AnnotationFillArea, WithoutOuterBoundary) {
  KxAnnotationFillArea area;
  // The area has a usable hole, so an empty result can only come from the missing outer boundary;
  // a hole must not be drawn in its place.
  area.setInnerBoundaries(std::vector<std::shared_ptr<resource::geometry::KxCurve>>{square(1, 1, 1)});
  testsupport::RecordingSink sink;
  // The recorder has to be in place before draw() and stay through boundingBox(), since it
  // collects the reports of both.
  ScopedRecorder recorder;
  area.draw(KxDrawParams(sink));
  EXPECT_TRUE(sink.polygons.empty());
  EXPECT_EQ(area.boundingBox(KxParams(sink)), std::nullopt);
  // Both calls find no outer boundary, yet one report is expected in all, so one of the two has to
  // stay silent.
  EXPECT_EQ(recorder.reports(), std::vector<RecordedAssert>{annotationReport(reports::profarb::fillAreaWithoutOuter)});
}

TEST(AnnotationFillArea, BoxAndTransformation) {
  KxAnnotationFillArea area;
  // This square spans (-1, 2) to (3, 6). The hole lies inside it and so adds nothing to the box.
  auto const outer = square(-1, 2, 4);
  auto const hole = square(0, 3, 1);
  area.setOuterBoundary(outer);
  area.setInnerBoundaries(std::vector<std::shared_ptr<resource::geometry::KxCurve>>{hole, hole});
  EXPECT_EQ(area.representationGet(),
            (draw::Representation{draw::Representation::Identifier::Annotation, draw::Representation::Type::FillArea}));
  testsupport::RecordingSink sink;
  KxParams const params(sink);
  auto box = area.boundingBox(params);
  ASSERT_TRUE(box);
  expectPoint(box->lowerLeft(), {-1, 2, 0});
  expectPoint(box->upperRight(), {3, 6, 0});
  // A hole listed twice is moved once.
  area.transform(_3d::Matrix({10, 0, 5}, {1, 0, 0}, {0, 0, 1}));
  box = area.boundingBox(params);
  ASSERT_TRUE(box);
  expectPoint(box->lowerLeft(), {9, 2, 5});
  auto const holeBox = hole->boundingBox(params);
  // The hole began at (0, 3, 0), so one move by (10, 0, 5) gives (10, 3, 5). Moving it once per
  // listing would give (20, 3, 10).
  ASSERT_TRUE(holeBox);
  expectPoint(holeBox->lowerLeft(), {10, 3, 5});
}

// --- Text literals ----------------------------------------------------------------------------

TEST(TextLiteral, DrawnAtItsPlacementAndTheSinkRestored) {
  // A transformation other than identity, so that a draw which merely resets the sink to identity
  // afterwards is caught.
  _3d::Matrix const before({1, 2, 3}, {1, 0, 0}, {0, 0, 1});
  for (std::string const literal : {"", "Room 1"}) {
    SCOPED_TRACE(literal);
    KxTextLiteral text;
    text.setLiteral(literal);
    // With this placement (1, 0, 0) turns to (0, 1, 0) and moves to (5, 1, 0); the sink's shift by
    // (1, 2, 3) then brings it to (6, 3, 3). Applying the two in the other order would give
    // another point.
    text.setPlacement(placedAt({5, 0, 0}, 90.0));
    TextSink sink;
    sink.transformation = before;
    text.draw(KxDrawParams(sink));
    expectSameMatrix(sink.transformation, before);
    // An empty literal sends no text to the sink, but the transformation has to be intact on this
    // path too, which is why it is checked first.
    if (literal.empty()) {
      EXPECT_TRUE(sink.texts.empty());
      continue;
    }
    ASSERT_EQ(sink.texts, std::vector<std::string>{literal});
    // The text's own (1, 0, 0) is turned by the placement, moved to (5, 0, 0),
    // then taken by the sink's transformation.
    expectPoint(sink.textTransformations[0].transform(_3d::Point{1, 0, 0}), {6, 3, 3});
  }
  EXPECT_EQ(KxTextLiteral().representationGet(),
            (draw::Representation{draw::Representation::Identifier::Annotation, draw::Representation::Type::Text}));
}

TEST(TextLiteral, TransformLeavesA3dPlacement) {
  KxTextLiteral text;
  auto placement2d = std::make_shared<resource::geometry::KxAxis2Placement2D>();
  placement2d->setLocation(std::make_shared<resource::geometry::KxCartesianPoint>(_2d::Point{1, 2}));
  text.setPlacement(KxAxis2Placement(placement2d));
  // The x axis of this matrix is (0, 1, 0), a quarter turn about z, and its origin lifts by 4.
  text.transform(_3d::Matrix({0, 0, 4}, {0, 1, 0}, {0, 0, 1}));
  // The result is a 3D placement, which can hold the lift along z that a 2D one has no room for.
  EXPECT_EQ(text.Placement().type(), KxAxis2Placement::Types::Axis2Placement3D);
  // (1, 2) turned by 90 degrees about z and lifted by 4.
  expectPoint(text.Placement().transformationGet().origin(), {-2, 1, 4});
  EXPECT_EQ(placement2d->Location()->getPoint2d().x, 1.0);  // the former placement is not moved
}

TEST(TextLiteral, MirrorIsReportedAndApplied) {
  KxTextLiteral text;
  text.setPlacement(placedAt({1, 0, 0}));
  ScopedRecorder recorder;
  // Scaling x by -1 turns a right-handed frame into a left-handed one, which an axis placement,
  // whose y axis follows from z and x, cannot express.
  text.transform(_3d::Matrix::createScale(-1, 1, 1));
  auto const reportsSeen = recorder.reports();
  // Stops here when nothing was reported, since front() on an empty vector is undefined. Only the
  // first report is fixed by this test; further ones may follow.
  ASSERT_FALSE(reportsSeen.empty());
  EXPECT_EQ(reportsSeen.front(), annotationReport(reports::profarb::textLiteralMirrored));
  // The report does not cancel the change: the origin still goes from x = 1 to x = -1.
  EXPECT_NEAR(text.Placement().transformationGet().origin().x, -1.0, 1e-12);
}

// --- Texts with an extent -------------------------------------------------------------------------

TEST(TextLiteralWithExtent, AlignmentMovesTheBoxPointToThePlacement) {
  namespace rt = reports::profarb;
  struct Case {
    char const* alignment;
    double dx, dy;  // the box is moved by (-dx, -dy)
    // Compared as a whole, so both the number of reports and their order count.
    std::vector<RecordedAssert> reported;
  };
  double const x = 4.0;
  double const y = 2.0;
  // The first word sets dy and the second dx. Text that does not give two parts is reported once
  // and moves nothing. With two parts each is judged alone: "top-centre" reports its second word
  // but still moves down by 2. For "middle-right" the offsets are 4 and 1, so the box runs from
  // (6, 19) to (10, 21).
  for (auto const& c : std::vector<Case>{
           {"bottom-left", 0, 0, {}},
           {"top-left", 0, y, {}},
           {"top-right", x, y, {}},
           {"middle-middle", x / 2, y / 2, {}},
           {"center", x / 2, y / 2, {}},
           {"bottom-middle", x / 2, 0, {}},
           {"middle-right", x, y / 2, {}},
           {"", 0, 0, {annotationReport(rt::badAlignment)}},
           {"top-", 0, 0, {annotationReport(rt::badAlignment)}},
           {"top-left-right", 0, 0, {annotationReport(rt::badAlignment)}},
           {"TOP-LEFT", 0, 0, {annotationReport(rt::badVerticalAlignment), annotationReport(rt::badHorizontalAlignment)}},
           {"top-centre", 0, y, {annotationReport(rt::badHorizontalAlignment)}},
           {"centre-right", x, 0, {annotationReport(rt::badVerticalAlignment)}},
       }) {
    SCOPED_TRACE(c.alignment);
    auto const text = textWithExtent(c.alignment, x, y, placedAt({10, 20, 30}));
    // A fresh recorder for each case keeps the reports of one alignment from being counted in the
    // next.
    ScopedRecorder recorder;
    testsupport::RecordingSink sink;
    auto const box = text->boundingBox(KxParams(sink));
    ASSERT_TRUE(box);
    expectPoint(box->lowerLeft(), {10 - c.dx, 20 - c.dy, 30});
    expectPoint(box->upperRight(), {10 - c.dx + x, 20 - c.dy + y, 30});
    EXPECT_EQ(recorder.reports(), c.reported);
  }
}

TEST(TextLiteralWithExtent, BoxHoldsTheExtentUnderATurnedPlacement) {
  // A quarter turn takes the extent's corner (4, 0) to (0, 4) and (0, 2) to (-2, 0). The box has
  // to be built from the turned corners, as turning only its size would miss the negative x side.
  auto const text = textWithExtent("bottom-left", 4, 2, placedAt({0, 0, 0}, 90.0));
  testsupport::RecordingSink sink;
  auto const box = text->boundingBox(KxParams(sink));
  ASSERT_TRUE(box);
  expectPoint(box->lowerLeft(), {-2, 0, 0});
  expectPoint(box->upperRight(), {0, 4, 0});
  // Negative sizes still give a well-formed box.
  auto const negative = textWithExtent("bottom-left", -4, -2);
  // The corner opposite the placement is (-4, -2), below and left of it, so the corners must be
  // sorted by coordinate. A negative size has a box even though such a text is not drawn.
  auto const negativeBox = negative->boundingBox(KxParams(sink));
  ASSERT_TRUE(negativeBox);
  expectPoint(negativeBox->lowerLeft(), {-4, -2, 0});
  expectPoint(negativeBox->upperRight(), {0, 0, 0});
}

TEST(TextLiteralWithExtent, TextStretchedToFillTheExtent) {
  // "Hello" measures 5 by 1: drawn into 2.5 by 2 it is halved in x, doubled in y.
  auto const text = textWithExtent("top-right", 2.5, 2.0, placedAt({10, 0, 0}));
  TextSink sink;
  text->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.texts, std::vector<std::string>{"Hello"});
  // The scale is 2.5 / 5 = 0.5 in x and 2 / 1 = 2 in y. Alignment then shifts by (-2.5, -2) and
  // the placement by 10 in x: (5, 1) goes to (2.5, 2), then (0, 0), then (10, 0). The shift must
  // follow the scaling, or it would be scaled as well.
  auto const& m = sink.textTransformations[0];
  // The text's corners land on the extent's corners, the top right one at the placement.
  expectPoint(m.transform(_3d::Point{0, 0, 0}), {10 - 2.5, -2, 0});
  expectPoint(m.transform(_3d::Point{5, 1, 0}), {10, 0, 0});
  // The sink started at identity, so this shows that scale, alignment and placement are all taken
  // back after the text.
  EXPECT_TRUE(sink.transformation.isIdentity());
}

TEST(TextLiteralWithExtent, NothingDrawnWhenItCannotBeScaled) {
  struct Case {
    char const* name;
    double sizeX, sizeY;
    bool measures;
  };
  // Each case spoils the scale in its own way: without a measure there is nothing to divide by, a
  // zero width would flatten the text, and a negative height would mirror it.
  for (auto const& c : {Case{"sink measures nothing", 2, 2, false}, Case{"zero width", 0, 2, true},
                        Case{"negative height", 2, -1, true}}) {
    SCOPED_TRACE(c.name);
    auto const text = textWithExtent("bottom-left", c.sizeX, c.sizeY);
    TextSink sink;
    sink.measures = c.measures;
    text->draw(KxDrawParams(sink));
    EXPECT_TRUE(sink.texts.empty());
  }
  // Without an extent it is drawn as a plain text literal.
  auto const plain = textWithExtent("bottom-left", 2, 2);
  plain->setExtent(nullptr);
  TextSink sink;
  // The sink measures nothing here, which would stop a text with an extent. The plain path draws
  // at natural size and does not depend on a measure.
  sink.measures = false;
  plain->draw(KxDrawParams(sink));
  EXPECT_EQ(sink.texts, std::vector<std::string>{"Hello"});
}

TEST(TextLiteralWithExtent, TransformScalesTheExtent) {
  struct Case {
    char const* name;
    _3d::Matrix matrix;
    // The sizes expected after the transformation; each case starts from an extent of 4 by 2.
    double sizeX, sizeY;
  };
  // The factor is taken per axis, so 3 in x alone gives 12 by 2. Rotation and translation keep
  // lengths and leave the size alone. A factor of 1 + 1e-9 must be treated as 1: applied, it would
  // give 4.000000004, well outside the 1e-12 allowed below.
  for (auto const& c : std::vector<Case>{
           {"uniform scale 2", _3d::Matrix::createScale(2, 2, 2), 8, 4},
           {"scale in x only", _3d::Matrix::createScale(3, 1, 1), 12, 2},
           {"scale within the tolerance of 1", _3d::Matrix::createScale(1 + 1e-9, 1 + 1e-9, 1), 4, 2},
           {"rotation", _3d::Matrix::createZRotate(0.7), 4, 2},
           {"translation", _3d::Matrix({3, 4, 5}, {1, 0, 0}, {0, 0, 1}), 4, 2},
       }) {
    SCOPED_TRACE(c.name);
    auto const text = textWithExtent("bottom-left", 4, 2);
    text->transform(c.matrix);
    EXPECT_NEAR(text->Extent()->SizeInX(), c.sizeX, 1e-12);
    EXPECT_NEAR(text->Extent()->SizeInY(), c.sizeY, 1e-12);
    // Holds for the pure scales too: the placement becomes 3D whatever the matrix does.
    EXPECT_EQ(text->Placement().type(), KxAxis2Placement::Types::Axis2Placement3D);
  }
}

// --- Splitting a box alignment -----------------------------------------------------------------------

TEST(TextSplit, PartsBetweenDelimiters) {
  struct Case {
    char const* text;
    // Decides only about an empty last part; empty parts at the front or in the middle are kept
    // either way.
    bool keepTrailingEmpty;
    std::vector<std::string> parts;
  };
  // Two delimiters in a row enclose an empty part, so "top--left" has three. Text ending in a
  // delimiter, and the empty text, each have an empty last part: "top-" gives one part or two and
  // "" gives none or one, depending on the flag.
  for (auto const& c : std::vector<Case>{
           {"top-left", false, {"top", "left"}},
           {"-left", false, {"", "left"}},
           {"top--left", false, {"top", "", "left"}},
           {"top-", false, {"top"}},
           {"top-", true, {"top", ""}},
           {"", false, {}},
           {"", true, {""}},
       }) {
    // The flag is part of the trace because "top-" and "" each occur twice in the table.
    SCOPED_TRACE(std::string(c.text) + (c.keepTrailingEmpty ? " (keep)" : ""));
    // The vector starts with an entry of its own to show that split appends to what is there. Had
    // split cleared it, the erase below would remove a real part and the comparison would fail.
    std::vector<std::string> parts{"before"};
    zol::kx::split(c.text, "-", parts, c.keepTrailingEmpty);
    parts.erase(parts.begin());
    EXPECT_EQ(parts, c.parts);
  }
}
