// Random regions for the Morvat property test: star-shaped loops of line and arc edges around
// a centre, perhaps with a hole, the script that draws one, and its exact area left of a line.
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
// its sweep, positive when it turns left. The closing edge is always a line.
struct Loop {
    std::vector<Point2> vertices;
    std::vector<double> bulges;
};

enum class Edges { Lines, Arcs };
enum class Hole { None, Circle, Polygon };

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

// The point as a script answers it, to the last bit.
std::wstring PointText(const Point2& p);

// The script that draws the region as one region entity and nothing else: polylines made into
// regions, the hole subtracted.
std::wstring DrawingScript(const RandomRegion& region);

// Area of the part of the region with x <= cut, from the boundary alone: the integral of
// min(x, cut) dy around each loop (Green's theorem), exact for lines and arcs.
double AreaLeftOf(const RandomRegion& region, double cut);
double Area(const RandomRegion& region);

// The X that halves the area, by bisection on AreaLeftOf to the last bit.
double DividingX(const RandomRegion& region);

// Length of the region's cut by the vertical line at x: the rate at which the left area
// grows with x, by a central difference over step.
double ChordLength(const RandomRegion& region, double x, double step);

}  // namespace moduletest
