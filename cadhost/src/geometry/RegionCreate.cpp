// AcDbRegion::createFromCurves: one region per closed loop found among curves, whether a curve
// closes on itself or several join end to end in any order and direction.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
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
#include "geometry/CurveBuild.h"
#include "geometry/EdgeCurves.h"
#include "geometry/EndNodes.h"
#include "geometry/EntityEdges.h"
#include "geometry/FlatPieces.h"
#include "geometry/LoopCrossing.h"
#include "geometry/LoopSamples.h"
#include "geometry/RegionCreate.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"

namespace {

// One edge of the given curves, with the nodes (joined end points) at its two ends.
struct Piece {
    Handle(Geom_Curve) curve;
    double first = 0.0, last = 0.0;
    gp_Pnt start, end;  // at first and last
    int nodeStart = -1, nodeEnd = -1;
    bool alive = true;  // false once found dangling, or without length
};

struct Step {
    int piece;
    bool forward;  // run from start to end
};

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

// A point a little way into the step from its start (atStart) or back from its end: chords
// to these points stand for the step's directions there and, unlike tangents, tell apart
// curves that leave a node tangent to each other.
gp_Pnt nearEnd(const Piece& p, bool forward, bool atStart) {
    const double t = 1e-3;
    const bool fromFirst = forward == atStart;
    return p.curve->Value(fromFirst ? p.first + t * (p.last - p.first)
                                    : p.last - t * (p.last - p.first));
}

int endNode(const Piece& p, bool forward) {
    return forward ? p.nodeEnd : p.nodeStart;
}

// The curve the piece is cut from, trimmings taken off.
Handle(Geom_Curve) basisOf(const Piece& p) {
    Handle(Geom_Curve) basis = p.curve;
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = t->BasisCurve();
    return basis;
}

// Whether the piece lies along a line: its start alone then stands for it in a loop's polygon.
bool isStraight(const Piece& p) {
    return !Handle(Geom_Line)::DownCast(basisOf(p)).IsNull();
}

// Twice the signed area seen from +Z of the polygon through points along the steps.
double signedArea2(const std::vector<Piece>& pieces, const std::vector<Step>& steps) {
    std::vector<gp_Pnt> pts;
    for (const Step& s : steps) {
        const Piece& p = pieces[s.piece];
        cadhost::appendLoopSamples(*p.curve, p.first, p.last, !s.forward,
                                   isStraight(p) ? 1 : cadhost::kLoopSamples, pts);
    }
    return cadhost::polygonSignedArea2(pts);
}

// Traces the face to the left of the step: at every node it takes the leftmost turn, until it
// is back at the step it started from. Every step taken is marked used. The face's steps, or
// none when the trace runs into a used step (an ambiguous node).
std::vector<Step> traceFace(const std::vector<Piece>& pieces,
                            const std::vector<std::vector<Step>>& leaving, Step start,
                            std::vector<std::array<bool, 2>>& used) {
    std::vector<Step> steps;
    Step at = start;
    while (true) {
        if (used[at.piece][at.forward]) return {};
        used[at.piece][at.forward] = true;
        steps.push_back(at);
        const Piece& p = pieces[at.piece];
        const int node = endNode(p, at.forward);
        const gp_Pnt end = at.forward ? p.end : p.start;
        const gp_Pnt before = nearEnd(p, at.forward, false);
        const gp_Vec in(before, end);
        double bestTurn = -10.0;
        Step best{-1, true};
        for (const Step& out : leaving[static_cast<size_t>(node)]) {
            double turn = 0.0;
            if (out.piece == at.piece && out.forward != at.forward) {
                turn = -4.0;  // straight back: only when nothing else leaves the node
            } else {
                const gp_Vec away(end, nearEnd(pieces[out.piece], out.forward, true));
                turn = std::atan2(in.X() * away.Y() - in.Y() * away.X(),
                                  in.X() * away.X() + in.Y() * away.Y());
            }
            if (turn > bestTurn) {
                bestTurn = turn;
                best = out;
            }
        }
        if (best.piece < 0) return {};
        if (best.piece == start.piece && best.forward == start.forward) return steps;
        at = best;
    }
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
    const Handle(Geom_Curve) basis = basisOf(p);
    if (Handle(Geom_Line)::DownCast(basis)) return cadhost::straightEdge(a, b);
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
    std::vector<TopoDS_Edge> edges;
    for (const Step& s : steps) {
        const Piece& p = pieces[s.piece];
        const TopoDS_Edge edge = snappedEdge(p, nodes[p.nodeStart], nodes[p.nodeEnd]);
        if (edge.IsNull()) return TopoDS_Wire();
        edges.push_back(s.forward ? edge : TopoDS::Edge(edge.Reversed()));
    }
    return cadhost::chainedWire(edges);
}

// The corners of the polygon that stands for the loop of pieces: each piece's start, and
// points along an arc.
std::vector<std::pair<double, double>> loopCorners(const std::vector<cadhost::FlatPiece>& pieces,
                                                   const cadhost::ShapePieces::Loop& loop) {
    std::vector<std::pair<double, double>> corners;
    for (size_t i = loop.begin; i < loop.end; ++i) {
        const cadhost::FlatPiece& p = pieces[i];
        corners.emplace_back(p.x0, p.y0);
        if (!p.circular) continue;
        for (int k = 1; k < cadhost::kLoopSamples; ++k) {
            const double a = p.startAngle + p.sweep * k / cadhost::kLoopSamples;
            corners.emplace_back(p.cx + p.radius * std::cos(a), p.cy + p.radius * std::sin(a));
        }
    }
    return corners;
}

// One region from the closed wire of the edges, if it encloses an area; else the reason,
// when it is the first.
void addRegionOf(const TopoDS_Wire& wire, double tol,
                 cadhost::Built<std::vector<cadhost::Shape2d>>& found) {
    const auto refuse = [&found](const std::wstring& reason) {
        if (found.reason.empty()) found.reason = reason;
    };
    const cadhost::Built<TopoDS_Face> face = cadhost::faceOfWire(wire);
    if (!face.ok()) return refuse(face.reason);
    // The area is measured on the region's own shape where there is one, so that the pieces
    // read for it stay with the region for its later measures and intersections.
    const cadhost::Shape2d shape = cadhost::shapeFromFaces({face.value});
    const double area = cadhost::shapeArea(shape.isNull() ? cadhost::Shape2d(face.value) : shape);
    if (!(std::abs(area) > tol * tol)) return refuse(L"its boundary encloses no area");
    if (shape.isNull()) return refuse(L"the modelling kernel could not make a face of it");
    const cadhost::Shape2d::Pieces pieces = cadhost::shapePieces(shape);
    for (const cadhost::ShapePieces::Loop& loop : pieces->loops)
        if (cadhost::polygonCrossesItself(loopCorners(pieces->pieces, loop)))
            return refuse(L"its boundary crosses itself");
    found.value.push_back(shape);
}

}  // namespace

// Curves that are no curves (or null) are refused and nothing is made; the regions are those
// of regionShapes.
Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                               AcDbVoidPtrArray& regions) {
    std::vector<const AcDbCurve*> curves;
    for (int i = 0; i < curveSegments.length(); ++i) {
        const AcDbCurve* curve = AcDbCurve::cast(static_cast<AcDbEntity*>(curveSegments[i]));
        if (!curve) return Acad::eInvalidInput;
        curves.push_back(curve);
    }
    try {
        for (const cadhost::Shape2d& shape : cadhost::regionShapes(curves).value) {
            AcDbRegion* region = new AcDbRegion();
            region->setShape(shape);
            regions.append(region);
        }
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
}

namespace cadhost {

// A closed curve (circle, ellipse, closed polyline or spline) is a loop by itself. The open
// curves are joined where their ends meet (within kRelativeJoin of the drawing's size), ends that
// lead nowhere are dropped, and each smallest area that the joined curves enclose is a loop:
// traced with the area on its left, taking the leftmost turn where several curves meet.
// Nested loops make separate regions; the curves themselves are not changed.
Built<std::vector<Shape2d>> regionShapes(const std::vector<const AcDbCurve*>& curves) {
    std::vector<std::vector<TopoDS_Edge>> closedCurves;
    std::vector<TopoDS_Edge> openEdges;
    for (const AcDbCurve* curve : curves) {
        std::vector<TopoDS_Edge> edges = cadhost::entityEdges(*curve, 0.0);
        if (edges.empty()) continue;
        const bool closed = curve->isClosed();
        if (closed)
            closedCurves.push_back(std::move(edges));
        else
            openEdges.insert(openEdges.end(), edges.begin(), edges.end());
    }
    Built<std::vector<Shape2d>> found;
    Bnd_Box box;
    for (const auto& c : closedCurves)
        for (const TopoDS_Edge& e : c) BRepBndLib::Add(e, box, false);
    for (const TopoDS_Edge& e : openEdges) BRepBndLib::Add(e, box, false);
    if (box.IsVoid()) return {{}, L"the objects have no length"};
    // Loose ends join within 1e-9 of the drawing's size, or within the rounding of
    // coordinates that far from the origin: loose enough for curves computed to meet at a
    // vertex. A piece's own ends stay apart unless equal within rounding (joinEnds).
    const double size = std::sqrt(box.SquareExtent());
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const double farthest = std::max(
        {std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1), std::fabs(z0), std::fabs(z1)});
    const double tol = std::max(kRelativeJoin * size, kDoubleRounding * farthest);

    for (const auto& c : closedCurves) addRegionOf(cadhost::chainedWire(c), tol, found);

    std::vector<Piece> pieces;
    for (const TopoDS_Edge& e : openEdges) {
        Piece p;
        p.curve = cadhost::edgeCurve3d(e, p.first, p.last);
        if (p.curve.IsNull()) continue;
        p.start = p.curve->Value(p.first);
        p.end = p.curve->Value(p.last);
        pieces.push_back(p);
    }
    std::vector<gp_Pnt> starts, ends;
    for (const Piece& p : pieces) starts.push_back(p.start), ends.push_back(p.end);
    const EndNodes joined = joinEnds(starts, ends, tol);
    const std::vector<gp_Pnt>& nodes = joined.nodes;
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].nodeStart = joined.start[i];
        pieces[i].nodeEnd = joined.end[i];
        // A piece whose ends are equal within rounding has no length: its neighbours meet at
        // the node it stands at.
        if (pieces[i].nodeStart == pieces[i].nodeEnd) pieces[i].alive = false;
    }
    dropDangling(pieces, nodes.size());
    // The steps that leave each node, in the pieces' order.
    std::vector<std::vector<Step>> leaving(nodes.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].alive) continue;
        leaving[static_cast<size_t>(pieces[i].nodeStart)].push_back({static_cast<int>(i), true});
        leaving[static_cast<size_t>(pieces[i].nodeEnd)].push_back({static_cast<int>(i), false});
    }
    // Each piece bounds one area on either side; the traces that run clockwise are the
    // outsides of the joined curves, not areas.
    std::vector<std::array<bool, 2>> used(pieces.size(), {false, false});
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].alive) continue;
        for (bool forward : {true, false}) {
            if (used[i][forward]) continue;
            const std::vector<Step> steps =
                traceFace(pieces, leaving, Step{static_cast<int>(i), forward}, used);
            if (steps.empty() || !(signedArea2(pieces, steps) > 0.0)) continue;
            addRegionOf(wireOf(pieces, steps, nodes), tol, found);
        }
    }
    if (!found.value.empty())
        found.reason.clear();
    else if (found.reason.empty())
        found.reason = L"its curves enclose no area";
    return found;
}

}  // namespace cadhost
