// AcDbArc: a circular arc counter-clockwise from its start angle to its end angle.
#include "dbentities.h"
#include "geometry/CurveBuild.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/PlaneNormal.h"

// Stores a circular arc as centre, radius, unit normal and two angles in radians, measured in the
// frame planeFrame builds from centre and normal. Getters assert read access; setters call
// beginChange and return its error before touching a member. transformBy does not adjust the
// angles directly: it moves the end points and measures them again in the new frame.
ACRX_DEFINE_MEMBERS(AcDbArc, AcDbCurve)

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_center(center), m_radius(radius), m_start(startAngle), m_end(endAngle) {}
// A constructor cannot return an error, so a normal of zero length becomes +Z here, where
// setNormal refuses it.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                 double startAngle, double endAngle)
    : m_center(center),
      m_radius(radius),
      m_start(startAngle),
      m_end(endAngle),
      m_normal(normal.length() > 0.0 ? normal.normal() : AcGeVector3d(0.0, 0.0, 1.0)) {}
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
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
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

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) {
    if (!(n.length() > 0.0)) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_normal = n.normal();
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

// Similarities: the ends and the normal go with the arc, and the angles are taken anew in its
// new plane. A reflection swaps the ends so that the arc still runs counter-clockwise about
// its normal; an arc turned to face -Z faces +Z, its ends swapped, as it is seen from above.
Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
    double scale = 1.0;
    // Other transforms could turn the circle into an ellipse, which a single radius cannot hold.
    // scale comes back as the factor for the radius.
    if (!cadhost::isSimilarity(xform, scale)) return Acad::eNotApplicable;
    const gp_Ax2 frame = cadhost::planeFrame(m_center, m_normal);
    const auto at = [&](double angle) {
        const gp_XYZ d =
            frame.XDirection().XYZ() * std::cos(angle) + frame.YDirection().XYZ() * std::sin(angle);
        return xform.apply(m_center + AcGeVector3d(d.X(), d.Y(), d.Z()) * m_radius);
    };
    // The ends are taken now because the lambda reads m_center and m_radius, which change below.
    const AcGePoint3d a = at(m_start), b = at(m_end);
    AcGeVector3d n = xform.apply(m_normal).normal();
    // Mirroring x to -x takes a quarter arc from 0 to 90 degrees about +Z to one whose old end
    // sits at 90 and old start at 180, with the frame along X and Y. Only swapped ends keep it
    // counter-clockwise.
    bool swap = cadhost::linearDeterminant(xform) < 0.0;
    if (std::abs(n.z + 1.0) < cadhost::kNormalAlongZ) {
        n = AcGeVector3d(0.0, 0.0, 1.0);
        // Toggled, not set, as two reversals cancel: a mirror in the XY plane turns +Z to -Z with
        // a negative determinant, and the ends keep their order.
        swap = !swap;
    }
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_center = xform.apply(m_center);
    m_radius *= scale;
    m_normal = n;
    // Built only after centre and normal have their new values, since the angles must fit the
    // frame later calls will derive from them.
    const gp_Ax2 moved = cadhost::planeFrame(m_center, m_normal);
    const auto angleOf = [&](const AcGePoint3d& p) {
        const gp_XYZ d(p.x - m_center.x, p.y - m_center.y, p.z - m_center.z);
        // atan2 answers between -pi and pi, so an end at 270 degrees comes back as -90 and may be
        // less than the start.
        return std::atan2(d.Dot(moved.YDirection().XYZ()), d.Dot(moved.XDirection().XYZ()));
    };
    m_start = angleOf(swap ? b : a);
    m_end = angleOf(swap ? a : b);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}
