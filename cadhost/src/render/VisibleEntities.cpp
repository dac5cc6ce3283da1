// Layer states and colours resolved once per picture; extents from each entity's own.
#include "render/VisibleEntities.h"

#include <algorithm>
#include <map>
#include <string>

#include "db/ModelSpace.h"
#include "dbentities.h"
#include "dbsymtab.h"

namespace cadhost {

namespace {

constexpr double kMargin = 0.05;

struct LayerLook {
    bool shown = true;
    int color = 7;
};

std::map<std::wstring, LayerLook> layerLooks(AcDbDatabase& database) {
    std::map<std::wstring, LayerLook> looks;
    AcDbLayerTable* table = nullptr;
    if (database.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return looks;
    const std::vector<AcDbObjectId> ids = table->recordIds();
    table->close();
    for (const AcDbObjectId& id : ids) {
        if (id.isErased()) continue;
        AcDbLayerTableRecord* layer = nullptr;
        if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) continue;
        looks[layer->getName()] = {!layer->isOff() && !layer->isFrozen(), layer->colorIndex()};
        layer->close();
    }
    return looks;
}

}  // namespace

std::vector<VisibleEntity> visibleEntities(AcDbDatabase& database) {
    const std::map<std::wstring, LayerLook> looks = layerLooks(database);
    std::vector<VisibleEntity> shown;
    for (const AcDbObjectId& id : liveModelSpaceEntities(database)) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        LayerLook look;
        const auto found = looks.find(entity->layer());
        if (found != looks.end()) look = found->second;
        int color = entity->colorIndex();
        if (color == 256) color = look.color;
        if (color <= 0 || color > 255) color = 7;
        const bool visible = entity->visibility() == AcDb::kVisible && look.shown;
        entity->close();
        if (visible) shown.push_back({id, colorOfIndex(color)});
    }
    return shown;
}

ViewWindow extentsWindow(const std::vector<VisibleEntity>& entities) {
    AcDbExtents all;
    for (const VisibleEntity& item : entities) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, item.id, AcDb::kForRead) != Acad::eOk) continue;
        if (const AcDbXline* xline = AcDbXline::cast(entity)) {
            all.addPoint(xline->basePoint());
        } else if (const AcDbRay* ray = AcDbRay::cast(entity)) {
            all.addPoint(ray->basePoint());
        } else {
            AcDbExtents extents;
            if (entity->getGeomExtents(extents) == Acad::eOk && extents.isValid())
                all.addExt(extents);
        }
        entity->close();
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
    window = {lo.x - margin, lo.y - margin, hi.x + margin, hi.y + margin};
    return window;
}

}  // namespace cadhost
