// Times the cut of a real gable wall given as meshes, read from its file: the
// wall one closed triangle mesh less the two polygonal bounded half spaces of
// its roof, its round window two meshes of 128-sided prisms whose caps lie on
// each other inside the wall, all turned 17 degrees about the vertical and
// rounded to 1e-5. Every way of making that cut gives a result refused for
// its tolerances, so the wall is drawn uncut with a report; what is timed is
// how long the library takes to give up.
//
//   build/bench/gable_mesh_bench [file] [here|apart|both] [budget]
//       (default ../shared/real-cases/gable_60012_mesh_t17r1e-5.ifc, both,
//       no budget)
//
// The file is read as STEP text, as little of it as the wall needs: the
// voiding relationship, the wall's and the opening's placements and 'Body'
// representations, and the items those hold (triangulated face sets with
// their point lists, polygonal bounded half spaces, boolean results). The
// items are made as the library's own objects, and their kernel shapes come
// from the library as the processor's clipping task takes them: the wall's
// parts for the cut (its half spaces cut by the library) and each of the
// window's items moved into the wall's coordinates. The cut runs with no
// time budget (or `budget` seconds), on the calling thread (here) or in a
// worker (apart); each place runs in a process of its own, so that no
// operation the other remembered as refused fails at once. It prints the
// time of the wall's making and of the cut, the operations the kernel ran
// and when each started (read every 10 ms: the time from one start to the
// next is that operation and the checks of its result), and the verdict:
// the cut's volume, or the reports of its refusal with the uncut wall's
// volume. A cut drawn off the wall less its window, or refused without a
// report, ends the bench with status 1.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include "BenchChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/ShapeQueries.h"
#include "GeometryKernel/ShapeTransform.h"
#include "KxParams.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometric Model/KxPolygonalBoundedHalfSpace.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "zol/Core/Assert/Assert.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace gm = zol::kx::resource::geometricmodel;
namespace geo = zol::kx::resource::geometry;
namespace gc = zol::kx::resource::geometricconstraint;
namespace kernel = zol::kx::geometrykernel;
using zol::math::_3d::Matrix;

/// The uncut wall, as the half spaces leave it, and the wall less its window
/// unturned and unrounded (the extruded gable's closed form, less the
/// 128-sided polygon of radius 0.5 through the wall's 0.3).
constexpr double uncutVolume = 5.77998713;
constexpr double cutVolume = 5.54440603;

// ---------------------------------------------------------------------------
// STEP text, read no further than the wall needs. The reader is bounded: the
// file's size, the nesting of lists and the chain of references it follows
// are capped, and anything it cannot read is an error, never a guess.

constexpr std::size_t largestFile = 64u << 20;
constexpr int deepestList = 16;
constexpr int longestChain = 64;

struct Value {
  enum class Kind { unset, reference, number, enumeration, text, list, typed };
  Kind kind = Kind::unset;
  std::int64_t reference = 0;
  double number = 0.0;
  std::string text;  // an enumeration's name, a string, a typed value's type
  std::vector<Value> items;

  bool is(Kind k) const { return kind == k; }
};

struct Entity {
  std::string type;
  std::vector<Value> arguments;
};

class StepText {
public:
  explicit StepText(std::string text) : m_text(std::move(text)) {
    std::size_t const data = m_text.find("DATA;");
    if (data == std::string::npos) throw std::runtime_error("no DATA section");
    m_at = data + 5;
    while (true) {
      skipSpace();
      if (m_at >= m_text.size()) throw std::runtime_error("no end of the DATA section");
      if (m_text.compare(m_at, 7, "ENDSEC;") == 0) break;
      expect('#');
      std::int64_t const id = integer();
      skipSpace();
      expect('=');
      skipSpace();
      Entity entity;
      entity.type = name();
      skipSpace();
      expect('(');
      entity.arguments = listBody(1);
      skipSpace();
      expect(';');
      if (!m_entities.emplace(id, std::move(entity)).second)
        throw std::runtime_error("entity #" + std::to_string(id) + " given twice");
    }
  }

  Entity const& entity(std::int64_t id) const {
    auto const found = m_entities.find(id);
    if (found == m_entities.end()) throw std::runtime_error("no entity #" + std::to_string(id));
    return found->second;
  }
  Entity const& entity(std::int64_t id, std::string_view type, std::size_t arguments) const {
    Entity const& found = entity(id);
    if (found.type != type || found.arguments.size() < arguments)
      throw std::runtime_error("#" + std::to_string(id) + " is not an " + std::string(type));
    return found;
  }
  std::vector<std::int64_t> ofType(std::string_view type) const {
    std::vector<std::int64_t> ids;
    for (auto const& [id, entity] : m_entities)
      if (entity.type == type) ids.push_back(id);
    return ids;
  }

private:
  void skipSpace() {
    while (m_at < m_text.size()) {
      if (std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
      else if (m_text.compare(m_at, 2, "/*") == 0) {
        std::size_t const end = m_text.find("*/", m_at + 2);
        if (end == std::string::npos) throw std::runtime_error("unclosed comment");
        m_at = end + 2;
      } else break;
    }
  }
  void expect(char c) {
    if (m_at >= m_text.size() || m_text[m_at] != c)
      throw std::runtime_error(std::string("expected '") + c + "' at offset " + std::to_string(m_at));
    ++m_at;
  }
  std::int64_t integer() {
    std::size_t const start = m_at;
    while (m_at < m_text.size() && m_at - start < 18 && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    if (m_at == start) throw std::runtime_error("expected a number at offset " + std::to_string(start));
    return std::stoll(m_text.substr(start, m_at - start));
  }
  std::string name() {
    std::size_t const start = m_at;
    while (m_at < m_text.size() &&
           (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_'))
      ++m_at;
    if (m_at == start) throw std::runtime_error("expected a name at offset " + std::to_string(start));
    return m_text.substr(start, m_at - start);
  }
  /// The values of a list up to its closing parenthesis, the opening one read.
  std::vector<Value> listBody(int depth) {
    if (depth > deepestList) throw std::runtime_error("lists nested too deep");
    std::vector<Value> values;
    skipSpace();
    if (m_at < m_text.size() && m_text[m_at] == ')') {
      ++m_at;
      return values;
    }
    while (true) {
      skipSpace();
      values.push_back(value(depth));
      skipSpace();
      if (m_at < m_text.size() && m_text[m_at] == ',') {
        ++m_at;
        continue;
      }
      expect(')');
      return values;
    }
  }
  Value value(int depth) {
    if (m_at >= m_text.size()) throw std::runtime_error("the text ends inside a value");
    Value v;
    char const c = m_text[m_at];
    if (c == '$' || c == '*') {
      ++m_at;
    } else if (c == '#') {
      ++m_at;
      v.kind = Value::Kind::reference;
      v.reference = integer();
    } else if (c == '.') {
      ++m_at;
      v.kind = Value::Kind::enumeration;
      v.text = name();
      expect('.');
    } else if (c == '\'') {
      ++m_at;
      v.kind = Value::Kind::text;
      while (true) {
        if (m_at >= m_text.size()) throw std::runtime_error("unclosed string");
        if (m_text[m_at] == '\'') {
          if (m_at + 1 < m_text.size() && m_text[m_at + 1] == '\'') {
            v.text.push_back('\'');
            m_at += 2;
            continue;
          }
          ++m_at;
          break;
        }
        v.text.push_back(m_text[m_at++]);
      }
    } else if (c == '(') {
      ++m_at;
      v.kind = Value::Kind::list;
      v.items = listBody(depth + 1);
    } else if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      char const* const start = m_text.c_str() + m_at;
      char* end = nullptr;
      v.kind = Value::Kind::number;
      v.number = std::strtod(start, &end);
      if (end == start || !std::isfinite(v.number))
        throw std::runtime_error("unreadable number at offset " + std::to_string(m_at));
      m_at += static_cast<std::size_t>(end - start);
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      v.kind = Value::Kind::typed;
      v.text = name();
      skipSpace();
      expect('(');
      v.items = listBody(depth + 1);
    } else {
      throw std::runtime_error(std::string("unexpected '") + c + "' at offset " + std::to_string(m_at));
    }
    return v;
  }

  std::string m_text;
  std::size_t m_at = 0;
  std::map<std::int64_t, Entity> m_entities;
};

// ---------------------------------------------------------------------------
// The entities the wall needs, made as the library's objects.

class Builder {
public:
  explicit Builder(StepText const& step) : m_step(step) {}

  std::shared_ptr<gc::KxLocalPlacement> localPlacement(std::int64_t id, int depth = 0) {
    if (depth > longestChain) throw std::runtime_error("placement chain too long");
    Entity const& e = m_step.entity(id, "IFCLOCALPLACEMENT", 2);
    auto placement = std::make_shared<gc::KxLocalPlacement>();
    if (e.arguments[0].is(Value::Kind::reference))
      placement->setPlacementRelTo(localPlacement(e.arguments[0].reference, depth + 1));
    placement->setRelativePlacement(geo::KxAxis2Placement(axis2Placement3D(reference(e.arguments[1]))));
    return placement;
  }

  /// A representation item: a triangulated face set, a polygonal bounded half
  /// space or a boolean result of those.
  std::shared_ptr<geo::KxRepresentationItem> item(std::int64_t id, int depth = 0) {
    if (depth > longestChain) throw std::runtime_error("boolean chain too long");
    std::string const& type = m_step.entity(id).type;
    if (type == "IFCTRIANGULATEDFACESET") return triangulatedFaceSet(id);
    if (type == "IFCPOLYGONALBOUNDEDHALFSPACE") return boundedHalfSpace(id);
    if (type == "IFCBOOLEANRESULT") return booleanResult(id, depth);
    throw std::runtime_error("#" + std::to_string(id) + ": " + type + " is not read here");
  }

  /// The items of a product's 'Body' representation.
  std::vector<std::int64_t> bodyItems(std::int64_t productShape) const {
    Entity const& shape = m_step.entity(productShape, "IFCPRODUCTDEFINITIONSHAPE", 3);
    for (Value const& representation : list(shape.arguments[2])) {
      Entity const& r = m_step.entity(reference(representation), "IFCSHAPEREPRESENTATION", 4);
      if (!r.arguments[1].is(Value::Kind::text) || r.arguments[1].text != "Body") continue;
      std::vector<std::int64_t> items;
      for (Value const& i : list(r.arguments[3])) items.push_back(reference(i));
      return items;
    }
    throw std::runtime_error("#" + std::to_string(productShape) + " has no Body representation");
  }

private:
  static std::int64_t reference(Value const& v) {
    if (!v.is(Value::Kind::reference)) throw std::runtime_error("expected a reference");
    return v.reference;
  }
  static std::vector<Value> const& list(Value const& v) {
    if (!v.is(Value::Kind::list)) throw std::runtime_error("expected a list");
    return v.items;
  }
  static double number(Value const& v) {
    if (!v.is(Value::Kind::number)) throw std::runtime_error("expected a number");
    return v.number;
  }
  static bool logical(Value const& v) {
    if (!v.is(Value::Kind::enumeration) || (v.text != "T" && v.text != "F"))
      throw std::runtime_error("expected .T. or .F.");
    return v.text == "T";
  }
  static zol::kx::details::FixedPoint fixedPoint(Value const& v) {
    auto const& numbers = list(v);
    if (numbers.size() < 2 || numbers.size() > 3) throw std::runtime_error("expected 2 or 3 numbers");
    zol::kx::details::FixedPoint p;
    p.dimension = static_cast<std::uint32_t>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) p.values[i] = number(numbers[i]);
    return p;
  }

  std::shared_ptr<geo::KxCartesianPoint> cartesianPoint(std::int64_t id) {
    auto point = std::make_shared<geo::KxCartesianPoint>();
    point->setCoordinates(fixedPoint(m_step.entity(id, "IFCCARTESIANPOINT", 1).arguments[0]));
    return point;
  }
  std::shared_ptr<geo::KxDirection> direction(std::int64_t id) {
    auto made = std::make_shared<geo::KxDirection>();
    made->setDirectionRatios(fixedPoint(m_step.entity(id, "IFCDIRECTION", 1).arguments[0]));
    return made;
  }
  std::shared_ptr<geo::KxAxis2Placement3D> axis2Placement3D(std::int64_t id) {
    Entity const& e = m_step.entity(id, "IFCAXIS2PLACEMENT3D", 3);
    auto placement = std::make_shared<geo::KxAxis2Placement3D>();
    placement->setLocation(cartesianPoint(reference(e.arguments[0])));
    if (e.arguments[1].is(Value::Kind::reference)) placement->setAxis(direction(e.arguments[1].reference));
    if (e.arguments[2].is(Value::Kind::reference)) placement->setRefDirection(direction(e.arguments[2].reference));
    return placement;
  }

  std::shared_ptr<gm::KxTriangulatedFaceSet> triangulatedFaceSet(std::int64_t id) {
    Entity const& e = m_step.entity(id, "IFCTRIANGULATEDFACESET", 4);
    Entity const& coordinates = m_step.entity(reference(e.arguments[0]), "IFCCARTESIANPOINTLIST3D", 1);
    std::vector<zol::math::_3d::Point> points;
    for (Value const& p : list(coordinates.arguments[0])) {
      auto const& xyz = list(p);
      if (xyz.size() != 3) throw std::runtime_error("a point of a 3D list without 3 numbers");
      points.push_back({number(xyz[0]), number(xyz[1]), number(xyz[2])});
    }
    auto pointList = std::make_shared<gm::KxCartesianPointList3D>();
    pointList->setCoordList(std::move(points));
    std::vector<zol::kx::details::IndexTriple> triangles;
    for (Value const& t : list(e.arguments[3])) {
      auto const& abc = list(t);
      if (abc.size() != 3) throw std::runtime_error("a triangle without 3 indices");
      zol::kx::details::IndexTriple triangle{};
      for (std::size_t i = 0; i < 3; ++i) {
        double const index = number(abc[i]);
        if (index != std::floor(index) || std::abs(index) > 1e15) throw std::runtime_error("an index not whole");
        triangle[i] = static_cast<std::int64_t>(index);
      }
      triangles.push_back(triangle);
    }
    if (!e.arguments[1].is(Value::Kind::unset)) throw std::runtime_error("normals are not read here");
    if (e.arguments.size() > 4 && !e.arguments[4].is(Value::Kind::unset))
      throw std::runtime_error("PnIndex is not read here");
    auto set = std::make_shared<gm::KxTriangulatedFaceSet>();
    set->setCoordinates(pointList);
    if (e.arguments[2].is(Value::Kind::enumeration)) set->setClosed(logical(e.arguments[2]));
    set->setCoordIndex(std::move(triangles));
    return set;
  }

  std::shared_ptr<gm::KxPolygonalBoundedHalfSpace> boundedHalfSpace(std::int64_t id) {
    Entity const& e = m_step.entity(id, "IFCPOLYGONALBOUNDEDHALFSPACE", 4);
    Entity const& plane = m_step.entity(reference(e.arguments[0]), "IFCPLANE", 1);
    auto surface = std::make_shared<geo::KxPlane>();
    surface->setPosition(axis2Placement3D(reference(plane.arguments[0])));
    Entity const& boundary = m_step.entity(reference(e.arguments[3]), "IFCPOLYLINE", 1);
    std::vector<std::shared_ptr<geo::KxCartesianPoint>> corners;
    for (Value const& p : list(boundary.arguments[0])) corners.push_back(cartesianPoint(reference(p)));
    auto line = std::make_shared<geo::KxPolyline>();
    line->setPoints(std::move(corners));
    auto half = std::make_shared<gm::KxPolygonalBoundedHalfSpace>();
    half->setBaseSurface(surface);
    half->setAgreementFlag(logical(e.arguments[1]));
    half->setPosition(axis2Placement3D(reference(e.arguments[2])));
    half->setPolygonalBoundary(line);
    return half;
  }

  gm::KxBooleanOperand operand(std::int64_t id, int depth) {
    auto const made = item(id, depth + 1);
    if (auto result = std::dynamic_pointer_cast<gm::KxBooleanResult>(made)) return gm::KxBooleanOperand(result);
    if (auto half = std::dynamic_pointer_cast<gm::KxHalfSpaceSolid>(made)) return gm::KxBooleanOperand(half);
    if (auto mesh = std::dynamic_pointer_cast<gm::KxTessellatedFaceSet>(made)) return gm::KxBooleanOperand(mesh);
    throw std::runtime_error("#" + std::to_string(id) + " is no boolean operand");
  }

  std::shared_ptr<gm::KxBooleanResult> booleanResult(std::int64_t id, int depth) {
    Entity const& e = m_step.entity(id, "IFCBOOLEANRESULT", 3);
    if (!e.arguments[0].is(Value::Kind::enumeration)) throw std::runtime_error("a boolean without its operator");
    auto result = std::make_shared<gm::KxBooleanResult>();
    std::string const& op = e.arguments[0].text;
    if (op == "DIFFERENCE") result->setOperator(gm::KxBooleanOperator::DIFFERENCE);
    else if (op == "UNION") result->setOperator(gm::KxBooleanOperator::UNION);
    else if (op == "INTERSECTION") result->setOperator(gm::KxBooleanOperator::INTERSECTION);
    else throw std::runtime_error("unknown boolean operator " + op);
    result->setFirstOperand(operand(reference(e.arguments[1]), depth));
    result->setSecondOperand(operand(reference(e.arguments[2]), depth));
    return result;
  }

  StepText const& m_step;
};

// ---------------------------------------------------------------------------

double volumeOf(TopoDS_Shape const& shape) {
  if (shape.IsNull()) return 0.0;
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// The wall's parts and its window's shapes in the wall's coordinates, as the
/// processor's clipping task hands them to the cut.
struct Operands {
  kernel::CutOperands wall, window;
};

Operands readOperands(std::string const& path, zol::kx::KxParams const& params) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  in.seekg(0, std::ios::end);
  auto const size = static_cast<std::size_t>(in.tellg());
  if (size > largestFile) throw std::runtime_error(path + " is larger than a real case");
  in.seekg(0);
  std::string text(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  StepText const step(std::move(text));
  Builder builder(step);

  auto const voids = step.ofType("IFCRELVOIDSELEMENT");
  if (voids.size() != 1) throw std::runtime_error("expected one wall voided by one opening");
  Entity const& relation = step.entity(voids.front(), "IFCRELVOIDSELEMENT", 6);
  auto const productOf = [&](Value const& v) -> Entity const& {
    if (!v.is(Value::Kind::reference)) throw std::runtime_error("expected a product");
    Entity const& product = step.entity(v.reference);
    if (product.arguments.size() < 7 || !product.arguments[5].is(Value::Kind::reference) ||
        !product.arguments[6].is(Value::Kind::reference))
      throw std::runtime_error("a product without its placement and shape");
    return product;
  };
  Entity const& wall = productOf(relation.arguments[4]);
  Entity const& opening = productOf(relation.arguments[5]);

  Matrix const wallMatrix = builder.localPlacement(wall.arguments[5].reference)->placementGet(false);
  Matrix const openingMatrix = builder.localPlacement(opening.arguments[5].reference)->placementGet(false);

  Operands operands;
  auto const wallItems = builder.bodyItems(wall.arguments[6].reference);
  if (wallItems.size() != 1) throw std::runtime_error("expected a wall of one item");
  auto const wallItem = builder.item(wallItems.front());
  std::optional<kernel::KernelBox> wallBox;
  for (auto const& part : wallItem->ocPartsForCut(params, wallBox))
    for (auto const& shape : part)
      if (kernel::hasFaces(shape)) operands.wall.add(shape, wallBox);

  Matrix const toWall = openingMatrix * wallMatrix.inverse();
  for (std::int64_t const id : builder.bodyItems(opening.arguments[6].reference)) {
    auto const windowItem = builder.item(id);
    std::optional<kernel::KernelBox> box;
    std::vector<TopoDS_Shape> shapes = windowItem->ocShapesForCut(params, box);
    if (box && kernel::isRigidMatrix(toWall)) box->placement = box->placement * toWall;
    else box.reset();
    for (auto& shape : shapes) {
      if (shape.IsNull() || !kernel::isSaneShape(shape)) continue;
      kernel::transformShapeWhole(shape, toWall);
      operands.window.add(shape, box);
    }
  }
  return operands;
}

/// Reads the file, cuts the wall once in one place and prints what it took.
int runOne(std::string const& path, bool apart, std::chrono::milliseconds budget) {
  benchchecks::Checks checks;
  zol::kx::KxParams const params(zol::math::CurveDiscretization{0.001, 8, 256});
  Operands operands;
  auto const readStart = Clock::now();
  {
    zol::assert::ScopedRecorder const recorder;
    try {
      operands = readOperands(path, params);
    } catch (std::exception const& failure) {
      std::printf("cannot read the wall: %s\n", failure.what());
      return 2;
    }
    for (auto const& report : recorder.reports()) std::printf("  making the wall reported: %s\n", report.message.c_str());
    checks.expect(recorder.reports().empty(), "the wall is made without a report");
  }
  double const readSeconds = secondsSince(readStart);
  double wallVolume = 0.0;
  for (auto const& shape : operands.wall.shapes) wallVolume += volumeOf(shape);
  double windowVolume = 0.0;
  for (auto const& shape : operands.window.shapes) windowVolume += volumeOf(shape);
  std::printf("%-5s wall of %zu shape(s), volume %.8f; window of %zu shape(s), volume %.8f; made in %.2f s\n",
              apart ? "apart" : "here", operands.wall.shapes.size(), wallVolume, operands.window.shapes.size(),
              windowVolume, readSeconds);
  if (!checks.expect(operands.wall.shapes.size() == 1 && operands.window.shapes.size() == 2,
                     "one wall shape and two window shapes"))
    return checks.exitStatus();
  checks.expect(benchchecks::near(wallVolume, uncutVolume, 1e-7), "the uncut wall's volume");

  kernel::BooleanOptions options = kernel::cutOptions(operands.wall, operands.window);
  bool const chosenApart = options.apart;
  options.budget = budget;
  options.apart = apart;
  zol::assert::ScopedRecorder const recorder;
  std::uint64_t const operationsBefore = kernel::kernelOperations();
  auto const start = Clock::now();
  // When each kernel operation starts, as the count of them shows it (read
  // every 10 ms beside the cut): where the time of the tries goes.
  std::vector<double> starts;
  std::atomic<bool> done{false};
  std::thread watch([&] {
    std::uint64_t seen = operationsBefore;
    while (!done.load()) {
      std::uint64_t const now = kernel::kernelOperations();
      for (; seen < now; ++seen) starts.push_back(secondsSince(start));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  TopoDS_Shape const cut = kernel::cut(operands.wall, operands.window, options);
  double const seconds = secondsSince(start);
  done = true;
  watch.join();
  std::uint64_t const operations = kernel::kernelOperations() - operationsBefore;
  auto const reports = recorder.reports();
  std::printf("%-5s cut in %.2f s (the library's own choice: %s), %llu kernel operations, %zu report(s)\n",
              apart ? "apart" : "here", seconds, chosenApart ? "apart" : "here",
              static_cast<unsigned long long>(operations), reports.size());
  for (std::size_t i = 0; i < starts.size(); ++i)
    std::printf("  operation %zu from %.2f s to %.2f s\n", i + 1, starts[i],
                i + 1 < starts.size() ? starts[i + 1] : seconds);
  for (auto const& report : reports) std::printf("  reported: %s\n", report.message.c_str());
  if (cut.IsNull()) {
    std::printf("  refused: the wall is drawn uncut, volume %.8f\n", wallVolume);
    checks.expect(!reports.empty(), "a refused cut is reported");
  } else {
    double const volume = volumeOf(cut);
    std::printf("  drawn: volume %.8f (the wall less its window unturned %.8f)\n", volume, cutVolume);
    checks.expect(std::abs(volume - cutVolume) <= 1e-4, "a drawn cut is the wall less its window");
  }
  return checks.exitStatus();
}

/// Runs this program again for one place, in a process of its own.
int runApart(std::string const& path, char const* place, std::string const& budget) {
  std::string self = "/proc/self/exe";
  std::vector<std::string> arguments{self, path, place, budget};
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::printf("cannot start the run %s\n", place);
    return 2;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string const path = argc > 1 ? argv[1] : "../shared/real-cases/gable_60012_mesh_t17r1e-5.ifc";
  std::string const place = argc > 2 ? argv[2] : "both";
  std::string const budgetText = argc > 3 ? argv[3] : "none";
  std::chrono::milliseconds budget = std::chrono::milliseconds::max();
  if (budgetText != "none") {
    char* end = nullptr;
    double const seconds = std::strtod(budgetText.c_str(), &end);
    if (end == budgetText.c_str() || *end != '\0' || !(seconds >= 0.0) || seconds > 1e6) {
      std::printf("unreadable budget %s (seconds, or none)\n", budgetText.c_str());
      return 2;
    }
    budget = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1e3));
  }
  if (place == "here" || place == "apart") return runOne(path, place == "apart", budget);
  if (place != "both") {
    std::printf("unknown place %s (here, apart or both)\n", place.c_str());
    return 2;
  }
  std::printf("budget: %s\n", budgetText == "none" ? "none" : (budgetText + " s").c_str());
  std::fflush(stdout);
  int const here = runApart(path, "here", budgetText);
  int const apart = runApart(path, "apart", budgetText);
  return std::max(here, apart);
}
