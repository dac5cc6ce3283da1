// A polyline's vertices with their bulges as a list: read, written back, reversed, measured,
// and tidied (segments that continue one another joined).
#pragma once

#include <vector>

#include "dbentities.h"

namespace cadhost {

struct BulgeVertex {
    AcGePoint2d point;
    double bulge = 0.0;  // of the segment that starts here
};

std::vector<BulgeVertex> verticesOf(const AcDbPolyline& polyline);

// Replaces every vertex of the polyline (open for write, or not in a database).
void setVertices(AcDbPolyline& polyline, const std::vector<BulgeVertex>& vertices);

// The same segments run the other way.
std::vector<BulgeVertex> reversedVertices(const std::vector<BulgeVertex>& vertices, bool closed);

// Twice the signed area of the closed loop, arcs included: positive counter-clockwise.
double twiceLoopArea(const std::vector<BulgeVertex>& vertices);

// Joins neighbouring segments that continue one another: straight ones on one line in one
// direction, arcs of one circle turning the same way (a closed loop's last and first too).
// Points closer than tolerance count as the same.
void joinContinuingSegments(std::vector<BulgeVertex>& vertices, bool closed, double tolerance);

}  // namespace cadhost
