// AcDbSpline: a NURBS curve by degree, knots, control points and weights, or an
// interpolating curve through fit points with their end tangents and knot parametrisation.
#include "dbentities.h"
#include "geometry/CurveBuild.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/SplineFit.h"

// Keeps a spline as NURBS data (degree, knots, control points, weights) and, beside it, the fit
// points, tangents and parametrisation when there are any. The constructors hand their data to
// setNurbsData or setFitData, which try the curve in Open CASCADE first and store it only when one
// results. setNurbsData clears the fit data, while keepFitData adds fit data to a curve already
// stored, so it has to come second. Methods that change the spline ask beginChange before they
// touch a field, and a refusal leaves the spline as it was.
ACRX_DEFINE_MEMBERS(AcDbSpline, AcDbCurve)

AcDbSpline::AcDbSpline() = default;

AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic,
                       const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                       const AcGeDoubleArray& weights, double controlPtTol, double knotTol) {
    // The status cannot be returned from here: refused data leave the spline without control
    // points, which numControlPoints shows.
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol,
                 knotTol);
}

// The fit points' curve is a cubic through them (SplineFit); an interpolation that fails
// leaves an empty spline.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : AcDbSpline(fitPoints, AcGeVector3d(), AcGeVector3d(), AcGe::kChord, order - 1, fitTolerance) {
}

// An order is the degree plus one, so order 4 is passed on as degree 3.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, int order, double fitTolerance)
    : AcDbSpline(fitPoints, startTangent, endTangent, AcGe::kChord, order - 1, fitTolerance) {}

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, AcGe::KnotParameterization knotParam,
                       int degree, double fitTolerance) {
    setFitData(fitPoints, degree, fitTolerance, startTangent, endTangent, knotParam);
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

// Fit points alone decide this, as in getFitData, so emptying their array is enough to drop the
// fit data.
bool AcDbSpline::hasFitData() const {
    assertReadEnabled();
    return m_fitPoints.length() > 0;
}

bool AcDbSpline::isClosed() const {
    assertReadEnabled();
    // The stored flag comes first, then the base class's own test, so a spline whose flag is false
    // can still count as closed. getNurbsData hands out the bare flag.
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
    // Tolerances are not stored: setNurbsData uses the knot tolerance only while it tries the
    // curve, so both read back as zero.
    controlPtTol = 0.0;
    knotTol = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree,
                                         double& fitTolerance) const {
    assertReadEnabled();
    // Without fit data the caller's arguments stay untouched.
    if (m_fitPoints.isEmpty()) return Acad::eNotApplicable;
    fitPoints = m_fitPoints;
    degree = m_degree;
    fitTolerance = m_fitTolerance;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree,
                                         double& fitTolerance, Adesk::Boolean& tangentsExist,
                                         AcGeVector3d& startTangent, AcGeVector3d& endTangent,
                                         AcGe::KnotParameterization& knotParam) const {
    if (const Acad::ErrorStatus es = getFitData(fitPoints, degree, fitTolerance)) return es;
    // One tangent is enough for true, so the other may still be a zero vector, which means it was
    // not given.
    tangentsExist = m_startTangent.length() > 0.0 || m_endTangent.length() > 0.0;
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    knotParam = m_knotParam;
    return Acad::eOk;
}

// The interpolation is cubic whatever degree is asked: the fit method of such editors makes
// cubics only.
Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int,
                                         double fitTolerance, const AcGeVector3d& startTangent,
                                         const AcGeVector3d& endTangent,
                                         AcGe::KnotParameterization knotParam, bool closed) {
    cadhost::SplineFitData fit;
    fit.points = fitPoints;
    fit.startTangent = startTangent;
    // A closed curve closes smoothly by itself and splineFitCurve reads no end tangent for it, so
    // none is kept.
    fit.endTangent = closed ? AcGeVector3d() : endTangent;
    fit.knotParam = knotParam;
    fit.closed = closed;
    // The curve is made before beginChange, so points that cannot be interpolated change nothing:
    // fewer than two (three when closed), or neighbours that coincide.
    const Handle(Geom_BSplineCurve) curve = cadhost::splineFitCurve(fit);
    if (curve.IsNull()) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_degree = curve->Degree();
    m_rational = false;
    m_closed = closed;
    m_periodic = closed;
    m_controlPoints.setLogicalLength(0);
    m_knots.setLogicalLength(0);
    m_weights.setLogicalLength(0);
    for (int i = 1; i <= curve->NbPoles(); ++i)
        m_controlPoints.append(cadhost::fromPnt(curve->Pole(i)));
    // Open CASCADE holds each distinct knot once with a multiplicity, while m_knots repeats it.
    // Four fit points at parameters 0, 1, 2, 3 on an open curve give 0 0 0 0 1 2 3 3 3 3: ten
    // knots, for six control points plus degree 3 plus one.
    for (int i = 1; i <= curve->NbKnots(); ++i)
        for (int m = 0; m < curve->Multiplicity(i); ++m) m_knots.append(curve->Knot(i));
    // Stored as given, including a last point that repeats the first of a closed curve, which the
    // interpolation leaves out.
    m_fitPoints = fitPoints;
    m_fitTolerance = fitTolerance;
    // Only the direction is kept, since splineFitCurve sets the speed itself from chord length
    // over parameter range.
    m_startTangent = startTangent.normal();
    m_endTangent = fit.endTangent.normal();
    m_knotParam = knotParam;
    return Acad::eOk;
}

// Records fit data beside the present control points without interpolating again, so the caller
// must pass points that belong to this curve. Called before setNurbsData, its work would be
// cleared.
Acad::ErrorStatus AcDbSpline::keepFitData(const AcGePoint3dArray& fitPoints, double fitTolerance,
                                          const AcGeVector3d& startTangent,
                                          const AcGeVector3d& endTangent,
                                          AcGe::KnotParameterization knotParam) {
    if (fitPoints.length() < 2 || m_controlPoints.isEmpty()) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_fitPoints = fitPoints;
    m_fitTolerance = fitTolerance;
    m_startTangent = startTangent.normal();
    m_endTangent = endTangent.normal();
    m_knotParam = knotParam;
    return Acad::eOk;
}

// Data that make no curve are refused and change nothing. New NURBS data drop the fit data.
Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& controlPoints,
                                           const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double, double knotTol) {
    // Rational without any weights is stored as non-rational, and weights that come with rational
    // false are dropped, so m_rational and m_weights agree.
    const bool weighted = rational && weights.length() > 0;
    // This curve serves only as a test and is thrown away; the data are stored as they came.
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
    m_startTangent = m_endTangent = AcGeVector3d();
    m_knotParam = AcGe::kChord;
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
    // The base part is copied here and the spline's own fields one by one below, so a new field
    // needs its own line or copies lose it.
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
    m_startTangent = s->m_startTangent;
    m_endTangent = s->m_endTangent;
    m_knotParam = s->m_knotParam;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

// NURBS curves are affine invariant: moving the control points (and fit points) moves the
// curve exactly; the end tangents turn with it.
Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& xform) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    // Knots and weights stay as they are, because an affine map keeps the weighted averages that
    // make up the curve.
    for (int i = 0; i < m_controlPoints.length(); ++i)
        m_controlPoints[i] = xform.apply(m_controlPoints[i]);
    // The fit points move along without a new interpolation: an uneven stretch changes the ratios
    // of the chords, and fitting again could give another curve.
    for (int i = 0; i < m_fitPoints.length(); ++i) m_fitPoints[i] = xform.apply(m_fitPoints[i]);
    // A scaling changes the length, so the tangent is made a unit again: doubled, (1, 0, 0)
    // becomes (2, 0, 0) and is stored as (1, 0, 0).
    m_startTangent = xform.apply(m_startTangent).normal();
    m_endTangent = xform.apply(m_endTangent).normal();
    return Acad::eOk;
}

// A spline is not broken into simpler entities, and the caller's array is left untouched.
Acad::ErrorStatus AcDbSpline::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
