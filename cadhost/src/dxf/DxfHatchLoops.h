// A hatch's boundary as DXF gives it (loops of polyline, line, arc, ellipse and spline
// edges) made into a host hatch.
#pragma once

#include <string>
#include <vector>

#include <dxflib/dl_entities.h>

#include "dbentities.h"

namespace cadhost {

struct HatchLoopsData {
    bool mirrored = false;  // coordinates seen from -Z: x runs the other way
    bool solid = true;
    std::string pattern = "SOLID";
    int patternType = 1;  // 0 user-defined, 1 predefined, 2 custom
    std::vector<std::vector<DL_HatchEdgeData>> loops;
};

// Fills hatch (new, empty): loops of lines and circular arcs become polyline loops with
// bulges, so the hatch keeps them as loops; any ellipse or spline edge makes the hatch's area
// from the exact curves instead. false when a loop does not close or there is no area.
bool buildHatch(const HatchLoopsData& data, AcDbHatch& hatch);

}  // namespace cadhost
