// Shows at once when the solid-modelling kernel, or the header the build
// supplies for it, is broken.

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

TEST(OpenCascade, BoxHasTheVolumeOfItsSides) {
  BRepPrimAPI_MakeBox box(2.0, 3.0, 4.0);
  GProp_GProps properties;
  BRepGProp::VolumeProperties(box.Shape(), properties);
  EXPECT_NEAR(properties.Mass(), 24.0, 1e-9);

  int faces = 0;
  for (TopExp_Explorer explorer(box.Shape(), TopAbs_FACE); explorer.More(); explorer.Next()) {
    EXPECT_FALSE(BRep_Tool::Surface(TopoDS::Face(explorer.Current())).IsNull());
    ++faces;
  }
  EXPECT_EQ(faces, 6);
}
