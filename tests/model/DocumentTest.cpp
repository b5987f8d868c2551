// Documents: generating a model's project through a host's drawing interface,
// the object handle the host reads, and the drawing wrapper around the host.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Data.h"
#include "Document.h"
#include "KxDrawInterface.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxGenerateParam.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/DrawInterface.h"
#include "zol/Generate/Draw/Material.h"

using zol::kx::Data;
using zol::kx::DrawStatus;
using zol::kx::KxBase;
using zol::kx::KxDrawInterface;
using zol::kx::KxDrawInterfaceWrapper;
using zol::kx::KxGenerateParams;
using zol::kx::ObjectInterface;
using zol::kx::ObjectInterfaceFactory;
using zol::kx::core::kernel::KxProject;
using zol::kx::core::kernel::KxRoot;
using zol::kx::document::Document;
using zol::kx::document::Object;
using zol::kx::core::productextension::KxBuilding;
using zol::kx::resource::presentationappearance::KxCurveStyle;
using zol::math::Epsilon;
using zol::math::EpsilonSave;
namespace draw = zol::generate::draw;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

namespace {

using Record = std::array<double, 3>;

// The order distance, angle, point matches the argument order of setValues in HostRecord, so a
// record written there reads back element by element.
Record currentRecord() {
  auto const& epsilon = Epsilon::current();
  return {epsilon.distance(), epsilon.angle(), epsilon.point()};
}

// The record that generation works with, whatever the host had.
Record const generationRecord{1e-6, 1e-6, 1e-6};

// Equal up to rounding: the record is computed, not stored as written here.
bool sameRecord(Record const& a, Record const& b) {
  // The tolerance is relative to b, so b has to be the expected record. For 1e-6 the allowed
  // difference is 1e-18, and a zero in b would demand an exact match.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > 1e-12 * std::abs(b[i])) return false;
  return true;
}
// A host's own record, different from it.
Record const hostRecord{0.5, 0.25, 0.125};

// The 64 is read back through the wrapper as maxSegmentsOfFullCircle, which shows that the wrapper
// takes over the host's discretization.
zol::math::CurveDiscretization const hostDiscretization(0.01, 8, 64);

// A host drawing interface that logs what reaches it.
class PlainHost : public draw::DrawInterfaceBase {
public:
  PlainHost() : DrawInterfaceBase(hostDiscretization) {}

  using DrawInterfaceBase::vPolyline;
  // The matrix is kept as well as logged, because the wrapper test compares the address and origin
  // of what transformationGet returns. The multiply and translate overrides below log without
  // changing it.
  void vTransformationSet(_3d::Matrix const& m) override {
    matrix = m;
    log.push_back("set");
  }
  _3d::Matrix const& transformationGet() const override { return matrix; }
  // The log holds the numeric value of the order: Pre gives "multiply 1", and Post would give 0.
  void vTransformationMultiply(_3d::Matrix const&, zol::math::MatrixMultiplyOrder order) override {
    log.push_back("multiply " + std::to_string(order));
  }
  void vTransformationTranslate(_3d::Vector const&, zol::math::MatrixMultiplyOrder order) override {
    log.push_back("translate vector " + std::to_string(order));
  }
  void vTransformationTranslate(_3d::Point const&, zol::math::MatrixMultiplyOrder order) override {
    log.push_back("translate point " + std::to_string(order));
  }
  // This is the one polyline overload the host overrides, so 2D polylines and line segments show
  // up in the log only if they have been turned into 3D points on the way.
  void vPolyline(std::vector<_3d::Point> const& points) override {
    log.push_back("polyline " + std::to_string(points.size()));
  }
  void vPolygon(std::vector<std::vector<_3d::Point>> const&, std::optional<SurfaceDrawType>) override {
    log.push_back("polygon 3d");
  }
  void vPolygon(std::vector<std::vector<_2d::Point>> const&, std::optional<SurfaceDrawType>) override {
    log.push_back("polygon 2d");
  }
  using DrawInterfaceBase::triangulatedFaceSet;
  // The count tells whether the triangles survive the conversion from a plain TriangulatedFaceSet,
  // which the wrapper test passes in.
  void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& faceSet) override {
    log.push_back("triangles " + std::to_string(faceSet.triangles.size()));
  }
  void polygonalFaceSet(draw::PolygonalFaceSetOpenGL&&) override { log.push_back("faces"); }
  void vTextLiteral(char const* text, std::size_t length) override { log.push_back("text " + std::string(text, length)); }
  // The width equals the character count, so a measure of 4 characters must come back as 4.0 if
  // the length is passed on unchanged.
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t length) const override {
    return {static_cast<double>(length), 2.0};
  }

  _3d::Matrix matrix;
  std::vector<std::string> log;
};

// A host whose drawing object also takes started objects, attributes, materials
// and colours.
class Host : public PlainHost, public draw::DrawInterface {
public:
  // The root is read out of the handle right here, because one handle serves every root and points
  // to the next one later. A null object, or one of another type, is logged as nullptr.
  void startObject(zol::generate::ObjectInterface const* object) override {
    auto const* handle = dynamic_cast<ObjectInterface const*>(object);
    started.push_back(handle ? handle->get() : nullptr);
    // Taken at the moment of the start, since the host's own record is back in place once generate
    // returns.
    recordsAtStart.push_back(currentRecord());
    ++open;
  }
  void stopObject() override { --open; }
  // The false is deliberate: for a host that is no DrawInterface the wrapper answers true itself,
  // so false proves that the call arrived here.
  bool boAttribute(zol::db::AttributeInterface const&) override { return false; }
  void setMaterial(std::shared_ptr<draw::Material const> m) override { material = std::move(m); }
  std::shared_ptr<draw::Material const> getMaterial() const override { return material; }
  void setColor(draw::Color c) override { color = c; }
  draw::Color getColor() const override { return color; }

  // Raw pointers serve for identity comparison and do not keep the roots alive; the Model in the
  // test does.
  std::vector<KxBase const*> started;
  std::vector<Record> recordsAtStart;
  // Signed, so that a stop passed on without a start would show as -1 instead of being hidden.
  int open = 0;
  std::shared_ptr<draw::Material const> material;
  draw::Color color{0.1f, 0.2f, 0.3f};
};

// A sink of the library that cannot take started objects.
class PolygonSink : public KxDrawInterface {
public:
  // It derives from KxDrawInterface but not from a generation interface, so a Document can draw to
  // it yet has nowhere to announce objects.
  PolygonSink() : KxDrawInterface(hostDiscretization) {}
  using DrawInterfaceBase::vPolyline;
  void vTransformationSet(_3d::Matrix const&) override {}
  _3d::Matrix const& transformationGet() const override { return _3d::Matrix::identity(); }
  void vTransformationMultiply(_3d::Matrix const&, zol::math::MatrixMultiplyOrder) override {}
  void vTransformationTranslate(_3d::Vector const&, zol::math::MatrixMultiplyOrder) override {}
  void vTransformationTranslate(_3d::Point const&, zol::math::MatrixMultiplyOrder) override {}
  void vPolyline(std::vector<_3d::Point> const&) override {}
  void vPolygon(std::vector<std::vector<_3d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  void vPolygon(std::vector<std::vector<_2d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  void drawConstRepresentationItem(std::shared_ptr<zol::kx::resource::geometry::KxRepresentationItem const>,
                                   zol::kx::KxDrawParams const&, SurfaceDrawType) override {}
  using DrawInterfaceBase::triangulatedFaceSet;
  void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&&) override {}
  void polygonalFaceSet(draw::PolygonalFaceSetOpenGL&&) override {}
  void vTextLiteral(char const*, std::size_t) override {}
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t) const override { return {}; }
};

// What a probe saw while it was generated.
struct Seen {
  int calls = 0;
  // For comparing addresses after the run, not for dereferencing: a wrapper made by the Document
  // has ended by then.
  KxDrawInterface* sink = nullptr;
  // The host behind the sink when the sink is a wrapper (which is gone later).
  draw::DrawInterfaceBase* wrappedHost = nullptr;
  bool generationIsTheSink = false;
  Record record{};
};

// A root that generates itself as a product would: it asks for its host object,
// starts it, draws, stops it, then generates its children (each twice, as when
// two relationships reach it).
template <typename Root>
class Probe : public Root {
public:
  // Const like the method it overrides, which is why seen is mutable. It records its surroundings
  // before drawing, so the values are there even when the run ends in an exception.
  void doGenerate(KxGenerateParams& params) const override {
    ++seen.calls;
    seen.sink = params.drawInterface;
    auto* const wrapper = dynamic_cast<KxDrawInterfaceWrapper*>(params.drawInterface);
    seen.wrappedHost = wrapper ? &wrapper->host() : nullptr;
    // The cast goes sideways from the drawing side to the generation side of the same object.
    // Equal addresses mean that both references in params lead to one sink; a null sink gives
    // false.
    seen.generationIsTheSink =
        dynamic_cast<zol::generate::GenerateInterface*>(params.drawInterface) == &params.generateInterface;
    seen.record = currentRecord();
    if (params.drawInterface) {
      // Needs a probe owned by a shared_ptr, as Model provides; shared_from_this throws for one on
      // the stack. The const is cast away because the factory takes a pointer to a mutable root.
      auto self = std::static_pointer_cast<KxRoot>(std::const_pointer_cast<KxBase>(this->shared_from_this()));
      // The handle must be pointed at this root before the start, because the host reads it during
      // startObject.
      params.generateInterface.startObject(params.object(self));
      params.drawInterface->vPolyline(std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}});
      // With leaveOpen the object stays open while the children are generated, and closing it is
      // left to the end of the wrapper.
      if (!leaveOpen) params.generateInterface.stopObject();
    }
    for (auto const& child : children) {
      // The second call must have no effect. Were it to reach doGenerate, the child's call count
      // would be 2 and the host would log a third polyline.
      child->generate(params);
      child->generate(params);
    }
    // Thrown last, so that the project and its children have already been started when the
    // exception leaves.
    if (throws) throw std::runtime_error("generation failed");
  }

  mutable Seen seen;
  std::vector<std::shared_ptr<KxRoot>> children;
  bool leaveOpen = false;
  bool throws = false;
};

// A model whose project has one building below it.
struct Model {
  // The members below are initialized before this body runs, so the three objects exist here.
  // Without a project the building is still added, which shows that a building alone does not
  // start a generation.
  explicit Model(bool withProject = true) {
    project->children.push_back(building);
    if (withProject) data->entityAdd(project, false);
    data->entityAdd(building, false);
  }
  std::shared_ptr<Data> data = std::make_shared<Data>();
  std::shared_ptr<Probe<KxProject>> project = std::make_shared<Probe<KxProject>>();
  std::shared_ptr<Probe<KxBuilding>> building = std::make_shared<Probe<KxBuilding>>();
};

// Sets the host's own record for the test and restores the previous one after.
struct HostRecord {
  // The member saved is constructed before this body runs and so captures the previous values.
  // Setting the values in an earlier initializer would make it save the host record instead.
  HostRecord() { Epsilon::current().setValues(hostRecord[0], hostRecord[1], hostRecord[2]); }
  EpsilonSave saved;
};

}  // namespace

// Follows one full run: the document wraps the host, generates the project, and the project's
// probe generates the building.
TEST(Document, GeneratesTheProjectThroughAWrapperAroundAPlainHost) {
  // Declared first and so destroyed last, after everything that may still work with the epsilon
  // values.
  HostRecord const record;
  Model model;
  Document const document(model.data);
  Host host;
  document.generate(host);

  auto& seen = model.project->seen;
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.wrappedHost, static_cast<draw::DrawInterfaceBase*>(&host)) << "a host interface is wrapped";
  EXPECT_TRUE(seen.generationIsTheSink);
  EXPECT_EQ(model.building->seen.calls, 1) << "a root is generated once per run";

  // The host saw each root in the handle while it was open, with the
  // generation record, and the drawing of both.
  EXPECT_EQ(host.started, (std::vector<KxBase const*>{model.project.get(), model.building.get()}));
  // An assertion that stops the test, since the loop below would pass without checking anything on
  // an empty list.
  ASSERT_EQ(host.recordsAtStart.size(), 2u);
  for (auto const& seenByHost : host.recordsAtStart) EXPECT_TRUE(sameRecord(seenByHost, generationRecord));
  // One polyline of two points from the project and one from the building.
  EXPECT_EQ(host.log, (std::vector<std::string>{"polyline 2", "polyline 2"}));
  EXPECT_EQ(host.open, 0);
  // Passing null returns the handle without clearing it, so it still shows the building, which was
  // started after the project.
  EXPECT_EQ(document.objectInterface(nullptr)->get(), model.building.get()) << "the last generated root";
  EXPECT_TRUE(KxGenerateParams::wasDrawn(*model.data, *model.project));
  // Compared exactly, unlike the generation record: the host's values are put back, not computed
  // anew.
  EXPECT_EQ(currentRecord(), hostRecord);
}

// The sink seen by the project is the caller's wrapper itself, so no second wrapper is put around
// it.
TEST(Document, UsesALibrarySinkAsItIs) {
  Model model;
  Document const document(model.data);
  Host host;
  KxDrawInterfaceWrapper wrapper(host);
  document.generate(wrapper);
  EXPECT_EQ(model.project->seen.sink, &wrapper);
  EXPECT_EQ(host.started.size(), 2u);
}

// With leaveOpen the count of open objects runs 1 for the project, 2 for the building, back to 1
// at its stop, and reaches 0 only when the wrapper ends. The same must hold when an exception ends
// the call.
TEST(Document, RestoresTheHostRecordAndClosesObjectsAlsoWhenGenerationThrows) {
  for (bool const throws : {false, true}) {
    HostRecord const record;
    Model model;
    model.project->leaveOpen = true;
    model.project->throws = throws;
    Document const document(model.data);
    Host host;
    if (throws)
      EXPECT_THROW(document.generate(host), std::runtime_error);
    else
      document.generate(host);
    EXPECT_TRUE(sameRecord(model.project->seen.record, generationRecord)) << throws;
    EXPECT_EQ(currentRecord(), hostRecord) << throws;
    EXPECT_EQ(host.open, 0) << throws << ": the wrapper lives for the call only and stops what it started";
  }
}

TEST(Document, GeneratesNothingWithoutModelProjectOrGenerationInterface) {
  struct Case {
    char const* name;
    bool withModel;
    bool withProject;
    bool polygonSink;
  };
  // In the first case the model is complete and the sink alone prevents the run; in the other two
  // the host is suitable and the project or the whole model is absent.
  for (auto const& c : {
           Case{"a sink that takes no objects", true, true, true},
           Case{"a model without project", true, false, false},
           Case{"no model", false, false, false},
       }) {
    HostRecord const record;
    Model model(c.withProject);
    Document const document(c.withModel ? model.data : nullptr);
    Host host;
    PolygonSink sink;
    if (c.polygonSink)
      document.generate(sink);
    else
      document.generate(host);
    EXPECT_EQ(model.project->seen.calls, 0) << c.name;
    EXPECT_EQ(model.building->seen.calls, 0) << c.name;
    EXPECT_TRUE(host.started.empty()) << c.name;
    // The host's record must also be intact after a run that generates nothing.
    EXPECT_EQ(currentRecord(), hostRecord) << c.name;
  }
}

TEST(Document, HandleAndFactory) {
  auto const model = std::make_shared<Data>();
  Document const document(model);
  EXPECT_EQ(document.data(), model);
  EXPECT_TRUE(document.getProductInterface().expired());
  // The new project is owned by this temporary pointer alone and is gone at the end of the
  // statement.
  ObjectInterface* const handle = document.objectInterface(std::make_shared<KxProject>());
  EXPECT_EQ(document.objectInterface(nullptr), handle) << "one handle for every root";
  // Null because the project has ended, not because null was passed above: the handle observes its
  // root and does not keep it alive.
  EXPECT_EQ(handle->get(), nullptr);

  Object object;
  auto const shared = std::make_shared<KxCurveStyle>();
  object.set(std::shared_ptr<KxBase>(shared));
  EXPECT_EQ(object.get(), shared.get());
  // A null given to set clears the handle, whereas a null given to objectInterface leaves it as it
  // was.
  object.set(std::shared_ptr<KxBase>());
  EXPECT_EQ(object.get(), nullptr);

  // Setting from a raw pointer works because shared already owns the object, so an owner can be
  // found from the object itself.
  object.set(static_cast<KxBase*>(shared.get()));
  EXPECT_EQ(std::as_const(object).get(), shared.get());
  KxCurveStyle unowned;
  // A local variable has no owning shared_ptr, hence the exception.
  EXPECT_THROW(object.set(&unowned), std::bad_weak_ptr);
  EXPECT_EQ(object.get(), shared.get()) << "a failed set keeps the handle";
  // A raw null is no error: it clears the handle and does not look for an owner.
  object.set(static_cast<KxBase*>(nullptr));
  EXPECT_EQ(object.get(), nullptr);
}

TEST(GenerateParams, ObjectLeavesOutRootsTheFactoryRefuses) {
  struct Refusing : ObjectInterfaceFactory {
    ObjectInterface* objectInterface(std::shared_ptr<KxRoot>) const override { return nullptr; }
  };
  auto const model = std::make_shared<Data>();
  auto const project = std::make_shared<KxProject>();
  Refusing const factory;
  DrawStatus const status;
  Host host;
  // The host serves as the generation interface here. Being no KxDrawInterface, it leaves
  // drawInterface null, the case that Probe guards against before drawing.
  KxGenerateParams params(host, factory, status, *model, nullptr, nullptr, nullptr);
  EXPECT_EQ(params.drawInterface, nullptr) << "a host that is no library sink draws nothing";
  EXPECT_TRUE(params.generateContainedElements);
  EXPECT_EQ(params.object(project), nullptr);
  // A refused root is not marked as drawn by having been asked for.
  EXPECT_FALSE(KxGenerateParams::wasDrawn(*model, *project));
}

TEST(DrawInterfaceWrapper, ForwardsToTheHost) {
  using Order = zol::math::MatrixMultiplyOrder;
  Host host;
  KxDrawInterfaceWrapper wrapper(host);
  EXPECT_EQ(wrapper.curveDiscretization().maxSegmentsOfFullCircle(), 64u);

  _3d::Matrix const moved({1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7});
  wrapper.vTransformationSet(moved);
  // Comparing addresses shows that the wrapper passes on the host's matrix and keeps no copy that
  // could go stale.
  EXPECT_EQ(&wrapper.transformationGet(), &host.matrix);
  EXPECT_EQ(wrapper.transformationGet().origin(), (_3d::Point{5, 6, 7}));
  wrapper.vTransformationMultiply(moved, Order::Pre);
  wrapper.vTransformationTranslate(_3d::Vector{1, 0, 0}, Order::Post);
  wrapper.vTransformationTranslate(_3d::Point{1, 0, 0}, Order::Pre);
  wrapper.vPolyline(std::vector<_2d::Point>{{0, 0}, {1, 0}, {1, 1}});
  // One segment arrives as a polyline of its two end points.
  wrapper.vLineSegments({{_3d::Point{0, 0, 0}, _3d::Point{1, 0, 0}}});
  wrapper.vPolygon(std::vector<std::vector<_3d::Point>>{}, std::nullopt);
  wrapper.vPolygon(std::vector<std::vector<_2d::Point>>{}, std::nullopt);
  wrapper.triangulatedFaceSet(draw::TriangulatedFaceSet{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}});
  wrapper.polygonalFaceSet(draw::PolygonalFaceSetOpenGL{});
  wrapper.vTextLiteral("abc", 3);
  EXPECT_EQ(wrapper.textLiteralMeasure("abcd", 4).width, 4.0);
  // The whole log is compared, so a call that is lost, doubled or out of order fails here too.
  EXPECT_EQ(host.log, (std::vector<std::string>{"set", "multiply 1", "translate vector 0", "translate point 1",
                                                "polyline 3", "polyline 2", "polygon 3d", "polygon 2d", "triangles 1",
                                                "faces", "text abc"}));

  // The generation side reaches a host that is a DrawInterface ...
  draw::DrawInterface& generation = wrapper;
  auto const material = std::make_shared<draw::Material>();
  generation.setMaterial(material);
  generation.setColor({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(host.material, material);
  EXPECT_EQ(generation.getMaterial(), material);
  EXPECT_EQ(generation.getColor(), (draw::Color{1.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(generation.boAttribute(zol::db::AttributeInterface{}));
  generation.startObject(nullptr);
  generation.stopObject();
  // The first stop matches the start and brings the count back to 0; passing on this second one
  // would make it -1.
  generation.stopObject();
  EXPECT_EQ(host.open, 0) << "a stop without start is not passed on";

  // ... and answers for one that is not.
  PlainHost plain;
  KxDrawInterfaceWrapper plainWrapper(plain);
  draw::DrawInterface& none = plainWrapper;
  // This host cannot hold a material, so the setting has no effect and the getter below answers
  // null.
  none.setMaterial(material);
  EXPECT_EQ(none.getMaterial(), nullptr);
  EXPECT_EQ(none.getColor(), draw::Color{});
  EXPECT_TRUE(none.boAttribute(zol::db::AttributeInterface{}));
  none.startObject(nullptr);
  none.stopObject();
  // Object starts and stops, materials and attributes leave no trace in the drawing calls of a
  // plain host.
  EXPECT_TRUE(plain.log.empty());
}
