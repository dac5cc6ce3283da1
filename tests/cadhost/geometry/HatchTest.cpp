// Hatches: polyline loops nested even-odd into areas with islands, measured by hand.
#include <gtest/gtest.h>

#include <vector>

#include "cadhost/geometry/GeometryShapes.h"

namespace geomtest {
namespace {

struct Loop {
    std::vector<AcGePoint2d> vertices;
    std::vector<double> bulges;  // empty for straight segments
};

Loop square(double x0, double y0, double side) {
    return {{{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}, {}};
}

struct HatchCase {
    const char* name;
    std::vector<Loop> loops;
    double area;
    int loopsKept;
    double tol;  // and why
};

std::ostream& operator<<(std::ostream& o, const HatchCase& c) {
    return o << c.name;
}

const HatchCase kHatchCases[] = {
    {"one_square", {square(0, 0, 10)}, 100, 1, 1e-9},
    // 100 - 36 + 4: the innermost square is material again.
    {"island_in_island", {square(0, 0, 10), square(2, 2, 6), square(4, 4, 2)}, 68, 3, 1e-9},
    // The same loops given smallest first nest the same way.
    {"islands_given_inside_out", {square(4, 4, 2), square(2, 2, 6), square(0, 0, 10)}, 68, 3, 1e-9},
    {"two_separate_squares", {square(0, 0, 1), square(5, 5, 2)}, 5, 2, 1e-9},
    // Two half circles (bulge 1 each way round) make a circle of radius 2: 4 pi.
    {"circle_of_two_bulges", {{{{-2, 0}, {2, 0}}, {1, 1}}}, 4 * kPi, 1, 1e-7},
    // The closing vertex repeated is the same loop.
    {"closing_vertex_repeated", {{{{0, 0}, {3, 0}, {0, 3}, {0, 0}}, {}}}, 4.5, 1, 1e-9},
};

class HatchLoops : public ::testing::TestWithParam<HatchCase> {};

TEST_P(HatchLoops, NetAreaByHand) {
    const HatchCase& c = GetParam();
    AcDbHatch hatch;
    ASSERT_EQ(hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
    for (const Loop& loop : c.loops) {
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;
        for (const AcGePoint2d& v : loop.vertices) vertices.append(v);
        for (double b : loop.bulges) bulges.append(b);
        ASSERT_EQ(hatch.appendLoop(AcDbHatch::kDefault, vertices, bulges), Acad::eOk);
    }
    double area = 0;
    ASSERT_EQ(hatch.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, c.area, c.tol * c.area);
    EXPECT_EQ(hatch.numLoops(), c.loopsKept);
    EXPECT_EQ(std::wstring(hatch.patternName()), L"ANSI31");
    // A copy measures the same.
    std::unique_ptr<AcDbHatch> copy(AcDbHatch::cast(static_cast<AcDbEntity*>(hatch.clone())));
    ASSERT_NE(copy, nullptr);
    double copied = 0;
    copy->getArea(copied);
    EXPECT_NEAR(copied, area, 1e-12 * area);
}

INSTANTIATE_TEST_SUITE_P(Loops, HatchLoops, ::testing::ValuesIn(kHatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HatchLoopInput, DegenerateLoopsRefused) {
    AcDbHatch hatch;
    AcGePoint2dArray one, line;
    one.append(AcGePoint2d(1, 1));
    line.append(AcGePoint2d(0, 0));
    line.append(AcGePoint2d(1, 1));
    EXPECT_EQ(hatch.appendLoop(AcDbHatch::kDefault, one, AcGeDoubleArray()), Acad::eInvalidInput);
    EXPECT_EQ(hatch.appendLoop(AcDbHatch::kDefault, line, AcGeDoubleArray()), Acad::eInvalidInput);
    EXPECT_EQ(hatch.numLoops(), 0);
}

}  // namespace
}  // namespace geomtest
