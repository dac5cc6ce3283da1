// A straight line against lines, arcs, circles, bulged polylines and regions: the closed forms
// give Open CASCADE's points, in its order, crossings, shared vertices, tangents and overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cadhost/geometry/GeometryShapes.h"
#include "geometry/Intersect.h"

namespace geomtest {
namespace {

using Make = std::function<std::unique_ptr<AcDbEntity>()>;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

template <class T>
std::unique_ptr<AcDbEntity> own(std::unique_ptr<T> e) {
    return std::unique_ptr<AcDbEntity>(e.release());
}

Make line(double x0, double y0, double x1, double y1) {
    return [=] { return std::unique_ptr<AcDbEntity>(new AcDbLine(P(x0, y0), P(x1, y1))); };
}

// A construction line (AcDbXline) or ray (AcDbRay) from (x, y) along (dx, dy).
template <class T>
Make unbounded(double x, double y, double dx, double dy) {
    return [=] {
        auto e = std::make_unique<T>();
        e->setBasePoint(P(x, y));
        e->setUnitDir(AcGeVector3d(dx, dy, 0));
        return own(std::move(e));
    };
}

// The n-sided outline of radius r about (cx, cy), its first vertex at angle 0, every side
// bulging by bulge.
std::unique_ptr<AcDbPolyline> ngon(int n, double cx, double cy, double r, double bulge) {
    std::vector<AcGePoint2d> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({cx + r * std::cos(2 * kPi * i / n), cy + r * std::sin(2 * kPi * i / n)});
    return polygon(pts, std::vector<double>(static_cast<size_t>(n), bulge));
}

std::unique_ptr<AcDbPolyline> octagon(double cx, double cy, double r, double bulge) {
    return ngon(8, cx, cy, r, bulge);
}

struct StraightCase {
    const char* name;
    Make shape, probe;
    int points;  // how many Open CASCADE reports, copies of shared vertices included
};

std::ostream& operator<<(std::ostream& o, const StraightCase& c) {
    return o << c.name;
}

const StraightCase kCases[] = {
    {"rectangle_crossed",
     [] {
         return own(polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
     },
     line(1, -10, 1, 10), 2},
    // Through two corners, each shared by two sides.
    {"rectangle_diagonal",
     [] {
         return own(polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
     },
     line(-1, -1, 5, 5), 4},
    {"triangle_region_apex",
     [] {
         return own(regionOf({polygon({{0, 0}, {4, 0}, {2, 2}}).get()}));
     },
     line(2, -1, 2, 5), 3},
    // Along the left side: the overlap's two ends and the corners of the sides meeting it.
    {"rectangle_side_overlap", [] { return own(rectangleRegion(0, 0, 4, 2)); }, line(0, -1, 0, 3),
     4},
    // Over part of the right side only: from y = 1 to the corner (4, 2).
    {"rectangle_side_part_overlap", [] { return own(rectangleRegion(0, 0, 4, 2)); },
     line(4, 1, 4, 5), 3},
    // The probe ends on the top side.
    {"probe_ends_on_side", [] { return own(rectangleRegion(0, 0, 4, 2)); }, line(1, 1, 1, 2), 1},
    {"circle_region_crossed", [] { return own(circleRegion(0, 0, 2)); }, line(1, -10, 1, 10), 2},
    {"circle_region_tangent", [] { return own(circleRegion(0, 0, 2)); }, line(2, -10, 2, 10), 1},
    {"circle_tangent_below",
     [] { return std::unique_ptr<AcDbEntity>(new AcDbCircle(P(3, 1), AcGeVector3d::kZAxis, 1)); },
     line(-5, 0, 5, 0), 1},
    // Through the circle's first point (angle 0), where its edge starts and ends.
    {"circle_through_start",
     [] { return std::unique_ptr<AcDbEntity>(new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 2)); },
     line(-5, 0, 5, 0), 2},
    {"circle_normal_down",
     [] { return std::unique_ptr<AcDbEntity>(new AcDbCircle(P(1, 1), -AcGeVector3d::kZAxis, 2)); },
     line(-5, 0.5, 5, 1.5), 2},
    {"arc_crossed_once",
     [] { return std::unique_ptr<AcDbEntity>(new AcDbArc(P(0, 0), 2, kPi / 6, 1.2 * kPi)); },
     line(-5, 0.5, 5, 0.5), 1},
    // Through both ends of a half circle.
    {"arc_through_its_ends",
     [] { return std::unique_ptr<AcDbEntity>(new AcDbArc(P(0, 0), 2, 0, kPi)); }, line(-5, 0, 5, 0),
     2},
    // Angles of many turns: the same arc as from 1e10 - 2 pi k.
    {"arc_of_huge_angles",
     [] { return std::unique_ptr<AcDbEntity>(new AcDbArc(P(0, 0), 2, 1e10, 1e10 + 2)); },
     line(-5, 0.3, 5, 1.1), 1},
    // An arc of all but 2e-5 radians: the line meets it on the left alone, the gap lying
    // across its right-hand crossing.
    {"arc_almost_full",
     [] { return std::unique_ptr<AcDbEntity>(new AcDbArc(P(0, 0), 2, 1e-5, 2 * kPi - 1e-5)); },
     line(-5, 0, 5, 0), 1},
    // A line a millionth inside a circle's side crosses it twice, close together.
    {"circle_crossed_near_tangent", [] { return own(circleRegion(0, 0, 2)); },
     line(2 - 1e-6, -10, 2 - 1e-6, 10), 2},
    // An octagon 2e-4 across at 1e7.
    {"tiny_far_out", [] { return own(octagon(1e7, 1e7, 1e-4, 0.2)); },
     line(1e7 + 1e-5, 1e7 - 1, 1e7 + 1e-5, 1e7 + 1), 2},
    {"bulged_octagon", [] { return own(octagon(0, 0, 10, 0.2)); }, line(1, -20, 1, 20), 2},
    // Through two opposite vertices, each the end of two arcs.
    {"bulged_octagon_vertices", [] { return own(octagon(0, 0, 10, 0.2)); }, line(-20, 0, 20, 0), 4},
    {"inward_bulges_region", [] { return own(regionOf({octagon(0, 0, 10, -0.3).get()})); },
     line(-20, 3, 20, 3.5), 2},
    {"ring_region", [] { return own(withHole(circleRegion(0, 0, 2), circleRegion(0, 0, 1))); },
     line(0.5, -10, 0.5, 10), 4},
    // Along a side of the square hole.
    {"square_hole_side_overlap",
     [] { return own(withHole(rectangleRegion(0, 0, 10, 10), rectangleRegion(2, 2, 4, 4))); },
     line(2, -1, 2, 11), 6},
    {"far_from_origin", [] { return own(regionOf({octagon(1e6, -2e6, 10, 0.2).get()})); },
     line(1e6 + 1, -2e6 - 20, 1e6 + 1, -2e6 + 20), 2},
    {"tiny", [] { return own(octagon(0, 0, 1e-6, 0.2)); }, line(1e-7, -1e-5, 1e-7, 1e-5), 2},
    {"huge", [] { return own(regionOf({octagon(0, 0, 1e5, 0.2).get()})); },
     line(1e4, -1e6, 1e4, 1e6), 2},
    {"xline_far_base", [] { return own(rectangleRegion(0, 0, 4, 2)); },
     unbounded<AcDbXline>(1000, 1, -1, 0), 2},
    {"ray_from_inside", [] { return own(circleRegion(0, 0, 2)); },
     unbounded<AcDbRay>(0.5, 0.5, 1, 1), 1},
    // Outlines of many sides, whose pieces are searched by their boxes' tree.
    {"polygon_64_crossed", [] { return own(ngon(64, 0, 0, 10, 0)); }, line(1, -20, 1, 20), 2},
    // Through vertices 0 and 32, each the end of two sides: vertex 32 lies 10 sin(pi) above
    // the X axis, and the line runs exactly through both.
    {"polygon_64_vertices", [] { return own(ngon(64, 0, 0, 10, 0)); },
     line(20, -5 * std::sin(kPi), -30, 20 * std::sin(kPi)), 4},
    // Along side 0 and beyond: the overlap's two ends and the sides meeting them there.
    {"polygon_64_side_overlap", [] { return own(ngon(64, 0, 0, 10, 0)); },
     line(20 - 10 * std::cos(kPi / 32), -10 * std::sin(kPi / 32), 20 * std::cos(kPi / 32) - 10,
          20 * std::sin(kPi / 32)),
     4},
    {"bulged_region_512_crossed", [] { return own(regionOf({ngon(512, 0, 0, 10, 0.2).get()})); },
     line(1, -20, 1, 20), 2},
    {"bulged_region_512_vertices", [] { return own(regionOf({ngon(512, 0, 0, 10, 0.2).get()})); },
     line(-20, 0, 20, 0), 4},
    // Out through vertex 8, at 45 degrees, the end of two sides.
    {"ray_from_inside_64_through_vertex", [] { return own(ngon(64, 0, 0, 10, 0.1)); },
     unbounded<AcDbRay>(0.5, 0.5, 1, 1), 2},
    {"xline_64_tangent_at_vertex", [] { return own(ngon(64, 0, 0, 10, 0)); },
     unbounded<AcDbXline>(10, 0, 0, 1), 2},
    {"lines_cross", line(0, 0, 4, 4), line(0, 4, 4, 0), 1},
    {"lines_overlap", line(0, 0, 4, 0), line(2, 0, 6, 0), 2},
    {"lines_meet_end_to_end", line(0, 0, 4, 0), line(4, 0, 6, 1), 1},
    {"lines_miss", line(0, 0, 4, 0), line(0, 1, 4, 2), 0},
};

class ClosedFormIntersect : public ::testing::TestWithParam<StraightCase> {};

TEST_P(ClosedFormIntersect, SamePointsAsOpenCascade) {
    const StraightCase& c = GetParam();
    auto shape = c.shape();
    auto probe = c.probe();
    ASSERT_TRUE(shape && probe);
    AcDbExtents box;
    ASSERT_EQ(shape->getGeomExtents(box), Acad::eOk);
    // Both agree to well within the intersections' tolerance of 1e-9 of the curves' size.
    const double tol = 1e-10 * box.maxPoint().distanceTo(box.minPoint());
    for (bool shapeFirst : {true, false}) {
        const AcDbEntity& a = shapeFirst ? *shape : *probe;
        const AcDbEntity& b = shapeFirst ? *probe : *shape;
        std::vector<AcGePoint3d> closed, occ;
        ASSERT_TRUE(cadhost::intersectStraight(a, b, closed));
        ASSERT_EQ(cadhost::intersectCurves(a, b, occ), Acad::eOk);
        EXPECT_EQ(static_cast<int>(occ.size()), c.points) << (shapeFirst ? "shape first" : "");
        ASSERT_EQ(closed.size(), occ.size()) << (shapeFirst ? "shape first" : "line first");
        for (size_t i = 0; i < occ.size(); ++i)
            EXPECT_LE(closed[i].distanceTo(occ[i]), tol)
                << i << (shapeFirst ? " shape first" : " line first");
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedFormIntersect, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A polyline keeps its indexed pieces between intersections: after every kind of edit the
// line meets the polyline as it is now, where Open CASCADE (which builds its curves anew)
// meets it, and not where it met it before.
TEST(ClosedFormIntersect, EditedPolylineIsCutAsItIsNow) {
    using Edit = std::function<void(AcDbPolyline&)>;
    const struct {
        const char* name;
        Edit edit;
    } kEdits[] = {
        {"bulge", [](AcDbPolyline& p) { EXPECT_EQ(p.setBulgeAt(31, 0.5), Acad::eOk); }},
        {"vertex_added",
         [](AcDbPolyline& p) {
             EXPECT_EQ(p.addVertexAt(32, {15, -1}), Acad::eOk);
         }},
        {"vertex_removed", [](AcDbPolyline& p) { EXPECT_EQ(p.removeVertexAt(0), Acad::eOk); }},
        {"opened", [](AcDbPolyline& p) { p.setClosed(false); }},
        {"raised", [](AcDbPolyline& p) { p.setElevation(3); }},
        {"moved",
         [](AcDbPolyline& p) {
             EXPECT_EQ(p.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
         }},
        {"copied",
         [](AcDbPolyline& p) { EXPECT_EQ(p.copyFrom(ngon(32, 0, 0, 5, 0).get()), Acad::eOk); }},
    };
    // Across the 32-gon's closing side (vertex 31 to vertex 0) and the side from 16 to 17.
    const AcDbLine probe(P(-20, -0.5), P(20, -0.5));
    for (const auto& e : kEdits) {
        SCOPED_TRACE(e.name);
        const std::unique_ptr<AcDbPolyline> shape = ngon(32, 0, 0, 10, 0);
        std::vector<AcGePoint3d> before, after, occ;
        ASSERT_TRUE(cadhost::intersectStraight(*shape, probe, before));
        ASSERT_EQ(before.size(), 2u);
        e.edit(*shape);
        ASSERT_TRUE(cadhost::intersectStraight(*shape, probe, after));
        ASSERT_EQ(cadhost::intersectCurves(*shape, probe, occ), Acad::eOk);
        ASSERT_EQ(after.size(), occ.size());
        bool changed = after.size() != before.size();
        for (size_t i = 0; i < occ.size(); ++i) {
            EXPECT_LE(after[i].distanceTo(occ[i]), 1e-9) << i;
            changed = changed || after[i].distanceTo(before[i]) > 1e-6;
        }
        EXPECT_TRUE(changed);
    }
}

TEST(ClosedFormIntersect, EllipsesAndSplinesAreLeftToOpenCascade) {
    AcDbEllipse e(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 0), 0.5);
    AcDbLine probe(P(0, -5), P(0, 5));
    std::vector<AcGePoint3d> found;
    EXPECT_FALSE(cadhost::intersectStraight(e, probe, found));
    EXPECT_FALSE(cadhost::intersectStraight(*ellipseRegion(0, 0, 3, 0.5), probe, found));
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace geomtest

namespace geomtest {
namespace {

// Straight pieces meet exactly as their ends give them, however near a line passes a vertex
// or runs beside a side: the L 0,0 30,0 30,40 20,40 20,20 0,20, a million units out, cut by
// vertical lines at and a unit in the last place or two beside its corner x = 20.
TEST(ClosedFormIntersect, StraightPiecesMeetExactly) {
    const double o = 1e6, ulp = 0x1p-32;  // a unit in the last place of 1e6 is 2^-33
    auto ell = [o] {
        return polygon({{o, o}, {o + 30, o}, {o + 30, o + 40}, {o + 20, o + 40}, {o + 20, o + 20},
                        {o, o + 20}},
                       std::vector<double>(6, 0.0));
    };
    const struct {
        const char* name;
        double x;
        std::vector<double> heights;  // of the points reported, upward
    } rows[] = {
        // Left of the corner: the bottom and the side y = 20, a unit from the corner.
        {"left", o + 20 - ulp, {o, o + 20}},
        // Right of it: the bottom and the top, nothing of the side x = 20 a unit away.
        {"right", o + 20 + ulp, {o, o + 40}},
        // Along the side x = 20: the bottom, the corner (20, 20) once for each of its sides
        // and the overlap's ends, the top's end (20, 40) once for each of its sides.
        {"along", o + 20, {o, o + 20, o + 20, o + 40, o + 40}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto shape = ell();
        AcDbLine cut(P(row.x, o - 1), P(row.x, o + 41));
        std::vector<AcGePoint3d> found;
        ASSERT_TRUE(cadhost::intersectStraight(*shape, cut, found));
        std::vector<double> heights;
        for (const AcGePoint3d& p : found) {
            EXPECT_EQ(p.x, row.x) << "a point off the line";
            heights.push_back(p.y);
        }
        std::sort(heights.begin(), heights.end());
        EXPECT_EQ(heights, row.heights);
    }
}

}  // namespace
}  // namespace geomtest
