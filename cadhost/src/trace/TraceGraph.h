// The planar graph of a boundary set: the curves split at every crossing and touch, each
// piece as two half-edges running opposite ways, and the cycles that walk around every face
// with the face on their left.
#pragma once

#include <vector>

#include <TopoDS_Edge.hxx>
#include <gp_Pnt2d.hxx>

namespace cadhost {

class TraceGraph {
public:
    struct HalfEdge {
        TopoDS_Edge edge;  // oriented the way this half runs
        int from = -1, to = -1;
        int twin = -1;
        int next = -1;  // the half-edge after this one around the face on its left
        int cycle = -1;
    };
    struct Cycle {
        std::vector<int> halfEdges;     // in order along the cycle
        std::vector<gp_Pnt2d> polygon;  // points along it, closely enough for containment tests
        double area = 0.0;              // signed: positive counter-clockwise
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
        int component = -1;  // the connected piece of the graph it belongs to
    };

    // Splits the edges (in the XY plane) against each other and links the pieces.
    explicit TraceGraph(const std::vector<TopoDS_Edge>& edges);

    // True when the geometry kernel could not split the edges; the graph is empty then.
    bool failed() const { return m_failed; }
    const std::vector<HalfEdge>& halfEdges() const { return m_halves; }
    const std::vector<Cycle>& cycles() const { return m_cycles; }

    // Whether the point lies inside the cycle's polygon (crossing parity).
    bool encloses(int cycle, double x, double y) const;
    // The distance from the point to the cycle's polygon.
    double distanceTo(int cycle, double x, double y) const;

    // The cycle as closed loops, each a run of half-edges: pieces that the cycle runs along
    // both ways (curves that end inside a face, or that only join two loops) are left out, and
    // what remains falls apart into the loops it joins.
    std::vector<std::vector<int>> loops(int cycle) const;

    // The signed area inside a closed run of half-edges, positive counter-clockwise.
    double signedArea(const std::vector<int>& halfEdges) const;

private:
    void link(const std::vector<double>& angles, const std::vector<double>& curvatures,
              const std::vector<double>& lengths, int vertexCount);
    void traceCycles(const std::vector<int>& components);

    std::vector<HalfEdge> m_halves;
    std::vector<Cycle> m_cycles;
    bool m_failed = false;
};

}  // namespace cadhost
