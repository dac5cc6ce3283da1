// Explode, transformBy, clone and curve areas, checked by hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "cadhost/geometry/GeometryShapes.h"

namespace geomtest {
namespace {

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

std::map<std::wstring, int> classCounts(const OwnedEntities& pieces) {
    std::map<std::wstring, int> counts;
    for (int i = 0; i < pieces.size(); ++i) ++counts[pieces.at(i)->isA()->name()];
    return counts;
}

// Outer loop: the lines (0,0)-(10,0)-(10,5) and (0,5)-(0,0), closed on top by half an ellipse
// about (5,5) with semi-axes 5 and 2; a circular hole of radius 1 about (5,3).
std::unique_ptr<AcDbRegion> archWithHole() {
    AcDbLine bottom(P(0, 0), P(10, 0)), right(P(10, 0), P(10, 5)), left(P(0, 5), P(0, 0));
    AcDbEllipse top(P(5, 5), AcGeVector3d::kZAxis, AcGeVector3d(5, 0, 0), 0.4, 0.0, kPi);
    return withHole(regionOf({&bottom, &right, &top, &left}), circleRegion(5, 3, 1));
}

TEST(RegionExplode, ArchWithHoleGivesLinesEllipseAndCircle) {
    auto region = archWithHole();
    ASSERT_NE(region, nullptr);
    double area = 0;
    region->getArea(area);
    EXPECT_NEAR(area, 50 + 5 * kPi - kPi, 1e-7);  // rectangle + half ellipse - hole
    OwnedEntities pieces;
    ASSERT_EQ(region->explode(pieces.array), Acad::eOk);
    const std::map<std::wstring, int> expected{
        {L"AcDbLine", 3}, {L"AcDbEllipse", 1}, {L"AcDbCircle", 1}};
    EXPECT_EQ(classCounts(pieces), expected);
    for (int i = 0; i < pieces.size(); ++i) {
        if (const AcDbCircle* c = AcDbCircle::cast(pieces.at(i))) {
            EXPECT_NEAR(c->radius(), 1, 1e-12);
            EXPECT_NEAR(c->center().x, 5, 1e-12);
            EXPECT_NEAR(c->center().y, 3, 1e-12);
        }
        if (const AcDbEllipse* e = AcDbEllipse::cast(pieces.at(i))) {
            EXPECT_NEAR(e->majorAxis().length(), 5, 1e-12);
            EXPECT_NEAR(e->radiusRatio(), 0.4, 1e-12);
            // The same half: its middle point is the top of the arch.
            const double mid = (e->startAngle() + e->endAngle()) / 2;
            const AcGePoint3d top =
                e->center() + e->majorAxis() * std::cos(mid) + e->minorAxis() * std::sin(mid);
            EXPECT_NEAR(top.x, 5, 1e-9);
            EXPECT_NEAR(top.y, 7, 1e-9);
        }
    }
    // The pieces make the region again.
    std::vector<const AcDbCurve*> curves;
    for (int i = 0; i < pieces.size(); ++i) curves.push_back(AcDbCurve::cast(pieces.at(i)));
    AcDbVoidPtrArray in;
    for (const AcDbCurve* c : curves) in.append(const_cast<AcDbCurve*>(c));
    OwnedEntities again;
    ASSERT_EQ(AcDbRegion::createFromCurves(in, again.array), Acad::eOk);
    EXPECT_EQ(again.size(), 2);  // the outer loop and the hole's circle, separately
}

TEST(RegionExplode, SplineEdgeComesBackAsSpline) {
    AcGePoint3dArray cps;
    for (auto p : {P(0, 0), P(2, 4), P(4, 0)}) cps.append(p);
    AcGeDoubleArray knots;
    for (double k : {0, 0, 0, 1, 1, 1}) knots.append(k);
    AcDbSpline hump(2, false, false, false, cps, knots, AcGeDoubleArray());
    AcDbLine base(P(4, 0), P(0, 0));
    auto region = regionOf({&hump, &base});
    ASSERT_NE(region, nullptr);
    double area = 0;
    region->getArea(area);
    EXPECT_NEAR(area, 2.0 / 3.0 * 4 * 2, 1e-9);  // parabolic segment: 2/3 * base * height
    OwnedEntities pieces;
    ASSERT_EQ(region->explode(pieces.array), Acad::eOk);
    const std::map<std::wstring, int> expected{{L"AcDbLine", 1}, {L"AcDbSpline", 1}};
    EXPECT_EQ(classCounts(pieces), expected);
}

TEST(PolylineExplode, LinesAndArcs) {
    // A 2 x 2 square whose right side bulges out into a half circle.
    auto p = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 1, 0, 0});
    OwnedEntities pieces;
    ASSERT_EQ(p->explode(pieces.array), Acad::eOk);
    const std::map<std::wstring, int> expected{{L"AcDbLine", 3}, {L"AcDbArc", 1}};
    EXPECT_EQ(classCounts(pieces), expected);
    for (int i = 0; i < pieces.size(); ++i)
        if (const AcDbArc* a = AcDbArc::cast(pieces.at(i))) {
            EXPECT_NEAR(a->radius(), 1, 1e-12);
            EXPECT_NEAR(a->center().x, 2, 1e-12);
            EXPECT_NEAR(a->center().y, 1, 1e-12);
            // Counter-clockwise from -90 to +90 degrees: the bulge points to +X.
            EXPECT_NEAR(std::cos(a->startAngle()), 0, 1e-12);
            EXPECT_NEAR(std::sin(a->startAngle()), -1, 1e-12);
            EXPECT_NEAR(std::sin(a->endAngle()), 1, 1e-12);
        }
    double area = 0;
    ASSERT_EQ(p->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 4 + kPi / 2, 1e-9);
}

TEST(CurveExplode, SimpleCurvesDoNotExplode) {
    AcDbLine line(P(0, 0), P(1, 1));
    AcDbCircle circle(P(0, 0), AcGeVector3d::kZAxis, 1);
    OwnedEntities pieces;
    EXPECT_EQ(line.explode(pieces.array), Acad::eNotApplicable);
    EXPECT_EQ(circle.explode(pieces.array), Acad::eNotApplicable);
    EXPECT_EQ(pieces.size(), 0);
}

struct MoveCase {
    const char* name;
    std::function<std::unique_ptr<AcDbRegion>()> make;
};

std::ostream& operator<<(std::ostream& o, const MoveCase& c) {
    return o << c.name;
}

const MoveCase kMoveCases[] = {
    {"rectangle", [] { return rectangleRegion(0, 0, 4, 2); }},
    {"ring", [] { return withHole(circleRegion(1, 1, 2), circleRegion(1, 1, 1)); }},
    {"ellipse", [] { return ellipseRegion(0, 0, 3, 0.5); }},
};

class RegionTranslate : public ::testing::TestWithParam<MoveCase> {};

// Moving by d moves the centroid by d and keeps the area (1e-9: the kernel's own
// integration of the same curves, moved exactly).
TEST_P(RegionTranslate, CentroidMovesByTheVector) {
    auto region = GetParam().make();
    const AreaProps before = areaProps(*region);
    const AcGeVector3d d(3.5, -2, 0);
    ASSERT_EQ(region->transformBy(AcGeMatrix3d::translation(d)), Acad::eOk);
    const AreaProps after = areaProps(*region);
    ASSERT_EQ(after.status, Acad::eOk);
    EXPECT_NEAR(after.area, before.area, 1e-9 * before.area);
    EXPECT_NEAR(after.centroid.x, before.centroid.x + d.x, 1e-9);
    EXPECT_NEAR(after.centroid.y, before.centroid.y + d.y, 1e-9);
    EXPECT_NEAR(after.extentsLow.x, before.extentsLow.x + d.x, 1e-7);
    EXPECT_NEAR(after.extentsHigh.y, before.extentsHigh.y + d.y, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionTranslate, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

AcGeMatrix3d mirrorInYAxis() {
    AcGeMatrix3d m;
    m.entry[0][0] = -1;
    return m;
}

AcGeMatrix3d scaledXOnly(double s) {
    AcGeMatrix3d m;
    m.entry[0][0] = s;
    return m;
}

// Mirroring in the Y axis mirrors the centroid and keeps the area.
TEST(RegionTransform, MirrorMirrorsCentroid) {
    auto region = withHole(rectangleRegion(0, 0, 10, 10), rectangleRegion(1, 1, 3, 3));
    ASSERT_EQ(region->transformBy(mirrorInYAxis()), Acad::eOk);
    const AreaProps p = areaProps(*region);
    EXPECT_NEAR(p.area, 96, 1e-9);
    EXPECT_NEAR(p.centroid.x, -5.125, 1e-9);
    EXPECT_NEAR(p.centroid.y, 5.125, 1e-9);
}

// A stretch along X by 2 turns a circle of radius 1 into an ellipse of area 2 pi.
TEST(RegionTransform, NonUniformScaleStretchesArea) {
    auto region = circleRegion(0, 0, 1);
    ASSERT_EQ(region->transformBy(scaledXOnly(2)), Acad::eOk);
    double area = 0;
    region->getArea(area);
    EXPECT_NEAR(area, 2 * kPi, 1e-6);  // the stretched circle is approximated by a B-spline
}

TEST(CurveTransform, EllipseStretchedAlongItsMinorAxisSwapsAxes) {
    // Semi-axes 2 (X) and 1 (Y); stretching Y by 4 gives semi-axes 2 (X) and 4 (Y).
    AcDbEllipse e(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5);
    AcGeMatrix3d m;
    m.entry[1][1] = 4;
    ASSERT_EQ(e.transformBy(m), Acad::eOk);
    EXPECT_NEAR(e.majorAxis().length(), 4, 1e-12);
    EXPECT_NEAR(std::abs(e.majorAxis().y), 4, 1e-12);
    EXPECT_NEAR(e.radiusRatio(), 0.5, 1e-12);
    double area = 0;
    ASSERT_EQ(e.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, kPi * 4 * 2, 1e-9);
}

TEST(CurveTransform, ArcMirroredStaysCounterClockwise) {
    // Quarter arc from 0 to 90 degrees; mirrored in the Y axis it runs 90 to 180.
    AcDbArc a(P(0, 0), 1, 0, kPi / 2);
    ASSERT_EQ(a.transformBy(mirrorInYAxis()), Acad::eOk);
    EXPECT_NEAR(std::sin(a.startAngle()), 1, 1e-12);
    EXPECT_NEAR(std::cos(a.endAngle()), -1, 1e-12);
}

// Mirrored in the Y axis the square's bulge still points outward (to -X now): the area stays
// 4 + pi / 2 and the extents reach x = -3 (an inward bulge would give 4 - pi / 2).
TEST(CurveTransform, PolylineMirroredKeepsItsBulgesOutward) {
    auto p = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 1, 0, 0});
    ASSERT_EQ(p->transformBy(mirrorInYAxis()), Acad::eOk);
    double area = 0;
    ASSERT_EQ(p->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 4 + kPi / 2, 1e-9);
    AcDbExtents ext;
    ASSERT_EQ(p->getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().x, -3, 1e-9);
    EXPECT_NEAR(ext.maxPoint().x, 0, 1e-9);
}

// A quarter turn about the origin takes the construction line along X to one along Y.
TEST(CurveTransform, XlineTurnsWithItsBase) {
    AcDbXline x;
    x.setBasePoint(P(2, 0));
    x.setUnitDir(AcGeVector3d(1, 0, 0));
    AcGeMatrix3d quarter;
    quarter.entry[0][0] = 0;
    quarter.entry[0][1] = -1;
    quarter.entry[1][0] = 1;
    quarter.entry[1][1] = 0;
    ASSERT_EQ(x.transformBy(quarter), Acad::eOk);
    EXPECT_NEAR(x.basePoint().x, 0, 1e-12);
    EXPECT_NEAR(x.basePoint().y, 2, 1e-12);
    EXPECT_NEAR(x.unitDir().y, 1, 1e-12);
}

TEST(CurveTransform, CircleRefusesNonUniformScale) {
    AcDbCircle c(P(0, 0), AcGeVector3d::kZAxis, 1);
    EXPECT_EQ(c.transformBy(scaledXOnly(2)), Acad::eNotApplicable);
    EXPECT_EQ(c.radius(), 1);
}

TEST(EntityClone, RegionCloneIsDeepAndEqual) {
    auto region = withHole(circleRegion(0, 0, 2), circleRegion(0, 0, 1));
    std::unique_ptr<AcDbRegion> copy(AcDbRegion::cast(static_cast<AcDbEntity*>(region->clone())));
    ASSERT_NE(copy, nullptr);
    const AreaProps a = areaProps(*region), b = areaProps(*copy);
    EXPECT_NEAR(b.area, a.area, 1e-12);
    EXPECT_NEAR(b.perimeter, a.perimeter, 1e-12);
    // Moving the copy leaves the original where it was.
    ASSERT_EQ(copy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
    EXPECT_NEAR(areaProps(*region).centroid.x, 0, 1e-9);
    EXPECT_NEAR(areaProps(*copy).centroid.x, 10, 1e-9);
}

TEST(EntityClone, CurvesKeepGeometryAndProperties) {
    AcDbPolyline p;
    p.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    p.addVertexAt(1, AcGePoint2d(3, 0));
    p.setElevation(2);
    p.setColorIndex(3);
    std::unique_ptr<AcDbPolyline> copy(AcDbPolyline::cast(static_cast<AcDbEntity*>(p.clone())));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->numVerts(), 2u);
    double bulge = 0;
    copy->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(copy->elevation(), 2);
    EXPECT_EQ(copy->colorIndex(), 3);
}

struct CurveAreaCase {
    const char* name;
    std::function<std::unique_ptr<AcDbCurve>()> make;
    double area;
    double tol;  // relative, and why
};

std::ostream& operator<<(std::ostream& o, const CurveAreaCase& c) {
    return o << c.name;
}

// Quadrature on curved edges is near machine precision; 1e-10 leaves room.
const CurveAreaCase kCurveAreas[] = {
    {"circle", [] { return std::make_unique<AcDbCircle>(P(5, 5), AcGeVector3d::kZAxis, 2.0); },
     4 * kPi, 1e-10},
    {"square_polyline",
     [] {
         return std::unique_ptr<AcDbCurve>(polygon({{1, 1}, {4, 1}, {4, 4}, {1, 4}}));
     },
     9, 1e-12},
    // An open half circle is closed by its diameter.
    {"open_half_circle_arc", [] { return std::make_unique<AcDbArc>(P(3, -2), 1.0, 0.0, kPi); },
     kPi / 2, 1e-10},
    {"ellipse",
     [] {
         return std::make_unique<AcDbEllipse>(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0),
                                              1.0 / 3.0);
     },
     3 * kPi, 1e-10},
    {"line_encloses_nothing", [] { return std::make_unique<AcDbLine>(P(0, 0), P(3, 4)); }, 0,
     1e-12},
    // Far from the origin the area must not depend on where the curve lies: a 10 x 10 square
    // with an arc of bulge 0.3 on its right side, about 1e5 out in X and Y. The arc's segment
    // is r^2 / 2 (phi - sin phi) with phi = 4 atan 0.3 and r = 10 (1 + 0.09) / 1.2.
    {"bulged_polyline_far_out",
     [] {
         const double x = 1e5 + 0.123456789, y = 1e5 + 0.987654321;
         return std::unique_ptr<AcDbCurve>(
             polygon({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, {0, 0.3, 0, 0}));
     },
     100 + std::pow(10 * 1.09 / 1.2, 2) / 2 * (4 * std::atan(0.3) - std::sin(4 * std::atan(0.3))),
     1e-10},
};

class CurveArea : public ::testing::TestWithParam<CurveAreaCase> {};

TEST_P(CurveArea, EnclosedArea) {
    const CurveAreaCase& c = GetParam();
    auto curve = c.make();
    double area = -1;
    ASSERT_EQ(curve->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, c.area, c.tol * std::max(1.0, c.area));
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveArea, ::testing::ValuesIn(kCurveAreas),
                         [](const auto& info) { return std::string(info.param.name); });

// A polyline's box, worked out from its kept pieces, follows each edit: the 2 by 2 square's
// right side a half circle bulging out to x = 3, then in, a vertex added at x = -1, the
// polyline raised, and a bottom side bulging down by its sagitta 1e-5 (an arc too flat for
// the pieces, boxed by Open CASCADE).
TEST(EntityExtents, PolylineBoxFollowsItsEdits) {
    auto p = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 1, 0, 0});
    const struct {
        const char* name;
        std::function<void(AcDbPolyline&)> edit;
        AcGePoint3d low, high;
    } kSteps[] = {
        {"bulged_out", [](AcDbPolyline&) {}, P(0, 0), P(3, 2)},
        {"bulged_in", [](AcDbPolyline& q) { EXPECT_EQ(q.setBulgeAt(1, -1), Acad::eOk); }, P(0, 0),
         P(2, 2)},
        {"vertex_added",
         [](AcDbPolyline& q) {
             EXPECT_EQ(q.addVertexAt(4, {-1, 1}), Acad::eOk);
         },
         P(-1, 0), P(2, 2)},
        {"raised", [](AcDbPolyline& q) { q.setElevation(5); }, AcGePoint3d(-1, 0, 5),
         AcGePoint3d(2, 2, 5)},
        {"flat_bulge", [](AcDbPolyline& q) { EXPECT_EQ(q.setBulgeAt(0, 1e-5), Acad::eOk); },
         AcGePoint3d(-1, -1e-5, 5), AcGePoint3d(2, 2, 5)},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.edit(*p);
        AcDbExtents ext;
        ASSERT_EQ(p->getGeomExtents(ext), Acad::eOk);
        EXPECT_NEAR(ext.minPoint().distanceTo(step.low), 0, 1e-9);
        EXPECT_NEAR(ext.maxPoint().distanceTo(step.high), 0, 1e-9);
    }
}

TEST(EntityExtents, BoundedCurvesAndUnboundedLines) {
    AcDbArc quarter(P(0, 0), 2, 0, kPi / 2);
    AcDbExtents ext;
    ASSERT_EQ(quarter.getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().x, 0, 1e-9);
    EXPECT_NEAR(ext.maxPoint().x, 2, 1e-9);
    EXPECT_NEAR(ext.maxPoint().y, 2, 1e-9);
    AcDbXline x;
    AcDbExtents none;
    EXPECT_NE(x.getGeomExtents(none), Acad::eOk);
    EXPECT_FALSE(none.isValid());
}

}  // namespace
}  // namespace geomtest
