// Documents: the document manager, its current document and each document's database.
#pragma once

#include "dbobject.h"

// Interfaces for reaching drawings through their documents: acDocManagerPtr yields the manager,
// the manager yields the current or active document, and a document yields its database and file
// name.
class CADHOST_API AcApDocument {
public:
    virtual ~AcApDocument() = default;
    virtual AcDbDatabase* database() const = 0;
    virtual const ACHAR* fileName() const = 0;
};

class CADHOST_API AcApDocManager {
public:
    virtual ~AcApDocManager() = default;
    virtual AcApDocument* curDocument() const = 0;
    virtual AcApDocument* mdiActiveDocument() const = 0;
    virtual int documentCount() const = 0;
};

CADHOST_API AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
