// MIRROR: copies of the selected objects reflected in a line through two points, the source
// objects kept or erased.
#include <vector>

#include "commands/Ask.h"
#include "commands/EntityTransforms.h"
#include "commands/PlaneTransforms.h"
#include "db/ModelSpace.h"
#include "editor/CommandContext.h"

namespace cadhost {
namespace {

// Gathers the objects, the two points of the mirror line and the answer about the sources before
// it changes anything, so a Cancel at any prompt leaves the drawing as it was. Only then are the
// mirrored copies made and, on request, the sources erased.
CommandResult mirrorCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    if (ids.empty()) return RTNORM;
    AcGePoint3d first, second;
    if (!askPoint(context, L"Specify first point of mirror line: ", first)) return RTCAN;
    for (;;) {
        if (!askPoint(context, L"Specify second point of mirror line: ", second, &first))
            return RTCAN;
        // Only x and y count: 0,0,0 and 0,0,5 coincide in plan, give the line no direction and are
        // asked for again.
        if (second.x != first.x || second.y != first.y) break;
        context.message(L"The mirror line needs two different points.");
    }
    std::wstring answer;
    const PromptStatus status =
        context.getKeyword(L"Erase source objects? [Yes/No] <N>: ", {L"Yes", L"No"}, answer);
    if (status == PromptStatus::Cancel) return RTCAN;
    reportLeft(context, copyTransformed(context.database(), ids, mirrorIn(first, second)),
               L"mirrored");
    // Erasing comes last because the copies are made from these same objects. Enter gives no
    // keyword, so it keeps them, as the <N> default promises.
    if (status == PromptStatus::Keyword && answer == L"Yes")
        for (const AcDbObjectId& id : ids)
            if (!eraseEntity(id)) context.message(L"An object could not be erased: it is open.");
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"MIRROR", mirrorCommand,
                {L"Makes mirror images of objects in a line, keeping or erasing the source",
                 L"Select objects:\nSpecify first point of mirror line:\n"
                 L"Specify second point of mirror line:\nErase source objects? [Yes/No] <N>:"});

}  // namespace cadhost
