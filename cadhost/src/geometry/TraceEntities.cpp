// Polylines, regions and hatches made of traced areas.
#include "geometry/TraceEntities.h"

#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Circ.hxx>

#include "geometry/Shape2d.h"
#include "geometry/ShapeTools.h"

namespace cadhost {
namespace {

// Turns planar faces found by tracing into drawing entities: a closed polyline, a region or a
// hatch. The three builders are independent; each takes its faces through shapeFromFaces and
// returns an entity the caller owns, or null when nothing usable comes out. Only the polyline
// restricts the outline, to one loop of straight and circular edges, while regions and hatches
// take the shape as it is.
constexpr double kTwoPi = 6.28318530717958647692;

// Counts only the face's direct children, so a square with one hole gives 2: its outline and the
// hole's wire.
int wireCount(const TopoDS_Face& face) {
    int wires = 0;
    for (TopoDS_Iterator it(face); it.More(); it.Next())
        if (it.Value().ShapeType() == TopAbs_WIRE) ++wires;
    return wires;
}

}  // namespace

// A polyline has one run of vertices and knows only straight and arc segments, so a face with a
// hole, an ellipse or a spline edge is turned down.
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
    // shapeLoops supplies the edges in running order. Each edge adds only its start point, since
    // its end is the next edge's start.
    const std::vector<ShapeLoop> loops = shapeLoops(shapeFromFaces({area}));
    if (loops.size() != 1 || loops.front().edges.empty()) return nullptr;

    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned int count = 0;
    auto add = [&](const gp_Pnt& p, double bulge) {
        polyline->addVertexAt(count++, AcGePoint2d(p.X(), p.Y()), bulge);
    };
    for (const TopoDS_Edge& edge : loops.front().edges) {
        const BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        // A reversed edge is walked against its curve's parameter, so it starts at the last
        // parameter.
        const double start = reversed ? last : first;
        if (curve.GetType() == GeomAbs_Line) {
            add(curve.Value(start), 0.0);
            continue;
        }
        // A circular edge: its sweep seen from +Z, counter-clockwise positive.
        const double turn = curve.Circle().Axis().Direction().Z() > 0.0 ? 1.0 : -1.0;
        // A half circle from 0 to pi about +Z has sweep pi and bulge tan(pi/4) = 1; reversed, or
        // about -Z, it gives -1.
        const double sweep = (last - first) * turn * (reversed ? -1.0 : 1.0);
        if (std::fabs(sweep) >= kTwoPi - 1e-9) {
            // A whole circle takes two half-circle segments.
            add(curve.Value(start), std::tan(sweep / 8.0));
            // Each half sweeps sweep/2, and a quarter of that is sweep/8, so the bulge is 1 or -1.
            // As one segment the full turn would need tan(pi/2), which has no finite value.
            add(curve.Value(0.5 * (first + last)), std::tan(sweep / 8.0));
        } else {
            add(curve.Value(start), std::tan(sweep / 4.0));
        }
    }
    if (count < 2) return nullptr;
    // Closing adds the segment from the last vertex back to the first, which uses the last
    // vertex's bulge.
    polyline->setClosed(true);
    return polyline;
}

std::unique_ptr<AcDbRegion> regionOfArea(const TopoDS_Face& area) {
    if (area.IsNull()) return nullptr;
    const Shape2d shape = shapeFromFaces({area});
    if (shape.isNull()) return nullptr;
    auto region = std::make_unique<AcDbRegion>();
    region->setShape(shape);
    return region;
}

// All the areas go into one shape and so into a single hatch, not one hatch per area.
std::unique_ptr<AcDbHatch> hatchOfAreas(const std::vector<TopoDS_Face>& areas,
                                        const std::wstring& pattern) {
    const Shape2d shape = shapeFromFaces(areas);
    if (shape.isNull()) return nullptr;
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->setPattern(AcDbHatch::kPreDefined, pattern.c_str());
    hatch->setShape(shape);
    return hatch;
}

}  // namespace cadhost
