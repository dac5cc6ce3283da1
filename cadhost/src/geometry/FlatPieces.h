// The curves of an entity seen from above (on the world XY plane) as straight and circular
// pieces, for the closed forms of intersections and areas that need no Open CASCADE curve.
#pragma once

#include <memory>
#include <vector>

#include "dbentities.h"
#include "geometry/Shape2d.h"

namespace cadhost {

// One straight or circular piece, running from start to end.
struct FlatPiece {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // start and end
    double z = 0.0;                                 // height of the piece
    bool circular = false;
    // Circular pieces: centre, radius, the angle of the start about the centre and the signed
    // sweep (positive counter-clockwise, 2 pi for a full circle).
    double cx = 0.0, cy = 0.0, radius = 0.0, startAngle = 0.0, sweep = 0.0;
};

// A shape's loops as pieces, when they are all straight or circular (flat): each loop's pieces
// from begin to end in pieces, and whether it is an outer loop or a hole.
struct ShapePieces {
    struct Loop {
        size_t begin = 0, end = 0;
        bool outer = true;
    };
    bool flat = true;
    std::vector<FlatPiece> pieces;
    std::vector<Loop> loops;
};

// The XY box of pieces.
struct FlatBox {
    double x0 = 0.0, y0 = 0.0, x1 = -1.0, y1 = -1.0;  // empty while x1 < x0
    bool empty() const { return x1 < x0; }
    void add(double x, double y);
    void add(const FlatBox& other);
    double diagonal() const;
};

FlatBox pieceBox(const FlatPiece& piece);

using FlatPieces = std::shared_ptr<const std::vector<FlatPiece>>;

// The entity's curves as pieces, in the order and direction that entityEdges gives its edges
// (with unboundedReach for construction lines and rays); a region's or hatch's are worked out
// once per shape. Null when a curve is neither straight nor a circle about a vertical axis
// (ellipses, splines, tilted arcs), or an arc so flat that a closed form would lose digits to
// its radius.
FlatPieces flatPieces(const AcDbEntity& entity, double unboundedReach);
FlatPieces flatPieces(const Shape2d& shape);
// The same for areas and lengths, where a polyline's flat arcs are kept too: their ends are
// the polyline's own vertices, so only the tiny segment between arc and chord rests on the
// far centre.
FlatPieces measuredPieces(const AcDbEntity& entity);

// The shape's loops as pieces, worked out once per shape; flat is false for other curves.
Shape2d::Pieces shapePieces(const Shape2d& shape);

// Whether the entity is one straight line: AcDbLine, AcDbXline or AcDbRay.
bool isStraightEntity(const AcDbEntity& entity);

}  // namespace cadhost
