// -BOUNDARY and -HATCH over a whole session: several points, repeated areas, hatch patterns,
// the layer and direction of what is made, reactors, and the region division's own way of
// calling them (acedCmd with echo off, then the drawing's last entity).
#include <gtest/gtest.h>

#include <cmath>

#include "cadhost/trace/TraceDrawing.h"
#include "support/Pi.h"

namespace {

using tracetest::lastEntity;
using tracetest::measure;
using tracetest::TraceDrawing;

using testsupport::kPi;

// A 10 x 4 rectangle halved by the line x = 5.
void halvedRectangle(TraceDrawing& d) {
    d.addRectangle(0, 0, 10, 4);
    d.addLine(5, -1, 5, 5);
}

std::vector<AcDbObjectId> newEntities(const std::vector<AcDbObjectId>& before,
                                      const std::vector<AcDbObjectId>& after) {
    return std::vector<AcDbObjectId>(after.begin() + static_cast<long>(before.size()), after.end());
}

TEST(TraceSession, EachPointOfBoundaryMakesItsOwnPolyline) {
    TraceDrawing d;
    halvedRectangle(d);
    const auto before = d.entities();
    ASSERT_TRUE(d.run(L"-BOUNDARY\n1,1\n7,1\n\n"));
    const auto made = newEntities(before, d.entities());
    ASSERT_EQ(made.size(), 2u);
    for (const AcDbObjectId& id : made) {
        EXPECT_EQ(measure(id).className, L"AcDbPolyline");
        EXPECT_NEAR(measure(id).area, 5 * 4, 1e-9);
    }
    EXPECT_TRUE(d.said(L"BOUNDARY created 2 polylines")) << d.transcript();
}

TEST(TraceSession, AnAreaPickedTwiceIsMadeOnce) {
    TraceDrawing d;
    halvedRectangle(d);
    const auto before = d.entities();
    ASSERT_TRUE(d.run(L"-BOUNDARY\n1,1\n2,3\n\n"));
    EXPECT_EQ(newEntities(before, d.entities()).size(), 1u);
}

TEST(TraceSession, PolylinesAndRegionsAreCountedApart) {
    TraceDrawing d;
    d.addRectangle(0, 0, 10, 10);
    d.addCircle(5, 5, 2);
    ASSERT_TRUE(d.run(L"-BOUNDARY\n1,1\n5,5\n\n"));
    EXPECT_TRUE(d.said(L"BOUNDARY created 1 polyline and 1 region")) << d.transcript();
}

TEST(TraceSession, HatchOfSeveralPointsIsOneHatchOfAllTheirAreas) {
    TraceDrawing d;
    halvedRectangle(d);
    const auto before = d.entities();
    ASSERT_TRUE(d.run(L"-HATCH\n1,1\n7,1\n\n"));
    const auto made = newEntities(before, d.entities());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(measure(made[0]).className, L"AcDbHatch");
    EXPECT_NEAR(measure(made[0]).area, 10 * 4, 1e-6);
}

TEST(TraceSession, HatchOfSelectedObjectsAlternatesIslands) {
    // A 20-square, a circle of radius 6 inside it, a 4-square inside the circle, and a line
    // that closes nothing: the hatch covers the square less the circle, plus the small square.
    TraceDrawing d;
    d.addRectangle(0, 0, 20, 20);
    d.addCircle(10, 10, 6);
    d.addRectangle(8, 8, 12, 12);
    d.addLine(30, 0, 30, 10);
    const auto before = d.entities();
    ASSERT_TRUE(d.run(L"-HATCH\nS\nALL\n\n\n"));
    const auto made = newEntities(before, d.entities());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(measure(made[0]).className, L"AcDbHatch");
    EXPECT_NEAR(measure(made[0]).area, 20 * 20 - kPi * 36 + 4 * 4, 1e-6);
    EXPECT_TRUE(d.said(L"1 object closing no area left out.")) << d.transcript();
}

std::wstring patternOf(AcDbObjectId id) {
    AcDbHatch* hatch = nullptr;
    if (acdbOpenObject(hatch, id, AcDb::kForRead) != Acad::eOk) return L"";
    const std::wstring name = hatch->patternName();
    hatch->close();
    return name;
}

TEST(TraceSession, HatchPatternIsSolidUnlessPropertiesNameAnother) {
    TraceDrawing d;
    halvedRectangle(d);
    ASSERT_TRUE(d.run(L"-HATCH\n1,1\n\n"));
    EXPECT_EQ(patternOf(d.entities().back()), L"SOLID");
    ASSERT_TRUE(d.run(L"-HATCH\nP\nansi31\n7,1\n\n"));
    EXPECT_EQ(patternOf(d.entities().back()), L"ANSI31");
}

TEST(TraceSession, BoundaryGoesOnTheCurrentLayer) {
    TraceDrawing d;
    halvedRectangle(d);
    ASSERT_EQ(d.db().setClayer(d.addLayer(L"OUTLINES", false)), Acad::eOk);
    ASSERT_TRUE(d.run(L"-BOUNDARY\n1,1\n\n"));
    AcDbEntity* made = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(made, d.entities().back(), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(made->layer(), L"OUTLINES");
    made->close();
}

// Twice the signed area of the polyline's vertex polygon: positive when it runs
// counter-clockwise.
double vertexTurn(AcDbObjectId id) {
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk) return 0.0;
    double sum = 0.0;
    const unsigned int n = polyline->numVerts();
    for (unsigned int i = 0; i < n; ++i) {
        AcGePoint2d a, b;
        polyline->getPointAt(i, a);
        polyline->getPointAt((i + 1) % n, b);
        sum += a.x * b.y - b.x * a.y;
    }
    polyline->close();
    return sum;
}

TEST(TraceSession, PolylineRunsCounterClockwiseWithArcsBulgingOutward) {
    // The half disc right of x = 0: a line and an arc; its bulge must swell outward for the
    // area to come out as half the disc.
    TraceDrawing d;
    d.addCircle(0, 0, 2);
    d.addLine(0, -3, 0, 3);
    ASSERT_TRUE(d.run(L"-BOUNDARY\n1,0\n\n"));
    const AcDbObjectId made = d.entities().back();
    EXPECT_GT(vertexTurn(made), 0.0);
    EXPECT_NEAR(measure(made).area, kPi * 2, 1e-9);
}

TEST(TraceSession, BoundariesAlreadyDrawnAlongTheCurvesChangeNothing) {
    // The region division traces left of its scan line, then right of it while the left
    // boundary still lies on the region's edges and the line.
    TraceDrawing d;
    d.addRectangleRegion(0, 0, 10, 4);
    d.addLine(5, -0.5, 5, 4.5);
    ASSERT_TRUE(d.run(L".-boundary\n4.5,2\n\n"));
    EXPECT_NEAR(measure(d.entities().back()).area, 5 * 4, 1e-9);
    ASSERT_TRUE(d.run(L".-boundary\n5.5,2\n\n"));
    EXPECT_NEAR(measure(d.entities().back()).area, 5 * 4, 1e-9);
    ASSERT_TRUE(d.run(L".-hatch\n4.5,2\n\n"));
    EXPECT_NEAR(measure(d.entities().back()).area, 5 * 4, 1e-6);
}

TEST(TraceSession, SplineBoundaryIsARegionOfTheSameAreaAsTheCurvesMake) {
    // Two routes to one area: the region the curves make themselves, and the traced one.
    TraceDrawing d;
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 0, 0));
    fit.append(AcGePoint3d(2, 3, 0));
    fit.append(AcGePoint3d(5, 4, 0));
    fit.append(AcGePoint3d(8, 3, 0));
    fit.append(AcGePoint3d(10, 0, 0));
    AcDbSpline spline(fit);
    AcDbLine chord(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbVoidPtrArray curves, regions;
    curves.append(&spline);
    curves.append(&chord);
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    ASSERT_EQ(regions.length(), 1);
    double expected = 0.0;
    static_cast<AcDbRegion*>(regions[0])->getArea(expected);
    delete static_cast<AcDbRegion*>(regions[0]);
    ASSERT_GT(expected, 0.0);

    d.add(static_cast<AcDbEntity*>(spline.clone()));
    d.add(static_cast<AcDbEntity*>(chord.clone()));
    ASSERT_TRUE(d.run(L"-BOUNDARY\n5,1\n\n"));
    EXPECT_EQ(measure(d.entities().back()).className, L"AcDbRegion");
    EXPECT_NEAR(measure(d.entities().back()).area, expected, 1e-6 * expected);
}

class AppendCounter : public AcDbDatabaseReactor {
public:
    std::vector<std::wstring> appended;
    void objectAppended(const AcDbDatabase*, const AcDbObject* object) override {
        appended.push_back(object->isA()->name());
    }
};

TEST(TraceSession, ReactorsHearWhatIsMade) {
    TraceDrawing d;
    halvedRectangle(d);
    AppendCounter reactor;
    d.db().addReactor(&reactor);
    ASSERT_TRUE(d.run(L"-BOUNDARY\n1,1\n\n-HATCH\n7,1\n\n"));
    d.db().removeReactor(&reactor);
    EXPECT_EQ(reactor.appended, (std::vector<std::wstring>{L"AcDbPolyline", L"AcDbHatch"}));
}

// The region division's call: the command, one internal point and the empty reply, through
// acedCmd with CMDECHO at 0; then the drawing's last entity is what was made.
int traceLikeTheModule(const wchar_t* command, double x, double y) {
    ads_point point = {x, y, 0.0};
    resbuf* list = acutBuildList(RTSTR, command, RT3DPOINT, point, RTSTR, L"", 0);
    const int result = acedCmd(list);
    acutRelRb(list);
    return result;
}

void setEcho(int value) {
    resbuf echo;
    echo.rbnext = nullptr;
    echo.restype = RTSHORT;
    echo.resval.rint = static_cast<short>(value);
    ASSERT_EQ(acedSetVar(L"CMDECHO", &echo), RTNORM);
}

TEST(TraceSession, TheModulesCallMakesTheLastEntityQuietly) {
    TraceDrawing d;
    d.addCircle(0, 0, 5);
    d.addCircle(0, 0, 3);
    setEcho(0);
    d.app().clearTranscript();
    ASSERT_EQ(traceLikeTheModule(L".-boundary", 4, 0), RTNORM);
    const AcDbObjectId made = lastEntity();
    ASSERT_EQ(made, d.entities().back());
    EXPECT_EQ(measure(made).className, L"AcDbRegion");
    EXPECT_NEAR(measure(made).area, kPi * (25 - 9), 1e-6);
    ASSERT_EQ(traceLikeTheModule(L".-hatch", 4, 0), RTNORM);
    EXPECT_EQ(measure(lastEntity()).className, L"AcDbHatch");
    EXPECT_NEAR(measure(lastEntity()).area, kPi * (25 - 9), 1e-6);
    EXPECT_EQ(d.transcript(), L"");
}

TEST(TraceSession, TheModulesCallAtAnOpenPointEndsNormallyAndMakesNothing) {
    TraceDrawing d;
    d.addCircle(0, 0, 5);
    setEcho(0);
    const AcDbObjectId last = lastEntity();
    EXPECT_EQ(traceLikeTheModule(L".-boundary", 9, 9), RTNORM);
    EXPECT_EQ(traceLikeTheModule(L".-hatch", 9, 9), RTNORM);
    EXPECT_EQ(lastEntity(), last);
}

}  // namespace
