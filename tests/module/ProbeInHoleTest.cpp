// A hole just beside a trial line: a probe point one pick-box step from the scan line would
// fall into the hole and trace the hole itself. The probe stops half-way to the hole's edge
// instead, and the line is the exact one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModuleSession.h"
#include "MorvatTestSupport.h"
#include "support/Narrow.h"
#include "support/Pi.h"

namespace {

using namespace moduletest;
using testsupport::kPi;

using testsupport::Narrow;

TEST(ProbeInHole, StopsShortOfTheHoleAndHalvesTheRegion) {
    Session session("probe-in-hole", "[Region]\nEPS=1e-6\nMAXLOOP=60\n");
    ASSERT_TRUE(session.loaded());
    // 20 x 10 with a hole of radius 0.29 at (10.3, 5): the first trial line x = 10 passes
    // 0.01 left of the hole, and a right probe at x = 10.5 (a step of 0.5 in the first view:
    // 3 pixels of 100 / 600 units) would lie inside it.
    ASSERT_TRUE(
        session.run(L"RECTANG\n0,0\n20,10\nCIRCLE\n10.3,5\n0.29\nREGION\nALL\n\n"
                    L"SUBTRACT\n0,5\n\n10.59,5\n\n"));
    ASSERT_EQ(session.liveEntities().size(), 1u);
    session.clearTranscript();

    ASSERT_TRUE(session.run(L"Morvat\n0,5\n"));
    const std::wstring transcript = session.transcript();
    EXPECT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);
    const std::optional<Printed> printed = PrintedResult(transcript);
    ASSERT_TRUE(printed.has_value()) << Narrow(transcript);
    // Left of the hole the region is 10 high: X = half the area / 10, short of the hole.
    const double area = 200.0 - kPi * 0.29 * 0.29;
    EXPECT_NEAR(printed->x, area / 20.0, 1e-6);
    EXPECT_NEAR(printed->left, area / 2.0, 1e-6);
    EXPECT_NEAR(printed->right, area / 2.0, 1e-6);
}

}  // namespace
