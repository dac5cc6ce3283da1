// LINE: a line entity per segment, from point to point until Enter, with Close and Undo.
#include <vector>

#include "db/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// Draws a chain of line entities, adding each segment to the drawing as soon as its end point is
// given. The two lists move together: points holds one entry more than lines, and its last entry
// is where the next segment starts. Enter, Cancel or a failed append ends the loop without erasing
// the segments already drawn.
CommandResult lineCommand(CommandContext& context) {
    AcGePoint3d first;
    const PromptStatus status = context.getPoint(L"Specify first point: ", first);
    if (status != PromptStatus::Ok) return status == PromptStatus::None ? RTNORM : RTCAN;
    std::vector<AcGePoint3d> points{first};
    std::vector<AcDbObjectId> lines;
    for (;;) {
        // Two segments give three points, so the closing one makes a triangle; after one segment
        // it would only run back over it.
        const bool canClose = lines.size() >= 2;
        std::vector<std::wstring> keywords{L"Undo"};
        if (canClose) keywords.insert(keywords.begin(), L"Close");
        AcGePoint3d next;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(
            canClose ? L"Specify next point or [Close/Undo]: " : L"Specify next point or [Undo]: ",
            next, keywords, &keyword, &points.back());
        if (status == PromptStatus::None) return RTNORM;
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Keyword && keyword == L"Undo") {
            // The first point has no line of its own, so refusing here keeps points from becoming
            // empty and points.back() valid.
            if (lines.empty()) {
                context.message(L"All segments already undone.");
                continue;
            }
            eraseEntity(lines.back());
            lines.pop_back();
            points.pop_back();
            continue;
        }
        const bool closing = status == PromptStatus::Keyword;  // Close
        if (closing) next = points.front();
        // This also covers Close: after A, B, A the last point is already the first, so nothing is
        // added and the prompt returns.
        if (next.distanceTo(points.back()) <= kSamePoint) {
            context.message(L"Zero-length line refused: the points coincide.");
            continue;
        }
        const AcDbObjectId id = appendOnCurrentLayer(
            context.database(), std::make_unique<AcDbLine>(points.back(), next));
        if (id.isNull()) {
            context.message(L"The line could not be added to the drawing.");
            return RTERROR;
        }
        if (closing) return RTNORM;
        lines.push_back(id);
        points.push_back(next);
    }
}

}  // namespace

CADHOST_BUILTIN(L"LINE", lineCommand,
                {L"Draws straight line segments",
                 L"Specify first point:\nSpecify next point or [Close/Undo]:   (Enter ends)"});

}  // namespace cadhost
