// Entity names and selection sets as a module uses them: walking model space, erasing,
// converting between names and ids, and the open selection sets.
#include <algorithm>

#include "db/DatabaseImpl.h"
#include "db/Opened.h"
#include "editor.h"
#include "editor/Application.h"
#include "editor/Editor.h"
#include "os/FaultInjection.h"
#include "os/HostCalls.h"

namespace {

// Gives a module its view of entities and selection sets as two-word names. Each call translates
// incoming names through the editor's name table or its open sets, works on object ids, and
// translates results back with nameOf. Sets hold ids rather than names, and their members are
// changed in place through the pointer that find returns. A name that does not resolve gives an
// error code.
cadhost::Editor* editor() {
    cadhost::Application* application = cadhost::Application::instance();
    return application ? &application->editor() : nullptr;
}

}  // namespace

int acdbEntLast(ads_name result) {
    cadhost::countHostCall("acdbEntLast");
    cadhost::Editor* e = editor();
    if (!e || !result) return RTERROR;
    const AcDbObjectId id = e->lastEntity();
    if (id.isNull()) return RTERROR;
    e->nameOf(id, result);
    return RTNORM;
}

int acdbEntNext(const ads_name entity, ads_name result) {
    cadhost::countHostCall("acdbEntNext");
    cadhost::Editor* e = editor();
    if (!e || !result) return RTERROR;
    AcDbDatabase* database = nullptr;
    AcDbObjectId from;
    // A null name starts the walk at the beginning of the current database, with from left null.
    // Otherwise the walk stays in the database of the given entity, which need not be the current
    // one.
    if (cadhost::EntityNames::isNull(entity)) {
        database = e->currentDatabase();
    } else {
        from = e->idOf(entity);
        if (from.isNull()) return RTERROR;
        database = from.database();
    }
    if (!database) return RTERROR;
    // The walk goes on from an erased entity as from any other; erased ones are not answered.
    AcDbObjectId next;
    if (!database->impl().nextLiveModelSpaceEntity(from, next) || next.isNull()) return RTERROR;
    // entity and result may be the same array: from is no longer read.
    e->nameOf(next, result);
    return RTNORM;
}

int acdbEntDel(const ads_name entity) {
    cadhost::countHostCall("acdbEntDel");
    const cadhost::ModuleCodeScope hostWork(false);  // its own open is not the module's
    cadhost::Editor* e = editor();
    if (!e) return RTERROR;
    const AcDbObjectId id = e->idOf(entity);
    if (id.isNull()) return RTERROR;
    const cadhost::Opened<AcDbObject> object(id, AcDb::kForWrite, true);
    // Works as a toggle: the first call erases the entity and the next one brings it back. That is
    // why an erased object has to be openable here as well.
    return object && object->erase(!object->isErased()) == Acad::eOk ? RTNORM : RTERROR;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name entity) {
    cadhost::countHostCall("acdbGetObjectId");
    cadhost::Editor* e = editor();
    // id is overwritten on failure too, with a null id, so no earlier value is left in it.
    id = e ? e->idOf(entity) : AcDbObjectId();
    return id.isNull() ? Acad::eInvalidAdsName : Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name& entity, AcDbObjectId id) {
    cadhost::countHostCall("acdbGetAdsName");
    cadhost::Editor* e = editor();
    if (!e) return Acad::eNotApplicable;
    if (id.isNull()) return Acad::eNullObjectId;
    e->nameOf(id, entity);
    return Acad::eOk;
}

// A null set asks for a new one, holding the entity if one is given or else empty. With an
// existing set the entity is added in place and result receives the name of that same set.
int acedSSAdd(const ads_name entity, const ads_name set, ads_name result) {
    cadhost::countHostCall("acedSSAdd");
    if (cadhost::injectFault(cadhost::FaultKind::SelectionSet)) return RTERROR;
    cadhost::Editor* e = editor();
    if (!e || !result) return RTERROR;
    cadhost::SelectionSets& sets = e->selectionSets();
    const bool noEntity = cadhost::EntityNames::isNull(entity);
    AcDbObjectId id;
    if (!noEntity) {
        id = e->idOf(entity);
        // Refused before a set is created, so a bad entity name does not use up one of the limited
        // open sets.
        if (id.isNull()) return RTERROR;
    }
    if (cadhost::EntityNames::isNull(set)) {
        std::vector<AcDbObjectId> members;
        if (!noEntity) members.push_back(id);
        return sets.create(members, result) ? RTNORM : RTERROR;
    }
    std::vector<AcDbObjectId>* members = sets.find(set);
    if (!members) return RTERROR;
    // A set holds an id only once; adding it again changes nothing and still returns RTNORM. The
    // search is linear, so filling a large set one entity at a time gets slower as it grows.
    if (!noEntity && std::find(members->begin(), members->end(), id) == members->end())
        members->push_back(id);
    // Both words are read before either is written, so result may be the same array as set.
    const std::int64_t name0 = set[0], name1 = set[1];
    result[0] = name0;
    result[1] = name1;
    return RTNORM;
}

int acedSSDel(const ads_name entity, const ads_name set) {
    cadhost::countHostCall("acedSSDel");
    cadhost::Editor* e = editor();
    if (!e) return RTERROR;
    std::vector<AcDbObjectId>* members = e->selectionSets().find(set);
    const AcDbObjectId id = e->idOf(entity);
    if (!members || id.isNull()) return RTERROR;
    const auto it = std::find(members->begin(), members->end(), id);
    if (it == members->end()) return RTERROR;
    // Later members move down by one, so a loop that deletes while counting the index upwards
    // skips the member after each deleted one.
    members->erase(it);
    return RTNORM;
}

int acedSSLength(const ads_name set, Adesk::Int32* length) {
    cadhost::countHostCall("acedSSLength");
    if (cadhost::injectFault(cadhost::FaultKind::SelectionSet)) return RTERROR;
    cadhost::Editor* e = editor();
    std::vector<AcDbObjectId>* members = e ? e->selectionSets().find(set) : nullptr;
    if (!members || !length) return RTERROR;
    *length = static_cast<Adesk::Int32>(members->size());
    return RTNORM;
}

int acedSSName(const ads_name set, Adesk::Int32 index, ads_name entity) {
    cadhost::countHostCall("acedSSName");
    if (cadhost::injectFault(cadhost::FaultKind::SelectionSet)) return RTERROR;
    cadhost::Editor* e = editor();
    std::vector<AcDbObjectId>* members = e ? e->selectionSets().find(set) : nullptr;
    // Valid indexes run from 0 to one less than the length: with three members 2 is the last, and
    // 3 gives RTERROR. A module can therefore walk a set until the call fails.
    if (!members || !entity || index < 0 || index >= static_cast<Adesk::Int32>(members->size()))
        return RTERROR;
    e->nameOf((*members)[static_cast<size_t>(index)], entity);
    return RTNORM;
}

int acedSSFree(const ads_name set) {
    cadhost::countHostCall("acedSSFree");
    cadhost::Editor* e = editor();
    // Freeing the same name twice gives RTERROR the second time.
    return e && e->selectionSets().free(set) ? RTNORM : RTERROR;
}
