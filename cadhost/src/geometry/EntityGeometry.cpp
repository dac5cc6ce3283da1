// The geometry members every entity has: by default no extents, no transformation and no
// pieces; intersections through the curves of both entities.
#include "dbentities.h"
#include "geometry/Intersect.h"

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            const AcGePlane& projectionPlane,
                                            AcGePoint3dArray& points, Adesk::GsMarker,
                                            Adesk::GsMarker) const {
    return cadhost::intersectWithChecked(*this, other, type, projectionPlane, points);
}
