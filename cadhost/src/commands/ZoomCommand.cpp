// ZOOM: Extents (the drawing), All (the drawing and the home area the first view shows),
// Window (two corners; a first corner may also be given straight away).
#include "commands/Ask.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"
#include "editor/View.h"

namespace cadhost {
namespace {

// The area a new drawing's first view shows, standing in for drawing limits.
const AcDbExtents kHomeArea(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(100.0, 100.0, 0.0));

CommandResult zoomWindow(CommandContext& context, const AcGePoint3d& first) {
    AcGePoint3d other;
    for (;;) {
        if (!askPoint(context, L"Specify opposite corner: ", other, &first)) return RTCAN;
        if (other.x != first.x && other.y != first.y) break;
        context.message(L"The window needs corners that differ in X and in Y.");
    }
    AcDbExtents window;
    window.addPoint(first);
    window.addPoint(other);
    fitView(context.editor(), window);
    return RTNORM;
}

CommandResult zoomCommand(CommandContext& context) {
    AcGePoint3d first;
    std::wstring keyword;
    const PromptStatus status =
        askPointOrKeyword(context, L"Specify corner of window or [All/Extents/Window]: ", first,
                          {L"All", L"Extents", L"Window"}, keyword);
    if (status == PromptStatus::Ok) return zoomWindow(context, first);
    if (status == PromptStatus::None) return RTNORM;
    if (status != PromptStatus::Keyword) return RTCAN;
    if (keyword == L"Window") {
        if (!askPoint(context, L"Specify first corner: ", first)) return RTCAN;
        return zoomWindow(context, first);
    }
    AcDbExtents extents;
    const bool any = drawingExtents(context.database(), extents);
    if (keyword == L"All") {
        if (any)
            extents.addExt(kHomeArea);
        else
            extents = kHomeArea;
    } else if (!any) {
        context.message(L"The drawing is empty; the view is unchanged.");
        return RTNORM;
    }
    fitView(context.editor(), extents);
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"ZOOM", zoomCommand,
                {L"Changes the view: a window, the drawing's extents, or all",
                 L"Specify corner of window or [All/Extents/Window]:\nSpecify opposite corner:",
                 true});

}  // namespace cadhost
