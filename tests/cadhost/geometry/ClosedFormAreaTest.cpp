// Areas, lengths and area properties of polylines with bulges, circles, arcs and regions of
// lines and arcs: the closed forms against values worked out by hand and the kernel's integrals.
#include <gtest/gtest.h>

#include <functional>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <gp_Mat.hxx>

#include "cadhost/geometry/GeometryShapes.h"
#include "geometry/OccConvert.h"
#include "geometry/ShapeTools.h"

namespace geomtest {
namespace {

using Make = std::function<std::unique_ptr<AcDbEntity>()>;

template <class T>
std::unique_ptr<AcDbEntity> own(std::unique_ptr<T> e) {
    return std::unique_ptr<AcDbEntity>(e.release());
}

std::unique_ptr<AcDbEntity> circle(double cx, double cy, double r) {
    return std::unique_ptr<AcDbEntity>(
        new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r));
}

// The square of side 2s with its bottom side an arc of sweep pi / 2 bulging outward (radius
// s sqrt 2), moved by (dx, dy): 4 s^2 and the segment s^2 (pi / 2 - 1), so (3 + pi / 2) s^2.
std::unique_ptr<AcDbPolyline> bulgedSquare(double dx, double dy, double s = 1) {
    return polygon({{dx, dy}, {dx + 2 * s, dy}, {dx + 2 * s, dy + 2 * s}, {dx, dy + 2 * s}},
                   {std::tan(kPi / 8), 0, 0, 0});
}

// theta - sin(theta) by its series, for small theta.
double segmentSeries(double t) {
    return t * t * t / 6 - std::pow(t, 5) / 120 + std::pow(t, 7) / 5040 - std::pow(t, 9) / 362880;
}

struct AreaCase {
    const char* name;
    Make make;
    double area, length;  // by hand (a region's length is its perimeter)
};

std::ostream& operator<<(std::ostream& o, const AreaCase& c) {
    return o << c.name;
}

Make outline(std::vector<AcGePoint2d> points, std::vector<double> bulges = {}) {
    return [=] { return own(polygon(points, bulges)); };
}

Make arc(double cx, double cy, double r, double start, double end) {
    return [=] {
        return std::unique_ptr<AcDbEntity>(new AcDbArc(AcGePoint3d(cx, cy, 0), r, start, end));
    };
}

const double kBulgedSquareArc = std::sqrt(2.0) * kPi / 2;
// A bulge of 1e-4 on a chord of 4: sweep 4 atan(1e-4), under the thousandth of a radian below
// which intersections leave an arc to Open CASCADE; radius 4 (1 + 1e-8) / 4e-4.
const double kFlatSweep = 4 * std::atan(1e-4);
const double kFlatRadius = 4 * (1 + 1e-8) / 4e-4;
const double kFlatSegment = kFlatRadius * kFlatRadius * segmentSeries(kFlatSweep) / 2;
const double kFlatArc = kFlatRadius * kFlatSweep;

const AreaCase kCases[] = {
    {"rectangle", outline({{0, 0}, {4, 0}, {4, 2}, {0, 2}}), 8, 12},
    {"rectangle_clockwise", outline({{0, 2}, {4, 2}, {4, 0}, {0, 0}}), 8, 12},
    {"rectangle_far", outline({{1e8, 1e8}, {1e8 + 4, 1e8}, {1e8 + 4, 1e8 + 2}, {1e8, 1e8 + 2}}), 8,
     12},
    // (-1, 0) to (1, 0) with bulge 1, closed by the chord: half the unit disc.
    {"half_disc", outline({{-1, 0}, {1, 0}}, {1, 0}), kPi / 2, kPi + 2},
    {"bulged_square", [] { return own(bulgedSquare(0, 0)); }, 3 + kPi / 2, 6 + kBulgedSquareArc},
    {"bulged_square_far", [] { return own(bulgedSquare(-3e7, 5e7)); }, 3 + kPi / 2,
     6 + kBulgedSquareArc},
    {"circle", [] { return circle(1, 1, 2); }, 4 * kPi, 4 * kPi},
    {"circle_tiny", [] { return circle(5, 5, 1e-6); }, kPi * 1e-12, 2 * kPi * 1e-6},
    {"circle_huge", [] { return circle(0, 0, 1e6); }, kPi * 1e12, 2 * kPi * 1e6},
    // An arc is closed by its chord: the circular segment r^2 (theta - sin theta) / 2.
    {"quarter_arc", arc(3, 4, 2, 0, kPi / 2), kPi - 2, kPi},
    {"arc_of_huge_angles", arc(0, 0, 2, 1e10, 1e10 + 2), 2 * (2 - std::sin(2.0)), 4},
    {"flat_arc", arc(0, 0, 1, 0.3, 0.31), segmentSeries(0.01) / 2, 0.01},
    // The bottom side bulges out (to the right of travel) by that flat arc: its segment adds.
    {"polyline_flat_bulge", outline({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {1e-4, 0, 0, 0}),
     8 + kFlatSegment, 8 + kFlatArc},
    {"polyline_flat_bulge_far",
     outline({{1e7, -1e7}, {1e7 + 4, -1e7}, {1e7 + 4, -1e7 + 2}, {1e7, -1e7 + 2}}, {1e-4, 0, 0, 0}),
     8 + kFlatSegment, 8 + kFlatArc},
    {"square_region_with_hole",
     [] { return own(withHole(rectangleRegion(0, 0, 10, 10), rectangleRegion(1, 1, 3, 3))); }, 96,
     48},
    {"ring_region", [] { return own(withHole(circleRegion(0, 0, 2), circleRegion(0, 0, 1))); },
     3 * kPi, 6 * kPi},
    {"ring_region_far",
     [] { return own(withHole(circleRegion(4e6, -4e6, 2), circleRegion(4e6, -4e6, 1))); }, 3 * kPi,
     6 * kPi},
    {"bulged_square_region", [] { return own(regionOf({bulgedSquare(0, 0).get()})); }, 3 + kPi / 2,
     6 + kBulgedSquareArc},
    {"tiny_bulged_square_region", [] { return own(regionOf({bulgedSquare(0, 0, 1e-5).get()})); },
     (3 + kPi / 2) * 1e-10, (6 + kBulgedSquareArc) * 1e-5},
};

class ClosedFormArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ClosedFormArea, MatchesHandValue) {
    const AreaCase& c = GetParam();
    auto entity = c.make();
    ASSERT_NE(entity, nullptr);
    double area = 0, length = 0;
    if (const AcDbRegion* r = AcDbRegion::cast(entity.get())) {
        ASSERT_EQ(r->getArea(area), Acad::eOk);
        ASSERT_EQ(r->getPerimeter(length), Acad::eOk);
    } else {
        ASSERT_EQ(AcDbCurve::cast(entity.get())->getArea(area), Acad::eOk);
        ASSERT_EQ(AcDbCurve::cast(entity.get())->getLength(length), Acad::eOk);
    }
    // Closed forms about a point of the curve: rounding only, far from the origin too.
    EXPECT_NEAR(area, c.area, 1e-12 * c.area);
    EXPECT_NEAR(length, c.length, 1e-12 * c.length);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedFormArea, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The region of a polyline with bulges both ways: its area, the polyline's and the area
// properties' agree with the kernel's integral of the same face. (Further out the region's arcs,
// which the kernel fits through three points, stray from the bulges' by the coordinates'
// rounding, some 1e-11 of the size at 1e5 units.)
TEST(ClosedFormAreaAgainstKernel, BulgedOutlineRegionPolylineAndAreaProps) {
    std::vector<AcGePoint2d> pts;
    std::vector<double> bulges;
    for (int i = 0; i < 12; ++i) {
        pts.push_back({300 + 7 * std::cos(kPi * i / 6), -200 + 5 * std::sin(kPi * i / 6)});
        bulges.push_back(i % 3 == 0 ? -0.4 : 0.25);
    }
    auto outline = polygon(pts, bulges);
    auto region = regionOf({outline.get()});
    ASSERT_NE(region, nullptr);
    const double kernel = cadhost::surfaceProps(region->shape().occ()).Mass();
    double fromRegion = 0, fromPolyline = 0;
    ASSERT_EQ(region->getArea(fromRegion), Acad::eOk);
    ASSERT_EQ(outline->getArea(fromPolyline), Acad::eOk);
    // The kernel integrates to a relative 1e-10.
    EXPECT_NEAR(fromRegion, kernel, 1e-10 * kernel);
    EXPECT_NEAR(fromPolyline, fromRegion, 1e-12 * kernel);
    EXPECT_NEAR(areaProps(*region).area, fromRegion, 1e-12 * kernel);
}

// A disc of radius 2 about (1, 1): about its centre each axis carries pi r^4 / 4 = 4 pi, and
// the world axes add A d^2 = 4 pi each; the product is A x y = 4 pi.
TEST(ClosedFormAreaProps, DiscSecondMoments) {
    const AreaProps p = areaProps(*circleRegion(1, 1, 2));
    ASSERT_EQ(p.status, Acad::eOk);
    for (double m : {p.momInertia[0], p.momInertia[1], p.prodInertia + 4 * kPi})
        EXPECT_NEAR(m, 8 * kPi, 1e-12 * 8 * kPi);
    EXPECT_NEAR(p.prinMoments[0], 4 * kPi, 1e-12 * 4 * kPi);
    EXPECT_NEAR(p.prinMoments[1], 4 * kPi, 1e-12 * 4 * kPi);
}

struct PropsCase {
    const char* name;
    std::function<std::unique_ptr<AcDbRegion>()> make;
};

std::ostream& operator<<(std::ostream& o, const PropsCase& c) {
    return o << c.name;
}

std::unique_ptr<AcDbRegion> bulgedRing(double cx, double cy) {
    std::vector<AcGePoint2d> pts;
    for (int i = 0; i < 12; ++i)
        pts.push_back({cx + 7 * std::cos(kPi * i / 6), cy + 5 * std::sin(kPi * i / 6)});
    std::vector<double> bulges;
    for (int i = 0; i < 12; ++i) bulges.push_back(i % 3 == 0 ? -0.4 : 0.25);
    return withHole(regionOf({polygon(pts, bulges).get()}), circleRegion(cx + 1, cy, 2));
}

const PropsCase kPropsCases[] = {
    {"bulged_ring", [] { return bulgedRing(0, 0); }},
    {"bulged_ring_off_origin", [] { return bulgedRing(300, -200); }},
    {"square_with_round_hole",
     [] { return withHole(rectangleRegion(0, 0, 10, 6), circleRegion(7, 2, 1.5)); }},
};

class ClosedFormAreaPropsAgainstKernel : public ::testing::TestWithParam<PropsCase> {};

// The closed forms against the kernel's integrals (to its relative 1e-10) of the same faces,
// in the world frame and in a turned frame away from the origin.
TEST_P(ClosedFormAreaPropsAgainstKernel, SameFigures) {
    auto region = GetParam().make();
    ASSERT_NE(region, nullptr);
    const TopoDS_Shape& shape = region->shape().occ();
    const GProp_GProps k = cadhost::surfaceProps(shape);
    const double a = k.Mass();
    const gp_Mat inertia = k.MatrixOfInertia();
    const double trace = inertia(1, 1) + inertia(2, 2) + inertia(3, 3);
    const double sxx = trace / 2 - inertia(1, 1), syy = trace / 2 - inertia(2, 2);
    const double sxy = -inertia(1, 2);
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, false, false);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const double size = std::hypot(x1 - x0, y1 - y0), tol = 1e-9;
    const double c = std::cos(0.3), s = std::sin(0.3);
    for (const AcGePoint3d& origin : {AcGePoint3d(0, 0, 0), AcGePoint3d(5, -3, 0)}) {
        const AcGeVector3d e1 = origin.x == 0 ? AcGeVector3d(1, 0, 0) : AcGeVector3d(c, s, 0);
        const AcGeVector3d e2 = origin.x == 0 ? AcGeVector3d(0, 1, 0) : AcGeVector3d(-s, c, 0);
        const AreaProps p = areaProps(*region, origin, e1, e2);
        ASSERT_EQ(p.status, Acad::eOk);
        const AcGeVector3d g = cadhost::fromPnt(k.CentreOfMass()) - origin;
        const double cu = g.dotProduct(e1), cv = g.dotProduct(e2);
        auto second = [&](const AcGeVector3d& u, const AcGeVector3d& v) {
            return u.x * v.x * sxx + u.y * v.y * syy + (u.x * v.y + u.y * v.x) * sxy;
        };
        EXPECT_NEAR(p.area, a, tol * a);
        EXPECT_NEAR(p.centroid.x, cu, tol * size);
        EXPECT_NEAR(p.centroid.y, cv, tol * size);
        const double m = a * size * size;
        EXPECT_NEAR(p.momInertia[0], second(e2, e2) + a * cv * cv, tol * m);
        EXPECT_NEAR(p.momInertia[1], second(e1, e1) + a * cu * cu, tol * m);
        EXPECT_NEAR(p.prodInertia, second(e1, e2) + a * cu * cv, tol * m);
        if (origin.x == 0) {
            EXPECT_NEAR(p.extentsLow.x, x0, tol * size);
            EXPECT_NEAR(p.extentsLow.y, y0, tol * size);
            EXPECT_NEAR(p.extentsHigh.x, x1, tol * size);
            EXPECT_NEAR(p.extentsHigh.y, y1, tol * size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, ClosedFormAreaPropsAgainstKernel,
                         ::testing::ValuesIn(kPropsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace geomtest
