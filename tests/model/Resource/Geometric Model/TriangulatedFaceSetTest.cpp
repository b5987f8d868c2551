// Triangulated face sets as drawing meshes: conversion both ways, the split
// by colour, drawing with materials, moving (points, normals, orientation),
// boxes, the containment test and texture coordinates. Stored indices that
// name nothing are refused with a report and never read.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/DrawInterface.h"

#include "RecordingSink.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometricmodel;
using namespace zol::kx::resource::presentationappearance;
using zol::assert::ScopedRecorder;
namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;

namespace {

using Triangle = std::array<std::uint32_t, 3>;

/// The box [0,2] x [0,3] x [0,4] as a drawing mesh: eight corners, twelve
/// triangles running counter-clockwise seen from outside, one normal per
/// corner pointing away from the centre.
draw::TriangulatedFaceSetOpenGL boxMesh() {
  // The triangles below count points from 0, as drawing meshes do, while the face set built from
  // this mesh stores the same corners counted from 1.
  draw::TriangulatedFaceSetOpenGL mesh;
  mesh.points = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {0, 0, 4}, {2, 0, 4}, {2, 3, 4}, {0, 3, 4}};
  // Corner order carries the orientation. Triangle {0, 2, 1} runs (0,0,0), (2,3,0), (2,0,0); the
  // cross product of its two edges from the first corner is (0, 0, -6), so it faces down, out of
  // the bottom of the box. Swapping two corners of one triangle would upset the volume checks,
  // which count on 2 * 3 * 4 = 24.
  mesh.triangles = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                    {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  std::vector<_3d::Vector> normals;
  // The optional is dereferenced without a check because no corner coincides with the centre (1,
  // 1.5, 2), so each difference has a length to divide by.
  for (auto const& p : mesh.points) normals.push_back(*(p - _3d::Point{1, 1.5, 2}).tryNormalized());
  mesh.normals = normals;
  return mesh;
}

/// Signed volume enclosed by the triangles: positive when they face outwards.
double enclosedVolume(std::vector<_3d::Point> const& points, std::vector<Triangle> const& triangles) {
  // Each triangle forms a tetrahedron with the origin, and a.(b x c) is six times its signed
  // volume. For a closed surface the parts outside the body cancel, so the position of the origin
  // does not matter. An open piece gives a number that depends on the origin and has meaning only
  // when summed with the remaining pieces.
  double sixTimes = 0.0;
  // The indices are used unchecked, so callers must pass triangles that count from 0 and stay
  // inside the point list.
  for (auto const& [a, b, c] : triangles) {
    _3d::Vector const pa = points[a] - _3d::Point{}, pb = points[b] - _3d::Point{}, pc = points[c] - _3d::Point{};
    sixTimes += pa.dot(pb.cross(pc));
  }
  return sixTimes / 6.0;
}

// Goes through the conversion to a drawing mesh, so stored indices and a PnIndex are already
// resolved. A failed conversion yields 0, which no test here expects as a volume, so it shows up
// as a mismatch.
double enclosedVolume(KxTriangulatedFaceSet const& mesh) {
  auto const faceSet = mesh.createZolTriangulatedFaceSet();
  return faceSet ? enclosedVolume(faceSet->points, faceSet->triangles) : 0.0;
}

// Keeps the order in which the reports came in. Tests compare the whole list, so an extra, missing
// or repeated report fails them as well as a wrong text.
std::vector<std::string> messages(ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& r : recorder.reports()) texts.push_back(r.message);
  return texts;
}

/// A drawing sink that also takes materials, and remembers which material
/// was set when each face set arrived.
class MaterialSink : public testsupport::RecordingSink, public draw::DrawInterface {
public:
  // The overrides that do nothing are there to make the class concrete; of this interface, the
  // tests use only the material and the face sets.
  void startObject(zol::generate::ObjectInterface const*) override {}
  void stopObject() override {}
  bool boAttribute(zol::db::AttributeInterface const&) override { return false; }
  void setMaterial(std::shared_ptr<draw::Material const> m) override { material = std::move(m); }
  std::shared_ptr<draw::Material const> getMaterial() const override { return material; }
  void setColor(draw::Color) override {}
  draw::Color getColor() const override { return {}; }
  using RecordingSink::triangulatedFaceSet;
  void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& faceSet) override {
    // Noted before the face set is passed on, so that entry i here belongs to entry i of
    // triangleSets. A null entry means that no material had been set by then.
    materialAtDraw.push_back(material);
    RecordingSink::triangulatedFaceSet(std::move(faceSet));
  }

  std::shared_ptr<draw::Material const> material;
  std::vector<std::shared_ptr<draw::Material const>> materialAtDraw;
};

/// Two triangles (1,2,3), (1,3,4) over four points and a colour map of two
/// colours onto them.
struct TwoTriangles {
  std::shared_ptr<KxTriangulatedFaceSet> mesh = std::make_shared<KxTriangulatedFaceSet>();
  // Held as a member so that the map lives as long as the fixture and tests can change its indices
  // or detach it.
  std::shared_ptr<KxIndexedColourMap> colourMap = std::make_shared<KxIndexedColourMap>();

  TwoTriangles() {
    auto const points = std::make_shared<KxCartesianPointList3D>();
    points->setCoordList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->setCoordinates(points);
    // Both triangles share the edge between points 1 and 3 and run counter-clockwise seen from +z.
    // Indices count from 1.
    mesh->setCoordIndex({{1, 2, 3}, {1, 3, 4}});
    auto const colours = std::make_shared<KxColourRgbList>();
    colours->setColourList({{1, 0, 0}, {0, 0.5, 1}});
    colourMap->setColours(colours);
    // One entry per triangle, counted from 1 into the colour list: the first triangle is (0, 0.5,
    // 1) and the second is red. The order is crossed on purpose, so a split that followed triangle
    // order instead of colour order would be noticed.
    colourMap->setColourIndex({2, 1});
    // The link is set on the map, yet the tests ask the mesh for the split; the mesh finds its
    // colours through this call.
    colourMap->setMappedTo(mesh);
  }
};

}  // namespace

// --- Conversion both ways ----------------------------------------------------------------

TEST(TriangulatedFaceSet, BoxConvertsToADrawingMeshAndBack) {
  auto const box = boxMesh();
  KxTriangulatedFaceSet const mesh(box);
  ASSERT_EQ(mesh.numberOfFaces(), 12u);
  // The drawing triangle {0, 2, 1} becomes {1, 3, 2}: each index grows by one and the corner order
  // stays, which keeps the orientation.
  EXPECT_EQ(mesh.CoordIndex()[0], (details::IndexTriple{1, 3, 2}));
  EXPECT_EQ(mesh.CoordIndex()[11], (details::IndexTriple{4, 5, 8}));
  ASSERT_TRUE(mesh.Coordinates());
  auto const& seventh = mesh.Coordinates()->CoordList()[6];
  EXPECT_EQ((details::CoordinateTriple{seventh.x, seventh.y, seventh.z}), (details::CoordinateTriple{2, 3, 4}));
  EXPECT_FALSE(mesh.PnIndex());
  EXPECT_FALSE(mesh.Closed());
  ASSERT_TRUE(mesh.getNormals());
  EXPECT_EQ(mesh.getNormals()->size(), 8u);

  // Started only now, so that it holds the reports of the conversion back and of the checks up to
  // the end of this part.
  ScopedRecorder recorder;
  auto const back = mesh.createZolTriangulatedFaceSet();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->triangles, box.triangles);
  ASSERT_EQ(back->points.size(), box.points.size());
  for (std::size_t i = 0; i < box.points.size(); ++i) EXPECT_EQ(back->points[i], box.points[i]);
  ASSERT_TRUE(back->normals);
  EXPECT_NEAR((*back->normals)[6].x, (*box.normals)[6].x, 1e-12);
  EXPECT_FALSE(back->textureCoordinates);
  EXPECT_NEAR(enclosedVolume(back->points, back->triangles), 24.0, 1e-12);
  EXPECT_TRUE(recorder.reports().empty());

  // A PnIndex starting with 0 counts as absent for the drawing mesh.
  KxTriangulatedFaceSet withZeroPn(box);
  // Three entries could not serve corners numbered up to 8. Unchanged triangles therefore show
  // that the list was ignored and not applied.
  withZeroPn.setPnIndex(std::vector<std::int64_t>{0, 1, 2});
  ASSERT_TRUE(withZeroPn.createZolTriangulatedFaceSet());
  EXPECT_EQ(withZeroPn.createZolTriangulatedFaceSet()->triangles, box.triangles);
  // A PnIndex in use renumbers the corners.
  KxTriangulatedFaceSet reversed(box);
  reversed.setPnIndex(std::vector<std::int64_t>{8, 7, 6, 5, 4, 3, 2, 1});
  // CoordIndex (1, 3, 2) looks up entries 1, 3 and 2 of PnIndex, which are 8, 6 and 7; counted
  // from 0 these are the points 7, 5 and 6.
  EXPECT_EQ(reversed.createZolTriangulatedFaceSet()->triangles[0], (Triangle{7, 5, 6}));

  ScopedRecorder empty;
  // Without a point list the conversion gives no mesh at all, unlike a bad index, which costs just
  // the triangle that holds it.
  KxTriangulatedFaceSet const noPoints;
  EXPECT_FALSE(noPoints.createZolTriangulatedFaceSet());
  EXPECT_EQ(messages(empty), (std::vector<std::string>{"Expect Coordinates() to be set."}));
}

TEST(TriangulatedFaceSet, TextureCoordinatesAreCarriedBothWays) {
  auto box = boxMesh();
  // The result is a pair of face set and texture map. The map is null when the drawing mesh has no
  // texture coordinates, so callers must test it before use.
  auto const [plain, noMap] = KxTriangulatedFaceSet::fromZolPolygonalFaceSet(box);
  EXPECT_FALSE(noMap);
  EXPECT_FALSE(plain->getTextureCoordinates());
  EXPECT_TRUE(plain->HasTextures().empty());

  // One pair per point. The values are fractions such as 0.125 that float and double both hold
  // exactly, so the comparisons after the trip through double need no tolerance.
  box.textureCoordinates = std::vector<std::array<float, 2>>{{0, 0},       {1, 0},    {1, 1},    {0, 1},
                                                             {0.25f, 0.5f}, {0.75f, 0}, {1, 0.5f}, {0, 0.125f}};
  auto const [mesh, map] = KxTriangulatedFaceSet::fromZolPolygonalFaceSet(box);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->MappedTo(), mesh);
  ASSERT_EQ(mesh->HasTextures().size(), 1u);
  ASSERT_TRUE(map->TexCoords());
  auto const& vertices = map->TexCoords()->TexCoordsList();
  ASSERT_EQ(vertices.size(), 8u);
  EXPECT_EQ(vertices[4], (details::CoordinatePair{0.25, 0.5}));
  EXPECT_EQ(vertices[7], (details::CoordinatePair{0.0, 0.125}));
  // With no index list of its own, the map assigns vertices to points by position: vertex 5
  // belongs to point 5.
  EXPECT_FALSE(std::static_pointer_cast<KxIndexedTriangleTextureMap>(map)->TexCoordIndex());

  EXPECT_EQ(mesh->getTextureCoordinates(), box.textureCoordinates);
  auto const back = mesh->createZolTriangulatedFaceSet();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->textureCoordinates, box.textureCoordinates);

  // A second map that died before the first is skipped; one holding fewer
  // vertices than points is not handed to drawing.
  {
    // The sole owner goes out of scope at the end of the block, so the mesh must cope with a map
    // that was linked to it and then destroyed.
    auto dead = std::make_shared<KxIndexedTriangleTextureMap>();
    dead->setMappedTo(mesh);
  }
  EXPECT_EQ(mesh->getTextureCoordinates(), box.textureCoordinates);
  auto shortList = std::make_shared<KxTextureVertexList>();
  shortList->setTexCoordsList({{0, 0}, {1, 1}});
  map->setTexCoords(shortList);
  // The getter still returns the two vertices as stored; it is the conversion that compares their
  // number with the eight points and leaves them out.
  EXPECT_EQ(mesh->getTextureCoordinates()->size(), 2u);
  EXPECT_FALSE(mesh->createZolTriangulatedFaceSet()->textureCoordinates);
}

// --- Split by colour -------------------------------------------------------------------------

namespace {

// The three vectors describing groups run in step: entry g of trianglesPerGroup and of
// groupColours describe the same resulting face set.
struct ColourSplitCase {
  char const* name;
  std::vector<std::int64_t> colourIndex;
  std::vector<std::vector<std::size_t>> trianglesPerGroup;  // positions in CoordIndex, group by group
  std::vector<std::optional<draw::Color>> groupColours;     // none: no material
  std::vector<std::string> reports;
};

std::vector<ColourSplitCase> colourSplitCases() {
  draw::Color const red{1, 0, 0}, blue{0, 0.5f, 1};
  // Groups follow the colour list, not the triangles: with {2, 1} the red group comes first and
  // holds triangle 1. A colour without triangles yields no group. If one entry is invalid or the
  // count is wrong, the colours are dropped as a whole and both triangles come back in a single
  // group without material, with one report.
  return {
      {"each triangle its own colour", {2, 1}, {{1}, {0}}, {red, blue}, {}},
      {"one colour unused", {1, 1}, {{0, 1}}, {red}, {}},
      {"colour number beyond the list", {3, 1}, {{0, 1}}, {std::nullopt}, {"Invalid colour index in KxIndexedColourMap."}},
      {"colour number 0", {1, 0}, {{0, 1}}, {std::nullopt}, {"Invalid colour index in KxIndexedColourMap."}},
      {"ColourIndex one entry short",
       {1},
       {{0, 1}},
       {std::nullopt},
       {"Mismatch between number of faces in TriangulatedFaceSetOpenGL and IndexedColourMap"}},
  };
}

}  // namespace

TEST(TriangulatedFaceSet, ColourSplitPutsEveryTriangleInItsColoursFaceSet) {
  for (auto const& c : colourSplitCases()) {
    SCOPED_TRACE(c.name);
    TwoTriangles f;
    // Replaces the fixture's index before the split. A fresh fixture per case keeps one case from
    // affecting the next.
    f.colourMap->setColourIndex(c.colourIndex);
    ScopedRecorder recorder;
    auto const groups = f.mesh->createFaceSetsWithMaterials();
    EXPECT_EQ(messages(recorder), c.reports);
    // Must be an ASSERT: the loop below indexes the expected vectors by group number and would run
    // past their end if there were more groups than expected.
    ASSERT_EQ(groups.size(), c.trianglesPerGroup.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
      auto const& faceSet = groups[g].faceSet;
      ASSERT_EQ(faceSet.triangles.size(), c.trianglesPerGroup[g].size());
      for (std::size_t t = 0; t < faceSet.triangles.size(); ++t) {
        auto const& expected = f.mesh->CoordIndex()[c.trianglesPerGroup[g][t]];
        for (std::size_t corner = 0; corner < 3; ++corner) {
          // Compares positions, not indices, since each group numbers its points anew. The stored
          // index counts from 1, hence the - 1. Going corner by corner also proves that the corner
          // order, and so the orientation, survived.
          auto const& p = f.mesh->Coordinates()->CoordList()[expected[corner] - 1];
          EXPECT_EQ(faceSet.points[faceSet.triangles[t][corner]], p);
        }
      }
      if (c.groupColours[g]) {
        ASSERT_TRUE(groups[g].material);
        EXPECT_EQ(groups[g].material->getSurfaceColor(), *c.groupColours[g]);
      } else {
        EXPECT_FALSE(groups[g].material);
      }
    }
  }
  // Points are renumbered from 0 in order of first use within each colour.
  TwoTriangles f;
  auto const groups = f.mesh->createFaceSetsWithMaterials();
  ASSERT_EQ(groups.size(), 2u);
  // The red group holds the stored triangle (1, 3, 4). Points 1, 3 and 4 become 0, 1 and 2, and
  // point 2, which this triangle does not use, is not carried along.
  EXPECT_EQ(groups[0].faceSet.triangles, (std::vector<Triangle>{{0, 1, 2}}));
  EXPECT_EQ(groups[0].faceSet.points.size(), 3u);
  EXPECT_EQ(groups[0].faceSet.points[2], (_3d::Point{0, 1, 0}));
}

TEST(TriangulatedFaceSet, ColourSplitOfABoxKeepsEveryFaceOnce) {
  auto const mesh = std::make_shared<KxTriangulatedFaceSet>(boxMesh());
  auto const colours = std::make_shared<KxColourRgbList>();
  colours->setColourList({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}});  // the last one unused
  auto const map = std::make_shared<KxIndexedColourMap>();
  map->setColours(colours);
  // Colour 1 has five faces, colour 2 four and colour 3 three. Faces of one colour are not all
  // adjacent in the list, so the split has to gather them.
  std::vector<std::int64_t> const colourOfFace = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 1};
  map->setColourIndex(colourOfFace);
  map->setMappedTo(mesh);

  auto const groups = mesh->createFaceSetsWithMaterials();
  // The unused fourth colour gives no group. As the first three are all in use, group g holds
  // colour g + 1, which the check inside the loop relies on.
  ASSERT_EQ(groups.size(), 3u);
  std::vector<int> timesFound(mesh->numberOfFaces(), 0);
  double volume = 0.0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    auto const& faceSet = groups[g].faceSet;
    EXPECT_LE(faceSet.points.size(), 8u);  // shared corners appear once per colour
    // A single group is an open surface, so its own value says little. All groups are measured
    // from the same origin, so their sum is the volume of the whole box.
    volume += enclosedVolume(faceSet.points, faceSet.triangles);
    for (auto const& [a, b, c] : faceSet.triangles) {
      std::array<_3d::Point, 3> const corners{faceSet.points[a], faceSet.points[b], faceSet.points[c]};
      for (std::size_t face = 0; face < mesh->numberOfFaces(); ++face) {
        auto const own = mesh->trianglePoints(face);
        // Matches the corners in stored order, so a turned or flipped triangle would not be found.
        // No two box faces have the same corners, so a match names exactly one face.
        if (own && *own == corners) {
          ++timesFound[face];
          EXPECT_EQ(colourOfFace[face], static_cast<std::int64_t>(g) + 1) << "face " << face;
        }
      }
    }
  }
  EXPECT_EQ(timesFound, std::vector<int>(mesh->numberOfFaces(), 1));
  EXPECT_NEAR(volume, 24.0, 1e-12);  // every face kept, each in its orientation
}

TEST(TriangulatedFaceSet, DrawSetsEachColoursMaterialOnASinkThatTakesMaterials) {
  TwoTriangles f;
  MaterialSink withMaterials;
  auto const previous = std::make_shared<draw::Material const>();
  // A material is in force beforehand, so the test can tell materials set by the drawing from the
  // one that was already there.
  withMaterials.setMaterial(previous);
  f.mesh->draw(KxDrawParams(withMaterials));
  ASSERT_EQ(withMaterials.triangleSets.size(), 2u);
  ASSERT_EQ(withMaterials.materialAtDraw.size(), 2u);
  EXPECT_EQ(withMaterials.materialAtDraw[0]->getSurfaceColor(), (draw::Color{1, 0, 0}));
  EXPECT_EQ(withMaterials.materialAtDraw[1]->getSurfaceColor(), (draw::Color{0, 0.5f, 1}));
  EXPECT_EQ(withMaterials.material, withMaterials.materialAtDraw[1]);  // the last one stays set

  // Without a colour map the whole mesh is drawn in the material in force.
  f.colourMap->setMappedTo(nullptr);
  MaterialSink plainMesh;
  plainMesh.setMaterial(previous);
  f.mesh->draw(KxDrawParams(plainMesh));
  ASSERT_EQ(plainMesh.triangleSets.size(), 1u);
  EXPECT_EQ(plainMesh.triangleSets[0].triangles.size(), 2u);
  // Compares pointers: the drawing left the caller's material object in place and did not set an
  // equal copy.
  EXPECT_EQ(plainMesh.materialAtDraw[0], previous);

  // A sink without materials gets the single mesh even with a colour map.
  f.colourMap->setMappedTo(f.mesh);
  // A plain RecordingSink is not a draw::DrawInterface and has no setMaterial, so the split by
  // colour would have nowhere to put its materials.
  testsupport::RecordingSink sink;
  f.mesh->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.triangleSets.size(), 1u);
  EXPECT_EQ(sink.triangleSets[0].points.size(), 4u);
  EXPECT_EQ(sink.triangleSets[0].triangles, (std::vector<Triangle>{{0, 1, 2}, {0, 2, 3}}));
}

// --- Indices that name nothing -------------------------------------------------------------

namespace {

// The two methods word the same bad index differently, hence two lists of expected reports.
struct BadIndexCase {
  char const* name;
  std::vector<details::IndexTriple> coordIndex;
  std::optional<std::vector<std::int64_t>> pnIndex;
  std::vector<std::string> meshReports;   // createZolTriangulatedFaceSet
  std::vector<std::string> splitReports;  // createFaceSetsWithMaterials
};

// In each case one triangle is broken and one is sound. With PnIndex {4, 3, 2, 9} the triangle (1,
// 2, 3) reads points 4, 3, 2 and stays, while (1, 3, 4) reaches 9 and is dropped. A corner that
// finds no entry in PnIndex is reported as a mismatch, before a point is looked up.
std::vector<BadIndexCase> badIndexCases() {
  return {
      {"CoordIndex 0", {{0, 2, 3}, {1, 3, 4}}, std::nullopt, {"Illegal index in face"},
       {"Invalid index in KxTriangulatedFaceSet"}},
      {"negative CoordIndex", {{1, -2, 3}, {1, 3, 4}}, std::nullopt, {"Illegal index in face"},
       {"Invalid index in KxTriangulatedFaceSet"}},
      {"CoordIndex beyond the points", {{1, 2, 5}, {1, 3, 4}}, std::nullopt, {"Illegal index in face"},
       {"Invalid index in KxTriangulatedFaceSet"}},
      {"CoordIndex beyond PnIndex", {{1, 2, 5}, {1, 3, 4}}, std::vector<std::int64_t>{1, 2, 3, 4},
       {"Index pn index mismatch"}, {"Index pn index mismatch"}},
      {"CoordIndex 0 with PnIndex", {{0, 2, 3}, {1, 3, 4}}, std::vector<std::int64_t>{1, 2, 3, 4},
       {"Index pn index mismatch"}, {"Index pn index mismatch"}},
      {"PnIndex beyond the points", {{1, 2, 3}, {1, 3, 4}}, std::vector<std::int64_t>{4, 3, 2, 9},
       {"Illegal index in face"}, {"Invalid index in KxTriangulatedFaceSet"}},
  };
}

}  // namespace

TEST(TriangulatedFaceSet, TrianglesWithIndicesNamingNothingAreLeftOut) {
  for (auto const& c : badIndexCases()) {
    SCOPED_TRACE(c.name);
    TwoTriangles f;
    f.mesh->setCoordIndex(c.coordIndex);
    f.mesh->setPnIndex(c.pnIndex);
    // Both triangles get the same colour, so the one that remains gives exactly one group,
    // whichever of the two it is.
    f.colourMap->setColourIndex({1, 1});
    {
      ScopedRecorder recorder;
      auto const mesh = f.mesh->createZolTriangulatedFaceSet();
      ASSERT_TRUE(mesh);
      EXPECT_EQ(mesh->triangles.size(), 1u);  // the sound second triangle
      // Points are kept even when the triangle using them is dropped, so the indices of the
      // remaining triangle stay valid.
      EXPECT_EQ(mesh->points.size(), 4u);
      EXPECT_EQ(messages(recorder), c.meshReports);
    }
    {
      // A recorder of its own, in its own block, keeps the reports of the split apart from those
      // of the conversion above.
      ScopedRecorder recorder;
      auto const groups = f.mesh->createFaceSetsWithMaterials();
      ASSERT_EQ(groups.size(), 1u);
      EXPECT_EQ(groups[0].faceSet.triangles.size(), 1u);
      EXPECT_EQ(messages(recorder), c.splitReports);
    }
  }
}

// --- Moving ------------------------------------------------------------------------------------

TEST(TriangulatedFaceSet, MovingTurnsNormalsAndKeepsFacesOutward) {
  struct Case {
    char const* name;
    _3d::Matrix matrix;
    double volume;
    bool reversed;
  };
  _3d::Matrix const mirror = _3d::Matrix::createScale(-1, 1, 1);
  // The volume grows by the absolute determinant: the scale (2, 1, 0.5) has 1 and keeps 24, while
  // (-3, 1, 1) has -3 and gives 72. A negative determinant turns the body inside out, so the
  // corner order must be reversed to keep the volume positive.
  std::vector<Case> const cases = {
      {"rotation and shift", _3d::Matrix({5, 6, 7}, {0, 1, 0}, {0, 0, 1}), 24.0, false},
      {"scale", _3d::Matrix::createScale(2, 1, 0.5), 24.0, false},
      {"mirror", mirror, 24.0, true},
      {"mirror and scale", _3d::Matrix::createScale(-3, 1, 1), 72.0, true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const box = boxMesh();
    KxTriangulatedFaceSet mesh(box);
    mesh.transform(c.matrix);
    EXPECT_NEAR(enclosedVolume(mesh), c.volume, 1e-9);
    // Reversing (1, 3, 2) gives (2, 3, 1). Without a mirror the stored triangle must stay exactly
    // as it was.
    EXPECT_EQ(mesh.CoordIndex()[0], c.reversed ? (details::IndexTriple{2, 3, 1}) : (details::IndexTriple{1, 3, 2}));
    auto const normals = mesh.getNormals();
    ASSERT_EQ(normals->size(), 8u);
    // Scaling changes the length of a normal, so moving has to normalise it again.
    for (auto const& n : *normals) EXPECT_NEAR(n.length(), 1.0, 1e-12);
  }

  // A normal turns by the inverse transposed matrix: under the scale (2,1,1)
  // the normal of the plane x + y = 1 becomes that of x/2 + y = 1.
  KxTriangulatedFaceSet mesh(boxMesh());
  mesh.setNormals(std::vector<details::CoordinateTriple>(8, {1, 1, 0}));
  // The inverse transpose of this scale is (1/2, 1, 1), which takes (1, 1, 0) to (1/2, 1, 0), or
  // (1, 2, 0)/sqrt(5) at unit length. Applying the scale itself would give (2, 1, 0)/sqrt(5), with
  // x and y exchanged.
  mesh.transform(_3d::Matrix::createScale(2, 1, 1));
  auto const n = (*mesh.getNormals())[0];
  EXPECT_NEAR(n.x, 1 / std::sqrt(5.0), 1e-12);
  EXPECT_NEAR(n.y, 2 / std::sqrt(5.0), 1e-12);
  EXPECT_NEAR(n.z, 0.0, 1e-12);

  // The identity leaves even unnormalised normals alone.
  mesh.setNormals(std::vector<details::CoordinateTriple>(8, {0, 0, 3}));
  mesh.transform(_3d::Matrix::identity());
  // Reads the stored triples. Had the identity gone through the usual path, (0, 0, 3) would have
  // come back as (0, 0, 1).
  EXPECT_EQ((*mesh.Normals())[0], (details::CoordinateTriple{0, 0, 3}));
}

TEST(TriangulatedFaceSet, MovedBoxHasTheMovedBoundingBox) {
  KxParams const params(zol::math::CurveDiscretization{0.01, 8, 64});
  auto const other = std::make_shared<KxTriangulatedFaceSet>(boxMesh());
  KxTriangulatedFaceSet mesh(boxMesh());
  // Moving must not write into the shared list, or the other face set would move along with this
  // one.
  mesh.setCoordinates(other->Coordinates());  // one point list, two face sets
  // A quarter turn about z, then a shift by (10, 20, 30).
  mesh.transform(_3d::Matrix({10, 20, 30}, {0, 1, 0}, {0, 0, 1}));
  auto const box = mesh.boundingBox(params);
  ASSERT_TRUE(box);
  // The turn takes (x, y) to (-y, x). So x runs from 10 - 3 = 7 to 10, y from 20 to 20 + 2 = 22,
  // and z from 30 to 34.
  EXPECT_EQ(box->lowerLeft(), (_3d::Point{7, 20, 30}));
  EXPECT_EQ(box->upperRight(), (_3d::Point{10, 22, 34}));
  // The other face set keeps its points.
  auto const unmoved = other->boundingBox(params);
  ASSERT_TRUE(unmoved);
  EXPECT_EQ(unmoved->lowerLeft(), (_3d::Point{0, 0, 0}));
  EXPECT_EQ(unmoved->upperRight(), (_3d::Point{2, 3, 4}));

  ScopedRecorder recorder;
  // The calls are listed in the order of the expected reports: box, move and containment without a
  // point list, then the box of an empty list. Each adds one report, and none of them needs points
  // to return.
  KxTriangulatedFaceSet empty;
  EXPECT_FALSE(empty.boundingBox(params));
  empty.transform(_3d::Matrix::createScale(2, 2, 2));
  EXPECT_FALSE(empty.containsTriangularFace({}));
  empty.setCoordinates(std::make_shared<KxCartesianPointList3D>());
  EXPECT_FALSE(empty.boundingBox(params));
  EXPECT_EQ(messages(recorder),
            (std::vector<std::string>{
                "Assertion failed in KxTessellatedFaceSet::boundingBox: expect to have Coordinates()",
                "Expect Coordinates() to be set.", "Expect Coordinates() to be set.",
                "in KxTessellatedFaceSet::boundingBox: could not create valid extent from *Coordinates()"}));
}

// --- Containment -------------------------------------------------------------------------------

TEST(TriangulatedFaceSet, ContainsATriangleGivenInAnyOrderWithinThePointTolerance) {
  _3d::Point const p1{0, 0, 0}, p2{1, 0, 0}, p3{1, 1, 0}, p4{0, 1, 0};
  struct Case {
    char const* name;
    std::array<_3d::Point, 3> face;
    bool contained;
  };
  // A match ignores where the triangle starts and which way it runs. The case with p1, p2 and p4
  // uses corners that all exist in the mesh but in no single triangle. With p1 given twice, each
  // given corner still finds a partner, yet p2 or p4 is left over, so corners must pair up one to
  // one.
  std::vector<Case> const cases = {
      {"same order", {p1, p2, p3}, true},
      {"rotated order", {p3, p1, p2}, true},
      {"reversed order", {p4, p3, p1}, true},
      {"within the tolerance", {_3d::Point{1 + 1e-7, 1, 0}, p1, _3d::Point{1, -1e-7, 0}}, true},
      {"beyond the tolerance", {_3d::Point{1 + 1e-3, 1, 0}, p1, p2}, false},
      {"a diagonal triangle not in the mesh", {p1, p2, p4}, false},
      {"a repeated corner", {p1, p1, p3}, false},
  };
  TwoTriangles f;
  ScopedRecorder recorder;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f.mesh->containsTriangularFace(c.face), c.contained);
  }
  EXPECT_TRUE(recorder.reports().empty());

  // PnIndex counts whenever it is there, even starting with 0: (2,3,4) is read
  // through it as points 1, 2, 3, and (1,3,4), naming the 0, is skipped with a
  // report.
  f.mesh->setCoordIndex({{2, 3, 4}, {1, 3, 4}});
  f.mesh->setPnIndex(std::vector<std::int64_t>{0, 1, 2, 3});
  // The first triangle matches and ends the search, so the second one, with its index 0, is not
  // reached and nothing is reported.
  EXPECT_TRUE(f.mesh->containsTriangularFace({p2, p3, p1}));
  EXPECT_TRUE(recorder.reports().empty());
  // No match in the first triangle, so the search goes on to (1, 3, 4), whose first corner reads
  // the 0 in PnIndex. That triangle is skipped, and the one report comes from here.
  EXPECT_FALSE(f.mesh->containsTriangularFace({p2, p3, p4}));
  EXPECT_EQ(messages(recorder), (std::vector<std::string>{"Illegal index"}));
}
