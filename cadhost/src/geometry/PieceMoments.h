// First and second moments of the area that straight and circular pieces enclose, and their
// box in a turned frame: the area properties of regions bounded only by lines and arcs.
#pragma once

#include <vector>

#include "geometry/FlatPieces.h"

namespace cadhost {

// Integrals over the enclosed area of 1, X, Y, X^2, Y^2 and X Y, with X and Y taken from the
// point (ox, oy); counter-clockwise loops count positive.
struct AreaMoments {
    double area = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    void add(const AreaMoments& m, double sign);
};

// The moments of the closed loop of pieces from begin to end, by Green's theorem along each
// piece: exact for lines, Gauss-Legendre on eighth-turn stretches of arcs (to rounding).
AreaMoments piecesMoments(const std::vector<FlatPiece>& pieces, size_t begin, size_t end, double ox,
                          double oy);

// The smallest and largest of (x, y) . (ax, ay) over the pieces.
void piecesSpan(const std::vector<FlatPiece>& pieces, double ax, double ay, double& lo, double& hi);

}  // namespace cadhost
