// The benchmark's regions and their dividing X: a regular polygon, the same polygon stretched on
// its right half (with straight or arc sides, alone or among other entities), a comb whose teeth
// a vertical line crosses one after the other, and a star.
#include "BenchShapes.h"

#include <cmath>
#include <functional>

#include "BulgedArea.h"

namespace bench {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 10.0;
constexpr double kStretch = 1.7;

// Comb measures: spine width, tooth height, gap between teeth, tooth length. Teeth and gaps
// are 2 units high, four probe steps at the default view, so every tooth is probed.
constexpr double kSpine = 2.0;
constexpr double kTooth = 2.0;
constexpr double kGap = 2.0;
constexpr double kToothLength = 20.0;

// Every side of the arcs shape bulges outward by this much.
constexpr double kArcBulge = 0.2;
// Entities drawn around the crowded shape.
constexpr int kCrowd = 10000;

std::vector<Point> polygon(int edges, double rightStretch) {
    std::vector<Point> outline;
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * kPi * i / edges;
        const double x = kRadius * std::cos(a);
        outline.push_back({x > 0.0 ? x * rightStretch : x, kRadius * std::sin(a)});
    }
    return outline;
}

// Spine on the left from x = 0 to kSpine, teeth to the right: 4 edges per tooth.
std::vector<Point> comb(int teeth) {
    const double end = kSpine + kToothLength;
    std::vector<Point> outline{{0.0, 0.0}};
    for (int k = 0; k < teeth; ++k) {
        const double bottom = k * (kTooth + kGap);
        outline.push_back({end, bottom});
        outline.push_back({end, bottom + kTooth});
        if (k + 1 < teeth) {
            outline.push_back({kSpine, bottom + kTooth});
            outline.push_back({kSpine, bottom + kTooth + kGap});
        }
    }
    outline.push_back({0.0, (teeth - 1) * (kTooth + kGap) + kTooth});
    return outline;
}

// Vertices alternating between radius 50 and 30 + 5 cos 3a, a the vertex's angle.
std::vector<Point> star(int edges) {
    std::vector<Point> outline;
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * kPi * i / edges;
        const double r = i % 2 == 0 ? 50.0 : 30.0 + 5.0 * std::cos(3.0 * a);
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return outline;
}

// The X in [lower, upper] where areaLeft, which grows with x, reaches half of whole, by
// bisection.
double halvingX(double lower, double upper, double whole,
                const std::function<double(double)>& areaLeft) {
    for (int i = 0; i < 200 && lower < upper; ++i) {
        const double middle = (lower + upper) * 0.5;
        if (middle <= lower || middle >= upper) break;
        if (areaLeft(middle) < whole * 0.5)
            lower = middle;
        else
            upper = middle;
    }
    return (lower + upper) * 0.5;
}

// The same for a polygon, measured by clipping.
double halvingX(const std::vector<Point>& outline) {
    double lower = outline[0].x, upper = outline[0].x;
    for (const Point& p : outline) {
        lower = std::fmin(lower, p.x);
        upper = std::fmax(upper, p.x);
    }
    return halvingX(lower, upper, outlineArea(outline),
                    [&outline](double x) { return areaLeftOf(outline, x); });
}

// The same for an outline with arcs, measured by the boundary integral; the arcs may reach
// past the vertices, so the search starts a bulge's worth further out.
double halvingX(const std::vector<Point>& outline, const std::vector<double>& bulges) {
    double lower = outline[0].x, upper = outline[0].x;
    for (const Point& p : outline) {
        lower = std::fmin(lower, p.x);
        upper = std::fmax(upper, p.x);
    }
    const double reach = upper - lower;
    const double whole = bulgedAreaLeftOf(outline, bulges, upper + reach);
    return halvingX(lower - reach, upper + reach, whole,
                    [&](double x) { return bulgedAreaLeftOf(outline, bulges, x); });
}

// The middle of the edge from a to b: of the chord, moved out to the arc by its sagitta.
Point edgeMiddle(const Point& a, const Point& b, double bulge) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return {(a.x + b.x) * 0.5 + dy * bulge * 0.5, (a.y + b.y) * 0.5 - dx * bulge * 0.5};
}

}  // namespace

const std::vector<std::string>& shapeNames() {
    static const std::vector<std::string> names{"regular", "stretched", "arcs",
                                                "comb",    "star",      "crowded"};
    return names;
}

bool makeShape(const std::string& name, int edges, BenchShape& shape) {
    if (edges < 3) return false;
    shape.name = name;
    if (name == "regular") {
        // Centrally symmetric, so every line through the centre halves it.
        shape.outline = polygon(edges, 1.0);
        shape.exactX = 0.0;
    } else if (name == "stretched" || name == "crowded") {
        shape.outline = polygon(edges, kStretch);
        shape.exactX = halvingX(shape.outline);
        if (name == "crowded") shape.unrelated = kCrowd;
    } else if (name == "arcs") {
        shape.outline = polygon(edges, kStretch);
        shape.bulges.assign(shape.outline.size(), kArcBulge);
        shape.exactX = halvingX(shape.outline, shape.bulges);
    } else if (name == "star") {
        if (edges % 2 != 0) return false;
        shape.outline = star(edges);
        shape.exactX = halvingX(shape.outline);
    } else if (name == "comb") {
        if (edges < 8 || edges % 4 != 0) return false;
        const int teeth = edges / 4;
        shape.outline = comb(teeth);
        // Left of x inside the teeth: the spine, kSpine by the height, and x - kSpine of every
        // tooth; solved for half the whole area.
        const double height = teeth * kTooth + (teeth - 1) * kGap;
        const double spineArea = kSpine * height;
        const double teethArea = teeth * kTooth * kToothLength;
        shape.exactX = kSpine + ((spineArea + teethArea) * 0.5 - spineArea) / (teeth * kTooth);
    } else {
        return false;
    }
    shape.pick = edgeMiddle(shape.outline[0], shape.outline[1],
                            shape.bulges.empty() ? 0.0 : shape.bulges[0]);
    return true;
}

std::vector<Point> polygonOf(const BenchShape& shape, int segmentsPerArc) {
    if (shape.bulges.empty()) return shape.outline;
    std::vector<Point> polygon;
    const size_t n = shape.outline.size();
    for (size_t i = 0; i < n; ++i)
        appendArcPoints(shape.outline[i], shape.outline[(i + 1) % n], shape.bulges[i],
                        segmentsPerArc, polygon);
    return polygon;
}

double outlineArea(const std::vector<Point>& outline) {
    double twice = 0.0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5;
}

double areaLeftOf(const std::vector<Point>& outline, double x) {
    // Clipping a concave outline to a half-plane can leave edges running back and forth along
    // the clip line; they enclose nothing, so the shoelace sum is still the clipped area.
    std::vector<Point> clipped;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % outline.size()];
        const bool aIn = a.x <= x;
        const bool bIn = b.x <= x;
        if (aIn) clipped.push_back(a);
        if (aIn != bIn) {
            const double t = (x - a.x) / (b.x - a.x);
            clipped.push_back({x, a.y + t * (b.y - a.y)});
        }
    }
    return clipped.size() < 3 ? 0.0 : outlineArea(clipped);
}

}  // namespace bench
