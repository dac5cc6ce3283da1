// Picking model-space entities by point and by window in a real database.
#include <gtest/gtest.h>

#include <map>

#include "cadhost/geometry/GeometryShapes.h"
#include "geometry/Pick.h"
#include "support/TestEntities.h"

namespace geomtest {
namespace {

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

class PickDrawing : public ::testing::Test {
protected:
    AcDbObjectId add(AcDbEntity* entity) { return testsupport::appendToCurrentSpace(db, entity); }
    void SetUp() override {
        line = add(new AcDbLine(P(0, 0), P(10, 0)));
        circle = add(new AcDbCircle(P(20, 0), AcGeVector3d::kZAxis, 3));
        region = add(rectangleRegion(0, 10, 4, 14).release());
        auto* x = new AcDbXline();
        x->setBasePoint(P(-1000, 50));
        x->setUnitDir(AcGeVector3d(1, 0, 0));
        xline = add(x);
        // A half circle below (40,0)-(44,0), reaching (42,-2), closed by the straight way back.
        auto* bent = new AcDbPolyline();
        bent->addVertexAt(0, AcGePoint2d(40, 0), 1.0);
        bent->addVertexAt(1, AcGePoint2d(44, 0));
        bent->setClosed(true);
        polyline = add(bent);
    }
    AcDbDatabase db;
    AcDbObjectId line, circle, region, xline, polyline;
};

struct PickCase {
    const char* name;
    AcGePoint3d point;
    double aperture;
    const char* expected;  // which entity, or "none"
};

std::ostream& operator<<(std::ostream& o, const PickCase& c) {
    return o << c.name;
}

const PickCase kPicks[] = {
    {"on_line", {5, 0.05, 0}, 0.1, "line"},
    {"beyond_line_end", {10.5, 0, 0}, 0.1, "none"},
    {"near_circle_edge", {23.05, 0, 0}, 0.1, "circle"},
    {"inside_circle_not_on_edge", {20, 0, 0}, 0.1, "none"},
    {"region_edge", {2, 14.02, 0}, 0.1, "region"},
    {"region_inside_not_picked", {2, 12, 0}, 0.1, "none"},
    {"xline_far_from_base", {500, 50.01, 0}, 0.1, "xline"},
    // Line at distance 0.5, circle at 0.4: the nearer one wins.
    {"nearest_wins", {16.6, 0.5, 0}, 1.0, "circle"},
    // The arc's far side lies well outside the box of the polyline's vertices.
    {"polyline_arc_beyond_its_vertices", {42, -2.05, 0}, 0.1, "polyline"},
    {"polyline_chord_side", {42, 0.05, 0}, 0.1, "polyline"},
    {"inside_polyline_arc", {42, -1, 0}, 0.1, "none"},
};

class PickAtPoint : public PickDrawing, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickAtPoint, NearestWithinAperture) {
    const PickCase& c = GetParam();
    const AcDbObjectId got = cadhost::pickEntity(db, c.point, c.aperture);
    const std::map<std::string, AcDbObjectId> ids{
        {"line", line},   {"circle", circle},     {"region", region},
        {"xline", xline}, {"polyline", polyline}, {"none", AcDbObjectId::kNull}};
    EXPECT_EQ(got, ids.at(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Points, PickAtPoint, ::testing::ValuesIn(kPicks),
                         [](const auto& info) { return std::string(info.param.name); });

// A circle about (60,0) in the plane x = 60 shows in plan as the segment from (60,-2) to
// (60,2), and is picked and windowed as that segment.
TEST_F(PickDrawing, ACircleSeenEdgeOnIsSelectedAsItsSegment) {
    const AcDbObjectId upright = add(new AcDbCircle(P(60, 0), AcGeVector3d(1, 0, 0), 2));
    EXPECT_EQ(cadhost::pickEntity(db, P(60.05, 1), 0.1), upright);
    EXPECT_EQ(cadhost::pickEntity(db, P(59.95, -1.95), 0.1), upright);
    EXPECT_TRUE(cadhost::pickEntity(db, P(60, 2.2), 0.1).isNull());
    EXPECT_TRUE(cadhost::pickEntity(db, P(60.2, 0), 0.1).isNull());
    // A window round the segment holds it; one that leaves out an end does not.
    EXPECT_EQ(cadhost::entitiesInWindow(db, P(59, -2.5), P(61, 2.5)),
              std::vector<AcDbObjectId>{upright});
    EXPECT_TRUE(cadhost::entitiesInWindow(db, P(59, -1.5), P(61, 2.5)).empty());
}

TEST_F(PickDrawing, ErasedAndInvisibleEntitiesAreNotPicked) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, line, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    EXPECT_TRUE(cadhost::pickEntity(db, P(5, 0), 0.1).isNull());
    ASSERT_EQ(acdbOpenAcDbEntity(e, circle, AcDb::kForWrite), Acad::eOk);
    e->setVisibility(AcDb::kInvisible);
    e->close();
    EXPECT_TRUE(cadhost::pickEntity(db, P(23, 0), 0.1).isNull());
}

TEST_F(PickDrawing, WindowTakesWhatLiesWhollyInside) {
    const std::vector<AcDbObjectId> inside = cadhost::entitiesInWindow(db, P(-1, -1), P(11, 15));
    EXPECT_EQ(inside, (std::vector<AcDbObjectId>{line, region}));
}

TEST_F(PickDrawing, CrossingWindowAlsoTakesWhatItsBorderCuts) {
    const std::vector<AcDbObjectId> got = cadhost::entitiesInWindow(db, P(9, -1), P(18, 60), true);
    EXPECT_EQ(got, (std::vector<AcDbObjectId>{line, circle, xline}));
}

}  // namespace
}  // namespace geomtest
