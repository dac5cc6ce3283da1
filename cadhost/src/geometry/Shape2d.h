// The exact area of a region or hatch: planar faces with holes in the world XY plane, kept as
// an Open CASCADE shape (a compound of faces). Values, copied deeply.
#pragma once

#include <memory>

#include <TopoDS_Shape.hxx>

namespace cadhost {

struct ShapePieces;
class PieceIndex;

class Shape2d {
public:
    Shape2d() = default;
    explicit Shape2d(const TopoDS_Shape& shape) : m_shape(shape) {}
    const TopoDS_Shape& occ() const { return m_shape; }
    void setOcc(const TopoDS_Shape& shape) {
        m_shape = shape;
        m_pieces.reset();
        m_index.reset();
    }
    bool isNull() const { return m_shape.IsNull(); }

    // The loops as straight and circular pieces (FlatPieces.h), worked out once for the shape
    // and shared by the copies of the value, which hold the same shape; null until then.
    using Pieces = std::shared_ptr<const ShapePieces>;
    const Pieces& piecesCache() const { return m_pieces; }
    void setPiecesCache(Pieces pieces) const { m_pieces = std::move(pieces); }
    // The same pieces indexed for intersections (PieceIndex.h), shared alike; null until then.
    using Index = std::shared_ptr<const PieceIndex>;
    const Index& pieceIndexCache() const { return m_index; }
    void setPieceIndexCache(Index index) const { m_index = std::move(index); }

private:
    TopoDS_Shape m_shape;
    mutable Pieces m_pieces;
    mutable Index m_index;
};

}  // namespace cadhost
