// Which way a loop of curve pieces runs, from points sampled along it: the sign of the
// polygon through them, good for orientation, not for measuring the area.
#pragma once

#include <vector>

#include <gp_Pnt.hxx>

namespace cadhost {

// Appends 32 points of the curve, evenly spaced in parameter from first to last (from last to
// first when reversed); the far end is left to the piece that follows in the loop.
template <class Curve>
void appendLoopSamples(const Curve& curve, double first, double last, bool reversed,
                       std::vector<gp_Pnt>& points) {
    constexpr int kSamples = 32;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        points.push_back(
            curve.Value(reversed ? last - t * (last - first) : first + t * (last - first)));
    }
}

// Twice the signed area seen from +Z of the closed polygon through the points: positive when
// they run counter-clockwise.
inline double polygonSignedArea2(const std::vector<gp_Pnt>& points) {
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const gp_Pnt& a = points[i];
        const gp_Pnt& b = points[(i + 1) % points.size()];
        sum += a.X() * b.Y() - b.X() * a.Y();
    }
    return sum;
}

}  // namespace cadhost
