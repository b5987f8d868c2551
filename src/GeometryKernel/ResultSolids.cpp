// A result's solids, their shells and voids, judged (ResultSolids.h).

#include "GeometryKernel/ResultSolids.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopTools_ShapeMapHasher.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/CheckHelpers.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ResultLimits.h"
#include "GeometryKernel/ShapeParts.h"
#include "GeometryKernel/SolidVoids.h"

namespace zol::kx::geometrykernel {

namespace {

/// Whether the kernel's checker of solids finds the shells of `solid` nested
/// as a solid's must be (BRepCheck_Solid, which looks at the solid alone,
/// not at its faces).
bool shellsNest(TopoDS_Shape const& solid) {
  // The checker loads a classifier of every shell, whose cost grows with
  // their edges (two prisms of 1,000 sides, one the other's void: 430 M
  // instructions, four times the rest of the solid's checks); past this
  // many edges the closed forms above alone decide, reading the same planes.
  constexpr int mostEdgesChecked = 512;
  // The explorer meets an edge once for each face holding it: the distinct
  // ones are counted, in one table of open addressing with about twice as
  // many slots as the edges it holds at most, so that a probe stays short.
  constexpr int slots = 1024;
  static_assert((slots & (slots - 1)) == 0 && slots >= 2 * mostEdgesChecked);
  std::vector<TopoDS_Shape> seen(slots);
  int edges = 0;
  for (TopExp_Explorer edge(solid, TopAbs_EDGE); edge.More() && edges <= mostEdgesChecked; edge.Next()) {
    TopoDS_Shape const& met = edge.Current();
    int slot = TopTools_ShapeMapHasher::HashCode(met, slots) - 1;
    while (!seen[slot].IsNull() && !seen[slot].IsSame(met)) slot = (slot + 1) & (slots - 1);
    if (seen[slot].IsNull()) seen[slot] = met, ++edges;
  }
  if (edges > mostEdgesChecked) return true;
  try {
    Handle(BRepCheck_Solid) const check = new BRepCheck_Solid(TopoDS::Solid(solid));
    return clean(check->Status());
  } catch (Standard_Failure const&) {
    return false;
  }
}

}  // namespace

namespace {

/// Whether `solid`, read as faces of planes, is thicker than `wide` (twice
/// its volume over its area) and each of its faces wider (twice its area
/// over its perimeter) and each edge longer: no ray of the kernel's
/// classifier then runs within a tolerance zone narrower than `wide` across
/// a face or through the solid.
bool allWiderThan(FlatSolid const& solid, double volume, double wide) {
  double area = 0.0;
  for (FlatFace const& face : solid.faces()) {
    double perimeter = 0.0;
    for (auto const& loop : face.loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        double const edge = (loop[(i + 1) % n] - loop[i]).Modulus();
        if (!(edge > wide)) return false;
        perimeter += edge;
      }
    if (!(2.0 * face.area > wide * perimeter)) return false;
    area += face.area;
  }
  return 2.0 * volume > wide * area;
}

}  // namespace

/// Whether the kernel's classifier tells a point far outside each solid of
/// `shape` (a metre past the low corner of its box) outside it. A solid
/// whose shells close, are oriented and enclose volume may still be read
/// inside out by it: a tooth of a rounded comb, its faces slivers under
/// tolerances of a quarter of a millimetre, was told inside from the
/// infinite point and from every point a metre away, and so would be every
/// point a host placed against it. One classification a solid (the
/// classifier loads each of its faces), asked by the gate once, of the
/// candidate that passed every other check. A solid the checks read as
/// faces of planes is boxed by what they read; any other by the kernel.
/// Where `wide` is given, a solid the checks read as faces of planes
/// enclosing volume as they face (so facing outwards), thicker than it and
/// whose faces and edges are all wider, is told outward without the
/// classifier: what the classifier misread were solids of faces no wider
/// than their tolerances (at most 0.9 times them over the comb's
/// placements, edges at most 190 times) and slivers of three faces a
/// micrometre thick, and a door's frame cut through, of faces 17,000 times
/// wider than its tolerance, costs a twentieth of its cut to classify.
bool solidsReadOutward(TopoDS_Shape const& shape, std::vector<ClassifiedSolid> const* read, double wide) {
  bool outward = true;
  // The solids read are the shape's, in the order they are met, less any
  // that was not handed on.
  std::size_t next = 0;
  forEachPart(shape, TopAbs_SOLID, [&](TopoDS_Shape const& solid) {
    if (!outward) return;
    walkStep();
    ClassifiedSolid const* known = nullptr;
    if (read && next < read->size() && (*read)[next].solid.IsSame(solid)) known = &(*read)[next++];
    if (known && known->flat && known->volume && *known->volume > 0.0 && wide > 0.0 &&
        allWiderThan(*known->flat, *known->volume, wide))
      return;
    gp_Pnt low;
    if (known && known->box.valid()) {
      low = gp_Pnt(known->box.low);
    } else {
      Bnd_Box const box = boxOfShape(solid, false);
      if (box.IsVoid()) return;
      low = box.CornerMin();
    }
    constexpr double away = 1.0;
    gp_Pnt const far = low.Translated(gp_Vec(-away, -away, -away));
    try {
      BRepClass3d_SolidClassifier const classifier(solid, far, Precision::Confusion());
      outward = classifier.State() == TopAbs_OUT;
    } catch (Standard_Failure const&) {
      outward = false;
    }
  });
  return outward;
}

ResultFault solidsFault(TopoDS_Shape const& shape, double flatness, ResultMeasure* result) {
  std::optional<double>* const enclosed = result ? &result->volume : nullptr;
  if (enclosed) enclosed->reset();
  if (result) result->solids.reset();
  // The shells are read as faces of planes where the solids are to be handed
  // on so read, and where a solid holds voids, whose place is told from the
  // faces read: they are measured from the faces read, and each solid is
  // its shells' faces. Any other shell is measured by measureShell, and then
  // no solid is handed on.
  bool reading = result && result->readSolids;
  FaceReading faces;
  std::vector<ClassifiedSolid> read;
  std::vector<std::optional<FlatSolid>> flatShells;
  // The shells' volumes summed as enclosedVolume sums them.
  double volume = 0.0;
  std::size_t measured = 0;
  std::vector<TopoDS_Shape> solids;
  forEachPart(shape, TopAbs_SOLID, [&](TopoDS_Shape const& solid) { solids.push_back(solid); });
  // The solids of one shell read as faces of planes, each with its shell's
  // largest tolerance, sorted by the low end of their boxes along x: read
  // where a void is found reaching its solid's surface, for the part that
  // may fill it.
  struct Part {
    FlatSolid flat;
    double reach = 0.0;
  };
  std::optional<std::vector<Part>> parts;
  double partsReach = 0.0;
  auto const partsRead = [&]() -> std::vector<Part> const& {
    if (parts) return *parts;
    parts.emplace();
    FaceReading reading;
    for (TopoDS_Shape const& solid : solids) {
      walkStep();
      TopoDS_Iterator part(solid);
      if (!part.More() || part.Value().ShapeType() != TopAbs_SHELL) continue;
      TopoDS_Shape const shell = part.Value();
      part.Next();
      if (part.More()) continue;
      std::optional<FlatSolid> flat = FlatSolid::of(shell, reading);
      if (!flat || flat->faces().empty()) continue;
      double const reach = largestTolerance(shell);
      partsReach = std::max(partsReach, reach);
      parts->push_back({std::move(*flat), reach});
    }
    std::sort(parts->begin(), parts->end(),
              [](Part const& a, Part const& b) { return a.flat.box().low.X() < b.flat.box().low.X(); });
    return *parts;
  };
  // Whether a part fills the void `cavity` whose shell's largest tolerance
  // is `reach` (fillsVoid).
  auto const filledByAPart = [&](FlatSolid const& cavity, double reach) {
    std::vector<Part> const& all = partsRead();
    double const low = cavity.box().low.X(), within = 2.0 * (reach + partsReach);
    auto at = std::lower_bound(all.begin(), all.end(), low - within,
                               [](Part const& a, double x) { return a.flat.box().low.X() < x; });
    for (; at != all.end() && at->flat.box().low.X() <= low + within; ++at)
      if (fillsVoid(cavity, at->flat, reach + at->reach)) return true;
    return false;
  };
  std::vector<double> shellReach;
  std::vector<ShellMeasure> shellMeasures;
  for (TopoDS_Shape const& solid : solids) {
    std::vector<TopoDS_Shape> shells;
    std::optional<std::size_t> outer;
    double solidVolume = 0.0;
    flatShells.clear();
    shellReach.clear();
    shellMeasures.clear();
    std::size_t shellCount = 0;
    for (TopoDS_Iterator part(solid); part.More(); part.Next()) shellCount += part.Value().ShapeType() == TopAbs_SHELL;
    for (TopoDS_Iterator part(solid); part.More(); part.Next()) {
      if (part.Value().ShapeType() != TopAbs_SHELL) {
        reading = false;  // its faces would be read with the shells'
        continue;
      }
      std::optional<FlatSolid> flat =
          reading || shellCount > 1 ? FlatSolid::of(part.Value(), faces) : std::nullopt;
      ShellMeasure measure;
      if (flat) {
        FacesMeasure const sum = measureSolid(*flat);
        measure = {sum.volume, sum.area};
      } else {
        reading = false;
        measure = measureShell(part.Value());
      }
      flatShells.push_back(std::move(flat));
      volume += measure.volume;
      solidVolume += measure.volume;
      ++measured;
      // Folded flat, or not measurable (and, for a solid of several shells,
      // against their tolerances below).
      shellMeasures.push_back(measure);
      if (!(std::abs(measure.volume) > flatness * measure.area)) return ResultFault::invalid;
      if (measure.volume > 0.0) {
        if (outer) return ResultFault::invalid;
        outer = shells.size();
      }
      shells.push_back(part.Value());
    }
    if (shells.empty()) continue;
    // Voids alone: a solid turned inside out.
    if (!outer) return ResultFault::invalid;
    // Every void lies inside the outer shell as a whole, apart from it and
    // from every other void by more than their tolerances (voidsPlace): a
    // void whose face crosses the outer shell's, or lies on it within their
    // tolerances (a niche flush with a wall's face given back closed, a
    // cavity of the right volume under the wall's face, its mouth's corners
    // rounded out past that face), holds points outside its solid however
    // few, and one lying outside or inside another void is none of its.
    VoidsPlace place = voidsPlace(shells, *outer, flatShells, {}, &shellReach);
    // Folded flat in a solid of several shells: a shell (the outer one too)
    // enclosing no more than its own largest tolerance over its area. Its
    // faces then lie on each other within what the kernel takes as
    // touching, which its checker of solids finds lying on another shell:
    // two layers of a wall given as two arguments, their touching faces
    // triangulated crosswise and rounded, cut through the first to their
    // contact, gave the first a shell of the faces between the two
    // triangulations, 2 um thick on average (1.1e-6 over its area, the
    // distance tolerance's tenfold) and its edges' tolerances 8 um. A solid
    // of one shell is held to `flatness` alone, sparing it a walk of its
    // shell; the tolerances of several are those the check of their voids
    // reads.
    for (std::size_t s = 0; s < shells.size() && s < shellReach.size(); ++s)
      if (!(std::abs(shellMeasures[s].volume) > shellReach[s] * shellMeasures[s].area)) return ResultFault::invalid;
    // A void another solid of the shape fills is no cavity but the room of
    // a part held inside its holder (a box resting on the floor of a cube,
    // the two one argument cut together): the part may rest on the
    // holder's surface, and the two count the room once.
    if (place == VoidsPlace::reach && solids.size() > 1) {
      std::vector<bool> filled(shells.size(), false);
      bool any = false;
      for (std::size_t v = 0; v < shells.size(); ++v)
        if (v != *outer && flatShells[v] && filledByAPart(*flatShells[v], shellReach[v])) filled[v] = any = true;
      if (any) place = voidsPlace(shells, *outer, flatShells, filled);
    }
    switch (place) {
      case VoidsPlace::held: break;
      case VoidsPlace::reach: return ResultFault::voidReachesSurface;
      case VoidsPlace::outside: return ResultFault::invalid;
    }
    // How the shells nest, as the kernel's checker of solids tells it: no
    // face in two shells, one shell alone that its classifier reads as
    // enclosing (not a hole), and a point of each shell's first edge not
    // outside the solid of any other. The closed forms above read the
    // shells' planes; the checker reads the kernel's classifier, which may
    // tell otherwise where faces lie a few tolerances apart (a holder's
    // room left a void where an opening reaches it). A solid of one shell
    // has nothing to nest, and is not looked at.
    if (shells.size() > 1 && !shellsNest(solid)) return ResultFault::invalid;
    // A solid read is handed on as classifiedSolids gives it: one that
    // encloses no volume is left out.
    if (reading && !flatShells.empty() && solidVolume > 0.0) {
      std::vector<FlatSolid> parts;
      parts.reserve(flatShells.size());
      for (auto& flat : flatShells) parts.push_back(std::move(*flat));
      FlatSolid flatSolid = FlatSolid::joined(std::move(parts));
      FlatBox const box = flatSolid.box();
      read.push_back({solid, std::move(flatSolid), box, solidVolume});
    }
  }
  // Given as enclosedVolume would measure it only where it would measure
  // these shells and no others: no face outside a shell, no shell outside a
  // solid.
  if (enclosed && !holdsPartOutside(shape, TopAbs_FACE, TopAbs_SHELL)) {
    std::size_t shells = 0;
    forEachPart(shape, TopAbs_SHELL, [&](TopoDS_Shape const&) { ++shells; });
    if (shells == measured) *enclosed = volume;
  }
  if (reading) result->solids = std::move(read);
  return ResultFault::none;
}

}  // namespace zol::kx::geometrykernel
