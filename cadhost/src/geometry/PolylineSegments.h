// The segments of a lightweight polyline in order, the closing one included when it is closed.
#pragma once

#include "dbentities.h"

namespace cadhost {

// Calls segment(start, end, bulge) for each segment from the first vertex on, while it
// answers true; answers false when a call did.
template <class Segment>
bool forEachPolylineSegment(const AcDbPolyline& p, Segment&& segment) {
    const unsigned int n = p.numVerts();
    if (n < 2) return true;
    const unsigned int segments = p.isClosed() ? n : n - 1;
    for (unsigned int i = 0; i < segments; ++i) {
        AcGePoint2d a, b;
        double bulge = 0.0;
        p.getPointAt(i, a);
        p.getPointAt((i + 1) % n, b);
        p.getBulgeAt(i, bulge);
        if (!segment(a, b, bulge)) return false;
    }
    return true;
}

}  // namespace cadhost
