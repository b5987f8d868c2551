// A cut's result looked at through its witnesses (CutWitnesses.h): each
// point placed against the result's solids, and the result's faces held
// within the arguments and on their boundaries or the tools'. It reports
// the first witness out of place (WitnessFault).

#include "GeometryKernel/CutWitnesses.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/PlanePolygons.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

namespace {

/// The point of a face at the middle of its parameters' range, where the
/// face holds it; none where it does not, or the range is unbounded.
std::optional<gp_XYZ> middleOfFace(TopoDS_Face const& face) {
  try {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    if (!std::isfinite(u1 - u0) || !std::isfinite(v1 - v0)) return std::nullopt;
    gp_Pnt2d const middle(0.5 * (u0 + u1), 0.5 * (v0 + v1));
    if (BRepTopAdaptor_FClass2d(face, Precision::PConfusion()).Perform(middle) != TopAbs_IN) return std::nullopt;
    return BRepAdaptor_Surface(face).Value(middle.X(), middle.Y()).XYZ();
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

}  // namespace

WitnessFault witnessFault(TopoDS_Shape const& result, CutWitnesses const& witnesses, double depth,
                          std::vector<ClassifiedSolid> const* read) {
  bool const points = !witnesses.taken.empty() || !witnesses.kept.empty() || !witnesses.thin.empty();
  if ((!points && witnesses.arguments.empty()) || result.IsNull()) return WitnessFault::none;
  // The points come of operands bounded by planes; a solid of the result
  // that is not (a cut by a curved tool, or one the kernel gave another
  // curve for an edge) is classified by its classifier, inside its box as
  // the kernel measures it; its volume is not measured (the check of the
  // result's volume has done so). Where no point is to be placed, such a
  // solid is not boxed either: only its flat faces are looked at.
  std::vector<ClassifiedSolid> readHere;
  if (!read) {
    readHere = classifiedSolids(result, true);
    if (points)
      for (auto& solid : readHere) {
        if (solid.flat) continue;
        Bnd_Box box;
        try {
          BRepBndLib::Add(solid.solid, box);
        } catch (Standard_Failure const&) {
          box.SetVoid();
        }
        // A solid the kernel cannot box is classified wherever a point lies.
        if (box.IsVoid() || box.IsOpen()) {
          double const infinity = std::numeric_limits<double>::infinity();
          solid.box = {{-infinity, -infinity, -infinity}, {infinity, infinity, infinity}};
          continue;
        }
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        solid.box = {{x0, y0, z0}, {x1, y1, z1}};
      }
  }
  std::vector<ClassifiedSolid> const& solids = read ? *read : readHere;
  // The kernel's classifier of a curved solid may tell a point wrongly where
  // its ray meets the solid's edges edge on (a point in the plane of a
  // niche's top, along the edges the niche leaves in a wall's faces), which
  // it does not a hair away. So where it tells a curved solid to hold a
  // point a tool takes, or every solid to leave a point kept, the curved
  // ones are asked again at the point moved a quarter of the margin along a
  // direction along no axis, with the margin less that step: a point
  // farther than the margin inside or outside is farther than that there,
  // so only an answer both agree on stands. Asked only where the first
  // answer would refuse the result, which a right one seldom meets.
  gp_XYZ const aside(0.36, 0.48, 0.8);
  // A curved solid's classifier is loaded once, for every point placed in
  // it: loading it reads all the solid's faces, which costs several times
  // what placing a point does.
  std::vector<std::unique_ptr<BRepClass3d_SolidClassifier>> classifiers(solids.size());
  auto const placed = [&](std::size_t i, gp_XYZ const& point, double margin) -> std::optional<FlatSolid::Place> {
    ClassifiedSolid const& solid = solids[i];
    if (solid.flat || !solid.box.holds(point, margin)) return placeIn(solid, point, margin);
    return placeByClassifier(classifiers[i], solid.solid, point, margin);
  };
  auto const holdsDeep = [&](std::size_t i, gp_XYZ const& point, double margin) {
    ClassifiedSolid const& solid = solids[i];
    if (solid.flat || !solid.box.holds(point, -margin)) return solidHoldsDeep(solid, point, margin);
    return placed(i, point, margin) == FlatSolid::Place::inside;
  };
  auto const holdsTaken = [&](std::size_t i, gp_XYZ const& point) {
    if (!holdsDeep(i, point, depth)) return false;
    double const step = depth / 4.0;
    return solids[i].flat || holdsDeep(i, point + step * aside, depth - step);
  };
  for (std::size_t i = 0; i < solids.size(); ++i)
    for (auto const& point : witnesses.taken)
      if (holdsTaken(i, point)) return WitnessFault::keepsTaken;
  auto const lacks = [&](gp_XYZ const& point, double margin) {
    for (std::size_t i = 0; i < solids.size(); ++i)
      if (placed(i, point, margin) != FlatSolid::Place::outside) return false;
    double const step = margin / 4.0;
    for (std::size_t i = 0; i < solids.size(); ++i)
      if (!solids[i].flat && placed(i, point + step * aside, margin - step) != FlatSolid::Place::outside) return false;
    return true;
  };
  for (auto const& point : witnesses.kept)
    if (lacks(point, depth)) return WitnessFault::lacksKept;
  // A point of a thin part, told with its own depth: a result that lacks it
  // shaved the part off or lost it whole.
  for (auto const& thin : witnesses.thin)
    if (lacks(thin.point, std::min(depth, thin.depth))) return WitnessFault::lacksKept;
  // A face of the result outside every argument: only where each argument
  // was read. A face of an argument kept as it was lies on it, and so does
  // a piece of one: a face on the surface of an argument's face, placed as
  // that face is, which no tool's face shares (the kernel splits a face on
  // its surface; what it takes from a tool lies on the tool's), lying
  // within that face's bounds, its corners and edges as well as a point
  // inside it (FlatFace::liesWithin): an argument that is not convex has
  // faces whose planes run on past them, across what it does not hold (the
  // notch of an L-shaped wall), and a face on such a plane reaching there,
  // even one whose point inside lies on the argument's face, is placed like
  // any other, its corners placed too, and the pieces of its edges between
  // the places where the outlines of the faces along its plane meet them
  // (each by its middle: an edge between two corners of a comb-shaped
  // wall's teeth runs over the gap between them). A face on a surface of its
  // own that lies along the plane of such a face of an argument (parallel
  // and its corners within `depth`: a face made afresh on the plane, as
  // unifying faces makes one) is taken as on that face's surface: a piece
  // of it where it lies within it, else placed with its corners and its
  // edges' pieces, and by the point inside each hole of those faces that
  // it covers (a face made afresh over a hole through the wall meets no
  // edge of the hole). A face placed has its point inside placed against
  // each argument: one outside them all lies beyond them. Its point inside,
  // where it lies inside an argument away from every argument's boundary,
  // lies on a tool's boundary where every tool was read (a right cut's
  // faces are pieces of its operands' faces, what it takes from a tool
  // turned inside out): a face on neither (a hole cut by an opening other
  // than the tool) lies on no operand. Each face placed costs a walk down
  // the trees of the arguments' faces' boxes for each of its points, to the
  // faces about the point and along its rays, each piece a look at the
  // faces it may be a piece of (and a face placed one at the edges of the
  // faces along its plane), so each of the two works has a bound (a tool
  // slicing a fine mesh), charged by what the looks cost. Past it every
  // face still has its point inside and, along an argument's face, its
  // corners placed, and the first face whose rule asks more (its edges'
  // pieces, a hole it may cover, whether it is a piece at all), where what
  // it placed lies in place, ends the look unfinished: what was not looked
  // at is not passed.
  if (witnesses.arguments.empty()) return WitnessFault::none;
  constexpr std::size_t mostPieceEdges = 4'000'000;
  FlatBox around = FlatBox::empty();
  // The arguments' faces by their surfaces: each with where it places its
  // surface, the face itself (to tell it kept as it was) and, where no
  // tool's face shares its surface, the face read.
  struct ArgumentFace {
    Geom_Surface const* surface;
    TopLoc_Location location;
    TopoDS_TShape const* shape;
    TopLoc_Location placed;
    FlatFace const* face;
  };
  std::vector<ArgumentFace> surfaces;
  for (auto const& argument : witnesses.arguments) {
    around.add(argument.box);
    // A solid read as planes holds its faces read, in the order walked here.
    std::vector<FlatFace> const& read = argument.flat->faces();
    std::size_t index = 0;
    forEachPart(argument.solid, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      std::size_t const at = index++;
      walkStep();
      TopLoc_Location location;
      Geom_Surface const* const surface = BRep_Tool::Surface(TopoDS::Face(face), location).get();
      bool const split = at < read.size() && !std::binary_search(witnesses.toolSurfaces.begin(),
                                                                 witnesses.toolSurfaces.end(), surface, std::less<>());
      surfaces.push_back({surface, location, face.TShape().get(), face.Location(), split ? &read[at] : nullptr});
    });
  }
  auto const bySurface = [](ArgumentFace const& a, ArgumentFace const& b) {
    return std::less<>()(a.surface, b.surface);
  };
  std::sort(surfaces.begin(), surfaces.end(), bySurface);
  // The edges of argument faces looked at for pieces, with the corners of
  // the faces looked at.
  std::size_t pieceEdges = 0;
  // The arguments' faces read (those no tool's face shares a surface with),
  // in a tree of their boxes, for a face of the result on a surface of its
  // own that lies along one of them (a face made afresh on the plane, as
  // unifying faces makes one, or any face of a result read back from a
  // worker): the faces it may lie along are found among those whose boxes
  // meet its, as those on its surface are, however many faces share one
  // plane (a comb's teeth) or one distance from the middle (the sides of a
  // prism of many sides). They are taken in the order the arguments hold them, so that what is
  // found does not hang on where their surfaces lie in memory.
  std::vector<FlatFace const*> split, readFaces;
  std::vector<FlatBox> readBoxes;
  for (auto const& entry : surfaces)
    if (entry.face) split.push_back(entry.face);
  std::sort(split.begin(), split.end(), std::less<>());
  for (auto const& argument : witnesses.arguments)
    for (FlatFace const& face : argument.flat->faces())
      if (std::binary_search(split.begin(), split.end(), &face, std::less<>()))
        readFaces.push_back(&face), readBoxes.push_back(face.box);
  BoxTree<FlatBox> const readTree(std::move(readBoxes));
  // The argument faces whose planes `face` lies along (FlatFace::alongPlaneOf,
  // within `depth`) and whose boxes meet its, in the arguments' order; true
  // where one of them is `face` itself corner for corner (sameFace), which
  // is taken as kept as it was, whatever else it lies along. Each other one
  // whose box meets its and whose normal is parallel to its adds its
  // corners to the work of the pieces.
  thread_local std::vector<std::size_t> met;
  auto const alongPlanes = [&](FlatFace const& face, std::vector<FlatFace const*>& found) {
    std::size_t corners = 0;
    for (auto const& loop : face.loops) corners += loop.size();
    if (corners == 0) return false;
    met.clear();
    readTree.search([&](FlatBox const& node) { return node.overlaps(face.box, depth); },
                    [&](std::uint32_t i) {
                      if (readTree.boxes()[i].overlaps(face.box, depth)) met.push_back(i);
                      return false;
                    });
    std::sort(met.begin(), met.end());
    for (std::size_t const i : met)
      if (sameFace(face, *readFaces[i], depth)) return true;
    for (std::size_t const i : met) {
      FlatFace const& other = *readFaces[i];
      if (std::abs(face.normal.Dot(other.normal)) < parallelCosine) continue;
      pieceEdges += corners;
      if (face.alongPlaneOf(other, depth)) found.push_back(&other);
    }
    return false;
  };
  // Where a point lies against the arguments: outside them all, on the
  // boundary of one, or inside one away from every boundary.
  // A point whose place cannot be told against an argument is not taken
  // for outside it, nor for inside. `work`, where given, is raised by what
  // the look cost.
  enum class Against { outside, boundary, inside, untold };
  auto const against = [&](gp_XYZ const& point, std::size_t* work = nullptr, std::optional<double> within = {}) {
    double const margin = within.value_or(depth);
    if (work) ++*work;
    if (!around.holds(point, margin)) return Against::outside;
    Against place = Against::outside;
    for (auto const& argument : witnesses.arguments) {
      auto const in = placeIn(argument, point, margin, work);
      if (in == FlatSolid::Place::boundary) return Against::boundary;
      if (!in) place = Against::untold;
      else if (*in == FlatSolid::Place::inside && place == Against::outside) place = Against::inside;
    }
    return place;
  };
  auto const onTool = [&](gp_XYZ const& point) {
    return std::any_of(witnesses.tools.begin(), witnesses.tools.end(), [&](FlatSolid const& tool) {
      return tool.box().holds(point, depth) && tool.distance(point) <= depth;
    });
  };
  auto const corners = [](FlatFace const& face) {
    std::size_t count = 0;
    for (auto const& loop : face.loops) count += loop.size();
    return count;
  };
  // What placing the points past each face's point inside and corners cost
  // (the middles of its edges' pieces, the points inside the holes it
  // covers, each placed against every argument).
  std::size_t looked = 0;
  std::vector<FlatFace const*> along;
  std::vector<gp_XYZ> middles, holes;
  // How near an argument's boundary a middle of a face's edge pieces lies
  // on a right result: within the tolerances of that face and of the
  // operands (a few times over), far less than the tolerance bound.
  std::optional<double> operandsTolerance = witnesses.operandsTolerance;
  auto const sharpReach = [&](TopoDS_Shape const& face) {
    if (!operandsTolerance) {
      operandsTolerance = 0.0;
      for (auto const& argument : witnesses.arguments)
        operandsTolerance = std::max(*operandsTolerance, largestTolerance(argument.solid));
    }
    return 4.0 * std::max({*operandsTolerance, largestTolerance(face), Precision::Confusion()});
  };
  for (auto const& solid : solids) {
    // A solid read as planes holds its faces read, in the order walked here.
    std::size_t index = 0;
    std::optional<WitnessFault> found;
    forEachPart(solid.solid, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      std::size_t const at = index++;
      if (found) return;
      walkStep();
      TopLoc_Location location;
      ArgumentFace const key{BRep_Tool::Surface(TopoDS::Face(face), location).get(), {}, nullptr, {}, nullptr};
      auto const [first, last] = std::equal_range(surfaces.begin(), surfaces.end(), key, bySurface);
      along.clear();
      for (auto entry = first; entry != last; ++entry) {
        if (!entry->location.IsEqual(location)) continue;
        if (entry->shape == face.TShape().get() && entry->placed.IsEqual(face.Location())) return;
        if (entry->face) along.push_back(entry->face);
      }
      // A face not bounded by lines is looked at only at the point of the
      // middle of its parameters' range, where the face holds it: a right
      // cut's faces lie within the arguments, and far from the origin the
      // kernel, cutting a cone whose top crosses a wall's head, kept the
      // cone's cap 0.1 in front of the wall and the wall's front whole.
      std::optional<FlatFace> readHere;
      FlatFace const* flat = nullptr;
      if (solid.flat && at < solid.flat->faces().size()) flat = &solid.flat->faces()[at];
      else if ((readHere = flatFaceOf(face))) flat = &*readHere;
      if (!flat) {
        if (auto const middle = middleOfFace(TopoDS::Face(face)); middle && against(*middle) == Against::outside)
          found = WitnessFault::beyondArguments;
        return;
      }
      auto const point = flat->pointInside();
      if (!point) return;
      // A face on no argument face's surface lies on those whose planes it
      // lies along, as if it were on theirs; one that is an argument's face
      // corner for corner is kept as it was, as a face of a worker's result
      // read back is, so that the look there is the look here.
      if (along.empty() && alongPlanes(*flat, along)) return;
      bool const onSurface = !along.empty();
      // Past the bound of the pieces' work, a face is not told a piece of
      // an argument's face, nor are its edges cut into pieces: its point
      // inside and its corners are still placed below, and where they all
      // lie where they may, the look is unfinished.
      bool whole = pieceEdges <= mostPieceEdges;
      if (whole)
        for (FlatFace const* argumentFace : along) {
          if (!argumentFace->box.holds(flat->box.low, depth) || !argumentFace->box.holds(flat->box.high, depth))
            continue;
          if (argumentFace->distance(*point) <= depth && flat->liesWithin(*argumentFace, depth, pieceEdges)) return;
          if (pieceEdges > mostPieceEdges) {
            whole = false;
            break;
          }
        }
      // A face along an argument face's plane that is no piece of it is
      // placed by its corners and by the middles of its edges' pieces
      // between the places where those faces' outlines meet them: an edge
      // from corner to corner of a non-convex face may run across what that
      // face does not hold (the gap between two teeth of a comb-shaped wall,
      // filled) while every corner and the point inside lie on it. And by
      // the point inside each hole of those faces that it covers: a face
      // made afresh over a hole through the argument meets none of the
      // hole's edges, and all else it holds lies on the argument.
      middles.clear();
      holes.clear();
      if (onSurface && whole) {
        flat->edgePieceMiddles(along, depth, middles, pieceEdges);
        for (FlatFace const* argumentFace : along) {
          if (argumentFace->loops.size() < 2 || !argumentFace->box.overlaps(flat->box, depth)) continue;
          // The outline is the loop enclosing most, every other a hole.
          std::size_t outline = 0;
          double largest = -1.0;
          for (std::size_t k = 0; k < argumentFace->loops.size(); ++k) {
            auto const& loop = argumentFace->loops[k];
            double const twice = twiceArea(loop);
            pieceEdges += loop.size();
            if (std::abs(twice) > largest) largest = std::abs(twice), outline = k;
          }
          for (std::size_t k = 0; k < argumentFace->loops.size(); ++k) {
            if (k == outline) continue;
            FlatBox span = FlatBox::empty();
            for (gp_XY const& corner : argumentFace->loops[k]) {
              gp_XYZ const placed = argumentFace->at(corner);
              span.add({placed, placed});
            }
            if (!span.overlaps(flat->box, depth)) continue;
            FlatFace inHole;
            inHole.origin = argumentFace->origin, inHole.normal = argumentFace->normal;
            inHole.u = argumentFace->u, inHole.v = argumentFace->v;
            inHole.loops = {argumentFace->loops[k]};
            auto const within = inHole.pointInside();
            if (!within) continue;
            pieceEdges += flat->loops.size() + corners(*flat);
            if (auto const covered = flat->holds(flat->inPlane(*within), depth); covered && *covered)
              holes.push_back(*within);
          }
        }
        if (pieceEdges > mostPieceEdges) whole = false;
      }
      if (onSurface && !whole) middles.clear(), holes.clear();
      // The point inside and, for a face along an argument's face, its
      // corners are placed whatever the work: then the middles of its
      // edges' pieces and its holes' points while the placements stay
      // within their bound; a face whose points were not all placed, where
      // none placed lies out of place, leaves the look unfinished.
      switch (against(*point)) {
        case Against::outside: found = WitnessFault::beyondArguments; return;
        case Against::inside:
          if (!witnesses.tools.empty() && !onTool(*point)) {
            found = WitnessFault::offOperands;
            return;
          }
          break;
        case Against::boundary:
        case Against::untold: break;
      }
      if (!onSurface) return;
      // A face on an argument's face's surface but past its bounds may hold
      // its point inside on that face, and reach outside with its corners,
      // between them along its edges, or over a hole of that face.
      for (auto const& loop : flat->loops)
        for (gp_XY const& corner : loop)
          if (against(flat->at(corner)) == Against::outside) {
            found = WitnessFault::beyondArguments;
            return;
          }
      // A face not looked at wholly leaves the result refused whatever the
      // rest hold: the look ends there.
      if (!whole) {
        found = WitnessFault::unfinished;
        return;
      }
      // A middle the tolerance bound places on an argument's boundary but
      // that lies outside every argument farther than the face's own
      // tolerances lies across a gap of the argument narrower than twice
      // that bound (the gaps of a comb of two thousand teeth, filled): the
      // face is no piece of the argument's, however near its sides lie.
      std::optional<double> sharp;
      for (auto const* points : {&holes, &middles})
        for (gp_XYZ const& placed : *points) {
          if (looked >= witnesses.mostPlacingWork) {
            found = WitnessFault::unfinished;
            return;
          }
          Against const place = against(placed, &looked);
          if (place == Against::boundary && points == &middles) {
            if (!sharp) sharp = sharpReach(face);
            if (against(placed, &looked, *sharp) == Against::outside) {
              found = WitnessFault::beyondArguments;
              return;
            }
          }
          if (place == Against::outside) {
            found = WitnessFault::beyondArguments;
            return;
          }
        }
    });
    if (found) return *found;
  }
  return WitnessFault::none;
}

}  // namespace zol::kx::geometrykernel
