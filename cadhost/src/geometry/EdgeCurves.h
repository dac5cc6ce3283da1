// The curves of edges in world coordinates, their end points, and the same curves seen from
// above (projected on the world XY plane) as 2-D curves.
#pragma once

#include <vector>

#include <Bnd_Box2d.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pnt2d.hxx>

namespace cadhost {

// The edge's 3-D curve in world coordinates (its location applied) and its parameter range,
// whatever the edge's orientation. Null for an edge without a 3-D curve.
Handle(Geom_Curve) edgeCurve3d(const TopoDS_Edge& edge, double& first, double& last);

// The edge's first and last points in the direction the edge runs (its orientation).
gp_Pnt edgeStartPoint(const TopoDS_Edge& edge);
gp_Pnt edgeEndPoint(const TopoDS_Edge& edge);

// The edge's curve projected on XY, trimmed to the edge and running the edge's way (so the
// curve's first parameter is at the edge's start). Null for an edge without a curve.
Handle(Geom2d_TrimmedCurve) edgeCurve2d(const TopoDS_Edge& edge);

// Distance on XY from the point to the nearest point of the edge.
double distanceToEdge2d(const TopoDS_Edge& edge, const gp_Pnt2d& point);

// The XY box of the edges (empty box for none).
Bnd_Box2d edgesBox2d(const std::vector<TopoDS_Edge>& edges);

}  // namespace cadhost
