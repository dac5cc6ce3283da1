// Both ends of a curve read at once agree to the bit with getStartPoint and getEndPoint, and
// with the ends worked out by hand, for curves drawn by the real commands.
#include <gtest/gtest.h>

#include <string>

#include "cadhost/commands/CommandDrawing.h"
#include "geometry/CurveEnds.h"

namespace {

using commandtest::CommandDrawing;
using commandtest::Reading;

struct EndsCase {
    const char* name;
    const wchar_t* script;  // draws one curve, the last entity
    Acad::ErrorStatus status;
    AcGePoint3d start, end;  // by hand; end unused unless status is eOk
};

void PrintTo(const EndsCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kPlaced = 1e-12;  // the ends of an arc go through its cosine and sine

const EndsCase kCases[] = {
    {"Line", L"LINE\n1,2\n4,6\n\n", Acad::eOk, {1, 2, 0}, {4, 6, 0}},
    // Through (0,1), (1,2), (2,1): centre (1,1), radius 1, kept counter-clockwise.
    {"ThreePointArc", L"ARC\n0,1\n1,2\n2,1\n", Acad::eOk, {2, 1, 0}, {0, 1, 0}},
    {"OpenPolyline", L"PLINE\n0,0\n10,0\n10,5\n\n", Acad::eOk, {0, 0, 0}, {10, 5, 0}},
    {"ClosedPolyline", L"RECTANG\n1,2\n4,4\n", Acad::eOk, {1, 2, 0}, {1, 2, 0}},
    {"Circle", L"CIRCLE\n3,1\n2\n", Acad::eOk, {5, 1, 0}, {5, 1, 0}},
    {"Ray", L"RAY\n1,1\n2,1\n\n", Acad::eNotApplicable, {1, 1, 0}, {}},
    {"ConstructionLine", L"XLINE\n0,0\n1,1\n\n", Acad::eNotApplicable, {}, {}},
};

class CurveEnds : public testing::TestWithParam<EndsCase> {};

TEST_P(CurveEnds, MatchTheSingleEndsBitForBit) {
    const EndsCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    ASSERT_FALSE(d.entities().empty());
    const Reading<AcDbCurve> curve(d.entities().back());
    ASSERT_TRUE(curve);
    AcGePoint3d start, end, bothStart, bothEnd;
    const Acad::ErrorStatus startStatus = curve->getStartPoint(start);
    const Acad::ErrorStatus endStatus = curve->getEndPoint(end);
    const Acad::ErrorStatus both = cadhost::curveEnds(*curve, bothStart, bothEnd);
    EXPECT_EQ(both, startStatus != Acad::eOk ? startStatus : endStatus);
    EXPECT_EQ(both, c.status);
    if (startStatus == Acad::eOk) {
        EXPECT_EQ(bothStart.x, start.x);
        EXPECT_EQ(bothStart.y, start.y);
        EXPECT_EQ(bothStart.z, start.z);
        EXPECT_LE(start.distanceTo(c.start), kPlaced);
    }
    if (both == Acad::eOk) {
        EXPECT_EQ(bothEnd.x, end.x);
        EXPECT_EQ(bothEnd.y, end.y);
        EXPECT_EQ(bothEnd.z, end.z);
        EXPECT_LE(end.distanceTo(c.end), kPlaced);
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveEnds, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EndsCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
