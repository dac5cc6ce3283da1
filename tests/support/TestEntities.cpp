// Test entities and layers made through the public interface.
#include "support/TestEntities.h"

#include <gtest/gtest.h>

#include "db/DatabaseImpl.h"

namespace testsupport {

// Entities pass through these helpers as raw pointers with a single owner: a polyline from
// closedRectangle can go into regionOf, which consumes it, and the resulting region into
// appendToCurrentSpace, which closes it into the database or deletes it. Failed checks use EXPECT,
// which does not stop the test, so the null checks and null results still matter.
AcDbPolyline* closedRectangle(double x0, double y0, double x1, double y1) {
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, AcGePoint2d(x0, y0));
    polyline->addVertexAt(1, AcGePoint2d(x1, y0));
    polyline->addVertexAt(2, AcGePoint2d(x1, y1));
    polyline->addVertexAt(3, AcGePoint2d(x0, y1));
    polyline->setClosed(true);
    return polyline;
}

AcDbRegion* regionOf(AcDbCurve* curve) {
    AcDbVoidPtrArray curves, regions;
    curves.append(curve);
    EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    // The curve goes even when the call above failed, so callers must not use their pointer
    // afterwards.
    delete curve;
    EXPECT_EQ(regions.length(), 1);
    // Starts at 1 because region 0 is returned; with three regions, 1 and 2 are deleted here.
    for (int i = 1; i < regions.length(); ++i) delete static_cast<AcDbRegion*>(regions[i]);
    return regions.isEmpty() ? nullptr : static_cast<AcDbRegion*>(regions[0]);
}

AcDbObjectId appendToCurrentSpace(AcDbDatabase& database, AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, database.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    if (!space) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    AcDbObjectId id;
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
    // Closed before the result is examined, so neither outcome leaves the space open for write.
    space->close();
    EXPECT_EQ(es, Acad::eOk);
    if (es != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    // The database owns the entity now, so it is closed, not deleted; later opens by id depend on
    // that.
    entity->close();
    return id;
}

std::vector<AcDbObjectId> liveModelSpace(AcDbDatabase& database) {
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId& id : database.impl().modelSpaceEntityIds())
        if (!id.isErased()) live.push_back(id);
    return live;
}

AcDbObjectId addLayer(AcDbDatabase& database, const wchar_t* name, bool off) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(database.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    if (!table) return AcDbObjectId::kNull;
    auto* layer = new AcDbLayerTableRecord;
    EXPECT_EQ(layer->setName(name), Acad::eOk);
    layer->setIsOff(off);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    EXPECT_EQ(layer->close(), Acad::eOk);
    EXPECT_EQ(table->close(), Acad::eOk);
    return id;
}

std::wstring className(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return std::wstring();
    // Copied into a string while the object is still open, as the pointer must not be used after
    // close.
    const std::wstring name = object->isA()->name();
    object->close();
    return name;
}

}  // namespace testsupport
