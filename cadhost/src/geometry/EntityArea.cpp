// Areas and lengths of curves, regions and hatches: closed forms over their straight and circular
// pieces, Open CASCADE where other curves bound them. A curve is measured in its own plane,
// whichever way that plane faces.
#include "geometry/EntityArea.h"

#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <Standard_Failure.hxx>

#include "geometry/CurveLength.h"
#include "geometry/EntityEdges.h"
#include "geometry/FlatPieces.h"
#include "geometry/PieceArea.h"
#include "geometry/ShapeTools.h"

namespace cadhost {

namespace {

gp_Pnt edgeStart(const TopoDS_Edge& e) {
    BRepAdaptor_Curve c(e);
    return c.Value(e.Orientation() == TopAbs_REVERSED ? c.LastParameter() : c.FirstParameter());
}

// Twice the vector area that the edge sweeps about the point o, \int (p - o) x dp, by
// Gauss-Legendre quadrature on equal pieces (near machine precision for ellipses and splines of
// drawing size). For a plane curve it is normal to the plane, so its length is the area in that
// plane whatever the plane's normal. Taken about a point near the curve, the rounding gaps
// between one edge's end and the next edge's start weigh by the curve's size, not by its
// distance from the drawing's origin.
gp_Vec sweptArea2(const TopoDS_Edge& e, const gp_Pnt& o) {
    static const double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0,
                                     0.5384693101056831, 0.9061798459386640};
    static const double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                       0.4786286704993665, 0.2369268850561891};
    constexpr int kPieces = 64;
    BRepAdaptor_Curve c(e);
    const double f = c.FirstParameter(), l = c.LastParameter();
    const double h = (l - f) / kPieces;
    gp_Vec sum(0.0, 0.0, 0.0);
    for (int k = 0; k < kPieces; ++k) {
        const double mid = f + (k + 0.5) * h;
        for (int i = 0; i < 5; ++i) {
            gp_Pnt p;
            gp_Vec d;
            c.D1(mid + kNodes[i] * h / 2.0, p, d);
            sum += gp_Vec(o, p).Crossed(d) * (kWeights[i] * h / 2.0);
        }
    }
    return e.Orientation() == TopAbs_REVERSED ? -sum : sum;
}

// The integrated area of a curve with ellipses or splines.
Acad::ErrorStatus integratedCurveArea(const AcDbEntity& curve, double& area) {
    const std::vector<TopoDS_Edge> edges = entityEdges(curve, 0.0);
    gp_Vec twice(0.0, 0.0, 0.0);
    if (!edges.empty()) {
        const gp_Pnt s = edgeStart(edges.front());
        try {
            for (const TopoDS_Edge& edge : edges) twice += sweptArea2(edge, s);
        } catch (const Standard_Failure&) {
            return Acad::eGeneralModelingFailure;
        }
    }
    // The closing chord from end to start passes through s: it sweeps nothing about s.
    area = twice.Magnitude() / 2.0;
    return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus entityLength(const AcDbEntity& entity, double& length) {
    if (AcDbXline::cast(&entity) || AcDbRay::cast(&entity)) return Acad::eNotApplicable;
    // A line may climb: its length is taken in space, not seen from above.
    if (const AcDbLine* line = AcDbLine::cast(&entity)) {
        length = line->startPoint().distanceTo(line->endPoint());
        return Acad::eOk;
    }
    // Arcs, polylines and faces lie level, so their pieces have their true lengths.
    if (const FlatPieces pieces = measuredPieces(entity)) {
        length = piecesLength(*pieces);
        return Acad::eOk;
    }
    double sum = 0.0;
    for (const TopoDS_Edge& e : entityEdges(entity, 0.0)) {
        double piece = 0.0;
        if (!edgeLength(e, piece)) return Acad::eGeneralModelingFailure;
        sum += piece;
    }
    length = sum;
    return Acad::eOk;
}

Acad::ErrorStatus entityArea(const AcDbEntity& entity, double& area) {
    if (AcDbXline::cast(&entity) || AcDbRay::cast(&entity)) return Acad::eNotApplicable;
    if (const AcDbRegion* region = AcDbRegion::cast(&entity)) {
        area = shapeArea(region->shape());
        return Acad::eOk;
    }
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) {
        area = shapeArea(hatch->shape());
        return Acad::eOk;
    }
    if (const FlatPieces pieces = measuredPieces(entity)) {
        area = std::abs(piecesArea2(*pieces)) / 2.0;
        return Acad::eOk;
    }
    return integratedCurveArea(entity, area);
}

}  // namespace cadhost
