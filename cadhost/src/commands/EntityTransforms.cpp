// Moving the selected entities in place, or copies of them, by one transformation.
#include "commands/EntityTransforms.h"

#include <string>

#include "commands/Format.h"
#include "db/ModelSpace.h"
#include "db/Opened.h"

namespace cadhost {

// Both loops take the ids one at a time and carry on past a failure, so one refused entity does
// not keep the rest from being handled. The count they return is meant for reportLeft, which words
// it as a message.
size_t transformEntities(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform) {
    size_t left = 0;
    for (const AcDbObjectId& id : ids) {
        const Opened<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity || entity->transformBy(xform) != Acad::eOk) ++left;
    }
    return left;
}

size_t copyTransformed(AcDbDatabase& database, const std::vector<AcDbObjectId>& ids,
                       const AcGeMatrix3d& xform) {
    size_t left = 0;
    for (const AcDbObjectId& id : ids) {
        std::unique_ptr<AcDbEntity> copy = copyOfEntity(id);
        // The tests run left to right, so a null copy is never dereferenced, and a copy that
        // refuses the transformation is freed with its unique_ptr instead of being appended.
        if (!copy || copy->transformBy(xform) != Acad::eOk ||
            appendToModelSpace(database, std::move(copy), AcDbObjectId::kNull).isNull())
            ++left;
    }
    return left;
}

void reportLeft(CommandContext& context, size_t left, const wchar_t* verb) {
    if (left > 0)
        context.message(countOf(left, L"object", L"objects") + L" could not be " + verb + L".");
}

}  // namespace cadhost
