// PEDIT: edits a lightweight polyline (Close/Open, Decurve, Reverse); a line, arc or spline
// is first turned into one when the user agrees, a spline within the precision asked for.
#include <cmath>
#include <vector>

#include "commands/PlaneGeometry.h"
#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "editor/CommandContext.h"
#include "geometry/SplineToPolyline.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// A polyline for a line or an arc.
std::unique_ptr<AcDbPolyline> polylineOfCurve(const AcDbEntity& entity) {
    auto polyline = std::make_unique<AcDbPolyline>();
    if (const AcDbLine* line = AcDbLine::cast(&entity)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        polyline->addVertexAt(0, AcGePoint2d(a.x, a.y));
        polyline->addVertexAt(1, AcGePoint2d(b.x, b.y));
        polyline->setElevation(a.z);
        return polyline;
    }
    const AcDbArc* arc = AcDbArc::cast(&entity);
    if (!arc || std::abs(arc->normal().z - 1.0) > kNormalAlongZ)
        return nullptr;  // a polyline lies level
    double sweep = std::fmod(arc->endAngle() - arc->startAngle(), 2.0 * kPi);
    if (!std::isfinite(sweep)) return nullptr;
    if (sweep <= 0.0) sweep += 2.0 * kPi;
    const AcGePoint3d c = arc->center();
    const double r = arc->radius();
    const double a0 = arc->startAngle(), a1 = arc->endAngle();
    polyline->addVertexAt(0, AcGePoint2d(c.x + r * std::cos(a0), c.y + r * std::sin(a0)),
                          std::tan(sweep / 4.0));
    polyline->addVertexAt(1, AcGePoint2d(c.x + r * std::cos(a1), c.y + r * std::sin(a1)));
    polyline->setElevation(c.z);
    return polyline;
}

// Replaces the curve by the polyline: the polyline comes last in model space on the curve's
// layer, the curve is erased. The polyline's id, or null when nothing changed.
AcDbObjectId replaceByPolyline(CommandContext& context, AcDbObjectId curveId,
                               std::unique_ptr<AcDbPolyline> polyline, AcDbObjectId layer,
                               int color) {
    polyline->setColorIndex(color);
    const AcDbObjectId id = appendToModelSpace(context.database(), std::move(polyline), layer);
    if (id.isNull()) return id;
    if (!eraseEntity(curveId)) {
        eraseEntity(id);
        return AcDbObjectId::kNull;
    }
    return id;
}

// Asks the spline precision; false on cancel.
bool askPrecision(CommandContext& context, int& precision) {
    for (;;) {
        const PromptStatus status = context.getInteger(
            L"Specify a precision <" + std::to_wstring(kDefaultSplinePrecision) + L">: ",
            precision);
        if (status == PromptStatus::None) {
            precision = kDefaultSplinePrecision;
            return true;
        }
        if (status != PromptStatus::Ok) return false;
        if (precision >= 0 && precision <= 99) return true;
        context.message(L"Requires an integer between 0 and 99.");
    }
}

// Turns the selected curve into a polyline; its id, or null (with a message) when it was
// not turned.
AcDbObjectId convert(CommandContext& context, AcDbObjectId id, bool& cancelled) {
    std::wstring answer;
    context.message(L"Object selected is not a polyline");
    const PromptStatus status =
        context.getKeyword(L"Do you want to turn it into one? <Y> ", {L"Yes", L"No"}, answer);
    if (status == PromptStatus::Cancel) {
        cancelled = true;
        return AcDbObjectId::kNull;
    }
    if (status == PromptStatus::Keyword && answer == L"No") return AcDbObjectId::kNull;

    AcDbObjectId layer;
    int color = 0;
    std::unique_ptr<AcDbPolyline> polyline;
    // A spline is copied so that it is not held open while the precision is asked.
    std::unique_ptr<AcRxObject> copy;
    bool isSpline = false;
    {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity) return AcDbObjectId::kNull;
        layer = entity->layerId();
        color = entity->colorIndex();
        if (const AcDbSpline* spline = AcDbSpline::cast(entity.get())) {
            isSpline = true;
            copy.reset(spline->clone());
        } else {
            polyline = polylineOfCurve(*entity);
        }
    }
    if (isSpline) {
        const AcDbSpline* kept = AcDbSpline::cast(copy.get());
        int precision = kDefaultSplinePrecision;
        if (!kept) return AcDbObjectId::kNull;  // the copy failed: nothing to turn
        if (!askPrecision(context, precision)) {
            cancelled = true;
            return AcDbObjectId::kNull;
        }
        const Acad::ErrorStatus es =
            splineToPolyline(*kept, splinePolylineTolerance(*kept, precision), polyline);
        if (es != Acad::eOk) {
            context.message(L"The spline could not be turned into a polyline (" +
                            std::wstring(acadErrorStatusText(es)) + L").");
            return AcDbObjectId::kNull;
        }
    } else if (!polyline) {
        return AcDbObjectId::kNull;
    }
    return replaceByPolyline(context, id, std::move(polyline), layer, color);
}

// The options on a polyline until Enter.
CommandResult editPolyline(CommandContext& context, AcDbObjectId id) {
    for (;;) {
        bool closed = false;
        {
            const Opened<AcDbPolyline> polyline(id, AcDb::kForRead);
            if (!polyline) return RTERROR;
            closed = polyline->isClosed();
        }
        std::wstring option;
        const std::wstring toggle = closed ? L"Open" : L"Close";
        const PromptStatus status =
            context.getKeyword(L"Enter an option [" + toggle + L"/Decurve/Reverse]: ",
                               {toggle, L"Decurve", L"Reverse"}, option);
        if (status == PromptStatus::None) return RTNORM;
        if (status != PromptStatus::Keyword) return RTCAN;
        const Opened<AcDbPolyline> polyline(id, AcDb::kForWrite);
        if (!polyline) return RTERROR;
        const unsigned int count = polyline->numVerts();
        if (option == L"Close" || option == L"Open") {
            polyline->setClosed(option == L"Close");
        } else if (option == L"Decurve") {
            for (unsigned int i = 0; i < count; ++i) polyline->setBulgeAt(i, 0.0);
        } else {  // Reverse: the same segments, run the other way
            std::vector<AcGePoint2d> points(count);
            std::vector<double> bulges(count), starts(count), ends(count);
            for (unsigned int i = 0; i < count; ++i) {
                polyline->getPointAt(i, points[i]);
                polyline->getBulgeAt(i, bulges[i]);
                polyline->getWidthsAt(i, starts[i], ends[i]);
            }
            for (unsigned int i = count; i > 0; --i) polyline->removeVertexAt(i - 1);
            for (unsigned int j = 0; j < count; ++j) {
                // New segment j is old segment count-2-j backwards, its widths swapped; the
                // closing one is the old closing one backwards.
                const unsigned int old = j + 1 < count ? count - 2 - j : count - 1;
                const double bulge = j + 1 < count || closed ? -bulges[old] : 0.0;
                polyline->addVertexAt(j, points[count - 1 - j], bulge, ends[old], starts[old]);
            }
        }
    }
}

CommandResult peditCommand(CommandContext& context) {
    for (;;) {
        AcDbObjectId id;
        AcGePoint3d pick;
        const PromptStatus status = context.getEntity(L"Select polyline: ", id, pick);
        if (status == PromptStatus::None) return RTNORM;
        if (status != PromptStatus::Ok) return RTCAN;

        bool isPolyline = false;
        bool convertible = false;
        {
            const Opened<AcDbEntity> entity(id, AcDb::kForRead);
            if (!entity) continue;
            isPolyline = AcDbPolyline::cast(entity.get()) != nullptr;
            convertible = AcDbLine::cast(entity.get()) || AcDbArc::cast(entity.get()) ||
                          AcDbSpline::cast(entity.get());
        }
        if (isPolyline) return editPolyline(context, id);
        if (!convertible) {
            context.message(L"Only lines, arcs and splines can be turned into a polyline.");
            continue;
        }
        bool cancelled = false;
        const AcDbObjectId polyline = convert(context, id, cancelled);
        if (cancelled) return RTCAN;
        if (polyline.isNull()) return RTNORM;
        return editPolyline(context, polyline);
    }
}

}  // namespace

CADHOST_BUILTIN(
    L"PEDIT", peditCommand,
    {L"Edits a polyline: Close/Open, Decurve, Reverse; turns a line, arc or spline into one",
     L"Select polyline:\nDo you want to turn it into one? <Y>   (a line, an arc or a "
     L"spline)\nSpecify a precision <N>:   (a spline)\nEnter an option "
     L"[Close/Open/Decurve/Reverse]:   (Enter ends)"});

}  // namespace cadhost
