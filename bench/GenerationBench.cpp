// Times a whole project generated end to end into a counting drawing sink
// against the same prisms, cuts and meshing written directly with Open CASCADE:
//
//   build/bench/generation_bench [walls]   (default: 50, 200 and 800 in turn)
//   build/bench/generation_bench walls doors
//   build/bench/generation_bench walls gable [plain|window] [axes|turned]
//   build/bench/generation_bench walls storey
//
// Each wall is 5 x 0.3 x 3 m with two 1 x 2 m openings through it; the walls
// stand 6 m apart in one storey. Generation walks the project, places every
// product, collects each wall's openings as clip objects and cuts and meshes
// the wall through the current complex-geometry processor (synchronous); the
// openings themselves are not drawn, as by a project's default draw status. The
// direct path is what a user of Open CASCADE would write: the wall and opening
// prisms, one cut with both openings as tools, one meshing. It prints both
// times, their ratio and the volumes, which must agree.
//
// With `doors`, each wall also holds a door and a window of touching parts,
// each one face set (the door's frame and leaf, the window's frame and
// pane), turned 30 degrees about (1, 2, 3) and rounded to 1e-9 as an
// exporter writes a building not drawn along the axes, each cut by an
// opening of its own placed alike (through the door's jamb and leaf, the
// window's frame and pane): the cuts of operands of several touching solids
// whose checks a host pays for. It prints the time and the drawn volume of
// the doors and windows against what their cuts leave.

#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <memory>
#include <unordered_set>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "Core/Kernel/KxProject.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "Resource/Geometric Model/KxBooleanClippingResult.h"
#include "Resource/Geometric Model/KxPolygonalBoundedHalfSpace.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "../tests/model/ExtrudedItems.h"
#include "../tests/model/FaceSetMeasures.h"
#include "../tests/model/GeometryKernel/PlainCut.h"
#include "../tests/model/HostileGeometry.h"
#include "../tests/model/MeshFixtures.h"
#include "Shared/Building Elements/KxDoor.h"
#include "Shared/Building Elements/KxWindow.h"
#include "BenchChecks.h"
#include "Data.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "KxObjectInterface.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/GenerateInterface.h"

namespace {

namespace kx = zol::kx;
namespace _3d = zol::math::_3d;
namespace _2d = zol::math::_2d;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

using testsupport::Box;
// In the wall's own coordinates.
Box const wall{0, 0, 0, 5, 0.3, 3};
Box const openings[2]{{0.5, -0.1, 0.5, 1, 0.5, 2}, {3, -0.1, 0.5, 1, 0.5, 2}};
double const spacing = 6.0;
zol::math::CurveDiscretization const discretization(0.001, 8, 256);

// --- Through generation --------------------------------------------------------------

/// Counts what reaches it: objects, faces and their signed volume.
class CountingSink : public kx::KxDrawInterface, public zol::generate::GenerateInterface {
public:
  CountingSink() : KxDrawInterface(discretization) {}
  void startObject(zol::generate::ObjectInterface const*) override { ++objects; }
  void stopObject() override {}
  void vTransformationSet(_3d::Matrix const& m) override { matrix = m; }
  _3d::Matrix const& transformationGet() const override { return matrix; }
  void vTransformationMultiply(_3d::Matrix const& m, zol::math::MatrixMultiplyOrder order) override {
    matrix = order == zol::math::Pre ? m * matrix : matrix * m;
  }
  void vTransformationTranslate(_3d::Vector const& v, zol::math::MatrixMultiplyOrder order) override {
    vTransformationMultiply(_3d::Matrix({v.x, v.y, v.z}, {1, 0, 0}, {0, 0, 1}), order);
  }
  void vTransformationTranslate(_3d::Point const& p, zol::math::MatrixMultiplyOrder order) override {
    vTransformationMultiply(_3d::Matrix(p, {1, 0, 0}, {0, 0, 1}), order);
  }
  using DrawInterfaceBase::vPolyline;
  void vPolyline(std::vector<_3d::Point> const&) override {}
  void vPolygon(std::vector<std::vector<_3d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  void vPolygon(std::vector<std::vector<_2d::Point>> const&, std::optional<SurfaceDrawType>) override {}
  using DrawInterfaceBase::triangulatedFaceSet;
  void triangulatedFaceSet(zol::generate::draw::TriangulatedFaceSetOpenGL&& set) override { faces += set.triangles.size(); }
  void polygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL&& set) override {
    faces += set.faces.size();
    // The face set lies in the item's coordinates; the wall only moves, so its volume is the same.
    volume += testsupport::enclosedVolume(set);
  }
  void vTextLiteral(char const*, std::size_t) override {}
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t) const override { return {}; }
  void drawConstRepresentationItem(std::shared_ptr<kx::resource::geometry::KxRepresentationItem const> item,
                                   kx::KxDrawParams const& params, SurfaceDrawType) override {
    if (clipsItems())
      drawItemClipped(std::move(item), params);
    else
      item->draw(params);
  }

  _3d::Matrix matrix;
  std::size_t objects = 0;
  std::size_t faces = 0;
  double volume = 0.0;
};

class OneHandle : public kx::ObjectInterfaceFactory, public kx::ObjectInterface {
public:
  kx::ObjectInterface* objectInterface(std::shared_ptr<kx::core::kernel::KxRoot>) const override {
    return const_cast<OneHandle*>(this);
  }
  void set(std::shared_ptr<kx::KxBase>) override {}
  void set(kx::KxBase*) override {}
  kx::KxBase* get() override { return nullptr; }
  kx::KxBase const* get() const override { return nullptr; }
};

// --- Doors and windows of touching parts ----------------------------------------------

/// The turn the doors and windows and their openings are placed by, and how
/// their coordinates are rounded.
testsupport::Placement const turned{"turned 30 degrees about (1, 2, 3), rounded to 1e-9",
                                    testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 3.14159265358979323846 / 6), 1e-9};

/// A window of touching parts: a frame 1.2 x 1.5 of bars 0.06 across, 0.1
/// deep, and its pane 1.08 x 1.38 x 0.02 in it, its back in the frame's back.
testsupport::Door window() {
  std::vector<std::array<double, 2>> const outer{{0, 0}, {1.2, 0}, {1.2, 1.5}, {0, 1.5}};
  std::vector<std::array<double, 2>> const inner{{0.06, 0.06}, {1.14, 0.06}, {1.14, 1.44}, {0.06, 1.44}};
  testsupport::Door w;
  // The frame: a square ring, its back and front as four quadrilaterals each.
  for (std::size_t i = 0; i < 4; ++i) {
    auto const& a = outer[i];
    auto const& b = outer[(i + 1) % 4];
    auto const& c = inner[i];
    auto const& d = inner[(i + 1) % 4];
    w.frame.push_back({{a[0], 0, a[1]}, {a[0], 0.1, a[1]}, {b[0], 0.1, b[1]}, {b[0], 0, b[1]}});
    w.frame.push_back({{c[0], 0, c[1]}, {d[0], 0, d[1]}, {d[0], 0.1, d[1]}, {c[0], 0.1, c[1]}});
    w.frame.push_back({{a[0], 0, a[1]}, {b[0], 0, b[1]}, {d[0], 0, d[1]}, {c[0], 0, c[1]}});
    w.frame.push_back({{a[0], 0.1, a[1]}, {c[0], 0.1, c[1]}, {d[0], 0.1, d[1]}, {b[0], 0.1, b[1]}});
  }
  w.leaf = testsupport::boxQuads({0.06, 0, 0.06}, {1.14, 0.02, 1.44});
  w.volume = (1.2 * 1.5 - 1.08 * 1.38) * 0.1 + 1.08 * 1.38 * 0.02;
  return w;
}

/// The face set of a door's or window's parts, placed as `turned` places them.
std::shared_ptr<kx::resource::geometricmodel::KxPolygonalFaceSet> partsFaceSet(testsupport::Door const& parts) {
  std::vector<hostile::Triple> points;
  std::vector<std::vector<std::int64_t>> faces;
  for (auto const* loops : {&parts.frame, &parts.leaf})
    for (auto const& loop : *loops) {
      auto& face = faces.emplace_back();
      for (auto const& p : loop) {
        points.push_back(turned(p));
        face.push_back(static_cast<std::int64_t>(points.size()));
      }
    }
  return hostile::polygonalFaceSet(points, faces, std::nullopt);
}

/// The placement of an opening whose box, in the parts' own coordinates,
/// starts at `corner`: turned as the parts are.
_3d::Matrix turnedAt(_3d::Point const& corner) {
  gp_Pnt const origin = gp_Pnt(corner.x, corner.y, corner.z).Transformed(turned.move);
  gp_Dir const x = gp_Dir(1, 0, 0).Transformed(turned.move), z = gp_Dir(0, 0, 1).Transformed(turned.move);
  return _3d::Matrix({origin.X(), origin.Y(), origin.Z()}, {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()});
}

/// The openings of a door and of a window: through the door's left jamb and
/// its leaf (0.3 x 0.3 across, 0.5 high: 0.05 x 0.1 of the jamb, 0.15 x
/// 0.04 of the leaf), and through the window's left bar and its pane.
Box const doorOpening{0, -0.1, 1.0, 0.3, 0.3, 0.5}, windowOpening{0, -0.1, 0.5, 0.3, 0.3, 0.4};
double doorLeft() { return testsupport::door().volume - (0.05 * 0.1 + 0.25 * 0.04) * 0.5; }
double windowLeft() { return window().volume - (0.06 * 0.1 + 0.24 * 0.02) * 0.4; }

// --- Gable walls ---------------------------------------------------------------------

/// How a gable wall is drawn: with its window or without, its items along
/// the axes or turned.
struct Gable {
  bool window = true;
  bool turned = false;
  _3d::Matrix frame() const {
    if (!turned) return _3d::Matrix();
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 2, 3)), 3.14159265358979323846 / 6);
    gp_Dir const x = gp_Dir(1, 0, 0).Transformed(turn), z = gp_Dir(0, 0, 1).Transformed(turn);
    return _3d::Matrix({0, 0, 0}, {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()});
  }
};

double const gableRidge = 3.5;
Box const gableWindow{4.4, -0.4, 1.0, 1.2, 0.5, 1.0};

/// The gable wall's volume: over the plan's trapezoid (at depth t, x from t
/// to 10 - t) the height 3.5 - |x - 5| tan 30 degrees.
double gableVolume(bool window) {
  double const slope = 1.0 / std::sqrt(3.0);
  double const full = gableRidge * (10.0 * 0.3 - 0.3 * 0.3) - slope * (125.0 - 4.7 * 4.7 * 4.7) / 3.0;
  return full - (window ? 1.2 * 0.3 * 1.0 : 0.0);
}

std::shared_ptr<kx::resource::geometry::KxAxis2Placement3D> gableAxes(_3d::Matrix const& m) {
  return std::make_shared<kx::resource::geometry::KxAxis2Placement3D>(m);
}

/// One roof plane clipping the wall: the plane through the ridge with the
/// given normal, the material above it, bounded by the rectangle x0..x1 by
/// -0.31..0.01 of the wall's plan.
std::shared_ptr<kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace> roofHalfSpace(_3d::Matrix const& frame,
                                                                                          _3d::Vector normal,
                                                                                          double x0, double x1) {
  namespace geo = kx::resource::geometry;
  auto plane = std::make_shared<geo::KxPlane>();
  _3d::Vector const along{0, 1, 0};
  plane->setPosition(gableAxes(_3d::Matrix({5, 0, gableRidge}, along.cross(normal), normal) * frame));
  auto made = std::make_shared<kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace>();
  made->setBaseSurface(plane);
  made->setAgreementFlag(true);
  made->setPosition(gableAxes(frame));
  auto boundary = std::make_shared<geo::KxPolyline>();
  boundary->setPoints(std::vector<_2d::Point>{{x0, -0.31}, {x1, -0.31}, {x1, 0.01}, {x0, 0.01}, {x0, -0.31}}, true);
  made->setPolygonalBoundary(boundary);
  return made;
}

/// The gable wall's body: the mitred trapezoid extruded and clipped by both
/// roof planes.
std::shared_ptr<kx::resource::geometricmodel::KxBooleanResult> gableBody(_3d::Matrix const& frame) {
  namespace gm = kx::resource::geometricmodel;
  auto outline = std::make_shared<kx::resource::geometry::KxPolyline>();
  outline->setPoints(std::vector<_2d::Point>{{0, 0}, {10, 0}, {9.7, -0.3}, {0.3, -0.3}, {0, 0}}, true);
  auto profile = std::make_shared<kx::resource::profile::KxArbitraryClosedProfileDef>();
  profile->setOuterCurve(outline);
  auto const body = testsupport::extrusion(profile, {0, 0, 1}, gableRidge, frame);
  double const s = 0.5, c = std::sqrt(3.0) / 2;
  auto const left = testsupport::clippedBy(gm::KxBooleanOperand(std::shared_ptr<gm::KxSolidModel>(body)),
                         roofHalfSpace(frame, {s, 0, -c}, -0.01, 5.0));
  return testsupport::clippedBy(gm::KxBooleanOperand(std::shared_ptr<gm::KxBooleanResult>(left)),
              roofHalfSpace(frame, {-s, 0, -c}, 5.0, 10.01));
}

struct Project {
  /// `gables`: every how many walls one is a gable wall (0: none, 1: all).
  explicit Project(int walls, bool doors = false, int gables = 0, Gable gable = {}) {
    namespace rep = kx::resource::representation;
    namespace pe = kx::core::productextension;
    project = data->entityAddNew<kx::core::kernel::KxProject>();
    body = project->representationContextGetOrAdd(*data, kx::core::kernel::KxProject::ContextType::Model, "Body",
                                                  rep::KxGeometricProjectionEnum::MODEL_VIEW);
    auto const building = placed<pe::KxBuilding>(nullptr, _3d::Matrix());
    auto const storey = placed<pe::KxBuildingStorey>(building, _3d::Matrix());
    project->aggregatesConnect(*data, building);
    building->aggregatesConnect(*data, storey);
    std::vector<std::shared_ptr<kx::core::kernel::KxProduct>> contained;
    for (int i = 0; i < walls; ++i) {
      auto const made = placed<kx::shared::buildingelements::KxWall>(storey, _3d::Matrix({0, spacing * i, 0}, {1, 0, 0}, {0, 0, 1}));
      contained.push_back(made);
      if (gables != 0 && i % gables == 0) {
        _3d::Matrix const frame = gable.frame();
        withItem(*made, gableBody(frame));
        if (gable.window) opened(made, frame, gableWindow);
        continue;
      }
      withBody(*made, wall);
      for (auto const& b : openings) opened(made, _3d::Matrix(), b);
      if (!doors) continue;
      auto const door = placed<kx::shared::buildingelements::KxDoor>(storey, _3d::Matrix({0, spacing * i, 0}, {1, 0, 0}, {0, 0, 1}));
      withItem(*door, partsFaceSet(testsupport::door()));
      voided(door, doorOpening);
      auto const window_ = placed<kx::shared::buildingelements::KxWindow>(storey, _3d::Matrix({3, spacing * i, 0}, {1, 0, 0}, {0, 0, 1}));
      withItem(*window_, partsFaceSet(window()));
      voided(window_, windowOpening);
      contained.push_back(door);
      contained.push_back(window_);
    }
    auto const containment = data->entityAddNew<pe::KxRelContainedInSpatialStructure>();
    containment->setRelatingStructure(storey);
    containment->setRelatedElements(contained);
  }

  template <typename T>
  std::shared_ptr<T> placed(std::shared_ptr<kx::core::kernel::KxProduct> const& relativeTo, _3d::Matrix const& m) {
    auto made = data->entityAddNew<T>();
    made->setLocalPlacement(m, relativeTo);
    return made;
  }

  /// An opening through `element` of box `b` in the turned coordinates of
  /// its parts.
  void voided(std::shared_ptr<kx::core::kernel::KxProduct> const& element, Box const& b) {
    opened(element, turnedAt({b.x, b.y, b.z}), Box{0, 0, 0, b.dx, b.dy, b.dz});
  }

  /// An opening of box `b` through `element`, placed by `placement` in it.
  void opened(std::shared_ptr<kx::core::kernel::KxProduct> const& element, _3d::Matrix const& placement,
              Box const& b) {
    namespace pe = kx::core::productextension;
    auto const opening = placed<pe::KxOpeningElement>(element, placement);
    // Every opening has a GlobalId of its own, as in a model from outside.
    zol::Guid const guid = zol::Guid::generate();
    opening->setGlobalId(guid);
    openingGuids.insert(guid);
    withBody(*opening, b);
    auto const voids = data->entityAddNew<pe::KxRelVoidsElement>();
    voids->setRelatingBuildingElement(std::dynamic_pointer_cast<kx::core::productextension::KxElement>(element));
    voids->setRelatedOpeningElement(opening);
  }

  void withBody(kx::core::kernel::KxProduct& product, Box const& b) { withItem(product, testsupport::boxSolid(b)); }

  void withItem(kx::core::kernel::KxProduct& product,
                std::shared_ptr<kx::resource::geometry::KxRepresentationItem> const& item) {
    namespace rep = kx::resource::representation;
    auto representation = data->entityAddNew<rep::KxShapeRepresentation>();
    representation->setContextOfItems(body);
    representation->setRepresentationIdentifier(std::string("Body"));
    representation->setRepresentationType(std::string("SweptSolid"));
    representation->setItems({item});
    auto shape = data->entityAddNew<rep::KxProductDefinitionShape>();
    shape->setRepresentations({representation});
    product.setRepresentation(shape);
  }

  std::shared_ptr<kx::Data> data = std::make_shared<kx::Data>();
  /// Openings are left out of the drawing, as a project's draw status does by
  /// default; they still cut their walls.
  struct GuidHash {
    std::size_t operator()(zol::Guid const& guid) const { return guid.hash(); }
  };
  std::unordered_set<zol::Guid, GuidHash> openingGuids;
  std::shared_ptr<kx::core::kernel::KxProject> project;
  std::shared_ptr<kx::resource::representation::KxGeometricRepresentationSubContext> body;
};

// --- Directly ----------------------------------------------------------------------------

TopoDS_Shape prism(Box const& b, double y) {
  BRepBuilderAPI_MakePolygon polygon(gp_Pnt(b.x, y + b.y, b.z), gp_Pnt(b.x + b.dx, y + b.y, b.z),
                                     gp_Pnt(b.x + b.dx, y + b.y + b.dy, b.z), gp_Pnt(b.x, y + b.y + b.dy, b.z), true);
  BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, b.dz)).Shape();
}

std::size_t directWall(int index, double& volume) {
  double const y = spacing * index;
  std::vector<TopoDS_Shape> tools;
  for (auto const& opening : openings) tools.push_back(prism(opening, y));
  TopoDS_Shape const shape = testsupport::kernelCut(
      {prism(wall, y)}, tools, std::min(0.001, zol::math::Epsilon::current().point()), false);
  if (shape.IsNull()) return 0;
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  volume += props.Mass();
  BRepMesh_IncrementalMesh mesh(shape, discretization.lengthTolerance(), false, 0.5, false);
  std::size_t triangles = 0;
  for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
    TopLoc_Location location;
    auto const triangulation = BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location);
    if (!triangulation.IsNull()) triangles += static_cast<std::size_t>(triangulation->NbTriangles());
  }
  return triangles;
}

bool run(int walls) {
  Project const project(walls);
  CountingSink sink;
  OneHandle const handles;
  kx::DrawStatus const status;
  auto start = Clock::now();
  {
    kx::KxGenerateParams params(sink, handles, status, *project.data, nullptr, nullptr, nullptr);
    params.skipProductFilter = [&](zol::Guid const guid) { return project.openingGuids.count(guid) != 0; };
    project.project->generate(params);
  }
  double const generationSeconds = secondsSince(start);

  start = Clock::now();
  double directVolume = 0.0;
  std::size_t directTriangles = 0;
  for (int i = 0; i < walls; ++i) directTriangles += directWall(i, directVolume);
  double const directSeconds = secondsSince(start);

  double const wallVolume = walls * (5.0 * 0.3 * 3.0 - 2 * 1.0 * 0.3 * 2.0);
  std::printf("%d walls: generation %.3f s (%zu objects, %zu faces, volume %.3f, expected %.3f)\n", walls,
              generationSeconds, sink.objects, sink.faces, sink.volume, wallVolume);
  std::printf("%d walls: direct     %.3f s (%zu triangles, volume %.3f)\n", walls, directSeconds, directTriangles,
              directVolume);
  std::printf("%d walls: ratio generation/direct %.2f\n", walls, generationSeconds / directSeconds);
  benchchecks::Checks checks;
  checks.expect(benchchecks::near(sink.volume, wallVolume), "the generated walls' volume");
  checks.expect(benchchecks::near(directVolume, wallVolume), "the directly cut walls' volume");
  checks.expect(sink.objects >= static_cast<std::size_t>(walls), "an object per wall at least");
  return checks.exitStatus() == 0;
}

/// Generation of `project`: its time in seconds, and what reached the sink.
double generated(Project const& project, CountingSink& sink) {
  OneHandle const handles;
  kx::DrawStatus const status;
  auto const start = Clock::now();
  kx::KxGenerateParams params(sink, handles, status, *project.data, nullptr, nullptr, nullptr);
  params.skipProductFilter = [&](zol::Guid const guid) { return project.openingGuids.count(guid) != 0; };
  project.project->generate(params);
  return secondsSince(start);
}

/// The walls with a door and a window each, of touching parts, turned and
/// cut by openings of their own: generation alone.
bool runDoors(int walls) {
  Project const project(walls, true);
  CountingSink sink;
  std::uint64_t const operationsBefore = kx::geometrykernel::kernelOperations();
  double const seconds = generated(project, sink);
  std::uint64_t const operations = kx::geometrykernel::kernelOperations() - operationsBefore;
  double const expected = walls * (5.0 * 0.3 * 3.0 - 2 * 1.0 * 0.3 * 2.0 + doorLeft() + windowLeft());
  std::printf("%d walls with a door and a window of touching parts: generation %.3f s (%zu objects, volume %.6f, "
              "expected %.6f; %llu booleans)\n",
              walls, seconds, sink.objects, sink.volume, expected, static_cast<unsigned long long>(operations));
  benchchecks::Checks checks;
  checks.expect(std::abs(sink.volume - expected) <= 1e-5 * walls, "the walls, doors and windows cut right");
  return checks.exitStatus() == 0;
}

/// Walls that are all gable walls, drawn as `gable` says (gables = 1), or a
/// storey of walls with openings every fifth of which is a gable wall with
/// its window (gables = 5): generation alone.
bool runGables(int walls, int gables, Gable const& gable) {
  Project const project(walls, false, gables, gable);
  CountingSink sink;
  std::uint64_t const apartBefore = kx::geometrykernel::booleanRunsApart();
  std::uint64_t const operationsBefore = kx::geometrykernel::kernelOperations();
  double const seconds = generated(project, sink);
  std::uint64_t const operations = kx::geometrykernel::kernelOperations() - operationsBefore;
  int const gableCount = (walls + gables - 1) / gables;
  double const expected = gableCount * gableVolume(gable.window) +
                          (walls - gableCount) * (5.0 * 0.3 * 3.0 - 2 * 1.0 * 0.3 * 2.0);
  std::printf("%d walls, %d of them gable walls (%s, %s): generation %.3f s, %.2f ms a wall (%zu objects, volume "
              "%.6f, expected %.6f; %llu booleans, %llu of them in workers)\n",
              walls, gableCount, gable.window ? "with a window" : "without a window",
              gable.turned ? "turned" : "along the axes", seconds, 1000.0 * seconds / walls, sink.objects,
              sink.volume, expected, static_cast<unsigned long long>(operations),
              static_cast<unsigned long long>(kx::geometrykernel::booleanRunsApart() - apartBefore));
  benchchecks::Checks checks;
  checks.expect(std::abs(sink.volume - expected) <= 1e-6 * walls, "the gable walls clipped and cut right");
  if (checks.exitStatus() != 0) {
    // What the library reports on one wall drawn again, to show why.
    zol::assert::ScopedRecorder const recorder;
    CountingSink alone;
    generated(Project(1, false, 1, gable), alone);
    for (auto const& report : recorder.reports()) std::printf("  reported: %s\n", report.message.c_str());
  }
  return checks.exitStatus() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  kx::setCurrentComplexGeometryProcessor(std::make_unique<kx::KxSynchronousComplexGeometryProcessor>());
  bool passed = true;
  if (argc > 2 && std::string(argv[2]) == "gable") {
    Gable gable;
    for (int i = 3; i < argc; ++i) {
      if (std::string(argv[i]) == "plain") gable.window = false;
      if (std::string(argv[i]) == "turned") gable.turned = true;
    }
    passed = runGables(std::atoi(argv[1]), 1, gable);
  } else if (argc > 2 && std::string(argv[2]) == "storey") {
    passed = runGables(std::atoi(argv[1]), 5, Gable{});
  } else if (argc > 2 && std::string(argv[2]) == "doors") {
    passed = runDoors(std::atoi(argv[1]));
  } else if (argc > 1) {
    passed = run(std::atoi(argv[1]));
  } else {
    for (int walls : {50, 200, 800}) passed = run(walls) && passed;
  }
  kx::setCurrentComplexGeometryProcessor(nullptr);
  return passed ? 0 : 1;
}
