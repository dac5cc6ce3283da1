// The entity helpers: area by the host's command, model-space append, class test, and the
// last-entity mark.
#include "host/EntityHelpers.h"

namespace {

// Opens of one entity for write tried before the host's delete takes over.
constexpr int kEraseAttempts = 3;

}  // namespace

double GetEntityArea(ads_name& name) {
    double area = 0.0;
    return MeasureEntityArea(name, area) ? area : 0.0;
}

bool MeasureEntityArea(ads_name& name, double& area) {
    area = 0.0;
    if (acedCommand(RTSTR, L".AREA", RTSTR, L"O", RTENAME, name, 0) != RTNORM) return false;
    resbuf value{};
    if (acedGetVar(L"AREA", &value) != RTNORM || value.restype != RTREAL) return false;
    area = value.resval.rreal;
    return true;
}

bool EraseLiveEntity(AcDbObjectId id) {
    if (id.isNull()) return false;
    for (int attempt = 0; attempt < kEraseAttempts && !id.isErased(); ++attempt) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, false) != Acad::eOk) continue;
        entity->erase(Adesk::kTrue);
        entity->close();
    }
    // The host's delete of an erased entity would bring it back: only a live one.
    ads_name name;
    if (!id.isErased() && acdbGetAdsName(name, id) == Acad::eOk) acdbEntDel(name);
    return id.isErased();
}

bool EraseEntitiesAfter(const LastEntityMark& mark) {
    bool allErased = true;
    ads_name cursor = {0, 0};
    if (mark.present) {
        cursor[0] = mark.name[0];
        cursor[1] = mark.name[1];
    }
    ads_name next;
    // Without a mark the walk starts at the drawing's first entity.
    while (acdbEntNext(cursor, next) == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, next) != Acad::eOk || !EraseLiveEntity(id)) {
            allErased = false;
            cursor[0] = next[0];  // step over what could not be erased
            cursor[1] = next[1];
        }
    }
    return allErased;
}

Acad::ErrorStatus AppendToModelSpace(AcDbObjectId& id, AcDbEntity* entity, const ACHAR* layer) {
    AcDbDatabase* database = nullptr;
    if (AcApDocManager* manager = acDocManagerPtr())
        if (AcApDocument* document = manager->curDocument()) database = document->database();
    if (!database) {
        delete entity;
        return Acad::eNoDatabase;
    }
    if (!entity) return Acad::eNullEntityPointer;

    AcDbBlockTable* blockTable = nullptr;
    Acad::ErrorStatus es = database->getSymbolTable(blockTable, AcDb::kForRead);
    if (es != Acad::eOk) {
        delete entity;
        return es;
    }
    AcDbBlockTableRecord* modelSpace = nullptr;
    es = blockTable->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite, false);
    blockTable->close();
    if (es != Acad::eOk) {
        delete entity;
        return es;
    }

    AcDbObjectId newId;
    es = modelSpace->appendAcDbEntity(newId, entity);
    if (es != Acad::eOk) {
        delete entity;
        modelSpace->close();
        return es;
    }
    entity->setLayer(layer, Adesk::kTrue, false);
    entity->close();
    modelSpace->close();
    id = newId;
    return Acad::eOk;
}

const AcRxObject* IsOfClass(const AcRxObject* object, const AcRxClass* hostClass) {
    if (!object || !hostClass) return nullptr;
    for (const AcRxClass* cls = object->isA(); cls; cls = cls->myParent())
        if (cls == hostClass) return object;
    return nullptr;
}

LastEntityMark MarkLastEntity() {
    LastEntityMark mark{};
    mark.present = acdbEntLast(mark.name) == RTNORM;
    return mark;
}

bool EntityMadeSince(const LastEntityMark& mark, ads_name made) {
    // Whatever follows the mark in the drawing's order came later. acdbEntNext starts from
    // the mark even when a command has erased it since.
    if (mark.present) {
        ads_name next;
        if (acdbEntNext(mark.name, next) != RTNORM) return false;
    }
    return acdbEntLast(made) == RTNORM;
}
