// Capturing a traced area: the tracing command is tried a bounded number of times, and only
// an entity the command itself made is ever added (or, in hatch mode, deleted).
#include <gtest/gtest.h>

#include <vector>

#include "ModuleSession.h"
#include "divide/RegionInfo.h"
#include "host/EntityHelpers.h"
#include "os/FaultInjection.h"
#include "os/HostCalls.h"

namespace {

using moduletest::NameOf;
using moduletest::Session;

Adesk::Int32 Length(ads_name set) {
    Adesk::Int32 n = -1;
    acedSSLength(set, &n);
    return n;
}

struct ModeCase {
    const char* name;
    bool hasEllipse;  // hatch instead of boundary tracing
};

// Shows the case by its name in test listings.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class CaptureTest : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        info.hasEllipse = GetParam().hasEllipse;
        info.probeStep = 0.5;
        info.extentsMax =
            AcGePoint2d(4.0, 4.0);  // the square's; the inside test's ray ends past it
        ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
    }
    void TearDown() override { acedSSFree(set); }

    Session session;
    CRegionInfo info;
    ads_name set = {0, 0};
};

// Inside a closed square the host traces one area: it, and nothing older, joins the set.
TEST_P(CaptureTest, AddsTheAreaTheCommandTraced) {
    session.addPolygonRegion({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const size_t before = session.liveEntities().size();
    ASSERT_TRUE(info.captureBoundary(AcGePoint3d(1, 1, 0), set));
    ASSERT_EQ(Length(set), 1);
    EXPECT_EQ(session.liveEntities().size(), before + 1);
    ads_name member;
    ASSERT_EQ(acedSSName(set, 0, member), RTNORM);
    EXPECT_NEAR(GetEntityArea(member), 16.0, 1e-9);  // straight edges: exact up to rounding
}

// Outside every closed area the command succeeds but makes nothing: the drawing's last entity
// is the user's region, which must be neither added nor (in hatch mode) deleted.
TEST_P(CaptureTest, NothingTracedAddsNothing) {
    const AcDbObjectId region = session.addPolygonRegion({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_FALSE(info.captureBoundary(AcGePoint3d(10, 10, 0), set));
    EXPECT_EQ(Length(set), 0);
    EXPECT_FALSE(region.isErased());
    EXPECT_EQ(session.liveEntities().size(), 1u);
}

// A covered test in hatch mode makes a temporary hatch; where none can be made the answer is
// "not covered" and the older last entity stays.
TEST_P(CaptureTest, CoveredTestLeavesNothingAndDeletesNothingOlder) {
    const AcDbObjectId region = session.addPolygonRegion({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    ASSERT_TRUE(info.captureBoundary(AcGePoint3d(1, 1, 0), set));
    const size_t before = session.liveEntities().size();
    EXPECT_TRUE(info.isCovered(set, AcGePoint3d(3, 3, 0)));
    EXPECT_FALSE(info.isCovered(set, AcGePoint3d(10, 10, 0)));
    EXPECT_FALSE(region.isErased());
    EXPECT_EQ(session.liveEntities().size(), before);  // no temporary hatch stays
}

INSTANTIATE_TEST_SUITE_P(Modes, CaptureTest,
                         ::testing::Values(ModeCase{"Boundary", false}, ModeCase{"Hatch", true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.name);
                         });

// In hatch mode a covered test whose temporary hatch cannot be made answers "not covered", so
// the span goes on to its capture: the search is not ended by it.
TEST(Capture, CoveredTestWithoutItsHatchLetsTheSpanBeCaptured) {
    Session session;
    session.addPolygonRegion({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    CRegionInfo info;
    info.hasEllipse = true;
    info.probeStep = 0.5;
    info.extentsMax = AcGePoint2d(4.0, 4.0);
    ads_name left = {0, 0}, right = {0, 0};
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, left), RTNORM);
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, right), RTNORM);
    ASSERT_TRUE(info.captureBoundary(AcGePoint3d(1, 1, 0), left));  // the left set is not empty

    const std::vector<AcDbObjectId> regions = session.liveEntities();
    AcDbEntity* region = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(region, regions.front(), AcDb::kForRead), Acad::eOk);
    AcGePoint3dArray cuts(0, 8);
    cuts.append(AcGePoint3d(2, 0, 0));
    cuts.append(AcGePoint3d(2, 4, 0));
    bool probed = false;
    {
        // The calls below count as the module's own; the first command is the covered test's
        // hatch at the left probe point.
        cadhost::ModuleCodeScope moduleCode(true);
        cadhost::armFault(cadhost::FaultKind::Command, 1);
        probed = info.probeSpans(region, 2.0, cuts, left, right);
        EXPECT_TRUE(cadhost::faultFired());
        cadhost::disarmFaults();
    }
    region->close();
    EXPECT_TRUE(probed);
    EXPECT_EQ(Length(left), 2);  // the left probe was captured after all
    EXPECT_EQ(Length(right), 1);
    acedSSFree(left);
    acedSSFree(right);
}

// A tracing command that keeps failing is tried three times, then the capture gives up.
TEST(Capture, FailingCommandIsTriedABoundedNumberOfTimes) {
    Session session;
    CRegionInfo info;
    info.probeStep = 0.5;
    ads_name set = {0, 0};
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
    // Without a drawing no command can run.
    session.app().close(*session.app().currentDocument());
    cadhost::resetHostCallCounts();
    EXPECT_FALSE(info.captureBoundary(AcGePoint3d(1, 1, 0), set));
    EXPECT_EQ(cadhost::hostCallCount("acedCmd"), 3);
    acedSSFree(set);
}

}  // namespace
