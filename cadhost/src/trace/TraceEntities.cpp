// Polylines, regions and hatches made of traced areas.
#include "trace/TraceEntities.h"

#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Circ.hxx>

#include "geometry/Pi.h"
#include "geometry/PolylineVertices.h"
#include "geometry/Shape2d.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// The traced faces as a shape. They lie on the XY plane with their outer loops running
// counter-clockwise and their holes clockwise already, as a shape's faces must.
Shape2d shapeOf(const std::vector<TopoDS_Face>& areas) {
    TopoDS_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    int count = 0;
    for (const TopoDS_Face& area : areas) {
        if (area.IsNull()) continue;
        builder.Add(compound, area);
        ++count;
    }
    return count ? Shape2d(compound) : Shape2d();
}

// The edges of the face's one wire in the order they were put in, when each starts at the
// vertex the one before it ends at; empty otherwise.
std::vector<TopoDS_Edge> chainedEdges(const TopoDS_Face& face) {
    std::vector<TopoDS_Edge> edges;
    TopoDS_Iterator wires(face);
    if (!wires.More()) return edges;
    TopoDS_Vertex previous;
    for (TopoDS_Iterator it(wires.Value()); it.More(); it.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(it.Value());
        if (!edges.empty() && !TopExp::FirstVertex(edge, true).IsSame(previous)) return {};
        previous = TopExp::LastVertex(edge, true);
        edges.push_back(edge);
    }
    if (edges.empty() || !TopExp::FirstVertex(edges.front(), true).IsSame(previous)) return {};
    return edges;
}

// Where the edge starts, the way it runs.
gp_Pnt startOf(const TopoDS_Edge& edge) {
    const BRepAdaptor_Curve curve(edge);
    return curve.Value(edge.Orientation() == TopAbs_REVERSED ? curve.LastParameter()
                                                             : curve.FirstParameter());
}

int wireCount(const TopoDS_Face& face) {
    int wires = 0;
    for (TopoDS_Iterator it(face); it.More(); it.Next())
        if (it.Value().ShapeType() == TopAbs_WIRE) ++wires;
    return wires;
}

}  // namespace

bool isPolylineArea(const TopoDS_Face& area) {
    if (area.IsNull() || wireCount(area) != 1) return false;
    for (TopExp_Explorer ex(area, TopAbs_EDGE); ex.More(); ex.Next()) {
        const GeomAbs_CurveType type = BRepAdaptor_Curve(TopoDS::Edge(ex.Current())).GetType();
        if (type != GeomAbs_Line && type != GeomAbs_Circle) return false;
    }
    return true;
}

std::unique_ptr<AcDbPolyline> polylineOfArea(const TopoDS_Face& area) {
    if (!isPolylineArea(area)) return nullptr;
    // The traced loop in its own order; a face from elsewhere is read back in loop order.
    std::vector<TopoDS_Edge> edges = chainedEdges(area);
    if (edges.empty()) {
        const std::vector<ShapeLoop> loops = shapeLoops(shapeFromFaces({area}));
        if (loops.size() != 1 || loops.front().edges.empty()) return nullptr;
        edges = loops.front().edges;
    }

    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned int count = 0;
    auto add = [&](const gp_Pnt& p, double bulge) {
        polyline->addVertexAt(count++, AcGePoint2d(p.X(), p.Y()), bulge, 0.0, 0.0);
    };
    for (const TopoDS_Edge& edge : edges) {
        const BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        if (curve.GetType() == GeomAbs_Line) {
            add(startOf(edge), 0.0);
            continue;
        }
        // A circular edge: its sweep seen from +Z, counter-clockwise positive.
        const double turn = curve.Circle().Axis().Direction().Z() > 0.0 ? 1.0 : -1.0;
        const double sweep = (last - first) * turn * (reversed ? -1.0 : 1.0);
        if (std::fabs(sweep) >= kTwoPi - kComputedFullTurn) {
            // A whole circle takes two half-circle segments.
            add(startOf(edge), std::tan(sweep / 8.0));
            add(curve.Value(0.5 * (first + last)), std::tan(sweep / 8.0));
        } else {
            add(startOf(edge), std::tan(sweep / 4.0));
        }
    }
    if (count < 2) return nullptr;
    polyline->setClosed(true);
    // The loop must run counter-clockwise.
    if (twiceLoopArea(verticesOf(*polyline)) <= 0.0) return nullptr;
    return polyline;
}

std::unique_ptr<AcDbPolyline> polylineOfLoop(const PlaneLoop& loop) {
    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned int count = 0;
    auto add = [&](const PlanePoint& p, double bulge) {
        polyline->addVertexAt(count++, AcGePoint2d(p.x, p.y), bulge, 0.0, 0.0);
    };
    for (const PlaneCurve& curve : loop) {
        switch (curve.kind) {
            case PlaneCurve::Kind::Segment: add(curve.start, 0.0); break;
            case PlaneCurve::Kind::Circle: {
                const double bulge = curve.counterClockwise ? 1.0 : -1.0;
                add(curve.start, bulge);
                add({2 * curve.centre.x - curve.start.x, 2 * curve.centre.y - curve.start.y},
                    bulge);
                break;
            }
            case PlaneCurve::Kind::Arc: {
                add(curve.start, std::tan(sweepOf(curve) / 4.0));
                break;
            }
        }
    }
    if (count < 2) return nullptr;
    polyline->setClosed(true);
    if (twiceLoopArea(verticesOf(*polyline)) <= 0.0) return nullptr;
    return polyline;
}

std::unique_ptr<AcDbRegion> regionOfArea(const TopoDS_Face& area) {
    if (area.IsNull()) return nullptr;
    const Shape2d shape = shapeOf({area});
    if (shape.isNull()) return nullptr;
    auto region = std::make_unique<AcDbRegion>();
    region->setShape(shape);
    return region;
}

std::unique_ptr<AcDbHatch> hatchOfAreas(const std::vector<TopoDS_Face>& areas,
                                        const std::wstring& pattern) {
    const Shape2d shape = shapeOf(areas);
    if (shape.isNull()) return nullptr;
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->setPattern(AcDbHatch::kPreDefined, pattern.c_str());
    hatch->setShape(shape);
    return hatch;
}

}  // namespace cadhost
