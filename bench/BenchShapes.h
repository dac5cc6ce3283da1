// The regions the whole-command benchmark divides: closed straight-sided outlines of a given
// edge count, each with the dividing X worked out without the host's geometry.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Point {
    double x;
    double y;
};

struct BenchShape {
    std::string name;
    std::vector<Point> outline;  // counter-clockwise; one edge from each vertex to the next
    double exactX;               // the X that halves the area
    Point pick;                  // a point on the outline, where the command picks the region
};

// The shape families, by name: "regular", "stretched", "comb".
const std::vector<std::string>& shapeNames();
// The named shape with that many edges; false for an unknown name or an edge count the family
// cannot make (the comb needs a multiple of 4, at least 8).
bool makeShape(const std::string& name, int edges, BenchShape& shape);

// Area of the outline left of the vertical line at x: the outline clipped to the half-plane
// by Sutherland-Hodgman, measured with the shoelace formula.
double areaLeftOf(const std::vector<Point>& outline, double x);
// Area of the whole outline (shoelace).
double outlineArea(const std::vector<Point>& outline);

}  // namespace bench
