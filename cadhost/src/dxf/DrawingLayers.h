// Layers read from a drawing file, made in the drawing's layer table.
#pragma once

#include <string>
#include <vector>

#include "dbobject.h"

namespace cadhost {

struct LayerEntry {
    std::string name;
    int color = 7;
    bool off = false, frozen = false, locked = false;
};

// The id of the drawing's layer of that name, made when the drawing does not have it yet.
// A new layer takes the entry's properties; an existing one (layer 0) takes them only with
// setProperties. Null when the layer table cannot be opened or the name is refused.
AcDbObjectId layerFor(AcDbDatabase& database, const LayerEntry& entry, bool setProperties);

// The drawing's layers in their table's order; currentLayer is set to the current one's name.
std::vector<LayerEntry> drawingLayers(AcDbDatabase& database, std::string& currentLayer);

}  // namespace cadhost
