// Welding of curve ends: held ends sorted by x, each counted as often as it is held.
#include "trace/EndWeld.h"

#include <algorithm>
#include <cmath>

namespace cadhost {
namespace {

// Ends closer than this many last digits of their coordinates are one point, as the general
// tracing path welds them.
constexpr double kWeldDigits = 16.0;

double weldDistance(const PlanePoint& p, double curveMagnitude) {
    const double magnitude = std::max({std::fabs(p.x), std::fabs(p.y), curveMagnitude});
    if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return 0.0;
    return kWeldDigits * std::ldexp(1.0, std::ilogb(magnitude) - 52);
}

}  // namespace

PlanePoint EndWeld::hold(const PlanePoint& p, double magnitude) {
    const double weld = weldDistance(p, magnitude);
    auto nearest = m_byX.end();
    double best = weld;
    for (auto it = m_byX.lower_bound(p.x - weld); it != m_byX.end() && it->first <= p.x + weld;
         ++it) {
        const double d = std::hypot(it->second.point.x - p.x, it->second.point.y - p.y);
        if (d <= best) {
            best = d;
            nearest = it;
        }
    }
    if (nearest != m_byX.end()) {
        ++nearest->second.count;
        return nearest->second.point;
    }
    m_byX.emplace(p.x, Held{p, 1});
    return p;
}

void EndWeld::release(const PlanePoint& p) {
    auto range = m_byX.equal_range(p.x);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.point.y != p.y) continue;
        if (--it->second.count == 0) m_byX.erase(it);
        return;
    }
}

}  // namespace cadhost
