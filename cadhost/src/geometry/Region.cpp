// AcDbRegion: planar faces with holes; copying, moving, measuring and exploding them.

#include "dbentities.h"
#include "geometry/EntityArea.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/Intersect.h"
#include "geometry/OccConvert.h"
#include "geometry/RegionShape.h"
#include "geometry/ShapeTools.h"

// Wraps a planar shape, held through m_shape, as a database entity and leaves the geometry to
// shared helpers for area, length, edges and intersections. The constructor allocates an empty
// shape, so the methods dereference m_shape without testing the pointer. Copying and transforming
// build the new shape first, then ask beginChange, and assign last, so a failure on the way leaves
// the region unchanged.
ACRX_DEFINE_MEMBERS(AcDbRegion, AcDbEntity)

AcDbRegion::AcDbRegion() : m_shape(std::make_unique<cadhost::Shape2d>()) {}
AcDbRegion::~AcDbRegion() = default;

// Plain assignment, without the copiedShape step of copyFrom: whatever topology the assignment
// shares with the caller's shape stays shared.
void AcDbRegion::setShape(const cadhost::Shape2d& shape) {
    assertWriteEnabled();
    *m_shape = shape;
}

// A shape that exists but has no faces counts as null too.
bool AcDbRegion::isNull() const {
    assertReadEnabled();
    return m_shape->isNull() || cadhost::shapeFaces(*m_shape).empty();
}

Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
    assertReadEnabled();
    return cadhost::entityArea(*this, area);
}

Acad::ErrorStatus AcDbRegion::getPerimeter(double& perimeter) const {
    assertReadEnabled();
    perimeter = 0.0;
    // An empty region has perimeter 0 and succeeds, without asking entityLength.
    if (m_shape->isNull()) return Acad::eOk;
    return cadhost::entityLength(*this, perimeter);
}

AcRxObject* AcDbRegion::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbRegion::copyFrom(const AcRxObject* other) {
    const AcDbRegion* r = AcDbRegion::cast(other);
    if (!r) return Acad::eWrongObjectType;
    // Copying onto itself ends here, before any change is begun.
    if (r == this) return Acad::eOk;
    r->assertReadEnabled();
    // A copy that would share the original's topology is refused: the two would change
    // together.
    const cadhost::Built<cadhost::Shape2d> shape = cadhost::copiedShape(*r->m_shape);
    if (!shape.ok()) return Acad::eGeneralModelingFailure;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    AcDbEntity::operator=(*r);
    *m_shape = shape.value;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    // The boundary edges are enough, since a planar face never reaches beyond its outer boundary.
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

Acad::ErrorStatus AcDbRegion::transformBy(const AcGeMatrix3d& xform) {
    cadhost::Shape2d moved;
    // The result goes to a local, so a matrix that transformedShape refuses leaves m_shape alone.
    if (const Acad::ErrorStatus es = cadhost::transformedShape(*m_shape, xform, moved)) return es;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    *m_shape = moved;
    return Acad::eOk;
}

// The boundary curves of every face, holes included: lines, arcs, circles, ellipses (full or
// arcs) and splines.
Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    return cadhost::explodeEdges(cadhost::entityEdges(*this, 0.0), *this, entitySet);
}

// The two markers are unnamed and ignored, so they cannot narrow the intersection to a part of the
// region.
Acad::ErrorStatus AcDbRegion::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            const AcGePlane& projectionPlane,
                                            AcGePoint3dArray& points, Adesk::GsMarker,
                                            Adesk::GsMarker) const {
    return cadhost::intersectWithChecked(*this, other, type, projectionPlane, points);
}
