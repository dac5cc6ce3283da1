// The boundary set of -BOUNDARY and -HATCH: every visible curve of model space as planar
// edges in the world XY plane, unbounded lines cut off well beyond everything that matters.
#pragma once

#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include "dbobject.h"

namespace cadhost {

struct TraceCurves {
    std::vector<TopoDS_Edge> edges;
    // Every closed area the edges can form lies inside this box (the bounded curves'
    // extents, grown by the points where construction lines and rays cross each other).
    // Invalid (min > max) when there are no edges.
    double minX = 1.0, minY = 1.0, maxX = -1.0, maxY = -1.0;
    bool isEmpty() const { return edges.empty(); }
};

// The curves of every visible entity of the database's model space (entity visible, layer
// neither off nor frozen): lines, arcs, circles, ellipses, splines, polylines, regions' edges,
// construction lines and rays. Hatches are areas, not curves, and take no part. Curves off the
// XY plane are moved onto it when they lie level; tilted ones take no part.
TraceCurves gatherTraceCurves(AcDbDatabase& database);

// The closed loops of the given entities, for hatching selected objects: each closed curve
// as one loop, each region's and hatch's boundary loops. Entities that close no loop (open
// curves, unbounded lines, points) are counted in leftOut.
std::vector<TopoDS_Wire> closedLoopsOf(const std::vector<AcDbObjectId>& ids, size_t& leftOut);

}  // namespace cadhost
