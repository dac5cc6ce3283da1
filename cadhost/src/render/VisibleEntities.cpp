// Layer states and colours resolved once per picture; extents from each entity's own.
#include "render/VisibleEntities.h"

#include <algorithm>
#include <map>
#include <string>

#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "db/ShownEntities.h"
#include "dbentities.h"
#include "dbsymtab.h"

namespace cadhost {

namespace {

// Gathers the entities a picture draws and the world window that holds them. visibleEntities reads
// the layer colours into a map, then walks model space, settling each entity's colour and asking
// ShownEntities whether it shows. Its list keeps the order of that walk and is what extentsWindow
// measures. Entities and layers that cannot be opened are passed over.
constexpr double kMargin = 0.05;

std::map<std::wstring, int> layerColors(AcDbDatabase& database) {
    std::map<std::wstring, int> colors;
    std::vector<AcDbObjectId> ids;
    {
        const Opened<AcDbLayerTable> table(database.layerTableId(), AcDb::kForRead);
        if (!table) return colors;
        // The ids are copied out so that the table's scope ends before its records are opened.
        ids = table->recordIds();
    }
    for (const AcDbObjectId& id : ids) {
        if (id.isErased()) continue;
        const Opened<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
        if (layer) colors[layer->getName()] = layer->colorIndex();
    }
    return colors;
}

}  // namespace

std::vector<VisibleEntity> visibleEntities(AcDbDatabase& database) {
    const std::map<std::wstring, int> layerColor = layerColors(database);
    ShownEntities rule;
    std::vector<VisibleEntity> shown;
    for (const AcDbObjectId& id : liveModelSpaceEntities(database)) {
        int color = 0;
        bool visible = false;
        {
            const Opened<AcDbEntity> entity(id, AcDb::kForRead);
            if (!entity) continue;
            color = entity->colorIndex();
            // 256 means the colour of the entity's layer; a layer missing from the map gives 7.
            if (color == 256) {
                const auto found = layerColor.find(entity->layer());
                color = found != layerColor.end() ? found->second : 7;
            }
            visible = rule.isShown(*entity);
        }
        // Covers the layer's number as well: zero, a negative one or one above 255 is drawn as 7.
        if (color <= 0 || color > 255) color = 7;
        if (visible) shown.push_back({id, colorOfIndex(color)});
    }
    return shown;
}

ViewWindow extentsWindow(const std::vector<VisibleEntity>& entities) {
    AcDbExtents all;
    for (const VisibleEntity& item : entities) {
        const Opened<AcDbEntity> entity(item.id, AcDb::kForRead);
        if (!entity) continue;
        if (const AcDbXline* xline = AcDbXline::cast(entity.get())) {
            all.addPoint(xline->basePoint());
        } else if (const AcDbRay* ray = AcDbRay::cast(entity.get())) {
            all.addPoint(ray->basePoint());
        } else {
            AcDbExtents extents;
            // An entity without valid extents adds nothing to the window but stays in the list.
            if (entity->getGeomExtents(extents) == Acad::eOk && extents.isValid())
                all.addExt(extents);
        }
    }
    ViewWindow window;
    if (!all.isValid()) {
        window = {-1.0, -1.0, 1.0, 1.0};
        return window;
    }
    const AcGePoint3d lo = all.minPoint(), hi = all.maxPoint();
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    // A single point gets a unit square round it.
    const double margin = size > 0.0 ? size * kMargin : 0.5;
    // A drawing 20 by 10 has a margin of 1 on every side, so its window is 22 by 12.
    window = {lo.x - margin, lo.y - margin, hi.x + margin, hi.y + margin};
    return window;
}

}  // namespace cadhost
