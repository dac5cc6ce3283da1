// AcDbPolyline: 2-D vertices with bulges at an elevation, open or closed.
#include "dbentities.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/PieceIndex.h"
#include "geometry/PlaneNormal.h"

// Stores a flat polyline as four arrays in step, one entry per vertex for point, bulge, start
// width and end width, plus an elevation and a closed flag. Edits that return a status check their
// arguments first, then ask beginChange, and write only after both, so a refused edit leaves the
// polyline as it was. Edits that alter the drawn path also drop m_index, the cached piece index
// from which getGeomExtents takes its box; width edits keep it. An entry added to or removed from
// one array must be added to or removed from all four.
ACRX_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve)

namespace {

// Grows the array by one, then shifts the tail up from the back so that no element is overwritten
// before it has moved. Inserting x at 1 in a, b, c goes through a, b, c, x and a, b, b, c to a, x,
// b, c. With index equal to the old length nothing shifts.
template <typename T>
void insertAt(AcArray<T>& array, int index, const T& value) {
    array.append(value);
    for (int i = array.length() - 1; i > index; --i) array[i] = array[i - 1];
    array[index] = value;
}

}  // namespace

AcDbPolyline::AcDbPolyline() = default;
AcDbPolyline::AcDbPolyline(unsigned int numVerts)
    : m_points(static_cast<int>(numVerts)),
      m_bulges(static_cast<int>(numVerts)),
      m_startWidths(static_cast<int>(numVerts)),
      m_endWidths(static_cast<int>(numVerts)) {}
AcDbPolyline::~AcDbPolyline() = default;

unsigned int AcDbPolyline::numVerts() const {
    assertReadEnabled();
    return static_cast<unsigned int>(m_points.length());
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point,
                                            double bulge, double startWidth, double endWidth) {
    // An index equal to the vertex count is allowed and appends.
    if (index > static_cast<unsigned int>(m_points.length())) return Acad::eInvalidIndex;
    // Written as a negated comparison so that NaN is caught along with negative widths. Either one
    // stands for a width not given and takes the constant width: among vertices all 2.0 wide, a
    // start width of -1 becomes 2.0. Where the widths vary there is no constant one, and 0 is
    // used.
    if (!(startWidth >= 0.0) || !(endWidth >= 0.0)) {
        double constant = 0.0;
        if (getConstantWidth(constant) != Acad::eOk) constant = 0.0;
        if (!(startWidth >= 0.0)) startWidth = constant;
        if (!(endWidth >= 0.0)) endWidth = constant;
    }
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    insertAt(m_points, static_cast<int>(index), point);
    insertAt(m_bulges, static_cast<int>(index), bulge);
    insertAt(m_startWidths, static_cast<int>(index), startWidth);
    insertAt(m_endWidths, static_cast<int>(index), endWidth);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
    if (index >= static_cast<unsigned int>(m_points.length())) return Acad::eInvalidIndex;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    // The last vertex leaves its constant width to the vertices added afterwards.
    double constant = 0.0;
    // This must be read before the removals below, while the vertex still has its widths. If its
    // start and end widths differ, m_constantWidth keeps its earlier value.
    if (m_points.length() == 1 && getConstantWidth(constant) == Acad::eOk)
        m_constantWidth = constant;
    m_points.removeAt(static_cast<int>(index));
    m_bulges.removeAt(static_cast<int>(index));
    m_startWidths.removeAt(static_cast<int>(index));
    m_endWidths.removeAt(static_cast<int>(index));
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

// The bulge belongs to the segment that starts at this vertex and is the tangent of a quarter of
// its sweep, positive counter-clockwise: 0 is straight, 1 a half circle. On an open polyline the
// last vertex's bulge is stored but bends nothing until the polyline is closed.
Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    if (index >= static_cast<unsigned int>(m_bulges.length())) return Acad::eInvalidIndex;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    m_bulges[static_cast<int>(index)] = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth,
                                            double& endWidth) const {
    assertReadEnabled();
    if (index >= static_cast<unsigned int>(m_points.length())) return Acad::eInvalidIndex;
    startWidth = m_startWidths[static_cast<int>(index)];
    endWidth = m_endWidths[static_cast<int>(index)];
    return Acad::eOk;
}

// Unlike addVertexAt, this refuses a negative or NaN width instead of replacing it.
// m_constantWidth stays as it is, since it is read as the width only while there are no vertices.
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth,
                                            double endWidth) {
    if (index >= static_cast<unsigned int>(m_points.length())) return Acad::eInvalidIndex;
    if (!(startWidth >= 0.0) || !(endWidth >= 0.0)) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_startWidths[static_cast<int>(index)] = startWidth;
    m_endWidths[static_cast<int>(index)] = endWidth;
    return Acad::eOk;
}

// The widths are compared exactly, without a tolerance, and each vertex's end width must match as
// well as its start width. On eInvalidInput the caller's width is left untouched.
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
    assertReadEnabled();
    if (m_points.isEmpty()) {
        width = m_constantWidth;
        return Acad::eOk;
    }
    const double first = m_startWidths[0];
    for (int i = 0; i < m_points.length(); ++i)
        if (m_startWidths[i] != first || m_endWidths[i] != first) return Acad::eInvalidInput;
    width = first;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
    if (!(width >= 0.0)) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    // Kept apart from the arrays so that a polyline without vertices remembers the width for those
    // added later.
    m_constantWidth = width;
    for (int i = 0; i < m_points.length(); ++i) m_startWidths[i] = m_endWidths[i] = width;
    return Acad::eOk;
}

bool AcDbPolyline::isClosed() const {
    assertReadEnabled();
    return m_closed;
}

void AcDbPolyline::setClosed(bool closed) {
    assertWriteEnabled();
    // Closing adds the segment from the last vertex back to the first, with the last vertex's
    // bulge, so an index built before no longer matches.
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

// Const because filling the cache is not an edit: it asks for no write access and makes no
// beginChange call. The index passed must describe the current geometry, as nothing here checks
// it. Ownership is shared, so a caller still holding an index keeps it alive after an edit drops
// it here.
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
    // The source's index is not taken over either; the copy starts without one.
    m_index.reset();
    p->assertReadEnabled();
    AcDbEntity::operator=(*p);
    m_points = p->m_points;
    m_bulges = p->m_bulges;
    m_startWidths = p->m_startWidths;
    m_endWidths = p->m_endWidths;
    m_constantWidth = p->m_constantWidth;
    m_closed = p->m_closed;
    m_elevation = p->m_elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    // A lone vertex has no segment and so no pieces to box; its extents are the point itself.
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
// each arc still bends the way its image does. Widths scale with the polyline.
Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
    double scale = 1.0;
    if (!cadhost::isSimilarity(xform, scale)) return Acad::eNotApplicable;
    // Dividing by the scale brings the image of +Z back to unit length, which normalIsZ expects.
    const AcGeVector3d n = xform.apply(AcGeVector3d(0.0, 0.0, 1.0)) * (1.0 / scale);
    if (!cadhost::normalIsZ(n)) return Acad::eNotApplicable;
    // The turning sense seen from +Z reverses when exactly one of the two tests holds. A mirror in
    // the X axis has a negative determinant and keeps Z up, so it flips; a half turn about the X
    // axis has a positive one but turns Z down, so it flips too. A mirror in the XY plane does
    // both, and the bulges stay.
    const bool flipped = (cadhost::linearDeterminant(xform) < 0.0) != (n.z < 0.0);
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_index.reset();
    // Collected in a local because every vertex must be transformed from the old m_elevation;
    // writing the member inside the loop would move later vertices twice.
    double elevation = m_elevation;
    for (int i = 0; i < m_points.length(); ++i) {
        const AcGePoint3d p = xform.apply(AcGePoint3d(m_points[i].x, m_points[i].y, m_elevation));
        m_points[i] = AcGePoint2d(p.x, p.y);
        elevation = p.z;
        if (flipped) m_bulges[i] = -m_bulges[i];
        m_startWidths[i] *= scale;
        m_endWidths[i] *= scale;
    }
    m_constantWidth *= scale;
    // With no vertex to carry the height, the point above the origin does.
    if (m_points.isEmpty()) elevation = xform.apply(AcGePoint3d(0.0, 0.0, m_elevation)).z;
    m_elevation = elevation;
    return Acad::eOk;
}

// Lines for straight segments, arcs for bulged ones; the widths are not carried over, as
// lines and arcs have none.
Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    return cadhost::explodeEdges(cadhost::entityEdges(*this, 0.0), *this, entitySet);
}
