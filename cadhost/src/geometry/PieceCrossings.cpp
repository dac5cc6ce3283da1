// Line-line crossings decided exactly, line-circle crossings to the rounding of the arc's
// numbers: the points of the line taken relative to its start, so that far from the origin no
// digits are lost.
#include "geometry/PieceCrossings.h"

#include <algorithm>
#include <cmath>

#include "geometry/ExactPredicates.h"
#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

struct Segment {
    double x, y;    // start
    double ux, uy;  // unit direction
    double length;
};

Segment segmentOf(const FlatPiece& p) {
    const double dx = p.x1 - p.x0, dy = p.y1 - p.y0;
    const double length = std::hypot(dx, dy);
    return {p.x0, p.y0, dx / length, dy / length, length};
}

// Signed distance of (x, y) to the left of the segment's line, and its place along it.
double across(const Segment& s, double x, double y) {
    return s.ux * (y - s.y) - s.uy * (x - s.x);
}
double along(const Segment& s, double x, double y) {
    return s.ux * (x - s.x) + s.uy * (y - s.y);
}

// Where a meets b; params along a, and along b returned through alongB.
struct Meet {
    double alongA, alongB, x, y;
};

// Whether p lies between s and e, all three on one line: exactly, by the order of the
// coordinates.
bool between(double px, double py, double sx, double sy, double ex, double ey) {
    const auto before = [](double ax, double ay, double bx, double by) {
        return ax < bx || (ax == bx && ay <= by);
    };
    return before(sx, sy, ex, ey) ? before(sx, sy, px, py) && before(px, py, ex, ey)
                                  : before(ex, ey, px, py) && before(px, py, sx, sy);
}

// Where the straight pieces meet, decided exactly on their ends as given: a crossing once, an
// end of one on the other once (at that end itself), a collinear overlap by its ends. Only a
// crossing's point is worked out, and rounded.
void straightMeets(const FlatPiece& a, const FlatPiece& b, std::vector<PieceHit>& hits) {
    const int b0 = orientation(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0);
    const int b1 = orientation(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1);
    if (b0 != 0 && b0 == b1) return;
    const Segment sa = segmentOf(a);
    auto hit = [&](double x, double y) { hits.push_back({along(sa, x, y), x, y}); };
    if (b0 == 0 && b1 == 0) {
        // Collinear: the ends of either that lie on the other bound the overlap.
        std::vector<std::pair<double, double>> ends;
        auto keep = [&](double x, double y) {
            if (std::find(ends.begin(), ends.end(), std::make_pair(x, y)) == ends.end())
                ends.emplace_back(x, y);
        };
        if (between(b.x0, b.y0, a.x0, a.y0, a.x1, a.y1)) keep(b.x0, b.y0);
        if (between(b.x1, b.y1, a.x0, a.y0, a.x1, a.y1)) keep(b.x1, b.y1);
        if (between(a.x0, a.y0, b.x0, b.y0, b.x1, b.y1)) keep(a.x0, a.y0);
        if (between(a.x1, a.y1, b.x0, b.y0, b.x1, b.y1)) keep(a.x1, a.y1);
        if (ends.empty()) return;
        const auto nearer = [&](const std::pair<double, double>& l,
                                const std::pair<double, double>& r) {
            return along(sa, l.first, l.second) < along(sa, r.first, r.second);
        };
        const auto lo = std::min_element(ends.begin(), ends.end(), nearer);
        const auto hi = std::max_element(ends.begin(), ends.end(), nearer);
        hit(lo->first, lo->second);
        if (hi != lo && *hi != *lo) hit(hi->first, hi->second);
        return;
    }
    const int a0 = orientation(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0);
    const int a1 = orientation(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1);
    if (a0 != 0 && a0 == a1) return;
    if (b0 == 0) return hit(b.x0, b.y0);
    if (b1 == 0) return hit(b.x1, b.y1);
    if (a0 == 0) return hit(a.x0, a.y0);
    if (a1 == 0) return hit(a.x1, a.y1);
    // A crossing inside both: from a's start, a coordinate that either piece holds constant
    // kept as it is.
    const double dax = a.x1 - a.x0, day = a.y1 - a.y0, dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
    const double t = ((b.x0 - a.x0) * dby - (b.y0 - a.y0) * dbx) / (dax * dby - day * dbx);
    const double u = std::min(1.0, std::max(0.0, t));
    double x = a.x0 + u * dax, y = a.y0 + u * day;
    if (a.x0 == a.x1) x = a.x0;
    if (b.x0 == b.x1) x = b.x0;
    if (a.y0 == a.y1) y = a.y0;
    if (b.y0 == b.y1) y = b.y0;
    hit(x, y);
}

// How far along the arc, as an angle from its start in the direction it runs, the point at
// angle phi lies: in [0, |sweep|] when on it (a point within angleTol before the start
// counts as at the start); negative when off. A full circle's seam counts as its end, where
// Open CASCADE's intersector puts it.
double arcOffset(const FlatPiece& arc, double phi, double angleTol) {
    const double full = std::abs(arc.sweep);
    double d = std::fmod((phi - arc.startAngle) * (arc.sweep > 0.0 ? 1.0 : -1.0), kTwoPi);
    if (d < 0.0) d += kTwoPi;
    const bool closed = full >= kTwoPi - kStoredFullTurn;
    if (closed && (d <= angleTol || d >= kTwoPi - angleTol)) return full;
    if (d <= full + angleTol) return std::min(d, full);
    if (d >= kTwoPi - angleTol) return 0.0;
    return -1.0;
}

// The points where the segment meets the arc: t along the segment, the arc offset (radians).
void arcMeets(const Segment& s, const FlatPiece& arc, double tol, std::vector<Meet>& out) {
    const double h = across(s, arc.cx, arc.cy), tc = along(s, arc.cx, arc.cy);
    const double r = arc.radius, ah = std::abs(h);
    if (ah > r + tol) return;
    double half = 0.0;
    if (ah < r - tol) half = std::sqrt((r - ah) * (r + ah));
    const double angleTol = tol / r;
    const int count = half > 0.0 ? 2 : 1;
    for (int k = 0; k < count; ++k) {
        const double t = count == 1 ? tc : (k == 0 ? tc - half : tc + half);
        if (t < -tol || t > s.length + tol) continue;
        const double x = s.x + s.ux * t, y = s.y + s.uy * t;
        const double offset = arcOffset(arc, std::atan2(y - arc.cy, x - arc.cx), angleTol);
        if (offset < 0.0) continue;
        out.push_back({t, offset, x, y});
    }
}

// What rounding leaves of where a segment meets an arc: the arc's ends and the crossing are
// worked out from its centre, radius and angles, each a few last digits off. Nearer than this
// a line meets the arc, passes its end or touches it; farther it does not.
double arcRounding(const FlatPiece& segment, const FlatPiece& arc) {
    const double magnitude = std::max(
        {std::fabs(segment.x0), std::fabs(segment.y0), std::fabs(segment.x1), std::fabs(segment.y1),
         std::fabs(arc.cx) + arc.radius, std::fabs(arc.cy) + arc.radius});
    return kArcRounding * magnitude;
}

}  // namespace

void pieceHits(const FlatPiece& a, const FlatPiece& b, std::vector<PieceHit>& hits) {
    std::vector<Meet> meets;
    if (!a.circular && !b.circular) {
        straightMeets(a, b, hits);
    } else if (!a.circular) {
        arcMeets(segmentOf(a), b, arcRounding(a, b), meets);
        for (const Meet& m : meets) hits.push_back({m.alongA, m.x, m.y});
    } else if (!b.circular) {
        arcMeets(segmentOf(b), a, arcRounding(b, a), meets);
        for (const Meet& m : meets) hits.push_back({m.alongB * a.radius, m.x, m.y});
    }
}

}  // namespace cadhost
