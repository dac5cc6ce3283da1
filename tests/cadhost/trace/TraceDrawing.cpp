// The tracing tests' drawing: entities appended through the public interface.
#include "cadhost/trace/TraceDrawing.h"

#include <gtest/gtest.h>

#include "support/TestEntities.h"

namespace tracetest {

// Builds a drawing for tests to trace in, runs the tracing commands on it and measures what they
// make. The add functions append entities and return their ids, which callers can pass to
// traceInSet as the boundary set. A command does not hand back what it made, so callers read
// lastEntity before and after it: a changed id is the new entity, which measure then opens, reads
// and closes.
TraceDrawing::TraceDrawing() : EditorDrawing(L"trace.scr") {}

AcDbObjectId TraceDrawing::addPolygon(const std::vector<AcGePoint2d>& points) {
    auto* polyline = new AcDbPolyline();
    // Index i equals the number of vertices already there, so each call appends; closing then
    // supplies the last side, and the first point need not be repeated.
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
    AcDbRegion* region = testsupport::regionOf(curve);
    // A curve that yields no region adds nothing, and the caller gets the null id.
    return region ? add(region) : AcDbObjectId::kNull;
}

AcDbObjectId TraceDrawing::addRectangleRegion(double x0, double y0, double x1, double y1) {
    return addRegionOf(testsupport::closedRectangle(x0, y0, x1, y1));
}

AcDbObjectId TraceDrawing::addCircleRegion(double x, double y, double radius) {
    return addRegionOf(new AcDbCircle(AcGePoint3d(x, y, 0.0), AcGeVector3d::kZAxis, radius));
}

AcDbObjectId TraceDrawing::addLayer(const wchar_t* name, bool off) {
    return testsupport::addLayer(db(), name, off);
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

int traceInSet(const wchar_t* command, const std::vector<AcDbObjectId>& set,
               const AcGePoint3d& point) {
    resbuf* list = acutBuildList(RTSTR, command, RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", 0);
    resbuf* tail = list;
    // Each piece may hold several links, so the walk first reaches the true end; tail keeps its
    // place between calls, which saves rewalking the whole set.
    auto append = [&tail](resbuf* more) {
        while (tail->rbnext) tail = tail->rbnext;
        tail->rbnext = more;
    };
    for (const AcDbObjectId& id : set) {
        ads_name name = {0, 0};
        EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        append(acutBuildList(RTENAME, name, 0));
    }
    ads_point at = {point.x, point.y, point.z};
    append(acutBuildList(RTSTR, L"", RTSTR, L"", RT3DPOINT, at, RTSTR, L"", 0));
    const int result = acedCmd(list);
    // The appended pieces are now links of this one chain, so a single release frees them all.
    acutRelRb(list);
    return result;
}

AcDbObjectId lastEntity() {
    ads_name last = {0, 0};
    if (acdbEntLast(last) != RTNORM) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (acdbGetObjectId(id, last) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

Traced measure(AcDbObjectId id) {
    Traced traced;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return traced;
    traced.className = entity->isA()->name();
    // Stays in force when none of the casts below fits, so such an entity reports its class name
    // but ok remains false.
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

std::vector<double> hatchAreas(TraceDrawing& d, const std::vector<AcGePoint2d>& points) {
    std::vector<double> areas;
    for (const AcGePoint2d& p : points) {
        const AcDbObjectId before = lastEntity();
        EXPECT_TRUE(
            d.run(L"-HATCH\n" + std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L"\n\n"));
        const AcDbObjectId made = lastEntity();
        if (made == before) {
            // The placeholder keeps areas[i] matched to points[i].
            areas.push_back(-1);
            continue;
        }
        // Measured before the erase, and measure has closed the hatch by the time it is opened for
        // writing; a failed measurement gives 0, not -1.
        areas.push_back(measure(made).area);
        AcDbEntity* hatch = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(hatch, made, AcDb::kForWrite), Acad::eOk);
        if (!hatch) continue;
        EXPECT_EQ(hatch->erase(), Acad::eOk);
        hatch->close();
    }
    return areas;
}

}  // namespace tracetest
