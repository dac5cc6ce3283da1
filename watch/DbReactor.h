// AsdkDbReactor: reports every appended, modified, erased and unerased object of the
// databases it watches, keeps a running count, and logs appended objects.
#pragma once

#include "host/HostServices.h"

class AsdkDbReactor : public AcDbDatabaseReactor {
public:
    ~AsdkDbReactor() override;
    void objectAppended(const AcDbDatabase* database, const AcDbObject* object) override;
    void objectModified(const AcDbDatabase* database, const AcDbObject* object) override;
    void objectErased(const AcDbDatabase* database, const AcDbObject* object,
                      Adesk::Boolean erased) override;
    // Prints nothing: a database that goes away is only forgotten by the watch.
    void goodbye(const AcDbDatabase* database) override;
};

// The single reactor, or none.
extern AsdkDbReactor* gDbReactor;
// Appended and unerased objects less erased ones, since the module was loaded.
extern Adesk::Int32 gEntityCount;
// The event log's full path; empty while it is unknown.
extern wchar_t gHistoryPath[516];

// Prints the object's class, handle, id and database, or "(NULL)".
void PrintObjectInfo(const AcDbObject* object);

// The databases the reactor has been handed to, one entry per hand-over.
void RememberWatchedDatabase(AcDbDatabase* database);
void ForgetWatchedDatabase(const AcDbDatabase* database);
// Removes the reactor from every remembered database and forgets them all.
void DetachFromWatchedDatabases(AcDbDatabaseReactor* reactor);
