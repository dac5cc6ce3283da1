// The one area of an entity that AREA, LIST, getArea and getAreaProp report, and its length.
#pragma once

#include "dbentities.h"

namespace cadhost {

// A region's or hatch's net area (holes taken off); a curve's area inside it closed by the
// chord from its end back to its start (nothing to close for a closed curve), a curve that
// crosses itself counting its loops with their signs, measured in the curve's own plane. In
// closed form for lines and circular arcs, by quadrature where ellipses, splines or curves in
// other planes take part. eNotApplicable for
// construction lines and rays; eGeneralModelingFailure when the integration fails.
Acad::ErrorStatus entityArea(const AcDbEntity& entity, double& area);

// A curve's length, or a region's or hatch's perimeter (every loop): in closed form for lines
// and circular arcs, by adaptive integration for other curves (edgeLength). eNotApplicable for
// construction lines and rays; eGeneralModelingFailure when the kernel fails.
Acad::ErrorStatus entityLength(const AcDbEntity& entity, double& length);

}  // namespace cadhost
