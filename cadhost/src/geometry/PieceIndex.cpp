// Boxes and a Boost.Geometry R-tree over an entity's flat pieces, and where they are kept.
#include "geometry/PieceIndex.h"

#include <algorithm>
#include <cmath>

#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

namespace cadhost {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using TreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;
using TreeValue = std::pair<TreeBox, size_t>;

// Below this many pieces a scan of the boxes is quicker than a tree.
constexpr size_t kFewPieces = 16;

TreeBox treeBox(const FlatBox& b) {
    return TreeBox(TreePoint(b.x0, b.y0), TreePoint(b.x1, b.y1));
}

}  // namespace

// Defined here so that the header needs no Boost. Each value pairs a box with its piece's index,
// and a node holds at most 16 entries.
struct PieceIndex::Tree {
    bgi::rtree<TreeValue, bgi::quadratic<16>> tree;
};

// The pieces must not be null, as they are dereferenced at once; pieceIndex checks this before
// building. Box i belongs to piece i, and the indices that near returns rely on that.
PieceIndex::PieceIndex(FlatPieces pieces) : m_pieces(std::move(pieces)) {
    m_boxes.reserve(m_pieces->size());
    for (const FlatPiece& p : *m_pieces) {
        m_boxes.push_back(pieceBox(p));
        m_bounds.add(m_boxes.back());
        const FlatBox& b = m_boxes.back();
        // One box with an infinite or undefined corner turns the tree off for the whole index.
        m_finite = m_finite && std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) &&
                   std::isfinite(b.y1);
    }
}

// Defined where Tree is complete, which the unique_ptr needs to delete it.
PieceIndex::~PieceIndex() = default;

void PieceIndex::near(const FlatBox& box, double tol, std::vector<size_t>& near) const {
    near.clear();
    if (box.empty()) return;
    const double x0 = box.x0 - tol, y0 = box.y0 - tol, x1 = box.x1 + tol, y1 = box.y1 + tol;
    // A box that is not a number would break the tree's ordering: those are scanned.
    if (m_boxes.size() < kFewPieces || !m_finite) {
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            const FlatBox& b = m_boxes[i];
            // Touching counts: with tol 0.5, a box ending at x = 1 meets a piece's box starting at
            // x = 1.5.
            if (x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1) near.push_back(i);
        }
        return;
    }
    if (!m_tree) {
        std::vector<TreeValue> values;
        values.reserve(m_boxes.size());
        for (size_t i = 0; i < m_boxes.size(); ++i) values.emplace_back(treeBox(m_boxes[i]), i);
        m_tree = std::make_unique<Tree>();
        m_tree->tree = decltype(m_tree->tree)(values.begin(), values.end());  // packed
    }
    const TreeBox query(TreePoint(x0, y0), TreePoint(x1, y1));
    for (auto it = m_tree->tree.qbegin(bgi::intersects(query)); it != m_tree->tree.qend(); ++it)
        near.push_back(it->second);
    // The tree yields its hits in an order of its own; sorting gives the same result as the scan
    // above.
    std::sort(near.begin(), near.end());
}

PieceIndexPtr pieceIndex(const AcDbEntity& entity, double unboundedReach) {
    const Shape2d* shape = nullptr;
    if (const AcDbRegion* region = AcDbRegion::cast(&entity)) shape = &region->shape();
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) shape = &hatch->shape();
    if (shape) {
        // Pieces are worked out only while nothing is kept. When flatPieces gives none, nothing is
        // stored, so the result is null and the next call tries again.
        if (!shape->pieceIndexCache())
            if (FlatPieces pieces = flatPieces(*shape))
                shape->setPieceIndexCache(std::make_shared<PieceIndex>(std::move(pieces)));
        return shape->pieceIndexCache();
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(&entity)) {
        // A kept index is returned whatever unboundedReach is passed, as a polyline has ends of
        // its own.
        if (!polyline->pieceIndexCache())
            if (FlatPieces pieces = flatPieces(entity, unboundedReach))
                polyline->setPieceIndexCache(std::make_shared<PieceIndex>(std::move(pieces)));
        return polyline->pieceIndexCache();
    }
    // For other entities nothing is kept: the pieces may depend on the reach, and the index lives
    // as long as the returned pointer is held.
    FlatPieces pieces = flatPieces(entity, unboundedReach);
    return pieces ? std::make_shared<PieceIndex>(std::move(pieces)) : nullptr;
}

}  // namespace cadhost
