// A hatch's boundary as DXF gives it (loops of polyline, line, arc, ellipse and spline
// edges) made into a host hatch.
#pragma once

#include <string>
#include <vector>

#include "dbentities.h"

struct DL_HatchEdgeData;

namespace cadhost {

// One boundary edge as DXF gives it. dxflib's own edge record leaves the fields of other
// edge types uninitialised (flags included), so it is copied field by field into this one
// and never copied whole.
struct HatchEdge {
    int type = 0;  // 0 polyline, 1 line, 2 circular arc, 3 elliptical arc, 4 spline
    std::vector<std::vector<double>> vertices;  // polyline: x, y and an optional bulge
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;      // line
    double cx = 0, cy = 0, radius = 0;          // arcs: centre; circular: radius
    double mx = 0, my = 0, ratio = 1;           // elliptical: major axis end, axis ratio
    double angle1 = 0, angle2 = 0;              // arcs, radians; negated when clockwise
    bool ccw = true;
    int degree = 3;  // spline
    bool rational = false, periodic = false;
    std::vector<double> knots, weights;
    std::vector<std::vector<double>> controlPoints, fitPoints;
};

// The fields that dxflib fills for the edge's type.
HatchEdge hatchEdgeFrom(const DL_HatchEdgeData& data);

struct HatchLoopsData {
    bool mirrored = false;  // coordinates seen from -Z: x runs the other way
    bool solid = true;
    std::string pattern = "SOLID";
    int patternType = 1;  // 0 user-defined, 1 predefined, 2 custom
    std::vector<std::vector<HatchEdge>> loops;
};

// Fills hatch (new, empty): loops of lines and circular arcs become polyline loops with
// bulges, so the hatch keeps them as loops; any ellipse or spline edge makes the hatch's area
// from the exact curves instead. false when a loop does not close or there is no area.
bool buildHatch(const HatchLoopsData& data, AcDbHatch& hatch);

}  // namespace cadhost
