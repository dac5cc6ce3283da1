// Areas and lengths of polylines with bulges, circles, arcs and regions of lines and arcs: the
// closed forms against values worked out by hand, and against the kernel's integral of a face.
#include <gtest/gtest.h>

#include <functional>

#include "cadhost/geometry/GeometryShapes.h"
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
    {"flat_arc", arc(0, 0, 1, 0.3, 0.31), segmentSeries(0.01) / 2, 0.01},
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

}  // namespace
}  // namespace geomtest
