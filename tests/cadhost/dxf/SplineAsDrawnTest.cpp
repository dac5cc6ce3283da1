// Fit-point splines as other programs draw them: through their fit points with the end tangents
// given, open even where the ends meet, and with their fit data, degree and knot spacing through
// a save and a reopen; and as the SPLINE command draws them. The fixture was written by ezdxf 0.18
// (add_spline with fit points and start and end tangents, no control points), as a user's other
// program would write it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>

#include "cadhost/commands/CommandDrawing.h"
#include "cadhost/dxf/DxfTestSupport.h"
#include "dxf/DrawingFile.h"
#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"
#include "os/Utf8.h"

namespace dxftest {
namespace {

constexpr double kOnCurve = 1e-9;  // an interpolation passes through its points to rounding

struct Frame {
    AcGePoint3d point;
    AcGeVector3d direction;  // unit
};

// The spline's point and direction of travel at the fraction at of its parameter range.
Frame splineAt(AcDbObjectId id, double at) {
    Reading<AcDbSpline> spline(id);
    const std::vector<TopoDS_Edge> edges = cadhost::entityEdges(*spline, 0.0);
    EXPECT_EQ(edges.size(), 1u);
    if (edges.size() != 1) return {};
    const BRepAdaptor_Curve curve(edges[0]);
    const double t = curve.FirstParameter() + at * (curve.LastParameter() - curve.FirstParameter());
    gp_Pnt p;
    gp_Vec d;
    curve.D1(t, p, d);
    d.Normalize();
    return {AcGePoint3d(p.X(), p.Y(), p.Z()), AcGeVector3d(d.X(), d.Y(), d.Z())};
}

// How far the point lies from the spline's curve.
double distanceToSpline(AcDbObjectId id, const AcGePoint3d& point) {
    Reading<AcDbSpline> spline(id);
    const std::vector<TopoDS_Edge> edges = cadhost::entityEdges(*spline, 0.0);
    if (edges.size() != 1) return HUGE_VAL;
    double first = 0.0, last = 0.0;
    GeomAPI_ProjectPointOnCurve projection(gp_Pnt(point.x, point.y, point.z),
                                           cadhost::edgeCurve3d(edges[0], first, last));
    return projection.NbPoints() > 0 ? projection.LowerDistance() : HUGE_VAL;
}

void expectNear(const AcGePoint3d& p, const AcGePoint3d& q, double tolerance) {
    EXPECT_NEAR(p.distanceTo(q), 0.0, tolerance)
        << "(" << p.x << ", " << p.y << ", " << p.z << ") against (" << q.x << ", " << q.y << ", "
        << q.z << ")";
}

void expectNear(const AcGeVector3d& u, const AcGeVector3d& v, double tolerance) {
    EXPECT_NEAR((u - v).length(), 0.0, tolerance)
        << "(" << u.x << ", " << u.y << ", " << u.z << ") against (" << v.x << ", " << v.y << ", "
        << v.z << ")";
}

// What getFitData answers for the spline.
struct FitData {
    Acad::ErrorStatus status = Acad::eNotApplicable;
    AcGePoint3dArray points;
    int degree = 0;
    double tolerance = -1.0;
    Adesk::Boolean tangents = false;
    AcGeVector3d start, end;
    AcGe::KnotParameterization knotParam = AcGe::kNotDefinedKnotParam;
};

FitData fitDataOf(AcDbObjectId id) {
    Reading<AcDbSpline> spline(id);
    FitData f;
    f.status = spline->getFitData(f.points, f.degree, f.tolerance, f.tangents, f.start, f.end,
                                  f.knotParam);
    return f;
}

class FixtureSplines : public ::testing::Test {
protected:
    void SetUp() override {
        result = read(fixture("curves_ezdxf_r2010.dxf"), db);
        splines = entitiesOfClass(db, L"AcDbSpline");
    }
    AcDbDatabase db;
    ReadResult result;
    std::vector<AcDbObjectId> splines;
};

struct TangentCase {
    const char* name;
    int index;  // in the fixture's order
    AcGePoint3d start, end;
    AcGeVector3d startDirection, endDirection;  // the file's tangents, made unit
    std::vector<AcGePoint3d> through;           // the inner fit points
};

void PrintTo(const TangentCase& c, std::ostream* os) {
    *os << c.name;
}

class TangentSpline : public FixtureSplines, public ::testing::WithParamInterface<TangentCase> {};

TEST_P(TangentSpline, RunsThroughItsFitPointsAlongTheGivenTangents) {
    const TangentCase& c = GetParam();
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    ASSERT_EQ(splines.size(), 3u);
    const AcDbObjectId id = splines[c.index];
    const Frame start = splineAt(id, 0.0), end = splineAt(id, 1.0);
    expectNear(start.point, c.start, kOnCurve);
    expectNear(end.point, c.end, kOnCurve);
    expectNear(start.direction, c.startDirection, kOnCurve);
    expectNear(end.direction, c.endDirection, kOnCurve);
    for (const AcGePoint3d& p : c.through) EXPECT_LT(distanceToSpline(id, p), kOnCurve);
    const FitData f = fitDataOf(id);
    ASSERT_EQ(f.status, Acad::eOk);
    EXPECT_EQ(f.degree, 3);
    EXPECT_TRUE(f.tangents);
    expectNear(f.start, c.startDirection, 1e-12);
    expectNear(f.end, c.endDirection, 1e-12);
    EXPECT_EQ(f.knotParam, AcGe::kChord);  // what a file without knots means
}

const double kHalf = std::sqrt(0.5);

const TangentCase kTangentCases[] = {
    {"TwoPointsUpAndDown", 0, {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {0, -1, 0}, {}},
    {"FourPoints", 1, {0, 0, 0}, {12, 6, 0}, {kHalf, kHalf, 0}, {0, 1, 0}, {{4, 3, 0}, {9, 1, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Fixture, TangentSpline, ::testing::ValuesIn(kTangentCases),
                         [](const ::testing::TestParamInfo<TangentCase>& info) {
                             return std::string(info.param.name);
                         });

// Two fit points and unit tangents over a chord of 10 make the cubic Hermite curve
// P(s) = h00 P0 + h10 10 T0 + h01 P1 + h11 10 T1; halfway (h00 = h01 = 1/2, h10 = 1/8,
// h11 = -1/8) that is (5, 0) + 10 ((0, 1) - (0, -1)) / 8 = (5, 2.5): the tangents are taken at
// the chord's length, as the other program draws them.
TEST_F(FixtureSplines, TangentsAreScaledToTheChordLength) {
    ASSERT_EQ(splines.size(), 3u);
    expectNear(splineAt(splines[0], 0.5).point, AcGePoint3d(5, 2.5, 0), kOnCurve);
}

// Fit points (20,0) (30,0) (30,10) (20,0) with the spline open: the curve starts and ends at
// (20,0) but meets itself there at a corner, not smoothly, and is written back open.
TEST_F(FixtureSplines, EndsThatMeetStayOpen) {
    ASSERT_EQ(splines.size(), 3u);
    const AcDbObjectId id = splines[2];
    {
        Reading<AcDbSpline> spline(id);
        EXPECT_FALSE(spline->isPeriodic());
        EXPECT_EQ(spline->numFitPoints(), 4);
    }
    const Frame start = splineAt(id, 0.0), end = splineAt(id, 1.0);
    expectNear(start.point, AcGePoint3d(20, 0, 0), kOnCurve);
    expectNear(end.point, AcGePoint3d(20, 0, 0), kOnCurve);
    EXPECT_LT(start.direction.dotProduct(end.direction), 0.9);  // a corner, not one direction
    for (const AcGePoint3d& p : {AcGePoint3d(30, 0, 0), AcGePoint3d(30, 10, 0)})
        EXPECT_LT(distanceToSpline(id, p), kOnCurve);

    ScratchFolder folder("open-spline");
    ASSERT_TRUE(cadhost::writeDrawing(folder.path("open.dxf"), db, result.error));
    AcDbDatabase again;
    ASSERT_TRUE(read(folder.path("open.dxf"), again).ok);
    const std::vector<AcDbObjectId> back = entitiesOfClass(again, L"AcDbSpline");
    ASSERT_EQ(back.size(), 3u);
    Reading<AcDbSpline> spline(back[2]);
    EXPECT_FALSE(spline->isPeriodic());
    int degree = 0;
    bool rational = false, closed = true, periodic = true;
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
    double pointTol = 0.0, knotTol = 0.0;
    ASSERT_EQ(spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights,
                                   pointTol, knotTol),
              Acad::eOk);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(periodic);
}

// A spline made through the programming interface with each knot spacing, open and closed,
// saved and opened again: the same fit points, tangents, degree, spacing and closure, and the
// same curve.
struct SpacingCase {
    const char* name;
    AcGe::KnotParameterization knotParam;
    bool closed;
};

void PrintTo(const SpacingCase& c, std::ostream* os) {
    *os << c.name;
}

class KnotSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(KnotSpacing, SurvivesASaveAndAReopen) {
    const SpacingCase& c = GetParam();
    AcGePoint3dArray fit;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 4, 0), AcGePoint3d(9, 5, 0), AcGePoint3d(10, 0, 0)})
        fit.append(p);
    // A closed curve has one tangent, at its first point.
    const AcGeVector3d startTangent(0, 1, 0),
        endTangent = c.closed ? AcGeVector3d() : AcGeVector3d(1, -1, 0);
    auto* made = new AcDbSpline();
    ASSERT_EQ(made->setFitData(fit, 3, 0.0, startTangent, endTangent, c.knotParam, c.closed),
              Acad::eOk);
    AcDbDatabase db;
    const AcDbObjectId madeId = append(db, made);
    ScratchFolder folder("knot-spacing");
    std::wstring error;
    ASSERT_TRUE(cadhost::writeDrawing(folder.path("spline.dxf"), db, error))
        << cadhost::toUtf8(error);
    AcDbDatabase again;
    const ReadResult result = read(folder.path("spline.dxf"), again);
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    const std::vector<AcDbObjectId> back = entitiesOfClass(again, L"AcDbSpline");
    ASSERT_EQ(back.size(), 1u);
    const FitData f = fitDataOf(back[0]);
    ASSERT_EQ(f.status, Acad::eOk);
    EXPECT_EQ(f.degree, 3);
    EXPECT_EQ(f.knotParam, c.knotParam);
    EXPECT_TRUE(f.tangents);
    expectNear(f.start, startTangent.normal(), 1e-12);
    expectNear(f.end, endTangent.normal(), 1e-12);
    ASSERT_EQ(f.points.length(), fit.length());
    for (int i = 0; i < fit.length(); ++i) expectNear(f.points[i], fit[i], 1e-12);
    EXPECT_EQ(Reading<AcDbSpline>(back[0])->isClosed(), c.closed);
    for (double at : {0.0, 0.3, 0.5, 0.8, 1.0})
        expectNear(splineAt(back[0], at).point, splineAt(madeId, at).point, 1e-9);
    const Frame start = splineAt(back[0], 0.0);
    expectNear(start.point, fit[0], kOnCurve);
    expectNear(start.direction, startTangent, kOnCurve);
}

const SpacingCase kSpacings[] = {
    {"Chord", AcGe::kChord, false},
    {"SquareRoot", AcGe::kSqrtChord, false},
    {"Uniform", AcGe::kUniform, false},
    {"ClosedChord", AcGe::kChord, true},
    {"ClosedSquareRoot", AcGe::kSqrtChord, true},
};

INSTANTIATE_TEST_SUITE_P(Spacings, KnotSpacing, ::testing::ValuesIn(kSpacings),
                         [](const ::testing::TestParamInfo<SpacingCase>& info) {
                             return std::string(info.param.name);
                         });

// The three spacings put the same fit points at different parameters, so their curves differ.
TEST(KnotSpacing, ShapesTheCurve) {
    AcGePoint3dArray fit;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 4, 0), AcGePoint3d(9, 5, 0), AcGePoint3d(10, 0, 0)})
        fit.append(p);
    AcDbDatabase db;
    std::vector<AcGePoint3d> middles;
    for (AcGe::KnotParameterization k : {AcGe::kChord, AcGe::kSqrtChord, AcGe::kUniform}) {
        const AcDbObjectId id =
            append(db, new AcDbSpline(fit, AcGeVector3d(), AcGeVector3d(), k, 3, 0.0));
        middles.push_back(splineAt(id, 0.5).point);
    }
    EXPECT_GT(middles[0].distanceTo(middles[1]), 0.01);
    EXPECT_GT(middles[1].distanceTo(middles[2]), 0.01);
}

struct CommandCase {
    const char* name;
    const wchar_t* script;
    bool closed;
    int controlPoints;
    AcGePoint3d start, end;
    AcGeVector3d startDirection, endDirection;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class SplineCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SplineCommand, DrawsTheCubicWithItsEndTangents) {
    const CommandCase& c = GetParam();
    commandtest::CommandDrawing d;
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    const std::vector<AcDbObjectId> ids = d.entities();
    ASSERT_EQ(ids.size(), 1u);
    {
        Reading<AcDbSpline> spline(ids[0]);
        EXPECT_EQ(spline->degree(), 3);
        EXPECT_EQ(spline->numControlPoints(), c.controlPoints);
        EXPECT_EQ(spline->isPeriodic(), c.closed);
    }
    const Frame start = splineAt(ids[0], 0.0), end = splineAt(ids[0], 1.0);
    expectNear(start.point, c.start, kOnCurve);
    expectNear(end.point, c.end, kOnCurve);
    expectNear(start.direction, c.startDirection.normal(), kOnCurve);
    expectNear(end.direction, c.endDirection.normal(), kOnCurve);
}

const CommandCase kCommandCases[] = {
    // The tangents point from the first fit point to (0,5) and from the last to (10,-5).
    {"TangentsGiven",
     L"SPLINE\n0,0\n10,0\n\n0,5\n10,-5\n",
     false,
     4,
     {0, 0, 0},
     {10, 0, 0},
     {0, 1, 0},
     {0, -1, 0}},
    // Enter at both tangent prompts: each end's direction by Akima's rule. For (0,0) (5,5)
    // (10,0) the chords are q1 = (5,5), q2 = (5,-5), continued as q0 = 2 q1 - q2 = (5,15) and
    // q-1 = 2 q0 - q1 = (5,25); |q-1 x q0| = |q1 x q2| = 50 weigh a half each, so the start
    // runs along (q0 + q1) / 2 = (5,10), and the end, by symmetry, along (5,-10).
    {"TangentsEstimated",
     L"SPLINE\n0,0\n5,5\n10,0\n\n\n\n",
     false,
     5,
     {0, 0, 0},
     {10, 0, 0},
     {1, 2, 0},
     {1, -2, 0}},
    // Close, then the one tangent at (10,0) toward (10,5): the curve leaves and returns there
    // in that direction.
    {"ClosedWithATangent",
     L"SPLINE\n10,0\n0,10\n-10,0\n0,-10\nC\n10,5\n",
     true,
     7,
     {10, 0, 0},
     {10, 0, 0},
     {0, 1, 0},
     {0, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Commands, SplineCommand, ::testing::ValuesIn(kCommandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace dxftest
