// Near touches of two tracing curves, worked in doubles from the curves' circles and lines.
#include "trace/NearTouch.h"

#include <cmath>

#include "geometry/Pi.h"

namespace cadhost {
namespace {

bool isRound(const PlaneCurve& c) {
    return c.kind != PlaneCurve::Kind::Segment;
}

double distanceBetween(const PlanePoint& a, const PlanePoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The angle from a to b turning the curve's way, in [0, 2 pi).
double turn(const PlaneCurve& c, double a, double b) {
    double t = c.counterClockwise ? b - a : a - b;
    t = std::fmod(t, 2 * kPi);
    return t < 0 ? t + 2 * kPi : t;
}

// Whether p, a point of the curve's line or circle, lies on the curve farther than the
// distance from its ends.
bool insideOf(const PlaneCurve& c, const PlanePoint& p, double distance) {
    if (c.kind == PlaneCurve::Kind::Circle) return true;
    if (distanceBetween(p, c.start) <= distance || distanceBetween(p, c.end) <= distance)
        return false;
    if (c.kind == PlaneCurve::Kind::Segment) {
        const double dx = c.end.x - c.start.x, dy = c.end.y - c.start.y;
        const double t = (p.x - c.start.x) * dx + (p.y - c.start.y) * dy;
        return t > 0 && t < dx * dx + dy * dy;
    }
    auto angle = [&](const PlanePoint& q) {
        return std::atan2(q.y - c.centre.y, q.x - c.centre.x);
    };
    const double from = angle(c.start);
    return turn(c, from, angle(p)) < turn(c, from, angle(c.end));
}

PlanePoint along(const PlanePoint& from, const PlanePoint& toward, double length) {
    const double d = distanceBetween(from, toward);
    return {from.x + (toward.x - from.x) * length / d, from.y + (toward.y - from.y) * length / d};
}

// An arc and a segment: the circle's point nearest the segment's line, outside the circle.
bool arcNearSegment(const PlaneCurve& arc, const PlaneCurve& segment, double distance) {
    const double dx = segment.end.x - segment.start.x, dy = segment.end.y - segment.start.y;
    const double length2 = dx * dx + dy * dy;
    if (!(length2 > 0)) return false;
    const double t =
        ((arc.centre.x - segment.start.x) * dx + (arc.centre.y - segment.start.y) * dy) / length2;
    const PlanePoint foot{segment.start.x + t * dx, segment.start.y + t * dy};
    const double gap = distanceBetween(arc.centre, foot) - arc.radius;
    if (!(gap > 0 && gap <= distance)) return false;
    return insideOf(segment, foot, distance) &&
           insideOf(arc, along(arc.centre, foot, arc.radius), distance);
}

// Two arcs: their circles' nearest points on the line of the centres, touching outside or
// one inside the other.
bool arcNearArc(const PlaneCurve& a, const PlaneCurve& b, double distance) {
    const double d = distanceBetween(a.centre, b.centre);
    if (!(d > 0)) return false;
    const double ra = a.radius, rb = b.radius;
    struct Case {
        double gap;
        double towardA, towardB;  // from each centre toward the other's, signed
    };
    const Case cases[] = {{d - ra - rb, ra, rb}, {ra - rb - d, ra, -rb}, {rb - ra - d, -ra, rb}};
    for (const Case& c : cases) {
        if (!(c.gap > 0 && c.gap <= distance)) continue;
        if (insideOf(a, along(a.centre, b.centre, c.towardA), distance) &&
            insideOf(b, along(b.centre, a.centre, c.towardB), distance))
            return true;
    }
    return false;
}

}  // namespace

bool nearlyTouch(const PlaneCurve& a, const PlaneCurve& b, double distance) {
    if (isRound(a) && isRound(b)) return arcNearArc(a, b, distance);
    if (isRound(a)) return arcNearSegment(a, b, distance);
    if (isRound(b)) return arcNearSegment(b, a, distance);
    return false;
}

}  // namespace cadhost
