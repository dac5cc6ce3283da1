// AcDbPolyline: 2-D vertices with bulges at an elevation, open or closed.
#include "dbentities.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/PieceIndex.h"

ACRX_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve)

AcDbPolyline::AcDbPolyline() = default;
AcDbPolyline::AcDbPolyline(unsigned int numVerts)
    : m_points(static_cast<int>(numVerts)), m_bulges(static_cast<int>(numVerts)) {}
AcDbPolyline::~AcDbPolyline() = default;

unsigned int AcDbPolyline::numVerts() const {
    assertReadEnabled();
    return static_cast<unsigned int>(m_points.length());
}

// Widths are accepted and not kept: every segment is drawn and measured as a centre line.
Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point,
                                            double bulge, double, double) {
    if (index > static_cast<unsigned int>(m_points.length())) return Acad::eInvalidIndex;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    m_points.append(point);
    m_bulges.append(bulge);
    for (int i = m_points.length() - 1; i > static_cast<int>(index); --i) {
        m_points[i] = m_points[i - 1];
        m_bulges[i] = m_bulges[i - 1];
    }
    m_points[static_cast<int>(index)] = point;
    m_bulges[static_cast<int>(index)] = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
    if (index >= static_cast<unsigned int>(m_points.length())) return Acad::eInvalidIndex;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    m_points.removeAt(static_cast<int>(index));
    m_bulges.removeAt(static_cast<int>(index));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
    assertReadEnabled();
    if (index >= static_cast<unsigned int>(m_points.length())) return Acad::eInvalidIndex;
    point = m_points[static_cast<int>(index)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    assertReadEnabled();
    if (index >= static_cast<unsigned int>(m_bulges.length())) return Acad::eInvalidIndex;
    bulge = m_bulges[static_cast<int>(index)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    if (index >= static_cast<unsigned int>(m_bulges.length())) return Acad::eInvalidIndex;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    m_bulges[static_cast<int>(index)] = bulge;
    return Acad::eOk;
}

bool AcDbPolyline::isClosed() const {
    assertReadEnabled();
    return m_closed;
}

void AcDbPolyline::setClosed(bool closed) {
    assertWriteEnabled();
    m_index.reset();
    m_closed = closed;
}

double AcDbPolyline::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

void AcDbPolyline::setElevation(double elevation) {
    assertWriteEnabled();
    m_index.reset();
    m_elevation = elevation;
}

void AcDbPolyline::setPieceIndexCache(std::shared_ptr<const cadhost::PieceIndex> index) const {
    m_index = std::move(index);
}

AcRxObject* AcDbPolyline::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbPolyline::copyFrom(const AcRxObject* other) {
    const AcDbPolyline* p = AcDbPolyline::cast(other);
    if (!p) return Acad::eWrongObjectType;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    p->assertReadEnabled();
    AcDbEntity::operator=(*p);
    m_points = p->m_points;
    m_bulges = p->m_bulges;
    m_closed = p->m_closed;
    m_elevation = p->m_elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    if (m_points.length() == 1) {
        const AcGePoint3d p(m_points[0].x, m_points[0].y, m_elevation);
        extents.set(p, p);
        return Acad::eOk;
    }
    // The box of the segments' pieces, kept with the polyline: the vertices and the arcs'
    // extreme points in closed form.
    if (const cadhost::PieceIndexPtr index = cadhost::pieceIndex(*this, 0.0)) {
        const cadhost::FlatBox& box = index->bounds();
        if (!box.empty()) {
            extents.set(AcGePoint3d(box.x0, box.y0, m_elevation),
                        AcGePoint3d(box.x1, box.y1, m_elevation));
            return Acad::eOk;
        }
    }
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

// Similarities that keep the polyline horizontal; a reflection negates the bulges so that
// each arc still bends the way its image does.
Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
    double scale = 1.0;
    if (!cadhost::isSimilarity(xform, scale)) return Acad::eNotApplicable;
    const AcGeVector3d n = xform.apply(AcGeVector3d(0.0, 0.0, 1.0)) * (1.0 / scale);
    if (std::abs(std::abs(n.z) - 1.0) > 1e-9) return Acad::eNotApplicable;
    const bool flipped = (cadhost::linearDeterminant(xform) < 0.0) != (n.z < 0.0);
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    double elevation = m_elevation;
    for (int i = 0; i < m_points.length(); ++i) {
        const AcGePoint3d p = xform.apply(AcGePoint3d(m_points[i].x, m_points[i].y, m_elevation));
        m_points[i] = AcGePoint2d(p.x, p.y);
        elevation = p.z;
        if (flipped) m_bulges[i] = -m_bulges[i];
    }
    if (m_points.isEmpty()) elevation = xform.apply(AcGePoint3d(0.0, 0.0, m_elevation)).z;
    m_elevation = elevation;
    return Acad::eOk;
}

// Lines for straight segments, arcs for bulged ones.
Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    return cadhost::explodeEdges(cadhost::entityEdges(*this, 0.0), *this, entitySet);
}
