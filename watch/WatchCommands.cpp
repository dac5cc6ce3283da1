// WATCH and CLEAR: attach the reactor to the working database, and detach and destroy it.
#include "watch/WatchCommands.h"

#include "watch/DbReactor.h"
#include "watch/EventLog.h"

namespace {

// Starts and stops the watch on the host's current database, which may be absent. Repeated WATCH
// commands share one reactor, created on first use, and record each database so that CLEAR can
// detach them all, not just the current one.
AcDbDatabase* WorkingDatabase() {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

void WatchCommand() {
    AcDbDatabase* database = WorkingDatabase();
    if (!database) {
        acutPrintf(L"  No working database: nothing to watch.\n");
        return;
    }
    if (!gDbReactor) gDbReactor = new AsdkDbReactor();
    database->addReactor(gDbReactor);
    RememberWatchedDatabase(database);
    acutPrintf(L"  Added Database Reactor to acdbHostApplicationServices()->workingDatabase().\n");
    BuildHistoryPath();
}

void ClearCommand() {
    AcDbDatabase* database = WorkingDatabase();
    if (!database) return;
    database->removeReactor(gDbReactor);
    ReleaseWatchReactor();
}

void ReleaseWatchReactor() {
    // Detaching must come before the delete, or databases would keep notifying a destroyed object.
    if (gDbReactor) DetachFromWatchedDatabases(gDbReactor);
    delete gDbReactor;
    // Lets the next WATCH create a fresh reactor and makes a repeated release do nothing.
    gDbReactor = nullptr;
}
