// The regions the whole-command benchmark divides: closed outlines of straight or circular
// edges of a given edge count, each with the dividing X worked out without the host's geometry.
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
    std::vector<double> bulges;  // each edge's bulge (tan of a quarter of its arc); empty: straight
    double exactX;               // the X that halves the area
    Point pick;                  // a point on the outline, where the command picks the region
    int unrelated = 0;           // lines and circles drawn around the region, apart from it
};

// The shape families, by name: "regular", "stretched", "arcs", "comb", "star", "crowded".
const std::vector<std::string>& shapeNames();
// The named shape with that many edges; false for an unknown name or an edge count the family
// cannot make (the comb needs a multiple of 4, at least 8; the star an even count).
bool makeShape(const std::string& name, int edges, BenchShape& shape);

// The outline with every arc replaced by segmentsPerArc straight segments (its vertices on
// the arc), for programs that take polygons only.
std::vector<Point> polygonOf(const BenchShape& shape, int segmentsPerArc);

// Area of the outline left of the vertical line at x: the outline clipped to the half-plane
// by Sutherland-Hodgman, measured with the shoelace formula.
double areaLeftOf(const std::vector<Point>& outline, double x);
// Area of the whole outline (shoelace).
double outlineArea(const std::vector<Point>& outline);

}  // namespace bench
