#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HelperFunctionsOC.h"
#include "zol/Core/Assert/Assert.h"

using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using zol::kx::tryOpenCascadeConstruction;

namespace {

std::string const kFailed = "OpenCascade box creation failed.";
std::string const kNull = "OpenCascade box creation did not fail, but the resulting shape is Null.";

RecordedAssert expectedReport(std::string const& message) {
  return {0, message, "zol::kx::tryOpenCascadeConstruction", "HelperFunctionsOC", 0};
}

}  // namespace

TEST(TryOpenCascadeConstruction, KernelFailureAndNullShapeGiveEmptyShapeAndOneReport) {
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape();
  struct Case {
    char const* name;
    std::function<TopoDS_Shape()> construction;
    bool empty;
    std::vector<RecordedAssert> reports;
  };
  for (auto const& c : {
           Case{"kernel failure", [] () -> TopoDS_Shape { throw Standard_ConstructionError("bad box"); }, true,
                {expectedReport(kFailed)}},
           // a zero-length side makes the kernel's own builder throw
           Case{"degenerate box", [] { return BRepPrimAPI_MakeBox(0.0, 1.0, 1.0).Shape(); }, true,
                {expectedReport(kFailed)}},
           Case{"null shape", [] { return TopoDS_Shape(); }, true, {expectedReport(kNull)}},
           Case{"valid solid", [&box] { return box; }, false, {}},
       }) {
    ScopedRecorder recorder;
    TopoDS_Shape const result = tryOpenCascadeConstruction<TopoDS_Shape>(c.construction, kFailed, kNull);
    EXPECT_EQ(result.IsNull(), c.empty) << c.name;
    if (!c.empty) {
      EXPECT_TRUE(result.IsEqual(box)) << c.name;  // unchanged: same object, location, orientation
    }
    EXPECT_EQ(recorder.reports(), c.reports) << c.name;
  }
}

TEST(TryOpenCascadeConstruction, WorksForSolidsAndReportsOnlyWhenEnabled) {
  ScopedRecorder recorder;
  TopoDS_Solid const solid =
      tryOpenCascadeConstruction<TopoDS_Solid>([] { return BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Solid(); }, kFailed, kNull);
  EXPECT_FALSE(solid.IsNull());

  zol::assert::Assert::setEnabled(false);
  TopoDS_Solid const failed = tryOpenCascadeConstruction<TopoDS_Solid>(
      [] () -> TopoDS_Solid { throw Standard_ConstructionError("bad solid"); }, kFailed, kNull);
  EXPECT_TRUE(failed.IsNull());  // the same empty result, silently
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(TryOpenCascadeConstruction, OtherExceptionsReachTheCallerWithoutReport) {
  ScopedRecorder recorder;
  EXPECT_THROW(tryOpenCascadeConstruction<TopoDS_Shape>(
                   [] () -> TopoDS_Shape { throw std::runtime_error("not the kernel"); }, kFailed, kNull),
               std::runtime_error);
  EXPECT_THROW(tryOpenCascadeConstruction<TopoDS_Shape>(std::function<TopoDS_Shape()>(), kFailed, kNull),
               std::bad_function_call);
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(ClosedWireFromPoints, AnOutlineInThePlaneIsClosedBackToItsFirstPoint) {
  using Outline = std::vector<zol::math::_2d::Point>;
  ScopedRecorder recorder;
  // Three sides given, the fourth added: a closed square of perimeter 8 at z = 0.
  TopoDS_Wire const square = zol::kx::getClosedWireFromPoints(Outline{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  ASSERT_FALSE(square.IsNull());
  EXPECT_TRUE(BRep_Tool::IsClosed(square));
  GProp_GProps properties;
  BRepGProp::LinearProperties(square, properties);
  EXPECT_NEAR(properties.Mass(), 8.0, 1e-9);
  EXPECT_NEAR(properties.CentreOfMass().Z(), 0.0, 1e-12);
  EXPECT_TRUE(recorder.reports().empty());

  EXPECT_TRUE(zol::kx::getClosedWireFromPoints(Outline{{1, 1}}).IsNull());
  EXPECT_TRUE(recorder.reports().empty()) << "too few points to try";
  EXPECT_TRUE(zol::kx::getClosedWireFromPoints(Outline{{1, 1}, {1, 1}, {1, 1}}).IsNull());
  EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{{0, "BRepBuilderAPI_MakePolygon was not successful.",
                                                              "zol::kx::getClosedWireFromPoints", "HelperFunctionsOC", 0}}));
}
