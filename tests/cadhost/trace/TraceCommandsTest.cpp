// -BOUNDARY and -HATCH run as scripts on drawings built through the public interface: what
// each makes at an internal point, checked against areas worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "cadhost/trace/TraceDrawing.h"
#include "support/Pi.h"

namespace {

using tracetest::measure;
using tracetest::Traced;
using tracetest::TraceDrawing;

using testsupport::kPi;

// Area of the part of the ellipse x²/a² + y²/b² <= 1 to the right of x = c, |c| < a.
double ellipseSegment(double a, double b, double c) {
    const double u = c / a;
    return a * b * (std::acos(u) - u * std::sqrt(1.0 - u * u));
}

// Area of the part of a disc of radius r to one side of a chord d from its centre.
double discSegment(double r, double d) {
    return r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
}

// Tolerances: a polyline's area is exact up to rounding; a region's or hatch's comes from the
// kernel integrating its curved faces, good to well under a millionth here.
constexpr double kExact = 1e-9;
constexpr double kCurved = 1e-6;

struct Case {
    const char* name;
    std::function<void(TraceDrawing&)> draw;
    const wchar_t* script;
    const wchar_t* made;  // class of the one entity made, null when nothing may be made
    double area;
    double tolerance;
};

void ring(TraceDrawing& d) {
    d.addCircle(0, 0, 5);
    d.addCircle(0, 0, 3);
}

// Two 6-wide regions, one above the other (touching, or with a gap), and the vertical scan
// line at x = 2 running across both, as the region division draws it.
void stackedRegions(TraceDrawing& d, double gap) {
    d.addRectangleRegion(0, 0, 6, 2);
    d.addRectangleRegion(0, 2 + gap, 6, 5);
    d.addLine(2, -0.5, 2, 5.5);
}

void squareWithIsland(TraceDrawing& d) {
    d.addRectangle(0, 0, 10, 10);
    d.addCircle(5, 5, 2);
}

// A 20-square, a circle of radius 6 inside it, and a 4-square inside the circle.
void nestedIslands(TraceDrawing& d) {
    d.addRectangle(0, 0, 20, 20);
    d.addCircle(10, 10, 6);
    d.addRectangle(8, 8, 12, 12);
}

void ellipse(TraceDrawing& d) {
    d.add(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
}

void ellipseCut(TraceDrawing& d) {
    ellipse(d);
    d.addLine(2, -3, 2, 3);
}

void hiddenLine(TraceDrawing& d, bool byLayer) {
    d.addRectangle(0, 0, 10, 10);
    auto* line = new AcDbLine(AcGePoint3d(5, -1, 0), AcGePoint3d(5, 11, 0));
    if (byLayer)
        line->setLayer(d.addLayer(L"HIDDEN", true));
    else
        line->setVisibility(AcDb::kInvisible);
    d.add(line);
}

const Case kCases[] = {
    {"RingGivesRegionWithHole", ring, L"-BOUNDARY\n4,0\n\n", L"AcDbRegion", kPi*(25 - 9), kCurved},
    {"RingWithoutIslandDetectionGivesCirclePolyline", ring, L"-BOUNDARY\nA\nI\nN\n\n4,0\n\n",
     L"AcDbPolyline", kPi * 25, kExact},
    {"RectangleRegionGivesPolyline", [](TraceDrawing& d) { d.addRectangleRegion(1, 1, 7, 5); },
     L"-BOUNDARY\n3,3\n\n", L"AcDbPolyline", 6 * 4, kExact},
    {"RegionObjectTypeGivesRegion", [](TraceDrawing& d) { d.addRectangle(1, 1, 7, 5); },
     L"-BOUNDARY\nA\nO\nR\n\n3,3\n\n", L"AcDbRegion", 6 * 4, kCurved},
    {"TouchingRegionsLowerLeftOfScanLine", [](TraceDrawing& d) { stackedRegions(d, 0); },
     L"-BOUNDARY\n1.5,1\n\n", L"AcDbPolyline", 2 * 2, kExact},
    {"TouchingRegionsUpperRightOfScanLine", [](TraceDrawing& d) { stackedRegions(d, 0); },
     L"-BOUNDARY\n2.5,3\n\n", L"AcDbPolyline", 4 * 3, kExact},
    {"RegionsWithGapUpperRightOfScanLine", [](TraceDrawing& d) { stackedRegions(d, 1); },
     L"-BOUNDARY\n3,4\n\n", L"AcDbPolyline", 4 * 2, kExact},
    {"GapBetweenRegionsIsOpen", [](TraceDrawing& d) { stackedRegions(d, 1); },
     L"-BOUNDARY\n1,2.5\n\n", nullptr, 0, 0},
    {"TouchingDiscsRightOfScanLine",
     [](TraceDrawing& d) {
         d.addCircleRegion(0, 0, 2);
         d.addCircleRegion(4, 0, 2);
         d.addLine(1, -2.5, 1, 2.5);
     },
     L"-BOUNDARY\n1.5,0.5\n\n", L"AcDbPolyline", discSegment(2, 1), kExact},
    {"OutsideEverything", [](TraceDrawing& d) { d.addRectangle(0, 0, 10, 10); },
     L"-BOUNDARY\n50,50\n\n", nullptr, 0, 0},
    {"InsideAnOpenShape",
     [](TraceDrawing& d) {
         d.addLine(0, 0, 10, 0);
         d.addLine(10, 0, 10, 10);
         d.addLine(0, 0, 0, 10);
     },
     L"-BOUNDARY\n5,5\n\n", nullptr, 0, 0},
    {"EmptyDrawing", [](TraceDrawing&) {}, L"-BOUNDARY\n5,5\n\n", nullptr, 0, 0},
    {"ConstructionLineSplitsRectangle",
     [](TraceDrawing& d) {
         d.addRectangle(0, 0, 10, 4);
         auto* xline = new AcDbXline();
         xline->setBasePoint(AcGePoint3d(3, 50, 0));
         xline->setUnitDir(AcGeVector3d(0, 1, 0));
         d.add(xline);
     },
     L"-BOUNDARY\n1,1\n\n", L"AcDbPolyline", 3 * 4, kExact},
    {"ConstructionLinesAloneCloseATriangle",
     [](TraceDrawing& d) {
         const double s = std::sqrt(0.5);
         const AcGeVector3d dirs[] = {{1, 0, 0}, {s, s, 0}, {s, -s, 0}};
         const AcGePoint3d bases[] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}};
         for (int i = 0; i < 3; ++i) {
             auto* xline = new AcDbXline();
             xline->setBasePoint(bases[i]);
             xline->setUnitDir(dirs[i]);
             d.add(xline);
         }
     },
     // The lines y = 0, y = x + 1 and y = 1 - x meet at (-1,0), (1,0) and (0,1).
     L"-BOUNDARY\n0,0.3\n\n", L"AcDbPolyline", 1.0, kExact},
    {"RayEndingInsideTakesNothingAway",
     [](TraceDrawing& d) {
         d.addRectangle(0, 0, 10, 4);
         auto* ray = new AcDbRay();
         ray->setBasePoint(AcGePoint3d(3, 2, 0));
         ray->setUnitDir(AcGeVector3d(0, 1, 0));
         d.add(ray);
     },
     L"-BOUNDARY\n1,1\n\n", L"AcDbPolyline", 10 * 4, kExact},
    {"CurvesOnALayerThatIsOffTakeNoPart", [](TraceDrawing& d) { hiddenLine(d, true); },
     L"-BOUNDARY\n2,2\n\n", L"AcDbPolyline", 10 * 10, kExact},
    {"InvisibleCurvesTakeNoPart", [](TraceDrawing& d) { hiddenLine(d, false); },
     L"-BOUNDARY\n2,2\n\n", L"AcDbPolyline", 10 * 10, kExact},
    {"NestedIslandsOnlyTheOutermostIsAHole", nestedIslands, L"-BOUNDARY\n1,1\n\n", L"AcDbRegion",
     20 * 20 - kPi * 36, kCurved},
    {"NestedIslandsBetweenCircleAndSquare", nestedIslands, L"-BOUNDARY\n10,15\n\n", L"AcDbRegion",
     kPi * 36 - 4 * 4, kCurved},
    {"NestedIslandsInnermost", nestedIslands, L"-BOUNDARY\n10,10\n\n", L"AcDbPolyline", 4 * 4,
     kExact},
    {"BoundaryOfEllipseIsRegion", ellipse, L"-BOUNDARY\n0,0\n\n", L"AcDbRegion", kPi * 4 * 2,
     kCurved},
    {"HatchSquareWithIsland", squareWithIsland, L"-HATCH\n1,1\n\n", L"AcDbHatch", 10 * 10 - kPi * 4,
     kCurved},
    {"HatchInsideTheIsland", squareWithIsland, L"-HATCH\n5,5\n\n", L"AcDbHatch", kPi * 4, kCurved},
    {"HatchWithoutIslandDetectionFillsTheIsland", squareWithIsland, L"-HATCH\nA\nI\nN\n\n1,1\n\n",
     L"AcDbHatch", 10 * 10, kCurved},
    {"HatchEllipse", ellipse, L"-HATCH\n0,0\n\n", L"AcDbHatch", kPi * 4 * 2, kCurved},
    {"HatchEllipseRightOfLine", ellipseCut, L"-HATCH\n3,0\n\n", L"AcDbHatch",
     ellipseSegment(4, 2, 2), kCurved},
    {"HatchEllipseLeftOfLine", ellipseCut, L"-HATCH\n0,0\n\n", L"AcDbHatch",
     kPi * 4 * 2 - ellipseSegment(4, 2, 2), kCurved},
    {"HatchOutsideEverything", squareWithIsland, L"-HATCH\n50,50\n\n", nullptr, 0, 0},
    // A point 1e-4 inside a circle of radius 10, between two of the points a drawn circle is
    // usually followed by: the exact circle decides.
    {"PointHairInsideACircle", [](TraceDrawing& d) { d.addCircle(0, 0, 10); },
     L"-BOUNDARY\n9.999711754708,0.061358232903\n\n", L"AcDbPolyline", kPi * 100, kExact},
    {"PointOnACurveIsInNoArea", squareWithIsland, L"-BOUNDARY\n5,0\n\n", nullptr, 0, 0},
    {"RingCutByScanLineGivesHalfRing",
     [](TraceDrawing& d) {
         ring(d);
         d.addLine(0, -6, 0, 6);
     },
     L"-BOUNDARY\n-4,0\n\n", L"AcDbPolyline", kPi*(25 - 9) / 2, kExact},
    {"BulgedPolylineStadium",
     [](TraceDrawing& d) {
         // A 4 x 2 rectangle with a half circle of radius 1 on either short side.
         auto* stadium = new AcDbPolyline();
         stadium->addVertexAt(0, AcGePoint2d(0, 0));
         stadium->addVertexAt(1, AcGePoint2d(4, 0), 1.0);
         stadium->addVertexAt(2, AcGePoint2d(4, 2));
         stadium->addVertexAt(3, AcGePoint2d(0, 2), 1.0);
         stadium->setClosed(true);
         d.add(stadium);
     },
     L"-BOUNDARY\n2,1\n\n", L"AcDbPolyline", 4 * 2 + kPi, kExact},
    {"HalfEllipseClosedByLineIsRegion",
     [](TraceDrawing& d) {
         d.add(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0),
                               0.5, 0.0, kPi));
         d.addLine(-4, 0, 4, 0);
     },
     L"-BOUNDARY\n0,1\n\n", L"AcDbRegion", kPi * 4 * 2 / 2, kCurved},
    // A circle touching the square's side from inside: the area runs round it, and since a
    // polyline would have to touch itself there, the boundary is a region with the circle
    // as a hole meeting the outline in one point.
    {"CircleTouchingTheOutlineFromInside",
     [](TraceDrawing& d) {
         d.addRectangle(0, 0, 10, 10);
         d.addCircle(5, 2, 2);
     },
     L"-BOUNDARY\n1,8\n\n", L"AcDbRegion", 10 * 10 - kPi * 4, kCurved},
    {"InsideCircleTouchingTheOutline",
     [](TraceDrawing& d) {
         d.addRectangle(0, 0, 10, 10);
         d.addCircle(5, 2, 2);
     },
     L"-BOUNDARY\n5,2\n\n", L"AcDbPolyline", kPi * 4, kExact},
    // Two circles touching from outside, both inside a square: together one island.
    {"TouchingCirclesAreOneIsland",
     [](TraceDrawing& d) {
         d.addRectangle(0, 0, 20, 10);
         d.addCircle(6, 5, 3);
         d.addCircle(12, 5, 3);
     },
     L"-HATCH\n1,1\n\n", L"AcDbHatch", 20 * 10 - 2 * kPi * 9, kCurved},
    // A line joining an island to the outline makes it no island, and takes no area away.
    {"IslandJoinedToTheOutlineByALine",
     [](TraceDrawing& d) {
         squareWithIsland(d);
         d.addLine(5, 3, 5, 0);
     },
     L"-HATCH\n1,8\n\n", L"AcDbHatch", 10 * 10 - kPi * 4, kCurved},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class TraceCommand : public ::testing::TestWithParam<Case> {};

TEST_P(TraceCommand, MakesTheNetAreaAroundThePoint) {
    const Case& c = GetParam();
    TraceDrawing drawing;
    c.draw(drawing);
    const std::vector<AcDbObjectId> before = drawing.entities();
    ASSERT_TRUE(drawing.run(c.script)) << drawing.app().transcriptText();
    const std::vector<AcDbObjectId> after = drawing.entities();
    if (!c.made) {
        EXPECT_EQ(after, before) << "nothing may be made";
        EXPECT_NE(drawing.app().transcriptText().find(L"Valid hatch boundary not found."),
                  std::wstring::npos)
            << drawing.app().transcriptText();
        return;
    }
    ASSERT_EQ(after.size(), before.size() + 1) << drawing.app().transcriptText();
    const Traced traced = measure(after.back());
    ASSERT_TRUE(traced.ok);
    EXPECT_EQ(traced.className, c.made);
    EXPECT_NEAR(traced.area, c.area, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, TraceCommand, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
