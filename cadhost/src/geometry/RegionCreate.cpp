// AcDbRegion::createFromCurves: one region per closed loop found among curves, whether a curve
// closes on itself or several join end to end in any order and direction.
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include "dbentities.h"
#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"
#include "geometry/ShapeTools.h"

namespace {

// One edge of the given curves, with the nodes (joined end points) at its two ends.
struct Piece {
    Handle(Geom_Curve) curve;
    double first = 0.0, last = 0.0;
    gp_Pnt start, end;  // at first and last
    int nodeStart = -1, nodeEnd = -1;
    bool alive = true;  // false once dangling or used
};

struct Step {
    int piece;
    bool forward;  // run from start to end
};

int nodeFor(std::vector<gp_Pnt>& nodes, const gp_Pnt& p, double tol) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].Distance(p) <= tol) return static_cast<int>(i);
    nodes.push_back(p);
    return static_cast<int>(nodes.size()) - 1;
}

// Drops pieces with a free end (a node that no other live piece reaches), repeatedly.
void dropDangling(std::vector<Piece>& pieces, size_t nodeCount) {
    bool changed = true;
    while (changed) {
        changed = false;
        std::vector<int> degree(nodeCount, 0);
        for (const Piece& p : pieces) {
            if (!p.alive) continue;
            ++degree[p.nodeStart];
            ++degree[p.nodeEnd];
        }
        for (Piece& p : pieces) {
            if (p.alive && (degree[p.nodeStart] < 2 || degree[p.nodeEnd] < 2)) {
                p.alive = false;
                changed = true;
            }
        }
    }
}

// Walks from the piece along live pieces until it is back at its start node. The steps of
// the loop, or none when the walk runs into a dead end.
std::vector<Step> walkLoop(std::vector<Piece>& pieces, int firstPiece) {
    std::vector<Step> steps{{firstPiece, true}};
    std::vector<bool> taken(pieces.size(), false);
    taken[firstPiece] = true;
    const int home = pieces[firstPiece].nodeStart;
    int at = pieces[firstPiece].nodeEnd;
    while (at != home) {
        int next = -1;
        bool forward = true;
        for (size_t i = 0; i < pieces.size() && next < 0; ++i) {
            if (!pieces[i].alive || taken[i]) continue;
            if (pieces[i].nodeStart == at) {
                next = static_cast<int>(i);
                forward = true;
            } else if (pieces[i].nodeEnd == at) {
                next = static_cast<int>(i);
                forward = false;
            }
        }
        if (next < 0) return {};
        taken[next] = true;
        steps.push_back({next, forward});
        at = forward ? pieces[next].nodeEnd : pieces[next].nodeStart;
    }
    return steps;
}

// The piece as an edge that ends exactly at its nodes: pieces whose ends miss their nodes by
// more than the kernel's own tolerance are re-made through the nodes (lines and arcs as
// such, other curves as B-splines with moved end poles).
TopoDS_Edge snappedEdge(const Piece& p, const gp_Pnt& a, const gp_Pnt& b) {
    const double gap = std::max(p.start.Distance(a), p.end.Distance(b));
    if (gap <= Precision::Confusion() || p.nodeStart == p.nodeEnd) {
        BRepBuilderAPI_MakeEdge edge(p.curve, p.first, p.last);
        return edge.IsDone() ? edge.Edge() : TopoDS_Edge();
    }
    Handle(Geom_Curve) basis = p.curve;
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = t->BasisCurve();
    if (Handle(Geom_Line)::DownCast(basis)) {
        BRepBuilderAPI_MakeEdge edge(a, b);
        return edge.IsDone() ? edge.Edge() : TopoDS_Edge();
    }
    if (Handle(Geom_Circle)::DownCast(basis)) {
        GC_MakeArcOfCircle arc(a, p.curve->Value((p.first + p.last) / 2.0), b);
        if (!arc.IsDone()) return TopoDS_Edge();
        BRepBuilderAPI_MakeEdge edge(arc.Value());
        return edge.IsDone() ? edge.Edge() : TopoDS_Edge();
    }
    Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(p.curve, p.first, p.last));
    if (spline.IsNull()) return TopoDS_Edge();
    spline->SetPole(1, a);
    spline->SetPole(spline->NbPoles(), b);
    BRepBuilderAPI_MakeEdge edge(spline);
    return edge.IsDone() ? edge.Edge() : TopoDS_Edge();
}

// The loop as a wire of edges joined at their nodes.
TopoDS_Wire wireOf(const std::vector<Piece>& pieces, const std::vector<Step>& steps,
                   const std::vector<gp_Pnt>& nodes) {
    BRepBuilderAPI_MakeWire wire;
    for (const Step& s : steps) {
        const Piece& p = pieces[s.piece];
        const TopoDS_Edge edge = snappedEdge(p, nodes[p.nodeStart], nodes[p.nodeEnd]);
        if (edge.IsNull()) return TopoDS_Wire();
        wire.Add(s.forward ? edge : TopoDS::Edge(edge.Reversed()));
        if (!wire.IsDone()) return TopoDS_Wire();
    }
    return wire.Wire();
}

}  // namespace

// Curves that are no curves (or null) are refused and nothing is made. Curves that close no
// loop make nothing; nested loops make separate regions.
Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                               AcDbVoidPtrArray& regions) {
    std::vector<TopoDS_Edge> edges;
    for (int i = 0; i < curveSegments.length(); ++i) {
        const AcDbCurve* curve = AcDbCurve::cast(static_cast<AcDbEntity*>(curveSegments[i]));
        if (!curve) return Acad::eInvalidInput;
        for (const TopoDS_Edge& e : cadhost::entityEdges(*curve, 0.0)) edges.push_back(e);
    }
    if (edges.empty()) return Acad::eOk;
    try {
        Bnd_Box box;
        for (const TopoDS_Edge& e : edges) BRepBndLib::Add(e, box, false);
        const double size = std::sqrt(box.SquareExtent());
        const double tol = std::max(1e-6 * size, 1e-9);

        std::vector<Piece> pieces;
        std::vector<gp_Pnt> nodes;
        for (const TopoDS_Edge& e : edges) {
            Piece p;
            p.curve = cadhost::edgeCurve3d(e, p.first, p.last);
            if (p.curve.IsNull()) continue;
            p.start = p.curve->Value(p.first);
            p.end = p.curve->Value(p.last);
            p.nodeStart = nodeFor(nodes, p.start, tol);
            p.nodeEnd = nodeFor(nodes, p.end, tol);
            pieces.push_back(p);
        }
        dropDangling(pieces, nodes.size());

        std::vector<cadhost::Shape2d> found;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i].alive) continue;
            const std::vector<Step> steps = walkLoop(pieces, static_cast<int>(i));
            if (steps.empty()) {
                pieces[i].alive = false;  // leads nowhere closed
                continue;
            }
            for (const Step& s : steps) pieces[s.piece].alive = false;
            const TopoDS_Face face = cadhost::faceFromWire(wireOf(pieces, steps, nodes));
            if (face.IsNull()) continue;
            const GProp_GProps props = cadhost::surfaceProps(face);
            if (!(std::abs(props.Mass()) > tol * tol)) continue;  // no area inside
            const cadhost::Shape2d shape = cadhost::shapeFromFaces({face});
            if (!shape.isNull()) found.push_back(shape);
        }
        for (const cadhost::Shape2d& shape : found) {
            AcDbRegion* region = new AcDbRegion();
            region->setShape(shape);
            regions.append(region);
        }
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
}
