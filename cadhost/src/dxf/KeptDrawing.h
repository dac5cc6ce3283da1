// What a drawing file held, kept with the drawing read from it: every object's groups as read
// (values in UTF-8), and which of them the drawing's own entities were made from, so that a
// save writes back what cadhost does not model unchanged, in its place, with its handles.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/DatabaseImpl.h"
#include "dbobject.h"
#include "dxf/DxfScan.h"

namespace cadhost {

class KeptDrawing : public DrawingFileData, public AcDbDatabaseReactor {
public:
    explicit KeptDrawing(DxfScan read) : scan(std::move(read)), heldAs(scan.objects.size()) {}
    // Held entities that were modified since the drawing was read.
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override;

    DxfScan scan;
    std::vector<AcDbObjectId> heldAs;  // per object: the entity made of it, else null
    std::vector<AcDbObjectId> held;    // every entity made of the file's objects, sorted
    bool isHeld(AcDbObjectId id) const;
    std::set<AcDbObjectId> changed;
    std::string savedVersion;  // the version the drawing was saved in last, once it was

    // Whether a file was read (a new drawing keeps only the version it was saved in).
    bool hasFile() const { return !scan.sections.empty(); }
};

// The kept file of the drawing, null for a drawing that was not read from a file.
KeptDrawing* keptDrawingOf(AcDbDatabase& database);

// Keeps scan with the drawing just read from it; heldAs says which objects were read.
void keepDrawing(AcDbDatabase& database, std::unique_ptr<KeptDrawing> kept);

}  // namespace cadhost
