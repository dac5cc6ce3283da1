// Morvat through the real ZOR4Morvat.arx on drawings made by cadhost scripts, as a user makes
// them: each region with its halving X worked by hand (or by the exact reference of
// RandomRegion), among other entities, in odd views and at odd scales; and one region divided
// under many views and scales, always at the same X.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "MorvatTestSupport.h"
#include "RandomRegion.h"
#include "support/Narrow.h"
#include "support/Pi.h"
#include "support/Reading.h"

namespace {

using namespace moduletest;
using testsupport::kPi;
using testsupport::Reading;

using testsupport::Narrow;

// What one run of Morvat must give, and how closely.
struct Expected {
    std::function<double(double)> leftOf;  // the region's exact area left of x
    double area;                           // the region's area
    double x;                              // the halving X
    double size;                           // the region's width: the scale of X's rounding
    double eps;                            // the settings' EPS
};

// Traced boundaries of lines and arcs are measured exactly but for rounding, ellipses by Open
// CASCADE's integration to 1e-10 of the area: 1e-9 of the area covers either with room.
constexpr double kMeasuring = 1e-9;
// Each printed number is rounded to six decimals.
constexpr double kPrinting = 5e-7;

std::string Settings(double eps) {
    char text[96];
    std::snprintf(text, sizeof text, "[Region]\nEPS=%.17g\nMAXLOOP=60\n", eps);
    return text;
}

// Whether model space holds a region of the area: the script drew the region described.
bool HoldsRegionOfArea(Session& session, double area) {
    for (const AcDbObjectId& id : session.liveEntities()) {
        Reading<AcDbRegion> region(id);
        double drawn = 0.0;
        if (region && region->getArea(drawn) == Acad::eOk &&
            std::fabs(drawn - area) <= kMeasuring * area)
            return true;
    }
    return false;
}

// Runs Morvat, picking at the point, and checks what it prints and draws: no alert; one new
// entity, a vertical construction line, at the exact X; the printed sums make up the region,
// the left one is the exact area left of the line drawn.
void ExpectDivides(Session& session, const std::wstring& pick, const Expected& e) {
    const std::vector<AcDbObjectId> before = session.liveEntities();
    session.clearTranscript();
    ASSERT_TRUE(session.run(L"Morvat\n" + pick + L"\n")) << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    ASSERT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);
    const std::optional<Printed> printed = PrintedResult(transcript);
    ASSERT_TRUE(printed) << Narrow(transcript);

    std::vector<AcDbObjectId> added;
    for (const AcDbObjectId& id : session.liveEntities())
        if (std::find(before.begin(), before.end(), id) == before.end()) added.push_back(id);
    ASSERT_EQ(added.size(), 1u) << "the line and nothing else stays\n" << Narrow(transcript);
    Reading<AcDbXline> line(added[0]);
    ASSERT_TRUE(line) << "the new entity is not a construction line";
    EXPECT_EQ(line->unitDir(), AcGeVector3d(0, 1, 0));
    const double x = line->basePoint().x;

    const double measuring = kMeasuring * e.area;
    // The search stops once the sums differ by EPS at most, so the left area is within
    // EPS / 2 of the half, and measuring adds its share on both sides. Near X the left area
    // grows by the chord per unit of X (the shorter chord on either side, where a vertical
    // edge or a vertex lies on the line), which turns that into a distance; X itself is
    // rounded to 1e-12 of the width at most.
    const double step = 1e-7 * e.size;
    const double chord =
        std::min(e.leftOf(e.x) - e.leftOf(e.x - step), e.leftOf(e.x + step) - e.leftOf(e.x)) / step;
    const double tolerance = (e.eps / 2 + 2 * measuring) / chord + 1e-12 * e.size;
    EXPECT_NEAR(x, e.x, tolerance) << "chord " << chord;
    EXPECT_NEAR(printed->x, x, kPrinting);
    EXPECT_NEAR(printed->left + printed->right, e.area, 2 * (measuring + kPrinting))
        << "the two sums leave part of the region out or count part twice";
    EXPECT_NEAR(printed->left, e.leftOf(x), measuring + kPrinting)
        << "the left sum is not the area left of the line drawn";
}

std::function<double(double)> LeftOf(const FaceRegion& region) {
    return [region](double x) { return AreaLeftOf(region, x); };
}

FaceRegion PolygonRegion(std::vector<Point2> corners) {
    const Point2 pick = corners[0];
    return Bounded({Face{Polygon(std::move(corners)), {}}}, pick);
}

// The right triangle with its legs of length a on the axes: right of X lies (a - X)^2 / 2, a
// quarter of a^2, at X = a - sqrt(a^2 / 2).
FaceRegion Triangle(double a) {
    return PolygonRegion({{0, 0}, {a, 0}, {0, a}});
}
double TriangleX(double a) {
    return a - std::sqrt(a * a / 2);
}

// The region of the two circles r = 5 at (0, 0) and r = 8 at (30, 0): area 89 pi. The small
// circle lies left of X whole, so the big one has 89 pi / 2 - 25 pi = 19.5 pi left of
// X = 30 + d, its disc left of d from its centre being 64 (pi / 2 + asin(d / 8)) +
// d sqrt(64 - d^2): d = -2.4954, X = 27.5046.
double TwoCirclesX() {
    return 30.0 + Solve(
                      [](double d) {
                          return 64 * (kPi / 2 + std::asin(d / 8)) + d * std::sqrt(64 - d * d) -
                                 19.5 * kPi;
                      },
                      -8, 8);
}

// r = 10 at (0, 0) and r = 3 at (25, 0): area 109 pi; X = d right of the big circle's
// centre leaves its half 50 pi and the strip 100 asin(d / 10) + d sqrt(100 - d^2) = 4.5 pi
// left of X: X = 0.7074.
double BigAndSmallCircleX() {
    return Solve(
        [](double d) { return 100 * std::asin(d / 10) + d * std::sqrt(100 - d * d) - 4.5 * kPi; },
        -10, 10);
}

// Bars 0..20 x 0..5 and 0..20 x 10..15, a post 20..23 x 0..15 and the ellipse of semi-axes 2
// (X) and 7.5 (Y) at (23, 7.5), whose left half lies in the post: area 245 + 7.5 pi. Left of
// x: 10 x in the bars; 200 + 15 (x - 20) through the post; beyond it the post and the
// ellipse's strip (b / a) (u sqrt(a^2 - u^2) + a^2 asin(u / a)) at u = x - 23. Half the area
// lies in the bars: 10 X = 122.5 + 3.75 pi, X = 12.25 + 0.375 pi = 13.428097.
double BarsAndEllipseLeftOf(double x) {
    const double a = 2.0, b = 7.5;
    if (x <= 0) return 0.0;
    if (x <= 20) return 10 * x;
    if (x <= 23) return 200 + 15 * (x - 20);
    const double u = std::min(x - 23, a);
    return 245 + b / a * (u * std::sqrt(a * a - u * u) + a * a * std::asin(u / a));
}

// The area of the ellipse of semi-axes a (X) and b (Y) about x = cx left of x.
double EllipseLeftOf(double cx, double a, double b, double x) {
    const double u = std::max(-a, std::min(x - cx, a));
    return b / a * (u * std::sqrt(a * a - u * u) + a * a * std::asin(u / a)) + kPi * a * b / 2;
}

// The L 0,0 30,0 30,40 20,40 20,20 0,20 in millimetres (x 1000), and ellipses of semi-axes 5
// and 3 (x 1000) about (-10, 10) and (40, 10), one region of three faces: the ellipses lie on
// either side of X, so the L's halving line x = 20000, through its reflex corner, halves it.
double LBetweenEllipsesLeftOf(double x) {
    double l = 0.0;
    if (x > 0) l = 20000 * std::min(x, 20000.0);
    if (x > 20000) l += 40000 * (std::min(x, 30000.0) - 20000);
    return l + EllipseLeftOf(-10000, 5000, 3000, x) + EllipseLeftOf(40000, 5000, 3000, x);
}

// 512 edges: radius 50 at the even vertices, 30 + 5 cos 3a at the odd ones, a the vertex's
// angle. Not symmetric about any vertical line: cos 3a changes sign from a to pi - a.
FaceRegion Star512() {
    std::vector<Point2> corners;
    for (int i = 0; i < 512; ++i) {
        const double a = 2 * kPi * i / 512;
        const double r = i % 2 == 0 ? 50.0 : 30.0 + 5.0 * std::cos(3 * a);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return PolygonRegion(corners);
}

// A drawing made by script, the pick on the region's edge, and what a run must give.
struct DrawingCase {
    const char* name;
    std::wstring script;  // draws the drawing and sets the view
    const wchar_t* pick;
    std::function<double(double)> leftOf;
    double area;   // worked by hand
    double x;      // worked by hand, or by bisection on the exact reference
    double size;   // the region's width
    double scale;  // against the drawing's unit form: EPS is 1e-6 scale^2
    int runs;      // Morvat runs one after another, each to the same X
};

// Shows the case by its name in test listings.
void PrintTo(const DrawingCase& c, std::ostream* os) {
    *os << c.name;
}

const std::wstring kTriangle20 = L"PLINE\n0,0\n20,0\n0,20\nC\nREGION\nL\n\n";
const std::wstring kTriangle10 = L"PLINE\n0,0\n10,0\n0,10\nC\nREGION\nL\n\n";

std::vector<DrawingCase> DrawingCases() {
    const auto triangle20 = LeftOf(Triangle(20));
    const auto triangle10 = LeftOf(Triangle(10));
    const FaceRegion star = Star512();
    const FaceRegion parcel = PolygonRegion({{24.861, 0.0},
                                             {24.8610001, 0.0},
                                             {4.753, 14.629},
                                             {-14.227, 10.337},
                                             {-14.2269999, 10.337},
                                             {-10.346, -7.517},
                                             {-10.34599999, -7.517},
                                             {7.3, -22.468},
                                             {7.300000001, -22.468}});
    return {
        // The line of the first run lies across the region during the second: it must not
        // cut the areas traced.
        {"TriangleTwice", kTriangle20, L"10,0", triangle20, 200, TriangleX(20), 20, 1, 2},
        // Entities of the drawing that are not the region: a circle inside it, a horizontal
        // construction line and a ray across it, a line across a rectangle.
        {"TriangleAroundCircle", kTriangle20 + L"CIRCLE\n4,4\n2\n", L"10,0", triangle20, 200,
         TriangleX(20), 20, 1, 1},
        {"TriangleUnderXline", kTriangle20 + L"XLINE\nH\n0,3\n\n", L"10,0", triangle20, 200,
         TriangleX(20), 20, 1, 1},
        {"TriangleUnderRay", kTriangle20 + L"RAY\n-5,3\n30,3\n\n", L"10,0", triangle20, 200,
         TriangleX(20), 20, 1, 1},
        // Symmetric about x = 5; 40 in all.
        {"RectangleUnderLine", L"RECTANG\n0,0\n10,4\nREGION\nL\n\nLINE\n2,-1\n3,5\n\n", L"0,2",
         LeftOf(PolygonRegion({{0, 0}, {10, 0}, {10, 4}, {0, 4}})), 40, 5, 10, 1, 1},
        // The view and the pick box set how far beside the line the module looks; the line
        // does not depend on them. Zoomed out, the probe step of three pixels is 5 units.
        {"TriangleZoomedOut", kTriangle10 + L"ZOOM\nW\n0,0\n1000,1000\n", L"5,0", triangle10, 50,
         TriangleX(10), 10, 1, 1},
        {"TrianglePickBox50", kTriangle10 + L"SETVAR\nPICKBOX\n50\n", L"5,0", triangle10, 50,
         TriangleX(10), 10, 1, 1},
        {"TriangleHundredthAcross", L"PLINE\n0,0\n0.01,0\n0,0.01\nC\nREGION\nL\n\nZOOM\nE\n",
         L"0.005,0", LeftOf(Triangle(0.01)), 50e-6, TriangleX(0.01), 0.01, 1e-3, 1},
        {"TriangleTenThousandthAcross",
         L"PLINE\n0,0\n0.0001,0\n0,0.0001\nC\nREGION\nL\n\nZOOM\nE\n", L"0.00005,0",
         LeftOf(Triangle(1e-4)), 50e-10, TriangleX(1e-4), 1e-4, 1e-5, 1},
        // A square with a needle 0.8 wide at its base and 50 long: area 100 + 0.8 * 50 / 2 =
        // 120; the square alone holds 10 X = 60 left of X = 6.
        {"SquareWithNeedle",
         L"PLINE\n0,0\n10,0\n10,5\n60,5.4\n10,5.8\n10,10\n0,10\nC\nREGION\nL\n\n", L"5,0",
         LeftOf(PolygonRegion({{0, 0}, {10, 0}, {10, 5}, {60, 5.4}, {10, 5.8}, {10, 10}, {0, 10}})),
         120, 6, 60, 1, 1},
        // A C shape in the host's first view: a bar 22 x 10, a post 2 x 10 and an arm 22 x 0.8
        // on top, thinner than two probe steps (0.5 each). Area 220 + 20 + 17.6 = 257.6; left
        // of X < 20 lie the bar's 10 X and the arm's 0.8 X: X = 128.8 / 10.8 = 11.925926.
        {"CShapeThinArm",
         L"PLINE\n0,0\n22,0\n22,20.8\n0,20.8\n0,20\n20,20\n20,10\n0,10\nC\nREGION\nL\n\n", L"5,0",
         LeftOf(PolygonRegion(
             {{0, 0}, {22, 0}, {22, 20.8}, {0, 20.8}, {0, 20}, {20, 20}, {20, 10}, {0, 10}})),
         257.6, 128.8 / 10.8, 22, 1, 1},
        // One region of two faces: trial lines between them cut nothing.
        {"TwoCircles", L"CIRCLE\n0,0\n5\nCIRCLE\n30,0\n8\nREGION\nALL\n\nUNION\nALL\n\n", L"38,0",
         LeftOf(Bounded({Face{Circle({0, 0}, 5, false), {}}, Face{Circle({30, 0}, 8, false), {}}},
                        {38, 0})),
         89 * kPi, TwoCirclesX(), 43, 1, 1},
        {"BigAndSmallCircle", L"CIRCLE\n0,0\n10\nCIRCLE\n25,0\n3\nREGION\nALL\n\nUNION\nALL\n\n",
         L"-10,0",
         LeftOf(Bounded({Face{Circle({0, 0}, 10, false), {}}, Face{Circle({25, 0}, 3, false), {}}},
                        {-10, 0})),
         109 * kPi, BigAndSmallCircleX(), 38, 1, 1},
        // An elliptical edge: traced by hatching.
        {"BarsAndEllipse",
         L"RECTANG\n0,0\n20,5\nRECTANG\n0,10\n20,15\nRECTANG\n20,0\n23,15\n"
         L"ELLIPSE\nC\n23,7.5\n25,7.5\n7.5\nREGION\nALL\n\nUNION\nALL\n\n",
         L"0,2", BarsAndEllipseLeftOf, 245 + 7.5 * kPi, 12.25 + 0.375 * kPi, 25, 1, 1},
        // Faces of one region traced each its own way: the ellipses by hatching, the L by the
        // boundary command, whose areas are its exact loops however near the trial lines come
        // to its corner; EPS stays 1e-6 at this scale.
        {"LBetweenEllipsesInMillimetres",
         L"PLINE\n0,0\n30000,0\n30000,40000\n20000,40000\n20000,20000\n0,20000\nC\n"
         L"ELLIPSE\nC\n-10000,10000\n-5000,10000\n3000\nELLIPSE\nC\n40000,10000\n"
         L"45000,10000\n3000\nREGION\nALL\n\nUNION\nALL\n\nZOOM\nE\n",
         L"0,10000", LBetweenEllipsesLeftOf, 8e8 + 2 * kPi * 15e6, 20000, 55000, 1, 1},
        // 512 edges in one polyline; X by bisection on the exact reference.
        {"Star512", DrawingScript(star) + L"ZOOM\nE\n", L"50,0", LeftOf(star), Area(star),
         DividingX(star), 100, 1, 1},
        // A bar 30 x 5 and a post 5 x 35 in the host's first view: area 325; left of X < 5
        // lies 40 X = 162.5, X = 4.0625.
        {"LShape", L"PLINE\n0,0\n30,0\n30,5\n5,5\n5,40\n0,40\nC\nREGION\nL\n\n", L"0,20",
         LeftOf(PolygonRegion({{0, 0}, {30, 0}, {30, 5}, {5, 5}, {5, 40}, {0, 40}})), 325, 4.0625,
         30, 1, 1},
        // 20 x 10 less a circle of radius 2 whose left side at x = 10.3 lies within a probe
        // step (0.5 in the host's first view) of the first trial line x = 10: area 200 - 4 pi,
        // left of X < 10.3 lies 10 X = 100 - 2 pi, X = 10 - pi / 5 = 9.371681.
        {"RectangleLessCircle",
         L"RECTANG\n0,0\n20,10\nREGION\nL\n\nCIRCLE\n12.3,5\n2\nREGION\nL\n\n"
         L"SUBTRACT\n0,5\n\n12.3,7\n\n",
         L"0,5",
         LeftOf(Bounded(
             {Face{Polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}}), {Circle({12.3, 5}, 2, true)}}},
             {0, 5})),
         200 - 4 * kPi, 10 - kPi / 5, 20, 1, 1},
        // Two regions overlapping, the first picked: the other one's edges run across it
        // (x = 5 from y = 5 up, y = 5 from x = 5 on). The first square halves at x = 5.
        {"OverlappingSquares",
         L"RECTANG\n0,0\n10,10\nREGION\nL\n\nRECTANG\n5,5\n15,15\nREGION\nL\n\n", L"0,5",
         LeftOf(PolygonRegion({{0, 0}, {10, 0}, {10, 10}, {0, 10}})), 100, 5, 10, 1, 1},
        // A triangular hole touching the square's left side at (0, 5): the region's loops lie
        // side by side there. Area 100 - 8; left of X > 4 lie 10 X - 8: X = 5.4.
        {"HoleTouchingTheEdge",
         L"RECTANG\n0,0\n10,10\nPLINE\n0,5\n4,3\n4,7\nC\nREGION\nALL\n\n"
         L"SUBTRACT\n5,0\n\n4,5\n\n",
         L"5,0",
         LeftOf(Bounded({Face{Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                              {Polygon({{0, 5}, {4, 7}, {4, 3}})}}},
                        {5, 0})),
         92, 5.4, 10, 1, 1},
        // Two faces touching at a corner: the trial line x = 15 is the middle of the wider
        // one, where 100 + 10 * 5 of 300 lie left.
        {"FacesTouchingAtACorner",
         L"RECTANG\n0,0\n10,10\nRECTANG\n10,10\n30,20\nREGION\nALL\n\nUNION\nALL\n\n", L"0,5",
         LeftOf(Bounded({Face{Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {}},
                         Face{Polygon({{10, 10}, {30, 10}, {30, 20}, {10, 20}}), {}}},
                        {0, 0})),
         300, 15, 30, 1, 1},
        // A square on a corner: the first trial line, the middle of the extents, runs through
        // its top and bottom vertices and halves it.
        {"DiamondHalvedThroughVertices", L"PLINE\n5,0\n10,5\n5,10\n0,5\nC\nREGION\nL\n\n",
         L"7.5,2.5", LeftOf(PolygonRegion({{5, 0}, {10, 5}, {5, 10}, {0, 5}})), 50, 5, 10, 1, 1},
        // A step whose riser lies along the first trial line x = 5: area 20 + 10; left of
        // X < 5 lie 4 X: X = 3.75.
        {"StepRiserOnTheTrialLine", L"PLINE\n0,0\n10,0\n10,2\n5,2\n5,4\n0,4\nC\nREGION\nL\n\n",
         L"5,0", LeftOf(PolygonRegion({{0, 0}, {10, 0}, {10, 2}, {5, 2}, {5, 4}, {0, 4}})), 30,
         3.75, 10, 1, 1},
        // The 100 x 60 rectangle whose top steps up by h = 2^-33 (about 1e-12 of its width,
        // far below the kernel's confusion distance) at x = 20: area 6000 + 20 h; left of X > 20
        // lie 60 X + 20 h, X = 50 - h / 6. The short edge lies away from the line.
        {"RectangleWithAShortStep",
         L"PLINE\n0,0\n100,0\n100,60\n20,60\n20,60.000000000116415321826934814453125\n"
         L"0,60.000000000116415321826934814453125\nC\nREGION\nL\n\nZOOM\nE\n",
         L"50,0",
         LeftOf(PolygonRegion(
             {{0, 0}, {100, 0}, {100, 60}, {20, 60}, {20, 60 + 0x1p-33}, {0, 60 + 0x1p-33}})),
         6000 + 20 * 0x1p-33, 50 - 0x1p-33 / 6, 100, 1, 1},
        // The same a million units out with a step of h = 2^-23: a hair there, but the
        // region's own corners, which its kernel joined once when it was made; tracing takes
        // no corner of it for a gap in it. X = 1000050 - h / 6.
        {"RectangleWithAShortStepFarOut",
         L"PLINE\n1000000,1000000\n1000100,1000000\n1000100,1000060\n1000020,1000060\n"
         L"1000020,1000060.00000011920928955078125\n1000000,1000060.00000011920928955078125\n"
         L"C\nREGION\nL\n\nZOOM\nE\n",
         L"1000050,1000000",
         LeftOf(PolygonRegion({{1e6, 1e6},
                               {1e6 + 100, 1e6},
                               {1e6 + 100, 1e6 + 60},
                               {1e6 + 20, 1e6 + 60},
                               {1e6 + 20, 1e6 + 60 + 0x1p-23},
                               {1e6, 1e6 + 60 + 0x1p-23}})),
         6000 + 20 * 0x1p-23, 1e6 + 50 - 0x1p-23 / 6, 100, 1, 1},
        // A surveyed parcel whose corners were each recorded twice, 1e-7 to 1e-9 apart: the
        // short edges keep their length through the region and its tracing. X by bisection on
        // the exact reference.
        {"ParcelWithCornersRecordedTwice", DrawingScript(parcel) + L"ZOOM\nE\n", L"24.861,0",
         LeftOf(parcel), Area(parcel), DividingX(parcel), 40, 1, 1},
        // The 10 triangle a million units up: X as at the origin.
        {"TriangleFarUp", L"PLINE\n0,1000000\n10,1000000\n0,1000010\nC\nREGION\nL\n\nZOOM\nE\n",
         L"5,1000000", LeftOf(PolygonRegion({{0, 1000000}, {10, 1000000}, {0, 1000010}})), 50,
         TriangleX(10), 10, 1, 1},
        // Four nested squares, one region of two faces: 40 x 40 less 32 x 32 (576), and
        // within that hole 16 x 24 less 4 x 20 (304). Only the loops inside an even number
        // of others are outer ones, and each hole belongs to the loop nearest around it: left
        // of 14 < X < 24 lie 8 X + 128 of the ring and 24 X - 272 of the inner face, half of
        // 880 at X = 18.25.
        {"FourNestedLoops",
         L"RECTANG\n0,0\n40,40\nRECTANG\n4,4\n36,36\nRECTANG\n8,8\n24,32\n"
         L"RECTANG\n10,10\n14,30\nREGION\nALL\n\nSUBTRACT\n0,20\n\n4,20\n\n"
         L"SUBTRACT\n8,20\n\n10,20\n\nUNION\n0,20\n8,20\n\n",
         L"0,20",
         LeftOf(Bounded({Face{Polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}),
                              {Polygon({{4, 4}, {4, 36}, {36, 36}, {36, 4}})}},
                         Face{Polygon({{8, 8}, {24, 8}, {24, 32}, {8, 32}}),
                              {Polygon({{10, 10}, {10, 30}, {14, 30}, {14, 10}})}}},
                        {0, 20})),
         880, 18.25, 40, 1, 1},
        // A ring with a disc in its hole, one region of two faces: symmetric about x = 0.
        {"DiscInARing",
         L"CIRCLE\n0,0\n10\nCIRCLE\n0,0\n6\nCIRCLE\n0,0\n3\nREGION\nALL\n\n"
         L"SUBTRACT\n10,0\n\n6,0\n\nUNION\n10,0\n3,0\n\n",
         L"10,0",
         LeftOf(Bounded({Face{Circle({0, 0}, 10, false), {Circle({0, 0}, 6, true)}},
                         Face{Circle({0, 0}, 3, false), {}}},
                        {10, 0})),
         (100 - 36 + 9) * kPi, 0, 20, 1, 1},
    };
}

class MorvatDrawingTest : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(MorvatDrawingTest, DrawsTheLineAtTheHandWorkedX) {
    const DrawingCase& c = GetParam();
    // The row's own figures agree: X halves the area the row gives.
    ASSERT_NEAR(c.leftOf(c.x), c.area / 2, 1e-12 * c.area) << "the row's X does not halve it";
    ASSERT_NEAR(c.leftOf(c.x + 2 * c.size), c.area, 1e-12 * c.area) << "the row's area";

    const double eps = 1e-6 * c.scale * c.scale;
    Session session(std::string("drawing-") + c.name, Settings(eps).c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(c.script)) << Narrow(session.transcript());
    ASSERT_TRUE(HoldsRegionOfArea(session, c.area)) << Narrow(session.transcript());

    for (int run = 1; run <= c.runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ExpectDivides(session, c.pick, {c.leftOf, c.area, c.x, c.size, eps});
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, MorvatDrawingTest, ::testing::ValuesIn(DrawingCases()),
                         [](const ::testing::TestParamInfo<DrawingCase>& info) {
                             return std::string(info.param.name);
                         });

// The C shape of CShapeThinArm with its right side an arc of bulge 0.25 (sagitta 2.6 to the
// right), all scaled by s: a thin arm and an arc in one region.
FaceRegion CShapeWithArc(double s) {
    Loop loop = Polygon({{0, 0},
                         {22 * s, 0},
                         {22 * s, 20.8 * s},
                         {0, 20.8 * s},
                         {0, 20 * s},
                         {20 * s, 20 * s},
                         {20 * s, 10 * s},
                         {0, 10 * s}});
    loop.bulges[1] = 0.25;
    return Bounded({Face{loop, {}}}, {5 * s, 0});
}

// The arc adds its segment r^2 (t - sin t) / 2 to the C shape's 257.6, with the chord
// L = 20.8, r = L (1 + b^2) / (4 b) = 22.1 and the sweep t = 4 atan b; X lies in the bar and
// the arm, 10.8 X = half the area: X = 13.6158.
double CShapeWithArcX() {
    const double b = 0.25, r = 20.8 * (1 + b * b) / (4 * b), t = 4 * std::atan(b);
    return (257.6 + r * r * (t - std::sin(t)) / 2) / 2 / 10.8;
}

struct ViewCase {
    const char* name;
    double scale;
    const wchar_t* view;  // the view commands
};

// Shows the case by its name in test listings.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class MorvatViewTest : public ::testing::TestWithParam<ViewCase> {};

// The probe step follows the view (three pixels of it, or the pick box's size): from 0.01 to
// 125 drawing units against an arm 0.8 wide and a region 25 across. The line stays.
TEST_P(MorvatViewTest, TheLineDoesNotDependOnTheViewOrTheScale) {
    const ViewCase& c = GetParam();
    const double s = c.scale;
    const FaceRegion region = CShapeWithArc(s);
    const double area = Area(region);
    ASSERT_NEAR(AreaLeftOf(region, CShapeWithArcX() * s), area / 2, 1e-12 * area);

    const double eps = 1e-6 * s * s;
    Session session(std::string("view-") + c.name, Settings(eps).c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(DrawingScript(region) + c.view)) << Narrow(session.transcript());
    ExpectDivides(session, PointText(region.pick),
                  {LeftOf(region), area, CShapeWithArcX() * s, 24.6 * s, eps});
}

INSTANTIATE_TEST_SUITE_P(
    Views, MorvatViewTest,
    ::testing::Values(ViewCase{"ZoomExtents", 1, L"ZOOM\nE\n"},
                      // A window 2 x 2 inside the bar: the probe step is 0.01.
                      ViewCase{"ZoomIntoTheBar", 1, L"ZOOM\nW\n5,2\n7,4\n"},
                      // A window 1000 times the region's size: the probe step is 125.
                      ViewCase{"ZoomFarOut", 1, L"ZOOM\nW\n-12500,-12500\n12500,12500\n"},
                      ViewCase{"PickBox1", 1, L"ZOOM\nE\nSETVAR\nPICKBOX\n1\n"},
                      ViewCase{"PickBox50", 1, L"ZOOM\nE\nSETVAR\nPICKBOX\n50\n"},
                      ViewCase{"ScaledDown1e4", 1e-4, L"ZOOM\nE\n"},
                      ViewCase{"ScaledUp1e7", 1e7, L"ZOOM\nE\n"}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

}  // namespace
