// A probe point one step beside the scan line that falls into a hole of the region: the area
// there is the hole, not the region's, so the trial cannot be measured. The search ends at
// once with the alert, having traced nothing in the hole, and leaves the drawing as it was.
#include <gtest/gtest.h>

#include <string>

#include "ModuleSession.h"
#include "MorvatTestSupport.h"
#include "editor/HostCalls.h"

namespace {

using namespace moduletest;

TEST(ProbeInHole, EndsTheSearchWithoutTracingTheHole) {
    ModuleFolder folder("probe-in-hole", "[Region]\nEPS=1e-6\nMAXLOOP=60\n");
    Session session(folder);
    ASSERT_TRUE(session.loaded());
    // 20 x 10 with a hole of radius 0.29 at (10.3, 5): the first trial line x = 10 passes
    // 0.01 left of the hole, and the right probe at x = 10.5 (a step of 0.5 in the first
    // view: 3 pixels of 100 / 600 units) lies inside it.
    ASSERT_TRUE(
        session.run(L"RECTANG\n0,0\n20,10\nCIRCLE\n10.3,5\n0.29\nREGION\nALL\n\n"
                    L"SUBTRACT\n0,5\n\n10.59,5\n\n"));
    ASSERT_EQ(session.liveEntities().size(), 1u);
    const std::vector<AcDbObjectId> before = session.liveEntities();
    session.clearTranscript();
    cadhost::resetHostCallCounts();

    ASSERT_TRUE(session.run(L"Morvat\n0,5\n"));
    EXPECT_NE(session.transcript().find(kAlert), std::wstring::npos);
    EXPECT_EQ(session.transcript().find(L"Left area"), std::wstring::npos);
    // One trial, and only its left area traced.
    EXPECT_EQ(cadhost::hostCallCount("acedCmd"), 1);
    const std::vector<AcDbObjectId> live = session.liveEntities();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], before[0]);
}

}  // namespace
