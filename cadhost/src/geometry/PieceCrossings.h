// Where a straight piece meets a straight or circular piece, in closed form.
#pragma once

#include <vector>

#include "geometry/FlatPieces.h"

namespace cadhost {

struct PieceHit {
    double param;  // along piece a from its start, growing the way a runs
    double x, y;
};

// Appends the points where pieces a and b meet (at least one of them straight): a crossing
// once, a touch at an end once, a tangent point once, and a collinear overlap by its two ends.
// Two straight pieces meet exactly as their ends give them, an end on the other at that end;
// a circular piece meets to the rounding of its numbers.
void pieceHits(const FlatPiece& a, const FlatPiece& b, std::vector<PieceHit>& hits);

}  // namespace cadhost
