// The boundary set of -BOUNDARY and -HATCH (Advanced options, Boundary set, New): only its
// entities bound what is traced, whatever else the drawing holds; the set holds for one run of
// the command; the prompts read as the host's. Areas are worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cadhost/trace/TraceDrawing.h"
#include "support/Pi.h"

namespace {

using testsupport::kPi;
using tracetest::lastEntity;
using tracetest::measure;
using tracetest::Traced;
using tracetest::TraceDrawing;
using tracetest::traceInSet;

AcDbObjectId addXline(TraceDrawing& d, double x, double y, double dx, double dy) {
    auto* xline = new AcDbXline();
    xline->setBasePoint(AcGePoint3d(x, y, 0));
    xline->setUnitDir(AcGeVector3d(dx, dy, 0));
    return d.add(xline);
}

// A hatch of the rectangle, made through its own interface.
AcDbObjectId addHatch(TraceDrawing& d, double x0, double y0, double x1, double y1) {
    auto* hatch = new AcDbHatch();
    AcGePoint2dArray loop;
    for (const AcGePoint2d& p :
         {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)})
        loop.append(p);
    EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, loop, AcGeDoubleArray()), Acad::eOk);
    return d.add(hatch);
}

// What lies around the set in every row: a construction line and an earlier boundary that
// would cut the region at x = 7, a circle that would be an island, and a frame around it all.
void clutter(TraceDrawing& d) {
    addXline(d, 7, 0, 0, 1);
    d.addRectangle(4, 0, 7, 4);
    d.addCircle(8, 2, 1);
    d.addRectangle(-5, -5, 15, 9);
}

// The set's region, 0..10 x 0..4, and the scan line x = 4 across it.
std::vector<AcDbObjectId> regionAndLine(TraceDrawing& d) {
    return {d.addRectangleRegion(0, 0, 10, 4), d.addLine(4, -1, 4, 5)};
}

struct SetCase {
    const char* name;
    std::function<std::vector<AcDbObjectId>(TraceDrawing&)> set;  // draws the set, its ids
    AcGePoint3d point;
    double area;  // < 0: nothing may be made
    double tolerance;
};

void PrintTo(const SetCase& c, std::ostream* out) {
    *out << c.name;
}

const SetCase kSetCases[] = {
    // Right of the scan line: 6 x 4, neither cut at 7 nor holed by the circle.
    {"ClutterNeitherCutsNorHoles", regionAndLine, {5, 1, 0}, 6 * 4, 1e-9},
    {"LeftOfTheLine", regionAndLine, {1, 1, 0}, 4 * 4, 1e-9},
    // Inside the frame but off the region: no area of the set surrounds the point.
    {"OffTheRegionInsideTheFrame", regionAndLine, {12, 2, 0}, -1, 0},
    {"OnTheScanLine", regionAndLine, {4, 2, 0}, -1, 0},
    {"InvisibleMemberStillBounds",
     [](TraceDrawing& d) {
         std::vector<AcDbObjectId> set = {d.addRectangleRegion(0, 0, 10, 4)};
         auto* line = new AcDbLine(AcGePoint3d(4, -1, 0), AcGePoint3d(4, 5, 0));
         line->setVisibility(AcDb::kInvisible);
         set.push_back(d.add(line));
         return set;
     },
     {5, 1, 0},
     6 * 4,
     1e-9},
    {"ConstructionLineMemberBounds",
     [](TraceDrawing& d) {
         return std::vector<AcDbObjectId>{d.addRectangleRegion(0, 0, 10, 4),
                                          addXline(d, 4, 100, 0, 1)};
     },
     {5, 1, 0},
     6 * 4,
     1e-9},
    // A hatch in the set is an area, not curves: it neither cuts nor bounds.
    {"HatchMemberTakesNoPart",
     [](TraceDrawing& d) {
         std::vector<AcDbObjectId> set = regionAndLine(d);
         set.push_back(addHatch(d, 5, 1, 6, 3));
         return set;
     },
     {5.5, 0.5, 0},
     6 * 4,
     1e-9},
    // The set's own region has a hole of radius 1 about (8, 2): that one is an island.
    {"RegionHoleIsAnIsland",
     [](TraceDrawing& d) {
         const AcDbObjectId outer = d.addRectangleRegion(0, 0, 10, 4);
         AcDbRegion* region = nullptr;
         AcDbRegion* hole = nullptr;
         const AcDbObjectId inner = d.addCircleRegion(8, 2, 1);
         EXPECT_EQ(acdbOpenObject(region, outer, AcDb::kForWrite), Acad::eOk);
         EXPECT_EQ(acdbOpenObject(hole, inner, AcDb::kForWrite), Acad::eOk);
         EXPECT_EQ(region->booleanOper(AcDb::kBoolSubtract, hole), Acad::eOk);
         region->close();
         hole->erase();
         hole->close();
         return std::vector<AcDbObjectId>{outer, d.addLine(4, -1, 4, 5)};
     },
     {5, 1, 0},
     6 * 4 - kPi,
     1e-6},
};

class BoundarySetCase : public ::testing::TestWithParam<SetCase> {};

TEST_P(BoundarySetCase, OnlyTheSetBoundsTheArea) {
    const SetCase& c = GetParam();
    TraceDrawing d;
    clutter(d);
    const std::vector<AcDbObjectId> set = c.set(d);
    for (const wchar_t* command : {L".-boundary", L".-hatch"}) {
        SCOPED_TRACE(command);
        const AcDbObjectId before = lastEntity();
        ASSERT_EQ(traceInSet(command, set, c.point), RTNORM) << d.transcript();
        if (c.area < 0) {
            EXPECT_EQ(lastEntity(), before) << "nothing may be made";
            EXPECT_TRUE(d.said(L"Valid hatch boundary not found.")) << d.transcript();
            continue;
        }
        ASSERT_NE(lastEntity(), before) << d.transcript();
        const Traced traced = measure(lastEntity());
        ASSERT_TRUE(traced.ok);
        EXPECT_NEAR(traced.area, c.area, c.tolerance) << traced.className;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundarySetCase, ::testing::ValuesIn(kSetCases),
                         [](const ::testing::TestParamInfo<SetCase>& info) {
                             return std::string(info.param.name);
                         });

// The areas of what each of the commands made, in order.
std::vector<double> areasMadeSince(TraceDrawing& d, size_t count) {
    std::vector<double> areas;
    const std::vector<AcDbObjectId> all = d.entities();
    for (size_t i = count; i < all.size(); ++i) areas.push_back(measure(all[i]).area);
    return areas;
}

// The set chosen by picks: the region's bottom edge and the scan line's top end.
const wchar_t* const kChooseSet = L"A\nB\nN\n2,0\n4,5\n\n\n";

TEST(BoundarySet, PromptsReadAsTheHostsHistory) {
    TraceDrawing d;
    clutter(d);
    regionAndLine(d);
    d.app().clearTranscript();
    ASSERT_TRUE(d.run(std::wstring(L"-BOUNDARY\n") + kChooseSet + L"5,1\n\n"));
    EXPECT_EQ(d.transcript(),
              L"Command: -BOUNDARY\n"
              L"Specify internal point or [Advanced options]: A\n"
              L"Enter an option [Boundary set/Island detection/Object type]: B\n"
              L"Specify candidate set for boundary [New/Current viewport] <Current viewport>: N\n"
              L"Select objects: 2,0\n"
              L"1 found\n"
              L"Select objects: 4,5\n"
              L"1 found\n"
              L"Select objects: \n"
              L"Enter an option [Boundary set/Island detection/Object type]: \n"
              L"Specify internal point or [Advanced options]: 5,1\n"
              L"Specify internal point or [Advanced options]: \n"
              L"BOUNDARY created 1 polyline");
    EXPECT_NEAR(measure(d.entities().back()).area, 6 * 4, 1e-9);

    d.app().clearTranscript();
    ASSERT_TRUE(d.run(std::wstring(L"-HATCH\n") + kChooseSet + L"5,1\n\n"));
    EXPECT_EQ(d.transcript(),
              L"Command: -HATCH\n"
              L"Specify internal point or [Properties/Select objects/Advanced options]: A\n"
              L"Enter an option [Boundary set/Island detection]: B\n"
              L"Specify candidate set for boundary [New/Current viewport] <Current viewport>: N\n"
              L"Select objects: 2,0\n"
              L"1 found\n"
              L"Select objects: 4,5\n"
              L"1 found\n"
              L"Select objects: \n"
              L"Enter an option [Boundary set/Island detection]: \n"
              L"Specify internal point or [Properties/Select objects/Advanced options]: 5,1\n"
              L"Specify internal point or [Properties/Select objects/Advanced options]: ");
    EXPECT_NEAR(measure(d.entities().back()).area, 6 * 4, 1e-6);
}

TEST(BoundarySet, HoldsForOneRunOfTheCommand) {
    // Without a set the construction line at x = 7 cuts the region: 3 x 4 right of the line.
    TraceDrawing d;
    clutter(d);
    regionAndLine(d);
    for (const wchar_t* command : {L"-BOUNDARY\n", L"-HATCH\n"}) {
        SCOPED_TRACE(command);
        const size_t count = d.entities().size();
        ASSERT_TRUE(d.run(command + std::wstring(kChooseSet) + L"5,1\n\n" + command + L"5,1\n\n"));
        const std::vector<double> areas = areasMadeSince(d, count);
        ASSERT_EQ(areas.size(), 2u) << d.transcript();
        EXPECT_NEAR(areas[0], 6 * 4, 1e-6);
        EXPECT_NEAR(areas[1], 3 * 4, 1e-6);
    }
}

TEST(BoundarySet, PointsKeepTheSetTheyWereTracedAgainst) {
    // 5,1 against all curves (3 x 4), against the set (6 x 4), against all curves again: the
    // same area as the first point, so it is not made twice.
    TraceDrawing d;
    clutter(d);
    regionAndLine(d);
    const size_t count = d.entities().size();
    ASSERT_TRUE(d.run(std::wstring(L"-BOUNDARY\n5,1\n") + kChooseSet + L"5,1\nA\nB\nC\n\n6,3\n\n"));
    const std::vector<double> made = areasMadeSince(d, count);
    ASSERT_EQ(made.size(), 2u) << d.transcript();
    EXPECT_NEAR(made[0], 3 * 4, 1e-9);
    EXPECT_NEAR(made[1], 6 * 4, 1e-9);
    EXPECT_TRUE(d.said(L"That area is already selected.")) << d.transcript();

    // Against all curves 9.5,0.5 lies right of x = 7 around the circle, against the set 1,1
    // left of the scan line. Island detection, turned off after both points, applies to both:
    // 3 x 4 with the circle filled in, and 4 x 4.
    const size_t hatchCount = d.entities().size();
    ASSERT_TRUE(d.run(std::wstring(L"-HATCH\n9.5,0.5\n") + kChooseSet + L"1,1\nA\nI\nN\n\n\n"));
    const std::vector<double> hatched = areasMadeSince(d, hatchCount);
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_NEAR(hatched[0], 3 * 4 + 4 * 4, 1e-6);
}

TEST(BoundarySet, NewWithNothingSelectedKeepsTheSet) {
    TraceDrawing d;
    clutter(d);
    regionAndLine(d);
    ASSERT_TRUE(d.run(std::wstring(L"-BOUNDARY\n") + kChooseSet + L"A\nB\nN\n\n\n5,1\n\n"));
    EXPECT_TRUE(d.said(L"Nothing selected; the boundary set is unchanged.")) << d.transcript();
    EXPECT_NEAR(measure(d.entities().back()).area, 6 * 4, 1e-9);
}

TEST(BoundarySet, ABadReplyCancelsAndMakesNothing) {
    TraceDrawing d;
    clutter(d);
    regionAndLine(d);
    for (const wchar_t* script :
         {L"-BOUNDARY\n5,1\nA\nB\nX\n", L"-HATCH\n5,1\nA\nB\nN\n2,0\nfoo\n", L"-HATCH\nA\nQ\n"}) {
        SCOPED_TRACE(script);
        const std::vector<AcDbObjectId> before = d.entities();
        EXPECT_FALSE(d.run(script));
        EXPECT_EQ(d.entities(), before);
        EXPECT_TRUE(d.said(L"*Cancel*")) << d.transcript();
    }
    EXPECT_TRUE(d.said(L"Invalid option keyword.")) << d.transcript();
    EXPECT_TRUE(d.said(L"*Invalid selection*")) << d.transcript();
}

}  // namespace
