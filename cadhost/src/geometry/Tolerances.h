// The host's tolerances, named by what they decide. Relative ones are fractions of the size of
// what is compared (a drawing, a curve, a span) and scale with it; absolute ones are in drawing
// units or radians, or apply to unit vectors.
#pragma once

#include <cfloat>

namespace cadhost {

// Relative.

// Points, ends, knots and lengths this fraction of the size apart are one: what the kernel's
// constructions, the drawing's coordinates and a transformation's products round to.
constexpr double kRelativeJoin = 1e-9;
// Lengths, areas, cross products and ratios that differ by this fraction of their size differ
// by rounding only (equal radii, a minor axis as long as the major, parallel directions).
constexpr double kRelativeRounding = 1e-12;
// A bounded curve whose ends lie this fraction of its length (at least a unit) apart is closed.
constexpr double kRelativeClosedCurve = 1e-10;
// The relative precision asked of the kernel's adaptive integration of face areas.
constexpr double kRelativeIntegration = 1e-10;
// The rounding a double carries, as a fraction of its magnitude (coordinates far from the
// origin, a turn between nearly collinear chords).
constexpr double kDoubleRounding = 1e-14;
// What the rounding of an arc's centre, radius and angles moves its ends and its crossings by,
// as a fraction of the coordinates' magnitude: within this a line meets an arc, no farther.
constexpr double kArcRounding = 64 * DBL_EPSILON;

// Points whose distance is within this fraction of their coordinates' magnitude are one point
// written twice: a few units in the last place, what rounding leaves of equal coordinates. A
// boundary's edges longer than that are real edges, however short against its size.
constexpr double kEqualWithinRounding = 4 * DBL_EPSILON;
// What the kernel's evaluation of a curve's end may add to that, as a fraction of the
// coordinates' magnitude: the end of a line worked out from its start, direction and length.
constexpr double kEndRounding = 16 * DBL_EPSILON;

// A spline span whose points all lie within this share of the polyline fit's tolerance of its
// start has collapsed to that point: its control points coincide.
constexpr double kCollapsedSpanShare = 1e-3;

// Absolute.

// Points this close (drawing units) are one point: the commands' input, a curve piece that has
// shrunk to a point.
constexpr double kSamePoint = 1e-10;
// Stored vertices and fit points this close (drawing units) are one point: what rounding
// leaves of equal points, no more.
constexpr double kSameVertex = 1e-12;
// Distances (drawing units) below this are none for the kernel's curves: the tolerance handed
// to its intersections and point classifications, the gap at which a curve it made is closed.
constexpr double kKernelPrecision = 1e-9;
// A loop whose curves' ends are this far apart (drawing units, or this fraction of their
// distance from the origin far from it) still closes: the gaps other programs leave.
constexpr double kLoopGap = 1e-6;
// Open CASCADE's own confusion distance (Precision::Confusion), what its edges' ends keep to.
constexpr double kKernelConfusion = 1e-7;
// A circle whose centre's distance from the origin plus its radius exceeds this (drawing units)
// cannot be one of the kernel's arcs: the ends it evaluates on it round by more than its
// confusion distance (a double's unit in the last place there is about 1e-8), so that the
// edges of a loop no longer meet.
constexpr double kKernelCircleReach = 1e8;
// A polyline bulge below this is a straight segment.
constexpr double kStraightBulge = 1e-12;
// A sweep (radians) below this is none: an arc or elliptical arc that has no length.
constexpr double kNoSweep = 1e-12;
// Stored angles this close (radians) are the same angle: an ellipse from an angle to itself is
// whole.
constexpr double kEqualAngles = 1e-15;
// An angle range that a curve stores (an entity's or a file's angles) within this (radians) of
// a whole turn is one: the rounding of the stored angles.
constexpr double kStoredFullTurn = 1e-12;
// An angle range worked out (the kernel's parameters, a sum of bulge sweeps) within this
// (radians) of a whole turn is one.
constexpr double kComputedFullTurn = 1e-9;
// A unit normal whose Z is within this of 1 or -1 stands along Z, either way: what the
// transformation of a normal leaves of it.
constexpr double kNormalAlongZ = 1e-9;
// A unit normal this close to +Z or -Z (its X and Y, its Z's distance from -1, or its angle) is
// exactly that: how a curve is written as flat, flattened, drawn as a circle or kept on +Z.
constexpr double kNormalExactlyZ = 1e-12;
// An extrusion direction read from a file whose X and Y are both below this is +Z or -Z.
constexpr double kExtrusionAlongZ = 1e-9;
// Unit vectors whose dot product is below this are perpendicular.
constexpr double kPerpendicular = 1e-9;

}  // namespace cadhost
