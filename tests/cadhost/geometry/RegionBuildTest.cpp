// Regions from curves (loops found in any order and direction) and boolean combinations.
#include <gtest/gtest.h>

#include <functional>

#include "cadhost/geometry/GeometryShapes.h"

namespace geomtest {
namespace {

// Curves a case owns while createFromCurves reads them.
struct Curves {
    std::vector<std::unique_ptr<AcDbCurve>> owned;
    template <class T, class... Args>
    void add(Args&&... args) {
        owned.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    }
};

struct LoopCase {
    const char* name;
    std::function<void(Curves&)> build;
    std::vector<double> areas;  // of the regions made, in any order
    double tol;                 // relative, and why
};

std::ostream& operator<<(std::ostream& o, const LoopCase& c) {
    return o << c.name;
}

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

const LoopCase kLoopCases[] = {
    // A stadium 4 x 2 with semicircular ends, given out of order and with the top line
    // running the other way: 4 * 2 + pi * 1^2.
    {"stadium_out_of_order",
     [](Curves& c) {
         c.add<AcDbArc>(P(0, 1), 1.0, kPi / 2, 3 * kPi / 2);
         c.add<AcDbLine>(P(0, 2), P(4, 2));
         c.add<AcDbLine>(P(0, 0), P(4, 0));
         c.add<AcDbArc>(P(4, 1), 1.0, -kPi / 2, kPi / 2);
     },
     {8 + kPi},
     1e-7},  // arcs integrated numerically
    {"triangle_of_lines_reversed",
     [](Curves& c) {
         c.add<AcDbLine>(P(6, 0), P(0, 0));
         c.add<AcDbLine>(P(0, 3), P(6, 0));
         c.add<AcDbLine>(P(0, 0), P(0, 3));
     },
     {9},
     1e-12},
    // Ends that miss each other by 1e-9 of a 10-unit drawing still join.
    {"tiny_gaps_join",
     [](Curves& c) {
         c.add<AcDbLine>(P(0, 0), P(10, 0));
         c.add<AcDbLine>(P(10, 1e-9), P(10, 10));
         c.add<AcDbLine>(P(10, 10), P(0, 10 + 1e-9));
         c.add<AcDbLine>(P(0, 10), P(0, 1e-9));
     },
     {100},
     1e-8},
    // An edge 1e-7 of the drawing's size long, as detailed outlines have: it keeps its ends.
    {"short_edge_keeps_its_ends",
     [](Curves& c) {
         c.add<AcDbLine>(P(0, 0), P(10, 0));
         c.add<AcDbLine>(P(10, 0), P(10, 10));
         c.add<AcDbLine>(P(10, 10), P(1e-6, 10));
         c.add<AcDbLine>(P(1e-6, 10), P(0, 10 - 1e-6));
         c.add<AcDbLine>(P(0, 10 - 1e-6), P(0, 0));
     },
     {100 - 0.5e-12},
     1e-9},
    {"open_chain_makes_nothing",
     [](Curves& c) {
         c.add<AcDbLine>(P(0, 0), P(6, 0));
         c.add<AcDbLine>(P(6, 0), P(0, 3));
     },
     {},
     0},
    {"open_arc_makes_nothing", [](Curves& c) { c.add<AcDbArc>(P(0, 0), 1.0, 0.0, kPi); }, {}, 0},
    // Nested loops stay separate regions.
    {"nested_circles_two_regions",
     [](Curves& c) {
         c.add<AcDbCircle>(P(0, 0), AcGeVector3d::kZAxis, 2.0);
         c.add<AcDbCircle>(P(0, 0), AcGeVector3d::kZAxis, 1.0);
     },
     {4 * kPi, kPi},
     1e-7},
    // A loop plus a dangling line: the line is left over.
    {"square_with_tail",
     [](Curves& c) {
         c.add<AcDbLine>(P(0, 0), P(2, 0));
         c.add<AcDbLine>(P(2, 0), P(2, 2));
         c.add<AcDbLine>(P(2, 2), P(0, 2));
         c.add<AcDbLine>(P(0, 2), P(0, 0));
         c.add<AcDbLine>(P(2, 2), P(5, 5));
     },
     {4},
     1e-12},
    // A 2 x 2 square of lines split by a bar between the middles of its top and bottom: the
    // two smallest areas, 2 each (the outline around both is not a third).
    {"square_split_by_a_bar",
     [](Curves& c) {
         c.add<AcDbLine>(P(0, 0), P(1, 0));
         c.add<AcDbLine>(P(1, 0), P(2, 0));
         c.add<AcDbLine>(P(2, 0), P(2, 2));
         c.add<AcDbLine>(P(2, 2), P(1, 2));
         c.add<AcDbLine>(P(1, 2), P(0, 2));
         c.add<AcDbLine>(P(0, 2), P(0, 0));
         c.add<AcDbLine>(P(1, 2), P(1, 0));
     },
     {2, 2},
     1e-12},
    // Two triangles touching at the origin: two loops, 2 each, not one figure eight.
    {"triangles_touching_at_a_vertex",
     [](Curves& c) {
         c.add<AcDbLine>(P(0, 0), P(2, 1));
         c.add<AcDbLine>(P(2, 1), P(2, -1));
         c.add<AcDbLine>(P(2, -1), P(0, 0));
         c.add<AcDbLine>(P(0, 0), P(-2, 1));
         c.add<AcDbLine>(P(-2, 1), P(-2, -1));
         c.add<AcDbLine>(P(-2, -1), P(0, 0));
     },
     {2, 2},
     1e-12},
    // A closed polyline is a loop by itself: a line across its corners is left over.
    {"closed_polyline_and_its_diagonal",
     [](Curves& c) {
         c.owned.push_back(polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
         c.add<AcDbLine>(P(0, 0), P(2, 2));
     },
     {4},
     1e-12},
    // Half an ellipse (semi-axes 5 and 2) closed by its diameter: pi * 5 * 2 / 2.
    {"elliptical_arc_and_line",
     [](Curves& c) {
         c.add<AcDbEllipse>(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d(5, 0, 0), 0.4, 0.0, kPi);
         c.add<AcDbLine>(P(-5, 0), P(5, 0));
     },
     {5 * kPi},
     1e-7},
};

class CreateFromCurves : public ::testing::TestWithParam<LoopCase> {};

TEST_P(CreateFromCurves, OneRegionPerLoop) {
    const LoopCase& c = GetParam();
    Curves curves;
    c.build(curves);
    std::vector<AcGePoint3d> startsBefore;
    AcDbVoidPtrArray in;
    for (auto& curve : curves.owned) {
        in.append(curve.get());
        AcGePoint3d s;
        curve->getStartPoint(s);
        startsBefore.push_back(s);
    }
    OwnedEntities out;
    ASSERT_EQ(AcDbRegion::createFromCurves(in, out.array), Acad::eOk);
    ASSERT_EQ(out.size(), static_cast<int>(c.areas.size()));
    std::vector<double> areas;
    for (int i = 0; i < out.size(); ++i) {
        AcDbRegion* r = AcDbRegion::cast(out.at(i));
        ASSERT_NE(r, nullptr);
        double a = 0;
        ASSERT_EQ(r->getArea(a), Acad::eOk);
        areas.push_back(a);
    }
    std::vector<double> expected = c.areas;
    std::sort(areas.begin(), areas.end());
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < areas.size(); ++i)
        EXPECT_NEAR(areas[i], expected[i], c.tol * expected[i]);
    // The curves themselves are untouched.
    for (size_t i = 0; i < curves.owned.size(); ++i) {
        AcGePoint3d s;
        curves.owned[i]->getStartPoint(s);
        EXPECT_TRUE(s.isEqualTo(startsBefore[i], 0.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, CreateFromCurves, ::testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight fit points on the unit circle, the first repeated at the end: a smooth closed curve
// that makes a region. A cubic through 8 points of a circle strays by about 1e-3 of the
// radius, so the area is checked to 1 %.
TEST(CreateFromCurvesInput, ClosedFitSplineMakesARegion) {
    AcGePoint3dArray fit;
    for (int i = 0; i <= 8; ++i)
        fit.append(AcGePoint3d(std::cos(i * kPi / 4), std::sin(i * kPi / 4), 0));
    AcDbSpline spline(fit);
    EXPECT_TRUE(spline.isClosed());
    EXPECT_TRUE(spline.hasFitData());
    auto region = regionOf({&spline});
    ASSERT_NE(region, nullptr);
    double area = 0;
    region->getArea(area);
    EXPECT_NEAR(area, kPi, 0.01 * kPi);
    // Two routes to the same area: the face's integral and the curve's own (1e-9: both
    // integrate the same exact curve, each to about 1e-10).
    double enclosed = 0;
    ASSERT_EQ(spline.getArea(enclosed), Acad::eOk);
    EXPECT_NEAR(area, enclosed, 1e-9 * enclosed);
}

TEST(CreateFromCurvesInput, NonCurveRefused) {
    auto region = rectangleRegion(0, 0, 1, 1);
    AcDbVoidPtrArray in;
    in.append(region.get());
    OwnedEntities out;
    EXPECT_EQ(AcDbRegion::createFromCurves(in, out.array), Acad::eInvalidInput);
    EXPECT_EQ(out.size(), 0);
}

struct BoolCase {
    const char* name;
    AcDb::BoolOperType op;
    double x0, y0, x1, y1;  // the second square; the first is (0,0)-(2,2)
    double area;            // of the result, by hand
};

std::ostream& operator<<(std::ostream& o, const BoolCase& c) {
    return o << c.name;
}

// Straight edges only: exact up to rounding.
const BoolCase kBoolCases[] = {
    {"unite_overlapping", AcDb::kBoolUnite, 1, 1, 3, 3, 7},
    {"intersect_overlapping", AcDb::kBoolIntersect, 1, 1, 3, 3, 1},
    {"subtract_overlapping", AcDb::kBoolSubtract, 1, 1, 3, 3, 3},
    {"unite_disjoint", AcDb::kBoolUnite, 5, 5, 6, 6, 5},
    {"intersect_disjoint", AcDb::kBoolIntersect, 5, 5, 6, 6, 0},
    {"subtract_inner_makes_hole", AcDb::kBoolSubtract, 0.5, 0.5, 1.5, 1.5, 3},
    {"unite_sharing_an_edge", AcDb::kBoolUnite, 2, 0, 4, 2, 8},
};

class BooleanOper : public ::testing::TestWithParam<BoolCase> {};

TEST_P(BooleanOper, AreaByHandAndOtherLeftEmpty) {
    const BoolCase& c = GetParam();
    auto a = rectangleRegion(0, 0, 2, 2);
    auto b = rectangleRegion(c.x0, c.y0, c.x1, c.y1);
    ASSERT_EQ(a->booleanOper(c.op, b.get()), Acad::eOk);
    double area = -1;
    ASSERT_EQ(a->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, c.area, 1e-9);
    EXPECT_EQ(a->isNull(), c.area == 0);
    EXPECT_TRUE(b->isNull());
}

INSTANTIATE_TEST_SUITE_P(Operations, BooleanOper, ::testing::ValuesIn(kBoolCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two squares side by side unite into one face with one loop of (after merging) 4 edges:
// perimeter 12, not 16 with the shared edge inside.
TEST(BooleanOperResult, UnionMergesTheSharedEdge) {
    auto a = rectangleRegion(0, 0, 2, 2);
    auto b = rectangleRegion(2, 0, 4, 2);
    ASSERT_EQ(a->booleanOper(AcDb::kBoolUnite, b.get()), Acad::eOk);
    double perimeter = 0;
    ASSERT_EQ(a->getPerimeter(perimeter), Acad::eOk);
    EXPECT_NEAR(perimeter, 12, 1e-9);
}

}  // namespace
}  // namespace geomtest
