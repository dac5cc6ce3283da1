// Picking model-space entities at a point (nearest curve within the aperture) and by window.
#include "geometry/Pick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Line.hxx>

#include "db/DatabaseImpl.h"
#include "db/Opened.h"
#include "db/ShownEntities.h"
#include "dbentities.h"
#include "dbsymtab.h"
#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

// A layer that cannot be opened counts as not frozen, so its entities stay in the selection.
bool onFrozenLayer(const AcDbEntity& entity) {
    const Opened<AcDbLayerTableRecord> layer(entity.layerId(), AcDb::kForRead);
    return layer && layer->isFrozen();
}

// Calls visit(id, entity) for each shown, non-erased entity of model space, open for read.
template <class Visit>
void forEachShownEntity(AcDbDatabase& database, Visit visit) {
    ShownEntities shown;
    for (const AcDbObjectId& id : database.impl().modelSpaceEntityIds()) {
        if (id.isErased()) continue;
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        // The entity is open only while visit runs, so a visitor may keep the id but not the
        // reference. A return inside a visitor ends the work on that entity alone; the walk goes
        // on to the next.
        if (entity && shown.isShown(*entity)) visit(id, *entity);
    }
}

// A length that, measured from the origin, passes everything within size of the point, with one
// unit to spare: for (3, 4) and size 2 it is 5 + 2 + 1 = 8.
double reachFrom(const AcGePoint3d& point, double size) {
    return std::hypot(point.x, point.y) + size + 1.0;
}

// A box seen from +Z that holds the whole entity, where one follows from its definition
// without its curves: lines, circles and arcs (the projection of a circle of any normal stays
// within its radius of the centre), and polylines (each arc within its circle). False for the
// other kinds.
bool quickBox(const AcDbEntity& entity, double& x0, double& y0, double& x1, double& y1) {
    // Widens the box to hold the square of half-width grow around (x, y); a grow of 0 takes in the
    // point alone.
    const auto take = [&](double x, double y, double grow) {
        x0 = std::min(x0, x - grow), y0 = std::min(y0, y - grow);
        x1 = std::max(x1, x + grow), y1 = std::max(y1, y + grow);
    };
    // The box starts inside out, so the first take sets all four sides.
    x0 = y0 = std::numeric_limits<double>::infinity();
    x1 = y1 = -std::numeric_limits<double>::infinity();
    if (const AcDbLine* line = AcDbLine::cast(&entity)) {
        take(line->startPoint().x, line->startPoint().y, 0.0);
        take(line->endPoint().x, line->endPoint().y, 0.0);
    } else if (const AcDbCircle* circle = AcDbCircle::cast(&entity)) {
        take(circle->center().x, circle->center().y, circle->radius());
    } else if (const AcDbArc* arc = AcDbArc::cast(&entity)) {
        take(arc->center().x, arc->center().y, arc->radius());
    } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(&entity)) {
        const unsigned int n = polyline->numVerts();
        // The modulo also takes in the stretch from the last vertex back to the first, whether or
        // not the polyline is closed. That can only enlarge the box, which costs an exact test but
        // loses no entity.
        for (unsigned int i = 0; i < n; ++i) {
            AcGePoint2d a, b;
            double bulge = 0.0;
            polyline->getPointAt(i, a);
            polyline->getPointAt((i + 1) % n, b);
            // The bulge is the tangent of a quarter of the arc's angle, so the diameter is chord *
            // (1 + bulge^2) / (2 |bulge|). A half circle over a chord of 2 has bulge 1 and gives 2
            // * 2 / 2 = 2. A bulge of 0 is a straight stretch, which its two ends cover, and would
            // divide by zero.
            polyline->getBulgeAt(i, bulge);
            take(a.x, a.y, 0.0);
            // The arc lies within its circle, which lies within a diameter of either end.
            if (bulge != 0.0)
                take(a.x, a.y, a.distanceTo(b) * (1.0 + bulge * bulge) / (2.0 * std::abs(bulge)));
        }
    } else {
        return false;
    }
    // A polyline without vertices leaves the box inside out. It is reported as having no box, so
    // mayReach lets it through to the exact test.
    return x0 <= x1 && y0 <= y1;
}

// Whether the entity may pass within aperture of p: false only when its quick box says not.
bool mayReach(const AcDbEntity& entity, const gp_Pnt2d& p, double aperture) {
    double x0, y0, x1, y1;
    if (!quickBox(entity, x0, y0, x1, y1)) return true;
    return p.X() >= x0 - aperture && p.X() <= x1 + aperture && p.Y() >= y0 - aperture &&
           p.Y() <= y1 + aperture;
}

}  // namespace

AcDbObjectId pickEntity(AcDbDatabase& database, const AcGePoint3d& point, double aperture) {
    AcDbObjectId best;
    double bestDistance = std::numeric_limits<double>::infinity();
    const gp_Pnt2d p(point.x, point.y);
    forEachShownEntity(database, [&](const AcDbObjectId& id, const AcDbEntity& entity) {
        // The cheap box test comes first, so that edges are built only for entities that may be
        // near enough.
        if (!mayReach(entity, p, aperture)) return;
        // Construction lines reach well past the point wherever their base lies.
        double reach = reachFrom(point, aperture);
        // The base and the point are at most the sum of their distances from the origin apart, so
        // adding the base's distance is enough. With the point at (3, 4), aperture 1 and a base at
        // (100, 0), reach is 7 + 100 = 107, while the two are about 97 apart.
        if (const AcDbXline* x = AcDbXline::cast(&entity))
            reach += std::hypot(x->basePoint().x, x->basePoint().y);
        if (const AcDbRay* r = AcDbRay::cast(&entity))
            reach += std::hypot(r->basePoint().x, r->basePoint().y);
        for (const TopoDS_Edge& edge : entityEdges(entity, reach)) {
            const double d = distanceToEdge2d(edge, p);
            // An edge at exactly the aperture still counts. The strict comparison with
            // bestDistance keeps the entity visited first when two are equally near.
            if (d <= aperture && d < bestDistance) {
                bestDistance = d;
                best = id;
            }
        }
    });
    return best;
}

std::vector<AcDbObjectId> entitiesInWindow(AcDbDatabase& database, const AcGePoint3d& corner1,
                                           const AcGePoint3d& corner2, bool crossing) {
    const double x0 = std::min(corner1.x, corner2.x), x1 = std::max(corner1.x, corner2.x);
    const double y0 = std::min(corner1.y, corner2.y), y1 = std::max(corner1.y, corner2.y);
    const gp_Pnt2d corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::vector<Handle(Geom2d_TrimmedCurve)> border;
    for (int i = 0; i < 4; ++i) {
        const gp_Pnt2d& a = corners[i];
        const gp_Pnt2d& b = corners[(i + 1) % 4];
        const double len = a.Distance(b);
        // A side without length has no direction to build a line from. A window of no width keeps
        // its two upright sides; one shrunk to a point has no border at all, so only the inside
        // test can find anything.
        if (len <= 0.0) continue;
        border.push_back(
            new Geom2d_TrimmedCurve(new Geom2d_Line(a, gp_Dir2d(gp_Vec2d(a, b))), 0.0, len));
    }
    std::vector<AcDbObjectId> found;
    const double size = std::hypot(x1 - x0, y1 - y0);
    forEachShownEntity(database, [&](const AcDbObjectId& id, const AcDbEntity& entity) {
        // Long enough to run past both the near and the far corner: for a window from (0, 0) to
        // (3, 4) it is 5 + 5 + 1 + 0 = 11, before the base of a ray or construction line is added.
        double reach = reachFrom(AcGePoint3d(x1, y1, 0.0), size) + std::hypot(x0, y0);
        if (const AcDbXline* x = AcDbXline::cast(&entity))
            reach += std::hypot(x->basePoint().x, x->basePoint().y);
        if (const AcDbRay* r = AcDbRay::cast(&entity))
            reach += std::hypot(r->basePoint().x, r->basePoint().y);
        const std::vector<TopoDS_Edge> edges = entityEdges(entity, reach);
        if (edges.empty()) return;
        // The edges of a construction line or ray are only a stretch of it, so their box says
        // nothing about lying inside. Such entities can be found by crossing alone.
        const bool unbounded = AcDbXline::cast(&entity) || AcDbRay::cast(&entity);
        const Bnd_Box2d box = edgesBox2d(edges);
        if (!unbounded && !box.IsVoid()) {
            double bx0, by0, bx1, by1;
            box.Get(bx0, by0, bx1, by1);
            // An entity inside is added and left at once, so the border test below cannot add it a
            // second time.
            if (bx0 >= x0 && bx1 <= x1 && by0 >= y0 && by1 <= y1) {
                found.push_back(id);
                return;
            }
        }
        // From here on only a meeting with the border counts. An entity that surrounds the window
        // without touching it, such as a large circle, is not found.
        if (!crossing) return;
        for (const TopoDS_Edge& edge : edges) {
            Handle(Geom2d_TrimmedCurve) c = edgeCurve2d(edge);
            if (c.IsNull()) continue;
            for (const Handle(Geom2d_TrimmedCurve) & side : border) {
                Geom2dAPI_InterCurveCurve inter(c, side, kKernelPrecision);
                // Segments are counted besides points because an edge running along a side
                // overlaps it instead of crossing at a point. The first meeting ends the search,
                // so each id is added once however many sides are cut.
                if (inter.NbPoints() > 0 || inter.NbSegments() > 0) {
                    found.push_back(id);
                    return;
                }
            }
        }
    });
    return found;
}

std::vector<AcDbObjectId> entitiesForAll(AcDbDatabase& database) {
    std::vector<AcDbObjectId> found;
    for (const AcDbObjectId& id : database.impl().modelSpaceEntityIds()) {
        if (id.isErased()) continue;
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        // Tests the entity's own visibility and the frozen state of its layer directly, instead of
        // going through forEachShownEntity, so that a layer that is merely off does not drop its
        // entities.
        if (entity && entity->visibility() == AcDb::kVisible && !onFrozenLayer(*entity))
            found.push_back(id);
    }
    return found;
}

}  // namespace cadhost
