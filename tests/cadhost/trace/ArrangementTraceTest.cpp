// Tracing on the drawing's exact arrangement against the general path (every curve split
// against every other), through the real -BOUNDARY and -HATCH: a table of drawings with areas
// worked out by hand, and a random run of edits and undos after which the arrangement kept
// with the drawing traces what a freshly built one traces.
#include <gtest/gtest.h>

#include <GProp_GProps.hxx>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cadhost/trace/TraceDrawing.h"
#include "geometry/ShapeTools.h"
#include "support/Pi.h"
#include "trace/DrawingArrangement.h"
#include "trace/PlaneFaces.h"
#include "trace/TraceCurves.h"

namespace {

using testsupport::kPi;
using tracetest::hatchAreas;
using tracetest::lastEntity;
using tracetest::measure;
using tracetest::TraceDrawing;

const wchar_t* const kSquare = L"RECTANG\n0,0\n10,10\n";

struct Drawing {
    const char* name;
    std::wstring draw;   // the script that draws it
    std::wstring trace;  // the tracing command's script
    double area;         // of what the trace makes; negative: nothing is made
};

// Two circles of radius r whose centres lie r apart overlap in a lens of r^2 (2 pi / 3 -
// sqrt(3) / 2).
const double kHugeLens = 1e14 * (2 * kPi / 3 - std::sqrt(3.0) / 2);

// Three points of a circle of radius 1000001 about the origin (1000001^2 = 999999^2 + 2000^2)
// make an arc of almost 360 degrees; its chord closes it. The closed area is the circle less
// the segment beyond the chord.
const double kBigR = 1000001, kChordX = 999999, kChordY = 2000;
const double kAlmostFullArc =
    kPi * kBigR * kBigR - (kBigR * kBigR * std::atan2(kChordY, kChordX) - kChordX * kChordY);
// A circle of radius 2 about (9, 5) less its segment beyond x = 10 (1 from the centre).
const double kCircleInsideRightSide = 4 * kPi - (4 * kPi / 3 - std::sqrt(3.0));

const Drawing kDrawings[] = {
    {"IslandIsAHole", std::wstring(kSquare) + L"CIRCLE\n5,5\n2\n", L"-BOUNDARY\n1,1\n\n",
     100 - 4 * kPi},
    {"IslandDetectionOff", std::wstring(kSquare) + L"CIRCLE\n5,5\n2\n",
     L"-BOUNDARY\nA\nI\nN\n\n1,1\n\n", 100},
    {"HatchAroundAnIsland", std::wstring(kSquare) + L"CIRCLE\n5,5\n2\n", L"-HATCH\n1,1\n\n",
     100 - 4 * kPi},
    // A ring inside the square: around it, in it, and in its hole.
    {"AroundARing", std::wstring(kSquare) + L"CIRCLE\n5,5\n3\nCIRCLE\n5,5\n1\n",
     L"-BOUNDARY\n1,1\n\n", 100 - 9 * kPi},
    {"InARing", std::wstring(kSquare) + L"CIRCLE\n5,5\n3\nCIRCLE\n5,5\n1\n", L"-BOUNDARY\n5,7\n\n",
     8 * kPi},
    {"InARingsHole", std::wstring(kSquare) + L"CIRCLE\n5,5\n3\nCIRCLE\n5,5\n1\n",
     L"-BOUNDARY\n5,5\n\n", kPi},
    // A line ending inside and one reaching out bound nothing.
    {"DanglingLinesLeftOut", std::wstring(kSquare) + L"LINE\n5,0\n5,5\n\nLINE\n10,5\n15,5\n\n",
     L"-BOUNDARY\n1,1\n\n", 100},
    // A line ending a hair short of the far side: the general path's tolerance closes the gap,
    // and the arrangement leaves such a face to it.
    {"LineEndingAHairFromASide", std::wstring(kSquare) + L"LINE\n5,0\n5,9.9999999999999\n\n",
     L"-BOUNDARY\n2,5\n\n", 50},
    // A second square on the first one's edges, and a line along one of them.
    {"CurvesOnEachOther",
     std::wstring(kSquare) + kSquare + L"LINE\n5,-1\n5,11\n\nLINE\n0,0\n10,0\n\n",
     L"-BOUNDARY\n7,5\n\n", 50},
    // A square on a corner, the line through its bottom and top corners.
    {"LineThroughTwoVertices", L"PLINE\n5,0\n10,5\n5,10\n0,5\nC\nLINE\n5,-1\n5,11\n\n",
     L"-BOUNDARY\n4,5\n\n", 25},
    // The circle touches each side of the square: a corner's area.
    {"CircleTouchingTheSides", std::wstring(kSquare) + L"CIRCLE\n5,5\n5\n",
     L"-BOUNDARY\n0.5,0.5\n\n", (100 - 25 * kPi) / 4},
    {"TouchingCircles", L"CIRCLE\n0,0\n1\nCIRCLE\n2,0\n1\n", L"-HATCH\n0.5,0\n\n", kPi},
    // A half circle through three points on its diameter's line.
    {"ArcOnAChord", L"ARC\n0,0\n5,5\n10,0\nLINE\n0,0\n10,0\n\n", L"-BOUNDARY\n5,1\n\n",
     25 * kPi / 2},
    {"HugeCircles", L"CIRCLE\n0,0\n1e7\nCIRCLE\n1e7,0\n1e7\n", L"-BOUNDARY\n5e6,0\n\n", kHugeLens},
    // Four lines through the square's centre: eight triangles of 12.5.
    {"ManyLinesThroughOnePoint",
     std::wstring(kSquare) +
         L"LINE\n0,0\n10,10\n\nLINE\n10,0\n0,10\n\nLINE\n5,0\n5,10\n\nLINE\n0,5\n10,5\n\n",
     L"-BOUNDARY\n9,3\n\n", 12.5},
    // A small circle inside a big one, touching it at (2, 0): the crescent and the small disc.
    {"InternallyTangentCirclesCrescent", L"CIRCLE\n0,0\n2\nCIRCLE\n1,0\n1\n",
     L"-BOUNDARY\n-1,0\n\n", 3 * kPi},
    {"InternallyTangentCirclesDisc", L"CIRCLE\n0,0\n2\nCIRCLE\n1,0\n1\n", L"-HATCH\n1,0\n\n", kPi},
    // An arc touching a line at its top point, closed by a chord below.
    {"ArcTangentToALine", L"ARC\n-3,4\n0,5\n3,4\nLINE\n-3,4\n3,4\n\nLINE\n-6,5\n6,5\n\n",
     L"-BOUNDARY\n0,4.5\n\n", 25 * (2 * std::atan2(3.0, 4.0)) / 2 - 12},
    // The circle through the square's corners: the square, and a segment beyond a side.
    // The circle through the rectangle's corners: the rectangle, and the segments beyond a long
    // and a short side.
    {"CircleThroughTheCornersInside", L"RECTANG\n-3,-4\n3,4\nCIRCLE\n0,0\n5\n",
     L"-BOUNDARY\n0,0\n\n", 48},
    {"CircleThroughTheCornersBeyondALongSide", L"RECTANG\n-3,-4\n3,4\nCIRCLE\n0,0\n5\n",
     L"-HATCH\n4,0\n\n", 25 * std::atan2(4.0, 3.0) - 12},
    {"CircleThroughTheCornersBeyondAShortSide", L"RECTANG\n-3,-4\n3,4\nCIRCLE\n0,0\n5\n",
     L"-BOUNDARY\n0,4.5\n\n", 25 * std::atan2(3.0, 4.0) - 12},
    // A radius of sqrt(50) rounded to a double passes the corners a hair outside: the host's
    // tolerance closes those gaps, and the segment beyond one side is traced alone.
    {"CircleAHairFromTheCorners", std::wstring(kSquare) + L"CIRCLE\n5,5\n7.0710678118654755\n",
     L"-HATCH\n5,-1\n\n", (50 * kPi - 100) / 4},
    // Collinear lines of different lengths overlapping each other and a side.
    {"OverlappingCollinearLines",
     std::wstring(kSquare) + L"LINE\n-2,0\n4,0\n\nLINE\n3,0\n12,0\n\nLINE\n2,0\n6,0\n\n",
     L"-BOUNDARY\n5,5\n\n", 100},
    {"OutlineOfOverlappingPieces",
     L"LINE\n0,0\n6,0\n\nLINE\n4,0\n10,0\n\nLINE\n10,0\n10,10\n0,10\n0,0\n\n", L"-HATCH\n5,5\n\n",
     100},
    // A line through a notch's vertex, and one along the top side.
    {"LineThroughANotchVertex", L"PLINE\n0,0\n10,0\n10,10\n5,5\n0,10\nC\nLINE\n5,-1\n5,11\n\n",
     L"-BOUNDARY\n2,2\n\n", 37.5},
    {"LineAlongASide", std::wstring(kSquare) + L"LINE\n-5,10\n15,10\n\n", L"-HATCH\n5,5\n\n", 100},
    // Two lines 1e-12 apart halving a square of 0.01: the left half.
    {"NearlyCoincidentLinesSmall",
     L"RECTANG\n0,0\n0.01,0.01\nLINE\n0.005,-0.001\n0.005,0.011\n\n"
     L"LINE\n0.005000000001,-0.001\n0.005000000001,0.011\n\n",
     L"-BOUNDARY\n0.002,0.005\n\n", 5e-5},
    // Near 1e6 two lines from one point part by a double's spacing at the far end.
    {"NearlyCoincidentLinesLarge",
     L"RECTANG\n1000000,1000000\n1000010,1000010\nLINE\n1000005,999999\n1000005,1000011\n\n"
     L"LINE\n1000005,999999\n1000005.0000000001,1000011\n\n",
     L"-BOUNDARY\n1000002,1000005\n\n", 50},
    // Areas about 1e-4 across at 1e7: a square of 2^-13 (exact in doubles there), a circle.
    {"TinySquareFarOut",
     L"RECTANG\n10000000,10000000\n10000000.0001220703125,10000000.0001220703125\n",
     L"-BOUNDARY\n10000000.00005,10000000.00005\n\n", std::ldexp(1.0, -26)},
    {"TinyCircleFarOut", L"CIRCLE\n10000000,10000000\n0.0001\n",
     L"-HATCH\n10000000.00001,10000000\n\n", kPi * 1e-8},
    {"AlmostFullArc",
     L"ARC\n999999,2000\n-1000001,0\n999999,-2000\nLINE\n999999,-2000\n999999,2000\n\n",
     L"-BOUNDARY\n0,0\n\n", kAlmostFullArc},
    // Islands touching the outline at a point: a triangle's vertex, a circle.
    {"IslandTouchingTheOutlineAtAVertex", std::wstring(kSquare) + L"PLINE\n5,0\n7,3\n3,3\nC\n",
     L"-BOUNDARY\n1,5\n\n", 94},
    {"InsideAnIslandTouchingTheOutline", std::wstring(kSquare) + L"PLINE\n5,0\n7,3\n3,3\nC\n",
     L"-HATCH\n5,2\n\n", 6},
    {"CircleIslandTouchingTheOutline", std::wstring(kSquare) + L"CIRCLE\n5,2\n2\n",
     L"-HATCH\n1,5\n\n", 100 - 4 * kPi},
    {"IslandsTouchingEachOther", std::wstring(kSquare) + L"CIRCLE\n3,5\n2\nCIRCLE\n7,5\n2\n",
     L"-BOUNDARY\n5,9\n\n", 100 - 8 * kPi},
    {"CircleCrossingASide", std::wstring(kSquare) + L"CIRCLE\n9,5\n2\n", L"-HATCH\n1,1\n\n",
     100 - kCircleInsideRightSide},
    // Two circles of 0.1 in a 0.4 x 0.2 rectangle touch its long sides and each other: above
    // their meeting point lies 0.1 x 0.1 less two quarter discs. The second centre typed a
    // double's step right of 0.3 leaves a hair between the circles that the host closes.
    {"CirclesTouchingInARectangle",
     L"RECTANG\n0,0\n0.4,0.2\nCIRCLE\n0.1,0.1\n0.1\nCIRCLE\n0.3,0.1\n0.1\n",
     L"-HATCH\n0.2,0.15\n\n", 0.02 - kPi / 200},
    {"CirclesAHairApartInARectangle",
     L"RECTANG\n0,0\n0.4,0.2\nCIRCLE\n0.1,0.1\n0.1\nCIRCLE\n0.30000000000000004,0.1\n0.1\n",
     L"-HATCH\n0.2,0.15\n\n", 0.02 - kPi / 200},
    // Circles of 5 about (0, 0) and (6, 8) touch at (3, 4), away from their leftmost and
    // rightmost points; a line touches both on one side. Between them lies the rectangle of
    // the centres and the touching points, 10 x 5, less two quarter discs.
    {"CirclesTouchingAslantUnderALine", L"CIRCLE\n0,0\n5\nCIRCLE\n6,8\n5\nLINE\n1,-7\n13,9\n\n",
     L"-HATCH\n5.5,1.5\n\n", 50 - 25 * kPi / 2},
    // The second a hair smaller: it misses the first and the line by a hair, which the host
    // closes.
    {"CirclesAHairApartAslantUnderALine",
     L"CIRCLE\n0,0\n5\nCIRCLE\n6,8\n4.999999999999999\nLINE\n1,-7\n13,9\n\n",
     L"-HATCH\n5.5,1.5\n\n", 50 - 25 * kPi / 2},
    // An outline whose last line stops a hair above its first point, outside everything else.
    {"OutlineOpenByAHair", L"LINE\n0,0\n10,0\n10,10\n0,10\n0,0.000000001\n\n", L"-HATCH\n5,5\n\n",
     100},
    // Four unit circles through the origin, centred on the axes: where the ones about (1, 0)
    // and (0, 1) overlap lies a lens of pi / 2 - 1, all four meeting at one of its corners.
    {"CirclesThroughOnePoint",
     L"CIRCLE\n1,0\n1\nCIRCLE\n-1,0\n1\nCIRCLE\n0,1\n1\nCIRCLE\n0,-1\n1\n",
     L"-BOUNDARY\n0.5,0.5\n\n", kPi / 2 - 1},
    // Curves the arrangement does not hold: the general path traces them.
    {"Ellipse", L"ELLIPSE\nC\n0,0\n4,0\n2\n", L"-BOUNDARY\n0,0\n\n", 8 * kPi},
    {"SplineSide", L"LINE\n0,10\n0,0\n10,0\n10,10\n\nSPLINE\n10,10\n5,10\n0,10\n\n",
     L"-BOUNDARY\n5,5\n\n", 100},
    // On a curve, and in an outline a gap opens.
    {"PointOnACurve", kSquare, L"-BOUNDARY\n0,5\n\n", -1},
    {"OpenOutline", L"LINE\n0,0\n10,0\n10,10\n0,10\n\n", L"-HATCH\n5,5\n\n", -1},
};

class ArrangementTrace : public ::testing::TestWithParam<Drawing> {};

TEST_P(ArrangementTrace, BothPathsMakeTheHandWorkedArea) {
    const Drawing& row = GetParam();
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact arrangement" : "general path");
        TraceDrawing d;
        cadhost::DrawingArrangement::of(d.db()).setExact(exact);
        ASSERT_TRUE(d.run(row.draw)) << d.transcript();
        const AcDbObjectId before = lastEntity();
        ASSERT_TRUE(d.run(row.trace)) << d.transcript();
        const AcDbObjectId made = lastEntity();
        if (row.area < 0) {
            EXPECT_EQ(made, before);
            EXPECT_TRUE(d.said(L"Valid hatch boundary not found.")) << d.transcript();
            continue;
        }
        ASSERT_NE(made, before) << d.transcript();
        const tracetest::Traced traced = measure(made);
        ASSERT_TRUE(traced.ok);
        // Exact curves: the area comes out to the rounding of its integration.
        EXPECT_NEAR(traced.area, row.area, 1e-9 * row.area) << d.transcript();
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, ArrangementTrace, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<Drawing>& info) {
                             return std::string(info.param.name);
                         });

// Edits between traces, each step an edit and the area -HATCH then makes at the point.
struct Step {
    std::wstring edit;
    double area;  // negative: nothing is made
};
struct Sequence {
    const char* name;
    std::wstring draw;
    AcGePoint2d point;
    std::vector<Step> steps;
};

// Each trace is a command of its own, so undoing an edit undoes the trace after it first.
const Sequence kSequences[] = {
    {"MoveEraseUndoRedoOops",
     std::wstring(kSquare) + L"LINE\n5,-1\n5,11\n\n",
     {1, 1},
     {{L"", 50},
      {L"MOVE\nL\n\n0,0\n2,0\n", 70},
      {L"U\nU\n", 50},
      {L"ERASE\nL\n\n", 100},
      {L"U\nU\nREDO\n", 100},
      {L"U\nU\n", 50},
      {L"ERASE\nL\n\nOOPS\n", 50},
      {L"MOVE\nL\n\n0,0\n-10,0\n", 100}}},
    {"CircleMovedOutAndAcrossASide",
     std::wstring(kSquare) + L"CIRCLE\n5,5\n2\n",
     {1, 1},
     {{L"", 100 - 4 * kPi},
      {L"MOVE\nL\n\n0,0\n10,0\n", 100},
      {L"MOVE\nL\n\n0,0\n-6,0\n", 100 - kCircleInsideRightSide},
      {L"U\nU\n", 100},
      {L"U\nU\nU\n", 100 - 4 * kPi},
      {L"ERASE\nALL\n\n", -1}}},
};

class ArrangementTraceSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(ArrangementTraceSequence, EachStepTracesTheHandWorkedAreaOnBothPaths) {
    const Sequence& row = GetParam();
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact arrangement" : "general path");
        TraceDrawing d;
        cadhost::DrawingArrangement::of(d.db()).setExact(exact);
        ASSERT_TRUE(d.run(row.draw)) << d.transcript();
        for (size_t i = 0; i < row.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            ASSERT_TRUE(d.run(row.steps[i].edit)) << d.transcript();
            const double area = hatchAreas(d, {row.point}).front();
            EXPECT_NEAR(area, row.steps[i].area, 1e-9 * std::fabs(row.steps[i].area))
                << d.transcript();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, ArrangementTraceSequence, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             return std::string(info.param.name);
                         });

TEST(ArrangementTraceRepeats, BoundaryAlongTheCurvesBoundsAloneOnceTheyGo) {
    // The left half of a 10 x 4 rectangle halved by a line, traced, then hatched: the hatch
    // traces with the boundary lying along the curves. With those curves erased, the boundary
    // bounds the area alone.
    TraceDrawing d;
    const AcDbObjectId outline = d.addRectangle(0, 0, 10, 4);
    const AcDbObjectId line = d.addLine(5, -1, 5, 5);
    for (const wchar_t* trace : {L"-BOUNDARY\n1,1\n\n", L"-HATCH\n1,1\n\n"}) {
        ASSERT_TRUE(d.run(trace)) << d.transcript();
        EXPECT_NEAR(measure(lastEntity()).area, 20, 1e-9);
    }
    for (const AcDbObjectId& id : {outline, line}) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(entity->erase(), Acad::eOk);
        entity->close();
    }
    const AcDbObjectId before = lastEntity();
    ASSERT_TRUE(d.run(L"-HATCH\n1,1\n\n")) << d.transcript();
    ASSERT_NE(lastEntity(), before) << d.transcript();
    EXPECT_NEAR(measure(lastEntity()).area, 20, 1e-9);
}

// The drawing's edits, each a script: lines across the square, circles, erasing the last
// entity, undoing the last edit.
std::vector<std::wstring> randomEdits(unsigned seed, int count) {
    std::mt19937 random(seed);
    auto coordinate = [&] {
        return std::to_wstring(std::uniform_int_distribution<int>(0, 12)(random));
    };
    std::vector<std::wstring> edits;
    for (int i = 0; i < count; ++i) {
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
            case 1:
                edits.push_back(L"LINE\n" + coordinate() + L",-1\n" + coordinate() + L",13\n\n");
                break;
            case 2:
                edits.push_back(L"LINE\n-1," + coordinate() + L"\n13," + coordinate() + L"\n\n");
                break;
            case 3:
                edits.push_back(L"CIRCLE\n" + coordinate() + L"," + coordinate() + L"\n" +
                                std::to_wstring(std::uniform_int_distribution<int>(1, 4)(random)) +
                                L"\n");
                break;
            case 4: edits.push_back(L"ERASE\nL\n\n"); break;
            default: edits.push_back(L"U\n"); break;
        }
    }
    return edits;
}

// The areas around the points in an arrangement built afresh from the drawing as it stands.
std::vector<double> freshAreas(AcDbDatabase& db, const std::vector<AcGePoint2d>& points) {
    cadhost::DrawingArrangement fresh(db);
    EXPECT_TRUE(fresh.update(cadhost::visibleModelSpaceEntities(db)));
    std::vector<double> areas;
    for (const AcGePoint2d& p : points) {
        cadhost::PlanarArrangement::Face face;
        cadhost::PlanarArrangement::Location location = fresh.arrangement().locate(p.x, p.y, face);
        if (location == cadhost::PlanarArrangement::Location::NeedsLine) {
            fresh.putInHeldLine();
            location = fresh.arrangement().locate(p.x, p.y, face);
        }
        if (location != cadhost::PlanarArrangement::Location::Face) {
            areas.push_back(-1);
            continue;
        }
        areas.push_back(cadhost::surfaceProps(cadhost::faceOfLoops(face.outer, face.holes)).Mass());
    }
    return areas;
}

TEST(ArrangementTraceEdits, KeptArrangementTracesWhatAFreshOneTraces) {
    const std::vector<AcGePoint2d> probes = {{1.5, 1.5}, {6.5, 6.5}, {10.5, 3.5}, {3.5, 10.5}};
    const std::vector<std::wstring> edits = randomEdits(12, 60);
    TraceDrawing d;
    ASSERT_TRUE(d.run(L"RECTANG\n0,0\n12,12\n"));
    cadhost::DrawingArrangement& kept = cadhost::DrawingArrangement::of(d.db());
    for (size_t step = 0; step < edits.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_TRUE(d.run(edits[step])) << d.transcript();
        const std::vector<double> areas = hatchAreas(d, probes);
        const std::vector<double> fresh = freshAreas(d.db(), probes);
        kept.setExact(false);
        const std::vector<double> general = hatchAreas(d, probes);
        kept.setExact(true);
        for (size_t i = 0; i < probes.size(); ++i) {
            // The hatch's area and the face's are integrated apart: rounding differs.
            EXPECT_NEAR(areas[i], fresh[i], 1e-12 * std::fabs(fresh[i])) << "probe " << i;
            EXPECT_NEAR(areas[i], general[i], 1e-9 * std::fabs(general[i])) << "probe " << i;
        }
    }
}

struct CornerRow {
    const char* name;
    std::wstring draw;               // the script that draws it
    std::vector<AcGePoint2d> faces;  // a point in each face whose corners are asked about
    bool hair;                       // whether some curve passes a hair from a corner
};

std::vector<AcGePoint2d> betweenLines(int count) {
    std::vector<AcGePoint2d> points;
    for (int k = 0; k <= count; ++k) points.push_back({-1 + (k + 0.5) * 2.0 / (count + 1), 0.0});
    return points;
}

// A circle crossed by lines at x = -0.9, -0.8, ..., 0.9: the crossings have irrational
// coordinates, which the corners of the faces round to the last digit.
std::wstring circleCrossedByLines() {
    std::wstring script = L"CIRCLE\n0,0\n1\n";
    for (int k = -9; k <= 9; ++k) {
        const std::wstring x = std::to_wstring(k / 10.0);
        script += L"LINE\n" + x + L",-2\n" + x + L",2\n\n";
    }
    return script;
}

class ArrangementCorners : public ::testing::TestWithParam<CornerRow> {};

// The check that hands a face to the general path when a curve passes a hair (1e-9 of the
// set's size) from one of its corners: the curves that meet at the corner never count.
TEST_P(ArrangementCorners, OnlyACurveThatMissesACornerByAHairCounts) {
    const CornerRow& row = GetParam();
    TraceDrawing d;
    ASSERT_TRUE(d.run(row.draw)) << d.transcript();
    cadhost::DrawingArrangement fresh(d.db());
    ASSERT_TRUE(fresh.update(cadhost::visibleModelSpaceEntities(d.db())));
    const cadhost::PlanarArrangement& arrangement = fresh.arrangement();
    const double hair = 1e-9 * arrangement.extent();
    bool missed = false;
    for (const AcGePoint2d& p : row.faces) {
        cadhost::PlanarArrangement::Face face;
        ASSERT_EQ(arrangement.locate(p.x, p.y, face), cadhost::PlanarArrangement::Location::Face)
            << p.x << "," << p.y;
        std::vector<cadhost::PlaneLoop> loops = face.holes;
        loops.push_back(face.outer);
        for (const cadhost::PlaneLoop& loop : loops)
            for (const cadhost::PlaneCurve& curve : loop)
                if (curve.kind != cadhost::PlaneCurve::Kind::Circle) {
                    // The corner as given, and a rounding off (a step of the larger
                    // coordinate), as a corner rounded once more can come out.
                    const cadhost::PlanePoint& c = curve.start;
                    const double step = std::numeric_limits<double>::epsilon() *
                                        std::max(std::fabs(c.x), std::fabs(c.y));
                    const cadhost::PlanePoint off{c.x + step, c.y};
                    const bool atCorner = arrangement.passesNear(curve.start, hair);
                    EXPECT_EQ(arrangement.passesNear(off, hair), atCorner)
                        << curve.start.x << "," << curve.start.y;
                    missed = missed || atCorner;
                }
    }
    EXPECT_EQ(missed, row.hair);
}

const CornerRow kCornerRows[] = {
    {"PolygonsOwnVerticesNeverCount",
     L"PLINE\n0,0\n10,0\n10,5\n60,5.4\n10,5.8\n10,10\n0,10\nC\n",
     {{5, 5}, {20, 5.4}},
     false},
    {"CrossingsOfALineAndACircleNeverCount", circleCrossedByLines(), betweenLines(19), false},
    {"LineThroughAVertexIsNoGap",
     L"PLINE\n0,0\n10,0\n5,10\nC\nLINE\n5,-1\n5,11\n\n",
     {{4, 1}, {6, 1}},
     false},
    // The line passes 1e-11 right of the apex (5,10), a little aslant (a vertical line is
    // held beside the arrangement and taken to pass through such a vertex): the faces beside
    // it have a corner where the line crosses the triangle's right side, a hair from the apex.
    {"LineAHairFromAVertexCounts",
     L"PLINE\n0,0\n10,0\n5,10\nC\nLINE\n4.99890000001,-1\n5.00010000001,11\n\n",
     {{4, 1}, {6, 1}},
     true},
    // 1e-14 right of the apex: within a few roundings of it, and still a gap.
    {"LineARoundingFromAVertexCounts",
     L"PLINE\n0,0\n10,0\n5,10\nC\nLINE\n4.99890000000001,-1\n5.00010000000001,11\n\n",
     {{4, 1}, {6, 1}},
     true},
};

INSTANTIATE_TEST_SUITE_P(Drawings, ArrangementCorners, ::testing::ValuesIn(kCornerRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
