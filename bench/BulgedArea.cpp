// The area left of a vertical line of an outline of lines and arcs, by Green's theorem, and
// its arcs as straight segments.
#include "BulgedArea.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The circle of the arc from a to b with that bulge (not 0): centre, radius, the angle at a
// and the signed sweep (counter-clockwise positive).
struct Arc {
    double cx, cy, r, start, sweep;
};

Arc arcOf(const Point& a, const Point& b, double bulge) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    // The centre lies left of a to b for a positive bulge, (chord / 2) cot(sweep / 2) from the
    // chord's middle; cot of twice atan(bulge) is (1 - bulge^2) / (2 bulge).
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge);
    Arc arc;
    arc.cx = (a.x + b.x) * 0.5 - dy * offset;
    arc.cy = (a.y + b.y) * 0.5 + dx * offset;
    arc.r = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    arc.start = std::atan2(a.y - arc.cy, a.x - arc.cx);
    arc.sweep = 4.0 * std::atan(bulge);
    return arc;
}

// The integral of (x' - x) dy' along the segment from a to b where x' <= x.
double segmentLeftIntegral(const Point& a, const Point& b, double x) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double u0 = 0.0, u1 = 1.0;
    if (dx == 0.0) {
        if (a.x > x) return 0.0;
    } else {
        const double cross = (x - a.x) / dx;
        if (dx > 0.0)
            u1 = std::min(1.0, cross);
        else
            u0 = std::max(0.0, cross);
        if (u1 <= u0) return 0.0;
    }
    return dy * ((a.x - x) * (u1 - u0) + dx * (u1 * u1 - u0 * u0) * 0.5);
}

// The same along the arc: (cx + r cos t - x) r cos t dt, whose antiderivative is
// (cx - x) r sin t + r^2 (t / 2 + sin 2t / 4), over the angles where cx + r cos t <= x.
double arcLeftIntegral(const Arc& arc, double x) {
    const auto antiderivative = [&](double t) {
        return (arc.cx - x) * arc.r * std::sin(t) +
               arc.r * arc.r * (t * 0.5 + std::sin(2.0 * t) * 0.25);
    };
    const double end = arc.start + arc.sweep;
    const double lo = std::min(arc.start, end), hi = std::max(arc.start, end);
    // Angles where the arc crosses the line, in the order the arc runs.
    std::vector<double> cuts;
    const double k = (x - arc.cx) / arc.r;
    if (k > -1.0 && k < 1.0) {
        const double alpha = std::acos(k);
        for (double base : {alpha, -alpha})
            for (double m = std::ceil((lo - base) / (2.0 * kPi)); base + 2.0 * kPi * m < hi;
                 m += 1.0)
                cuts.push_back(base + 2.0 * kPi * m);
    }
    std::sort(cuts.begin(), cuts.end());
    if (arc.sweep < 0.0) std::reverse(cuts.begin(), cuts.end());
    cuts.insert(cuts.begin(), arc.start);
    cuts.push_back(end);
    double sum = 0.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double middle = (cuts[i] + cuts[i + 1]) * 0.5;
        if (arc.cx + arc.r * std::cos(middle) <= x)
            sum += antiderivative(cuts[i + 1]) - antiderivative(cuts[i]);
    }
    return sum;
}

}  // namespace

double bulgedAreaLeftOf(const std::vector<Point>& outline, const std::vector<double>& bulges,
                        double x) {
    double sum = 0.0;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % n];
        const double bulge = bulges.empty() ? 0.0 : bulges[i];
        sum += bulge == 0.0 ? segmentLeftIntegral(a, b, x) : arcLeftIntegral(arcOf(a, b, bulge), x);
    }
    return sum;
}

void appendArcPoints(const Point& a, const Point& b, double bulge, int segments,
                     std::vector<Point>& out) {
    out.push_back(a);
    if (bulge == 0.0) return;
    const Arc arc = arcOf(a, b, bulge);
    for (int j = 1; j < segments; ++j) {
        const double t = arc.start + arc.sweep * j / segments;
        out.push_back({arc.cx + arc.r * std::cos(t), arc.cy + arc.r * std::sin(t)});
    }
}

}  // namespace bench
