// Lengths and areas that AREA and LIST report for curves, to 1e-9 of the exact values: ellipses
// and elliptical arcs against the complete elliptic integral by the arithmetic-geometric mean
// and a composite Simpson rule worked here, circles, arcs and bulged polylines against their
// formulas, and curves whose extrusion is not +Z (read from a DXF file another program wrote)
// measured in their own plane.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "cadhost/commands/CommandDrawing.h"
#include "cadhost/dxf/DxfTestSupport.h"
#include "os/Utf8.h"

namespace {

using commandtest::CommandDrawing;
using commandtest::kPi;

constexpr double kExact = 1e-9;  // relative: what LIST and AREA promise for any curve

// The perimeter of the ellipse with semi-axes a >= b: 4 a E(e) = 2 pi (a^2 - sum 2^(n-1) c_n^2)
// / AGM(a, b), with c_0^2 = a^2 - b^2 and c_(n+1) = (a_n - b_n) / 2 along the mean's steps.
double ellipsePerimeter(double a, double b) {
    const double a0 = a;
    double sum = (a * a - b * b) / 2.0, weight = 1.0;
    while (a - b > 1e-15 * a) {
        const double c = (a - b) / 2.0, mean = (a + b) / 2.0;
        b = std::sqrt(a * b);
        a = mean;
        sum += weight * c * c;
        weight *= 2.0;
    }
    return 2.0 * kPi * (a0 * a0 - sum) / a;
}

// The length of center + a cos t X + b sin t Y for t from t0 to t1, by Simpson's rule on 20000
// steps: the speed is smooth, so the rule's error (h^4 / 180 times the fourth derivative, under
// 1e3 here) is far below 1e-12.
double ellipseArcLength(double a, double b, double t0, double t1) {
    const int n = 20000;
    const double h = (t1 - t0) / n;
    auto speed = [&](double t) { return std::hypot(a * std::sin(t), b * std::cos(t)); };
    double sum = speed(t0) + speed(t1);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * speed(t0 + i * h);
    return sum * h / 3.0;
}

struct MeasureCase {
    const char* name;
    // Makes the drawing and runs AREA on the entity to measure.
    std::function<bool(CommandDrawing&)> measure;
    double area, length;
};

void PrintTo(const MeasureCase& c, std::ostream* os) {
    *os << c.name;
}

// AREA on the entity given by name, as a module calls it.
bool areaOf(AcDbObjectId id) {
    ads_name name;
    return acdbGetAdsName(name, id) == Acad::eOk &&
           acedCommand(RTSTR, L".AREA", RTSTR, L"O", RTENAME, name, 0) == RTNORM;
}

// The fixture drawing's entity of the class (its only one).
bool areaOfFixture(CommandDrawing& d, const wchar_t* cls) {
    const dxftest::ReadResult read =
        dxftest::read(dxftest::fixture("curves_ezdxf_r2010.dxf"), d.db());
    if (!read.ok) return false;
    const std::vector<AcDbObjectId> ids = dxftest::entitiesOfClass(d.db(), cls);
    return ids.size() == 1 && areaOf(ids[0]);
}

class CurveMeasure : public testing::TestWithParam<MeasureCase> {};

TEST_P(CurveMeasure, AreaAndLengthAreExact) {
    const MeasureCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(c.measure(d)) << d.transcript();
    EXPECT_NEAR(d.realVariable(L"AREA"), c.area, kExact * c.area);
    EXPECT_NEAR(d.realVariable(L"PERIMETER"), c.length, kExact * c.length);
}

auto script(const wchar_t* text) {
    return [text](CommandDrawing& d) { return d.run(text); };
}

const MeasureCase kMeasures[] = {
    {"ThinEllipse", script(L"ELLIPSE\nC\n0,0\n10,0\n0.5\nAREA\nO\n10,0\n"), 5 * kPi,
     ellipsePerimeter(10, 0.5)},
    {"Ellipse", script(L"ELLIPSE\nC\n0,0\n10,0\n2\nAREA\nO\n10,0\n"), 20 * kPi,
     ellipsePerimeter(10, 2)},
    // 0 to 270 degrees: three of the four quadrants, which are alike, so 3/4 of the perimeter;
    // the area is 3/4 of the ellipse's and the triangle of the centre, (10,0) and (0,-2)
    // closing it.
    {"EllipticalArcOf270", script(L"ELLIPSE\nA\nC\n0,0\n10,0\n2\n0\n270\nAREA\nO\n-10,0\n"),
     15 * kPi + 10, 0.75 * ellipsePerimeter(10, 2)},
    // Parameters pi/6 to 2pi/3, in no quadrant's step: the area is the segment between the arc
    // and its chord, the circular segment's r^2 / 2 (t - sin t) stretched to a b / 2 (t - sin t).
    {"EllipticalArcAcrossQuadrants",
     [](CommandDrawing& d) {
         return areaOf(d.add(new AcDbEllipse(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis,
                                             AcGeVector3d(10, 0, 0), 0.2, kPi / 6, 2 * kPi / 3)));
     },
     10 * (kPi / 2 - 1), ellipseArcLength(10, 2, kPi / 6, 2 * kPi / 3)},
    {"Circle", script(L"CIRCLE\n1,1\n3\nAREA\nO\n4,1\n"), 9 * kPi, 6 * kPi},
    // A half circle of radius 10 through three points, closed by its diameter.
    {"Arc", script(L"ARC\n10,0\n0,10\n-10,0\nAREA\nO\n0,10\n"), 50 * kPi, 10 * kPi},
    // (0,0) to (10,0) with bulge 1 and back: a half circle of radius 5 on its diameter.
    {"BulgedPolyline", [](CommandDrawing& d) { return areaOfFixture(d, L"AcDbPolyline"); },
     12.5 * kPi, 5 * kPi + 10},
    // Extrusion (1,0,0): a circle of radius 2 in a plane x = 5, seen edge-on from above.
    {"CircleFacingX", [](CommandDrawing& d) { return areaOfFixture(d, L"AcDbCircle"); }, 4 * kPi,
     4 * kPi},
    // Extrusion (1,0,0): radius 2 about (5, 0, 0) from the plane's X axis (world Y) to its Y
    // axis (world Z), a quarter: length pi, and the quarter disc less the triangle of its chord,
    // pi - 2.
    {"QuarterArcFacingX", [](CommandDrawing& d) { return areaOfFixture(d, L"AcDbArc"); }, kPi - 2,
     kPi},
    // Extrusion (1,0,0): semi-axes 4 (along Z) and 2.
    {"EllipseFacingX", [](CommandDrawing& d) { return areaOfFixture(d, L"AcDbEllipse"); }, 8 * kPi,
     ellipsePerimeter(4, 2)},
};

INSTANTIATE_TEST_SUITE_P(Curves, CurveMeasure, testing::ValuesIn(kMeasures),
                         [](const testing::TestParamInfo<MeasureCase>& info) {
                             return std::string(info.param.name);
                         });

// LIST prints the figures to four places: the ellipses of a = 10 with b = 0.5 and b = 2 and the
// 270-degree arc of the second, and the circle that faces X.
TEST(CurveMeasure, ListShowsTheExactFigures) {
    CommandDrawing d;
    ASSERT_TRUE(dxftest::read(dxftest::fixture("curves_ezdxf_r2010.dxf"), d.db()).ok);
    const std::vector<AcDbObjectId> circles = dxftest::entitiesOfClass(d.db(), L"AcDbCircle");
    ASSERT_EQ(circles.size(), 1u);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, circles[0]), Acad::eOk);
    ASSERT_EQ(acedCommand(RTSTR, L"LIST", RTENAME, name, RTSTR, L"", 0), RTNORM);
    EXPECT_TRUE(d.said(L"area 12.5664")) << d.transcript();  // 4 pi
    EXPECT_TRUE(d.said(L"perimeter 12.5664")) << d.transcript();

    ASSERT_TRUE(
        d.run(L"ELLIPSE\nC\n0,0\n10,0\n0.5\nLIST\nL\n\n"
              L"ELLIPSE\nC\n0,30\n10,30\n2\nLIST\nL\n\n"
              L"ELLIPSE\nA\nC\n0,60\n10,60\n2\n0\n270\nLIST\nL\n\n"))
        << d.transcript();
    EXPECT_TRUE(d.said(L"perimeter 40.1943")) << d.transcript();
    EXPECT_TRUE(d.said(L"perimeter 42.0201")) << d.transcript();
    EXPECT_TRUE(d.said(L"length 31.5151")) << d.transcript();
}

// The fixture's third spline runs from (20,0) back to (20,0) but is open as drawn: LIST says
// so, and measures it as the loop it makes.
TEST(CurveMeasure, ListShowsASplineWhoseEndsMeetAsOpen) {
    CommandDrawing d;
    ASSERT_TRUE(dxftest::read(dxftest::fixture("curves_ezdxf_r2010.dxf"), d.db()).ok);
    const std::vector<AcDbObjectId> splines = dxftest::entitiesOfClass(d.db(), L"AcDbSpline");
    ASSERT_EQ(splines.size(), 3u);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, splines[2]), Acad::eOk);
    ASSERT_EQ(acedCommand(RTSTR, L"LIST", RTENAME, name, RTSTR, L"", 0), RTNORM);
    EXPECT_TRUE(d.said(L"Property: Open")) << d.transcript();
    EXPECT_TRUE(d.said(L"Number of fit points: 4")) << d.transcript();
}

// The circle that faces X lies in the plane x = 5 about (5, 0, 0): its extents are that plane's
// square of side 4, a line seen from above, which is what ZOOM and pictures fit.
TEST(CurveMeasure, ExtentsOfACircleFacingXAreInItsPlane) {
    AcDbDatabase db;
    ASSERT_TRUE(dxftest::read(dxftest::fixture("curves_ezdxf_r2010.dxf"), db).ok);
    const std::vector<AcDbObjectId> circles = dxftest::entitiesOfClass(db, L"AcDbCircle");
    ASSERT_EQ(circles.size(), 1u);
    dxftest::Reading<AcDbCircle> circle(circles[0]);
    AcDbExtents extents;
    ASSERT_EQ(circle->getGeomExtents(extents), Acad::eOk);
    EXPECT_NEAR(extents.minPoint().x, 5, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x, 5, 1e-6);
    EXPECT_NEAR(extents.minPoint().y, -2, 1e-6);
    EXPECT_NEAR(extents.maxPoint().y, 2, 1e-6);
    EXPECT_NEAR(extents.minPoint().z, -2, 1e-6);
    EXPECT_NEAR(extents.maxPoint().z, 2, 1e-6);
}

}  // namespace
