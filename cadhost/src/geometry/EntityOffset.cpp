// Parallels of curves at a distance: lines, arcs and circles in closed form, polylines
// through the polyline offset.
#include "geometry/EntityOffset.h"

#include <cmath>

#include "db/HostAssert.h"
#include "geometry/PolylineOffset.h"
#include "geometry/PolylineVertices.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// Which side of the line from a to b the point lies on: +1 left, -1 right, 0 on it.
int sideOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p) {
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const double scale = a.distanceTo(b) * (a.distanceTo(p) + 1.0);
    if (std::fabs(cross) <= kRelativeRounding * scale) return 0;
    return cross > 0.0 ? 1 : -1;
}

void copyLook(const AcDbEntity& source, AcDbEntity& target) {
    target.setLayer(source.layer());
    target.setColorIndex(source.colorIndex());
}

Acad::ErrorStatus offsetLine(const AcDbLine& line, double distance, const AcGePoint3d& p,
                             std::vector<std::unique_ptr<AcDbEntity>>& made) {
    const AcGePoint3d a = line.startPoint(), b = line.endPoint();
    const int side = sideOf(a, b, p);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (side == 0 || length == 0.0) return Acad::eInvalidInput;
    const AcGeVector3d shift(-(b.y - a.y) / length * distance * side,
                             (b.x - a.x) / length * distance * side, 0.0);
    auto result = std::make_unique<AcDbLine>(a + shift, b + shift);
    copyLook(line, *result);
    made.push_back(std::move(result));
    return Acad::eOk;
}

// How far from the centre the point seen at p in plan lies in the plane of a circle or arc
// with the normal: p is carried along Z into that plane. false for a plane seen edge-on.
bool distanceInPlane(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGePoint3d& p,
                     double& distance) {
    const AcGeVector3d n = normal.normal();
    if (std::fabs(n.z) <= 1e-12) return false;
    AcGeVector3d v = p - center;
    v.z -= n.dotProduct(v) / n.z;
    distance = v.length();
    return true;
}

// The radius of the parallel circle on the side of p: larger outside, smaller inside.
Acad::ErrorStatus offsetRadius(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                               double distance, const AcGePoint3d& p, double& result) {
    double fromCenter = 0.0;
    if (!distanceInPlane(center, normal, p, fromCenter)) return Acad::eInvalidInput;
    if (std::fabs(fromCenter - radius) <= kRelativeRounding * (radius + fromCenter))
        return Acad::eInvalidInput;
    result = fromCenter > radius ? radius + distance : radius - distance;
    return result > 0.0 ? Acad::eOk : Acad::eInvalidInput;
}

// A circle or arc of the source's kind, plane, angles and look with another radius.
template <class Round>
Acad::ErrorStatus offsetRound(const Round& source, double distance, const AcGePoint3d& p,
                              std::vector<std::unique_ptr<AcDbEntity>>& made) {
    double radius = 0.0;
    if (const Acad::ErrorStatus es =
            offsetRadius(source.center(), source.normal(), source.radius(), distance, p, radius))
        return es;
    std::unique_ptr<Round> result(Round::cast(source.clone()));
    CADHOST_DB_CHECK(result != nullptr, "a copy is of its source's kind");
    result->setRadius(radius);
    made.push_back(std::move(result));
    return Acad::eOk;
}

// A polyline of one straight segment spans no plane for the kernel: it moves sideways as a
// line does.
Acad::ErrorStatus offsetOneSegment(const AcDbPolyline& source, double distance,
                                   const AcGePoint3d& p,
                                   std::vector<std::unique_ptr<AcDbEntity>>& made) {
    std::vector<BulgeVertex> vertices = verticesOf(source);
    const AcGePoint2d a = vertices[0].point, b = vertices[1].point;
    const int side = sideOf(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0), p);
    const double length = a.distanceTo(b);
    if (side == 0 || length == 0.0) return Acad::eInvalidInput;
    const AcGeVector2d shift(-(b.y - a.y) / length * distance * side,
                             (b.x - a.x) / length * distance * side);
    for (BulgeVertex& vertex : vertices) vertex.point = vertex.point + shift;
    auto polyline = std::make_unique<AcDbPolyline>();
    setVertices(*polyline, vertices);
    polyline->setElevation(source.elevation());
    copyLook(source, *polyline);
    made.push_back(std::move(polyline));
    return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus offsetEntity(const AcDbEntity& source, double distance,
                               const AcGePoint3d& sidePoint,
                               std::vector<std::unique_ptr<AcDbEntity>>& made) {
    source.assertReadEnabled();
    if (!(distance > 0.0)) return Acad::eInvalidInput;
    if (const AcDbLine* line = AcDbLine::cast(&source))
        return offsetLine(*line, distance, sidePoint, made);
    if (const AcDbArc* arc = AcDbArc::cast(&source))
        return offsetRound(*arc, distance, sidePoint, made);
    if (const AcDbCircle* circle = AcDbCircle::cast(&source))
        return offsetRound(*circle, distance, sidePoint, made);
    const AcDbPolyline* polyline = AcDbPolyline::cast(&source);
    if (!polyline) return Acad::eNotApplicable;
    double bulge = 0.0;
    if (!polyline->isClosed() && polyline->numVerts() == 2 &&
        polyline->getBulgeAt(0, bulge) == Acad::eOk && bulge == 0.0)
        return offsetOneSegment(*polyline, distance, sidePoint, made);
    const size_t before = made.size();
    const Acad::ErrorStatus es = offsetPolyline(*polyline, distance, sidePoint, made);
    for (size_t i = before; i < made.size(); ++i) copyLook(source, *made[i]);
    return es;
}

bool isOffsettable(const AcDbEntity& entity) {
    return AcDbLine::cast(&entity) || AcDbArc::cast(&entity) || AcDbCircle::cast(&entity) ||
           AcDbPolyline::cast(&entity);
}

Acad::ErrorStatus offsetDistanceTo(const AcDbEntity& source, const AcGePoint3d& point,
                                   double& distance) {
    source.assertReadEnabled();
    if (const AcDbLine* line = AcDbLine::cast(&source)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0.0) return Acad::eInvalidInput;
        distance =
            std::fabs((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x)) / length;
        return Acad::eOk;
    }
    const AcDbCircle* circle = AcDbCircle::cast(&source);
    const AcDbArc* arc = AcDbArc::cast(&source);
    if (circle || arc) {
        double fromCenter = 0.0;
        if (!distanceInPlane(circle ? circle->center() : arc->center(),
                             circle ? circle->normal() : arc->normal(), point, fromCenter))
            return Acad::eInvalidInput;
        distance = std::fabs(fromCenter - (circle ? circle->radius() : arc->radius()));
        return Acad::eOk;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(&source))
        return distanceToPolyline(*polyline, point, distance);
    return Acad::eNotApplicable;
}

}  // namespace cadhost
