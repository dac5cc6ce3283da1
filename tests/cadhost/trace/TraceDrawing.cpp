// The tracing tests' drawing: entities appended through the public interface.
#include "cadhost/trace/TraceDrawing.h"

#include <gtest/gtest.h>

namespace tracetest {

TraceDrawing::TraceDrawing() {
    m_app.newDocument();
}

AcDbObjectId TraceDrawing::add(AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db().currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    if (!space) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    AcDbObjectId id;
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
    space->close();
    EXPECT_EQ(es, Acad::eOk);
    if (es != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

AcDbObjectId TraceDrawing::addPolygon(const std::vector<AcGePoint2d>& points) {
    auto* polyline = new AcDbPolyline();
    for (unsigned int i = 0; i < points.size(); ++i) polyline->addVertexAt(i, points[i]);
    polyline->setClosed(true);
    return add(polyline);
}

AcDbObjectId TraceDrawing::addRectangle(double x0, double y0, double x1, double y1) {
    return addPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

AcDbObjectId TraceDrawing::addCircle(double x, double y, double radius) {
    return add(new AcDbCircle(AcGePoint3d(x, y, 0.0), AcGeVector3d::kZAxis, radius));
}

AcDbObjectId TraceDrawing::addLine(double x0, double y0, double x1, double y1) {
    return add(new AcDbLine(AcGePoint3d(x0, y0, 0.0), AcGePoint3d(x1, y1, 0.0)));
}

AcDbObjectId TraceDrawing::addRegionOf(AcDbCurve* curve) {
    AcDbVoidPtrArray curves, regions;
    curves.append(curve);
    const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
    delete curve;
    EXPECT_EQ(es, Acad::eOk);
    EXPECT_EQ(regions.length(), 1);
    AcDbObjectId id;
    for (int i = 0; i < regions.length(); ++i) {
        auto* region = static_cast<AcDbRegion*>(regions[i]);
        if (i == 0)
            id = add(region);
        else
            delete region;
    }
    return id;
}

AcDbObjectId TraceDrawing::addRectangleRegion(double x0, double y0, double x1, double y1) {
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(x0, y0));
    polyline->addVertexAt(1, AcGePoint2d(x1, y0));
    polyline->addVertexAt(2, AcGePoint2d(x1, y1));
    polyline->addVertexAt(3, AcGePoint2d(x0, y1));
    polyline->setClosed(true);
    return addRegionOf(polyline);
}

AcDbObjectId TraceDrawing::addCircleRegion(double x, double y, double radius) {
    return addRegionOf(new AcDbCircle(AcGePoint3d(x, y, 0.0), AcGeVector3d::kZAxis, radius));
}

AcDbObjectId TraceDrawing::addLayer(const wchar_t* name, bool off) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db().getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    if (!table) return AcDbObjectId::kNull;
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    layer->setIsOff(off);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
}

bool TraceDrawing::run(const std::wstring& script) {
    return m_app.runScript(script, L"trace.scr");
}

std::vector<AcDbObjectId> TraceDrawing::entities() {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db().currentSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
    for (const AcDbObjectId& id : space->entityIds())
        if (!id.isErased()) ids.push_back(id);
    space->close();
    return ids;
}

Traced measure(AcDbObjectId id) {
    Traced traced;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return traced;
    traced.className = entity->isA()->name();
    Acad::ErrorStatus es = Acad::eNotApplicable;
    if (auto* region = AcDbRegion::cast(entity))
        es = region->getArea(traced.area);
    else if (auto* hatch = AcDbHatch::cast(entity))
        es = hatch->getArea(traced.area);
    else if (auto* curve = AcDbCurve::cast(entity))
        es = curve->getArea(traced.area);
    traced.ok = es == Acad::eOk;
    entity->close();
    return traced;
}

}  // namespace tracetest
