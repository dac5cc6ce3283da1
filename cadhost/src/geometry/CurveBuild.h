// Open CASCADE curves for the host's curve data: NURBS from degree, knots and weights, bulged
// polyline segments, and the plane frame arcs and circles measure their angles in.
#pragma once

#include <Geom_BSplineCurve.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax2.hxx>

#include "gegeom.h"

namespace cadhost {

// The NURBS curve of the data (knots flat, one per control point plus degree plus one;
// weights empty or one per control point). Null when the data do not make a curve.
Handle(Geom_BSplineCurve)
    nurbsCurve(int degree, bool rational, const AcGePoint3dArray& controlPoints,
               const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double knotTol);

// The straight edge from a to b, its curve kept however short it is against the kernel's
// confusion distance (BRepBuilderAPI_MakeEdge of two points that close makes an edge
// without a curve); its ends are one vertex then, which chainedWire parts. Null when a and b
// are equal within rounding (RoundingEqual.h).
TopoDS_Edge straightEdge(const gp_Pnt& a, const gp_Pnt& b);

// The edge of one polyline segment from p1 to p2 at height z: a line for a zero bulge, else
// the arc whose bulge is tan(sweep / 4), positive counter-clockwise. Null when p1 and p2 are
// equal within rounding.
TopoDS_Edge bulgeSegmentEdge(const AcGePoint2d& p1, const AcGePoint2d& p2, double bulge, double z);

// The frame of a plane with the given normal that the host measures angles in: its X axis by
// the arbitrary-axis rule, so for a normal of +Z it is the world X axis.
gp_Ax2 planeFrame(const AcGePoint3d& origin, const AcGeVector3d& normal);

// A point between world coordinates and those of the plane frame with the normal about the
// origin (a drawing file's object coordinates).
AcGePoint3d planeToWorld(const AcGePoint3d& p, const AcGeVector3d& normal);
AcGePoint3d worldToPlane(const AcGePoint3d& p, const AcGeVector3d& normal);

}  // namespace cadhost
