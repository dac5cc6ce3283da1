// COPY: the selected objects copied by the vector from a base point to each second point,
// one set of copies per point, until Enter (or the end of a module's argument list).
#include <vector>

#include "commands/DisplacementInput.h"
#include "commands/Format.h"
#include "db/ModelSpace.h"
#include "editor/CommandContext.h"

namespace cadhost {
namespace {

// One copy of each object, moved by displacement; the ids of the copies made.
std::vector<AcDbObjectId> copyAll(CommandContext& context, const std::vector<AcDbObjectId>& ids,
                                  const AcGeVector3d& displacement) {
    std::vector<AcDbObjectId> copies;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(displacement);
    // A copy in place is the copy as made: no entity is rebuilt by a move of nothing.
    const bool inPlace = displacement.x == 0.0 && displacement.y == 0.0 && displacement.z == 0.0;
    for (const AcDbObjectId& id : ids) {
        std::unique_ptr<AcDbEntity> copy = copyOfEntity(id);
        if (!copy || (!inPlace && copy->transformBy(move) != Acad::eOk)) {
            context.message(L"An object could not be copied.");
            continue;
        }
        const AcDbObjectId added =
            appendToModelSpace(context.database(), std::move(copy), AcDbObjectId::kNull);
        if (!added.isNull()) copies.push_back(added);
    }
    return copies;
}

CommandResult copyCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    const PromptStatus selected = context.selectObjects(ids);
    if (selected == PromptStatus::Cancel) return RTCAN;
    if (ids.empty()) return RTNORM;  // nothing selected, nothing to do
    context.message(L"Current settings:  Copy mode = Multiple");

    AcGePoint3d base;
    AcGeVector3d displacement;
    const BaseReply reply = askBaseOrDisplacement(context, base, displacement);
    if (reply == BaseReply::Cancel) return RTCAN;
    if (reply == BaseReply::Displacement) {
        copyAll(context, ids, displacement);
        return RTNORM;
    }

    std::vector<std::vector<AcDbObjectId>> made;
    std::wstring keyword;
    bool first = true;
    for (;;) {
        AcGePoint3d second;
        const PromptStatus status =
            first ? context.getPoint(L"Specify second point or <use first point as displacement>: ",
                                     second, {}, nullptr, &base)
                  : context.getPoint(L"Specify second point or [Exit/Undo] <Exit>: ", second,
                                     {L"Exit", L"Undo"}, &keyword, &base);
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::None && first) {  // the base point is the displacement
            copyAll(context, ids, base - AcGePoint3d::kOrigin);
            return RTNORM;
        }
        if (status == PromptStatus::None || (status == PromptStatus::Keyword && keyword == L"Exit"))
            return RTNORM;
        if (status == PromptStatus::Keyword) {  // Undo the last set of copies
            if (made.empty()) {
                context.message(L"Nothing to undo.");
            } else {
                for (const AcDbObjectId& id : made.back()) eraseEntity(id);
                made.pop_back();
            }
            continue;
        }
        made.push_back(copyAll(context, ids, second - base));
        first = false;
    }
}

}  // namespace

CADHOST_BUILTIN(
    L"COPY", copyCommand,
    {L"Copies objects by the vector from a base point to each second point",
     L"Select objects:\nSpecify base point or [Displacement] <Displacement>:\nSpecify second point "
     L"or <use first point as displacement>:\nSpecify second point or [Exit/Undo] <Exit>:"});

}  // namespace cadhost
