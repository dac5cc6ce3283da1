// Ordering the scan line's cut points by Y.
#pragma once

#include "host/HostServices.h"

// Shell sort of the points' Y values, ascending. Only Y moves: every cut point lies on the
// vertical scan line, so X and Z stay in their slots.
void SortPointsByY(AcGePoint3dArray& points);
