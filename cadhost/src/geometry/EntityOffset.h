// Parallels of curves at a distance: lines, arcs and circles in closed form, polylines (with
// their arcs) through Open CASCADE's planar wire offset.
#pragma once

#include <memory>
#include <vector>

#include "dbentities.h"

namespace cadhost {

// The curves at distance (above 0) from the source on the side of sidePoint, in XY (a circle's
// or arc's in its own plane, sidePoint carried into it along Z), as new entities owned by the
// caller with the source's layer and colour: one line, arc or circle,
// or one polyline per loop the offset leaves (an inner offset can split a polyline in
// several). eInvalidInput when the side cannot be told (the point lies on the curve) or the
// offset vanishes (an arc's radius used up, a polyline shrunk to nothing); eNotApplicable for
// an entity that is not a line, arc, circle or polyline; eAmbiguousInput for a polyline that
// crosses, touches or overlaps itself (an open one whose ends meet is offset as the closed loop
// it draws).
Acad::ErrorStatus offsetEntity(const AcDbEntity& source, double distance,
                               const AcGePoint3d& sidePoint,
                               std::vector<std::unique_ptr<AcDbEntity>>& made);

// Whether offsetEntity can make parallels of the entity: a line, arc, circle or polyline.
bool isOffsettable(const AcDbEntity& entity);

// How far point lies from the curve in XY, for an offset through the point: from the line
// through a line's ends, from an arc's or circle's whole circle (in its plane, as above), from
// a polyline's segments.
// eNotApplicable for other entities.
Acad::ErrorStatus offsetDistanceTo(const AcDbEntity& source, const AcGePoint3d& point,
                                   double& distance);

}  // namespace cadhost
