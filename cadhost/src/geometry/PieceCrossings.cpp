// Line-line and line-circle crossings with a tolerance in drawing units: the points of the
// line taken relative to its start, so that far from the origin no digits are lost.
#include "geometry/PieceCrossings.h"

#include <algorithm>
#include <cmath>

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

void segmentMeets(const Segment& a, const Segment& b, double tol, std::vector<Meet>& out) {
    const double h0 = across(a, b.x, b.y);
    const double h1 = across(a, b.x + b.ux * b.length, b.y + b.uy * b.length);
    if (std::abs(h0) <= tol && std::abs(h1) <= tol) {
        // Collinear within tol: the overlap's ends, on a.
        const double s0 = along(a, b.x, b.y), s1 = s0 + (a.ux * b.ux + a.uy * b.uy) * b.length;
        const double lo = std::max(0.0, std::min(s0, s1)),
                     hi = std::min(a.length, std::max(s0, s1));
        if (lo > hi + tol) return;
        auto at = [&](double t) {
            out.push_back(
                {t, along(b, a.x + a.ux * t, a.y + a.uy * t), a.x + a.ux * t, a.y + a.uy * t});
        };
        at(lo);
        if (hi - lo > tol) at(hi);
        return;
    }
    const double denom = a.ux * b.uy - a.uy * b.ux;
    const double wx = b.x - a.x, wy = b.y - a.y;
    if (denom != 0.0) {
        const double t = (wx * b.uy - wy * b.ux) / denom;
        const double s = (wx * a.uy - wy * a.ux) / denom;
        if (t >= -tol && t <= a.length + tol && s >= -tol && s <= b.length + tol) {
            out.push_back({t, s, a.x + a.ux * t, a.y + a.uy * t});
            return;
        }
    }
    // Nearly parallel, or crossing beyond an end: an end within tol of the other still meets.
    auto endOfB = [&](double s) {
        const double x = b.x + b.ux * s, y = b.y + b.uy * s, t = along(a, x, y);
        if (std::abs(across(a, x, y)) <= tol && t >= -tol && t <= a.length + tol)
            out.push_back({t, s, x, y});
    };
    auto endOfA = [&](double t) {
        const double x = a.x + a.ux * t, y = a.y + a.uy * t, s = along(b, x, y);
        if (std::abs(across(b, x, y)) <= tol && s >= -tol && s <= b.length + tol)
            out.push_back({t, s, x, y});
    };
    const size_t before = out.size();
    endOfB(0.0);
    if (out.size() == before) endOfB(b.length);
    if (out.size() == before) endOfA(0.0);
    if (out.size() == before) endOfA(a.length);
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

}  // namespace

void pieceHits(const FlatPiece& a, const FlatPiece& b, double tol, std::vector<PieceHit>& hits) {
    std::vector<Meet> meets;
    if (!a.circular && !b.circular) {
        segmentMeets(segmentOf(a), segmentOf(b), tol, meets);
        for (const Meet& m : meets) hits.push_back({m.alongA, m.x, m.y});
    } else if (!a.circular) {
        arcMeets(segmentOf(a), b, tol, meets);
        for (const Meet& m : meets) hits.push_back({m.alongA, m.x, m.y});
    } else if (!b.circular) {
        arcMeets(segmentOf(b), a, tol, meets);
        for (const Meet& m : meets) hits.push_back({m.alongB * a.radius, m.x, m.y});
    }
}

}  // namespace cadhost
