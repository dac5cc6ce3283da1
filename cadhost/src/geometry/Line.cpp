// AcDbLine: a segment between two points.
#include "dbentities.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"

// Holds a segment as its two end points, from which the box and the transform are worked out
// directly; every change first passes beginChange, and an error from it returns with both points
// untouched.
ACRX_DEFINE_MEMBERS(AcDbLine, AcDbCurve)

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const {
    assertReadEnabled();
    return m_start;
}

AcGePoint3d AcDbLine::endPoint() const {
    assertReadEnabled();
    return m_end;
}

// A start equal to the end is accepted here; curvePieces then gives no piece for such a line.
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_start = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_end = p;
    return Acad::eOk;
}

AcRxObject* AcDbLine::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbLine::copyFrom(const AcRxObject* other) {
    const AcDbLine* line = AcDbLine::cast(other);
    if (!line) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    line->assertReadEnabled();
    // The base assignment does not reach the end points, so they are copied separately below.
    AcDbEntity::operator=(*line);
    m_start = line->m_start;
    m_end = line->m_end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    extents.set(m_start, m_end);
    return Acad::eOk;
}

// An affine map keeps a line straight, so moving the ends is enough: doubling about the origin
// takes (1,0,0)-(3,0,0) to (2,0,0)-(6,0,0).
Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_start = xform.apply(m_start);
    m_end = xform.apply(m_end);
    return Acad::eOk;
}

// A line has no simpler parts, so the array is left as it came.
Acad::ErrorStatus AcDbLine::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
