// SPLINE: cadhost's fit-point spline, an interpolating cubic through the points given until
// Enter; Close repeats the first point at the end so the curve ends where it starts.
#include <vector>

#include "commands/ModelSpace.h"
#include "editor/CommandContext.h"

namespace cadhost {
namespace {

constexpr double kSamePoint = 1e-10;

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
        if (status == PromptStatus::Error) continue;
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
    if (closed) points.push_back(points.front());
    AcGePoint3dArray fitPoints;
    for (const AcGePoint3d& p : points) fitPoints.append(p);
    if (appendOnCurrentLayer(context.database(), std::make_unique<AcDbSpline>(fitPoints))
            .isNull()) {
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
