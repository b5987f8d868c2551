// The representation-item recorder: a generated project recorded as IFC items
// in model coordinates encloses the volumes drawn, the source model stays as
// it was, materials become surface styles, and nesting of objects is kept.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "GenerationFixtures.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxCreateKxRepresentationItems.h"
#include "KxAttributes.h"
#include "KxGenerateParam.h"
#include "KxParams.h"
#include "KxReportTextsGeneration.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Presentation Appearance/KxSpecularExponent.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleRendering.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/Material.h"

namespace {

using namespace testsupport::generation;
using zol::kx::CreateKxRepresentationItems;
using zol::kx::DrawStatus;
using zol::kx::KxGenerateParams;

/// A recorder that lets the test start and stop objects.
class Recorder : public CreateKxRepresentationItems {
public:
  Recorder() : CreateKxRepresentationItems(zol::math::CurveDiscretization(0.01, 8, 64)) {}
  using CreateKxRepresentationItems::startObject;
  using CreateKxRepresentationItems::stopObject;
};

/// The face sets of the recorded items, as the kernel tessellates them.
std::vector<draw::PolygonalFaceSetOpenGL> faceSetsOf(
    std::vector<std::shared_ptr<geo::KxRepresentationItem>> const& items) {
  // The same discretisation as the recorder's own, so curves are divided alike when drawn and when
  // measured.
  zol::kx::KxParams const params(zol::math::CurveDiscretization(0.01, 8, 64));
  std::vector<draw::PolygonalFaceSetOpenGL> sets;
  for (auto const& item : items) {
    zol::kx::KxExplicitGeometryTask const task(params, item);
    auto result = task.process();
    auto* faces = dynamic_cast<zol::kx::KxPolygonalFaceSetResult*>(result.get());
    // An item whose result is not a set of polygonal faces is passed over silently, so callers
    // comparing volumes would notice it only as a missing amount.
    if (!faces) continue;
    for (auto& set : faces->faceSets) sets.push_back(std::move(set));
  }
  return sets;
}

// GoogleTest builds a new fixture for each test, so the processor member lives exactly as long as
// one test body and its checks.
class Recording : public ::testing::Test {
protected:
  CurrentProcessor const processor;
};

}  // namespace

TEST_F(Recording, AProjectRecordedEnclosesTheVolumesDrawnAndLeavesTheSourceAsItWas) {
  Building model;
  using Objects = std::set<std::shared_ptr<zol::kx::KxBase const>>;
  // Taken before anything is generated. The set holds pointers, so comparing it later shows
  // objects added or dropped, but not an object altered in place.
  Objects const before = zol::kx::Data::getAllReferencedEntities(model.project);
  std::vector<std::pair<std::shared_ptr<zol::kx::KxBase const>, std::shared_ptr<zol::kx::KxBase>>> copies;
  // The deep copies keep the earlier attribute values, against which changes made in place can be
  // found.
  for (auto const& object : before) copies.emplace_back(object, object->deepCopy());

  Recorder recorder;
  Handles handles;
  DrawStatus const status;
  {
    // The parameters live only in this block; the recorder and the handles are declared outside it
    // and outlast them.
    KxGenerateParams params(recorder, handles, status, *model.data, nullptr, nullptr, nullptr);
    model.project->generate(params);
  }
  ASSERT_FALSE(recorder.items().empty());

  // Everything recorded lies in model coordinates: the walls with their
  // openings cut, the slab, the window, the space and the element.
  double const walls = 2 * Building::wallBox.volume() - 3 * Building::openingVolumeInWall();
  // Each wall loses only the part of the opening inside it, while a drawn opening adds its whole
  // box, so the two amounts need not cancel.
  double const openings = 3 * Building::openingBoxes[0].volume();  // drawn too: the draw status hides nothing
  double const expected = walls + openings + Building::slabBox.volume() + 0.2 + Building::spaceBox.volume() +
                          Building::elementBox.volume();
  EXPECT_NEAR(enclosedVolume(faceSetsOf(recorder.items())), expected, 1e-6);

  // The source model: the same objects, each equal to its copy taken before.
  EXPECT_EQ(zol::kx::Data::getAllReferencedEntities(model.project), before);
  // Compares each source object with its copy attribute by attribute. Objects of a class without
  // an attribute table are skipped, as there is nothing to compare by.
  for (auto const& [object, copy] : copies)
    if (auto const* table = object->classAttributes())
      EXPECT_TRUE(zol::kx::details::areEqual(*object, *copy, *table)) << object->className();
  // Copies of items live in the recorder's model, with what moving them made.
  for (auto const& item : recorder.items()) EXPECT_FALSE(model.data->hasEntity(*item));
}

TEST_F(Recording, AnItemHandedOverIsCopiedNotMoved) {
  Building model;
  auto const item = Building::bodyItem(*model.slab);
  // Kept so that two things can be checked later: that the solid still refers to this same
  // placement, and that the placement's own values are unchanged.
  auto const position = std::dynamic_pointer_cast<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid>(item)->Position();
  Recorder recorder;
  // A transformation other than the identity is needed here; otherwise a recorder that moved the
  // source item itself would go unnoticed.
  recorder.vTransformationSet(translation(0, 0, 7));
  zol::kx::KxDrawParams const params(recorder);
  recorder.drawRepresentationItem(item, params, Recorder::SurfaceDrawType::Surface);
  // The second drawing of the same item shows that an earlier copy is not handed out again.
  recorder.drawRepresentationItem(item, params, Recorder::SurfaceDrawType::Surface);
  ASSERT_EQ(recorder.items().size(), 2u);
  EXPECT_NE(recorder.items()[0], item);
  EXPECT_NE(recorder.items()[0], recorder.items()[1]) << "two independent copies";
  EXPECT_EQ(std::dynamic_pointer_cast<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid>(item)->Position(), position);
  EXPECT_EQ(position->placementGet().origin(), (_3d::Point{-1, -1, -0.2})) << "the source item did not move";
  for (auto const& copy : recorder.items()) {
    EXPECT_TRUE(recorder.model()->hasEntity(*copy));
    // What moving the copy made joins the recorder's model too.
    copy->forEachEntity([&](std::shared_ptr<zol::kx::KxBase> const& reached, auto const&) {
      EXPECT_TRUE(recorder.model()->hasEntity(*reached)) << reached->className();
    }, false);
  }
  // A translation keeps volume, so the moved copy has to enclose just what the slab's box does.
  EXPECT_NEAR(enclosedVolume(faceSetsOf({recorder.items()[0]})), Building::slabBox.volume(), 1e-9);
}

TEST_F(Recording, MaterialsBecomeSurfaceStylesKeyedByTheMaterialItself) {
  struct Case {
    char const* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*fill)(draw::Material&);
    bool rendering;
  };
  // The last field tells whether the material needs the richer rendering style. Colour and opacity
  // fit into plain shading; a diffuse colour, a reflectance method or a highlight does not.
  for (auto const& c : {
           Case{"colour and opacity", [](draw::Material& m) { m.setOpacity(0.25f); }, false},
           Case{"a diffuse colour", [](draw::Material& m) { m.setDiffuseColor(draw::Color{0, 1, 0}); }, true},
           Case{"plastic", [](draw::Material& m) { m.setReflectanceMehod(draw::Material::Plastic); }, true},
           Case{"a highlight", [](draw::Material& m) { m.setSpecularHighlight(12.5f); }, true},
       }) {
    Recorder recorder;
    auto material = std::make_shared<draw::Material>();
    material->setSurfaceColor({1, 0, 0});
    c.fill(*material);
    recorder.setMaterial(material);
    // Two items are drawn with one material so that the sharing of its shading can be checked
    // below.
    recorder.vPolyline(std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}});
    recorder.vPolyline(std::vector<_3d::Point>{{0, 0, 0}, {0, 1, 0}});
    ASSERT_EQ(recorder.items().size(), 2u) << c.name;
    // The item refers back to its style through a weak pointer, so it has to be locked, and a null
    // result means that the item has no living style.
    auto const first = recorder.items()[0]->StyledByItem().lock();
    auto const second = recorder.items()[1]->StyledByItem().lock();
    ASSERT_TRUE(first && second) << c.name;
    auto const surface = std::dynamic_pointer_cast<appearance::KxSurfaceStyle>(first->Styles().front());
    ASSERT_TRUE(surface) << c.name;
    auto const shading = surface->Styles().front().SurfaceStyleShading();
    ASSERT_TRUE(shading) << c.name;
    auto const secondSurface = std::dynamic_pointer_cast<appearance::KxSurfaceStyle>(second->Styles().front());
    // Compares pointers: both items have to lead to the same shading object, not to two with equal
    // values.
    EXPECT_EQ(secondSurface->Styles().front().SurfaceStyleShading(), shading) << c.name << ": one material, one shading";
    // The rendering class derives from the shading class, so this cast gives null for plain
    // shading, which is what the first case expects.
    auto const rendering = std::dynamic_pointer_cast<appearance::KxSurfaceStyleRendering>(shading);
    EXPECT_EQ(rendering != nullptr, c.rendering) << c.name;
    // Transparency is the complement of opacity: 1 - 0.25 = 0.75.
    if (std::string(c.name) == "colour and opacity") EXPECT_NEAR(*shading->Transparency(), 0.75, 1e-6);
    if (std::string(c.name) == "plastic")
      EXPECT_EQ(rendering->ReflectanceMethod().value(), appearance::KxReflectanceMethodEnum::PLASTIC);
    if (std::string(c.name) == "a highlight") {
      auto const& highlight = rendering->SpecularHighlight();
      // The highlight is a choice between types, so its type is asserted before the exponent is
      // read from it.
      ASSERT_EQ(highlight.type(), appearance::KxSpecularHighlightSelect::Types::SpecularExponent);
      EXPECT_NEAR(highlight.SpecularExponent().value(), 12.5, 1e-6) << "stored where appearance reads it";
    }
  }
}

TEST_F(Recording, ObjectsNestTheirTransformationAndMaterialAndAnUnbalancedStopIsRefused) {
  Recorder recorder;
  auto const outer = std::make_shared<draw::Material>();
  recorder.setMaterial(outer);
  // Gives the outer level a recognisable state, with origin (1, 0, 0), to be found again after the
  // inner object has stopped.
  recorder.vTransformationSet(translation(1, 0, 0));
  recorder.startObject(nullptr);
  EXPECT_TRUE(recorder.transformationGet().isIdentity()) << "a started object begins at the identity";
  EXPECT_EQ(recorder.getMaterial(), outer) << "and inherits the material";
  recorder.setMaterial(std::make_shared<draw::Material>());
  // Transformation and material are both changed inside the object, so the checks after the stop
  // fail if either leaks out.
  recorder.vTransformationMultiply(translation(0, 2, 0), zol::math::Pre);
  recorder.stopObject();
  // The inner shift by (0, 2, 0) is gone; had it been kept, the origin would be (1, 2, 0).
  EXPECT_EQ(recorder.transformationGet().origin(), (_3d::Point{1, 0, 0}));
  EXPECT_EQ(recorder.getMaterial(), outer);

  // Recording begins only now, so the single report expected below can come only from the stop
  // that has no matching start.
  zol::assert::ScopedRecorder const reports;
  recorder.stopObject();
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports().front().message, zol::kx::reports::generation::recorderUnbalancedStop.message);
  EXPECT_EQ(recorder.getMaterial(), outer) << "the refused stop changed nothing";
  // Drawing without a material has to work as well: the polyline is still recorded, and it is the
  // first item of this test.
  recorder.setMaterial(nullptr);
  recorder.vPolyline(std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(recorder.items().size(), 1u);
}

TEST_F(Recording, MultiplyOrdersDiffer) {
  // A quarter turn about z: its x axis points along y, so (1, 0, 0) becomes (0, 1, 0).
  _3d::Matrix const turn({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
  _3d::Matrix const move = translation(1, 0, 0);
  Recorder pre, post;
  pre.vTransformationSet(move);
  post.vTransformationSet(move);
  pre.vTransformationMultiply(turn, zol::math::Pre);
  post.vTransformationMultiply(turn, zol::math::Post);
  // Pre applies the turn before the move: (1, 0, 0) turns to (0, 1, 0) and moves to (1, 1, 0).
  // Post applies it after: (1, 0, 0) moves to (2, 0, 0) and turns to (0, 2, 0).
  EXPECT_EQ(pre.transformationGet().transform(_3d::Point{1, 0, 0}), (_3d::Point{1, 1, 0}));
  EXPECT_EQ(post.transformationGet().transform(_3d::Point{1, 0, 0}), (_3d::Point{0, 2, 0}));
}
