// A drawing for the tracing tests: an editor application with one new document, entities put
// into its model space through the public interface, and scripts run on it.
#pragma once

#include <string>
#include <vector>

#include "arx.h"
#include "support/EditorDrawing.h"

namespace tracetest {

class TraceDrawing : public testsupport::EditorDrawing {
public:
    TraceDrawing();

    // Closed polyline through the points (straight segments).
    AcDbObjectId addPolygon(const std::vector<AcGePoint2d>& points);
    AcDbObjectId addRectangle(double x0, double y0, double x1, double y1);
    AcDbObjectId addCircle(double x, double y, double radius);
    AcDbObjectId addLine(double x0, double y0, double x1, double y1);
    // A region made from the rectangle's closed polyline (the polyline is not kept).
    AcDbObjectId addRectangleRegion(double x0, double y0, double x1, double y1);
    AcDbObjectId addCircleRegion(double x, double y, double radius);
    // A new layer of that name, switched on or off.
    AcDbObjectId addLayer(const wchar_t* name, bool off);

    // The live (not erased) entities of model space in order.
    std::vector<AcDbObjectId> entities();

private:
    AcDbObjectId addRegionOf(AcDbCurve* curve);
};

// The region division's call with a boundary set, through acedCmd as a typed list: the
// command, Advanced options, Boundary set, New, each member as an entity name, the empty
// replies that end the selection and the options, the internal point, and the empty reply
// that ends the command.
int traceInSet(const wchar_t* command, const std::vector<AcDbObjectId>& set,
               const AcGePoint3d& point);

// The drawing's last entity (acdbEntLast), null when there is none.
AcDbObjectId lastEntity();

// What a traced entity is: its class name and area (getArea of its class).
struct Traced {
    std::wstring className;
    double area = 0.0;
    bool ok = false;  // false when the entity could not be opened or measured
};
Traced measure(AcDbObjectId id);

// The area -HATCH makes at each point (-1 where it makes none); the hatches are erased again
// outside any command, so that undo reaches the drawing's own edits alone.
std::vector<double> hatchAreas(TraceDrawing& d, const std::vector<AcGePoint2d>& points);

}  // namespace tracetest
