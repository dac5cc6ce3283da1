// The area and perimeter of one entity: regions from their own properties, hatches from
// their faces' edges, curves from their own area and length.
#include "commands/Measure.h"

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_AbscissaPoint.hxx>

#include "geometry/ShapeTools.h"

namespace cadhost {
namespace {

double edgesLength(const Shape2d& shape) {
    double length = 0.0;
    for (const ShapeLoop& loop : shapeLoops(shape))
        for (const TopoDS_Edge& edge : loop.edges)
            length += GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge));
    return length;
}

}  // namespace

bool measureEntity(const AcDbEntity& entity, Measure& measure) {
    measure = Measure();
    if (const AcDbRegion* region = AcDbRegion::cast(&entity))
        return region->getArea(measure.area) == Acad::eOk &&
               region->getPerimeter(measure.perimeter) == Acad::eOk;
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) {
        if (hatch->getArea(measure.area) != Acad::eOk) return false;
        measure.perimeter = edgesLength(hatch->shape());
        return true;
    }
    const AcDbCurve* curve = AcDbCurve::cast(&entity);
    if (!curve || AcDbLine::cast(curve) || AcDbXline::cast(curve) || AcDbRay::cast(curve))
        return false;
    measure.closed = curve->isClosed();
    return curve->getArea(measure.area) == Acad::eOk &&
           curve->getLength(measure.perimeter) == Acad::eOk;
}

}  // namespace cadhost
