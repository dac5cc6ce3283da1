// REGION of closed polylines with an edge far shorter than the kernel's confusion distance, as
// surveyed outlines have: the region is made with its area exact, and it explodes into curves
// that make it again. Outlines that cross themselves or enclose nothing are refused with the
// reason. (Tracing and dividing such a region: tests/module/MorvatDrawingsTest.cpp.)
#include <gtest/gtest.h>

#include <vector>

#include "cadhost/commands/CommandDrawing.h"

namespace {

using commandtest::CommandDrawing;
using commandtest::Reading;

// A closed polyline through the corners, each moved by (offset, offset).
AcDbPolyline* outline(const std::vector<AcGePoint2d>& corners, double offset) {
    auto* p = new AcDbPolyline();
    for (unsigned i = 0; i < corners.size(); ++i)
        p->addVertexAt(i, AcGePoint2d(corners[i].x + offset, corners[i].y + offset));
    p->setClosed(true);
    return p;
}

// The 100 x 60 rectangle whose top steps up by h at x = 20: 20 (60 + h) + 80 * 60 =
// 6000 + 20 h by the shoelace rule. The step is the short edge.
std::vector<AcGePoint2d> steppedRectangle(double h) {
    return {{0, 0}, {100, 0}, {100, 60}, {20, 60}, {20, 60 + h}, {0, 60 + h}};
}

double areaOf(AcDbObjectId id) {
    Reading<AcDbEntity> entity(id);
    double area = -1.0;
    if (const AcDbRegion* region = AcDbRegion::cast(entity.operator->()))
        region->getArea(area);
    else if (const AcDbCurve* curve = AcDbCurve::cast(entity.operator->()))
        curve->getArea(area);
    return area;
}

struct ShortEdgeCase {
    const char* name;
    double offset;  // of the outline from the origin, along X and Y
    double h;       // the step: a power of two, so the corners at the origin are exact
    double area;    // by the shoelace rule on the corners as stored
    size_t edges;   // of the region: 6, or 5 where the step is equal within rounding
};

void PrintTo(const ShortEdgeCase& c, std::ostream* os) {
    *os << c.name;
}

// The steps are about 1e-9, 1e-12 and 1e-15 of the outline's width. A million units out a
// unit in the last place is 2^-33: the 1e-12 step is that one unit (equal within rounding,
// merged, which leaves 20 h = 2e-9 of the area, within rounding of it), and the 1e-15 step is
// lost when the corners are stored, which leaves the rectangle.
const ShortEdgeCase kShortEdges[] = {
    {"Step1e9", 0, 0x1p-23, 6000 + 20 * 0x1p-23, 6},
    {"Step1e12", 0, 0x1p-33, 6000 + 20 * 0x1p-33, 6},
    {"Step1e15", 0, 0x1p-43, 6000 + 20 * 0x1p-43, 6},
    {"FarOutStep1e9", 1e6, 0x1p-23, 6000 + 20 * 0x1p-23, 6},
    {"FarOutStep1e12", 1e6, 0x1p-33, 6000 + 20 * 0x1p-33, 5},
    {"FarOutStep1e15", 1e6, 0x1p-43, 6000, 5},
};

// The area is exact but for rounding: leaving the 1e-9 step out would change it by 4e-10 of
// itself.
constexpr double kRounding = 1e-12;

// A parcel drawn in millimetres at survey coordinates, 5e8 out, with corners recorded twice
// 1e-7 to 1e-5 apart: a unit in the last place there is 2^-24 (6e-8), and the kernel works out
// the end of a slanted side a few of them off, more than its confusion distance of 1e-7. The
// sides still join into a region, of the outline's area.
TEST(RegionOfAShortEdgeFarOut, SlantedSidesInMillimetresJoin) {
    const std::vector<AcGePoint2d> corners = {
        {500026326.0, 500000000.0}, {500026326.000001, 500000000.0},
        {500011497.0, 500011497.0}, {500000000.0, 500028134.0},
        {499990421.0, 500009579.0}, {499990421.0000001, 500009579.0},
        {499971135.0, 500000000.0}, {499984353.0, 499984353.0},
        {500000000.0, 499972306.0}, {500000000.00001, 499972306.0},
        {500010952.0, 499989048.0}};
    // The shoelace rule about the first corner, on the corners as stored.
    double twice = 0.0;
    const AcGePoint2d& o = corners[0];
    for (size_t i = 0; i < corners.size(); ++i) {
        const AcGePoint2d& p = corners[i];
        const AcGePoint2d& q = corners[(i + 1) % corners.size()];
        twice += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    CommandDrawing d;
    d.add(outline(corners, 0.0));
    ASSERT_TRUE(d.run(L"REGION\nALL\n\n")) << d.transcript();
    ASSERT_TRUE(d.said(L"1 Region created.")) << d.transcript();
    EXPECT_NEAR(areaOf(d.entities()[0]), twice / 2, kRounding * twice / 2);
}

class RegionOfAShortEdge : public testing::TestWithParam<ShortEdgeCase> {};

TEST_P(RegionOfAShortEdge, KeepsItsAreaThroughExplode) {
    const ShortEdgeCase& c = GetParam();
    CommandDrawing d;
    d.add(outline(steppedRectangle(c.h), c.offset));
    ASSERT_TRUE(d.run(L"REGION\nALL\n\n")) << d.transcript();
    ASSERT_TRUE(d.said(L"1 Region created.")) << d.transcript();
    ASSERT_EQ(d.entities().size(), 1u);
    EXPECT_NEAR(areaOf(d.entities()[0]), c.area, kRounding * c.area);

    // The region's curves make it again, as the module remakes a copy it explodes.
    ASSERT_TRUE(d.run(L"EXPLODE\nALL\n\nREGION\nALL\n\n")) << d.transcript();
    ASSERT_EQ(d.entities().size(), 1u) << d.transcript();
    EXPECT_NEAR(areaOf(d.entities()[0]), c.area, kRounding * c.area);
    // The short edge is one of them still.
    ASSERT_TRUE(d.run(L"EXPLODE\nALL\n\n")) << d.transcript();
    EXPECT_EQ(d.entities().size(), c.edges);
}

INSTANTIATE_TEST_SUITE_P(Commands, RegionOfAShortEdge, testing::ValuesIn(kShortEdges),
                         [](const testing::TestParamInfo<ShortEdgeCase>& info) {
                             return std::string(info.param.name);
                         });

struct RefusedCase {
    const char* name;
    std::vector<AcGePoint2d> corners;
    const wchar_t* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedCase kRefused[] = {
    // The step's top runs on to x = 40, and the closing side from there to the origin crosses
    // the top of the rectangle 2^-33 below it.
    {"StepRunsBackAcrossTheTop",
     {{0, 0}, {100, 0}, {100, 60}, {20, 60}, {20, 60 + 0x1p-33}, {40, 60 + 0x1p-33}},
     L"A region could not be made: its boundary crosses itself."},
    {"BowTie",
     {{0, 0}, {100, 60}, {100, 0}, {0, 30}},
     L"A region could not be made: its boundary crosses itself."},
    // Out along the X axis and back, with a short edge on the way.
    {"OutAndBackAlongALine",
     {{0, 0}, {100, 0}, {100 + 0x1p-33, 0}, {50, 0}},
     L"A region could not be made: its boundary encloses no area."},
};

class RegionOfABadOutline : public testing::TestWithParam<RefusedCase> {};

TEST_P(RegionOfABadOutline, IsRefusedWithTheReason) {
    CommandDrawing d;
    d.add(outline(GetParam().corners, 0));
    ASSERT_TRUE(d.run(L"REGION\nALL\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(GetParam().reason)) << d.transcript();
    EXPECT_TRUE(d.said(L"0 Regions created.")) << d.transcript();
    EXPECT_EQ(commandtest::className(d.entities().at(0)), L"AcDbPolyline");
}

INSTANTIATE_TEST_SUITE_P(Commands, RegionOfABadOutline, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
