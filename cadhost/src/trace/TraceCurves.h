// The boundary set of -BOUNDARY and -HATCH: its curves as planar edges in a frame of their own,
// the world XY plane moved and scaled so that the set spans the same few hundred units
// wherever it lies and however large it is; unbounded lines cut off well beyond everything
// that matters.
#pragma once

#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>

#include "dbobject.h"

namespace cadhost {

// World XY seen from the tracing frame: frame = (world - origin) * scale. The scale is a power
// of two and the origin a multiple of the coordinates' last digit, so that both steps are
// exact for the set's own points, and Open CASCADE's fixed tolerances (1e-7) become the same
// small fraction of the set's size at any scale.
struct TraceFrame {
    double scale = 1.0;
    double originX = 0.0, originY = 0.0;

    bool isIdentity() const { return scale == 1.0 && originX == 0.0 && originY == 0.0; }
    gp_Pnt2d toFrame(double x, double y) const {
        return gp_Pnt2d((x - originX) * scale, (y - originY) * scale);
    }
    // Into the frame, the height given brought down to 0.
    gp_Trsf toFrameTrsf(double height) const;
    gp_Trsf toWorldTrsf() const;
    // A copy of the shape back in world coordinates; the shape itself in the identity frame,
    // a null shape when the copy fails.
    TopoDS_Shape toWorld(const TopoDS_Shape& shape) const;
};

struct TraceCurves {
    std::vector<TopoDS_Edge> edges;  // in the frame
    TraceFrame frame;
    // Every closed area the edges can form lies inside this box of the frame (the bounded
    // curves' extents, grown by the points where construction lines and rays cross each
    // other). Invalid (min > max) when there are no edges.
    double minX = 1.0, minY = 1.0, maxX = -1.0, maxY = -1.0;
    bool isEmpty() const { return edges.empty(); }
};

// Model space's visible entities (entity visible, layer neither off nor frozen), in order.
std::vector<AcDbObjectId> visibleModelSpaceEntities(AcDbDatabase& database);

// The curves of every visible entity of the database's model space (entity visible, layer
// neither off nor frozen): lines, arcs, circles, ellipses, splines, polylines, regions' edges,
// construction lines and rays. Hatches are areas, not curves, and take no part. Curves off the
// XY plane are moved onto it when they lie level; tilted ones take no part.
TraceCurves gatherTraceCurves(AcDbDatabase& database);

// The same for the given entities alone, as they are (visible or not), each opened by its id:
// the cost does not depend on what else the drawing holds. Erased entities take no part.
TraceCurves gatherTraceCurves(const std::vector<AcDbObjectId>& ids);

// The closed loops of the given entities, for hatching selected objects: each closed curve
// as one loop, each region's and hatch's boundary loops. Entities that close no loop (open
// curves, unbounded lines, points) are counted in leftOut.
std::vector<TopoDS_Wire> closedLoopsOf(const std::vector<AcDbObjectId>& ids, size_t& leftOut);

}  // namespace cadhost
