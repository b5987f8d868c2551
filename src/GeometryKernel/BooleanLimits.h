#pragma once
// The limits of the boolean operations: what the kernel is given (the size
// of an operand, how many faces and parts its operands may hold, how few
// flat parts a cut on the calling thread holds) and what its result may
// hold (its tolerances). The checks (OperandSurvey.h, and the gate's,
// BooleanChecks.h) hold operands and results against them, and the
// operations (BooleanCut.h) read them: they lie below both.

#include <cmath>
#include <cstddef>

#include <Precision.hxx>

namespace zol::kx::geometrykernel {

/// The largest box diagonal of an operand that the kernel is given: 2^53 of
/// the kernel's own tolerance (Precision::Confusion, 1e-7), about 9e8 of the
/// model's unit. Across a larger solid the kernel's tolerance is finer than
/// the spacing of doubles, and the kernel spins in steps that never ask
/// whether to go on (measuring the length of section curves that it cannot
/// approximate to its tolerance). It is the solid's size, whatever its
/// position: a georeferenced building stands far from the origin but is at
/// most kilometres across (ten kilometres are 1e7 millimetres).
inline double largestBooleanOperand() { return std::ldexp(1.0, 53) * Precision::Confusion(); }

/// The most faces outside closed solids that the operands of one operation
/// may hold together. A mesh that does not close (a soup of triangles joins
/// into one open shell per triangle) costs the kernel several times what a
/// solid of as many faces does, in steps that never ask whether to go on:
/// 100,000 small loose triangles cut by one box ran 55 s under a 10 s budget.
inline constexpr std::size_t largestLooseFaceCount = 10'000;

/// The most pairs of faces of one operation's operands whose boxes overlap:
/// every such pair of faces outside closed solids, and every other such pair
/// whose faces share no vertex (the faces of a clean solid overlap only their
/// neighbours' boxes, through the vertices they share, however many meet at
/// one apex; faces that overlap otherwise are ones the kernel must intersect
/// with each other, and their pieces again). Loose faces count whatever they
/// share, as the kernel intersects them all the same: a triangle of a clean
/// open mesh overlaps a dozen or so of its neighbours' boxes, but 9,999
/// triangles strewn across a wall round one common corner, or an open fan of
/// 9,999 triangles round one apex, count all their pairs (cut by one
/// opening, the first had not finished after a minute and 1.7 GB, the second
/// took 4 s): an open fan whose n triangles all overlap at its apex counts
/// n (n - 1) / 2 pairs, and is refused from 448 triangles (100,128 pairs;
/// 447 count 99,681). A closed mesh of 10,000 triangles cut by a box counts about
/// 12,000, a facade cut by 1,000 openings about 8,000, while a soup of
/// triangles strewn across a wall counts about a third of their number
/// squared: 800 took the kernel 53 s (236,000 pairs), 1,600 ran on 7 s past a
/// 5 s budget, 3,000 37 s past it.
inline constexpr std::size_t largestOverlappingFacePairs = 100'000;

/// The most pairs of faces, edges and vertices of one operation's operands
/// whose boxes overlap, whatever they share. The kernel lists every such pair
/// before it intersects any, in a step that never asks whether to go on, so
/// its time and memory grow with their number: a clean solid's parts overlap
/// only their neighbours (a facade cut by 1,000 openings, a closed mesh of
/// 20,000 triangles: well under a million), while a fan of many thin faces
/// round one apex overlaps all its faces at the apex (a jagged cone of 2,000
/// sides: 8 million pairs, cut in 4 s; of 6,000 sides 73 million, 21 s; of
/// 20,000 sides about 800 million, 230 s and 8.5 GB before the cut failed).
/// A clean closed cone of n sides counts about 2 n² (its sides and their
/// edges all hold the apex): it is refused from 3,158 sides.
inline constexpr std::size_t largestOverlappingShapePairs = 20'000'000;

/// The most faces and edges that the operands of a cut may hold together to
/// be cut on the calling thread, where every face is a plane and every edge a
/// line, and no two faces of different solids lie nearly on each other (see
/// cutOptions and nearlyCoplanarFacesMeet). The kernel's steps that never ask
/// whether to go on walk pairs of the operands' parts and intersect planes
/// and lines, in closed form: for so few parts they end within a fraction of
/// a second however the parts lie, save where faces of different solids lie
/// nearly on each other, which the kernel splits into slivers and classifies
/// for seconds (a wall mesh cut by two prism meshes of 34 sides meeting in
/// caps fanned from opposite corners, every other corner lifted 1e-5: 140
/// faces, up to 8.2 s under a budget of 1 s): those go to a worker. A wall mesh
/// cut by two prism meshes meeting in caps triangulated apart, as given, with
/// the caps' corners off their plane, and turned and rounded to 1e-5 or
/// 3e-6, was cut or given up within 0.33 s each time up to 154 faces and 372
/// edges, and within 1.6 s up to 229 faces; over those of 16 to 128 sides and
/// the fanned caps of 30 to 38 sides lifted 5e-6 to 2e-5, turned, moved far
/// and rounded, every cut left on the calling thread took at most 0.44 s
/// whole under a budget of 1 s and ran at most 7 ms past a budget of 100 ms
/// (bench/FlatCutHereBench.cpp, budget); over caps of 30 to 64 sides meeting
/// cap to cap, fanned from opposite corners or fanned on one polygon, lifted
/// 1e-6 to 1e-4, turned, moved far and rounded to 1e-6 or 1e-5, every cut
/// left there ran at most 16 ms past budgets of 100 ms to 1 s (caps: those
/// whose caps the joining takes as a few faces each, their vertices reaching
/// corners off the fitted planes, lie nearly on each other and go to a
/// worker, where they had run half a second past), on a machine with cores to
/// spare: loaded past its cores, the steps stretch with it (at a load of 19
/// on 15 cores, 0.52 s under a budget of 1 s); a worker adds the exchange of
/// operands and result, which such a cut need not pay. The bound holds a wall
/// and one round opening of 128 sides (a prism of 130 faces and 384 edges).
inline constexpr std::size_t largestFlatFaceCountHere = 150;
inline constexpr std::size_t largestFlatEdgeCountHere = 450;

/// The most faces that the operands of a cut may hold together for the
/// kernel to be given copies of them that it writes into (see
/// performBoolean): it then stores the curves of edges on planes and widened
/// tolerances once instead of finding them again at every look, which pays
/// for a wall and its openings (a wall and a round window of 128 sides, 138
/// faces: a seventh of the cut), while on a larger operand of which it meets
/// a few faces (a mesh cut by one opening) preparing every edge and the copy
/// cost more.
inline constexpr std::size_t largestWritableFaceCount = 300;

/// How far above the distance tolerance a boolean's result may widen its
/// tolerances, as a multiple of it: 1 mm at the distance tolerance of 1e-6 m.
/// The kernel widens a vertex or an edge to cover where the pieces it made
/// fail to meet; right cuts of building geometry widen them to a few times the
/// fuzzy value, while the kernel lost on nearly coincident faces of rounded
/// meshes widened a vertex to 1 m and gave a wrong shape. What a result may
/// hold is never less than what its operands held already.
inline constexpr double largestResultTolerance = 1000.0;

}  // namespace zol::kx::geometrykernel
