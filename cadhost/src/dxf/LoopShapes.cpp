// Curves to edges (through the geometry layer), edges to closed wires, wires to faces.
#include "dxf/LoopShapes.h"

#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include "geometry/EntityEdges.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

// A wire whose first and last vertices are one vertex. (BRep_Tool cannot be used here:
// Debian's Open CASCADE 7.6 headers lack a file that its triangulation headers include.)
bool isClosedWire(const TopoDS_Wire& wire) {
    TopoDS_Vertex first, last;
    TopExp::Vertices(wire, first, last);
    return !first.IsNull() && first.IsSame(last);
}

TopoDS_Wire closedWire(const std::vector<TopoDS_Edge>& edges) {
    if (edges.empty()) return TopoDS_Wire();
    const TopoDS_Wire ordered = chainedWire(edges);
    if (!ordered.IsNull() && isClosedWire(ordered)) return ordered;

    Handle(TopTools_HSequenceOfShape) input = new TopTools_HSequenceOfShape;
    for (const TopoDS_Edge& e : edges) input->Append(e);
    Handle(TopTools_HSequenceOfShape) wires;
    ShapeAnalysis_FreeBounds::ConnectEdgesToWires(input, kLoopGap, Standard_False, wires);
    if (wires.IsNull() || wires->Length() != 1) return TopoDS_Wire();
    const TopoDS_Wire wire = TopoDS::Wire(wires->Value(1));
    return isClosedWire(wire) ? wire : TopoDS_Wire();
}

}  // namespace

bool shapeFromCurveLoops(const std::vector<CurveLoop>& loops, Shape2d& shape) {
    std::vector<TopoDS_Wire> wires;
    for (const CurveLoop& loop : loops) {
        std::vector<TopoDS_Edge> edges;
        for (const auto& curve : loop) {
            const std::vector<TopoDS_Edge> e = entityEdges(*curve, 0.0);
            edges.insert(edges.end(), e.begin(), e.end());
        }
        const TopoDS_Wire wire = closedWire(edges);
        if (wire.IsNull()) return false;
        wires.push_back(wire);
    }
    if (wires.empty()) return false;
    Shape2d result = shapeFromNestedWires(wires);
    if (result.isNull() || shapeArea(result) <= 0.0) return false;
    shape = result;
    return true;
}

}  // namespace cadhost
