// The entity helpers against the real host: areas by the host's AREA command checked against
// hand values, appending to model space, and class tests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ModuleSession.h"
#include "host/EntityHelpers.h"
#include "os/HostCalls.h"
#include "support/Pi.h"

namespace {

using moduletest::NameOf;
using moduletest::Session;

using testsupport::kPi;

struct AreaCase {
    const char* name;
    std::function<AcDbObjectId(Session&)> make;
    double area;
    double tolerance;  // and why, per row
};

// Shows the case by its name in test listings.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class GetEntityAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(GetEntityAreaTest, MeasuresWithTheHostsAreaCommand) {
    Session session;
    const AcDbObjectId id = GetParam().make(session);
    ASSERT_FALSE(id.isNull());
    ads_name name;
    NameOf(id, name);
    EXPECT_NEAR(GetEntityArea(name), GetParam().area, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetEntityAreaTest,
    ::testing::Values(
        // Straight edges: exact up to rounding of a few products.
        AreaCase{"Rectangle4x3",
                 [](Session& s) {
                     return s.addPolygonRegion({{1, 1}, {5, 1}, {5, 4}, {1, 4}});
                 },
                 12.0, 1e-9},
        AreaCase{"RightTriangle",
                 [](Session& s) {
                     return s.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
                 },
                 50.0, 1e-9},
        // Exact circle: the kernel's integration is good to far better than 1e-8 here.
        AreaCase{"CircleRadius2",
                 [](Session& s) {
                     return s.addRegion(
                         {new AcDbCircle(AcGePoint3d(3, 4, 0), AcGeVector3d(0, 0, 1), 2.0)});
                 },
                 4.0 * kPi, 1e-8},
        // Exact ellipse, semi-axes 3 and 1.5.
        AreaCase{"Ellipse3By1.5",
                 [](Session& s) {
                     return s.addRegion({new AcDbEllipse(
                         AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0), 0.5)});
                 },
                 kPi * 3.0 * 1.5, 1e-8},
        // Ring: square 10 x 10 less a circle of radius 2.
        AreaCase{
            "SquareWithRoundHole",
            [](Session& s) {
                const AcDbObjectId outer = s.addPolygonRegion({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
                s.subtract(outer, s.addRegion({new AcDbCircle(AcGePoint3d(7, 5, 0),
                                                              AcGeVector3d(0, 0, 1), 2.0)}));
                return outer;
            },
            100.0 - 4.0 * kPi, 1e-8}),
    [](const ::testing::TestParamInfo<AreaCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '.') c = '_';
        return name;
    });

TEST(GetEntityArea, FailedAreaCommandGivesZeroAndDoesNotReadArea) {
    Session session;
    const AcDbObjectId id = session.addPolygonRegion({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    ads_name name;
    NameOf(id, name);
    ASSERT_NEAR(GetEntityArea(name), 4.0, 1e-9);  // AREA now holds 4
    // An erased entity cannot be measured.
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    cadhost::resetHostCallCounts();
    EXPECT_EQ(GetEntityArea(name), 0.0);
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 0);
}

// Counts its own destruction, so a test sees that a failed append destroyed it.
class CountedLine : public AcDbLine {
public:
    static int destroyed;
    CountedLine() : AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)) {}
    ~CountedLine() override { ++destroyed; }
};
int CountedLine::destroyed = 0;

TEST(AppendToModelSpace, PutsTheEntityOnTheGivenLayerWhateverTheCurrentLayer) {
    Session session;
    ASSERT_EQ(session.db().setClayer(session.addLayer(L"Walls")), Acad::eOk);
    AcDbObjectId id;
    AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
    ASSERT_EQ(AppendToModelSpace(id, line, L"0"), Acad::eOk);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(session.liveEntities().size(), 1u);
    AcDbEntity* entity = nullptr;
    // Closed by the append: it opens again, even for write.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(std::wstring(entity->layer()), L"0");
    entity->close();
}

TEST(AppendToModelSpace, ModelSpaceHeldOpenForWriteFailsCleanly) {
    Session session;
    const AcDbObjectId before = session.addPolygonRegion({{0, 0}, {1, 0}, {1, 1}});
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(session.db().getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
    table->close();

    AcDbObjectId id = before;  // the caller's id must be left alone
    CountedLine::destroyed = 0;
    EXPECT_NE(AppendToModelSpace(id, new CountedLine(), L"0"), Acad::eOk);
    EXPECT_EQ(CountedLine::destroyed, 1);
    EXPECT_EQ(id, before);
    space->close();

    // The block table was closed again: it opens for write.
    ASSERT_EQ(session.db().getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    table->close();
    EXPECT_EQ(session.liveEntities().size(), 1u);
}

// A class the host does not know: no run-time class at all.
class Classless : public AcDbLine {
public:
    AcRxClass* isA() const override { return nullptr; }
};

TEST(IsOfClass, MatchesTheClassAndItsDescendants) {
    Session session;
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbRegion region;
    Classless classless;
    EXPECT_EQ(IsOfClass(nullptr, AcDbRegion::desc()), nullptr);
    EXPECT_EQ(IsOfClass(&line, AcDbLine::desc()), &line);
    EXPECT_EQ(IsOfClass(&line, AcDbCurve::desc()), &line);  // derived from the given class
    EXPECT_EQ(IsOfClass(&line, AcDbEntity::desc()), &line);
    EXPECT_EQ(IsOfClass(&line, AcDbRegion::desc()), nullptr);
    EXPECT_EQ(IsOfClass(&region, AcDbCurve::desc()), nullptr);
    EXPECT_EQ(IsOfClass(&classless, AcDbLine::desc()), nullptr);
}

TEST(LastEntityMark, TellsWhetherACommandMadeAnything) {
    Session session;
    const LastEntityMark empty = MarkLastEntity();
    EXPECT_FALSE(empty.present);
    ads_name made;
    EXPECT_FALSE(EntityMadeSince(empty, made));
    const AcDbObjectId first = session.addPolygonRegion({{0, 0}, {1, 0}, {1, 1}});
    ASSERT_TRUE(EntityMadeSince(empty, made));
    ads_name firstName;
    NameOf(first, firstName);
    EXPECT_TRUE(made[0] == firstName[0] && made[1] == firstName[1]);

    const LastEntityMark mark = MarkLastEntity();
    EXPECT_TRUE(mark.present);
    EXPECT_FALSE(EntityMadeSince(mark, made));
    // An erasure is not something made.
    ASSERT_EQ(acdbEntDel(firstName), RTNORM);
    EXPECT_FALSE(EntityMadeSince(mark, made));
    session.addPolygonRegion({{0, 0}, {2, 0}, {2, 2}});
    EXPECT_TRUE(EntityMadeSince(mark, made));
}

}  // namespace
