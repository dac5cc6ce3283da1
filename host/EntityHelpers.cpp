// The entity helpers: area by the host's command, model-space append, class test, and the
// last-entity mark.
#include "host/EntityHelpers.h"

double GetEntityArea(ads_name& name) {
    if (acedCommand(RTSTR, L".AREA", RTSTR, L"O", RTENAME, name, 0) != RTNORM) return 0.0;
    resbuf value{};
    if (acedGetVar(L"AREA", &value) != RTNORM || value.restype != RTREAL) return 0.0;
    return value.resval.rreal;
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
