// A polyline's vertices with their bulges as a list: read, written back, reversed, measured,
// and tidied.
#include "geometry/PolylineVertices.h"

#include <cmath>

#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

namespace cadhost {

std::vector<BulgeVertex> verticesOf(const AcDbPolyline& polyline) {
    std::vector<BulgeVertex> vertices(polyline.numVerts());
    for (unsigned int i = 0; i < vertices.size(); ++i) {
        polyline.getPointAt(i, vertices[i].point);
        polyline.getBulgeAt(i, vertices[i].bulge);
    }
    return vertices;
}

void setVertices(AcDbPolyline& polyline, const std::vector<BulgeVertex>& vertices) {
    while (polyline.numVerts() > 0) polyline.removeVertexAt(polyline.numVerts() - 1);
    for (unsigned int i = 0; i < vertices.size(); ++i)
        polyline.addVertexAt(i, vertices[i].point, vertices[i].bulge);
}

std::vector<BulgeVertex> reversedVertices(const std::vector<BulgeVertex>& v, bool closed) {
    const size_t n = v.size();
    std::vector<BulgeVertex> r(n);
    for (size_t j = 0; j < n; ++j) {
        // The segment from r[j] to r[j + 1] is the one from v[k + 1] to v[k], run backwards.
        r[j].point = v[closed ? (n - j) % n : n - 1 - j].point;
        const bool last = !closed && j == n - 1;
        r[j].bulge = last ? 0.0 : -v[closed ? (2 * n - j - 1) % n : n - 2 - j].bulge;
    }
    return r;
}

double twiceLoopArea(const std::vector<BulgeVertex>& v) {
    double area = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const AcGePoint2d& a = v[i].point;
        const AcGePoint2d& b = v[(i + 1) % v.size()].point;
        area += a.x * b.y - b.x * a.y;
        const double sweep = 4.0 * std::atan(v[i].bulge);
        if (sweep == 0.0) continue;
        // The circular segment between the chord and the arc, on the arc's turning side.
        const double radius = a.distanceTo(b) / (2.0 * std::sin(std::fabs(sweep) / 2.0));
        area += (sweep > 0 ? 1.0 : -1.0) * radius * radius *
                (std::fabs(sweep) - std::sin(std::fabs(sweep)));
    }
    return area;
}

namespace {

// The centre of the arc from a to b with the bulge (not 0).
AcGePoint2d arcCenter(const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    return AcGePoint2d((a.x + b.x) / 2.0 - dy * k, (a.y + b.y) / 2.0 + dx * k);
}

// The segment from a to b (bulge ab) and the one from b to c (bulge bc) as one, when they
// continue one another; its bulge in joined.
bool joinable(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, double ab,
              double bc, double tolerance, double& joined) {
    if (ab == 0.0 && bc == 0.0) {
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        joined = 0.0;
        return dot > 0.0 && std::fabs(cross) <= tolerance * (a.distanceTo(b) + b.distanceTo(c));
    }
    if (ab == 0.0 || bc == 0.0 || (ab > 0.0) != (bc > 0.0)) return false;
    const AcGePoint2d p = arcCenter(a, b, ab), q = arcCenter(b, c, bc);
    const double sweep = 4.0 * (std::atan(ab) + std::atan(bc));
    if (p.distanceTo(q) > tolerance || std::fabs(sweep) >= kTwoPi - kComputedFullTurn) return false;
    joined = std::tan(sweep / 4.0);
    return true;
}

}  // namespace

void joinContinuingSegments(std::vector<BulgeVertex>& v, bool closed, double tolerance) {
    for (size_t i = 0; v.size() > (closed ? 2u : 2u) && i + (closed ? 0 : 2) < v.size();) {
        const size_t n = v.size();
        const size_t j = (i + 1) % n, k = (i + 2) % n;
        if (!closed && k == 0) break;
        double joined = 0.0;
        if (joinable(v[i].point, v[j].point, v[k].point, v[i].bulge, v[j].bulge, tolerance,
                     joined)) {
            v[i].bulge = joined;
            v.erase(v.begin() + static_cast<long>(j));
            if (j < i) --i;  // the loop's first vertex went
            continue;
        }
        ++i;
        if (closed && i >= v.size()) break;
    }
}

}  // namespace cadhost
