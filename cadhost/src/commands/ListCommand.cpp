// LIST: for each selected entity its class, layer, handle and main geometry, and its area
// and perimeter when it has them.
#include <cmath>
#include <vector>

#include "commands/Format.h"
#include "commands/Measure.h"
#include "commands/PlaneGeometry.h"
#include "db/Opened.h"
#include "editor/CommandContext.h"

namespace cadhost {
namespace {

// Prints a text report on each selected entity. The command opens the entities one at a time for
// reading and hands each to listEntity, which writes the class, layer and handle, then the lines
// geometryLines builds for that kind of entity, then the area and length if measureEntity can
// supply them. The helpers only read the entity; all output goes through the command context.
std::wstring degrees(double radians) {
    return formatNumber(radians * 180.0 / kPi);
}

// The lines describing the entity's own geometry.
std::vector<std::wstring> geometryLines(const AcDbEntity& entity) {
    // The casts are tried in turn and the first that fits returns its lines, so a new kind of
    // entity needs its own branch before the final empty return.
    if (const AcDbLine* line = AcDbLine::cast(&entity))
        return {L"from point, " + formatPoint(line->startPoint()),
                L"to point,   " + formatPoint(line->endPoint()),
                L"Length = " + formatNumber(line->startPoint().distanceTo(line->endPoint()))};
    if (const AcDbCircle* circle = AcDbCircle::cast(&entity))
        return {L"center point, " + formatPoint(circle->center()),
                L"radius " + formatNumber(circle->radius())};
    if (const AcDbArc* arc = AcDbArc::cast(&entity))
        return {L"center point, " + formatPoint(arc->center()),
                L"radius " + formatNumber(arc->radius()),
                L"start angle " + degrees(arc->startAngle()),
                L"end angle " + degrees(arc->endAngle())};
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(&entity)) {
        // The major axis is a vector from the center, not a position; it is wrapped in a point
        // only because formatPoint takes one. With center 5,5 and axis 2,0 the axis ends at 7,5.
        const AcGeVector3d major = ellipse->majorAxis();
        return {L"Center: " + formatPoint(ellipse->center()),
                L"Major Axis: " + formatPoint(AcGePoint3d(major.x, major.y, major.z)),
                L"Radius Ratio: " + formatNumber(ellipse->radiusRatio()),
                L"Start Angle: " + degrees(ellipse->startAngle()),
                L"End Angle: " + degrees(ellipse->endAngle())};
    }
    if (const AcDbXline* xline = AcDbXline::cast(&entity)) {
        const AcGeVector3d d = xline->unitDir();
        return {L"basepoint, " + formatPoint(xline->basePoint()),
                L"direction, " + formatPoint(AcGePoint3d(d.x, d.y, d.z))};
    }
    if (const AcDbRay* ray = AcDbRay::cast(&entity)) {
        const AcGeVector3d d = ray->unitDir();
        return {L"basepoint, " + formatPoint(ray->basePoint()),
                L"direction, " + formatPoint(AcGePoint3d(d.x, d.y, d.z))};
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(&entity)) {
        // A constant width once; varying widths with each vertex, for the segment it starts.
        double width = 0.0;
        // The call fails when the widths differ from vertex to vertex, and that failure is what
        // selects the listing per vertex below.
        const bool constant = polyline->getConstantWidth(width) == Acad::eOk;
        std::vector<std::wstring> lines{polyline->isClosed() ? L"Closed" : L"Open"};
        if (constant) lines.push_back(L"Constant width " + formatNumber(width));
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint2d p;
            double bulge = 0.0, start = 0.0, end = 0.0;
            polyline->getPointAt(i, p);
            polyline->getBulgeAt(i, bulge);
            polyline->getWidthsAt(i, start, end);
            std::wstring line = L"at point  X=" + formatNumber(p.x) + L"  Y=" + formatNumber(p.y) +
                                L"  Z=" + formatNumber(polyline->elevation());
            // A bulge is the tangent of a quarter of the segment's included angle, so 0 is a
            // straight segment and is left out, while a half circle gives 1. The sign tells which
            // way the arc turns.
            if (bulge != 0.0) line += L"  bulge " + formatNumber(bulge);
            lines.push_back(line);
            if (constant) continue;
            lines.push_back(L"starting width " + formatNumber(start));
            lines.push_back(L"  ending width " + formatNumber(end));
        }
        return lines;
    }
    if (const AcDbSpline* spline = AcDbSpline::cast(&entity)) {
        // Closed as drawn: a spline whose ends merely meet is open.
        int degree = 0;
        bool rational = false, closed = false, periodic = false;
        AcGePoint3dArray points;
        AcGeDoubleArray knots, weights;
        double pointTol = 0.0, knotTol = 0.0;
        // Called for the closed and periodic flags alone; the other outputs are needed by the
        // signature and are not listed.
        spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol,
                             knotTol);
        std::vector<std::wstring> lines{
            L"Degree: " + std::to_wstring(spline->degree()),
            closed || periodic ? L"Property: Closed" : L"Property: Open",
            L"Number of control points: " + std::to_wstring(spline->numControlPoints()),
            L"Number of fit points: " + std::to_wstring(spline->numFitPoints())};
        AcGePoint3dArray fit;
        double tolerance = 0.0;
        // Fit points are optional in a spline, so one defined by control points alone lists none.
        // The call overwrites degree, which does no harm because the degree line was already built
        // from the spline itself.
        if (spline->hasFitData() && spline->getFitData(fit, degree, tolerance) == Acad::eOk)
            for (int i = 0; i < fit.length(); ++i)
                lines.push_back(L"Fit point  " + formatPoint(fit[i]));
        return lines;
    }
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity))
        return {L"Hatch pattern " + std::wstring(hatch->patternName()),
                L"Number of loops " + std::to_wstring(hatch->numLoops())};
    // An entity of another kind, such as a region, still gets its heading lines and, where it can
    // be measured, its area.
    return {};
}

void listEntity(CommandContext& context, const AcDbEntity& entity) {
    const AcRxClass* cls = entity.isA();
    AcDbHandle handle;
    entity.getAcDbHandle(handle);
    // A handle is a 64-bit value, at most 16 hexadecimal digits, and the 17th place holds the
    // terminator.
    ACHAR hex[17] = L"";
    handle.getIntoAsciiBuffer(hex, 17);
    context.message(std::wstring(L"                  ") + (cls ? cls->name() : L"?") +
                    L"    Layer: \"" + entity.layer() + L"\"");
    context.message(L"                            Space: Model space");
    context.message(std::wstring(L"                   Handle = ") + hex);
    if (entity.visibility() == AcDb::kInvisible) context.message(L"                   Invisible");
    for (const std::wstring& line : geometryLines(entity)) context.message(L"     " + line);
    Measure measure;
    // False for lines, rays and xlines, which have no area; a line's length has already come from
    // geometryLines. Regions and hatches keep the default closed flag and so report a perimeter,
    // while an open arc reports a length.
    if (measureEntity(entity, measure)) {
        context.message(L"     area " + formatNumber(measure.area));
        context.message((measure.closed ? L"     perimeter " : L"     length ") +
                        formatNumber(measure.perimeter));
    }
}

CommandResult listCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    // Only Cancel stops here; an empty selection falls through the loop and ends normally with
    // nothing listed.
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    for (const AcDbObjectId& id : ids) {
        // The scope of one pass limits how long the entity stays open, so each is released before
        // the next is opened. One that cannot be opened is skipped without a message.
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity) listEntity(context, *entity);
    }
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"LIST", listCommand,
                {L"Lists the class, layer, handle and geometry of objects", L"Select objects:"});

}  // namespace cadhost
