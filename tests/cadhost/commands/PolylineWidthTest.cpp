// Polyline widths through the commands: LIST shows a constant width once and varying widths
// with each vertex; SCALE scales them, PEDIT Reverse runs them the other way with the segments,
// EXPLODE leaves lines and arcs without width.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cadhost/commands/CommandDrawing.h"

namespace {

using commandtest::CommandDrawing;

struct WidthCase {
    const char* name;
    // The start and end widths at (0,0), (10,0) and (10,10), the last unused by the open
    // polyline.
    std::vector<std::pair<double, double>> widths;
    const wchar_t* script;  // run on the polyline, then LIST at the point it ends up through
    std::vector<std::wstring> said;
    std::wstring notSaid;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

const WidthCase kWidths[] = {
    {"Constant",
     {{2, 2}, {2, 2}, {2, 2}},
     L"LIST\n5,0\n\n",
     {L"Constant width 2.0000"},
     L"starting width"},
    {"Varying",
     {{0.5, 1}, {1.5, 2}, {0, 0}},
     L"LIST\n5,0\n\n",
     {L"starting width 0.5000", L"ending width 1.0000", L"starting width 1.5000",
      L"ending width 2.0000"},
     L"Constant width"},
    // Three times as large about the origin: so are the widths.
    {"Scaled",
     {{2, 2}, {2, 2}, {2, 2}},
     L"SCALE\n5,0\n\n0,0\n3\nLIST\n15,0\n\n",
     {L"Constant width 6.0000"},
     L"Constant width 2.0000"},
    // The segment from (10,10) to (10,0) runs from width 2 to 1.5, the next from 1 to 0.5.
    {"Reversed",
     {{0.5, 1}, {1.5, 2}, {0, 0}},
     L"PEDIT\n5,0\nR\n\nLIST\n5,0\n\n",
     {L"starting width 2.0000", L"ending width 1.5000", L"starting width 1.0000",
      L"ending width 0.5000"},
     L"starting width 1.5000"},
    {"Exploded",
     {{2, 2}, {2, 2}, {2, 2}},
     L"EXPLODE\n5,0\n\nLIST\n5,0\n\n",
     {L"AcDbLine"},
     L"width"},
};

class PolylineWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(PolylineWidths, AreListedAsTheyStand) {
    const WidthCase& c = GetParam();
    CommandDrawing d;
    auto* polyline = new AcDbPolyline;
    const AcGePoint2d points[] = {{0, 0}, {10, 0}, {10, 10}};
    for (unsigned int i = 0; i < 3; ++i)
        ASSERT_EQ(polyline->addVertexAt(i, points[i], 0.0, c.widths[i].first, c.widths[i].second),
                  Acad::eOk);
    d.add(polyline);
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    for (const std::wstring& text : c.said) EXPECT_TRUE(d.said(text)) << d.transcript();
    EXPECT_FALSE(d.said(c.notSaid)) << d.transcript();
}

INSTANTIATE_TEST_SUITE_P(Commands, PolylineWidths, testing::ValuesIn(kWidths),
                         [](const testing::TestParamInfo<WidthCase>& info) {
                             return std::string(info.param.name);
                         });

// A negative width at addVertexAt is the polyline's constant width, which setConstantWidth sets
// for every vertex and which outlasts its vertices; negative widths are refused.
TEST(PolylineWidths, ConstantWidthIsTheDefaultForNewVertices) {
    AcDbPolyline polyline;
    ASSERT_EQ(polyline.setConstantWidth(1.5), Acad::eOk);
    polyline.addVertexAt(0, AcGePoint2d(0, 0));
    polyline.addVertexAt(1, AcGePoint2d(4, 0));
    double width = 0.0, start = 0.0, end = 0.0;
    ASSERT_EQ(polyline.getConstantWidth(width), Acad::eOk);
    EXPECT_EQ(width, 1.5);
    ASSERT_EQ(polyline.setWidthsAt(1, 0.25, 3.0), Acad::eOk);
    EXPECT_EQ(polyline.getConstantWidth(width), Acad::eInvalidInput);
    polyline.addVertexAt(2, AcGePoint2d(4, 4));
    ASSERT_EQ(polyline.getWidthsAt(2, start, end), Acad::eOk);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0.0, 0.0));  // no constant width left
    EXPECT_EQ(polyline.setWidthsAt(0, -1.0, 1.0), Acad::eInvalidInput);
    EXPECT_EQ(polyline.setConstantWidth(-2.0), Acad::eInvalidInput);
    EXPECT_EQ(polyline.getWidthsAt(3, start, end), Acad::eInvalidIndex);
}

}  // namespace
