// The benchmark's regions and their dividing X: a regular polygon, the same polygon stretched on
// its right half, and a comb whose teeth a vertical line crosses one after the other.
#include "BenchShapes.h"

#include <cmath>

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

// The X where the area left of it is half the whole, by bisection on the clipped area, which
// grows with x.
double halvingX(const std::vector<Point>& outline) {
    double lower = outline[0].x, upper = outline[0].x;
    for (const Point& p : outline) {
        lower = std::fmin(lower, p.x);
        upper = std::fmax(upper, p.x);
    }
    const double half = outlineArea(outline) * 0.5;
    for (int i = 0; i < 200 && lower < upper; ++i) {
        const double middle = (lower + upper) * 0.5;
        if (middle <= lower || middle >= upper) break;
        if (areaLeftOf(outline, middle) < half)
            lower = middle;
        else
            upper = middle;
    }
    return (lower + upper) * 0.5;
}

Point midpoint(const Point& a, const Point& b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

}  // namespace

const std::vector<std::string>& shapeNames() {
    static const std::vector<std::string> names{"regular", "stretched", "comb"};
    return names;
}

bool makeShape(const std::string& name, int edges, BenchShape& shape) {
    if (edges < 3) return false;
    shape.name = name;
    if (name == "regular") {
        // Centrally symmetric, so every line through the centre halves it.
        shape.outline = polygon(edges, 1.0);
        shape.exactX = 0.0;
    } else if (name == "stretched") {
        shape.outline = polygon(edges, kStretch);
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
    shape.pick = midpoint(shape.outline[0], shape.outline[1]);
    return true;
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
