// UNION, INTERSECT and SUBTRACT on regions: the result replaces the first region selected,
// the other regions are erased; an empty result is deleted.
#include <algorithm>
#include <vector>

#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "editor/CommandContext.h"
#include "geometry/Shape2d.h"

namespace cadhost {
namespace {

// The regions among the selected objects, in selection order.
std::vector<AcDbObjectId> regionsAmong(const std::vector<AcDbObjectId>& ids) {
    std::vector<AcDbObjectId> regions;
    for (const AcDbObjectId& id : ids) {
        if (!Opened<AcDbRegion>(id, AcDb::kForRead)) continue;
        if (std::find(regions.begin(), regions.end(), id) == regions.end()) regions.push_back(id);
    }
    return regions;
}

// Combines each of others into target with the operation; the others are erased.
// false (and nothing changed) when one cannot be opened or the operation fails.
bool combine(CommandContext& context, AcDbObjectId target, const std::vector<AcDbObjectId>& others,
             AcDb::BoolOperType operation) {
    bool done = false;
    bool empty = false;
    {
        const Opened<AcDbRegion> result(target, AcDb::kForWrite);
        if (!result) return false;
        // Work on a copy so a failure half-way leaves the drawing as it was.
        std::unique_ptr<AcRxObject> work(result->clone());
        AcDbRegion* combined = AcDbRegion::cast(work.get());
        done = combined != nullptr;
        for (size_t i = 0; done && i < others.size(); ++i) {
            std::unique_ptr<AcDbEntity> other = copyOfEntity(others[i]);
            AcDbRegion* operand = AcDbRegion::cast(other.get());
            done = operand && combined->booleanOper(operation, operand) == Acad::eOk;
        }
        if (done) {
            empty = combined->isNull();
            result->setShape(combined->shape());
        }
    }
    if (!done) {
        context.message(L"The regions could not be combined.");
        return false;
    }
    for (const AcDbObjectId& id : others) eraseEntity(id);
    if (empty) {
        eraseEntity(target);
        context.message(L"Null region created - deleted.");
    }
    return true;
}

CommandResult uniteOrIntersect(CommandContext& context, AcDb::BoolOperType operation) {
    std::vector<AcDbObjectId> ids;
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    const std::vector<AcDbObjectId> regions = regionsAmong(ids);
    if (regions.size() < 2) {
        context.message(L"At least 2 regions must be selected.");
        return RTNORM;
    }
    const std::vector<AcDbObjectId> others(regions.begin() + 1, regions.end());
    return combine(context, regions.front(), others, operation) ? RTNORM : RTERROR;
}

CommandResult unionCommand(CommandContext& context) {
    return uniteOrIntersect(context, AcDb::kBoolUnite);
}

CommandResult intersectCommand(CommandContext& context) {
    return uniteOrIntersect(context, AcDb::kBoolIntersect);
}

CommandResult subtractCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    context.message(L"Select solids, surfaces, and regions to subtract from ..");
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    const std::vector<AcDbObjectId> from = regionsAmong(ids);
    ids.clear();
    context.message(L"Select solids, surfaces, and regions to subtract ..");
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    std::vector<AcDbObjectId> taken;
    for (const AcDbObjectId& id : regionsAmong(ids))
        if (std::find(from.begin(), from.end(), id) == from.end()) taken.push_back(id);
    if (from.empty() || taken.empty()) {
        context.message(from.empty() ? L"No region selected to subtract from; nothing changed."
                                     : L"No region selected to subtract; nothing changed.");
        return RTNORM;
    }
    // Regions to subtract from are united first, as one.
    const AcDbObjectId target = from.front();
    if (from.size() > 1 &&
        !combine(context, target, std::vector<AcDbObjectId>(from.begin() + 1, from.end()),
                 AcDb::kBoolUnite))
        return RTERROR;
    return combine(context, target, taken, AcDb::kBoolSubtract) ? RTNORM : RTERROR;
}

}  // namespace

CADHOST_BUILTIN(L"UNION", unionCommand, {L"Joins regions into one", L"Select objects:"});
CADHOST_BUILTIN(L"INTERSECT", intersectCommand,
                {L"Keeps what regions have in common", L"Select objects:"});
CADHOST_BUILTIN(
    L"SUBTRACT", subtractCommand,
    {L"Subtracts regions from regions",
     L"Select solids, surfaces, and regions to subtract from ..\nSelect objects:\nSelect solids, "
     L"surfaces, and regions to subtract ..\nSelect objects:"});

}  // namespace cadhost
