// Where a point lies against an entity's closed boundary, by the parity of a ray's crossings.
// The ray is one half of a line through the point across the whole region: a closed boundary
// crosses the whole line an even number of times. A line that meets a vertex (reported once
// for each edge that ends there), runs along an edge or touches a curve gives crossings that
// cannot be counted, close pairs or an odd total; the line is then turned to another
// direction, until one crosses the boundary cleanly.
#include <algorithm>
#include <cmath>
#include <vector>

#include "divide/RegionInfo.h"

namespace {

// Directions of the lines in turn, as angles: horizontal first (the ray to the right), then
// slants that no drawing's round coordinates line up with.
constexpr double kRayAngles[] = {0.0,
                                 0.6154797086703873,
                                 2.0344439357957027,
                                 1.2309594173407747,
                                 2.7027096476530890,
                                 0.3090169943749474};

}  // namespace

PointPlace CRegionInfo::classifyPoint(const AcDbEntity* entity, const AcGePoint3d& point) const {
    if (!entity) return PointPlace::Outside;
    const double tolerance = tolerances().samePoint;
    // Far enough that the line leaves the region's extents, from wherever the point is.
    const double dx =
        std::max(std::fabs(point.x - extentsMin.x), std::fabs(point.x - extentsMax.x));
    const double dy =
        std::max(std::fabs(point.y - extentsMin.y), std::fabs(point.y - extentsMax.y));
    const double reach = 2.0 * std::hypot(dx, dy) + 4.0 * tolerance;
    if (!std::isfinite(reach)) return PointPlace::Unknown;

    std::vector<double> along;  // signed distances of the crossings from the point
    for (const double angle : kRayAngles) {
        const double ux = std::cos(angle), uy = std::sin(angle);
        AcGePoint3dArray crossings(0, 8);
        AcDbLine* line = new AcDbLine(AcGePoint3d(point.x - reach * ux, point.y - reach * uy, 0.0),
                                      AcGePoint3d(point.x + reach * ux, point.y + reach * uy, 0.0));
        const Acad::ErrorStatus es = entity->intersectWith(line, AcDb::kOnBothOperands,
                                                           AcGePlane::kXYPlane, crossings, 0, 0);
        delete line;
        if (es != Acad::eOk) return PointPlace::Unknown;

        along.clear();
        for (int i = 0; i < crossings.length(); ++i)
            along.push_back((crossings[i].x - point.x) * ux + (crossings[i].y - point.y) * uy);
        std::sort(along.begin(), along.end());
        int ahead = 0;
        bool clean = along.size() % 2 == 0;
        for (size_t i = 0; i < along.size(); ++i) {
            // A crossing at the point itself: no direction can tell a side.
            if (std::fabs(along[i]) < tolerance) return PointPlace::OnBoundary;
            if (along[i] > 0.0) ++ahead;
            if (i > 0 && along[i] - along[i - 1] < tolerance) clean = false;
        }
        if (clean) return ahead % 2 == 1 ? PointPlace::Inside : PointPlace::Outside;
    }
    return PointPlace::Unknown;
}

bool CRegionInfo::isInside(const AcDbEntity* entity, const AcGePoint3d& point) const {
    return classifyPoint(entity, point) == PointPlace::Inside;
}
