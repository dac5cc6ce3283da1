// Green's theorem along lines and arcs for the moments of the area they enclose, and the
// extremes of lines and arcs in a direction.
#include "geometry/PieceMoments.h"

#include <algorithm>
#include <cmath>

#include "geometry/Pi.h"

namespace cadhost {

namespace {

// Gauss-Legendre nodes and weights of order 8 on [-1, 1].
constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                              -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                              0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                0.2223810344533745, 0.1012285362903763};

// Adds w times the integrands at (x, y) moving by (dx, dy): with Green's theorem the area is
// the integral of x dy, the moments those of x^2/2 dy, -y^2/2 dx, x^3/3 dy, -y^3/3 dx and
// x^2 y/2 dy.
void addPoint(double x, double y, double dx, double dy, double w, AreaMoments& m) {
    m.area += w * (x * dy - y * dx) / 2.0;
    m.sx += w * x * x * dy / 2.0;
    m.sy -= w * y * y * dx / 2.0;
    m.sxx += w * x * x * x * dy / 3.0;
    m.syy -= w * y * y * y * dx / 3.0;
    m.sxy += w * x * x * y * dy / 2.0;
}

void lineMoments(const FlatPiece& p, double ox, double oy, AreaMoments& m) {
    const double x0 = p.x0 - ox, y0 = p.y0 - oy, dx = p.x1 - p.x0, dy = p.y1 - p.y0;
    // The integrands are cubics in the parameter: two nodes are exact.
    constexpr double kHalfSpread = 0.28867513459481288;  // 1 / (2 sqrt 3)
    for (double t : {0.5 - kHalfSpread, 0.5 + kHalfSpread})
        addPoint(x0 + t * dx, y0 + t * dy, dx, dy, 0.5, m);
}

void arcMoments(const FlatPiece& p, double ox, double oy, AreaMoments& m) {
    const int stretches = std::max(1, static_cast<int>(std::ceil(std::abs(p.sweep) / (kPi / 4))));
    const double h = p.sweep / stretches, cx = p.cx - ox, cy = p.cy - oy, r = p.radius;
    double cosNode[8], sinNode[8];
    for (int i = 0; i < 8; ++i) {
        cosNode[i] = std::cos(kNodes[i] * h / 2.0);
        sinNode[i] = std::sin(kNodes[i] * h / 2.0);
    }
    for (int k = 0; k < stretches; ++k) {
        const double mid = p.startAngle + (k + 0.5) * h;
        const double cm = std::cos(mid), sm = std::sin(mid);
        for (int i = 0; i < 8; ++i) {
            const double c = cm * cosNode[i] - sm * sinNode[i];
            const double s = sm * cosNode[i] + cm * sinNode[i];
            addPoint(cx + r * c, cy + r * s, -r * s, r * c, kWeights[i] * h / 2.0, m);
        }
    }
}

}  // namespace

void AreaMoments::add(const AreaMoments& m, double sign) {
    area += sign * m.area;
    sx += sign * m.sx;
    sy += sign * m.sy;
    sxx += sign * m.sxx;
    syy += sign * m.syy;
    sxy += sign * m.sxy;
}

AreaMoments piecesMoments(const std::vector<FlatPiece>& pieces, size_t begin, size_t end, double ox,
                          double oy) {
    AreaMoments m;
    for (size_t i = begin; i < end; ++i) {
        if (pieces[i].circular)
            arcMoments(pieces[i], ox, oy, m);
        else
            lineMoments(pieces[i], ox, oy, m);
    }
    return m;
}

void piecesSpan(const std::vector<FlatPiece>& pieces, double ax, double ay, double& lo,
                double& hi) {
    lo = HUGE_VAL, hi = -HUGE_VAL;
    auto take = [&](double x, double y) {
        const double d = x * ax + y * ay;
        lo = std::min(lo, d), hi = std::max(hi, d);
    };
    const double towards = std::atan2(ay, ax);
    for (const FlatPiece& p : pieces) {
        take(p.x0, p.y0);
        take(p.x1, p.y1);
        if (!p.circular) continue;
        // An arc reaches furthest at the angle of the direction and least half a turn on.
        const double first = std::min(p.startAngle, p.startAngle + p.sweep);
        const double last = std::max(p.startAngle, p.startAngle + p.sweep);
        for (double a : {towards, towards + kPi}) {
            const double k = std::ceil((first - a) / (2.0 * kPi));
            if (a + 2.0 * kPi * k <= last)
                take(p.cx + p.radius * std::cos(a), p.cy + p.radius * std::sin(a));
        }
    }
}

}  // namespace cadhost
