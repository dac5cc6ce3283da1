// CGAL's filtered exact predicates: interval arithmetic first, exact numbers only where the
// intervals cannot tell.
#include "geometry/ExactPredicates.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

namespace cadhost {

int orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    using Point = CGAL::Exact_predicates_inexact_constructions_kernel::Point_2;
    return static_cast<int>(CGAL::orientation(Point(ax, ay), Point(bx, by), Point(cx, cy)));
}

}  // namespace cadhost
