// EXPLODE: each selected object that breaks into simpler ones (a region into its boundary
// curves, a polyline into lines and arcs) is erased and its pieces appended in order after it.
#include <vector>

#include "commands/Format.h"
#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "editor/CommandContext.h"

namespace cadhost {
namespace {

// The pieces of one entity, in order, and its layer; false when it does not explode.
bool piecesOf(AcDbObjectId id, std::vector<std::unique_ptr<AcDbEntity>>& pieces,
              AcDbObjectId& layer) {
    AcDbVoidPtrArray parts;
    Acad::ErrorStatus es = Acad::eOk;
    {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity) return false;
        es = entity->explode(parts);
        layer = entity->layerId();
    }
    for (int i = 0; i < parts.length(); ++i) {
        AcRxObject* part = static_cast<AcRxObject*>(parts[i]);
        if (AcDbEntity* piece = AcDbEntity::cast(part))
            pieces.emplace_back(piece);
        else
            delete part;
    }
    if (es != Acad::eOk) pieces.clear();
    return !pieces.empty();
}

CommandResult explodeCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    size_t refused = 0;
    for (const AcDbObjectId& id : ids) {
        std::vector<std::unique_ptr<AcDbEntity>> pieces;
        AcDbObjectId layer;
        if (!piecesOf(id, pieces, layer) || !eraseEntity(id)) {
            ++refused;
            continue;
        }
        for (std::unique_ptr<AcDbEntity>& piece : pieces)
            appendToModelSpace(context.database(), std::move(piece), layer);
    }
    if (refused > 0)
        context.message(countOf(refused, L"object", L"objects") + L" could not be exploded.");
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"EXPLODE", explodeCommand,
                {L"Breaks regions and polylines into their curves", L"Select objects:"});

}  // namespace cadhost
