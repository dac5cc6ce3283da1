// AcDbSpline: a NURBS curve by degree, knots, control points and weights, or an
// interpolating curve through fit points.
#include <GeomAPI_Interpolate.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include "dbentities.h"
#include "geometry/CurveBuild.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"

ACRX_DEFINE_MEMBERS(AcDbSpline, AcDbCurve)

AcDbSpline::AcDbSpline() = default;

AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic,
                       const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                       const AcGeDoubleArray& weights, double controlPtTol, double knotTol) {
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol,
                 knotTol);
}

// The fit points' curve is Open CASCADE's cubic interpolation; its NURBS data are kept beside
// the fit points. Fit points that end where they start make a smooth closed curve (a periodic
// interpolation, stored clamped). Fewer than two distinct points make an empty spline.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : m_fitPoints(fitPoints), m_fitTolerance(fitTolerance) {
    (void)order;  // the interpolation is cubic wherever the points allow
    int n = fitPoints.length();
    const bool closed = n > 3 && fitPoints[0].isEqualTo(fitPoints[n - 1], 1e-12);
    if (closed) --n;
    if (n < 2) return;
    try {
        Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, n);
        for (int i = 0; i < n; ++i) pts->SetValue(i + 1, cadhost::toPnt(fitPoints[i]));
        GeomAPI_Interpolate interpolate(pts, closed, 1e-9);
        interpolate.Perform();
        if (!interpolate.IsDone()) return;
        Handle(Geom_BSplineCurve) curve = interpolate.Curve();
        if (curve->IsPeriodic()) curve->SetNotPeriodic();
        m_degree = curve->Degree();
        m_rational = false;
        for (int i = 1; i <= curve->NbPoles(); ++i)
            m_controlPoints.append(cadhost::fromPnt(curve->Pole(i)));
        for (int i = 1; i <= curve->NbKnots(); ++i)
            for (int m = 0; m < curve->Multiplicity(i); ++m) m_knots.append(curve->Knot(i));
        m_closed = closed;
    } catch (const Standard_Failure&) {
        m_controlPoints.setLogicalLength(0);
        m_knots.setLogicalLength(0);
    }
}

AcDbSpline::~AcDbSpline() = default;

int AcDbSpline::degree() const {
    assertReadEnabled();
    return m_degree;
}

bool AcDbSpline::isRational() const {
    assertReadEnabled();
    return m_rational;
}

bool AcDbSpline::isPeriodic() const {
    assertReadEnabled();
    return m_periodic;
}

int AcDbSpline::numControlPoints() const {
    assertReadEnabled();
    return m_controlPoints.length();
}

int AcDbSpline::numFitPoints() const {
    assertReadEnabled();
    return m_fitPoints.length();
}

bool AcDbSpline::hasFitData() const {
    assertReadEnabled();
    return m_fitPoints.length() > 0;
}

bool AcDbSpline::isClosed() const {
    assertReadEnabled();
    return m_closed || AcDbCurve::isClosed();
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed,
                                           bool& periodic, AcGePoint3dArray& controlPoints,
                                           AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                           double& controlPtTol, double& knotTol) const {
    assertReadEnabled();
    degree = m_degree;
    rational = m_rational;
    closed = m_closed;
    periodic = m_periodic;
    controlPoints = m_controlPoints;
    knots = m_knots;
    weights = m_weights;
    controlPtTol = 0.0;
    knotTol = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree,
                                         double& fitTolerance) const {
    assertReadEnabled();
    if (m_fitPoints.isEmpty()) return Acad::eNotApplicable;
    fitPoints = m_fitPoints;
    degree = m_degree;
    fitTolerance = m_fitTolerance;
    return Acad::eOk;
}

// Data that make no curve are refused and change nothing. New NURBS data drop the fit data.
Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& controlPoints,
                                           const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double, double knotTol) {
    const bool weighted = rational && weights.length() > 0;
    if (cadhost::nurbsCurve(degree, weighted, controlPoints, knots, weights, knotTol).IsNull())
        return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_degree = degree;
    m_rational = weighted;
    m_closed = closed;
    m_periodic = periodic;
    m_controlPoints = controlPoints;
    m_knots = knots;
    m_weights = weighted ? weights : AcGeDoubleArray();
    m_fitPoints.setLogicalLength(0);
    m_fitTolerance = 0.0;
    return Acad::eOk;
}

AcRxObject* AcDbSpline::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbSpline::copyFrom(const AcRxObject* other) {
    const AcDbSpline* s = AcDbSpline::cast(other);
    if (!s) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    s->assertReadEnabled();
    AcDbEntity::operator=(*s);
    m_degree = s->m_degree;
    m_rational = s->m_rational;
    m_closed = s->m_closed;
    m_periodic = s->m_periodic;
    m_controlPoints = s->m_controlPoints;
    m_knots = s->m_knots;
    m_weights = s->m_weights;
    m_fitPoints = s->m_fitPoints;
    m_fitTolerance = s->m_fitTolerance;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

// NURBS curves are affine invariant: moving the control points (and fit points) moves the
// curve exactly.
Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& xform) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    for (int i = 0; i < m_controlPoints.length(); ++i)
        m_controlPoints[i] = xform.apply(m_controlPoints[i]);
    for (int i = 0; i < m_fitPoints.length(); ++i) m_fitPoints[i] = xform.apply(m_fitPoints[i]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
