// Tessellated face sets read their faces, normals, colours and texture
// coordinates through stored 1-based indices, each checked against its list;
// colour and texture maps keep the face sets' inverses; mapped items keep their
// map's MapUsage, maps their representation's RepresentationMap.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "KxCopySettings.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"
#include "Resource/Geometry/KxMappedItem.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometricmodel;
using namespace zol::kx::resource::geometry;
using namespace zol::kx::resource::presentationappearance;
using resource::presentationorganization::KxLayeredItem;
using resource::presentationorganization::KxPresentationLayerAssignment;
using resource::representation::KxShapeRepresentation;
using zol::assert::ScopedRecorder;

namespace {

using Xyz = std::array<double, 3>;

// Turns anything with x, y and z members, points and normals alike, into one array type, so a test
// can compare all three coordinates in a single exact check.
template <typename P>
Xyz xyz(P const& p) {
  return {p.x, p.y, p.z};
}

/// Four points, two triangles, a colour and a texture map over them, and a
/// polygonal face set with one face with a void over the same points.
struct Fixture {
  // Each entity is held by a shared pointer because the inverse links between them are weak
  // pointers, which need a shared owner to refer to. These members are the only lasting owners, so
  // resetting one destroys that entity and lets the links to it expire.
  std::shared_ptr<KxCartesianPointList3D> points = std::make_shared<KxCartesianPointList3D>();
  std::shared_ptr<KxTriangulatedFaceSet> triangles = std::make_shared<KxTriangulatedFaceSet>();
  std::shared_ptr<KxColourRgbList> colours = std::make_shared<KxColourRgbList>();
  std::shared_ptr<KxIndexedColourMap> colourMap = std::make_shared<KxIndexedColourMap>();
  std::shared_ptr<KxTextureVertexList> vertices = std::make_shared<KxTextureVertexList>();
  std::shared_ptr<KxIndexedTriangleTextureMap> textureMap = std::make_shared<KxIndexedTriangleTextureMap>();
  std::shared_ptr<KxPolygonalFaceSet> polygons = std::make_shared<KxPolygonalFaceSet>();
  std::shared_ptr<KxIndexedPolygonalFaceWithVoids> face = std::make_shared<KxIndexedPolygonalFaceWithVoids>();

  // Stored indices are 1-based: triangle 0 is points 1, 2, 3 and triangle 1 is points 1, 3, 4,
  // that is (0,0,0), (0,1,0), (0,0,1). The expected values in the tests are worked out from these
  // lists, so a change here moves them too.
  Fixture() {
    points->setCoordList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    triangles->setCoordinates(points);
    triangles->setCoordIndex({{1, 2, 3}, {1, 3, 4}});
    // The normals are deliberately not of unit length: the different lengths show which entry was
    // picked.
    triangles->setNormals(std::vector<details::CoordinateTriple>{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {1, 0, 0}});
    colours->setColourList({{1, 0, 0}, {0, 1, 0}});
    colourMap->setColours(colours);
    // The indices are crossed, so triangle 0 takes the second colour and triangle 1 the first. A
    // reader that used the triangle number directly as the colour position would get both wrong.
    colourMap->setColourIndex({2, 1});
    // This also registers the map in the face set's HasColours, which is how faceColour finds it
    // without being handed a map.
    colourMap->setMappedTo(triangles);
    // One texture vertex for each point, so CoordIndex can serve as the texture index while no
    // TexCoordIndex is set.
    vertices->setTexCoordsList({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    textureMap->setTexCoords(vertices);
    textureMap->setMappedTo(triangles);
    // The outer loop uses all four points and the void reuses points 2, 3 and 4. Only the index
    // lookup matters here: the four points do not even lie in one plane.
    face->setCoordIndex({1, 2, 3, 4});
    face->setInnerCoordIndices({{2, 3, 4}});
    polygons->setCoordinates(points);
    polygons->setFaces({face});
  }
};

}  // namespace

TEST(GeometryTessellation, FacesAreReadThroughTheirIndices) {
  Fixture f;
  ScopedRecorder recorder;
  // The argument is a 0-based triangle number, unlike the stored indices. Triangle 1 holds {1, 3,
  // 4}, so its last corner is point 4, (0,0,1).
  auto const corners = f.triangles->trianglePoints(1);
  ASSERT_TRUE(corners);
  EXPECT_EQ(xyz((*corners)[0]), (Xyz{0, 0, 0}));
  EXPECT_EQ(xyz((*corners)[2]), (Xyz{0, 0, 1}));

  // PnIndex stands between CoordIndex and the points.
  f.triangles->setPnIndex(std::vector<std::int64_t>{4, 3, 2, 1});
  // Triangle 0 holds {1, 2, 3}, which PnIndex {4, 3, 2, 1} turns into points 4, 3, 2: the first
  // corner is now (0,0,1) and the last (1,0,0).
  auto const mapped = f.triangles->trianglePoints(0);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(xyz((*mapped)[0]), (Xyz{0, 0, 1}));
  EXPECT_EQ(xyz((*mapped)[2]), (Xyz{1, 0, 0}));

  // PnIndex is still set but does not apply to normals. Triangle 1 reads normals 1, 3, 4 straight
  // from CoordIndex, so its second is (0,0,3); going through PnIndex would give normal 2, (0,0,2).
  auto const normals = f.triangles->triangleNormals(1);
  ASSERT_TRUE(normals);
  EXPECT_EQ(xyz((*normals)[1]), (Xyz{0, 0, 3}));
  EXPECT_EQ(xyz((*normals)[2]), (Xyz{1, 0, 0}));

  // Without TexCoordIndex the triangle's own indices pick the vertices.
  auto const plain = f.triangles->triangleTextureCoordinates(*f.textureMap, 1);
  ASSERT_TRUE(plain);
  // The third index of triangle 1 is 4, which picks vertex (1,1). PnIndex is bypassed here as
  // well, or the result would be vertex 1, (0,0).
  EXPECT_EQ((*plain)[2], (details::CoordinatePair{1, 1}));
  f.textureMap->setTexCoordIndex(std::vector<details::IndexTriple>{{4, 4, 4}, {3, 2, 1}});
  auto const own = f.triangles->triangleTextureCoordinates(*f.textureMap, 1);
  ASSERT_TRUE(own);
  // The second triple {3, 2, 1} belongs to triangle 1, so its first corner takes vertex 3, (0,1),
  // where CoordIndex would have given vertex 1, (0,0).
  EXPECT_EQ((*own)[0], (details::CoordinatePair{0, 1}));

  EXPECT_EQ(f.triangles->faceColour(0), (details::CoordinateTriple{0, 1, 0}));
  EXPECT_EQ(f.triangles->faceColour(1), (details::CoordinateTriple{1, 0, 0}));

  auto const loops = f.polygons->facePoints(0);
  ASSERT_TRUE(loops);
  // The sizes are asserted before the loops are indexed, since reading past the end of a vector is
  // undefined.
  ASSERT_EQ(loops->outer.size(), 4u);
  EXPECT_EQ(xyz(loops->outer[3]), (Xyz{0, 0, 1}));
  ASSERT_EQ(loops->inners.size(), 1u);
  EXPECT_EQ(xyz(loops->inners[0][0]), (Xyz{1, 0, 0}));
  // The recorder has been alive since the start of the test, so this covers every read above:
  // valid indices raise no report.
  EXPECT_TRUE(recorder.reports().empty());
}

// Positions the caller asks for beyond the lists, and data that is simply not
// there, give no value without a report; a face set without points reports.
TEST(GeometryTessellation, MissingPartsGiveNoValue) {
  Fixture f;
  ScopedRecorder recorder;
  // The fixture has two triangles, numbered 0 and 1, so 2 is the first position past the end.
  EXPECT_FALSE(f.triangles->trianglePoints(2));
  EXPECT_FALSE(f.triangles->triangleTextureCoordinates(*f.textureMap, 2));
  EXPECT_FALSE(f.triangles->faceColour(2));
  EXPECT_FALSE(f.polygons->facePoints(1));
  f.triangles->setNormals(std::nullopt);
  EXPECT_FALSE(f.triangles->triangleNormals(0));
  // The fixture held the only owning pointer and the face set keeps just a weak one, so the map is
  // destroyed here and the face has no colour left to find.
  f.colourMap.reset();  // HasColours expires
  EXPECT_FALSE(f.triangles->faceColour(0));
  // Checked before the next step because the recorder keeps accumulating: the single report
  // counted below must come from the missing points alone.
  EXPECT_TRUE(recorder.reports().empty());

  f.triangles->setCoordinates(nullptr);
  EXPECT_FALSE(f.triangles->trianglePoints(0));
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "Expect Coordinates() to be set.");
}

namespace {

// One way to break an index. The spoil step should damage just one index or list, and the read
// step must pass through the damage, otherwise the case proves nothing.
struct BadIndexCase {
  char const* name;
  std::function<void(Fixture&)> spoil;
  std::function<bool(Fixture const&)> read;  // true when a value came back
};

// Shared by the cases that damage triangle 0, whose corners pass through CoordIndex and, when set,
// PnIndex.
bool readTriangle(Fixture const& f) { return f.triangles->trianglePoints(0).has_value(); }

std::vector<BadIndexCase> badIndexCases() {
  using Indices = std::vector<details::IndexTriple>;
  // The cases sit at the edges of the 1-based range: 0 and a negative number below it, and above
  // it mostly the first number past the end, such as 5 for four points or 3 for two colours. In
  // the last case the first void is good and the second starts with 0, so one bad index refuses
  // the whole face.
  return {
      {"CoordIndex 0", [](Fixture& f) { f.triangles->setCoordIndex(Indices{{0, 2, 3}}); }, readTriangle},
      {"negative CoordIndex", [](Fixture& f) { f.triangles->setCoordIndex(Indices{{1, -2, 3}}); }, readTriangle},
      {"CoordIndex beyond the points", [](Fixture& f) { f.triangles->setCoordIndex(Indices{{1, 2, 5}}); }, readTriangle},
      {"CoordIndex beyond PnIndex",
       [](Fixture& f) {
         // Three entries, each valid in itself. Index 4 is then refused although a fourth point
         // exists, because CoordIndex is checked against PnIndex when there is one.
         f.triangles->setPnIndex(std::vector<std::int64_t>{1, 2, 3});
         f.triangles->setCoordIndex(Indices{{1, 2, 4}});
       },
       readTriangle},
      {"PnIndex beyond the points", [](Fixture& f) { f.triangles->setPnIndex(std::vector<std::int64_t>{1, 2, 9}); },
       readTriangle},
      {"normal index beyond Normals",
       [](Fixture& f) { f.triangles->setNormals(std::vector<details::CoordinateTriple>{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}); },
       [](Fixture const& f) { return f.triangles->triangleNormals(1).has_value(); }},
      {"texture index beyond the vertices",
       [](Fixture& f) { f.textureMap->setTexCoordIndex(Indices{{1, 2, 5}}); },
       [](Fixture const& f) { return f.triangles->triangleTextureCoordinates(*f.textureMap, 0).has_value(); }},
      {"CoordIndex beyond the texture vertices",
       [](Fixture& f) { f.vertices->setTexCoordsList({{0, 0}, {1, 0}, {0, 1}}); },
       [](Fixture const& f) { return f.triangles->triangleTextureCoordinates(*f.textureMap, 1).has_value(); }},
      {"colour index 0", [](Fixture& f) { f.colourMap->setColourIndex({0, 1}); },
       [](Fixture const& f) { return f.triangles->faceColour(0).has_value(); }},
      {"colour index beyond the colours", [](Fixture& f) { f.colourMap->setColourIndex({1, 3}); },
       [](Fixture const& f) { return f.triangles->faceColour(1).has_value(); }},
      {"face index beyond the points", [](Fixture& f) { f.face->setCoordIndex({1, 2, 7}); },
       [](Fixture const& f) { return f.polygons->facePoints(0).has_value(); }},
      {"void index 0", [](Fixture& f) { f.face->setInnerCoordIndices({{2, 3, 4}, {0, 1, 2}}); },
       [](Fixture const& f) { return f.polygons->facePoints(0).has_value(); }},
  };
}

}  // namespace

TEST(GeometryTessellation, IndicesOutsideTheirListAreRefusedWithAReport) {
  for (BadIndexCase const& c : badIndexCases()) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, since the spoil step changes it for good.
    Fixture f;
    // Without this check, a read that never worked would pass as a refusal.
    ASSERT_TRUE(c.read(f));  // the fixture itself is sound
    c.spoil(f);
    // Created after the damage is done, so that only reports raised by the read itself are
    // counted.
    ScopedRecorder recorder;
    EXPECT_FALSE(c.read(f));
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, "Illegal index");
    // All the cases end in the same checked lookup, whatever list they read. The report carries
    // that function's full name, so renaming or moving it changes this expectation.
    EXPECT_EQ(recorder.reports()[0].function, "zol::generate::draw::select_at_offset1_indices");
  }
}

// --- Colour and texture inverses ------------------------------------------------

TEST(GeometryTessellation, ColourAndTextureMapsKeepTheFaceSetsInverses) {
  Fixture f;
  // A face set has room for one colour map, held as a single weak pointer, but for several texture
  // maps, held as a collection.
  EXPECT_EQ(f.triangles->HasColours().lock(), f.colourMap);
  ASSERT_EQ(f.triangles->HasTextures().size(), 1u);

  // A second colour map takes the single inverse; the first letting go does
  // not clear what now names the second.
  auto const second = std::make_shared<KxIndexedColourMap>();
  second->setMappedTo(f.triangles);
  EXPECT_EQ(f.triangles->HasColours().lock(), second);
  f.colourMap->setMappedTo(nullptr);
  EXPECT_EQ(f.triangles->HasColours().lock(), second);

  // Not const, unlike the other locals, because it is reset below to leave an expired entry
  // behind.
  auto other = std::make_shared<KxIndexedTriangleTextureMap>();
  other->setMappedTo(f.triangles);
  EXPECT_EQ(f.triangles->getLocalValue("HasTextures").get<LocalValue::List>().size(), 2u);
  other.reset();  // expired entries are skipped by readers
  EXPECT_EQ(f.triangles->getLocalValue("HasTextures").get<LocalValue::List>().size(), 1u);

  std::vector<std::string> visited;
  auto const visit = [&](bool withInverse) {
    visited.clear();
    // The visitor records the property name under which each entity is reached, so the lists below
    // check order as well as content. Normals and indices are plain values and do not appear.
    f.triangles->forEachEntity([&](auto const&, zol::object::PropertyId const& id) { visited.push_back(id.name); },
                               withInverse);
    return visited;
  };
  EXPECT_EQ(visit(false), (std::vector<std::string>{"Coordinates"}));
  // HasTextures appears once although two maps were registered: the expired one is not visited.
  EXPECT_EQ(visit(true), (std::vector<std::string>{"Coordinates", "HasColours", "HasTextures"}));

  auto const styled = std::make_shared<KxStyledItem>();
  styled->setItem(f.triangles);
  // Drops only the face set's own back links. The colour map, texture map and styled item are all
  // still alive, so an expired pointer below means it was cleared, not that its target is gone.
  f.triangles->clearInverseAttributes();
  EXPECT_TRUE(f.triangles->HasColours().expired());
  EXPECT_TRUE(f.triangles->HasTextures().empty());
  EXPECT_TRUE(f.triangles->StyledByItem().expired());
  EXPECT_EQ(second->MappedTo(), f.triangles);  // the maps still name the face set

  // A polygonal face knows the face sets that list it.
  ASSERT_EQ(f.face->ToFaceSet().size(), 1u);
  EXPECT_EQ(f.face->ToFaceSet().begin()->lock(), f.polygons);
}

// --- Mapped items and representation maps ----------------------------------------

TEST(GeometryTessellation, MappingSourceKeepsMapUsageInStep) {
  auto const first = std::make_shared<KxRepresentationMap>();
  auto const second = std::make_shared<KxRepresentationMap>();
  auto const item = std::make_shared<KxMappedItem>();
  item->setMappingSource(first);
  // Setting the same map again must not add a second entry.
  item->setMappingSource(first);
  EXPECT_EQ(first->MapUsage().size(), 1u);
  // Changing the source takes the item out of the old map's MapUsage and puts it into the new
  // one's.
  item->setMappingSource(second);
  EXPECT_TRUE(first->MapUsage().empty());
  EXPECT_EQ(second->MapUsage().size(), 1u);

  // An unset value is refused: the call returns false and the item keeps its map and its
  // registration. Clearing is done with a null pointer through the setter, as below.
  EXPECT_FALSE(item->setLocalValue(LocalValue(details::Unset{}), "MappingSource"));
  EXPECT_EQ(item->MappingSource(), second);
  // Setting by property name must update both maps just as the setter does.
  ASSERT_TRUE(item->setLocalValue(LocalValue(first), "MappingSource"));
  EXPECT_TRUE(second->MapUsage().empty());
  EXPECT_EQ(first->MapUsage().size(), 1u);
  item->setMappingSource(nullptr);
  EXPECT_TRUE(first->MapUsage().empty());

  std::vector<std::shared_ptr<KxMappedItem>> items(3);
  for (auto& each : items) {
    each = std::make_shared<KxMappedItem>();
    each->setMappingSource(first);
  }
  // Destroying an item leaves an expired entry that the list skips, so two of the three remain.
  items[1].reset();
  EXPECT_EQ(first->getLocalValue("MapUsage").get<LocalValue::List>().size(), 2u);

  // A copy whose settings stand the source map in for its copy joins the
  // source map's MapUsage beside the source item.
  KxCopySettings settings;
  // The copy map is keyed by the source object's address and gives the object to use in its place.
  // Entering the map as its own copy makes deepCopy reuse it instead of duplicating it.
  settings.m_copyMap[first.get()] = first;
  auto const copy = std::static_pointer_cast<KxMappedItem>(items[0]->deepCopy(settings));
  EXPECT_EQ(copy->MappingSource(), first);
  EXPECT_EQ(first->MapUsage().count(copy), 1u);
  // Items 0 and 2 and the copy; item 1 was destroyed above.
  EXPECT_EQ(first->getLocalValue("MapUsage").get<LocalValue::List>().size(), 3u);

  // An item not owned by a shared pointer cannot register: nothing changes.
  KxMappedItem loose;
  EXPECT_THROW(loose.setMappingSource(second), std::bad_weak_ptr);
  // The failed call must leave both sides as they were, or the item would name a map that does not
  // list it.
  EXPECT_EQ(loose.MappingSource(), nullptr);
  EXPECT_TRUE(second->MapUsage().empty());
}

TEST(GeometryTessellation, MappedRepresentationPointsBackAtTheLastMap) {
  auto const a = std::make_shared<KxRepresentationMap>();
  auto const b = std::make_shared<KxRepresentationMap>();
  auto const shape = std::make_shared<KxShapeRepresentation>();
  auto const other = std::make_shared<KxShapeRepresentation>();
  a->setMappedRepresentation(shape);
  b->setMappedRepresentation(shape);
  // The back link holds one map, so the latest to name the shape wins, although a still names it
  // too.
  EXPECT_EQ(shape->RepresentationMap().lock(), b);
  a->setMappedRepresentation(other);  // a no longer names it, but b does
  EXPECT_EQ(shape->RepresentationMap().lock(), b);
  // The shape is now named by no map, so its link clears, while the other shape's link passes from
  // a to b.
  b->setMappedRepresentation(other);
  EXPECT_TRUE(shape->RepresentationMap().expired());
  EXPECT_EQ(other->RepresentationMap().lock(), b);

  auto const origin = std::make_shared<KxAxis2Placement3D>();
  a->setMappingOrigin(KxAxis2Placement(origin));
  std::vector<KxBase const*> visited;
  a->forEachEntity([&](std::shared_ptr<KxBase> const& o, auto const&) { visited.push_back(o.get()); }, false);
  // Compared by address and in order: the origin is visited before the representation.
  EXPECT_EQ(visited, (std::vector<KxBase const*>{origin.get(), other.get()}));
}

// Inverses take no part in equality, ordering or the local values: a mapped
// item on a layer is equal to one on none.
TEST(GeometryTessellation, MappedItemsInversesStayOutOfTheFamilies) {
  // Both items share one map and one target, which leaves the layer as the only difference between
  // them.
  auto const map = std::make_shared<KxRepresentationMap>();
  auto const target = std::make_shared<KxCartesianTransformationOperator3D>();
  auto const layered = std::make_shared<KxMappedItem>();
  layered->setMappingSource(map);
  layered->setMappingTarget(target);
  auto const plain = std::make_shared<KxMappedItem>();
  plain->setMappingSource(map);
  plain->setMappingTarget(target);

  auto const layer = std::make_shared<KxPresentationLayerAssignment>();
  layer->insertAssignedItems(KxLayeredItem(std::static_pointer_cast<KxRepresentationItem>(layered)));
  // Makes sure the layer really registered; without it the comparisons below would pass for two
  // items that are both on no layer.
  ASSERT_EQ(layered->LayerAssignment().lock(), layer);

  EXPECT_TRUE(layered->areEqual(*plain));
  // Neither item sorts before the other, so the ordering agrees with equality and a sorted
  // container using it would treat them as the same.
  EXPECT_FALSE(*layered < *plain);
  EXPECT_FALSE(*plain < *layered);
  EXPECT_TRUE(layered->getLocalProperties().empty());
}
