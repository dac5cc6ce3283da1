// Morvat end to end through the real ZOR4Morvat.arx loaded in the host, with the settings
// file it ships with: the dividing line of regions worked out by hand, what a run leaves in
// the drawing and in the system variables, and the pick protocol.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MorvatTestSupport.h"
#include "editor/Editor.h"
#include "editor/EntityNames.h"
#include "support/Narrow.h"

namespace {

using namespace moduletest;

using testsupport::Narrow;

class MorvatShapeTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MorvatShapeTest, DrawsTheDividingLineAndPrintsTheHalves) {
    const Shape& shape = ShapeNamed(GetParam());
    Session session(std::string("morvat-") + shape.name, ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    const AcDbObjectId region = shape.make(session);
    ASSERT_FALSE(region.isNull());
    const size_t before = session.liveEntities().size();

    ASSERT_TRUE(session.run(MorvatScript(shape.pick))) << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    ASSERT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);

    const std::optional<Printed> printed = PrintedResult(transcript);
    ASSERT_TRUE(printed) << Narrow(transcript);
    // Printed with six decimals: good to 5e-7 beyond the row's own tolerance.
    EXPECT_NEAR(printed->x, shape.x, shape.tolerance + 5e-7);
    if (shape.half > 0) {
        EXPECT_NEAR(printed->left, shape.half, shape.tolerance + 5e-7);
        EXPECT_NEAR(printed->right, shape.half, shape.tolerance + 5e-7);
    } else {
        EXPECT_NEAR(printed->left, printed->right, 1e-6 + 1e-6);  // EPS, and the printing
    }

    const std::vector<Xline> lines = Xlines(session);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].base.x, shape.x, shape.tolerance);
    EXPECT_NEAR(lines[0].base.x, printed->x, 5e-7);
    EXPECT_EQ(lines[0].base.y, 0.0);
    EXPECT_EQ(lines[0].dir, AcGeVector3d(0, 1, 0));
    EXPECT_EQ(lines[0].layer, L"0");
    // The picked region is visible again (the spline path hides it while it measures the
    // rebuilt one).
    AcDbEntity* picked = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(picked, region, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(picked->visibility(), AcDb::kVisible);
    picked->close();
    // The region and the line: nothing else of the run stays.
    EXPECT_EQ(session.liveEntities().size(), before + 1) << Narrow(transcript);
    EXPECT_EQ(transcript.find(L"left open"), std::wstring::npos) << Narrow(transcript);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MorvatShapeTest,
                         ::testing::Values("Rectangle", "RightTriangle", "Circle", "LShape",
                                           "SquareWithHole", "Ellipse", "HalfEllipse", "SplineArch",
                                           "Horseshoe"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// Moving the region by d moves the line by d.
TEST(Morvat, MovingTheRegionMovesTheLine) {
    Session session("morvat-moved", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{100, 20}, {110, 20}, {100, 30}});
    ASSERT_TRUE(session.run(L"Morvat\n105,20\n"));
    const std::vector<Xline> lines = Xlines(session);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].base.x, 100.0 + 10.0 - std::sqrt(50.0), 1e-6);
}

// After a run: the drawing holds what it held and one construction line, the guarded
// variables have their values back, the layer is "0" whatever is current, nothing was left
// open and no selection set stays.
TEST(Morvat, LeavesTheDrawingAndTheEditorAsItFoundThem) {
    Session session("morvat-invariants", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    const AcDbObjectId walls = session.addLayer(L"Walls");
    ASSERT_EQ(session.db().setClayer(walls), Acad::eOk);
    session.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
    session.append(new AcDbCircle(AcGePoint3d(15, 5, 0), AcGeVector3d(0, 0, 1), 1.0));
    session.append(new AcDbLine(AcGePoint3d(-3, -3, 0), AcGePoint3d(-1, -3, 0)));
    session.setShortVar(L"CMDECHO", 1);
    session.setShortVar(L"FILLMODE", 1);
    session.setShortVar(L"SNAPMODE", 1);
    const std::vector<std::wstring> classesBefore = session.liveClassNames();
    const int setsBefore = session.app().editor().selectionSets().openCount();

    ASSERT_TRUE(session.run(MorvatScript(L"5,0")));
    std::vector<std::wstring> expected = classesBefore;
    expected.push_back(L"AcDbXline");
    EXPECT_EQ(session.liveClassNames(), expected) << Narrow(session.transcript());
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
    EXPECT_EQ(session.shortVar(L"FILLMODE"), 1);
    EXPECT_EQ(session.shortVar(L"SNAPMODE"), 1);
    EXPECT_EQ(session.app().editor().stringVariable(L"CLAYER"), L"Walls");
    EXPECT_EQ(Xlines(session).at(0).layer, L"0");
    EXPECT_EQ(session.app().editor().selectionSets().openCount(), setsBefore);
    EXPECT_EQ(session.transcript().find(L"left open"), std::wstring::npos);
    // With echo off the host's own commands printed nothing: the transcript holds the
    // command, the pick and the three results only.
    EXPECT_EQ(session.transcript().find(L".-boundary"), std::wstring::npos);
    EXPECT_EQ(session.transcript().find(L"AREA"), std::wstring::npos);
}

// The region's own entities that the search made are all erased again: scan lines and
// traced boundaries were there once and are gone.
TEST(Morvat, EveryTemporaryEntityIsErased) {
    Session session("morvat-temporaries", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
    ASSERT_TRUE(session.run(MorvatScript(L"5,0")));
    EXPECT_GT(ScanLines(session, 10.0 + 0.25 * 0.05), 1);  // one scan line per trial
    EXPECT_EQ(session.liveClassNames(), (std::vector<std::wstring>{L"AcDbRegion", L"AcDbXline"}));
}

// The pick: cancel and an empty reply end the command silently; anything that is not a
// region prompts again without a message.
struct PickCase {
    const char* name;
    const wchar_t* script;
    bool divides;  // ends with the three result lines
    int prompts;   // how often the prompt was shown; -1: not counted
};

// Shows the case by its name in test listings.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class MorvatPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(MorvatPickTest, FollowsThePickProtocol) {
    Session session(std::string("morvat-pick-") + GetParam().name, ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    session.append(new AcDbLine(AcGePoint3d(20, 0, 0), AcGePoint3d(30, 0, 0)));
    session.setShortVar(L"CMDECHO", 1);
    session.setShortVar(L"FILLMODE", 1);
    session.run(GetParam().script);
    const std::wstring transcript = session.transcript();
    EXPECT_EQ(PrintedResult(transcript).has_value(), GetParam().divides) << Narrow(transcript);
    size_t prompts = 0;
    for (size_t at = transcript.find(L"Select a region to divide area:"); at != std::wstring::npos;
         at = transcript.find(L"Select a region to divide area:", at + 1))
        ++prompts;
    if (GetParam().prompts >= 0) {
        EXPECT_EQ(static_cast<int>(prompts), GetParam().prompts) << Narrow(transcript);
    }
    EXPECT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);
    EXPECT_EQ(Xlines(session).size(), GetParam().divides ? 1u : 0u);
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
    EXPECT_EQ(session.shortVar(L"FILLMODE"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MorvatPickTest,
    ::testing::Values(PickCase{"EmptyReply", L"Morvat\n\n", false, 1},
                      // Input that has run out cancels the prompt (whether the host shows the
                      // prompt first is its own business: not counted).
                      PickCase{"InputRunsOut", L"Morvat\n", false, -1},
                      PickCase{"RegionAtOnce", L"Morvat\n10,2\n", true, 1},
                      PickCase{"LineThenRegion", L"Morvat\n25,0\n10,2\n", true, 2},
                      PickCase{"EmptySpaceThenRegion", L"Morvat\n50,50\n10,2\n", true, 2},
                      PickCase{"LineThenEmptyReply", L"Morvat\n25,0\n\n", false, 2}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// A probe step wider than the strip of the region beside the trial line: the probe point
// stops half-way to the region's edge, inside the strip, and the line is the exact one. The L
// shape's post is 2 wide and the bar 2 high: area 36, and 10 X = 18 left of X = 1.8. In the
// host's first view (100 units high) the probe step is 0.5, and trials near X = 1.8 would
// probe at x > 2, outside the post.
TEST(Morvat, ProbeStepWiderThanTheRegionStillHalvesIt) {
    Session session("morvat-wide-probe", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
    ASSERT_TRUE(session.run(L"Morvat\n5,0\n"));
    const std::optional<Printed> printed = PrintedResult(session.transcript());
    ASSERT_TRUE(printed.has_value()) << Narrow(session.transcript());
    EXPECT_NEAR(printed->x, 1.8, 1e-6);
    EXPECT_NEAR(printed->left, 18.0, 1e-6);
    EXPECT_NEAR(printed->right, 18.0, 1e-6);
    EXPECT_EQ(session.liveClassNames(), (std::vector<std::wstring>{L"AcDbRegion", L"AcDbXline"}));
}

// A field with a spline edge and a round hole, symmetric about x = 20: the region is rebuilt
// from polylines with the hole in it (one face of two loops), so both halves hold half the
// field less half the hole, and the line is the axis.
TEST(Morvat, SplineRegionWithAHoleIsRebuiltWithTheHole) {
    Session session("morvat-spline-hole", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(
        session.run(L"SPLINE\n0,0\n20,-6\n40,0\n\n\n\nLINE\n40,0\n40,25\n0,25\n0,0\n\n"
                    L"REGION\nALL\n\nCIRCLE\n20,10\n3\nREGION\nL\n\n"
                    L"SUBTRACT\n40,10\n\n23,10\n\n"));
    const std::vector<AcDbObjectId> before = session.liveEntities();
    ASSERT_EQ(before.size(), 1u);
    AcDbRegion* region = nullptr;
    ASSERT_EQ(acdbOpenObject(region, before[0], AcDb::kForRead), Acad::eOk);
    double area = 0.0;
    ASSERT_EQ(region->getArea(area), Acad::eOk);
    region->close();
    session.clearTranscript();

    ASSERT_TRUE(session.run(L"Morvat\n40,10\n"));
    const std::optional<Printed> printed = PrintedResult(session.transcript());
    ASSERT_TRUE(printed.has_value()) << Narrow(session.transcript());
    EXPECT_NEAR(printed->x, 20.0, 1e-5);
    // The rebuilt field follows the host's polyline fit of the spline: within 0.05 of the
    // picked area, and the hole is out of it.
    EXPECT_NEAR(printed->left + printed->right, area, 0.05);
    EXPECT_EQ(session.liveClassNames(), (std::vector<std::wstring>{L"AcDbRegion", L"AcDbXline"}));
}

// The module works under its global name too.
TEST(Morvat, RunsUnderItsGlobalName) {
    Session session("morvat-global", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    ASSERT_TRUE(session.run(L"_Morvat\n0,2.5\n"));
    EXPECT_EQ(Xlines(session).size(), 1u);
}

// A successful run prints exactly three lines, each on a new line, six decimals.
TEST(Morvat, PrintsThreeResultLinesWithSixDecimals) {
    Session session("morvat-print", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    ASSERT_TRUE(session.run(L"Morvat\n0,2.5\n"));
    EXPECT_NE(session.transcript().find(
                  L"\nLeft area = 25.000000\nRight area = 25.000000\nX axis of divide-line = "
                  L"5.000000"),
              std::wstring::npos)
        << Narrow(session.transcript());
}

}  // namespace

namespace {

using namespace moduletest;

// A probe step that is not a positive number fails the search at once: nothing is drawn.
struct ProbeStepCase {
    const char* name;
    int pickBox;
    double screenHeight;
};

// Shows the case by its name in test listings.
void PrintTo(const ProbeStepCase& c, std::ostream* os) {
    *os << c.name;
}

class MorvatProbeStepTest : public ::testing::TestWithParam<ProbeStepCase> {};

TEST_P(MorvatProbeStepTest, FailsWithoutDrawing) {
    Session session(std::string("morvat-step-") + GetParam().name, ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    session.setShortVar(L"PICKBOX", GetParam().pickBox);
    session.app().editor().setPointVariable(L"SCREENSIZE",
                                            AcGePoint3d(800.0, GetParam().screenHeight, 0.0));
    session.run(L"Morvat\n0,2.5\n");
    EXPECT_NE(session.transcript().find(kAlert), std::wstring::npos);
    EXPECT_EQ(ScanLines(session, 5.0), 0);
    EXPECT_EQ(session.liveClassNames(), std::vector<std::wstring>{L"AcDbRegion"});
}

INSTANTIATE_TEST_SUITE_P(Cases, MorvatProbeStepTest,
                         ::testing::Values(ProbeStepCase{"ScreenHeightZero", 3, 0.0},
                                           ProbeStepCase{"PickBoxZero", 0, 600.0}),
                         [](const ::testing::TestParamInfo<ProbeStepCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

using namespace moduletest;

// A region whose area properties cannot be read (an empty one): the command ends with the
// alert before it changes anything; no copy is ever made. The region is handed to the pick
// by its entity name, as a calling program can.
TEST(Morvat, UnreadableRegionEndsBeforeAnyChange) {
    Session session("morvat-empty-region", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    const AcDbObjectId region = session.append(new AcDbRegion());
    ads_name name;
    NameOf(region, name);
    session.setShortVar(L"CMDECHO", 1);
    session.clearTranscript();
    acedCommand(RTSTR, L"Morvat", RTENAME, name, 0);
    EXPECT_NE(session.transcript().find(kAlert), std::wstring::npos)
        << Narrow(session.transcript());
    EXPECT_EQ(session.allEntities().size(), 1u);
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
}

}  // namespace
