// The area and perimeter of one entity, as AREA and LIST report them.
#pragma once

#include "dbentities.h"

namespace cadhost {

struct Measure {
    double area = 0.0;
    double perimeter = 0.0;  // the length, for an open curve
    bool closed = true;      // false for an open curve (its area is closed by the chord)
};

// Regions and hatches (net area, all edges), closed curves, and open curves other than
// lines; false for an entity that has no area.
bool measureEntity(const AcDbEntity& entity, Measure& measure);

}  // namespace cadhost
