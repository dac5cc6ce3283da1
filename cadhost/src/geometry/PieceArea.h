// The area that straight and circular pieces enclose and their length, in closed form.
#pragma once

#include <vector>

#include "geometry/FlatPieces.h"

namespace cadhost {

// Twice the signed area (positive counter-clockwise) that the pieces sweep about the start of
// the first one: the shoelace sum of their chords plus the circular segment between each arc
// and its chord. For pieces that form closed loops this is twice their enclosed area; for an
// open run it is closed by the chord from its end back to its start. Taken about a point of
// the curve, far from the origin no digits are lost to the coordinates' size.
double piecesArea2(const std::vector<FlatPiece>& pieces);
// The same for the pieces from begin to end.
double piecesArea2(const std::vector<FlatPiece>& pieces, size_t begin, size_t end);

// The sum of the pieces' lengths.
double piecesLength(const std::vector<FlatPiece>& pieces);

// theta - sin(theta) without the cancellation of small angles.
double angleMinusSine(double theta);

}  // namespace cadhost
