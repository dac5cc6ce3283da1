// Finding or making a layer for what a drawing file names.
#include "dxf/DrawingLayers.h"

#include "db/Opened.h"
#include "dbsymtab.h"
#include "os/Utf8.h"

namespace cadhost {

// An existing record is opened for write and a missing one is added, so both paths reach the
// property step and the single close with the record open for write and id set.
AcDbObjectId layerFor(AcDbDatabase& database, const LayerEntry& entry, bool setProperties) {
    Opened<AcDbLayerTable> table(database.layerTableId(), AcDb::kForWrite);
    if (!table) return AcDbObjectId();
    const std::wstring name = fromUtf8(entry.name);
    AcDbObjectId id;
    AcDbLayerTableRecord* record = nullptr;
    if (table->getAt(name.c_str(), record, AcDb::kForWrite) == Acad::eOk) {
        id = record->objectId();
    } else {
        // A new record is the table's once added, and open for write to whoever added it.
        record = new AcDbLayerTableRecord;
        record->setName(name.c_str());
        // A refused record never became the table's, so it is still owned here and has to be
        // deleted.
        if (table->add(id, record) != Acad::eOk) {
            delete record;
            return AcDbObjectId();
        }
        // A record just made has none of the entry's properties yet, so they are set even when the
        // caller passed false.
        setProperties = true;
    }
    if (setProperties) {
        record->setColorIndex(entry.color);
        record->setIsOff(entry.off);
        record->setIsFrozen(entry.frozen);
        record->setIsLocked(entry.locked);
    }
    record->close();
    return id;
}

std::vector<LayerEntry> drawingLayers(AcDbDatabase& database, std::string& currentLayer) {
    std::vector<LayerEntry> layers;
    std::vector<AcDbObjectId> ids;
    {
        // The block ends the hold on the table as soon as its ids are copied, before any record is
        // opened.
        const Opened<AcDbLayerTable> table(database.layerTableId(), AcDb::kForRead);
        if (!table) return layers;
        ids = table->recordIds();
    }
    for (const AcDbObjectId& id : ids) {
        if (id.isErased()) continue;
        const Opened<AcDbLayerTableRecord> record(id, AcDb::kForRead);
        if (!record) continue;
        LayerEntry entry;
        entry.name = toUtf8(record->getName());
        entry.color = record->colorIndex();
        entry.off = record->isOff();
        entry.frozen = record->isFrozen();
        entry.locked = record->isLocked();
        // When the current layer is erased or cannot be opened, this is never reached and
        // currentLayer keeps what the caller put in it.
        if (id == database.clayer()) currentLayer = entry.name;
        layers.push_back(entry);
    }
    return layers;
}

}  // namespace cadhost
