// Both ends of a curve from one reading of its edges, for callers that need start and end
// together (REGION asks them of every selected curve).
#pragma once

#include "dbentities.h"

namespace cadhost {

// The curve's start and end, exactly what getStartPoint and getEndPoint give, with the edges
// made once for both. eOk when both ends exist; otherwise the first status of the two that is
// not eOk, and only the ends that exist are set.
Acad::ErrorStatus curveEnds(const AcDbCurve& curve, AcGePoint3d& start, AcGePoint3d& end);

}  // namespace cadhost
