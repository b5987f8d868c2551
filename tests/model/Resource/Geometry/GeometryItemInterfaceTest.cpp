// The operations every representation item answers: the reports of the base
// bodies, the curve-wide drawing, boxes and wire, and the geometry parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <TopoDS_Wire.hxx>
#include <TopExp_Explorer.hxx>

#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPolynomialCurve.h"
#include "Resource/Geometry/KxVector.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::geometry;

std::vector<std::string> messagesOf(zol::assert::ScopedRecorder const& recorder) {
  std::vector<std::string> result;
  for (auto const& entry : recorder.reports()) result.push_back(entry.message);
  return result;
}

TEST(GeometryItemInterface, BaseBodiesReportWithTheReadableClassName) {
  auto direction = std::make_shared<KxDirection>();
  auto spline = std::make_shared<KxBSplineCurveWithKnots>();
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  testsupport::RecordingSink sink;
  KxDrawParams drawParams(sink);
  zol::assert::ScopedRecorder recorder;
  EXPECT_FALSE(direction->boundingBox(params));
  EXPECT_FALSE(direction->planarBox(params));
  EXPECT_TRUE(direction->ocRepresentation(params).empty());
  direction->draw(drawParams);
  direction->transform(zol::math::_3d::Matrix::identity());
  EXPECT_FALSE(spline->isClosed(params));
  EXPECT_EQ(direction->representationGet(), zol::generate::draw::Representation{});
  std::string const directionName = "zol::kx::resource::geometry::KxDirection";
  EXPECT_EQ(messagesOf(recorder),
            (std::vector<std::string>{
                "boundingBox() not implemented for class: " + directionName,
                "planarBox(const zol::kx::KxParams&) not implemented for class: " + directionName,
                "ocRepresentation(const zol::kx::KxCurveParams&) not implemented for class: " + directionName,
                "draw(const zol::kx::KxDrawParams&) is not implemented for: " + directionName,
                "transform(const zol::math::_3d::Matrix&) is not implemented for: " + directionName,
                "isClosed() not implemented for class: zol::kx::resource::geometry::KxBSplineCurveWithKnots"}));
  EXPECT_TRUE(sink.polylines.empty());
}

TEST(GeometryItemInterface, ItemsWithoutShapesHaveNoAreaOrVolume) {
  auto vector = std::make_shared<KxVector>();
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  zol::assert::ScopedRecorder recorder;
  EXPECT_FALSE(vector->getNetArea(params));
  EXPECT_FALSE(vector->getVolume(params));
}

TEST(GeometryItemInterface, CurveWithoutPointsDrawsNothingAndHasNoBox) {
  // A polynomial curve cannot be evaluated: curveGet reports and is empty.
  auto curve = std::make_shared<KxPolynomialCurve>();
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  testsupport::RecordingSink sink;
  zol::assert::ScopedRecorder recorder;
  curve->draw(KxDrawParams(sink));
  EXPECT_TRUE(sink.polylines.empty());
  EXPECT_FALSE(curve->boundingBox(params));
  auto const shapes = curve->ocRepresentation(params);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_TRUE(shapes.front().IsNull());
  EXPECT_EQ(curve->representationGet(),
            (zol::generate::draw::Representation{zol::generate::draw::Representation::Identifier::Annotation,
                                                 zol::generate::draw::Representation::Type::Curve}));
}

TEST(GeometryItemInterface, ParametersCopyTheirDiscretisationAndSwitch) {
  zol::math::CurveDiscretization discretization{0.5, 5, 7};
  KxParams params(discretization);
  EXPECT_FALSE(params.skipFaceSetAndBrepClipObjects);
  params.skipFaceSetAndBrepClipObjects = true;
  KxParams copy(params);
  EXPECT_TRUE(copy.skipFaceSetAndBrepClipObjects);
  EXPECT_NE(&copy.curveDiscretization(), &params.curveDiscretization());
  EXPECT_EQ(copy.curveDiscretization().maxSegmentsOfFullCircle(), 7u);

  testsupport::RecordingSink sink(discretization);
  KxDrawParams drawParams(sink);
  drawParams.skipFaceSetAndBrepClipObjects = true;
  KxParams fromDraw(drawParams);
  EXPECT_TRUE(fromDraw.skipFaceSetAndBrepClipObjects);
  EXPECT_EQ(fromDraw.curveDiscretization().minSegmentsOfFullCircle(), 5u);
  EXPECT_FALSE(KxParams(static_cast<zol::generate::draw::DrawInterfaceBase const&>(sink)).skipFaceSetAndBrepClipObjects);
}

}  // namespace
