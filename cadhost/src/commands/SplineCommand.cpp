// SPLINE: cadhost's fit-point spline, an interpolating cubic through the points given until
// Enter, then its start and end tangents; Close makes a smooth closed curve and asks for the
// one tangent at its first point. Enter at a tangent prompt has that end's direction estimated
// from the points near it.
#include <vector>

#include "db/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// The direction from the fit point to the point given; zero (none given) on Enter. false on
// cancel.
bool askTangent(CommandContext& context, const std::wstring& prompt, const AcGePoint3d& from,
                AcGeVector3d& tangent) {
    tangent = AcGeVector3d();
    for (;;) {
        AcGePoint3d toward;
        const PromptStatus status = context.getPoint(prompt, toward, {}, nullptr, &from);
        if (status == PromptStatus::None) return true;
        if (status == PromptStatus::Cancel) return false;
        if (status != PromptStatus::Ok) continue;
        if (toward.distanceTo(from) > kSamePoint) {
            tangent = toward - from;
            return true;
        }
        context.message(L"The point is the fit point itself; give a direction.");
    }
}

CommandResult splineCommand(CommandContext& context) {
    std::vector<AcGePoint3d> points;
    bool closed = false;
    for (;;) {
        std::vector<std::wstring> keywords;
        std::wstring prompt = L"Specify first point: ";
        if (!points.empty()) {
            prompt = points.size() >= 3 ? L"Enter next point or [Close/Undo]: "
                                        : L"Enter next point or [Undo]: ";
            keywords = {L"Undo"};
            if (points.size() >= 3) keywords.push_back(L"Close");
        }
        AcGePoint3d point;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(prompt, point, keywords, &keyword,
                                                     points.empty() ? nullptr : &points.back());
        if (status == PromptStatus::None) break;
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Keyword && keyword == L"Undo") {
            points.pop_back();
            continue;
        }
        if (status == PromptStatus::Keyword) {  // Close
            closed = true;
            break;
        }
        if (!points.empty() && point.distanceTo(points.back()) <= kSamePoint) {
            context.message(L"The point repeats the last one; give another.");
            continue;
        }
        points.push_back(point);
    }
    if (points.size() < 2) {
        context.message(L"A spline needs at least two points; nothing was drawn.");
        return points.empty() ? RTNORM : RTERROR;
    }
    AcGeVector3d startTangent, endTangent;
    if (!askTangent(context, closed ? L"Specify tangent: " : L"Specify start tangent: ",
                    points.front(), startTangent) ||
        (!closed && !askTangent(context, L"Specify end tangent: ", points.back(), endTangent)))
        return RTCAN;
    AcGePoint3dArray fitPoints;
    for (const AcGePoint3d& p : points) fitPoints.append(p);
    auto spline = std::make_unique<AcDbSpline>();
    if (spline->setFitData(fitPoints, 3, 0.0, startTangent, endTangent, AcGe::kChord, closed) !=
        Acad::eOk) {
        context.message(L"No spline passes through these points; nothing was drawn.");
        return RTERROR;
    }
    if (appendOnCurrentLayer(context.database(), std::move(spline)).isNull()) {
        context.message(L"The spline could not be added to the drawing.");
        return RTERROR;
    }
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"SPLINE", splineCommand,
                {L"Draws a fit-point spline through the points given",
                 L"Specify first point:\nEnter next point or [Close/Undo]:   (Enter ends)"});

}  // namespace cadhost
