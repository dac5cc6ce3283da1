// Straight and circular pieces of lines, arcs, circles, bulged polylines and the loops of
// regions and hatches, read straight from the entities' data (loops from their edges).
#include "geometry/FlatPieces.h"

#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <Standard_Failure.hxx>
#include <gp_Circ.hxx>

#include "geometry/Pi.h"
#include "geometry/PolylineSegments.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

// Below this sweep an arc's radius exceeds a thousand chords, and a closed form centred on it
// would lose the digits of its points to the radius.
constexpr double kFlattestSweep = 1e-3;

void addLine(double x0, double y0, double x1, double y1, double z, std::vector<FlatPiece>& pieces) {
    if (x0 == x1 && y0 == y1) return;
    FlatPiece p;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1, p.z = z;
    pieces.push_back(p);
}

// The circular piece about (cx, cy) from startAngle through sweep; false when too flat, unless
// keepFlat.
bool addArc(double cx, double cy, double r, double startAngle, double sweep, double z,
            std::vector<FlatPiece>& pieces, bool keepFlat = false) {
    if (!keepFlat && std::abs(sweep) < kFlattestSweep) return false;
    // The same start within a turn (fmod is exact), so that the quarter points and offsets along
    // the arc are counted in small numbers whatever angle the arc was given.
    startAngle = std::fmod(startAngle, kTwoPi);
    FlatPiece p;
    p.circular = true;
    p.cx = cx, p.cy = cy, p.radius = r, p.startAngle = startAngle, p.sweep = sweep, p.z = z;
    p.x0 = cx + r * std::cos(startAngle), p.y0 = cy + r * std::sin(startAngle);
    p.x1 = cx + r * std::cos(startAngle + sweep), p.y1 = cy + r * std::sin(startAngle + sweep);
    pieces.push_back(p);
    return true;
}

// +1 for a normal of +Z, -1 for -Z, 0 for a tilted one (its curves are not circles from above).
int verticalSense(const AcGeVector3d& normal) {
    const AcGeVector3d n = normal.normal();
    if (n.x != 0.0 || n.y != 0.0 || n.z == 0.0) return 0;
    return n.z > 0.0 ? 1 : -1;
}

// A counter-clockwise sweep from start to end about the normal, as the arc's edge has it.
double arcSweep(double start, double end) {
    double sweep = std::fmod(end - start, kTwoPi);
    if (sweep <= 0.0) sweep += kTwoPi;
    return sweep;
}

// The arc or circle of angles measured about a normal of +Z (sense 1) or -Z (sense -1), whose
// frame's X axis is then the world's -X: seen from above angle t lies at pi - t.
bool addCircular(const AcGePoint3d& c, double r, double start, double sweep, int sense,
                 std::vector<FlatPiece>& pieces) {
    if (!(r > 0.0)) return true;
    if (sense > 0) return addArc(c.x, c.y, r, start, sweep, c.z, pieces);
    return addArc(c.x, c.y, r, kPi - start, -sweep, c.z, pieces);
}

bool polylinePieces(const AcDbPolyline& p, std::vector<FlatPiece>& pieces, bool keepFlat) {
    const double z = p.elevation();
    return forEachPolylineSegment(p, [&](const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
        const double chord = a.distanceTo(b);
        if (chord <= 0.0) return true;
        if (std::abs(bulge) < kStraightBulge) {
            addLine(a.x, a.y, b.x, b.y, z, pieces);
            return true;
        }
        // The centre lies off the chord's middle, to the left of travel for a bulge below 1,
        // by chord (1 - bulge^2) / (4 bulge); the sweep is 4 atan(bulge).
        const double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
        const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
        const double cx = (a.x + b.x) / 2.0 - uy * offset, cy = (a.y + b.y) / 2.0 + ux * offset;
        const double r = chord * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge));
        if (!addArc(cx, cy, r, std::atan2(a.y - cy, a.x - cx), 4.0 * std::atan(bulge), z, pieces,
                    keepFlat))
            return false;
        // The ends are the polyline's own vertices, not their rounded images on the circle.
        pieces.back().x0 = a.x, pieces.back().y0 = a.y, pieces.back().x1 = b.x,
        pieces.back().y1 = b.y;
        return true;
    });
}

bool edgePiece(const TopoDS_Edge& edge, std::vector<FlatPiece>& pieces) {
    BRepAdaptor_Curve c(edge);
    const bool reversed = edge.Orientation() == TopAbs_REVERSED;
    const double f = c.FirstParameter(), l = c.LastParameter();
    const gp_Pnt s = c.Value(reversed ? l : f), e = c.Value(reversed ? f : l);
    if (c.GetType() == GeomAbs_Line) {
        addLine(s.X(), s.Y(), e.X(), e.Y(), s.Z(), pieces);
        return true;
    }
    if (c.GetType() != GeomAbs_Circle) return false;
    const gp_Circ circ = c.Circle();
    const gp_Dir n = circ.Axis().Direction(), x = circ.XAxis().Direction();
    if (std::abs(n.X()) > kNormalExactlyZ || std::abs(n.Y()) > kNormalExactlyZ) return false;
    const double sense = n.Z() > 0.0 ? 1.0 : -1.0;
    const double ax = std::atan2(x.Y(), x.X());
    double start = ax + sense * f, sweep = sense * (l - f);
    if (reversed) start += sweep, sweep = -sweep;
    if (!addArc(circ.Location().X(), circ.Location().Y(), circ.Radius(), start, sweep, s.Z(),
                pieces))
        return false;
    pieces.back().x0 = s.X(), pieces.back().y0 = s.Y(), pieces.back().x1 = e.X(),
    pieces.back().y1 = e.Y();
    return true;
}

// The pieces of a curve entity; false when it has curves of other kinds. keepFlat keeps a
// polyline's flat arcs.
bool curvePieces(const AcDbEntity& entity, double unboundedReach, std::vector<FlatPiece>& pieces,
                 bool keepFlat) {
    if (const AcDbLine* line = AcDbLine::cast(&entity)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        if (a.distanceTo(b) > 0.0) addLine(a.x, a.y, b.x, b.y, a.z, pieces);
        return true;
    }
    if (const AcDbXline* xline = AcDbXline::cast(&entity)) {
        const AcGeVector3d d = xline->unitDir().normal() * unboundedReach;
        const AcGePoint3d a = xline->basePoint() - d, b = xline->basePoint() + d;
        if (a.distanceTo(b) > 0.0) addLine(a.x, a.y, b.x, b.y, a.z, pieces);
        return true;
    }
    if (const AcDbRay* ray = AcDbRay::cast(&entity)) {
        const AcGeVector3d d = ray->unitDir().normal() * unboundedReach;
        const AcGePoint3d a = ray->basePoint(), b = ray->basePoint() + d;
        if (a.distanceTo(b) > 0.0) addLine(a.x, a.y, b.x, b.y, a.z, pieces);
        return true;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(&entity)) {
        const int sense = verticalSense(circle->normal());
        return sense != 0 &&
               addCircular(circle->center(), circle->radius(), 0.0, kTwoPi, sense, pieces);
    }
    if (const AcDbArc* arc = AcDbArc::cast(&entity)) {
        const int sense = verticalSense(arc->normal());
        const double start = arc->startAngle(), end = arc->endAngle();
        if (sense == 0) return false;
        if (!std::isfinite(start) || !std::isfinite(end)) return true;
        return addCircular(arc->center(), arc->radius(), start, arcSweep(start, end), sense,
                           pieces);
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(&entity))
        return polylinePieces(*polyline, pieces, keepFlat);
    return false;
}

}  // namespace

void FlatBox::add(double x, double y) {
    if (empty()) {
        x0 = x1 = x, y0 = y1 = y;
        return;
    }
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
}

void FlatBox::add(const FlatBox& other) {
    if (other.empty()) return;
    add(other.x0, other.y0);
    add(other.x1, other.y1);
}

double FlatBox::diagonal() const {
    return empty() ? 0.0 : std::hypot(x1 - x0, y1 - y0);
}

FlatBox pieceBox(const FlatPiece& p) {
    FlatBox box;
    box.add(p.x0, p.y0);
    box.add(p.x1, p.y1);
    if (!p.circular) return box;
    // The quarter points the sweep passes.
    const double lo = std::min(p.startAngle, p.startAngle + p.sweep);
    const double hi = std::max(p.startAngle, p.startAngle + p.sweep);
    for (int k = static_cast<int>(std::ceil(lo / (kPi / 2.0)));
         k <= static_cast<int>(std::floor(hi / (kPi / 2.0))); ++k) {
        const int q = ((k % 4) + 4) % 4;
        box.add(p.cx + (q == 0   ? p.radius
                        : q == 2 ? -p.radius
                                 : 0.0),
                p.cy + (q == 1   ? p.radius
                        : q == 3 ? -p.radius
                                 : 0.0));
    }
    return box;
}

bool isStraightEntity(const AcDbEntity& e) {
    return AcDbLine::cast(&e) || AcDbXline::cast(&e) || AcDbRay::cast(&e);
}

Shape2d::Pieces shapePieces(const Shape2d& shape) {
    if (!shape.piecesCache()) {
        auto made = std::make_shared<ShapePieces>();
        for (const ShapeLoop& loop : shapeLoops(shape)) {
            ShapePieces::Loop range{made->pieces.size(), 0, loop.outer};
            for (const TopoDS_Edge& edge : loop.edges)
                made->flat = made->flat && edgePiece(edge, made->pieces);
            range.end = made->pieces.size();
            made->loops.push_back(range);
        }
        if (!made->flat) made->pieces.clear(), made->loops.clear();
        shape.setPiecesCache(made);
    }
    return shape.piecesCache();
}

FlatPieces flatPieces(const Shape2d& shape) {
    const Shape2d::Pieces cache = shapePieces(shape);
    return cache->flat ? FlatPieces(cache, &cache->pieces) : nullptr;
}

FlatPieces flatPieces(const AcDbEntity& entity, double unboundedReach) {
    try {
        if (const AcDbRegion* region = AcDbRegion::cast(&entity))
            return flatPieces(region->shape());
        if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) return flatPieces(hatch->shape());
        auto pieces = std::make_shared<std::vector<FlatPiece>>();
        return curvePieces(entity, unboundedReach, *pieces, false) ? pieces : nullptr;
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

FlatPieces measuredPieces(const AcDbEntity& entity) {
    if (!AcDbPolyline::cast(&entity)) return flatPieces(entity, 0.0);
    auto pieces = std::make_shared<std::vector<FlatPiece>>();
    return curvePieces(entity, 0.0, *pieces, true) ? pieces : nullptr;
}

}  // namespace cadhost
