// Parallels of polylines at a distance, lines and arcs alike, through Open CASCADE.
#pragma once

#include <memory>
#include <vector>

#include "dbentities.h"

namespace cadhost {

// The parallels of the polyline at distance (above 0) on the side of the point (inside or
// outside a closed one, left or right of an open one where it passes nearest), appended to made
// as polylines: one per loop the offset leaves. eInvalidInput when the point lies on the
// polyline or the offset leaves nothing on that side; eAmbiguousInput for a polyline that
// crosses, touches or overlaps itself (an open one whose ends meet is offset as the closed
// loop it draws).
Acad::ErrorStatus offsetPolyline(const AcDbPolyline& source, double distance,
                                 const AcGePoint3d& sidePoint,
                                 std::vector<std::unique_ptr<AcDbEntity>>& made);

// How far the point lies from the polyline's segments in XY.
Acad::ErrorStatus distanceToPolyline(const AcDbPolyline& polyline, const AcGePoint3d& point,
                                     double& distance);

}  // namespace cadhost
