// The exchange between the library and a boolean worker: an answer or a
// request is read back whole and exactly, or not at all. One cut short,
// padded or with any byte changed gives no shape (a worker's failure) and no
// operation; one whose digest holds but whose parts do not read back whole
// is refused alike. Every location of the shapes travels as its bytes, so a
// tool placed by locations (moved as a whole) is cut in a worker as on the
// calling thread. A union of tools the checks know (pieces of one prism
// merged) travels with the tools it stands for and the surfaces it shares
// with the tools the kernel is handed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_Ax2.hxx>
#include <TopoDS.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Datum3D.hxx>
#include <TopLoc_Location.hxx>
#include <zlib.h>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/CutPrisms.h"
#include "CutEndings.h"
#include "CutFamilies.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::Polygons;
using testsupport::placementOf;
using testsupport::stairLeft;
using testsupport::stairWall;

/// The placements of the stair wall less its door. In the third the door's
/// box moved by the placement alone, its corner not rounded as the wall's
/// are, lies up to the rounding off the riser's and the tread's planes: the
/// kernel cuts it right only with a fuzzy value past that rounding, and was
/// refused there in both places alike for its tolerances.
std::vector<testsupport::Placement> stairPlacements() {
  return {placementOf(gp_Dir(0.2557, 0.7769, 0.5754), 1.590179, gp_Vec(-69742.2, -72938.2, 47970.3), 1e-5),
          placementOf(gp_Dir(-0.92313117520047938, -0.32115070170124627, -0.21140260208847717), 4.6448580986579078,
                      gp_Vec(28146.413727007901, -2099.2277597609454, -237.96637162254012), 1e-5),
          placementOf(gp_Dir(-0.044006934044144526, -0.99903047155197167, -0.0012274635145343993),
                      5.9279711695947457, gp_Vec(-31562.887606575801, 10336.433315618198, 56861.594247538298), 1e-5)};
}

/// A kernel box over [low, high] of the local frame, unplaced.
TopoDS_Shape localBox(_3d::Point const& low, _3d::Point const& high) {
  return kernel::makeBox(testsupport::familydetail::placedKernelBox({low, high}, {"", gp_Trsf(), 0.0}));
}

gp_Trsf translation(double x, double y, double z) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(x, y, z));
  return move;
}

/// How the door is placed by locations, the placement in none of its
/// geometry: a box at the origin, turned as the placement turns and moved
/// to the door's corner placed and rounded (where the kernel box placed in
/// its geometry stands, placedKernelBox) by one location, or by a turn and
/// a move nested; or the door's box at its corner moved by the placement.
enum class DoorLocation { one, nested, placementAlone };

TopoDS_Shape placedDoor(testsupport::Placement const& placement, DoorLocation how) {
  if (how == DoorLocation::placementAlone)
    return localBox({1.8, -0.1, 0}, {2.4, 0.4, 1.4}).Moved(TopLoc_Location(placement.move));
  gp_Trsf turn = placement.move;
  turn.SetTranslationPart(gp_Vec(0, 0, 0));
  _3d::Point const corner = placement({1.8, -0.1, 0});
  gp_Trsf const shift = translation(corner.x, corner.y, corner.z);
  TopoDS_Shape const box = localBox({0, 0, 0}, {0.6, 0.5, 1.4});
  if (how == DoorLocation::one) return box.Moved(TopLoc_Location(shift * turn));
  return box.Moved(TopLoc_Location(turn)).Moved(TopLoc_Location(shift));
}

/// A digest as the library writes it after a message's bytes, so that a
/// message changed on purpose can be given the digest of its new bytes.
std::string resealed(std::string_view body) {
  auto const digest =
      static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<Bytef const*>(body.data()), body.size()));
  std::string message(body);
  message.append(reinterpret_cast<char const*>(&digest), sizeof digest);
  return message;
}

std::string_view withoutDigest(std::string const& message) {
  return std::string_view(message).substr(0, message.size() - sizeof(std::uint32_t));
}

/// A wall 4 x 0.3 x 2, turned and moved, less a window 1.1 x 0.5 x 0.9
/// placed by a location: its operation, and its answer as a worker gives it.
kernel::BooleanRun wallLessWindow() {
  auto const placement =
      placementOf(gp_Dir(0.2557, 0.7769, 0.5754), 1.590179, gp_Vec(-69742.2, -72938.2, 47970.3), 1e-5);
  TopoDS_Shape const wall =
      kernel::makeBox(testsupport::familydetail::placedKernelBox({{0, 0, 0}, {4, 0.3, 2}}, placement));
  TopoDS_Shape const window =
      localBox({0, 0, 0}, {1.1, 0.5, 0.9}).Moved(TopLoc_Location(placement.move * translation(1.5, -0.1, 0.6)));
  return {kernel::BooleanKind::cut, 0.0, true, {wall}, {window}, kernel::resultLimits({wall, window}, 1e-6)};
}

bool noShape(kernel::KernelOutcome const& outcome) {
  return outcome.ending == kernel::KernelEnding::failed && outcome.shape.IsNull() && !outcome.measure.volume;
}

/// The bits of a transformation's numbers, for comparing them exactly.
std::vector<std::uint64_t> bitsOf(gp_Trsf const& trsf) {
  std::vector<std::uint64_t> bits;
  auto const add = [&](double value) {
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    bits.push_back(word);
  };
  add(trsf.ScaleFactor());
  bits.push_back(static_cast<std::uint64_t>(trsf.Form()));
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 3; ++column) add(trsf.HVectorialPart().Value(row, column));
  add(trsf.TranslationPart().X());
  add(trsf.TranslationPart().Y());
  add(trsf.TranslationPart().Z());
  return bits;
}

/// The bits of the transformations of a shape's location and of every
/// part's under it, in the explorer's order, with its locations' chains.
std::vector<std::vector<std::uint64_t>> locationBits(TopoDS_Shape const& shape) {
  std::vector<std::vector<std::uint64_t>> all{bitsOf(shape.Location().Transformation())};
  for (auto const* l = &shape.Location(); !l->IsIdentity(); l = &l->NextLocation()) {
    all.push_back(bitsOf(l->FirstDatum()->Transformation()));
    all.back().push_back(static_cast<std::uint64_t>(l->FirstPower()));
  }
  for (TopAbs_ShapeEnum const type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
    for (TopExp_Explorer part(shape, type); part.More(); part.Next())
      all.push_back(bitsOf(part.Current().Location().Transformation()));
  return all;
}

/// A prism along y over the regular polygon of `sides` corners of radius 0.4
/// about (2, 1) in x and z, from y0 to y1, as the kernel sweeps it.
TopoDS_Shape roundPrism(int sides, double y0, double y1) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < sides; ++i) {
    double const a = 2.0 * std::numbers::pi * i / sides;
    polygon.Add(gp_Pnt(2.0 + 0.4 * std::cos(a), y0, 1.0 + 0.4 * std::sin(a)));
  }
  polygon.Close();
  BRepBuilderAPI_MakeFace const face(polygon.Wire(), true);
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, y1 - y0, 0)).Shape();
}

}  // namespace

TEST(GeometryKernelBooleanExchange, AnAnswerCutShortPaddedOrChangedGivesNoShape) {
  // A real answer: the wall less its window, cut and checked as a worker
  // does. Whatever is missing, added or changed, the host takes no shape and
  // no volume from it: the answer is the worker's failure, which the host
  // runs again or refuses.
  kernel::BooleanRun const run = wallLessWindow();
  kernel::KernelOutcome const outcome = kernel::performBoolean(run, kernel::BooleanClock::time_point::max());
  ASSERT_EQ(outcome.ending, kernel::KernelEnding::done);
  std::string const answer = kernel::encodeBooleanAnswer(outcome);
  {
    kernel::KernelOutcome const read = kernel::decodeBooleanAnswer(answer);
    ASSERT_EQ(read.ending, kernel::KernelEnding::done);
    ASSERT_FALSE(read.shape.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(read.shape), 4 * 0.3 * 2 - 1.1 * 0.3 * 0.9, 1e-6);
  }
  std::size_t const n = answer.size();
  for (std::size_t length = 0; length < n; ++length)
    ASSERT_TRUE(noShape(kernel::decodeBooleanAnswer(answer.substr(0, length)))) << "cut short to " << length;
  for (std::string const padding : {std::string(1, '\0'), std::string(1, 'd'), std::string(3, '\0'),
                                    std::string(64, '\x5a'), answer})
    EXPECT_TRUE(noShape(kernel::decodeBooleanAnswer(answer + padding))) << padding.size() << " bytes added";
  // Every byte changed, by its lowest bit, its highest and all of them.
  for (std::size_t at = 0; at < n; ++at)
    for (unsigned char const flip : {0x01, 0x80, 0xff}) {
      std::string changed = answer;
      changed[at] = static_cast<char>(changed[at] ^ flip);
      ASSERT_TRUE(noShape(kernel::decodeBooleanAnswer(changed))) << "byte " << at << " of " << n << " changed";
    }
}

TEST(GeometryKernelBooleanExchange, AResultAnsweredWithItsBudgetSpentIsAStopNeitherReadNorChecked) {
  // What the calling thread does with a worker's result counts against the
  // budget: the answer whole and its request's, but taken once the deadline
  // has passed, gives a stop and no shape for the gate to check; the same
  // answer within the budget gives its shape. An answer that is no answer
  // (its digest broken) stays a refusal, and one of no shape reads as it was
  // written, spent or not. No clock decides: a deadline before the call has
  // passed by the time it looks, and one of the clock's end never passes.
  kernel::BooleanRun const run = wallLessWindow();
  kernel::KernelOutcome const outcome = kernel::performBoolean(run, kernel::BooleanClock::time_point::max());
  ASSERT_EQ(outcome.ending, kernel::KernelEnding::done);
  std::uint32_t const request = 0x5eed;
  std::string const answer = kernel::encodeBooleanAnswer(outcome, request);
  std::string broken = answer;
  broken[broken.size() / 2] = static_cast<char>(broken[broken.size() / 2] ^ 0x01);
  std::string const failed = kernel::encodeBooleanAnswer({kernel::KernelEnding::failed, {}}, request);
  auto const spent = kernel::BooleanClock::now() - std::chrono::milliseconds(1);
  auto const never = kernel::BooleanClock::time_point::max();
  struct Case {
    char const* name;
    std::string const& message;
    kernel::BooleanClock::time_point deadline;
    kernel::KernelEnding ending;
    bool refused;
    bool shape;
  };
  for (Case const& c : {Case{"a result within its budget", answer, never, kernel::KernelEnding::done, false, true},
                        Case{"a result with its budget spent", answer, spent, kernel::KernelEnding::stopped, false, false},
                        Case{"a broken answer with its budget spent", broken, spent, kernel::KernelEnding::failed, true,
                             false},
                        Case{"a failure with its budget spent", failed, spent, kernel::KernelEnding::failed, false,
                             false}}) {
    SCOPED_TRACE(c.name);
    kernel::BooleanAnswer const read = kernel::readBooleanAnswer(c.message, request, c.deadline);
    EXPECT_EQ(read.outcome.ending, c.ending);
    EXPECT_EQ(read.refused, c.refused);
    EXPECT_EQ(!read.outcome.shape.IsNull(), c.shape);
    if (c.shape) EXPECT_NEAR(testsupport::volumeOf(read.outcome.shape), 4 * 0.3 * 2 - 1.1 * 0.3 * 0.9, 1e-6);
  }
}

TEST(GeometryKernelBooleanExchange, AnAnswerWhosePartsDoNotReadBackWholeIsAFailureThoughItsDigestHolds) {
  // The digest of what a worker wrote holds, yet its parts do not read back
  // as they were written: the shapes end short anywhere, bytes follow them,
  // an ending that comes with no shape is followed by more, the flag of the
  // measured volume is neither. None gives a shape.
  kernel::BooleanRun const run = wallLessWindow();
  kernel::KernelOutcome const outcome = kernel::performBoolean(run, kernel::BooleanClock::time_point::max());
  ASSERT_EQ(outcome.ending, kernel::KernelEnding::done);
  std::string const answer = kernel::encodeBooleanAnswer(outcome);
  std::string_view const body = withoutDigest(answer);
  ASSERT_EQ(kernel::decodeBooleanAnswer(resealed(body)).ending, kernel::KernelEnding::done);
  // After the request's digest the answer carries, the ending, then the
  // flag of the measured volume. The digest and the ending alone are an
  // answer: a null result that passed.
  constexpr std::size_t ending = kernel::booleanAnswerLead;
  for (std::size_t length = 0; length < body.size(); ++length)
    if (length != ending + 1)
      ASSERT_TRUE(noShape(kernel::decodeBooleanAnswer(resealed(body.substr(0, length))))) << "cut to " << length;
  EXPECT_TRUE(noShape(kernel::decodeBooleanAnswer(resealed(body.substr(0, 0)))));
  for (std::string const padding : {std::string(1, '\0'), std::string(1, '*'), std::string(8, '\0')})
    EXPECT_TRUE(noShape(kernel::decodeBooleanAnswer(resealed(std::string(body) + padding))))
        << padding.size() << " bytes added";
  std::string flagged(body);
  flagged[ending + 1] = 2;
  EXPECT_TRUE(noShape(kernel::decodeBooleanAnswer(resealed(flagged))));
  for (kernel::KernelEnding const kind : {kernel::KernelEnding::failed, kernel::KernelEnding::invalid,
                                          kernel::KernelEnding::looseTolerance, kernel::KernelEnding::undrawableFace,
                                          kernel::KernelEnding::stopped}) {
    std::string other(body);
    other[ending] = static_cast<char>(kind);
    EXPECT_TRUE(noShape(kernel::decodeBooleanAnswer(resealed(other)))) << static_cast<char>(kind);
    // Alone, each ending reads as it was written.
    EXPECT_EQ(kernel::decodeBooleanAnswer(kernel::encodeBooleanAnswer({kind, {}})).ending, kind);
  }
  // A volume that is not a number, or not finite.
  for (double const volume : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    std::string changed(body);
    std::memcpy(changed.data() + ending + 2, &volume, sizeof volume);
    EXPECT_TRUE(noShape(kernel::decodeBooleanAnswer(resealed(changed)))) << volume;
  }
}

TEST(GeometryKernelBooleanExchange, AnAnswerToAnotherRequestIsRefused) {
  // An answer carries its request's digest, sealed with the rest: the same
  // answer given for another request (sent again, or crossed with
  // another's) is refused, as is one whose digest it carries is changed and
  // sealed again.
  kernel::BooleanRun const run = wallLessWindow();
  kernel::KernelOutcome const outcome = kernel::performBoolean(run, kernel::BooleanClock::time_point::max());
  ASSERT_EQ(outcome.ending, kernel::KernelEnding::done);
  std::string const request =
      kernel::encodeBooleanRequest(run, std::chrono::milliseconds(1000), kernel::currentToleranceRecord());
  std::uint32_t const asked = kernel::booleanMessageDigest(request);
  std::string const answer = kernel::encodeBooleanAnswer(outcome, asked);
  {
    kernel::BooleanAnswer const read = kernel::readBooleanAnswer(answer, asked);
    ASSERT_FALSE(read.refused);
    EXPECT_EQ(read.outcome.ending, kernel::KernelEnding::done);
  }
  std::string later = request;
  ASSERT_TRUE(kernel::setBooleanRequestLeft(later, std::chrono::milliseconds(999)));
  EXPECT_NE(kernel::booleanMessageDigest(later), asked);
  for (std::uint32_t const other : {kernel::booleanMessageDigest(later), asked ^ 1u, 0u}) {
    kernel::BooleanAnswer const read = kernel::readBooleanAnswer(answer, other);
    EXPECT_TRUE(read.refused) << other;
    EXPECT_TRUE(noShape(read.outcome));
  }
  // The time left is sealed again only over a request that was whole.
  std::string broken = request;
  broken[broken.size() / 2] = static_cast<char>(broken[broken.size() / 2] ^ 0x10);
  std::string const before = broken;
  EXPECT_FALSE(kernel::setBooleanRequestLeft(broken, std::chrono::milliseconds(5)));
  EXPECT_EQ(broken, before);
  EXPECT_FALSE(kernel::decodeBooleanRequest(broken));
}

TEST(GeometryKernelBooleanExchange, ARequestCutShortPaddedOrChangedIsNoRequest) {
  kernel::BooleanRun const run = wallLessWindow();
  std::string request =
      kernel::encodeBooleanRequest(run, std::chrono::milliseconds(1000), kernel::currentToleranceRecord());
  ASSERT_TRUE(kernel::decodeBooleanRequest(request));
  // The time left, set as the host sends it to a worker, goes with a digest
  // of its own.
  kernel::setBooleanRequestLeft(request, std::chrono::milliseconds(1234));
  {
    auto const read = kernel::decodeBooleanRequest(request);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->left, std::chrono::milliseconds(1234));
    ASSERT_EQ(read->run.arguments.size(), 1u);
    ASSERT_EQ(read->run.tools.size(), 1u);
  }
  std::size_t const n = request.size();
  for (std::size_t length = 0; length < n; ++length)
    ASSERT_FALSE(kernel::decodeBooleanRequest(std::string_view(request).substr(0, length))) << "cut to " << length;
  for (std::string const padding : {std::string(1, '\0'), std::string(5, '\x5a')})
    EXPECT_FALSE(kernel::decodeBooleanRequest(request + padding)) << padding.size() << " bytes added";
  for (std::size_t at = 0; at < n; ++at)
    for (unsigned char const flip : {0x01, 0x80}) {
      std::string changed = request;
      changed[at] = static_cast<char>(changed[at] ^ flip);
      ASSERT_FALSE(kernel::decodeBooleanRequest(changed)) << "byte " << at << " of " << n << " changed";
    }
  // Behind a digest that holds: the shapes ending short, or followed by more.
  std::string_view const body = withoutDigest(request);
  ASSERT_TRUE(kernel::decodeBooleanRequest(resealed(body)));
  for (std::size_t length = 0; length < body.size(); length += 7)
    ASSERT_FALSE(kernel::decodeBooleanRequest(resealed(body.substr(0, length)))) << "cut to " << length;
  EXPECT_FALSE(kernel::decodeBooleanRequest(resealed(body.substr(0, body.size() - 1))));
  EXPECT_FALSE(kernel::decodeBooleanRequest(resealed(std::string(body) + '\0')));
}

TEST(GeometryKernelBooleanExchange, ARequestHoldingANumberThatIsNotFiniteWhereAFiniteOneBelongsIsNoRequest) {
  // A request holding NaN or an infinite in one place where a finite number
  // belongs, written so or its bytes changed and its digest sealed again, is
  // refused as it is decoded, as other malformed requests are: the numbers of
  // the request itself (the fuzzy value, the bound and the distance tolerance
  // of the checks, the tolerance record), a tool's box (its corners, its gap,
  // a void or open box's bounds), the exact bytes of a location (its
  // translation, its matrix, its scale: one infinite there, beside the
  // kernel's finite form of it, passed as near it before), and the shapes'
  // own numbers (a vertex's point and tolerance, an edge's range and
  // tolerance, a face's tolerance, a plane's origin, a cylinder's radius, a
  // circle's). Each request decodes with the number as it was. (A vertex's
  // or an edge's tolerance NaN never reaches the shapes read: the kernel's
  // reader keeps the larger of it and the tolerance it makes the part with,
  // and NaN is never larger.)
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  using Run = kernel::BooleanRun;
  using Record = kernel::ToleranceRecord;
  // The wall less its window, or a wall 4 x 0.3 x 2 less a round window of
  // radius 0.4 through it, whose faces and edges are round.
  auto const wallLessCylinder = [] {
    TopoDS_Shape const wall = localBox({0, 0, 0}, {4, 0.3, 2});
    TopoDS_Shape const cylinder =
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, -0.1, 1), gp_Dir(0, 1, 0)), 0.4, 0.5).Solid();
    return Run{kernel::BooleanKind::cut, 0.0, true, {wall}, {cylinder}, kernel::resultLimits({wall, cylinder}, 1e-6)};
  };
  auto const boxOf = [](TopoDS_Shape const& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    return box;
  };
  // A box's six bounds and gap as it holds them (Bnd_Box.hxx), one of them
  // set to `value` as a request's bytes may hold it.
  auto const boxHolding = [](Bnd_Box box, int number, double value) {
    double numbers[7];
    std::memcpy(numbers, &box, sizeof numbers);
    numbers[number] = value;
    std::memcpy(static_cast<void*>(&box), numbers, sizeof numbers);
    return box;
  };
  auto const firstOf = [](TopoDS_Shape const& shape, TopAbs_ShapeEnum type) {
    return TopExp_Explorer(shape, type).Current();
  };
  auto const curvedEdge = [](TopoDS_Shape const& shape) {
    for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
      double first = 0, last = 0;
      Handle(Geom_Curve) const curve = BRep_Tool::Curve(TopoDS::Edge(edge.Current()), first, last);
      if (auto const circle = Handle(Geom_Circle)::DownCast(curve)) return circle;
    }
    return Handle(Geom_Circle)();
  };
  auto const roundFace = [](TopoDS_Shape const& shape) {
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
      if (auto const cylinder =
              Handle(Geom_CylindricalSurface)::DownCast(BRep_Tool::Surface(TopoDS::Face(face.Current()))))
        return cylinder;
    return Handle(Geom_CylindricalSurface)();
  };
  // The bytes of the window's location's transformation in the request (its
  // matrix, row by row, then its translation, as the transformation holds
  // them), found once, with one of its twelve numbers, or its scale (just
  // before them past the form), set to `value` and the digest sealed again.
  auto const chainHolding = [](int number, double value) {
    return [number, value](std::string& request, Run const& run) {
      gp_Trsf const& trsf = run.tools.front().Location().FirstDatum()->Transformation();
      std::string numbers;
      auto const add = [&numbers](double x) { numbers.append(reinterpret_cast<char const*>(&x), sizeof x); };
      for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column) add(trsf.HVectorialPart().Value(row, column));
      add(trsf.TranslationPart().X());
      add(trsf.TranslationPart().Y());
      add(trsf.TranslationPart().Z());
      std::size_t const at = request.find(numbers);
      if (at == std::string::npos || request.find(numbers, at + 1) != std::string::npos) return false;
      std::size_t const place = number >= 0 ? at + sizeof(double) * static_cast<std::size_t>(number)
                                            : at - sizeof(double) - sizeof(double);
      double const scale = trsf.ScaleFactor();
      if (number < 0 && std::memcmp(request.data() + place, &scale, sizeof scale) != 0) return false;
      std::string body(withoutDigest(request));
      std::memcpy(body.data() + place, &value, sizeof value);
      request = resealed(body);
      return true;
    };
  };
  struct Case {
    char const* name;
    std::function<Run()> base;
    std::function<void(Run&, Record&)> make;
    std::function<bool(std::string&, Run const&)> forge;
  };
  auto const asWritten = [](std::string&, Run const&) { return true; };
  std::vector<Case> const cases{
      {"the fuzzy value NaN", wallLessWindow, [&](Run& run, Record&) { run.fuzzyValue = nan; }, asWritten},
      {"the fuzzy value infinite", wallLessWindow, [&](Run& run, Record&) { run.fuzzyValue = inf; }, asWritten},
      {"the checks' tolerance bound infinite", wallLessWindow,
       [&](Run& run, Record&) { run.limits.toleranceBound = inf; }, asWritten},
      {"the checks' distance tolerance NaN", wallLessWindow,
       [&](Run& run, Record&) { run.limits.distanceTolerance = nan; }, asWritten},
      {"the recorded distance tolerance infinite", wallLessWindow,
       [&](Run&, Record& record) { record.distance = inf; }, asWritten},
      {"the recorded angular tolerance NaN", wallLessWindow, [&](Run&, Record& record) { record.angle = nan; },
       asWritten},
      {"the recorded point tolerance minus infinite", wallLessWindow,
       [&](Run&, Record& record) { record.point = -inf; }, asWritten},
      {"a tool's box reaching to infinity", wallLessWindow,
       [&](Run& run, Record&) {
         Bnd_Box box = boxOf(run.tools.front());
         box.Update(inf, 0, 0);
         run.limits.removedBoxes = {box};
       },
       asWritten},
      {"a tool's box with a corner NaN", wallLessWindow,
       [&](Run& run, Record&) { run.limits.removedBoxes = {boxHolding(boxOf(run.tools.front()), 2, nan)}; },
       asWritten},
      {"a tool's box with its gap NaN", wallLessWindow,
       [&](Run& run, Record&) { run.limits.removedBoxes = {boxHolding(boxOf(run.tools.front()), 6, nan)}; },
       asWritten},
      {"a void box with a bound NaN", wallLessWindow,
       [&](Run& run, Record&) { run.limits.removedBoxes = {boxHolding(Bnd_Box(), 0, nan)}; }, asWritten},
      {"an open box with its open bound infinite", wallLessWindow,
       [&](Run& run, Record&) {
         Bnd_Box box = boxOf(run.tools.front());
         box.OpenXmax();
         run.limits.removedBoxes = {boxHolding(box, 1, inf)};
       },
       asWritten},
      {"a location's translation infinite, as the kernel's form holds it too", wallLessWindow,
       [&](Run& run, Record&) {
         gp_Trsf far = run.tools.front().Location().Transformation();
         far.SetTranslationPart(gp_Vec(inf, 0, 0));
         run.tools.front().Location(TopLoc_Location(far));
       },
       asWritten},
      {"a location's exact translation infinite", wallLessWindow, [](Run&, Record&) {}, chainHolding(9, inf)},
      {"a location's exact translation minus infinite", wallLessWindow, [](Run&, Record&) {},
       chainHolding(11, -inf)},
      {"a location's exact translation NaN", wallLessWindow, [](Run&, Record&) {}, chainHolding(10, nan)},
      {"a location's exact matrix infinite", wallLessWindow, [](Run&, Record&) {}, chainHolding(4, inf)},
      {"a location's exact matrix NaN", wallLessWindow, [](Run&, Record&) {}, chainHolding(0, nan)},
      {"a location's exact scale infinite", wallLessWindow, [](Run&, Record&) {}, chainHolding(-1, inf)},
      {"a vertex's point infinite", wallLessWindow,
       [&](Run& run, Record&) {
         BRep_Builder().UpdateVertex(TopoDS::Vertex(firstOf(run.tools.front(), TopAbs_VERTEX)), gp_Pnt(0, inf, 0),
                                     1e-7);
       },
       asWritten},
      {"a vertex's tolerance infinite", wallLessWindow,
       [&](Run& run, Record&) {
         Handle(BRep_TVertex)::DownCast(firstOf(run.arguments.front(), TopAbs_VERTEX).TShape())->Tolerance(inf);
       },
       asWritten},
      {"an edge's tolerance infinite", wallLessWindow,
       [&](Run& run, Record&) {
         Handle(BRep_TEdge)::DownCast(firstOf(run.tools.front(), TopAbs_EDGE).TShape())->Tolerance(inf);
       },
       asWritten},
      {"an edge's range NaN", wallLessWindow,
       [&](Run& run, Record&) { BRep_Builder().Range(TopoDS::Edge(firstOf(run.tools.front(), TopAbs_EDGE)), 0, nan); },
       asWritten},
      {"a face's tolerance infinite", wallLessWindow,
       [&](Run& run, Record&) {
         Handle(BRep_TFace)::DownCast(firstOf(run.arguments.front(), TopAbs_FACE).TShape())->Tolerance(inf);
       },
       asWritten},
      {"a plane's origin NaN", wallLessWindow,
       [&](Run& run, Record&) {
         Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(TopoDS::Face(firstOf(run.arguments.front(), TopAbs_FACE))))
             ->SetLocation(gp_Pnt(nan, 0, 0));
       },
       asWritten},
      {"a cylinder's radius infinite", wallLessCylinder,
       [&](Run& run, Record&) { roundFace(run.tools.front())->SetRadius(inf); }, asWritten},
      {"a circle's radius NaN", wallLessCylinder,
       [&](Run& run, Record&) { curvedEdge(run.tools.front())->SetRadius(nan); }, asWritten},
  };
  for (auto const& each : cases) {
    SCOPED_TRACE(each.name);
    Run run = each.base();
    Record record = kernel::currentToleranceRecord();
    {
      std::string request = kernel::encodeBooleanRequest(run, std::chrono::milliseconds(1000), record);
      ASSERT_TRUE(kernel::decodeBooleanRequest(request)) << "as it was";
    }
    each.make(run, record);
    std::string request = kernel::encodeBooleanRequest(run, std::chrono::milliseconds(1000), record);
    ASSERT_FALSE(request.empty());
    ASSERT_TRUE(each.forge(request, run)) << "the number to change was not found in the request";
    EXPECT_FALSE(kernel::decodeBooleanRequest(request));
  }
}

TEST(GeometryKernelBooleanExchange, AUnionOfToolsTravelsWithTheToolsItStandsForAndTheSurfacesItShares) {
  // A wall 4 x 0.3 x 2 less a window of 16 sides given as two prisms
  // meeting inside it, handed to the kernel merged and cut down to the wall:
  // the merged prism and the sides of the prism cut down from it go with the
  // request as unions of both pieces, the sides read back as the very faces
  // (surfaces and all) of the tool read back, so that the worker's check of
  // the cut spares the reveals as the calling thread's does. A union naming
  // a tool past those removed is no request.
  TopoDS_Shape const wall = localBox({0, 0, 0}, {4, 0.3, 2});
  std::vector<TopoDS_Shape> const pieces{roundPrism(16, -0.2, 0.1), roundPrism(16, 0.1, 0.5)};
  kernel::MergedPrisms const merged = kernel::mergedPrismPieces(pieces, 1e-6);
  ASSERT_EQ(merged.tools.size(), 1u);
  std::vector<TopoDS_Shape> sides;
  std::vector<TopoDS_Shape> const within = kernel::prismsWithinArguments({wall}, merged.tools, 1e-6, &sides);
  ASSERT_EQ(within.size(), 1u);
  ASSERT_EQ(sides.size(), 1u);
  ASSERT_FALSE(sides.front().IsNull());
  kernel::BooleanRun run{kernel::BooleanKind::cut, 0.0, true, {wall}, within,
                         kernel::resultLimits({wall, within.front()}, 1e-6)};
  run.limits.removed = pieces;
  run.limits.unions.push_back({merged.tools.front(), merged.pieces.front()});
  run.limits.unions.push_back({sides.front(), merged.pieces.front()});
  auto const surfaces = [](TopoDS_Shape const& shape) {
    std::vector<Geom_Surface const*> all;
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
      all.push_back(BRep_Tool::Surface(TopoDS::Face(face.Current())).get());
    return all;
  };
  auto const shared = [&](TopoDS_Shape const& tool, TopoDS_Shape const& made) {
    std::vector<Geom_Surface const*> const of = surfaces(made);
    std::size_t count = 0;
    for (auto const* surface : surfaces(tool)) count += std::count(of.begin(), of.end(), surface) > 0 ? 1 : 0;
    return count;
  };
  EXPECT_EQ(shared(within.front(), sides.front()), 16u);
  std::string const request =
      kernel::encodeBooleanRequest(run, std::chrono::milliseconds(1000), kernel::currentToleranceRecord());
  auto const read = kernel::decodeBooleanRequest(request);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->run.limits.unions.size(), 2u);
  for (auto const& made : read->run.limits.unions) EXPECT_EQ(made.pieces, (std::vector<std::size_t>{0, 1}));
  ASSERT_EQ(read->run.tools.size(), 1u);
  EXPECT_EQ(shared(read->run.tools.front(), read->run.limits.unions.back().shape), 16u);
  double const area = 16.0 / 2.0 * 0.4 * 0.4 * std::sin(2.0 * std::numbers::pi / 16.0);
  for (kernel::BooleanRun const* cut : {static_cast<kernel::BooleanRun const*>(&run), &read->run}) {
    SCOPED_TRACE(cut == &run ? "as made" : "as read");
    kernel::KernelOutcome const outcome = kernel::performBoolean(*cut, kernel::deadlineAfter(std::chrono::minutes(1)));
    ASSERT_EQ(outcome.ending, kernel::KernelEnding::done);
    EXPECT_NEAR(testsupport::volumeOf(outcome.shape), 2.4 - area * 0.3, 1e-9);
  }
  kernel::BooleanRun astray = run;
  astray.limits.unions.front().pieces = {0, 2};
  EXPECT_FALSE(kernel::decodeBooleanRequest(
      kernel::encodeBooleanRequest(astray, std::chrono::milliseconds(1000), kernel::currentToleranceRecord())));
}

TEST(GeometryKernelBooleanExchange, ALocatedShapeTravelsWithItsLocationsToTheirLastBits) {
  // A box placed by one location, and by three nested ones, as an operand of
  // a request and as a worker's answer: the location of the shape and of
  // each of its parts, and the chain of the kernel's elementary locations
  // it is made of, read back to their last bits (the kernel's binary form
  // alone reads a transformation through a setter that moves them).
  for (auto const& placement : stairPlacements()) {
    SCOPED_TRACE(placement.name);
    for (DoorLocation const how : {DoorLocation::one, DoorLocation::nested, DoorLocation::placementAlone}) {
      SCOPED_TRACE(static_cast<int>(how));
      TopoDS_Shape const door = placedDoor(placement, how);
      TopoDS_Shape const wall =
          kernel::makeBox(testsupport::familydetail::placedKernelBox({{0, 0, 0}, {4, 0.3, 2}}, placement));
      kernel::BooleanRun const run{kernel::BooleanKind::cut, 0.0, true, {wall}, {door},
                                   kernel::resultLimits({wall, door}, 1e-6)};
      auto const request = kernel::decodeBooleanRequest(
          kernel::encodeBooleanRequest(run, std::chrono::milliseconds(1000), kernel::currentToleranceRecord()));
      ASSERT_TRUE(request);
      ASSERT_EQ(request->run.tools.size(), 1u);
      EXPECT_EQ(locationBits(request->run.tools.front()), locationBits(door));
      EXPECT_EQ(locationBits(request->run.limits.operands.at(1)), locationBits(door));
      // The tool and the operand the limits name are one shape still.
      EXPECT_TRUE(request->run.tools.front().IsSame(request->run.limits.operands.at(1)));
      kernel::KernelOutcome const answer =
          kernel::decodeBooleanAnswer(kernel::encodeBooleanAnswer({kernel::KernelEnding::done, door}));
      ASSERT_EQ(answer.ending, kernel::KernelEnding::done);
      EXPECT_EQ(locationBits(answer.shape), locationBits(door));
      EXPECT_NEAR(testsupport::volumeOf(answer.shape), 0.6 * 0.5 * 1.4, 1e-9);
    }
  }
}

TEST(GeometryKernelBooleanExchange, AStairWallLessADoorPlacedByLocationsIsDrawnRightHereAndInAWorker) {
  // The stair wall's mesh of triangles, turned, moved far and rounded to
  // 1e-5, less the door [1.8, 2.4] x [-0.1, 0.4] x [0, 1.4] along its riser
  // placed by locations alone. The worker read the door's location moved by
  // last bits and, deciding the riser's faces touching otherwise, refused
  // the first row for its tolerances where it is drawn right here. At the
  // third the door moved by the placement alone was refused in both places.
  for (auto const& placement : stairPlacements()) {
    SCOPED_TRACE(placement.name);
    for (DoorLocation const how : {DoorLocation::one, DoorLocation::nested, DoorLocation::placementAlone}) {
      SCOPED_TRACE("door placed by locations, kind " + std::to_string(static_cast<int>(how)));
      kernel::CutOperands wall, door;
      ASSERT_TRUE(wall.add(testsupport::joinedShape(testsupport::placed(stairWall(), placement)), std::nullopt));
      ASSERT_TRUE(door.add(placedDoor(placement, how), std::nullopt));
      testsupport::CutEnding const here = testsupport::cutEnding(wall, door, false);
      testsupport::CutEnding const apart = testsupport::cutEnding(wall, door, true);
      for (testsupport::CutEnding const* ending : {&here, &apart}) {
        SCOPED_TRACE(ending == &here ? "on the calling thread" : "in a worker");
        ASSERT_TRUE(ending->volume) << ::testing::PrintToString(ending->reports);
        // The rounding moves the wall's faces by up to 1e-5.
        EXPECT_NEAR(*ending->volume, stairLeft, 1e-4);
        EXPECT_TRUE(ending->valid);
        EXPECT_TRUE(ending->reports.empty()) << ::testing::PrintToString(ending->reports);
      }
      // The same operands to their last bits, cut alike: the same result
      // (the door's location read moved by last bits in a worker, the two
      // places drew volumes 3e-10 apart).
      EXPECT_EQ(*here.volume, *apart.volume);
    }
  }
}
