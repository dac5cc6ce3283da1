// Outlines with circular edges given by bulges: the area left of a vertical line, worked out
// by the boundary integral without the host's geometry, and the arcs as straight segments.
#pragma once

#include <vector>

#include "BenchShapes.h"

namespace bench {

// Area of the counter-clockwise outline (edge i from vertex i to the next, with bulges[i])
// left of the vertical line at x: the integral of (x' - x) dy' along the parts of the outline
// where x' <= x (the clip line adds nothing to it), in closed form for lines and arcs.
double bulgedAreaLeftOf(const std::vector<Point>& outline, const std::vector<double>& bulges,
                        double x);

// Appends the edge from a to b as segments straight pieces: a and the points between along
// the arc (b is the next edge's start). A straight edge (bulge 0) appends a only.
void appendArcPoints(const Point& a, const Point& b, double bulge, int segments,
                     std::vector<Point>& out);

}  // namespace bench
