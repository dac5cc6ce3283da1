// Which entities the editor shows: the entity's own state and its layer's, layers looked up once.
#include "db/ShownEntities.h"

#include "db/Opened.h"
#include "dbsymtab.h"

namespace cadhost {

bool ShownEntities::isShown(const AcDbEntity& entity) {
    return !entity.isErased() && entity.visibility() == AcDb::kVisible &&
           layerShown(entity.layerId());
}

bool ShownEntities::layerShown(AcDbObjectId layerId) {
    const auto known = m_layers.find(layerId);
    if (known != m_layers.end()) return known->second;
    bool shown = true;
    {
        const Opened<AcDbLayerTableRecord> layer(layerId, AcDb::kForRead);
        if (layer) shown = !layer->isOff() && !layer->isFrozen();
    }
    m_layers.emplace(layerId, shown);
    return shown;
}

}  // namespace cadhost
