/*
 * Checks what the drawing base class does by default, by deriving a sink that stores the calls
 * reaching its virtual operations. A test hands the base segments, 2D points or face sets, and the
 * base turns them into simpler calls that come back to the sink, where they are compared. Indices
 * that point outside the point list must be left out along the way. The last test covers colours
 * and materials, which need no sink.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Generate/Document/DocumentBase.h"
#include "zol/Generate/Draw/Color.h"
#include "zol/Generate/Draw/DrawInterface.h"
#include "zol/Generate/Draw/DrawInterfaceBase.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Material.h"

using namespace zol::generate::draw;
using zol::math::_2d::Point;
namespace _3d = zol::math::_3d;
using Loops = std::vector<std::vector<_3d::Point>>;
using DrawType = DrawInterfaceBase::SurfaceDrawType;

namespace {

// Records what reaches the pure virtual operations; everything else is left to
// the defaults under test.
class RecordingSink : public DrawInterfaceBase {
public:
  // The 8 and 64 come back as the least and greatest number of segments of a full circle, which
  // shows that the base keeps the settings it is given.
  RecordingSink() : DrawInterfaceBase(zol::math::CurveDiscretization(0.01, 8, 64)) {}

  using DrawInterfaceBase::vPolyline;

  void vTransformationSet(_3d::Matrix const& m) override { matrix = m; }
  _3d::Matrix const& transformationGet() const override { return matrix; }
  void vTransformationMultiply(_3d::Matrix const&, zol::math::MatrixMultiplyOrder) override {}
  void vTransformationTranslate(_3d::Vector const&, zol::math::MatrixMultiplyOrder) override {}
  void vTransformationTranslate(_3d::Point const&, zol::math::MatrixMultiplyOrder) override {}

  void vPolyline(std::vector<_3d::Point> const& points) override { polylines.push_back(points); }
  // Both lists grow together, so drawTypes[i] belongs to polygons[i]. An empty draw type is stored
  // as well, which lets a test tell "none given" from a call that never came.
  void vPolygon(Loops const& loops, std::optional<SurfaceDrawType> drawType) override {
    polygons.push_back(loops);
    drawTypes.push_back(drawType);
  }
  // This overload takes 2D loops and drops them, so polygons holds 3D loops alone.
  void vPolygon(std::vector<std::vector<Point>> const&, std::optional<SurfaceDrawType>) override {}
  using DrawInterfaceBase::triangulatedFaceSet;
  // The face set arrives as an rvalue and is moved into the list, so its points and triangles are
  // not copied.
  void triangulatedFaceSet(TriangulatedFaceSetOpenGL&& faceSet) override { triangleSets.push_back(std::move(faceSet)); }
  void polygonalFaceSet(PolygonalFaceSetOpenGL&&) override {}
  void vTextLiteral(char const*, std::size_t) override {}
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t) const override { return {}; }

  _3d::Matrix matrix;
  std::vector<std::vector<_3d::Point>> polylines;
  std::vector<Loops> polygons;
  std::vector<std::optional<SurfaceDrawType>> drawTypes;
  std::vector<TriangulatedFaceSetOpenGL> triangleSets;
};

// Shared corner points. The last lies at height 2, so the shape made of all four is not flat.
_3d::Point const a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 2};

}  // namespace

TEST(DrawInterfaceBase, LineSegmentsBecomeSeparateTwoPointPolylines) {
  struct Case {
    std::vector<std::array<_3d::Point, 2>> segments;
    std::vector<std::vector<_3d::Point>> expected;
  };
  for (auto const& [segments, expected] : {
           Case{{}, {}},
           Case{{{a, b}}, {{a, b}}},
           // a connected chain stays three polylines, not one of four points
           Case{{{a, b}, {b, c}, {c, d}}, {{a, b}, {b, c}, {c, d}}},
       }) {
    RecordingSink sink;
    DrawInterfaceBase& base = sink;
    // The call enters through the base and returns through the sink's vPolyline, once for each
    // segment. No segments give no call, not an empty polyline.
    base.vLineSegments(segments);
    EXPECT_EQ(sink.polylines, expected) << segments.size() << " segments";
    EXPECT_TRUE(sink.polygons.empty());
  }
}

TEST(DrawInterfaceBase, TwoDimensionalPolylineIsLiftedToZeroAndKeepsSettings) {
  RecordingSink sink;
  // The using-declaration in the sink makes this 2D overload visible; the override of the 3D one
  // would hide it otherwise.
  sink.vPolyline(std::vector<Point>{{1.5, -2}, {3, 4}});
  ASSERT_EQ(sink.polylines.size(), 1u);
  auto const& drawn = sink.polylines.front();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].x, 1.5);
  EXPECT_EQ(drawn[0].y, -2.0);
  EXPECT_EQ(drawn[0].z, 0.0);
  EXPECT_EQ(drawn[1].z, 0.0);

  EXPECT_EQ(sink.curveDiscretization().minSegmentsOfFullCircle(), 8u);
  EXPECT_EQ(sink.curveDiscretization().maxSegmentsOfFullCircle(), 64u);
}

TEST(DrawInterfaceBase, PlainTriangulatedFaceSetIsDrawnAsOpenGlFaceSet) {
  RecordingSink sink;
  DrawInterfaceBase& base = sink;
  // The plain set has points and triangles alone. After the conversion normals and texture
  // coordinates are absent, not present and empty.
  base.triangulatedFaceSet(TriangulatedFaceSet{{a, b, c}, {{0, 1, 2}}});
  ASSERT_EQ(sink.triangleSets.size(), 1u);
  auto const& drawn = sink.triangleSets.front();
  EXPECT_EQ(drawn.points, (std::vector<_3d::Point>{a, b, c}));
  EXPECT_EQ(drawn.triangles, (std::vector<std::array<std::uint32_t, 3>>{{0, 1, 2}}));
  EXPECT_FALSE(drawn.normals);
  EXPECT_FALSE(drawn.textureCoordinates);
}

TEST(DrawInterfaceBase, TrianglesAsPolygonsSkipTrianglesWithBadIndices) {
  TriangulatedFaceSetOpenGL faceSet;
  faceSet.points = {a, b, c, d};
  // Four points allow the indices 0 to 3. {0, 4, 2} misses by one and {7, 7, 7} entirely, so both
  // triangles vanish. {2, 3, 0} is drawn as c, d, a: the corner order, and with it the facing, is
  // kept.
  faceSet.triangles = {{0, 1, 2}, {0, 4, 2}, {2, 3, 0}, {7, 7, 7}};
  RecordingSink sink;
  sink.drawTriangulatedFaceSetAsPolygons(faceSet, DrawType::Surface);
  EXPECT_EQ(sink.polygons, (std::vector<Loops>{{{a, b, c}}, {{c, d, a}}}));
  // The draw type is passed on with each of the two triangles that were drawn; a skipped one
  // leaves no entry.
  EXPECT_EQ(sink.drawTypes, (std::vector<std::optional<DrawType>>(2, DrawType::Surface)));
}

// Unlike a triangle, a face survives a bad index: the index alone is left out and the loop closes
// over the remaining points.
TEST(DrawInterfaceBase, FacesAsPolygonsSkipBadIndices) {
  _3d::Point const e{0.2, 0.2, 0}, f{0.8, 0.2, 0}, g{0.5, 0.8, 0};
  PolygonalFaceSetOpenGL faceSet;
  faceSet.points = {a, b, c, d, e, f, g};
  // Seven points allow 0 to 6. In the second face the outer loop {0, 9, 1, 2} becomes a, b, c, the
  // inner loop {9, 99} disappears, and {6, 5, 4} stays as g, f, e. The third face has a valid
  // inner loop, but without an outer one it isn't drawn.
  faceSet.faces = {
      {{0, 1, 2, 3}, {{4, 5, 6}}},
      {{0, 9, 1, 2}, {{9, 99}, {6, 5, 4}}},  // bad indices left out; an inner loop left empty dropped
      {{9, 10, 11}, {{4, 5, 6}}},            // no valid outer point: not drawn
  };
  RecordingSink sink;
  sink.drawPolygonalFaceSetAsPolygons(faceSet, std::nullopt);
  EXPECT_EQ(sink.polygons, (std::vector<Loops>{{{a, b, c, d}, {e, f, g}}, {{a, b, c}, {g, f, e}}}));
  EXPECT_EQ(sink.drawTypes, (std::vector<std::optional<DrawType>>(2, std::nullopt)));
}

TEST(DrawColorAndMaterial, ColorOrderAndMaterialDefaults) {
  // The entries are listed in reverse, so the ascending values found in the loop come from the
  // ordering of Color. {0.5, 0.1, 1.0} precedes {0.5, 0.9, 0.0} because green is compared before
  // blue.
  std::map<Color, int> cache{{{0.5f, 0.9f, 0.0f}, 2}, {{0.5f, 0.1f, 1.0f}, 1}, {{0.1f, 1.0f, 1.0f}, 0}};
  int expected = 0;
  for (auto const& [color, order] : cache) EXPECT_EQ(order, expected++);  // red, then green, then blue
  EXPECT_EQ((Color{1.5f, -1, 0}), (Color{1.5f, -1, 0}));  // not clamped

  auto material = std::make_shared<Material>();
  // A new material has a grey surface colour from the start, while opacity and specular colour are
  // unset, so a reader must expect them to be missing.
  EXPECT_EQ(material->getSurfaceColor(), (Color{0.6f, 0.6f, 0.6f}));
  EXPECT_FALSE(material->getOpacity());
  EXPECT_FALSE(material->getSpecularColor());
  EXPECT_EQ(material->getReflectanceMethod(), Material::NotDefined);
  // The methods are compared with plain integers here and below, which fixes the numbers of
  // Physical (8) and Plastic (7) against reordering of the enumerators.
  EXPECT_EQ(Material::Physical, 8);

  material->setDiffuseColor(Color{1, 0, 0});
  material->setOpacity(0.25f);
  material->setReflectanceMehod(Material::Plastic);
  EXPECT_EQ(material->getDiffuseColor(), (Color{1, 0, 0}));
  EXPECT_EQ(material->getOpacity(), 0.25f);
  EXPECT_EQ(material->getReflectanceMethod(), 7);
  material->setDiffuseColor(std::nullopt);  // an empty value clears
  material->setOpacity(std::nullopt);
  EXPECT_FALSE(material->getDiffuseColor());
  EXPECT_FALSE(material->getOpacity());
}
