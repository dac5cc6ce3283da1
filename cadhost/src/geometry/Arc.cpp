// AcDbArc: a circular arc counter-clockwise from its start angle to its end angle.
#include "dbentities.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/PlaneNormal.h"

ACRX_DEFINE_MEMBERS(AcDbArc, AcDbCurve)

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_center(center), m_radius(radius), m_start(startAngle), m_end(endAngle) {}
AcDbArc::~AcDbArc() = default;

AcGePoint3d AcDbArc::center() const {
    assertReadEnabled();
    return m_center;
}

double AcDbArc::radius() const {
    assertReadEnabled();
    return m_radius;
}

double AcDbArc::startAngle() const {
    assertReadEnabled();
    return m_start;
}

double AcDbArc::endAngle() const {
    assertReadEnabled();
    return m_end;
}

AcGeVector3d AcDbArc::normal() const {
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_center = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setRadius(double r) {
    if (!(r > 0.0)) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_radius = r;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double a) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_start = a;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double a) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_end = a;
    return Acad::eOk;
}

AcRxObject* AcDbArc::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbArc::copyFrom(const AcRxObject* other) {
    const AcDbArc* a = AcDbArc::cast(other);
    if (!a) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    a->assertReadEnabled();
    AcDbEntity::operator=(*a);
    m_center = a->m_center;
    m_radius = a->m_radius;
    m_start = a->m_start;
    m_end = a->m_end;
    m_normal = a->m_normal;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

// Similarities of the XY plane only (the arc keeps +Z as its normal); a reflection swaps the
// ends so that the arc still runs counter-clockwise.
Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
    double scale = 1.0;
    if (!cadhost::isSimilarity(xform, scale)) return Acad::eNotApplicable;
    const AcGeVector3d n = xform.apply(m_normal) * (1.0 / scale);
    if (!cadhost::normalIsZ(n)) return Acad::eNotApplicable;
    const bool flipped = (cadhost::linearDeterminant(xform) < 0.0) != (n.z < 0.0);
    const AcGePoint3d a =
        xform.apply(m_center + AcGeVector3d(std::cos(m_start), std::sin(m_start), 0) * m_radius);
    const AcGePoint3d b =
        xform.apply(m_center + AcGeVector3d(std::cos(m_end), std::sin(m_end), 0) * m_radius);
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_center = xform.apply(m_center);
    m_radius *= scale;
    const double angleA = std::atan2(a.y - m_center.y, a.x - m_center.x);
    const double angleB = std::atan2(b.y - m_center.y, b.x - m_center.x);
    m_start = flipped ? angleB : angleA;
    m_end = flipped ? angleA : angleB;
    m_normal = AcGeVector3d(0.0, 0.0, 1.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
