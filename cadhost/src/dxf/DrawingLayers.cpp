// Finding or making a layer for what a drawing file names.
#include "dxf/DrawingLayers.h"

#include "dbsymtab.h"
#include "os/Utf8.h"

namespace cadhost {

AcDbObjectId layerFor(AcDbDatabase& database, const LayerEntry& entry, bool setProperties) {
    AcDbLayerTable* table = nullptr;
    if (database.getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    const std::wstring name = fromUtf8(entry.name);
    AcDbObjectId id;
    AcDbLayerTableRecord* record = nullptr;
    if (table->getAt(name.c_str(), record, AcDb::kForWrite) == Acad::eOk) {
        id = record->objectId();
    } else {
        record = new AcDbLayerTableRecord;
        record->setName(name.c_str());
        if (table->add(id, record) != Acad::eOk) {
            delete record;
            table->close();
            return AcDbObjectId();
        }
        setProperties = true;
    }
    if (setProperties) {
        record->setColorIndex(entry.color);
        record->setIsOff(entry.off);
        record->setIsFrozen(entry.frozen);
        record->setIsLocked(entry.locked);
    }
    record->close();
    table->close();
    return id;
}

std::vector<LayerEntry> drawingLayers(AcDbDatabase& database, std::string& currentLayer) {
    std::vector<LayerEntry> layers;
    AcDbLayerTable* table = nullptr;
    if (database.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return layers;
    const std::vector<AcDbObjectId> ids = table->recordIds();
    table->close();
    for (const AcDbObjectId& id : ids) {
        if (id.isErased()) continue;
        AcDbLayerTableRecord* record = nullptr;
        if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) continue;
        LayerEntry entry;
        entry.name = toUtf8(record->getName());
        entry.color = record->colorIndex();
        entry.off = record->isOff();
        entry.frozen = record->isFrozen();
        entry.locked = record->isLocked();
        record->close();
        if (id == database.clayer()) currentLayer = entry.name;
        layers.push_back(entry);
    }
    return layers;
}

}  // namespace cadhost
