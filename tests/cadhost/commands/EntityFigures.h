// An entity's defining numbers, for comparing the geometry an editing command leaves with
// coordinates worked out by hand, and the check that U takes the command back.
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

using Figures = std::vector<std::vector<double>>;

// On a new drawing made by the drawing script, runs the command script and expects every
// entity's figures afterwards (within tolerance) and, when said is not empty, that line on the
// transcript; when the command changed the drawing, U must bring back the figures before.
void expectEditThenUndo(const wchar_t* drawing, const wchar_t* command, const Figures& expected,
                        double tolerance, const wchar_t* said = L"");

}  // namespace commandtest
