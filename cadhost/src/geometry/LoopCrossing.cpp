// Polygons that cross themselves, told by CGAL's exact simplicity test.
#include "geometry/LoopCrossing.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>

namespace cadhost {

bool polygonCrossesItself(const std::vector<std::pair<double, double>>& corners) {
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    if (corners.size() < 3) return false;
    std::vector<Kernel::Point_2> points;
    points.reserve(corners.size());
    for (const auto& [x, y] : corners) points.emplace_back(x, y);
    return !CGAL::is_simple_2(points.begin(), points.end(), Kernel());
}

}  // namespace cadhost
