// AcDbEllipse: a full ellipse or an elliptical arc by centre, axes and parameter range.
#include "dbentities.h"
#include "geometry/ConicAxes.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

// Keeps an ellipse or elliptical arc as a centre, a unit normal, a major half axis with its full
// length, a ratio and a parameter range. The minor half axis is not stored but derived from the
// normal, major axis and ratio, so these must stay consistent. set checks its input and then
// replaces all the values together; transformBy maps both half axes and works out a new set from
// the images.
ACRX_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve)

AcDbEllipse::AcDbEllipse() = default;
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                         const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle)
    : m_center(center),
      m_normal(unitNormal.normal()),
      m_major(majorAxis),
      m_ratio(radiusRatio),
      m_start(startAngle),
      m_end(endAngle) {}
AcDbEllipse::~AcDbEllipse() = default;

AcGePoint3d AcDbEllipse::center() const {
    assertReadEnabled();
    return m_center;
}

AcGeVector3d AcDbEllipse::normal() const {
    assertReadEnabled();
    return m_normal;
}

AcGeVector3d AcDbEllipse::majorAxis() const {
    assertReadEnabled();
    return m_major;
}

// The length is right only while the normal is a unit vector perpendicular to the major axis.
// Normal +Z, major (4,0,0) and ratio 0.5 give (0,2,0).
AcGeVector3d AcDbEllipse::minorAxis() const {
    assertReadEnabled();
    return m_normal.crossProduct(m_major) * m_ratio;
}

double AcDbEllipse::radiusRatio() const {
    assertReadEnabled();
    return m_ratio;
}

double AcDbEllipse::startAngle() const {
    assertReadEnabled();
    return m_start;
}

double AcDbEllipse::endAngle() const {
    assertReadEnabled();
    return m_end;
}

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio,
                                   double startAngle, double endAngle) {
    // The negated comparisons also refuse NaN. A ratio above 1 by no more than rounding passes
    // here and is cut to 1 when stored.
    if (!(unitNormal.length() > 0.0) || !(majorAxis.length() > 0.0) || !(radiusRatio > 0.0) ||
        radiusRatio > 1.0 + cadhost::kRelativeRounding)
        return Acad::eInvalidInput;
    // Both vectors are scaled to unit length first, so the limit applies to the cosine of the
    // angle between them, whatever the size of the ellipse.
    if (std::abs(unitNormal.normal().dotProduct(majorAxis.normal())) > cadhost::kPerpendicular)
        return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_center = center;
    m_normal = unitNormal.normal();
    m_major = majorAxis;
    m_ratio = std::min(radiusRatio, 1.0);
    m_start = startAngle;
    m_end = endAngle;
    return Acad::eOk;
}

AcRxObject* AcDbEllipse::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbEllipse::copyFrom(const AcRxObject* other) {
    const AcDbEllipse* e = AcDbEllipse::cast(other);
    if (!e) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    e->assertReadEnabled();
    // The base part is assigned first, then the fields of this class; a field added to the class
    // must be copied here too.
    AcDbEntity::operator=(*e);
    m_center = e->m_center;
    m_normal = e->m_normal;
    m_major = e->m_major;
    m_ratio = e->m_ratio;
    m_start = e->m_start;
    m_end = e->m_end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

// Any affine map takes an ellipse to an ellipse: the images u, v of the two half axes are
// conjugate half diameters, P(t) = c + u cos t + v sin t, whose axes lie at the parameter
// t0 with tan 2 t0 = 2 u.v / (u.u - v.v). The parameter range shifts by t0.
Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform) {
    const cadhost::ConicAxes axes = cadhost::conicAxes(
        xform.apply(m_major), xform.apply(m_normal.crossProduct(m_major) * m_ratio));
    const AcGeVector3d& major = axes.major;
    const AcGeVector3d& minor = axes.minor;
    const double shift = axes.shift;
    // Taken from the new axes because a shear or uneven scale need not keep the mapped normal
    // perpendicular to the plane. It also keeps the parameter running counter-clockwise about the
    // normal after a mirror.
    const AcGeVector3d normal = major.crossProduct(minor);
    // A map that flattens the ellipse to a line or a point is refused here, before anything is
    // changed.
    if (!(minor.length() > cadhost::kRelativeRounding * major.length()) || !(normal.length() > 0.0))
        return Acad::eNotApplicable;
    const bool full = m_end - m_start >= cadhost::kTwoPi - cadhost::kStoredFullTurn;
    // Stretching major (2,0,0), minor (0,1,0) by 4 along Y makes (0,4,0) the major axis with a
    // shift of pi/2, so an arc from pi/2 to pi now runs from 0 to pi/2. A full ellipse needs no
    // shift and gets a fresh 0 to 2 pi.
    double start = full ? 0.0 : m_start - shift, end = full ? cadhost::kTwoPi : m_end - shift;
    AcGeVector3d n = normal.normal();
    if (n.z < 0.0 && std::abs(n.z + 1.0) < cadhost::kNormalAlongZ) {
        // Keep +Z: the same points run counter-clockwise about it for the negated parameter.
        n = -n;
        // Negating swaps the ends, so that start stays below end: 0 to 1 becomes -1 to 0.
        if (!full) {
            const double s = start;
            start = -end;
            end = -s;
        }
    }
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_center = xform.apply(m_center);
    m_normal = n;
    m_major = major;
    // At most 1, since conicAxes returns the longer axis as major.
    m_ratio = minor.length() / major.length();
    m_start = start;
    m_end = end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
