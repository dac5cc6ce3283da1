// The reactor's reports: a header, the object line, the notifying database and, for appends,
// erases and unerases, the running count.
#include "watch/DbReactor.h"

#include <vector>

#include "watch/EventLog.h"

// Reports database notifications on the command line and keeps the list of databases by which the
// reactor is later detached. WATCH adds an entry to that list, goodbye takes a closing database
// out, and DetachFromWatchedDatabases empties it before the reactor is deleted. gEntityCount is
// one total shared by all watched databases.
AsdkDbReactor* gDbReactor = nullptr;
Adesk::Int32 gEntityCount = 0;

namespace {

// One entry per hand-over of the reactor to a database.
std::vector<AcDbDatabase*>& WatchedDatabases() {
    // Built on the first call, so it doesn't depend on the initialization order of globals in
    // other files.
    static std::vector<AcDbDatabase*> databases;
    return databases;
}

// Falls back to an empty string, so the %s it is printed with doesn't receive a null pointer.
const ACHAR* ClassName(const AcDbObject* object) {
    const AcRxClass* cls = object ? object->isA() : nullptr;
    return cls && cls->name() ? cls->name() : L"";
}

void PrintHeader(const ACHAR* event) {
    acutPrintf(L"  Event: AcDbDatabaseReactor::%s ", event);
}

void PrintDatabase(const AcDbDatabase* database) {
    acutPrintf(L" Db==%lx\n", static_cast<long>(reinterpret_cast<Adesk::IntPtr>(database)));
}

void PrintCount() {
    acutPrintf(L"Entity Count = %d\n", static_cast<int>(gEntityCount));
}

}  // namespace

void PrintObjectInfo(const AcDbObject* object) {
    if (!object) {
        acutPrintf(L"(NULL)");
        return;
    }
    AcDbHandle handle;
    object->getAcDbHandle(handle);
    // A 64-bit handle takes up to 16 hex digits, plus the terminator.
    ACHAR handleText[17] = L"";
    handle.getIntoAsciiBuffer(handleText, 17);
    acutPrintf(L"\n   (class==%s, handle==%s, id==%lx, db==%lx)", ClassName(object), handleText,
               static_cast<long>(object->objectId().asOldId()),
               static_cast<long>(reinterpret_cast<Adesk::IntPtr>(object->database())));
}

AsdkDbReactor::~AsdkDbReactor() {}

void AsdkDbReactor::objectAppended(const AcDbDatabase* database, const AcDbObject* object) {
    PrintHeader(L"objectAppended");
    PrintObjectInfo(object);
    PrintDatabase(database);
    ++gEntityCount;
    PrintCount();
    // With no object there is no class to log.
    if (object) LogAppendedObject(ClassName(object));
}

void AsdkDbReactor::objectModified(const AcDbDatabase* database, const AcDbObject* object) {
    PrintHeader(L"objectModified");
    PrintObjectInfo(object);
    PrintDatabase(database);
}

void AsdkDbReactor::objectErased(const AcDbDatabase* database, const AcDbObject* object,
                                 Adesk::Boolean erased) {
    PrintHeader(erased ? L"objectErased" : L"object(Un)erased");
    PrintObjectInfo(object);
    // Unerasing arrives here too, with erased false: append, erase, unerase takes the count from 0
    // to 1, 0, 1.
    gEntityCount += erased ? -1 : 1;
    PrintDatabase(database);
    PrintCount();
}

void AsdkDbReactor::goodbye(const AcDbDatabase* database) {
    // Without this, a later detach would call removeReactor through a pointer to a destroyed
    // database.
    ForgetWatchedDatabase(database);
}

void RememberWatchedDatabase(AcDbDatabase* database) {
    WatchedDatabases().push_back(database);
}

void ForgetWatchedDatabase(const AcDbDatabase* database) {
    std::vector<AcDbDatabase*>& databases = WatchedDatabases();
    // Runs backwards because erase shifts only the entries already checked. Forgetting A in {A, B,
    // A} removes index 2, keeps B, removes index 0. The unsigned i stops at 0, hence i - 1.
    for (size_t i = databases.size(); i > 0; --i)
        if (databases[i - 1] == database) databases.erase(databases.begin() + (i - 1));
}

void DetachFromWatchedDatabases(AcDbDatabaseReactor* reactor) {
    std::vector<AcDbDatabase*>& databases = WatchedDatabases();
    // A database watched twice has two entries and gets two removeReactor calls.
    for (AcDbDatabase* database : databases) database->removeReactor(reactor);
    databases.clear();
}
