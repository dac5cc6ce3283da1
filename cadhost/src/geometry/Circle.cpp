// AcDbCircle: a full circle about a centre in the plane of its normal.
#include "dbentities.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/Tolerances.h"

// Keeps a circle as a centre, a radius and a unit normal. Getters check read access before they
// return a field. Setters call beginChange before they write, with any check of the input ahead of
// it, so a refused call leaves the circle as it was. Extents are measured on the edges entityEdges
// makes, not worked out from the fields here.
ACRX_DEFINE_MEMBERS(AcDbCircle, AcDbCurve)

AcDbCircle::AcDbCircle() = default;
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius), m_normal(normal.normal()) {}
AcDbCircle::~AcDbCircle() = default;

AcGePoint3d AcDbCircle::center() const {
    assertReadEnabled();
    return m_center;
}

double AcDbCircle::radius() const {
    assertReadEnabled();
    return m_radius;
}

AcGeVector3d AcDbCircle::normal() const {
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_center = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double r) {
    // The negated comparison refuses NaN along with zero and negative radii.
    if (!(r > 0.0)) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_radius = r;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
    if (!(n.length() > 0.0)) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_normal = n.normal();
    return Acad::eOk;
}

AcRxObject* AcDbCircle::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbCircle::copyFrom(const AcRxObject* other) {
    const AcDbCircle* c = AcDbCircle::cast(other);
    if (!c) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    c->assertReadEnabled();
    // The base assignment covers what AcDbEntity holds; the fields of this class follow one by
    // one, so a new field needs its own line here.
    AcDbEntity::operator=(*c);
    m_center = c->m_center;
    m_radius = c->m_radius;
    m_normal = c->m_normal;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

// A circle stays a circle only under similarities; others are refused.
Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
    double scale = 1.0;
    if (!cadhost::isSimilarity(xform, scale)) return Acad::eNotApplicable;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_center = xform.apply(m_center);
    m_radius *= scale;
    // The mapped normal picks up the scale as well, so it is brought back to unit length.
    AcGeVector3d n = xform.apply(m_normal).normal();
    // A mirror through the XY plane turns +Z into -Z. A full circle has no start or end angle that
    // flipping the normal could disturb.
    if (std::abs(n.z + 1.0) < cadhost::kNormalExactlyZ)
        n = AcGeVector3d(0.0, 0.0, 1.0);  // the same circle
    m_normal = n;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
