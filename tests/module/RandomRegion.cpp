// Random star-shaped regions with line and arc edges and an optional hole: how a seed makes
// one, the script that draws it, and its exact area left of a vertical line.
#include "RandomRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace moduletest {

namespace {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: the same numbers from a seed on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};

struct Arc {
    Point2 centre;
    double radius, start, sweep;  // sweep positive counter-clockwise
    Point2 at(double t) const {
        const double a = start + t * sweep;
        return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
};

Point2 Along(const Point2& from, double dx, double dy, double length) {
    return {from.x + dx * length, from.y + dy * length};
}

double Distance(const Point2& a, const Point2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The arc from a to b with the bulge: its centre lies left of the chord for a positive bulge
// below 1, at (L / 2) (1 - b^2) / (2 b) from the chord's middle.
Arc ArcOf(const Point2& a, const Point2& b, double bulge) {
    const double length = Distance(a, b);
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    const Point2 middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Point2 centre = Along(middle, nx, ny, length / 2 * (1 - bulge * bulge) / (2 * bulge));
    return {centre, length * (1 + bulge * bulge) / (4 * std::fabs(bulge)),
            std::atan2(a.y - centre.y, a.x - centre.x), 4 * std::atan(bulge)};
}

// The middle of the arc: the chord's middle moved by the sagitta b L / 2 to the right.
Point2 ArcMiddle(const Point2& a, const Point2& b, double bulge) {
    const double length = Distance(a, b);
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    return Along({(a.x + b.x) / 2, (a.y + b.y) / 2}, nx, ny, -bulge * length / 2);
}

// The integral of min(x, cut) dy along the segment from a to b.
double LineIntegral(const Point2& a, const Point2& b, double cut) {
    if (a.x <= cut && b.x <= cut) return (a.x + b.x) / 2 * (b.y - a.y);
    if (a.x >= cut && b.x >= cut) return cut * (b.y - a.y);
    const double t = (cut - a.x) / (b.x - a.x);
    const Point2 p{cut, a.y + t * (b.y - a.y)};
    return LineIntegral(a, p, cut) + LineIntegral(p, b, cut);
}

// The same along an arc, split where it crosses x = cut: where x <= cut the antiderivative
// of x dy = (cx + r cos a) r cos a da, elsewhere cut times the rise.
double ArcIntegral(const Arc& arc, double cut) {
    const double from = std::min(arc.start, arc.start + arc.sweep);
    const double to = std::max(arc.start, arc.start + arc.sweep);
    std::vector<double> angles{from, to};
    const double u = (cut - arc.centre.x) / arc.radius;
    if (std::fabs(u) < 1.0) {
        const double alpha = std::acos(u);
        for (double base : {alpha, -alpha})
            for (int k = -3; k <= 3; ++k) {
                const double a = base + 2 * kPi * k;
                if (a > from && a < to) angles.push_back(a);
            }
    }
    std::sort(angles.begin(), angles.end());
    const double cx = arc.centre.x, r = arc.radius;
    auto inside = [&](double a) {
        return cx * r * std::sin(a) + r * r * (a / 2 + std::sin(2 * a) / 4);
    };
    double sum = 0.0;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const double a = angles[i], b = angles[i + 1];
        // Without a crossing the whole circle lies on one side, touching the line at most;
        // otherwise each piece's middle tells its side.
        const bool left = u >= 1.0 || (u > -1.0 && cx + r * std::cos((a + b) / 2) <= cut);
        sum += left ? inside(b) - inside(a) : cut * r * (std::sin(b) - std::sin(a));
    }
    // Walked from the smaller angle up: a clockwise arc runs the other way.
    return arc.sweep >= 0 ? sum : -sum;
}

double LoopIntegral(const Loop& loop, double cut) {
    double sum = 0.0;
    const size_t n = loop.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2& a = loop.vertices[i];
        const Point2& b = loop.vertices[(i + 1) % n];
        sum += loop.bulges[i] == 0.0 ? LineIntegral(a, b, cut)
                                     : ArcIntegral(ArcOf(a, b, loop.bulges[i]), cut);
    }
    return sum;
}

Loop Shifted(const Loop& loop, const Point2& origin) {
    Loop moved = loop;
    for (Point2& p : moved.vertices) p = {p.x - origin.x, p.y - origin.y};
    return moved;
}

// The loop's area left of cut, whichever way the loop runs.
double LoopAreaLeftOf(const Loop& loop, double cut) {
    const double total = LoopIntegral(loop, std::numeric_limits<double>::infinity());
    return (total < 0 ? -1.0 : 1.0) * LoopIntegral(loop, cut);
}

// Weights in [low, high], scaled to angles that fill a turn from a random phase.
std::vector<double> SortedAngles(Random& random, int count, double low, double high) {
    std::vector<double> gaps(count);
    double sum = 0.0;
    for (double& gap : gaps) sum += gap = random.uniform(low, high);
    std::vector<double> angles(count);
    double angle = random.uniform(0, 2 * kPi);
    for (int i = 0; i < count; ++i) {
        angles[i] = angle;
        angle += gaps[i] / sum * 2 * kPi;
    }
    return angles;
}

Loop StarLoop(Random& random, const Point2& centre, int count, double low, double high, double rMin,
              double rMax) {
    Loop loop;
    for (double angle : SortedAngles(random, count, low, high)) {
        const double r = random.uniform(rMin, rMax);
        loop.vertices.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    loop.bulges.assign(loop.vertices.size(), 0.0);
    return loop;
}

// The angle of p seen from the centre, counted from the direction of from into (-pi, pi].
double AngleFrom(const Point2& centre, const Point2& from, const Point2& p) {
    const double a = std::atan2(p.y - centre.y, p.x - centre.x) -
                     std::atan2(from.y - centre.y, from.x - centre.x);
    return std::remainder(a, 2 * kPi);
}

constexpr int kArcSamples = 64;

// An arc edge keeps the loop star-shaped (and so simple, with the centre inside) when it stays
// in the open wedge between the rays through its ends; it also keeps clear of the middle.
bool ArcStaysInWedge(const Point2& centre, const Point2& a, const Point2& b, double bulge,
                     double clearance) {
    const double wedge = AngleFrom(centre, a, b);
    const Arc arc = ArcOf(a, b, bulge);
    for (int k = 1; k < kArcSamples; ++k) {
        const Point2 p = arc.at(static_cast<double>(k) / kArcSamples);
        const double angle = AngleFrom(centre, a, p);
        if (!(angle > 0 && angle < wedge) || Distance(centre, p) < clearance) return false;
    }
    return true;
}

double SegmentDistance(const Point2& p, const Point2& a, const Point2& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return Distance(p, {a.x + t * dx, a.y + t * dy});
}

// The nearest and farthest the loop comes to the centre; arcs by their samples.
void Distances(const Loop& loop, const Point2& centre, double& nearest, double& farthest) {
    nearest = std::numeric_limits<double>::infinity();
    farthest = 0.0;
    const size_t n = loop.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2& a = loop.vertices[i];
        const Point2& b = loop.vertices[(i + 1) % n];
        farthest = std::max(farthest, Distance(centre, a));
        if (loop.bulges[i] == 0.0) {
            nearest = std::min(nearest, SegmentDistance(centre, a, b));
            continue;
        }
        const Arc arc = ArcOf(a, b, loop.bulges[i]);
        for (int k = 0; k <= kArcSamples; ++k) {
            const double d = Distance(centre, arc.at(static_cast<double>(k) / kArcSamples));
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
    }
}

std::wstring Number(double value) {
    wchar_t text[40];
    std::swprintf(text, 40, L"%.17g", value);
    return text;
}

// PLINE through the vertices, arcs by their middle point ("Second pt"), closed by a line.
std::wstring PolylineScript(const Loop& loop) {
    std::wstring script = L"PLINE\n" + PointText(loop.vertices[0]) + L"\n";
    bool arcMode = false;
    for (size_t i = 0; i + 1 < loop.vertices.size(); ++i) {
        const Point2& a = loop.vertices[i];
        const Point2& b = loop.vertices[i + 1];
        if (loop.bulges[i] != 0.0) {
            if (!arcMode) script += L"A\n";
            arcMode = true;
            script += L"S\n" + PointText(ArcMiddle(a, b, loop.bulges[i])) + L"\n";
        } else if (arcMode) {
            script += L"L\n";
            arcMode = false;
        }
        script += PointText(b) + L"\n";
    }
    if (arcMode) script += L"L\n";
    return script + L"C\n";
}

}  // namespace

std::wstring PointText(const Point2& p) {
    return Number(p.x) + L"," + Number(p.y);
}

RandomRegion MakeRandomRegion(std::uint64_t seed, Edges edges, Hole hole) {
    Random random(seed);
    RandomRegion region;
    // Far from the origin as well as near it, and small as well as large.
    region.centre = {random.uniform(-1e5, 1e5), random.uniform(-1e5, 1e5)};
    const Point2 c = region.centre;
    const double scale = 0.5 * std::pow(1e4, random.uniform(0, 1));  // 0.5 to 5000
    const int count = 5 + random.below(36);
    // Gap weights within a factor 3 keep every gap below half a turn, so the loop is
    // star-shaped around its centre.
    region.outer = StarLoop(random, c, count, 0.5, 1.5, 0.55 * scale, scale);
    Loop& outer = region.outer;
    if (edges == Edges::Arcs) {
        for (int i = 0; i + 1 < count; ++i) {
            if (random.below(2) != 0) continue;
            const double size = random.uniform(0.05, 0.5);
            const double bulge = random.below(3) == 0 ? -0.7 * size : size;
            if (ArcStaysInWedge(c, outer.vertices[i], outer.vertices[i + 1], bulge, 0.3 * scale))
                outer.bulges[i] = bulge;
        }
    }
    double nearest = 0.0;
    Distances(outer, c, nearest, region.reach);
    region.reach *= 1.01;
    // Arcs' nearest points are sampled: a little is given away for what lies between samples.
    nearest *= 0.98;

    region.hole = hole;
    if (hole == Hole::Circle) {
        const double angle = random.uniform(0, 2 * kPi);
        const double off = random.uniform(0, 0.15 * nearest);
        region.holeCentre = {c.x + off * std::cos(angle), c.y + off * std::sin(angle)};
        region.holeRadius = random.uniform(0.25, 0.4) * nearest;
    } else if (hole == Hole::Polygon) {
        const double angle = random.uniform(0, 2 * kPi);
        const double off = random.uniform(0, 0.1 * nearest);
        const Point2 middle{c.x + off * std::cos(angle), c.y + off * std::sin(angle)};
        region.holeLoop =
            StarLoop(random, middle, 3 + random.below(6), 0.7, 1.3, 0.2 * nearest, 0.4 * nearest);
    }

    // Picked at the vertex farthest out, which is at least 0.55 of the scale from the centre
    // while the hole stays within half the nearest distance.
    region.pick = *std::max_element(
        outer.vertices.begin(), outer.vertices.end(),
        [&](const Point2& a, const Point2& b) { return Distance(c, a) < Distance(c, b); });
    return region;
}

std::wstring DrawingScript(const RandomRegion& region) {
    std::wstring script = PolylineScript(region.outer) + L"REGION\nL\n\n";
    if (region.hole == Hole::None) return script;
    Point2 low, high;
    if (region.hole == Hole::Circle) {
        script +=
            L"CIRCLE\n" + PointText(region.holeCentre) + L"\n" + Number(region.holeRadius) + L"\n";
        low = {region.holeCentre.x - region.holeRadius, region.holeCentre.y - region.holeRadius};
        high = {region.holeCentre.x + region.holeRadius, region.holeCentre.y + region.holeRadius};
    } else {
        script += PolylineScript(region.holeLoop);
        low = high = region.holeLoop.vertices[0];
        for (const Point2& p : region.holeLoop.vertices) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    script += L"REGION\nL\n\n";
    // The outer region picked at its vertex, the hole by a window around it alone.
    const double margin = 0.01 * (high.x - low.x);
    low = {low.x - margin, low.y - margin};
    high = {high.x + margin, high.y + margin};
    return script + L"ZOOM\nE\nSUBTRACT\n" + PointText(region.pick) + L"\n\nW\n" + PointText(low) +
           L"\n" + PointText(high) + L"\n\n";
}

// Worked in coordinates about the region's centre: an arc computed from its centre ends
// within rounding of its vertex, not on it, and in the integral that gap weighs as much as
// the distance from the origin, which is far larger than the region far out.
double AreaLeftOf(const RandomRegion& region, double cut) {
    const Point2 o = region.centre;
    double area = LoopAreaLeftOf(Shifted(region.outer, o), cut - o.x);
    if (region.hole == Hole::Circle) {
        const Point2 centre{region.holeCentre.x - o.x, region.holeCentre.y - o.y};
        area -= ArcIntegral({centre, region.holeRadius, 0.0, 2 * kPi}, cut - o.x);
    } else if (region.hole == Hole::Polygon) {
        area -= LoopAreaLeftOf(Shifted(region.holeLoop, o), cut - o.x);
    }
    return area;
}

double Area(const RandomRegion& region) {
    return AreaLeftOf(region, region.centre.x + 2 * region.reach);
}

double DividingX(const RandomRegion& region) {
    const double half = Area(region) / 2;
    double lo = region.centre.x - 2 * region.reach;
    double hi = region.centre.x + 2 * region.reach;
    for (int i = 0; i < 200; ++i) {
        const double middle = (lo + hi) / 2;
        if (middle == lo || middle == hi) break;
        (AreaLeftOf(region, middle) < half ? lo : hi) = middle;
    }
    return (lo + hi) / 2;
}

double ChordLength(const RandomRegion& region, double x, double step) {
    return (AreaLeftOf(region, x + step) - AreaLeftOf(region, x - step)) / (2 * step);
}

}  // namespace moduletest
