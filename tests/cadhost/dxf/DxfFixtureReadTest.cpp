// Reading DXF files in the forms other programs write: an R12 file without handles and an
// R2000 file with handles, subclass markers and a header. Every value is checked against
// the numbers written in the fixture, areas against formulas worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "cadhost/dxf/DxfTestSupport.h"
#include "os/Utf8.h"

namespace dxftest {
namespace {

constexpr double kExact = 1e-12;  // values read straight from the file's digits
constexpr double kArea = 1e-9;    // areas the geometry kernel integrates exactly

void expectPoint(const AcGePoint3d& p, double x, double y, double z, double tolerance = kExact) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

// A fixture file read into a new drawing: what reading answered, and model space's entities.
class ReadFixture : public ::testing::Test {
protected:
    explicit ReadFixture(const char* file) : m_file(file) {}
    void SetUp() override {
        result = read(fixture(m_file), db);
        ids = entitiesOf(db);
    }
    AcDbDatabase db;
    ReadResult result;
    std::vector<AcDbObjectId> ids;

private:
    const char* m_file;
};

class R12Fixture : public ReadFixture {
protected:
    R12Fixture() : ReadFixture("r12_no_handles.dxf") {}
};

TEST_F(R12Fixture, ReadsEveryHeldEntityAndNamesWhatItSkipped) {
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    // TEXT, INSERT and POINT are not held; the line inside the block definition belongs to
    // the block, not to model space, and is neither read nor counted.
    EXPECT_EQ(result.note,
              L"Not editable here, kept as read and saved back: 1 TEXT, 1 INSERT, 1 POINT");
    std::vector<std::wstring> classes;
    for (AcDbObjectId id : ids) classes.push_back(className(id));
    EXPECT_EQ(classes, (std::vector<std::wstring>{L"AcDbLine", L"AcDbCircle", L"AcDbArc",
                                                  L"AcDbArc", L"AcDbPolyline"}));
}

TEST_F(R12Fixture, LineCircleAndArcKeepTheirNumbers) {
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(ids.size(), 5u);
    {
        Reading<AcDbLine> line(ids[0]);
        expectPoint(line->startPoint(), 1, 2, 0);
        expectPoint(line->endPoint(), 4, 6, 0);
        EXPECT_STREQ(line->layer(), L"WALLS");
    }
    {
        Reading<AcDbCircle> circle(ids[1]);
        expectPoint(circle->center(), 10, 0, 0);
        EXPECT_NEAR(circle->radius(), 2.0, kExact);
        EXPECT_EQ(circle->colorIndex(), 3);
        double area = 0;
        ASSERT_EQ(circle->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, 4 * kPi, kArea);
    }
    {
        Reading<AcDbArc> arc(ids[2]);
        expectPoint(arc->center(), 0, 0, 0);
        EXPECT_NEAR(arc->radius(), 3.0, kExact);
        EXPECT_NEAR(arc->startAngle(), 0.0, kExact);
        EXPECT_NEAR(arc->endAngle(), kPi / 2, kExact);
    }
}

// An arc written seen from below (extrusion 0,0,-1): its centre (5,5) in those coordinates
// is (-5,5) in the world, and its 0..90 degree sweep there runs 90..180 degrees seen from
// above, from (-5,6) round to (-6,5).
TEST_F(R12Fixture, ArcSeenFromBelowIsMirroredIntoTheWorld) {
    ASSERT_TRUE(result.ok);
    Reading<AcDbArc> arc(ids[3]);
    expectPoint(arc->center(), -5, 5, 0);
    EXPECT_NEAR(arc->startAngle(), kPi / 2, kExact);
    EXPECT_NEAR(arc->endAngle(), kPi, kExact);
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    expectPoint(start, -5, 6, 0, 1e-12);
    expectPoint(end, -6, 5, 0, 1e-12);
}

// The old-style polyline: a 4 by 2 rectangle whose right side is a half circle of radius 1
// bulging outwards; area 8 + pi/2.
TEST_F(R12Fixture, OldStylePolylineWithBulge) {
    ASSERT_TRUE(result.ok);
    Reading<AcDbPolyline> pl(ids[4]);
    ASSERT_EQ(pl->numVerts(), 4u);
    EXPECT_TRUE(pl->isClosed());
    double bulge = 0;
    pl->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, 1.0, kExact);
    double area = 0;
    ASSERT_EQ(pl->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 8 + kPi / 2, kArea);
    EXPECT_STREQ(pl->layer(), L"HIDDEN");
}

TEST_F(R12Fixture, LayersAndCurrentLayer) {
    ASSERT_TRUE(result.ok);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* walls = nullptr;
    ASSERT_EQ(table->getAt(L"WALLS", walls, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(walls->colorIndex(), 1);
    EXPECT_FALSE(walls->isOff());
    const AcDbObjectId wallsId = walls->objectId();
    walls->close();
    AcDbLayerTableRecord* hidden = nullptr;
    ASSERT_EQ(table->getAt(L"HIDDEN", hidden, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(hidden->colorIndex(), 3);  // written -3: colour 3, layer off
    EXPECT_TRUE(hidden->isOff());
    hidden->close();
    table->close();
    EXPECT_EQ(db.clayer(), wallsId);
}

class R2000Fixture : public ReadFixture {
protected:
    R2000Fixture() : ReadFixture("r2000_handles.dxf") {}
};

TEST_F(R2000Fixture, ReadsEveryHeldEntityAndNamesWhatItSkipped) {
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    // The region carries modeler data cadhost cannot read; the paper-space line is not part
    // of model space.
    EXPECT_EQ(result.note,
              L"Not editable here, kept as read and saved back: 1 REGION, 1 LINE (paper space)");
    std::vector<std::wstring> classes;
    for (AcDbObjectId id : ids) classes.push_back(className(id));
    EXPECT_EQ(classes, (std::vector<std::wstring>{L"AcDbPolyline", L"AcDbPolyline", L"AcDbEllipse",
                                                  L"AcDbEllipse", L"AcDbSpline", L"AcDbSpline",
                                                  L"AcDbSpline", L"AcDbXline", L"AcDbRay",
                                                  L"AcDbHatch", L"AcDbHatch"}));
}

// A 6 by 3 rectangle whose right side bulges out as a half circle of radius 1.5:
// area 18 + 1.125 pi.
TEST_F(R2000Fixture, ClosedLightweightPolylineWithBulge) {
    ASSERT_TRUE(result.ok);
    ASSERT_GE(ids.size(), 1u);
    Reading<AcDbPolyline> pl(ids[0]);
    ASSERT_EQ(pl->numVerts(), 4u);
    EXPECT_TRUE(pl->isClosed());
    double area = 0;
    ASSERT_EQ(pl->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 18 + 1.125 * kPi, kArea);
    EXPECT_STREQ(pl->layer(), L"Outline");
}

TEST_F(R2000Fixture, OpenPolylineKeepsElevationAndClockwiseBulge) {
    ASSERT_TRUE(result.ok);
    ASSERT_GE(ids.size(), 2u);
    Reading<AcDbPolyline> pl(ids[1]);
    ASSERT_EQ(pl->numVerts(), 3u);
    EXPECT_FALSE(pl->isClosed());
    EXPECT_NEAR(pl->elevation(), 2.5, kExact);
    double bulge = 0;
    pl->getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, -1.0, kExact);
    AcGePoint2d p;
    pl->getPointAt(2, p);
    EXPECT_NEAR(p.x, 10.0, kExact);
    EXPECT_NEAR(p.y, 10.0, kExact);
}

TEST_F(R2000Fixture, FullEllipseAndEllipticalArc) {
    ASSERT_TRUE(result.ok);
    ASSERT_GE(ids.size(), 4u);
    {
        Reading<AcDbEllipse> e(ids[2]);
        EXPECT_NEAR(e->radiusRatio(), 0.5, kExact);
        double area = 0;
        ASSERT_EQ(e->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, kPi * 4 * 2, kArea);  // pi a b
    }
    {
        // Major axis 3 along +Y from (10,10), parameters 0..pi: from (10,13) to (10,7).
        Reading<AcDbEllipse> e(ids[3]);
        AcGePoint3d start, end;
        e->getStartPoint(start);
        e->getEndPoint(end);
        expectPoint(start, 10, 13, 0, 1e-12);
        expectPoint(end, 10, 7, 0, 1e-12);
    }
}

TEST_F(R2000Fixture, SplinesKeepDegreeKnotsControlPointsAndWeights) {
    ASSERT_TRUE(result.ok);
    ASSERT_GE(ids.size(), 7u);
    {
        Reading<AcDbSpline> s(ids[4]);
        int degree = 0;
        bool rational = true, closed = true, periodic = true;
        AcGePoint3dArray points;
        AcGeDoubleArray knots, weights;
        double ptol = 0, ktol = 0;
        ASSERT_EQ(
            s->getNurbsData(degree, rational, closed, periodic, points, knots, weights, ptol, ktol),
            Acad::eOk);
        EXPECT_EQ(degree, 3);
        EXPECT_FALSE(rational);
        ASSERT_EQ(points.length(), 4);
        expectPoint(points[1], 1, 2, 0);
        expectPoint(points[2], 3, 2, 0);
        ASSERT_EQ(knots.length(), 8);
        EXPECT_EQ(knots[3], 0.0);
        EXPECT_EQ(knots[4], 1.0);
    }
    {
        // The quarter of the unit circle closed by its chord: pi/4 - 1/2. Only right with the
        // middle weight of sqrt(2)/2.
        Reading<AcDbSpline> s(ids[5]);
        EXPECT_TRUE(s->isRational());
        EXPECT_EQ(s->degree(), 2);
        double area = 0;
        ASSERT_EQ(s->getArea(area), Acad::eOk);
        EXPECT_NEAR(std::abs(area), kPi / 4 - 0.5, 1e-9);
    }
    {
        Reading<AcDbSpline> s(ids[6]);
        EXPECT_TRUE(s->hasFitData());
        EXPECT_EQ(s->numFitPoints(), 3);
        AcGePoint3d start, end;
        s->getStartPoint(start);
        s->getEndPoint(end);
        expectPoint(start, 0, 20, 0, 1e-9);
        expectPoint(end, 2, 20, 0, 1e-9);
    }
}

TEST_F(R2000Fixture, ConstructionLineAndRay) {
    ASSERT_TRUE(result.ok);
    ASSERT_GE(ids.size(), 9u);
    {
        Reading<AcDbXline> x(ids[7]);
        expectPoint(x->basePoint(), 1, 1, 0);
        EXPECT_NEAR(x->unitDir().x, 1.0, kExact);
    }
    {
        Reading<AcDbRay> r(ids[8]);
        expectPoint(r->basePoint(), 0, 0, 0);
        EXPECT_NEAR(r->unitDir().x, 0.6, kExact);
        EXPECT_NEAR(r->unitDir().y, 0.8, kExact);
    }
}

// The solid hatch: a 10 by 10 square with a circular island of radius 2, 100 - 4 pi; the
// pattern hatch: one full ellipse edge with semi-axes 4 and 2, 8 pi.
TEST_F(R2000Fixture, HatchesWithIslandsAndEllipseEdges) {
    ASSERT_TRUE(result.ok);
    ASSERT_GE(ids.size(), 11u);
    {
        Reading<AcDbHatch> h(ids[9]);
        EXPECT_STREQ(h->patternName(), L"SOLID");
        double area = 0;
        ASSERT_EQ(h->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, 100 - 4 * kPi, kArea);
    }
    {
        Reading<AcDbHatch> h(ids[10]);
        EXPECT_STREQ(h->patternName(), L"ANSI31");
        double area = 0;
        ASSERT_EQ(h->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, 8 * kPi, 1e-7);
    }
}

}  // namespace
}  // namespace dxftest

namespace dxftest {
namespace {

// Hatches as AutoCAD writes them: edge loops, clockwise arcs with their angles negated,
// pattern definition lines, seed points, CR LF line ends, and a hatch seen from below.
class HatchFixture : public ReadFixture {
protected:
    HatchFixture() : ReadFixture("hatches_autocad_style.dxf") {}
};

// A 10 by 10 square topped by a half circle of radius 5, less an island of radius 2 drawn
// as two clockwise half circles: 100 + 12.5 pi - 4 pi.
TEST_F(HatchFixture, EdgeLoopWithClockwiseIsland) {
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    EXPECT_EQ(result.note, L"");
    ASSERT_EQ(ids.size(), 2u);
    Reading<AcDbHatch> h(ids[0]);
    EXPECT_STREQ(h->patternName(), L"ANSI31");
    double area = 0;
    ASSERT_EQ(h->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 + 8.5 * kPi, kArea);
}

// The square 1..3 seen from below lies at x -3..-1 seen from above; area 4.
TEST_F(HatchFixture, HatchSeenFromBelowIsMirroredIntoTheWorld) {
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(ids.size(), 2u);
    Reading<AcDbHatch> h(ids[1]);
    double area = 0;
    ASSERT_EQ(h->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 4.0, kArea);
    AcDbExtents extents;
    ASSERT_EQ(h->getGeomExtents(extents), Acad::eOk);
    expectPoint(extents.minPoint(), -3, 1, 0, 1e-9);
    expectPoint(extents.maxPoint(), -1, 3, 0, 1e-9);
}

}  // namespace
}  // namespace dxftest
