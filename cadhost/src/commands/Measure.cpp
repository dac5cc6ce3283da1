// The area and perimeter of one entity: regions from their own properties, hatches from
// their faces' edges, curves from their own area and length.
#include "commands/Measure.h"

#include "geometry/EntityArea.h"

namespace cadhost {

bool measureEntity(const AcDbEntity& entity, Measure& measure) {
    measure = Measure();
    if (const AcDbRegion* region = AcDbRegion::cast(&entity))
        return region->getArea(measure.area) == Acad::eOk &&
               region->getPerimeter(measure.perimeter) == Acad::eOk;
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) {
        return hatch->getArea(measure.area) == Acad::eOk &&
               entityLength(*hatch, measure.perimeter) == Acad::eOk;
    }
    const AcDbCurve* curve = AcDbCurve::cast(&entity);
    if (!curve || AcDbLine::cast(curve) || AcDbXline::cast(curve) || AcDbRay::cast(curve))
        return false;
    measure.closed = curve->isClosed();
    return curve->getArea(measure.area) == Acad::eOk &&
           curve->getLength(measure.perimeter) == Acad::eOk;
}

}  // namespace cadhost
