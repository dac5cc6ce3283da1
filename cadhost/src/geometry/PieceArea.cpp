// Shoelace sums about a point of the curve, with circular segments for arcs; lengths.
#include "geometry/PieceArea.h"

#include <cmath>

namespace cadhost {

double angleMinusSine(double theta) {
    if (std::abs(theta) >= 1.0) return theta - std::sin(theta);
    // theta^3 / 3! - theta^5 / 5! + ...: at |theta| < 1 the 21st power is below 1e-19.
    const double t2 = theta * theta;
    double term = theta * t2 / 6.0, sum = 0.0;
    for (int k = 1; k <= 10; ++k) {
        sum += term;
        term *= -t2 / ((2.0 * k + 2.0) * (2.0 * k + 3.0));
    }
    return sum;
}

double piecesLength(const std::vector<FlatPiece>& pieces) {
    double sum = 0.0;
    for (const FlatPiece& p : pieces)
        sum += p.circular ? p.radius * std::abs(p.sweep) : std::hypot(p.x1 - p.x0, p.y1 - p.y0);
    return sum;
}

double piecesArea2(const std::vector<FlatPiece>& pieces) {
    return piecesArea2(pieces, 0, pieces.size());
}

double piecesArea2(const std::vector<FlatPiece>& pieces, size_t begin, size_t end) {
    if (begin >= end) return 0.0;
    const double ox = pieces[begin].x0, oy = pieces[begin].y0;
    double twice = 0.0;
    for (size_t i = begin; i < end; ++i) {
        const FlatPiece& p = pieces[i];
        twice += (p.x0 - ox) * (p.y1 - oy) - (p.x1 - ox) * (p.y0 - oy);
        // The segment between the arc and its chord, r^2 (theta - sin theta) / 2, on the left of
        // the chord for a counter-clockwise sweep.
        if (p.circular) twice += p.radius * p.radius * angleMinusSine(p.sweep);
    }
    return twice;
}

}  // namespace cadhost
