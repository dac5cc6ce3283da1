// Whether a closed polygon crosses or touches itself.
#pragma once

#include <utility>
#include <vector>

namespace cadhost {

// Whether the closed polygon through the corners (x, y) is not simple: two of its sides
// cross, overlap or touch anywhere but at the corner one shares with the next. Decided with
// exact predicates on the corners as given, so that sides however short are told from
// crossings. Free of the modelling kernel's headers, whose Handle macro CGAL's clash with.
bool polygonCrossesItself(const std::vector<std::pair<double, double>>& corners);

}  // namespace cadhost
