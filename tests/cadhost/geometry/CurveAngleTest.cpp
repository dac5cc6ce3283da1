// Arcs and elliptical arcs whose angles are huge or not finite: the edges come out at once
// (one sweep, reduced with fmod) or not at all, never after a loop that runs for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "arx.h"
#include "geometry/EntityEdges.h"
#include "support/Pi.h"

namespace {

using testsupport::kPi;

struct AngleCase {
    const char* name;
    double start, end;
    size_t edges;  // 1: one edge of the reduced sweep; 0: refused
};

class CurveAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(CurveAngleTest, ArcAndEllipseSweepOnce) {
    const AngleCase& c = GetParam();
    AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, c.start, c.end);
    EXPECT_EQ(cadhost::entityEdges(arc, 1000.0).size(), c.edges);
    AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5,
                        c.start, c.end);
    EXPECT_EQ(cadhost::entityEdges(ellipse, 1000.0).size(), c.edges);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveAngleTest,
    ::testing::Values(AngleCase{"Quarter", 0.0, kPi / 2, 1},
                      AngleCase{"EndBeforeStart", kPi, kPi / 2, 1},
                      AngleCase{"HugeStart", 1e300, 1e300 + 1.0, 1},
                      AngleCase{"HugeNegativeEnd", 0.0, -1e300, 1},
                      AngleCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1.0, 0},
                      AngleCase{"Infinite", 0.0, std::numeric_limits<double>::infinity(), 0}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

}  // namespace
