// The database reactor's defaults: every notification does nothing unless overridden.
#include "db/DatabaseImpl.h"

// Gives each notification an empty body, so a derived reactor overrides just the ones it needs and
// the others cost nothing. The destructor is the one member with an effect: it has this reactor
// dropped by its address, without having to know which databases hold it.
ACRX_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject)

// A reactor that goes away leaves every database that still holds it.
AcDbDatabaseReactor::~AcDbDatabaseReactor() {
    // The derived part is already destroyed here, so a notification still sent would reach the
    // empty defaults.
    cadhost::DatabaseImpl::forgetReactorEverywhere(this);
}

void AcDbDatabaseReactor::objectAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectUnAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectReAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectModified(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) {}
void AcDbDatabaseReactor::headerSysVarWillChange(const AcDbDatabase*, const ACHAR*) {}
void AcDbDatabaseReactor::headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) {}
void AcDbDatabaseReactor::proxyResurrectionCompleted(const AcDbDatabase*, const ACHAR*,
                                                     AcDbObjectIdArray&) {}
void AcDbDatabaseReactor::goodbye(const AcDbDatabase*) {}
