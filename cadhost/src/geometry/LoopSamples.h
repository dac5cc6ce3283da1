// Points sampled along a loop of curve pieces and the signed area of the polygon through them:
// good for the loop's direction and rough size, not for measuring its area.
#pragma once

#include <vector>

#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

namespace cadhost {

inline void appendSample(const gp_Pnt& p, std::vector<gp_Pnt>& points) {
    points.push_back(p);
}

inline void appendSample(const gp_Pnt& p, std::vector<gp_Pnt2d>& points) {
    points.emplace_back(p.X(), p.Y());
}

// Appends `count` points of the curve, evenly spaced in parameter from first to last (from
// last to first when reversed); the far end is left to the piece that follows in the loop.
template <class Curve, class Point>
void appendLoopSamples(const Curve& curve, double first, double last, bool reversed, int count,
                       std::vector<Point>& points) {
    for (int i = 0; i < count; ++i) {
        const double step = (last - first) * i / count;
        appendSample(curve.Value(reversed ? last - step : first + step), points);
    }
}

// Points a curved piece takes, enough to tell which way a loop of pieces runs.
constexpr int kLoopSamples = 32;

// The same with kLoopSamples points.
template <class Curve, class Point>
void appendLoopSamples(const Curve& curve, double first, double last, bool reversed,
                       std::vector<Point>& points) {
    appendLoopSamples(curve, first, last, reversed, kLoopSamples, points);
}

// Twice the signed area seen from +Z of the closed polygon through the points: positive when
// they run counter-clockwise.
template <class Point>
double polygonSignedArea2(const std::vector<Point>& points) {
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        sum += a.X() * b.Y() - b.X() * a.Y();
    }
    return sum;
}

}  // namespace cadhost
