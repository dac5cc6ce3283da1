// COPY, EXPLODE, REGION and the region booleans, run as scripts and as a module runs them
// through acedCommand, checked against counts, classes and areas worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "cadhost/commands/CommandDrawing.h"

namespace {

using commandtest::className;
using commandtest::CommandDrawing;
using commandtest::kPi;
using commandtest::Reading;

// Region areas come from the kernel integrating curved faces: well under a millionth here.
constexpr double kCurved = 1e-6;

double regionArea(AcDbObjectId id) {
    Reading<AcDbRegion> region(id);
    double area = -1.0;
    if (region) region->getArea(area);
    return area;
}

std::vector<std::wstring> classesOf(const std::vector<AcDbObjectId>& ids) {
    std::vector<std::wstring> names;
    for (const AcDbObjectId& id : ids) names.push_back(className(id));
    return names;
}

struct CopyCase {
    const char* name;
    const wchar_t* replies;                          // to COPY, after a unit circle at the origin
    std::vector<std::pair<double, double>> centers;  // of all circles afterwards, in order
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class CopyCommand : public testing::TestWithParam<CopyCase> {};

// Copies move by exact decimal vectors: the centres come out exact.
TEST_P(CopyCommand, MakesTheCopiesAskedFor) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(std::wstring(L"CIRCLE\n0,0\n1\nCOPY\nL\n\n") + GetParam().replies))
        << d.transcript();
    const std::vector<AcDbObjectId> circles = d.entities();
    ASSERT_EQ(circles.size(), GetParam().centers.size()) << d.transcript();
    for (size_t i = 0; i < circles.size(); ++i) {
        Reading<AcDbCircle> c(circles[i]);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->center().x, GetParam().centers[i].first) << i;
        EXPECT_EQ(c->center().y, GetParam().centers[i].second) << i;
        EXPECT_EQ(c->radius(), 1.0);
    }
}

const CopyCase kCopies[] = {
    {"OneCopyPerSecondPoint", L"0,0\n5,0\n10,2\n\n", {{0, 0}, {5, 0}, {10, 2}}},
    {"VectorFromTheBasePoint", L"1,1\n4,5\n\n", {{0, 0}, {3, 4}}},
    {"EnterUsesTheBasePointAsDisplacement", L"3,4\n\n", {{0, 0}, {3, 4}}},
    {"DisplacementOption", L"D\n-2,6\n", {{0, 0}, {-2, 6}}},
    {"UndoTakesBackTheLastCopy", L"0,0\n5,0\nU\n7,0\n\n", {{0, 0}, {7, 0}}},
    {"ExitEnds", L"0,0\n5,0\nE\n", {{0, 0}, {5, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Commands, CopyCommand, testing::ValuesIn(kCopies),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                             return std::string(info.param.name);
                         });

// .COPY of the entity as the module calls it, base and second point both (x, y).
int copyInPlace(AcDbObjectId id, double x, double y) {
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return RTERROR;
    ads_point base = {x, y, 0};
    return acedCommand(RTSTR, L".COPY", RTENAME, name, RTSTR, L"", RTPOINT, base, RTPOINT, base, 0);
}

// The module's call: the entity, an empty reply, base and second point equal, then the list
// ends: one copy, in place, and it is the drawing's last entity.
TEST(CopyCommandFromAModule, EqualPointsCopyOnceInPlace) {
    CommandDrawing d;
    const AcDbObjectId circle =
        d.add(new AcDbCircle(AcGePoint3d(2, 3, 0), AcGeVector3d::kZAxis, 1.5));
    ASSERT_EQ(copyInPlace(circle, 2, 3), RTNORM) << d.transcript();
    const std::vector<AcDbObjectId> circles = d.entities();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0], circle);
    Reading<AcDbCircle> copy(circles[1]);
    EXPECT_NEAR(copy->center().x, 2, 1e-12);
    EXPECT_NEAR(copy->center().y, 3, 1e-12);
    EXPECT_NEAR(copy->radius(), 1.5, 1e-12);
}

// A region copied in place is a region of its own with the same area and extents.
TEST(CopyCommandFromAModule, RegionCopiedInPlaceKeepsItsAreaAndExtents) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"RECTANG\n1,2\n4,4\nREGION\nL\n\n")) << d.transcript();
    const AcDbObjectId region = d.entities().at(0);
    ASSERT_EQ(copyInPlace(region, 2.5, 3), RTNORM) << d.transcript();
    const std::vector<AcDbObjectId> regions = d.entities();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0], region);
    EXPECT_NEAR(regionArea(regions[1]), 6, 1e-12);
    Reading<AcDbRegion> copy(regions[1]);
    AcDbExtents box;
    ASSERT_EQ(copy->getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.minPoint().distanceTo(AcGePoint3d(1, 2, 0)), 0, 1e-12);
    EXPECT_NEAR(box.maxPoint().distanceTo(AcGePoint3d(4, 4, 0)), 0, 1e-12);
}

TEST(ExplodeCommand, PolylineBecomesLinesAndArcsInOrder) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"PLINE\n0,0\n10,0\nA\n10,10\nL\n0,10\n\nEXPLODE\nL\n\n")) << d.transcript();
    EXPECT_EQ(classesOf(d.entities()),
              (std::vector<std::wstring>{L"AcDbLine", L"AcDbArc", L"AcDbLine"}));
}

TEST(ExplodeCommand, RegionWithCircularHoleAndEllipticalEdgeGivesItsCurves) {
    CommandDrawing d;
    // An ellipse 20 by 12 minus a circle of radius 2; picks at points on the edges.
    ASSERT_TRUE(
        d.run(L"ELLIPSE\n-10,0\n10,0\n6\nCIRCLE\n0,0\n2\nREGION\nALL\n\n"
              L"SUBTRACT\n10,0\n\n2,0\n\n"))
        << d.transcript();
    std::vector<AcDbObjectId> regions = d.entities();
    ASSERT_EQ(regions.size(), 1u) << d.transcript();
    EXPECT_NEAR(regionArea(regions[0]), kPi * 10 * 6 - kPi * 4, kCurved * kPi * 60);
    ASSERT_TRUE(d.run(L"EXPLODE\n10,0\n\n")) << d.transcript();
    std::vector<std::wstring> classes = classesOf(d.entities());
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ(classes, (std::vector<std::wstring>{L"AcDbCircle", L"AcDbEllipse"}));
    EXPECT_TRUE(regions[0].isErased());
}

TEST(ExplodeCommand, APieceFollowsTheExplodedEntityInModelSpaceOrder) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"RECTANG\n0,0\n4,3\nREGION\nL\n\n")) << d.transcript();
    const AcDbObjectId region = d.entities().at(0);
    ads_name name, next;
    ASSERT_EQ(acdbGetAdsName(name, region), Acad::eOk);
    ASSERT_EQ(acedCommand(RTSTR, L".EXPLODE", RTENAME, name, 0), RTNORM);
    // Walking on from the erased region reaches its four edges.
    int pieces = 0;
    while (acdbEntNext(name, next) == RTNORM) {
        ++pieces;
        name[0] = next[0];
        name[1] = next[1];
    }
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(classesOf(d.entities()), std::vector<std::wstring>(4, L"AcDbLine"));
}

TEST(ExplodeCommand, ACurveThatCannotBeExplodedIsKept) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"CIRCLE\n0,0\n1\nEXPLODE\nL\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"1 object could not be exploded.")) << d.transcript();
    EXPECT_EQ(classesOf(d.entities()), std::vector<std::wstring>{L"AcDbCircle"});
}

// A 10 by 10 square whose right side bulges out as a half circle of radius 5, drawn as four
// separate curves: area 100 + 25 pi / 2.
TEST(RegionCommand, ChainOfLinesAndArcBecomesOneRegion) {
    CommandDrawing d;
    ASSERT_TRUE(
        d.run(L"LINE\n0,0\n10,0\n\nARC\nC\n10,5\n10,0\n10,10\nLINE\n10,10\n0,10\n0,0\n\n"
              L"REGION\nALL\n\n"))
        << d.transcript();
    EXPECT_TRUE(d.said(L"1 loop extracted.")) << d.transcript();
    EXPECT_TRUE(d.said(L"1 Region created.")) << d.transcript();
    const std::vector<AcDbObjectId> left = d.entities();
    ASSERT_EQ(left.size(), 1u);
    const double expected = 100 + 25 * kPi / 2;
    EXPECT_NEAR(regionArea(left[0]), expected, kCurved * expected);
}

// Open curves joined into one region, with its area and box worked by hand. The area measured
// again on a COPY of the region (a deep copy, read from scratch) agrees to the bit.
struct JoinedLoopCase {
    const char* name;
    const wchar_t* curves;
    double area;
    double tol;  // relative; arcs' areas go through their angles' sines
    AcGePoint3d low, high;
};

void PrintTo(const JoinedLoopCase& c, std::ostream* os) {
    *os << c.name;
}

const JoinedLoopCase kJoinedLoops[] = {
    {"LinesEachWay",
     L"LINE\n0,0\n4,0\n\nLINE\n4,3\n4,0\n\nLINE\n0,3\n4,3\n\nLINE\n0,0\n0,3\n\n",
     12,
     1e-14,
     {0, 0, 0},
     {4, 3, 0}},
    // The upper half of the circle of radius 2 about the origin: 2 pi.
    {"LineAndHalfCircle",
     L"LINE\n-2,0\n2,0\n\nARC\nC\n0,0\n2,0\n-2,0\n",
     2 * kPi,
     1e-12,
     {-2, 0, 0},
     {2, 2, 0}},
    // Legs 6 and 3: 9.
    {"OpenPolylineAndLine",
     L"PLINE\n0,0\n6,0\n0,3\n\nLINE\n0,3\n0,0\n\n",
     9,
     1e-14,
     {0, 0, 0},
     {6, 3, 0}},
};

class RegionOfJoinedCurves : public testing::TestWithParam<JoinedLoopCase> {};

TEST_P(RegionOfJoinedCurves, HasTheHandWorkedAreaAndBox) {
    const JoinedLoopCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(std::wstring(c.curves) + L"REGION\nALL\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"1 Region created.")) << d.transcript();
    ASSERT_EQ(classesOf(d.entities()), std::vector<std::wstring>{L"AcDbRegion"});
    const AcDbObjectId region = d.entities()[0];
    const double area = regionArea(region);
    EXPECT_NEAR(area, c.area, c.tol * c.area);
    {
        Reading<AcDbRegion> r(region);
        ASSERT_TRUE(r);
        AcDbExtents box;
        ASSERT_EQ(r->getGeomExtents(box), Acad::eOk);
        EXPECT_LE(box.minPoint().distanceTo(c.low), 1e-12);
        EXPECT_LE(box.maxPoint().distanceTo(c.high), 1e-12);
    }
    ASSERT_TRUE(d.run(L"COPY\nALL\n\n0,0\n0,0\n\n")) << d.transcript();
    ASSERT_EQ(d.entities().size(), 2u);
    EXPECT_EQ(regionArea(d.entities()[1]), area);
}

INSTANTIATE_TEST_SUITE_P(Commands, RegionOfJoinedCurves, testing::ValuesIn(kJoinedLoops),
                         [](const testing::TestParamInfo<JoinedLoopCase>& info) {
                             return std::string(info.param.name);
                         });

// Ends closer than the joint distance (1e-8 of the ends' extent, here about 2.8e-7 for a
// 96-gon of radius 10) are one point, whichever way the gap runs: at 15 of the corners below
// the two ends lie in different cells of the joint distance's grid. A gap of three times it
// leaves the chain open. Each side is a LINE whose start misses the end of the one before.
TEST(RegionCommand, EndsWithinTheJointDistanceCloseTheChain) {
    const struct {
        const char* name;
        double gap;  // at every corner but the last, which gets lastGap (within what the
                     // region's wire itself joins)
        double lastGap;
        const wchar_t* said;
    } kCases[] = {
        {"all_joined", 2e-8, 2e-8, L"1 loop extracted."},
        {"one_gap_too_wide", 2e-8, 8.5e-7, L"0 loops extracted."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CommandDrawing d;
        std::wstring script;
        const int n = 96;
        auto vertex = [&](int i) {
            return std::make_pair(10 * std::cos(2 * kPi * i / n), 10 * std::sin(2 * kPi * i / n));
        };
        wchar_t buffer[200];
        for (int i = 0; i < n; ++i) {
            const double gap = i == n - 1 ? c.lastGap : c.gap;
            const auto [x0, y0] = vertex(i);
            const auto [x1, y1] = vertex(i + 1);
            // The gap turns 7 radians from corner to corner: every side of the cells.
            std::swprintf(buffer, 200, L"LINE\n%.17g,%.17g\n%.17g,%.17g\n\n",
                          x0 + gap * std::cos(7.0 * i), y0 + gap * std::sin(7.0 * i), x1, y1);
            script += buffer;
        }
        ASSERT_TRUE(d.run(script + L"REGION\nALL\n\n")) << d.transcript();
        EXPECT_TRUE(d.said(c.said)) << d.transcript();
    }
}

TEST(RegionCommand, EachClosedCurveIsALoopOfItsOwn) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"CIRCLE\n0,0\n1\nRECTANG\n5,5\n7,8\nREGION\nALL\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"2 loops extracted.")) << d.transcript();
    EXPECT_TRUE(d.said(L"2 Regions created.")) << d.transcript();
    std::vector<double> areas;
    for (const AcDbObjectId& id : d.entities()) areas.push_back(regionArea(id));
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], kPi, kCurved * kPi);
    EXPECT_NEAR(areas[1], 6, kCurved * 6);
}

TEST(RegionCommand, OpenCurvesChangeNothing) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"LINE\n0,0\n10,0\n10,10\n\nARC\n0,1\n1,2\n2,1\n")) << d.transcript();
    const std::vector<AcDbObjectId> before = d.entities();
    ASSERT_TRUE(d.run(L"REGION\nALL\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"0 loops extracted.")) << d.transcript();
    EXPECT_EQ(d.entities(), before);
}

// A loop that bounds no area makes no region, and the command says why; its curves stay.
struct FlatLoopCase {
    const char* name;
    const wchar_t* curves;
    const wchar_t* reason;
};

const FlatLoopCase kFlatLoops[] = {
    {"TwoLinesThereAndBack", L"LINE\n0,0\n10,0\n\nLINE\n10,0\n0,0\n\n",
     L"A region could not be made: its curves enclose no area."},
    {"ClosedPolylineOnOneLine", L"PLINE\n0,0\n10,0\n20,0\nC\n",
     L"A region could not be made: its boundary encloses no area."},
};

class RegionOfAFlatLoop : public testing::TestWithParam<FlatLoopCase> {};

TEST_P(RegionOfAFlatLoop, SaysWhyAndKeepsTheCurves) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(GetParam().curves)) << d.transcript();
    const std::vector<AcDbObjectId> before = d.entities();
    ASSERT_TRUE(d.run(L"REGION\nALL\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(GetParam().reason)) << d.transcript();
    EXPECT_TRUE(d.said(L"0 Regions created.")) << d.transcript();
    EXPECT_EQ(d.entities(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, RegionOfAFlatLoop, testing::ValuesIn(kFlatLoops),
                         [](const testing::TestParamInfo<FlatLoopCase>& info) {
                             return std::string(info.param.name);
                         });

// A dangling line touching a closed chain is left out of the loop and left in the drawing.
TEST(RegionCommand, ALooseLineAtALoopIsNotPartOfIt) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"LINE\n0,0\n4,0\n4,3\nC\nLINE\n4,3\n9,9\n\nREGION\nALL\n\n"))
        << d.transcript();
    EXPECT_TRUE(d.said(L"1 loop extracted.")) << d.transcript();
    EXPECT_EQ(classesOf(d.entities()), (std::vector<std::wstring>{L"AcDbLine", L"AcDbRegion"}));
}

struct BooleanCase {
    const char* name;
    const wchar_t* script;  // after a 10-square region at the origin and a circle region
    double area;
};

void PrintTo(const BooleanCase& c, std::ostream* os) {
    *os << c.name;
}

class RegionBoolean : public testing::TestWithParam<BooleanCase> {};

// The square (0,0)-(10,10) and a circle of radius 2: inside it at (5,5), or about the
// square's corner (10,10) where a quarter of it overlaps.
TEST_P(RegionBoolean, ResultReplacesTheFirstRegion) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(GetParam().script)) << d.transcript();
    const std::vector<AcDbObjectId> left = d.entities();
    ASSERT_EQ(left.size(), 1u) << d.transcript();
    EXPECT_EQ(className(left[0]), L"AcDbRegion");
    EXPECT_NEAR(regionArea(left[0]), GetParam().area, kCurved * GetParam().area);
}

const BooleanCase kBooleans[] = {
    {"SquareMinusCircle",
     L"RECTANG\n0,0\n10,10\nCIRCLE\n5,5\n2\nREGION\nALL\n\nSUBTRACT\n0,5\n\n7,5\n\n",
     100 - 4 * kPi},
    {"UnionWithCircleAtCorner",
     L"RECTANG\n0,0\n10,10\nCIRCLE\n10,10\n2\nREGION\nALL\n\nUNION\nALL\n\n", 100 + 3 * kPi},
    {"IntersectionWithCircleAtCorner",
     L"RECTANG\n0,0\n10,10\nCIRCLE\n10,10\n2\nREGION\nALL\n\nINTERSECT\nALL\n\n", kPi},
};

INSTANTIATE_TEST_SUITE_P(Commands, RegionBoolean, testing::ValuesIn(kBooleans),
                         [](const testing::TestParamInfo<BooleanCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SubtractCommand, SubtractingEverythingDeletesTheNullRegion) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"CIRCLE\n0,0\n1\nCIRCLE\n0,0\n2\nREGION\nALL\n\nSUBTRACT\n1,0\n\n2,0\n\n"))
        << d.transcript();
    EXPECT_TRUE(d.said(L"Null region created - deleted.")) << d.transcript();
    EXPECT_TRUE(d.entities().empty());
}

}  // namespace
