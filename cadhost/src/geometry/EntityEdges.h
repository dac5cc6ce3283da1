// The curves of any entity as planar Open CASCADE edges, and back: a host curve entity for an
// edge. Boundary tracing, explode, picking and intersections all go through these two.
#pragma once

#include <vector>

#include <TopoDS_Edge.hxx>

#include "dbentities.h"

namespace cadhost {

// The entity's curves as edges in world coordinates, in the entity's own order (a polyline's
// segments from its first vertex; a region's or hatch's boundary loops, each loop's edges in
// order along the loop). Construction lines reach unboundedReach from their base point both
// ways, rays unboundedReach forward. Empty for an entity without curves (or a degenerate one).
std::vector<TopoDS_Edge> entityEdges(const AcDbEntity& entity, double unboundedReach);

// A new host entity, owned by the caller, for the edge: AcDbLine, AcDbArc, AcDbCircle,
// AcDbEllipse (full or an arc) or AcDbSpline. Arcs and ellipses come out counter-clockwise
// about +Z whichever way the edge runs. Null for an edge without a curve.
AcDbCurve* curveFromEdge(const TopoDS_Edge& edge);

}  // namespace cadhost
