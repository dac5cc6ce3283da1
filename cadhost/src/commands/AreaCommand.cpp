// AREA: the area and perimeter of an object or of a polygon of points; Add and Subtract keep
// a running total. Sets the AREA and PERIMETER system variables.
#include <cmath>
#include <vector>

#include "commands/Ask.h"
#include "commands/Format.h"
#include "commands/Measure.h"
#include "db/Opened.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"

namespace cadhost {
namespace {

void report(CommandContext& context, const Measure& measure) {
    context.message(L"Area = " + formatNumber(measure.area) +
                    (measure.closed ? L", Perimeter = " : L", Length = ") +
                    formatNumber(measure.perimeter));
    context.editor().setRealVariable(L"AREA", measure.area);
    context.editor().setRealVariable(L"PERIMETER", measure.perimeter);
}

// One object's measure; false (with a message) when it has none.
bool measureObject(CommandContext& context, AcDbObjectId id, Measure& measure) {
    const Opened<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity) return false;
    if (measureEntity(*entity, measure)) return true;
    context.message(L"Selected object does not have an area.");
    return false;
}

// Points after the first until Enter; the polygon's measure. false on cancel or when fewer
// than three points were given.
bool measurePolygon(CommandContext& context, const AcGePoint3d& first, Measure& measure,
                    bool& cancelled) {
    std::vector<AcGePoint3d> points{first};
    for (;;) {
        AcGePoint3d next;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(L"Specify next point or [Undo] <Total>: ",
                                                     next, {L"Undo"}, &keyword, &points.back());
        if (status == PromptStatus::None) break;
        if (status == PromptStatus::Cancel) {
            cancelled = true;
            return false;
        }
        if (status == PromptStatus::Keyword) {
            if (points.size() > 1) points.pop_back();
            continue;
        }
        points.push_back(next);
    }
    if (points.size() < 3) {
        context.message(L"An area needs at least three points.");
        return false;
    }
    // The shoelace sum about the first point, so that coordinates far from the origin do
    // not cancel each other's digits.
    double twice = 0.0, perimeter = 0.0;
    const AcGePoint3d& o = points[0];
    for (size_t i = 0; i < points.size(); ++i) {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % points.size()];
        twice += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    measure.area = std::fabs(twice) / 2.0;
    measure.perimeter = perimeter;
    measure.closed = true;
    return true;
}

// Add or Subtract mode: each object or polygon measured is added to (or taken from) the
// total until Enter; then the other mode may be chosen.
CommandResult runningTotal(CommandContext& context, bool adding) {
    double total = 0.0;
    for (;;) {
        const std::wstring mode = adding ? L"(ADD mode) " : L"(SUBTRACT mode) ";
        AcGePoint3d first;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(
            L"Specify first corner point or [Object/" +
                std::wstring(adding ? L"Subtract area" : L"Add area") + L"] <Exit>: ",
            first, {L"Object", adding ? L"Subtract" : L"Add", L"Exit"}, &keyword);
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::None || (status == PromptStatus::Keyword && keyword == L"Exit"))
            break;
        if (status == PromptStatus::Keyword && keyword != L"Object") {
            adding = !adding;
            continue;
        }
        const double sign = adding ? 1.0 : -1.0;
        Measure measure;
        if (status == PromptStatus::Ok) {
            bool cancelled = false;
            if (!measurePolygon(context, first, measure, cancelled)) {
                if (cancelled) return RTCAN;
                continue;
            }
            report(context, measure);
            total += sign * measure.area;
            context.message(L"Total area = " + formatNumber(total));
            continue;
        }
        for (;;) {  // objects until Enter
            AcDbObjectId id;
            AcGePoint3d pick;
            const PromptStatus picked = context.getEntity(mode + L"Select objects: ", id, pick);
            if (picked == PromptStatus::None) break;
            if (picked == PromptStatus::Cancel) return RTCAN;
            if (picked != PromptStatus::Ok || !measureObject(context, id, measure)) continue;
            report(context, measure);
            total += sign * measure.area;
            context.message(L"Total area = " + formatNumber(total));
        }
    }
    context.editor().setRealVariable(L"AREA", total);
    return RTNORM;
}

CommandResult areaCommand(CommandContext& context) {
    AcGePoint3d first;
    std::wstring keyword;
    PromptStatus status = askPointOrKeyword(
        context, L"Specify first corner point or [Object/Add area/Subtract area] <Object>: ", first,
        {L"Object", L"Add", L"Subtract"}, keyword);
    if (status == PromptStatus::Cancel) return RTCAN;
    if (status == PromptStatus::Keyword && keyword != L"Object")
        return runningTotal(context, keyword == L"Add");
    Measure measure;
    if (status == PromptStatus::Ok) {
        bool cancelled = false;
        if (!measurePolygon(context, first, measure, cancelled)) return cancelled ? RTCAN : RTERROR;
        report(context, measure);
        return RTNORM;
    }
    for (;;) {
        AcDbObjectId id;
        AcGePoint3d pick;
        status = context.getEntity(L"Select objects: ", id, pick);
        if (status != PromptStatus::Ok) return RTCAN;
        if (!measureObject(context, id, measure)) return RTERROR;
        report(context, measure);
        return RTNORM;
    }
}

}  // namespace

CADHOST_BUILTIN(L"AREA", areaCommand,
                {L"Measures the area and perimeter of objects or of a polygon of points",
                 L"Specify first corner point or [Object/Add area/Subtract area] "
                 L"<Object>:\nSpecify next point or [Undo] <Total>:\nObject: Select objects:"});

}  // namespace cadhost
