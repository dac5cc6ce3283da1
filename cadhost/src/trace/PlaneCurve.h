// The curves an exact planar arrangement holds, in world XY doubles: segments, circular arcs
// and full circles. Everything outside the arrangement's own unit sees tracing curves this way.
#pragma once

#include <cmath>
#include <vector>

#include "geometry/Pi.h"

namespace cadhost {

struct PlanePoint {
    double x = 0.0, y = 0.0;
};

struct PlaneCurve {
    enum class Kind { Segment, Arc, Circle };
    Kind kind = Kind::Segment;
    // Segment: start and end. Arc: start, a point on it between (going in only), end.
    // Circle: centre and radius alone going in; coming out of a traced face, start and end
    // are one point on it.
    PlanePoint start, middle, end;
    // Arcs as traced faces give them back, and circles: the centre and radius of the
    // supporting circle, and the way the curve runs from start to end.
    PlanePoint centre;
    double radius = 0.0;
    bool counterClockwise = true;
};

// The angle an arc turns through from its start to its end about its centre: positive
// counter-clockwise, in (0, 2 pi]; negative clockwise, in [-2 pi, 0).
inline double sweepOf(const PlaneCurve& arc) {
    double sweep = std::atan2(arc.end.y - arc.centre.y, arc.end.x - arc.centre.x) -
                   std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
    if (arc.counterClockwise && sweep <= 0.0) sweep += kTwoPi;
    if (!arc.counterClockwise && sweep >= 0.0) sweep -= kTwoPi;
    return sweep;
}

// One closed run of a traced face's boundary, each curve starting where the one before ends;
// a loop of one circle is that circle.
using PlaneLoop = std::vector<PlaneCurve>;

}  // namespace cadhost
