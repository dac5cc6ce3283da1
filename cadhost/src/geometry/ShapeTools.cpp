// Planar faces with holes: re-made on a horizontal plane with fixed loop directions, nested
// wires made into faces, loops read back as ordered edges.
#include "geometry/ShapeTools.h"

#include <algorithm>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <ShapeBuild_Edge.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include "geometry/EdgeCurves.h"
#include "geometry/FlatPieces.h"
#include "geometry/LoopSamples.h"
#include "geometry/PieceArea.h"
#include "geometry/RoundingEqual.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

// The wire grown one edge at a time, each joined to the vertices it meets within their
// tolerance; every edge is compared with every vertex so far.
TopoDS_Wire sequentialWire(const std::vector<TopoDS_Edge>& edges) {
    BRepBuilderAPI_MakeWire maker;
    for (const TopoDS_Edge& e : edges) {
        maker.Add(e);
        if (!maker.IsDone()) return TopoDS_Wire();
    }
    return maker.IsDone() ? maker.Wire() : TopoDS_Wire();
}

// Edges of a wire in order along it, each oriented the way the wire runs.
std::vector<TopoDS_Edge> orderedEdges(const TopoDS_Wire& wire) {
    std::vector<TopoDS_Edge> edges;
    for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) edges.push_back(ex.Current());
    if (edges.empty()) {
        // The explorer skips wires it cannot order; fall back to the stored order.
        for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next())
            edges.push_back(TopoDS::Edge(ex.Current()));
    }
    return edges;
}

// Twice the signed area seen from +Z of the polygon through points sampled along the edges
// in their orientation: positive when they run counter-clockwise. A straight edge adds only
// its start: points further along it would lie on the polygon's side already.
double signedArea2(const std::vector<TopoDS_Edge>& edges) {
    std::vector<gp_Pnt> pts;
    for (const TopoDS_Edge& e : edges) {
        BRepAdaptor_Curve c(e);
        const bool reversed = e.Orientation() == TopAbs_REVERSED;
        if (c.GetType() == GeomAbs_Line)
            pts.push_back(c.Value(reversed ? c.LastParameter() : c.FirstParameter()));
        else
            appendLoopSamples(c, c.FirstParameter(), c.LastParameter(), reversed, pts);
    }
    return polygonSignedArea2(pts);
}

double wireZ(const TopoDS_Wire& wire) {
    TopExp_Explorer ex(wire, TopAbs_EDGE);
    return ex.More() ? edgeStartPoint(TopoDS::Edge(ex.Current())).Z() : 0.0;
}

// Whether the wire's edges, in order, end where they start.
bool isClosedLoop(const TopoDS_Wire& wire) {
    const std::vector<TopoDS_Edge> edges = orderedEdges(wire);
    if (edges.empty()) return false;
    const gp_Pnt s = edgeStartPoint(edges.front()), e = edgeEndPoint(edges.back());
    return s.Distance(e) <= kLoopGap * std::max(1.0, s.Distance(gp_Pnt(0.0, 0.0, 0.0)));
}

// The wire turned, when needed, to run counter-clockwise (ccw) or clockwise seen from +Z.
TopoDS_Wire directed(const TopoDS_Wire& wire, bool ccw) {
    const double a = signedArea2(orderedEdges(wire));
    return (a > 0.0) == ccw ? wire : TopoDS::Wire(wire.Reversed());
}

TopoDS_Face makeFace(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes) {
    const gp_Pln plane(gp_Pnt(0.0, 0.0, wireZ(outer)), gp_Dir(0.0, 0.0, 1.0));
    // The outer wire runs counter-clockwise about the plane's +Z normal, so the face lies on
    // its left as Open CASCADE has it: no classification to find which side is inside.
    BRepBuilderAPI_MakeFace maker(plane, directed(outer, true), false);
    if (!maker.IsDone()) return TopoDS_Face();
    for (const TopoDS_Wire& hole : holes) maker.Add(directed(hole, false));
    if (!maker.IsDone()) return TopoDS_Face();
    return maker.Face();
}

TopoDS_Face remadeFace(const TopoDS_Face& face) {
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    if (outer.IsNull()) return TopoDS_Face();
    std::vector<TopoDS_Wire> holes;
    for (TopExp_Explorer ex(face, TopAbs_WIRE); ex.More(); ex.Next()) {
        const TopoDS_Wire w = TopoDS::Wire(ex.Current());
        if (!w.IsSame(outer)) holes.push_back(w);
    }
    return makeFace(outer, holes);
}

// A point on the wire away from its vertices (the middle of its first edge).
gp_Pnt pointOnWire(const TopoDS_Wire& wire) {
    TopExp_Explorer ex(wire, TopAbs_EDGE);
    BRepAdaptor_Curve c(TopoDS::Edge(ex.Current()));
    return c.Value((c.FirstParameter() + c.LastParameter()) / 2.0);
}

}  // namespace

Shape2d shapeFromFaces(const std::vector<TopoDS_Face>& faces) {
    TopoDS_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    int count = 0;
    for (const TopoDS_Face& face : faces) {
        if (face.IsNull()) continue;
        const TopoDS_Face remade = remadeFace(face);
        if (remade.IsNull()) continue;
        builder.Add(compound, remade);
        ++count;
    }
    return count ? Shape2d(compound) : Shape2d();
}

std::vector<TopoDS_Face> shapeFaces(const Shape2d& shape) {
    std::vector<TopoDS_Face> faces;
    if (shape.isNull()) return faces;
    for (TopExp_Explorer ex(shape.occ(), TopAbs_FACE); ex.More(); ex.Next())
        faces.push_back(TopoDS::Face(ex.Current()));
    return faces;
}

std::vector<ShapeLoop> shapeLoops(const Shape2d& shape) {
    std::vector<ShapeLoop> loops;
    const std::vector<TopoDS_Face> faces = shapeFaces(shape);
    for (size_t f = 0; f < faces.size(); ++f) {
        const TopoDS_Wire outer = BRepTools::OuterWire(faces[f]);
        std::vector<TopoDS_Wire> wires;
        if (!outer.IsNull()) wires.push_back(outer);
        for (TopExp_Explorer ex(faces[f], TopAbs_WIRE); ex.More(); ex.Next()) {
            const TopoDS_Wire w = TopoDS::Wire(ex.Current());
            if (!w.IsSame(outer)) wires.push_back(w);
        }
        for (const TopoDS_Wire& w : wires) {
            ShapeLoop loop;
            loop.outer = w.IsSame(outer);
            loop.face = static_cast<int>(f);
            loop.edges = orderedEdges(w);
            // Outer loops run counter-clockwise, holes clockwise, whatever the face says.
            if ((signedArea2(loop.edges) > 0.0) != loop.outer) {
                std::reverse(loop.edges.begin(), loop.edges.end());
                for (TopoDS_Edge& e : loop.edges) e = TopoDS::Edge(e.Reversed());
            }
            if (!loop.edges.empty()) loops.push_back(std::move(loop));
        }
    }
    return loops;
}

TopoDS_Wire chainedWire(const std::vector<TopoDS_Edge>& edges) {
    const size_t n = edges.size();
    if (n == 0) return TopoDS_Wire();
    // Where every edge starts at the point where the one before ends, the edges are copied
    // onto shared vertices; the wire is closed when the last edge ends at the first's start.
    // Far from the origin a curve's computed end may lie more units in the last place from the
    // next one's start than the kernel's confusion distance.
    auto meet = [](const gp_Pnt& a, const gp_Pnt& b) {
        return a.Distance(b) <=
               std::max(Precision::Confusion(), kEndRounding * coordinateMagnitude(a, b));
    };
    bool joined = true;
    for (size_t i = 0; i + 1 < n && joined; ++i)
        joined = meet(edgeEndPoint(edges[i]), edgeStartPoint(edges[i + 1]));
    if (!joined) return sequentialWire(edges);
    const bool closed = meet(edgeEndPoint(edges[n - 1]), edgeStartPoint(edges[0]));

    // shared[k] is where edge k starts, the vertex it takes over from the edge before.
    std::vector<TopoDS_Vertex> shared(n + 1);
    for (size_t k = 1; k < n; ++k) shared[k] = TopExp::LastVertex(edges[k - 1], Standard_True);
    shared[n] = TopExp::LastVertex(edges[n - 1], Standard_True);
    shared[0] = closed ? shared[n] : TopExp::FirstVertex(edges[0], Standard_True);
    if (closed) shared[n] = shared[0];

    const ShapeBuild_Edge copier;
    TopoDS_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (size_t k = 0; k < n; ++k) {
        const TopoDS_Edge& edge = edges[k];
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        // The copy is made of the edge as its curve runs, then turned back.
        const TopoDS_Vertex& first = reversed ? shared[k + 1] : shared[k];
        const TopoDS_Vertex& last = reversed ? shared[k] : shared[k + 1];
        TopoDS_Edge copy =
            copier.CopyReplaceVertices(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), first, last);
        copy.Orientation(edge.Orientation());
        builder.Add(wire, copy);
    }
    wire.Closed(closed);
    return wire;
}

Built<TopoDS_Face> faceOfWire(const TopoDS_Wire& wire) {
    if (wire.IsNull()) return {{}, L"its curves do not join end to end"};
    if (!isClosedLoop(wire)) return {{}, L"its boundary does not close"};
    try {
        // A loop that runs there and back encloses nothing.
        GProp_GProps length;
        BRepGProp::LinearProperties(wire, length);
        const double perimeter = length.Mass();
        if (std::abs(signedArea2(orderedEdges(wire))) / 2.0 <=
            kRelativeRounding * perimeter * perimeter)
            return {{}, L"its boundary encloses no area"};
        const TopoDS_Face face = makeFace(wire, {});
        if (face.IsNull()) return {{}, L"the modelling kernel could not make a face of it"};
        return {face, {}};
    } catch (const Standard_Failure&) {
        return {{}, L"the modelling kernel failed on its boundary"};
    }
}

TopoDS_Face faceFromWire(const TopoDS_Wire& wire) {
    return faceOfWire(wire).value;
}

Built<Shape2d> nestedWiresShape(const std::vector<TopoDS_Wire>& wires) {
    struct Item {
        TopoDS_Wire wire;
        TopoDS_Face face;
        double area = 0.0;
        int depth = 0;
        int parent = -1;
    };
    std::vector<Item> items;
    std::wstring firstRefusal;  // of the first wire left out
    for (const TopoDS_Wire& w : wires) {
        Item item;
        item.wire = w;
        Built<TopoDS_Face> face = faceOfWire(w);
        item.face = face.value;
        item.area = face.ok() ? std::abs(shapeArea(Shape2d(item.face))) : 0.0;
        if (face.ok() && item.area <= 0.0) face.reason = L"its boundary encloses no area";
        if (face.ok()) {
            items.push_back(item);
        } else if (firstRefusal.empty()) {
            firstRefusal = face.reason;
        }
    }
    if (items.empty()) return {{}, firstRefusal.empty() ? L"it has no boundary" : firstRefusal};
    // Larger loops first, so a loop's containers all come before it.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.area > b.area; });
    for (size_t i = 0; i < items.size(); ++i) {
        const gp_Pnt p = pointOnWire(items[i].wire);
        for (size_t j = 0; j < i; ++j) {
            BRepClass_FaceClassifier classifier(items[j].face, p, kKernelPrecision);
            if (classifier.State() != TopAbs_IN) continue;
            ++items[i].depth;
            // The innermost container is the smallest, the last one met.
            items[i].parent = static_cast<int>(j);
        }
    }
    std::vector<TopoDS_Face> faces;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].depth % 2 != 0) continue;
        std::vector<TopoDS_Wire> holes;
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k].parent == static_cast<int>(i) && items[k].depth == items[i].depth + 1)
                holes.push_back(items[k].wire);
        faces.push_back(makeFace(items[i].wire, holes));
    }
    const Shape2d shape = shapeFromFaces(faces);
    if (shape.isNull()) return {{}, L"the modelling kernel could not make a face of it"};
    return {shape, {}};
}

Shape2d shapeFromNestedWires(const std::vector<TopoDS_Wire>& wires) {
    return nestedWiresShape(wires).value;
}

GProp_GProps surfaceProps(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props, kRelativeIntegration);
    return props;
}

double shapeArea(const Shape2d& shape) {
    if (shape.isNull()) return 0.0;
    const Shape2d::Pieces pieces = shapePieces(shape);
    if (!pieces->flat) return surfaceProps(shape.occ()).Mass();
    // Each loop by its own size, so that the direction its samples gave it does not count:
    // outer loops add, holes take off.
    double twice = 0.0;
    for (const ShapePieces::Loop& loop : pieces->loops) {
        const double a = std::abs(piecesArea2(pieces->pieces, loop.begin, loop.end));
        twice += loop.outer ? a : -a;
    }
    return twice / 2.0;
}

}  // namespace cadhost
