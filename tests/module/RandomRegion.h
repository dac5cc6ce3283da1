// Regions of line and arc loops for the Morvat tests: the exact area left of a vertical line of
// any region of faces with holes, the script that draws one, and the random regions of the
// sweep (star-shaped loops with arcs, holes, needles, grid vertices, several faces).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moduletest {

struct Point2 {
    double x, y;
};

// A closed loop: vertex i starts the edge to vertex i + 1, the last one the edge back to the
// first. An edge with a bulge other than 0 is an arc: the bulge is the tangent of a quarter of
// its sweep, positive when it turns left. The closing edge is a line, except in a circle: two
// half-circle arcs (bulges both 1, or both -1), which a script draws as a CIRCLE.
struct Loop {
    std::vector<Point2> vertices;
    std::vector<double> bulges;
};

// A polygon through the corners; a circle from its point (cx + r, cy), counter-clockwise or,
// for a hole, clockwise; a loop run the other way round.
Loop Polygon(std::vector<Point2> corners);
Loop Circle(const Point2& centre, double radius, bool clockwise);
Loop Reversed(const Loop& loop);

// One face of a region: the outer loop and the holes in it. Outer loops run counter-clockwise
// and holes clockwise, as a region's loops do; the areas take each loop's sense from its own
// signed area, so a loop run the other way round measures the same.
struct Face {
    Loop outer;
    std::vector<Loop> holes;
};

// A region of one or more disjoint faces.
struct FaceRegion {
    std::vector<Face> faces;
    Point2 centre{0, 0};  // areas are worked about this point (see AreaLeftOf)
    double reach = 0.0;   // no point of the region is farther than this from the centre
    Point2 pick{0, 0};    // a vertex of an outer loop, clear of every other edge
};

// The region of the faces, its centre the middle of the outer vertices' box and its reach from
// the loops' vertices and arcs; picked at the given point.
FaceRegion Bounded(std::vector<Face> faces, const Point2& pick);

// Area of the part of the region with x <= cut, from the boundary alone: the integral of
// min(x, cut) dy around each loop (Green's theorem), exact for lines and arcs. Worked in
// coordinates about the region's centre: an arc computed from its centre ends within rounding
// of its vertex, not on it, and in the integral that gap weighs as much as the distance from
// the origin, which is far larger than the region far out.
double AreaLeftOf(const FaceRegion& region, double cut);
double Area(const FaceRegion& region);
// The X that halves the area, by bisection on AreaLeftOf to the last bit. Where a gap between
// faces halves it, the gap's left end.
double DividingX(const FaceRegion& region);
// Length of the region's cut by the vertical line at x: the rate at which the left area grows
// with x, by a central difference over step.
double ChordLength(const FaceRegion& region, double x, double step);

// The script that draws the region as one region entity and nothing else: each face's outer
// polyline made a region, its holes (polylines, circles) made regions and subtracted, then the
// faces joined by UNION.
std::wstring DrawingScript(const FaceRegion& region);

// The random regions of the sweep, one generator per kind; the same seed gives the same region.
// A star-shaped polygon with one or two needles, 1 to 5 hundredths of its size wide at the base
// and 1 to 3 times its size long, perhaps with a hole.
FaceRegion MakeSpikeRegion(std::uint64_t seed);
// A polygon whose vertices lie on a grid of round coordinates, 8 to 32 columns wide, with
// vertical steps in its top and bottom and perhaps a rectangular hole, its vertical edges
// on the eighths of the extents: the bisection's first trial lines run through vertices and
// along vertical edges.
FaceRegion MakeGridRegion(std::uint64_t seed);
// Two to five disjoint star-shaped faces of lines and arcs, some with a hole, joined into one
// region.
FaceRegion MakeManyFacesRegion(std::uint64_t seed);
// A near-round star-shaped polygon with round and polygonal holes whose near sides lie within
// two hundredths of its width beside the first trial lines (the middle of the extents and the
// quarter points), on them, or a little across them.
FaceRegion MakeHolesOnTrialLinesRegion(std::uint64_t seed);

enum class Edges { Lines, Arcs };
enum class Hole { None, Circle, Polygon };

// One star-shaped face with one hole or none: the sweep's first kinds.
struct RandomRegion {
    Loop outer;  // counter-clockwise
    Hole hole = Hole::None;
    Point2 holeCentre{0, 0};  // of the round hole
    double holeRadius = 0.0;
    Loop holeLoop;       // the polygonal hole
    Point2 pick{0, 0};   // an outer vertex, far from the hole: where the region is picked
    double reach = 0.0;  // no point of the region is farther than this from its centre
    Point2 centre{0, 0};
};

// The region a seed gives: 5 to 40 outer vertices at sorted random angles and random radii,
// a random centre and scale; arcs on some edges when asked; the hole strictly inside.
RandomRegion MakeRandomRegion(std::uint64_t seed, Edges edges, Hole hole);

// The same region as faces: the outer loop and the hole turned clockwise. The functions below
// are those of its faces.
FaceRegion Faces(const RandomRegion& region);
std::wstring DrawingScript(const RandomRegion& region);
double AreaLeftOf(const RandomRegion& region, double cut);
double Area(const RandomRegion& region);
double DividingX(const RandomRegion& region);
double ChordLength(const RandomRegion& region, double x, double step);

// The point as a script answers it, to the last bit.
std::wstring PointText(const Point2& p);

}  // namespace moduletest
