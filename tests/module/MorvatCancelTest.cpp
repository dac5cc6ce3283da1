// The user's cancel while Morvat searches (Escape or Ctrl-C, as the terminal's break poll
// reports it): the module's next command list is cancelled, it says it cannot decide, and the
// drawing is left as it was, the region alone.
#include <gtest/gtest.h>

#include "ModuleSession.h"
#include "editor/Editor.h"
#include "support/Reading.h"
#include "support/TestEntities.h"

namespace moduletest {
namespace {

// After how many looks at the keys the user cancels: at the first trial, and well into the
// search (a search of this region looks 41 times).
class MorvatCancel : public ::testing::TestWithParam<int> {};

TEST_P(MorvatCancel, LeavesTheRegionAloneAndDrawsNoLine) {
    ModuleFolder folder("MorvatCancel" + std::to_string(GetParam()), ShippedSettings().c_str());
    Session session(folder);
    ASSERT_TRUE(session.loaded());
    const AcDbObjectId region = session.addPolygonRegion({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    int looks = 0;
    session.app().editor().setBreakPoll([&looks] { return ++looks >= GetParam(); });
    EXPECT_FALSE(session.run(L"MORVAT 40,10\n"));
    EXPECT_NE(session.transcript().find(L"Can not decide divide-line.\n*Cancel*\n"),
              std::wstring::npos)
        << session.transcript();
    const std::vector<AcDbObjectId> live = testsupport::liveModelSpace(session.db());
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], region);
    testsupport::Reading<AcDbRegion> kept(region);
    ASSERT_TRUE(kept);
    double area = 0;
    ASSERT_EQ(kept->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 800.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Looks, MorvatCancel, ::testing::Values(5, 20));

}  // namespace
}  // namespace moduletest
