// Regions of line and arc loops: their exact area left of a vertical line (Green's theorem,
// exact for lines and arcs), the scripts that draw them, and the random regions of the sweep.
#include "RandomRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "support/Pi.h"

namespace moduletest {

namespace {

using testsupport::kPi;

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

bool IsCircle(const Loop& loop) {
    return loop.vertices.size() == 2 && std::fabs(loop.bulges[0]) == 1.0 &&
           loop.bulges[1] == loop.bulges[0];
}

// A circle by its centre and radius, anything else as a polyline.
std::wstring LoopScript(const Loop& loop) {
    if (!IsCircle(loop)) return PolylineScript(loop);
    const Point2& a = loop.vertices[0];
    const Point2& b = loop.vertices[1];
    return L"CIRCLE\n" + PointText({(a.x + b.x) / 2, (a.y + b.y) / 2}) + L"\n" +
           Number(Distance(a, b) / 2) + L"\n";
}

struct Box {
    Point2 low, high;
};

// The loop's box from its vertices and its arcs' samples, which lie within 3e-4 of a radius
// inside the arcs' extremes.
Box BoxOf(const Loop& loop) {
    Box box{loop.vertices[0], loop.vertices[0]};
    auto add = [&](const Point2& p) {
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
    };
    const size_t n = loop.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        add(loop.vertices[i]);
        if (loop.bulges[i] == 0.0) continue;
        const Arc arc = ArcOf(loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i]);
        for (int k = 1; k < kArcSamples; ++k) add(arc.at(static_cast<double>(k) / kArcSamples));
    }
    return box;
}

Point2 Middle(const Box& box) {
    return {(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2};
}

const Point2& FarthestVertex(const Loop& loop, const Point2& from) {
    return *std::max_element(
        loop.vertices.begin(), loop.vertices.end(),
        [&](const Point2& a, const Point2& b) { return Distance(from, a) < Distance(from, b); });
}

Loop Moved(const Loop& loop, const Point2& by) {
    Loop moved = loop;
    for (Point2& p : moved.vertices) p = {p.x + by.x, p.y + by.y};
    return moved;
}

Point2 Polar(const Point2& centre, double radius, double angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Replaces a random vertex of a star-shaped line loop by a needle along its ray: two base
// points on either side at the vertex's distance and the tip farther out. The base points
// keep within 0.45 of the angle to either neighbour, so the loop stays star-shaped.
void AddNeedle(Random& random, Loop& loop, const Point2& centre, double scale) {
    const size_t n = loop.vertices.size();
    const size_t i = static_cast<size_t>(random.below(static_cast<int>(n)));
    const Point2 v = loop.vertices[i];
    const Point2& previous = loop.vertices[(i + n - 1) % n];
    const Point2& next = loop.vertices[(i + 1) % n];
    const double r = Distance(centre, v);
    const double angle = std::atan2(v.y - centre.y, v.x - centre.x);
    const double room = 0.45 * std::min(AngleFrom(centre, previous, v), AngleFrom(centre, v, next));
    const double width = random.uniform(0.01, 0.05) * scale;
    const double half = std::min(std::asin(std::min(1.0, width / (2 * r))), room);
    const double length = random.uniform(1.0, 3.0) * scale;
    const Point2 needle[] = {Polar(centre, r, angle - half), Polar(centre, r + length, angle),
                             Polar(centre, r, angle + half)};
    loop.vertices.erase(loop.vertices.begin() + static_cast<std::ptrdiff_t>(i));
    loop.vertices.insert(loop.vertices.begin() + static_cast<std::ptrdiff_t>(i), std::begin(needle),
                         std::end(needle));
    loop.bulges.assign(loop.vertices.size(), 0.0);
}

// A star-shaped face around c: 5 to 40 outer vertices at radii 0.55 to 1 of the scale, arcs
// on some edges when asked, needles on a line loop when asked, and the hole strictly inside.
RandomRegion StarRegion(Random& random, const Point2& c, double scale, Edges edges, Hole hole,
                        int needles) {
    RandomRegion region;
    region.centre = c;
    const int count = 5 + random.below(36);
    // Gap weights within a factor 3 keep every gap below half a turn, so the loop is
    // star-shaped around its centre.
    region.outer = StarLoop(random, c, count, 0.5, 1.5, 0.55 * scale, scale);
    Loop& outer = region.outer;
    for (int k = 0; k < needles; ++k) AddNeedle(random, outer, c, scale);
    if (edges == Edges::Arcs) {
        for (size_t i = 0; i + 1 < outer.vertices.size(); ++i) {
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
    region.pick = FarthestVertex(outer, c);
    return region;
}

// Far from the origin as well as near it, and small as well as large.
Point2 RandomCentre(Random& random) {
    return {random.uniform(-1e5, 1e5), random.uniform(-1e5, 1e5)};
}
double RandomScale(Random& random) {
    return 0.5 * std::pow(1e4, random.uniform(0, 1));  // 0.5 to 5000
}

// Where the loop crosses the vertical line at x, lines only.
std::vector<double> Crossings(const Loop& loop, double x) {
    std::vector<double> ys;
    const size_t n = loop.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2& a = loop.vertices[i];
        const Point2& b = loop.vertices[(i + 1) % n];
        if ((a.x < x) != (b.x < x)) ys.push_back(a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y));
    }
    return ys;
}

}  // namespace

std::wstring PointText(const Point2& p) {
    return Number(p.x) + L"," + Number(p.y);
}

Loop Polygon(std::vector<Point2> corners) {
    Loop loop{std::move(corners), {}};
    loop.bulges.assign(loop.vertices.size(), 0.0);
    return loop;
}

Loop Circle(const Point2& centre, double radius, bool clockwise) {
    const double bulge = clockwise ? -1.0 : 1.0;
    return Loop{{{centre.x + radius, centre.y}, {centre.x - radius, centre.y}}, {bulge, bulge}};
}

// Vertex n - 1 first, so that the closing edge stays the closing edge.
Loop Reversed(const Loop& loop) {
    const size_t n = loop.vertices.size();
    Loop reversed;
    for (size_t k = 0; k < n; ++k) {
        reversed.vertices.push_back(loop.vertices[n - 1 - k]);
        reversed.bulges.push_back(k + 1 < n ? -loop.bulges[n - 2 - k] : -loop.bulges[n - 1]);
    }
    return reversed;
}

FaceRegion Bounded(std::vector<Face> faces, const Point2& pick) {
    FaceRegion region;
    region.faces = std::move(faces);
    region.pick = pick;
    Box box = BoxOf(region.faces[0].outer);
    for (const Face& face : region.faces) {
        const Box b = BoxOf(face.outer);
        box.low = {std::min(box.low.x, b.low.x), std::min(box.low.y, b.low.y)};
        box.high = {std::max(box.high.x, b.high.x), std::max(box.high.y, b.high.y)};
    }
    region.centre = Middle(box);
    for (const Face& face : region.faces) {
        double nearest = 0.0, farthest = 0.0;
        Distances(face.outer, region.centre, nearest, farthest);
        region.reach = std::max(region.reach, 1.01 * farthest);
    }
    return region;
}

double AreaLeftOf(const FaceRegion& region, double cut) {
    const Point2 o = region.centre;
    double area = 0.0;
    for (const Face& face : region.faces) {
        area += LoopAreaLeftOf(Shifted(face.outer, o), cut - o.x);
        for (const Loop& hole : face.holes) area -= LoopAreaLeftOf(Shifted(hole, o), cut - o.x);
    }
    return area;
}

double Area(const FaceRegion& region) {
    return AreaLeftOf(region, region.centre.x + 2 * region.reach);
}

double DividingX(const FaceRegion& region) {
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

double ChordLength(const FaceRegion& region, double x, double step) {
    return (AreaLeftOf(region, x + step) - AreaLeftOf(region, x - step)) / (2 * step);
}

std::wstring DrawingScript(const FaceRegion& region) {
    std::wstring script;
    for (const Face& face : region.faces) {
        script += LoopScript(face.outer) + L"REGION\nL\n\n";
        if (face.holes.empty()) continue;
        // Each hole by a window around it alone; the face by its vertex farthest out.
        std::wstring windows;
        for (const Loop& hole : face.holes) {
            script += LoopScript(hole) + L"REGION\nL\n\n";
            Box box = BoxOf(hole);
            const double margin = 0.01 * (box.high.x - box.low.x);
            box.low = {box.low.x - margin, box.low.y - margin};
            box.high = {box.high.x + margin, box.high.y + margin};
            windows += L"W\n" + PointText(box.low) + L"\n" + PointText(box.high) + L"\n";
        }
        const Point2& pick = FarthestVertex(face.outer, Middle(BoxOf(face.outer)));
        script += L"ZOOM\nE\nSUBTRACT\n" + PointText(pick) + L"\n\n" + windows + L"\n";
    }
    if (region.faces.size() > 1) script += L"UNION\nALL\n\n";
    return script;
}

FaceRegion MakeSpikeRegion(std::uint64_t seed) {
    Random random(seed);
    const Point2 c = RandomCentre(random);
    const double scale = RandomScale(random);
    const Hole hole = static_cast<Hole>(random.below(3));
    return Faces(StarRegion(random, c, scale, Edges::Lines, hole, 1 + random.below(2)));
}

FaceRegion MakeGridRegion(std::uint64_t seed) {
    Random random(seed);
    const double steps[] = {0.125, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 100.0};
    const double g = steps[random.below(8)];
    const int n = 8 << random.below(3);  // columns
    // Multiples of 8 steps, as far as 8000 steps out: every value below is a round number.
    const Point2 origin{g * 8 * (random.below(2001) - 1000), g * 8 * (random.below(2001) - 1000)};
    auto at = [&](int column, int row) {
        return Point2{origin.x + g * column, origin.y + g * row};
    };
    // Each grid line's bottom and top on arrival from the left and on leaving to the right:
    // a step (a vertical edge) at a third of the inner lines. Bottoms below n / 2, tops above.
    struct Side {
        int left, right;
    };
    std::vector<Side> bottom(n + 1), top(n + 1);
    for (int i = 0; i <= n; ++i) {
        const bool step = i > 0 && i < n && random.below(3) == 0;
        auto side = [&](int from, int count) {
            const int a = from + random.below(count);
            const int b = from + random.below(count);
            return Side{a, step ? b : a};
        };
        bottom[i] = side(0, n / 2);
        top[i] = side(n / 2 + 1, n / 2);
    }
    Loop outer;
    auto push = [&](int column, int row) {
        const Point2 p = at(column, row);
        if (!outer.vertices.empty() && outer.vertices.back().x == p.x &&
            outer.vertices.back().y == p.y)
            return;
        outer.vertices.push_back(p);
    };
    // Counter-clockwise: the bottom from left to right, the top back.
    for (int i = 0; i <= n; ++i) {
        if (i > 0) push(i, bottom[i].left);
        if (i < n) push(i, bottom[i].right);
    }
    for (int i = n; i >= 0; --i) {
        if (i < n) push(i, top[i].right);
        if (i > 0) push(i, top[i].left);
    }
    outer.bulges.assign(outer.vertices.size(), 0.0);

    Face face{outer, {}};
    if (random.below(2) == 0) {
        // Between two eighths of the width, clear of the bottoms and tops over those columns.
        const int a = 1 + random.below(6);
        const int b = a + 1 + random.below(7 - a);
        int low = 0, high = n;
        for (int i = a * n / 8; i <= b * n / 8; ++i) {
            low = std::max({low, bottom[i].left + 1, bottom[i].right + 1});
            high = std::min({high, top[i].left - 1, top[i].right - 1});
        }
        if (high > low)
            face.holes.push_back(Polygon({at(a * n / 8, low), at(a * n / 8, high),
                                          at(b * n / 8, high), at(b * n / 8, low)}));
    }
    // The bottom left corner: the hole is an eighth of the width away.
    return Bounded({face}, at(0, bottom[0].right));
}

FaceRegion MakeManyFacesRegion(std::uint64_t seed) {
    Random random(seed);
    const Point2 c = RandomCentre(random);
    const double scale = RandomScale(random);
    const int count = 2 + random.below(4);
    std::vector<Face> faces;
    std::vector<Point2> centres;
    std::vector<double> reaches;
    Point2 pick{0, 0};
    for (int k = 0; k < count; ++k) {
        // Made about the origin, then moved to a place clear of the others by a tenth of the
        // scale at least; when none is found in 200 tries, right of them all.
        const Edges edges = random.below(2) == 0 ? Edges::Lines : Edges::Arcs;
        const Hole hole = static_cast<Hole>(random.below(3));
        const double size = scale * random.uniform(0.3, 1.0);
        const RandomRegion star = StarRegion(random, {0, 0}, size, edges, hole, 0);
        auto clear = [&](const Point2& p) {
            for (size_t j = 0; j < centres.size(); ++j)
                if (Distance(p, centres[j]) <= star.reach + reaches[j] + 0.1 * scale) return false;
            return true;
        };
        const double spread = 1.5 * scale * count;
        Point2 place = c;
        bool found = false;
        for (int attempt = 0; attempt < 200 && !found; ++attempt) {
            place = {c.x + random.uniform(-spread, spread), c.y + random.uniform(-spread, spread)};
            found = clear(place);
        }
        if (!found) {
            place = c;
            for (size_t j = 0; j < centres.size(); ++j)
                place.x = std::max(place.x, centres[j].x + reaches[j] + star.reach + 0.2 * scale);
        }
        Face face = Faces(star).faces[0];
        face.outer = Moved(face.outer, place);
        for (Loop& h : face.holes) h = Moved(h, place);
        if (k == 0) pick = {star.pick.x + place.x, star.pick.y + place.y};
        faces.push_back(face);
        centres.push_back(place);
        reaches.push_back(star.reach);
    }
    return Bounded(faces, pick);
}

FaceRegion MakeHolesOnTrialLinesRegion(std::uint64_t seed) {
    Random random(seed);
    const Point2 c = RandomCentre(random);
    const double scale = RandomScale(random);
    const Loop outer = StarLoop(random, c, 16 + random.below(25), 0.8, 1.2, 0.85 * scale, scale);
    double nearest = 0.0, farthest = 0.0;
    Distances(outer, c, nearest, farthest);
    const Box box = BoxOf(outer);
    // The first trial lines as the search computes them from the region's extents.
    const double middle = (box.high.x + box.low.x) * 0.5;
    const double lines[] = {middle, (middle + box.low.x) * 0.5, (box.high.x + middle) * 0.5};
    const double width = box.high.x - box.low.x;

    Face face{outer, {}};
    std::vector<Point2> centres;
    std::vector<double> radii;
    for (int k = 0; k < 3; ++k) {
        if (k > 0 && random.below(4) == 0) continue;
        const double x = lines[k];
        const double radius = random.uniform(0.04, 0.1) * scale;
        const bool round = random.below(2) == 0;
        // The hole's near side a little beside the line, a little across it, or (a quarter of
        // the holes) on it to rounding, on either side, at the height of the middle of the
        // region's cut there.
        const double gap = random.below(4) == 0 ? 0.0 : random.uniform(-0.005, 0.02) * width;
        const double side = random.below(2) == 0 ? 1.0 : -1.0;
        const std::vector<double> ys = Crossings(outer, x);
        const double cutMiddle = ys.size() == 2 ? (ys[0] + ys[1]) / 2 : c.y;
        const double y = cutMiddle + random.uniform(-0.3, 0.3) * radius;
        Loop hole;
        Point2 centre;
        if (round) {
            centre = {x + side * (gap + radius), y};
            hole = Circle(centre, radius, true);
        } else {
            const Loop star =
                StarLoop(random, {0, 0}, 3 + random.below(6), 0.7, 1.3, 0.5 * radius, radius);
            const Box b = BoxOf(star);
            centre = {x + side * gap - (side > 0 ? b.low.x : b.high.x), y};
            hole = Reversed(Moved(star, centre));
        }
        // Left out when it would not lie strictly inside, or would come near another hole.
        bool fits = Distance(c, centre) + radius < 0.95 * nearest;
        for (size_t j = 0; j < centres.size(); ++j)
            fits = fits && Distance(centre, centres[j]) > radius + radii[j] + 0.02 * scale;
        if (!fits) continue;
        face.holes.push_back(hole);
        centres.push_back(centre);
        radii.push_back(radius);
    }
    return Bounded({face}, FarthestVertex(outer, c));
}

RandomRegion MakeRandomRegion(std::uint64_t seed, Edges edges, Hole hole) {
    Random random(seed);
    const Point2 c = RandomCentre(random);
    const double scale = RandomScale(random);
    return StarRegion(random, c, scale, edges, hole, 0);
}

FaceRegion Faces(const RandomRegion& region) {
    Face face{region.outer, {}};
    if (region.hole == Hole::Circle)
        face.holes.push_back(Circle(region.holeCentre, region.holeRadius, true));
    else if (region.hole == Hole::Polygon)
        face.holes.push_back(Reversed(region.holeLoop));
    FaceRegion faces;
    faces.faces.push_back(face);
    faces.centre = region.centre;
    faces.reach = region.reach;
    faces.pick = region.pick;
    return faces;
}

std::wstring DrawingScript(const RandomRegion& region) {
    return DrawingScript(Faces(region));
}

double AreaLeftOf(const RandomRegion& region, double cut) {
    return AreaLeftOf(Faces(region), cut);
}

double Area(const RandomRegion& region) {
    return Area(Faces(region));
}

double DividingX(const RandomRegion& region) {
    return DividingX(Faces(region));
}

double ChordLength(const RandomRegion& region, double x, double step) {
    return ChordLength(Faces(region), x, step);
}

}  // namespace moduletest
