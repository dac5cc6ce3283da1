// An entity's defining numbers, for comparing the geometry an editing command leaves with
// coordinates worked out by hand.
#pragma once

#include <string>
#include <vector>

#include "arx.h"

namespace commandtest {

// Line: start x, y, end x, y. Circle: centre x, y, radius. Arc: centre x, y, radius, start
// point x, y, end point x, y. Polyline: x, y, bulge for each vertex, then 1 when closed.
// Empty for anything else or an entity that cannot be opened.
std::vector<double> figures(AcDbObjectId id);

// The figures of every live model-space entity, in order.
std::vector<std::vector<double>> figuresOfAll(AcDbDatabase& database);

// Empty when the two lists agree within tolerance, otherwise a description of the first
// difference.
std::string compareFigures(const std::vector<std::vector<double>>& actual,
                           const std::vector<std::vector<double>>& expected, double tolerance);

}  // namespace commandtest
