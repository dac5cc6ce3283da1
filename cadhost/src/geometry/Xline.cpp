// AcDbXline and AcDbRay: construction lines unbounded both ways and one way.
#include "dbentities.h"
#include "geometry/EntityCommon.h"

// Implements two unbounded curve entities, each held as a base point and a direction. Both setters
// and transformBy go through beginChange before touching a field, and the getters assert read
// access first. Directions that come in through setUnitDir or transformBy are normalised by shared
// helpers, which refuse one without length. The two classes repeat the same code side by side, so
// a change to one usually belongs in the other as well.
ACRX_DEFINE_MEMBERS(AcDbXline, AcDbCurve)
ACRX_DEFINE_MEMBERS(AcDbRay, AcDbCurve)

namespace {

// The direction as a unit vector; a zero vector is refused.
Acad::ErrorStatus unitOf(const AcGeVector3d& v, AcGeVector3d& unit) {
    // Written as a negated comparison so that a length that is not a number is refused too, which
    // length() <= 0.0 would let through.
    if (!(v.length() > 0.0)) return Acad::eInvalidInput;
    unit = v.normal();
    return Acad::eOk;
}

// Moves base and direction by the matrix; the direction stays a unit vector.
Acad::ErrorStatus transformed(const AcGeMatrix3d& m, AcGePoint3d& base, AcGeVector3d& dir) {
    AcGeVector3d d;
    // The new direction is worked out in a local before either reference is written. A matrix that
    // flattens the direction to zero length therefore returns an error with base and direction
    // both as they were, never one moved without the other.
    if (const Acad::ErrorStatus es = unitOf(m.apply(dir), d)) return es;
    base = m.apply(base);
    dir = d;
    return Acad::eOk;
}

}  // namespace

AcDbXline::AcDbXline() = default;
AcDbXline::~AcDbXline() = default;

AcGePoint3d AcDbXline::basePoint() const {
    assertReadEnabled();
    return m_base;
}

AcGeVector3d AcDbXline::unitDir() const {
    assertReadEnabled();
    return m_dir;
}

Acad::ErrorStatus AcDbXline::setBasePoint(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_base = p;
    return Acad::eOk;
}

// Any length is accepted: (3, 4, 0) is stored as (0.6, 0.8, 0). The vector is checked before
// beginChange, so a refused one never starts a change on the entity.
Acad::ErrorStatus AcDbXline::setUnitDir(const AcGeVector3d& v) {
    AcGeVector3d unit;
    if (const Acad::ErrorStatus es = unitOf(v, unit)) return es;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_dir = unit;
    return Acad::eOk;
}

AcRxObject* AcDbXline::clone() const {
    return cadhost::cloneOf(*this);
}

// The type is checked before beginChange, so a wrong or null source leaves this object alone. The
// base-class assignment carries over the common entity part, and the two fields of this class
// follow by hand; a field added to the class must be added here too.
Acad::ErrorStatus AcDbXline::copyFrom(const AcRxObject* other) {
    const AcDbXline* x = AcDbXline::cast(other);
    if (!x) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    x->assertReadEnabled();
    // Names the base-class operator explicitly, so only the entity part is assigned at this point.
    AcDbEntity::operator=(*x);
    m_base = x->m_base;
    m_dir = x->m_dir;
    return Acad::eOk;
}

// Unbounded: no box holds it.
Acad::ErrorStatus AcDbXline::getGeomExtents(AcDbExtents&) const {
    assertReadEnabled();
    return Acad::eInvalidInput;
}

// A failure can still come after beginChange has succeeded, when the matrix leaves the direction
// without length; the geometry is then unchanged.
Acad::ErrorStatus AcDbXline::transformBy(const AcGeMatrix3d& xform) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    return transformed(xform, m_base, m_dir);
}

// There are no simpler parts to break into, so the array is left untouched and the status says so.
Acad::ErrorStatus AcDbXline::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}

AcDbRay::AcDbRay() = default;
AcDbRay::~AcDbRay() = default;

AcGePoint3d AcDbRay::basePoint() const {
    assertReadEnabled();
    return m_base;
}

AcGeVector3d AcDbRay::unitDir() const {
    assertReadEnabled();
    return m_dir;
}

Acad::ErrorStatus AcDbRay::setBasePoint(const AcGePoint3d& p) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_base = p;
    return Acad::eOk;
}

// The sign of the vector matters here: a ray runs one way only, so the opposite vector gives the
// other half of the line.
Acad::ErrorStatus AcDbRay::setUnitDir(const AcGeVector3d& v) {
    AcGeVector3d unit;
    if (const Acad::ErrorStatus es = unitOf(v, unit)) return es;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_dir = unit;
    return Acad::eOk;
}

AcRxObject* AcDbRay::clone() const {
    return cadhost::cloneOf(*this);
}

// Same order as for the construction line: type check, beginChange, read check on the source, then
// the entity part and the fields.
Acad::ErrorStatus AcDbRay::copyFrom(const AcRxObject* other) {
    const AcDbRay* r = AcDbRay::cast(other);
    if (!r) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    r->assertReadEnabled();
    AcDbEntity::operator=(*r);
    m_base = r->m_base;
    m_dir = r->m_dir;
    return Acad::eOk;
}

// A ray runs on without end, so the box is not written and callers must check the status before
// using it.
Acad::ErrorStatus AcDbRay::getGeomExtents(AcDbExtents&) const {
    assertReadEnabled();
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbRay::transformBy(const AcGeMatrix3d& xform) {
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    return transformed(xform, m_base, m_dir);
}

Acad::ErrorStatus AcDbRay::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
