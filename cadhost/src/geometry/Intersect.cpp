// Curve-against-curve intersections on XY: a straight line against lines and circular arcs in
// closed form, every other pair through Open CASCADE's 2-D intersector.
#include "geometry/Intersect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include <Bnd_Box2d.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dInt_GInter.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Curve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <Standard_Failure.hxx>

#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"
#include "geometry/FlatPieces.h"
#include "geometry/PieceCrossings.h"
#include "geometry/PieceIndex.h"
#include "geometry/PlaneNormal.h"
#include "geometry/Tolerances.h"
#include "os/FaultInjection.h"

namespace cadhost {

namespace {

bool isUnbounded(const AcDbEntity& e) {
    return AcDbXline::cast(&e) || AcDbRay::cast(&e);
}

AcGePoint3d basePointOf(const AcDbEntity& e) {
    if (const AcDbXline* x = AcDbXline::cast(&e)) return x->basePoint();
    if (const AcDbRay* r = AcDbRay::cast(&e)) return r->basePoint();
    return AcGePoint3d();
}

// How far construction lines must reach to pass every point where they could meet the other
// entity: beyond the box of the bounded curves seen from each base point, generously, and in
// proportion to the curves, whatever their size.
double reachFor(const AcDbEntity& a, const AcDbEntity& b, const FlatBox& box) {
    if (!isUnbounded(a) && !isUnbounded(b)) return 0.0;
    std::vector<AcGePoint3d> bases;
    for (const AcDbEntity* e : {&a, &b})
        if (isUnbounded(*e)) bases.push_back(basePointOf(*e));
    double reach = 0.0;
    if (!box.empty()) {
        const double diag = box.diagonal();
        for (const AcGePoint3d& p : bases)
            for (double x : {box.x0, box.x1})
                for (double y : {box.y0, box.y1})
                    reach = std::max(reach, std::hypot(x - p.x, y - p.y) + 2.0 * diag);
        reach *= 2.0;
        if (!(reach > 0.0)) reach = 1.0;  // a curve shrunk to the base point
    } else if (bases.size() == 2) {
        // Two construction lines: far enough for all but nearly parallel pairs.
        reach = 1e6 * (std::hypot(bases[0].x - bases[1].x, bases[0].y - bases[1].y) + 1.0);
    }
    return reach;
}

FlatBox flatBoxOf(const Bnd_Box2d& box) {
    FlatBox flat;
    if (box.IsVoid()) return flat;
    double x0, y0, x1, y1;
    box.Get(x0, y0, x1, y1);
    flat.add(x0, y0);
    flat.add(x1, y1);
    return flat;
}

// The reach for Open CASCADE's edges of the two entities.
double edgesReachFor(const AcDbEntity& a, const AcDbEntity& b) {
    if (!isUnbounded(a) && !isUnbounded(b)) return 0.0;
    Bnd_Box2d box;
    for (const AcDbEntity* e : {&a, &b})
        if (!isUnbounded(*e)) box.Add(edgesBox2d(entityEdges(*e, 0.0)));
    return reachFor(a, b, flatBoxOf(box));
}

// The tolerance of the intersections, from the size of the curves' extent (its diagonal), so
// that it is the same fraction of any drawing, however small.
double toleranceFor(const FlatBox& box) {
    const double size = box.diagonal();
    return kRelativeJoin * (size > 0.0 ? size : 1.0);
}

// The hits found so far, each edge's sorted along it, with copies of one point (a shared
// vertex) next to each other, so that a caller merging neighbours sees them as one. A grid of
// cells a copy's distance wide tells at once when a hit has no copy yet, which is most of them.
class HitPlacer {
public:
    HitPlacer(double tol, std::vector<AcGePoint3d>& found) : m_near(1e3 * tol), m_found(found) {}

    // Places one edge of a's hits at height z.
    void place(std::vector<PieceHit>& hits, double z) {
        std::stable_sort(hits.begin(), hits.end(),
                         [](const PieceHit& l, const PieceHit& r) { return l.param < r.param; });
        for (const PieceHit& h : hits) {
            const AcGePoint3d p(h.x, h.y, z);
            if (!mayHaveCopy(p)) {
                m_found.push_back(p);
                continue;
            }
            auto same = std::find_if(m_found.rbegin(), m_found.rend(), [&](const AcGePoint3d& q) {
                return std::hypot(q.x - p.x, q.y - p.y) <= m_near;
            });
            if (same == m_found.rend())
                m_found.push_back(p);
            else
                m_found.insert(same.base(), p);
        }
    }

private:
    // Whether a hit may have been placed within a copy's distance of p; marks p's cell. A few
    // hits are scanned: the grid is made once there are many.
    bool mayHaveCopy(const AcGePoint3d& p) {
        if (m_found.size() < kScanned) return true;
        if (!m_gridded) {
            m_gridded = true;
            for (const AcGePoint3d& q : m_found) mark(q);
        }
        return mark(p);
    }

    // Marks p's cell; whether a hit was placed in it or beside it before. True where the
    // cells cannot be counted (coordinates beyond them).
    bool mark(const AcGePoint3d& p) {
        const double cx = std::floor(p.x / m_near), cy = std::floor(p.y / m_near);
        if (!(std::fabs(cx) < 1e15 && std::fabs(cy) < 1e15)) return true;
        const auto ix = static_cast<std::int64_t>(cx), iy = static_cast<std::int64_t>(cy);
        bool seen = false;
        for (std::int64_t dx = -1; dx <= 1 && !seen; ++dx)
            for (std::int64_t dy = -1; dy <= 1 && !seen; ++dy)
                seen = m_cells.count({ix + dx, iy + dy}) != 0;
        m_cells.insert({ix, iy});
        return seen;
    }

    static constexpr size_t kScanned = 32;

    struct CellHash {
        size_t operator()(const std::pair<std::int64_t, std::int64_t>& c) const {
            return std::hash<std::int64_t>()(c.first * 1000003 + c.second);
        }
    };
    double m_near;
    std::vector<AcGePoint3d>& m_found;
    std::unordered_set<std::pair<std::int64_t, std::int64_t>, CellHash> m_cells;
    bool m_gridded = false;
};

}  // namespace

bool intersectStraight(const AcDbEntity& a, const AcDbEntity& b, std::vector<AcGePoint3d>& found) {
    if (!isStraightEntity(a) && !isStraightEntity(b)) return false;
    PieceIndexPtr indexA = pieceIndex(a, 0.0), indexB = pieceIndex(b, 0.0);
    if (!indexA || !indexB) return false;
    FlatBox bounded = indexA->bounds();
    bounded.add(indexB->bounds());
    const double reach = reachFor(a, b, bounded);
    if (reach > 0.0) {
        if (isUnbounded(a)) indexA = pieceIndex(a, reach);
        if (isUnbounded(b)) indexB = pieceIndex(b, reach);
    }
    FlatBox all = indexA->bounds();
    all.add(indexB->bounds());
    const double tol = toleranceFor(all);
    // Only a's pieces near b's box can meet one of b's (the box grown by twice tol, so that
    // rounding in the growing cannot drop a pair that the test of the two pieces' boxes keeps);
    // of b's pieces, those whose boxes meet a's piece's grown by tol, in b's order.
    std::vector<size_t> nearA, nearB;
    indexA->near(indexB->bounds(), 2.0 * tol, nearA);
    std::vector<PieceHit> hits;
    HitPlacer placer(tol, found);
    for (const size_t i : nearA) {
        const FlatPiece& pa = (*indexA->pieces())[i];
        hits.clear();
        indexB->near(indexA->box(i), tol, nearB);
        for (const size_t j : nearB) pieceHits(pa, (*indexB->pieces())[j], hits);
        placer.place(hits, pa.z);
    }
    return true;
}

Acad::ErrorStatus intersectEntities(const AcDbEntity& a, const AcDbEntity& b,
                                    AcGePoint3dArray& points) {
    try {
        std::vector<AcGePoint3d> found;
        if (!intersectStraight(a, b, found)) {
            const Acad::ErrorStatus es = intersectCurves(a, b, found);
            if (es != Acad::eOk) return es;
        }
        for (const AcGePoint3d& p : found) points.append(p);
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
}

Acad::ErrorStatus intersectCurves(const AcDbEntity& a, const AcDbEntity& b,
                                  std::vector<AcGePoint3d>& found) {
    const double reach = edgesReachFor(a, b);
    const std::vector<TopoDS_Edge> edgesA = entityEdges(a, reach);
    const std::vector<TopoDS_Edge> edgesB = entityEdges(b, reach);
    Bnd_Box2d box = edgesBox2d(edgesA);
    box.Add(edgesBox2d(edgesB));
    const double tol = toleranceFor(flatBoxOf(box));
    std::vector<Handle(Geom2d_TrimmedCurve)> curvesB;
    for (const TopoDS_Edge& e : edgesB) curvesB.push_back(edgeCurve2d(e));

    std::vector<PieceHit> hits;
    HitPlacer placer(tol, found);
    for (const TopoDS_Edge& edge : edgesA) {
        Handle(Geom2d_TrimmedCurve) ca = edgeCurve2d(edge);
        if (ca.IsNull()) continue;
        double first = 0.0, last = 0.0;
        const Handle(Geom_Curve) curve3d = edgeCurve3d(edge, first, last);
        const double z = curve3d.IsNull() ? 0.0 : curve3d->Value(first).Z();
        hits.clear();
        for (const Handle(Geom2d_TrimmedCurve) & cb : curvesB) {
            if (cb.IsNull()) continue;
            Geom2dAPI_InterCurveCurve inter(ca, cb, tol);
            const Geom2dInt_GInter& raw = inter.Intersector();
            if (!raw.IsDone()) return Acad::eGeneralModelingFailure;
            auto add = [&](const IntRes2d_IntersectionPoint& p) {
                hits.push_back({p.ParamOnFirst(), p.Value().X(), p.Value().Y()});
            };
            for (int i = 1; i <= raw.NbPoints(); ++i) add(raw.Point(i));
            for (int i = 1; i <= raw.NbSegments(); ++i) {
                const IntRes2d_IntersectionSegment& s = raw.Segment(i);
                if (s.HasFirstPoint()) add(s.FirstPoint());
                if (s.HasLastPoint()) add(s.LastPoint());
            }
        }
        placer.place(hits, z);
    }
    return Acad::eOk;
}

Acad::ErrorStatus intersectWithChecked(const AcDbEntity& self, const AcDbEntity* other,
                                       AcDb::Intersect type, const AcGePlane& plane,
                                       AcGePoint3dArray& points) {
    self.assertReadEnabled();
    if (injectFault(FaultKind::Intersect)) return Acad::eGeneralModelingFailure;
    if (!other) return Acad::eNullEntityPointer;
    if (type != AcDb::kOnBothOperands) return Acad::eNotApplicable;
    const AcGeVector3d n = plane.normal().normal();
    if (!normalIsZ(n)) return Acad::eNotApplicable;
    return intersectEntities(self, *other, points);
}

}  // namespace cadhost
