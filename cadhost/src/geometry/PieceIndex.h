// An entity's straight and circular pieces with their boxes and an R-tree of the boxes, so that
// a line or ray against a shape of n pieces costs log n plus the pieces it reaches.
#pragma once

#include <memory>
#include <vector>

#include "geometry/FlatPieces.h"

namespace cadhost {

class PieceIndex {
public:
    explicit PieceIndex(FlatPieces pieces);
    ~PieceIndex();
    PieceIndex(const PieceIndex&) = delete;
    PieceIndex& operator=(const PieceIndex&) = delete;

    const FlatPieces& pieces() const { return m_pieces; }
    const FlatBox& box(size_t i) const { return m_boxes[i]; }
    // The box of all pieces.
    const FlatBox& bounds() const { return m_bounds; }

    // Sets near to the pieces, in ascending order, whose boxes meet box grown by tol on every
    // side (edges touching count): the same pieces as testing every box with
    // box.x0 - tol <= b.x1 && b.x0 <= box.x1 + tol, and alike in y.
    void near(const FlatBox& box, double tol, std::vector<size_t>& near) const;

private:
    struct Tree;
    FlatPieces m_pieces;
    std::vector<FlatBox> m_boxes;
    FlatBox m_bounds;
    bool m_finite = true;                  // every box's corners are finite
    mutable std::unique_ptr<Tree> m_tree;  // made at the first search of many pieces
};

using PieceIndexPtr = std::shared_ptr<const PieceIndex>;

// The entity's pieces as flatPieces gives them, indexed; kept with a region's or hatch's shape
// and with a polyline until it changes, made anew for other entities. Null where flatPieces is.
PieceIndexPtr pieceIndex(const AcDbEntity& entity, double unboundedReach);

}  // namespace cadhost
