// The closed areas that a boundary set forms, each with its islands as holes, and the search
// for the area around a point: the tracing behind -BOUNDARY and -HATCH. The work is done in
// the boundary set's frame; points come in and faces go out in world coordinates.
#pragma once

#include <unordered_map>
#include <vector>

#include <TopAbs_State.hxx>
#include <TopoDS_Face.hxx>

#include "gegeom.h"
#include "trace/TraceCurves.h"
#include "trace/TraceGraph.h"

namespace cadhost {

class TraceAreas {
public:
    // Splits the curves against each other into the smallest closed areas. An area whose
    // boundary is not closed, because a gap opens it to the outside, is not among them.
    explicit TraceAreas(const TraceCurves& curves);

    // True when the geometry kernel could not split the curves; there are no areas then.
    bool failed() const { return m_graph.failed(); }

    // The index of the smallest closed area around the point (its world XY), or -1 when no
    // closed area surrounds it: outside everything, in an area open to the outside, or on a
    // curve.
    int areaAt(const AcGePoint3d& point) const;

    // The area as one face of the world XY plane: its outer boundary, and the outer boundary of
    // every island inside it (loops of curves that do not touch it) as a hole. Curves that end
    // inside the area without closing anything are left out.
    TopoDS_Face face(int index) const;
    // The area inside its outer boundary alone, islands filled in.
    TopoDS_Face outline(int index) const;

private:
    bool isArea(int cycle) const;
    TopAbs_State exactState(int cycle, const gp_Pnt2d& point) const;
    TopoDS_Face build(int cycle, bool withIslands) const;
    // The face of the tracing frame with islands as holes, kept once made.
    TopoDS_Face frameFace(int cycle) const;
    TopoDS_Face inWorld(const TopoDS_Face& face) const;

    TraceFrame m_frame;
    TraceGraph m_graph;
    double m_tinyArea = 0.0;                               // cycles of less area enclose nothing
    std::vector<std::vector<int>> m_islands;               // per cycle: the outlines of its islands
    mutable std::unordered_map<int, TopoDS_Face> m_built;  // frame faces made so far, by cycle
};

}  // namespace cadhost
