// The region division's tolerances from the region's measures.
#include "divide/Tolerances.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Units in the last place that a coordinate the host works out may be off by: the crossing of
// two pieces, an arc's end, a point of a turned copy.
constexpr double kCoordinateRounding = 16 * DBL_EPSILON;
// The same for a traced area: every vertex of its boundary is off by a coordinate's rounding,
// and its area sums a term for each, about a point of the boundary.
constexpr double kAreaRounding = 16 * DBL_EPSILON;
// How closely the host's polyline follows a spline it is made from, as a share of the
// region's size (its default precision of ten digits).
constexpr double kSplineFit = 1e-10;
// Sums within this share of the area leave each printed half within a search tolerance no
// drawing asks finer than.
constexpr double kSumShare = 1e-9;

}  // namespace

DivideTolerances TolerancesOf(const RegionMeasures& region, double eps) {
    const double width = region.extentsMax.x - region.extentsMin.x;
    const double height = region.extentsMax.y - region.extentsMin.y;
    const double size = std::max(width, height);
    const double farthest =
        std::max({std::fabs(region.extentsMin.x), std::fabs(region.extentsMin.y),
                  std::fabs(region.extentsMax.x), std::fabs(region.extentsMax.y)});
    const double magnitude = std::max(farthest, size);
    const double area = std::fabs(region.area);
    // The traced boundaries: the region's, and the scan line across it both ways.
    const double length = std::fabs(region.perimeter) + 2.0 * height;

    DivideTolerances t{};
    t.samePoint = kCoordinateRounding * magnitude;
    t.areaRounding = kAreaRounding * (magnitude * length + area);
    if (!std::isfinite(t.samePoint) || !(t.samePoint > 0.0)) t.samePoint = DBL_MIN;
    if (!std::isfinite(t.areaRounding)) t.areaRounding = 0.0;
    t.sumLimit = std::max(std::min(kSumShare * area, std::max(eps, 0.0)), t.areaRounding);
    // One unit in the last place of X moves the left area by the chord there, at most the
    // region's height.
    t.reachable = 2.0 * t.areaRounding + 2.0 * DBL_EPSILON * magnitude * height;
    t.rebuiltLimit =
        kSplineFit * std::hypot(width, height) * std::fabs(region.perimeter) + t.sumLimit;
    return t;
}
