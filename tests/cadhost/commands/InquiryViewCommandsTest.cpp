// AREA (objects, polygons, the module's ".AREA" "O" call), LIST and ZOOM: values worked out
// by hand from the geometry drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "cadhost/commands/CommandDrawing.h"
#include "editor/Editor.h"
#include "editor/View.h"

namespace {

using commandtest::CommandDrawing;
using commandtest::kPi;

struct AreaCase {
    const char* name;
    const wchar_t* script;
    double area, perimeter;
    double tolerance;  // relative; why in each row
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class AreaCommand : public testing::TestWithParam<AreaCase> {};

TEST_P(AreaCommand, SetsAreaAndPerimeter) {
    const AreaCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    EXPECT_NEAR(d.realVariable(L"AREA"), c.area, c.tolerance * c.area);
    EXPECT_NEAR(d.realVariable(L"PERIMETER"), c.perimeter, c.tolerance * c.perimeter);
    EXPECT_TRUE(d.said(L"Area = ")) << d.transcript();
}

const AreaCase kAreas[] = {
    // Straight edges: exact up to rounding.
    {"RectangleObject", L"RECTANG\n0,0\n4,3\nAREA\nO\n2,0\n", 12, 14, 1e-12},
    {"ObjectIsTheDefault", L"RECTANG\n0,0\n4,3\nAREA\n\n2,0\n", 12, 14, 1e-12},
    {"Polygon", L"AREA\n0,0\n4,0\n4,3\n\n", 6, 12, 1e-12},
    // Far from the origin the sum about the origin loses the digits of a small polygon.
    {"PolygonFarOut",
     L"AREA\n123456789.987,987654321.123\n123456793.987,987654321.123\n"
     L"123456793.987,987654324.123\n\n",
     6, 12, 1e-9},
    // Closed-form curve measures: rounding only.
    {"Circle", L"CIRCLE\n1,1\n2\nAREA\nO\n3,1\n", 4 * kPi, 4 * kPi, 1e-12},
    // Region faces integrated by the kernel: well under a millionth.
    {"RegionWithHole",
     L"CIRCLE\n0,0\n3\nCIRCLE\n0,0\n1\nREGION\nALL\n\nSUBTRACT\n3,0\n\n1,0\n\nAREA\nO\n3,0\n",
     8 * kPi, 8 * kPi, 1e-6},
};

INSTANTIATE_TEST_SUITE_P(Commands, AreaCommand, testing::ValuesIn(kAreas),
                         [](const testing::TestParamInfo<AreaCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AreaCommandFromAModule, ObjectByEntityName) {
    CommandDrawing d;
    const AcDbObjectId ellipse = d.add(
        new AcDbEllipse(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, ellipse), Acad::eOk);
    ASSERT_EQ(acedCommand(RTSTR, L".AREA", RTSTR, L"O", RTENAME, name, 0), RTNORM)
        << d.transcript();
    resbuf value;
    ASSERT_EQ(acedGetVar(L"AREA", &value), RTNORM);
    EXPECT_NEAR(value.resval.rreal, kPi * 4 * 2, 1e-9 * kPi * 8);
}

TEST(AreaCommandModes, AddAndSubtractKeepARunningTotal) {
    CommandDrawing d;
    // 10-square plus a 2 by 3 rectangle, less a 1 by 1 square.
    ASSERT_TRUE(
        d.run(L"RECTANG\n0,0\n10,10\nRECTANG\n20,0\n22,3\nAREA\nA\nO\n0,5\n20,1\n\n"
              L"S\n0,0\n1,0\n1,1\n0,1\n\n\n"))
        << d.transcript();
    EXPECT_NEAR(d.realVariable(L"AREA"), 100 + 6 - 1, 1e-12);
    EXPECT_TRUE(d.said(L"Total area = 106.0000")) << d.transcript();
}

TEST(AreaCommand, ALineHasNoArea) {
    CommandDrawing d;
    d.run(L"LINE\n0,0\n5,0\n\nAREA\nO\n2,0\n");
    EXPECT_TRUE(d.said(L"Selected object does not have an area.")) << d.transcript();
    EXPECT_EQ(d.realVariable(L"AREA"), 0.0);
}

TEST(ListCommand, ShowsClassLayerHandleGeometryAndArea) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"CIRCLE\n1,2\n3\nLIST\nL\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"AcDbCircle")) << d.transcript();
    EXPECT_TRUE(d.said(L"Layer: \"0\"")) << d.transcript();
    EXPECT_TRUE(d.said(L"Handle = ")) << d.transcript();
    EXPECT_TRUE(d.said(L"radius 3.0000")) << d.transcript();
    EXPECT_TRUE(d.said(L"area 28.2743")) << d.transcript();  // 9 pi
}

struct ZoomCase {
    const char* name;
    const wchar_t* script;
    double centerX, centerY, height;
};

void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoomCommand : public testing::TestWithParam<ZoomCase> {};

// The screen is 800 by 600: a view VIEWSIZE high is 4/3 VIEWSIZE wide.
TEST_P(ZoomCommand, FitsTheView) {
    const ZoomCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    const AcGePoint3d center = d.pointVariable(L"VIEWCTR");
    EXPECT_NEAR(center.x, c.centerX, 1e-9);
    EXPECT_NEAR(center.y, c.centerY, 1e-9);
    EXPECT_NEAR(d.realVariable(L"VIEWSIZE"), c.height, 1e-9);
}

const ZoomCase kZooms[] = {
    // Extents 0..110 by 0..60: the width decides, 110 / (4/3) = 82.5.
    {"ExtentsWide", L"LINE\n0,0\n40,10\n\nCIRCLE\n100,50\n10\nZOOM\nE\n", 55, 30, 82.5},
    // Extents 0..10 by 0..100: the height decides.
    {"ExtentsTall", L"LINE\n0,0\n10,100\n\nZOOM\nE\n", 5, 50, 100},
    // A construction line has no extents and is left out.
    {"ExtentsWithoutXlines", L"XLINE\n-500,0\n-500,1\n\nLINE\n0,0\n10,100\n\nZOOM\nE\n", 5, 50,
     100},
    // A line on a layer that is off, or frozen, is not shown and does not count.
    {"ExtentsWithoutALayerThatIsOff",
     L"LAYER\nM\nfar\n\nLINE\n200,0\n300,300\n\nLAYER\nS\n0\nOFF\nfar\n\n"
     L"LINE\n0,0\n10,100\n\nZOOM\nE\n",
     5, 50, 100},
    {"ExtentsWithoutAFrozenLayer",
     L"LAYER\nM\nfar\n\nLINE\n200,0\n300,300\n\nLAYER\nS\n0\nF\nfar\n\n"
     L"LINE\n0,0\n10,100\n\nZOOM\nE\n",
     5, 50, 100},
    {"Window", L"ZOOM\nW\n0,0\n8,3\n", 4, 1.5, 6},
    {"WindowFromAFirstCorner", L"ZOOM\n8,3\n0,0\n", 4, 1.5, 6},
    // All: the drawing together with the home area (0,0)-(100,100).
    {"AllWithASmallDrawing", L"LINE\n10,10\n20,20\n\nZOOM\nA\n", 50, 50, 100},
    {"AllWithALargeDrawing", L"LINE\n0,0\n300,30\n\nZOOM\nA\n", 150, 50, 225},
};

INSTANTIATE_TEST_SUITE_P(Commands, ZoomCommand, testing::ValuesIn(kZooms),
                         [](const testing::TestParamInfo<ZoomCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ZoomExtents, LeavesTheViewOfAnEmptyDrawingAlone) {
    CommandDrawing d;
    const double size = d.realVariable(L"VIEWSIZE");
    EXPECT_FALSE(cadhost::zoomExtents(d.app().editor()));
    EXPECT_EQ(d.realVariable(L"VIEWSIZE"), size);
}

}  // namespace
