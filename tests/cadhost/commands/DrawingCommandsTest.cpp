// The drawing commands run as scripts: each makes the right entity with the geometry worked
// out by hand from the points typed, and refuses degenerate input with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "cadhost/commands/CommandDrawing.h"

namespace {

using commandtest::className;
using commandtest::CommandDrawing;
using commandtest::kPi;
using commandtest::Reading;

// Points typed as decimals come back exactly; computed centres and angles carry rounding.
constexpr double kTyped = 1e-12;
// Both tolerances are absolute, not relative, so they suit the small coordinates typed below, none
// beyond 10 units.
constexpr double kComputed = 1e-9;

// Scripts type only X and Y, so Z must come out 0 and a point that picks up an elevation fails
// here. EXPECT rather than ASSERT lets one run report all three coordinates.
void expectPoint(const AcGePoint3d& actual, double x, double y, double tolerance) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, 0.0, tolerance);
}

// One script and what it must leave behind. The check returns void, which lets the cases use
// ASSERT inside their lambdas; such an ASSERT leaves the lambda only.
struct DrawCase {
    const char* name;
    const wchar_t* script;
    const wchar_t* made;  // the class of the one entity made
    std::function<void(AcDbObjectId)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrawCase. Without it a failure would show the struct's raw bytes instead of the case name.
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingCommand : public testing::TestWithParam<DrawCase> {};

// The order matters: the script must finish, then exactly one entity must exist, then its class
// must match, and only then does the case's own check look at the geometry.
TEST_P(DrawingCommand, MakesOneEntityWithTheGeometryTyped) {
    const DrawCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    const std::vector<AcDbObjectId> made = d.entities();
    ASSERT_EQ(made.size(), 1u) << d.transcript();
    ASSERT_EQ(className(made[0]), c.made);  // the checks open it as that class
    c.check(made[0]);
}

// Each line break ends one reply. An empty reply finishes a command that would go on asking for
// points, as in LINE; CIRCLE and RECTANG end by themselves once they have their last value.
const DrawCase kDrawCases[] = {
    {"LineFromPointToPoint", L"LINE\n0,0\n3,4\n\n", L"AcDbLine",
     [](AcDbObjectId id) {
         Reading<AcDbLine> line(id);
         expectPoint(line->startPoint(), 0, 0, kTyped);
         expectPoint(line->endPoint(), 3, 4, kTyped);
     }},
    {"RectangleFromTwoCorners", L"RECTANG\n1,2\n4,6\n", L"AcDbPolyline",
     [](AcDbObjectId id) {
         // Corners (1,2) and (4,6) are 4 - 1 = 3 apart in X and 6 - 2 = 4 in Y, hence an area of
         // 12.
         Reading<AcDbPolyline> p(id);
         EXPECT_TRUE(p->isClosed());
         ASSERT_EQ(p->numVerts(), 4u);
         double area = 0.0;
         ASSERT_EQ(p->getArea(area), Acad::eOk);
         EXPECT_NEAR(area, 3.0 * 4.0, kComputed);
     }},
    // East along the first segment, then an arc tangent to it ending due north of its start:
    // a half circle turning left, bulge +1.
    {"PolylineWithTangentArc", L"PLINE\n0,0\n10,0\nA\n10,10\n\n", L"AcDbPolyline",
     [](AcDbObjectId id) {
         Reading<AcDbPolyline> p(id);
         EXPECT_FALSE(p->isClosed());
         ASSERT_EQ(p->numVerts(), 3u);
         // A bulge belongs to the vertex its segment starts from, so index 0 is the straight piece
         // and index 1 the arc. Its value is the tangent of a quarter of the arc's angle, positive
         // when turning left: tan(180 / 4) = 1.
         double b0 = 0.0, b1 = 0.0;
         p->getBulgeAt(0, b0);
         p->getBulgeAt(1, b1);
         EXPECT_NEAR(b0, 0.0, kTyped);
         EXPECT_NEAR(b1, 1.0, kComputed);
     }},
    // Through (0,0), (1,1) and (2,0): a half circle of radius 1 about (1,0), clockwise.
    {"PolylineWithThreePointArcClosed", L"PLINE\n2,0\nA\nS\n1,1\n0,0\nL\n0,-1\n2,-1\nC\n",
     L"AcDbPolyline",
     [](AcDbObjectId id) {
         Reading<AcDbPolyline> p(id);
         EXPECT_TRUE(p->isClosed());
         // Closing adds no vertex: the four are (2,0), (0,0), (0,-1) and (2,-1), and the last side
         // back to (2,0) is implied.
         ASSERT_EQ(p->numVerts(), 4u);
         double bulge = 0.0, area = 0.0;
         p->getBulgeAt(0, bulge);
         EXPECT_NEAR(bulge, 1.0, kComputed);  // (2,0) over (1,1) to (0,0) turns left
         ASSERT_EQ(p->getArea(area), Acad::eOk);
         // The straight sides bound a rectangle 2 by 1, and the half disc of radius 1 on top of it
         // adds pi / 2.
         EXPECT_NEAR(area, 2.0 * 1.0 + kPi / 2.0, kComputed);
     }},
    {"CircleByRadius", L"CIRCLE\n2,3\n5\n", L"AcDbCircle",
     [](AcDbObjectId id) {
         Reading<AcDbCircle> c(id);
         EXPECT_NEAR(c->center().x, 2, kTyped);
         EXPECT_NEAR(c->center().y, 3, kTyped);
         EXPECT_NEAR(c->radius(), 5, kTyped);
     }},
    {"CircleByDiameter", L"CIRCLE\n0,0\nD\n8\n", L"AcDbCircle",
     [](AcDbObjectId id) { EXPECT_NEAR(Reading<AcDbCircle>(id)->radius(), 4, kTyped); }},
    {"CircleThroughThreePoints", L"CIRCLE\n3P\n5,1\n1,5\n-3,1\n", L"AcDbCircle",
     [](AcDbObjectId id) {
         // The three points lie right of, above and left of (1,1), each 4 away.
         Reading<AcDbCircle> c(id);
         expectPoint(c->center(), 1, 1, kComputed);
         EXPECT_NEAR(c->radius(), 4, kComputed);
     }},
    {"ArcThroughThreePointsCounterClockwise", L"ARC\n1,0\n0,1\n-1,0\n", L"AcDbArc",
     [](AcDbObjectId id) {
         Reading<AcDbArc> a(id);
         expectPoint(a->center(), 0, 0, kComputed);
         EXPECT_NEAR(a->radius(), 1, kComputed);
         EXPECT_NEAR(a->startAngle(), 0, kComputed);
         EXPECT_NEAR(a->endAngle(), kPi, kComputed);
     }},
    // The same upper half circle typed clockwise is stored counter-clockwise.
    {"ArcThroughThreePointsClockwise", L"ARC\n-1,0\n0,1\n1,0\n", L"AcDbArc",
     [](AcDbObjectId id) {
         Reading<AcDbArc> a(id);
         EXPECT_NEAR(a->startAngle(), 0, kComputed);
         EXPECT_NEAR(a->endAngle(), kPi, kComputed);
     }},
    {"ArcFromCenterStartEnd", L"ARC\nC\n0,0\n2,0\n0,5\n", L"AcDbArc",
     [](AcDbObjectId id) {
         // The start point (2,0) sets the radius. The end point (0,5) gives only a direction, 90
         // degrees, though it lies 5 from the centre.
         Reading<AcDbArc> a(id);
         EXPECT_NEAR(a->radius(), 2, kTyped);
         EXPECT_NEAR(a->startAngle(), 0, kComputed);
         EXPECT_NEAR(a->endAngle(), kPi / 2, kComputed);
     }},
    {"EllipseFromAxisAndDistance", L"ELLIPSE\n-4,0\n4,0\n2\n", L"AcDbEllipse",
     [](AcDbObjectId id) {
         // The first two points are the ends of a whole axis, so the centre is their midpoint and
         // the semi-axis is 8 / 2 = 4. The distance 2 is the other semi-axis: ratio 2 / 4.
         Reading<AcDbEllipse> e(id);
         expectPoint(e->center(), 0, 0, kTyped);
         EXPECT_NEAR(e->majorAxis().length(), 4, kTyped);
         EXPECT_NEAR(e->radiusRatio(), 0.5, kTyped);
     }},
    // The first axis is the shorter one: the major axis lies across it, 3 long.
    {"EllipseWhoseFirstAxisIsMinor", L"ELLIPSE\n0,-1\n0,1\n3\n", L"AcDbEllipse",
     [](AcDbObjectId id) {
         // Half the typed axis is 1 and the distance is 3, so the two swap roles to keep the ratio
         // at or below 1. Either direction along X describes the same ellipse, hence the absolute
         // value.
         Reading<AcDbEllipse> e(id);
         EXPECT_NEAR(std::fabs(e->majorAxis().x), 3, kTyped);
         EXPECT_NEAR(e->majorAxis().y, 0, kTyped);
         EXPECT_NEAR(e->radiusRatio(), 1.0 / 3.0, kComputed);
     }},
    {"EllipseFromCenter", L"ELLIPSE\nC\n1,1\n4,1\n1\n", L"AcDbEllipse",
     [](AcDbObjectId id) {
         // Here the second point is an axis end measured from the centre: 4 - 1 = 3, with no
         // halving.
         Reading<AcDbEllipse> e(id);
         expectPoint(e->center(), 1, 1, kTyped);
         EXPECT_NEAR(e->majorAxis().x, 3, kTyped);
         EXPECT_NEAR(e->radiusRatio(), 1.0 / 3.0, kComputed);
     }},
    // Angles 0 and 90 degrees from the major axis are the parameters 0 and pi/2.
    {"EllipticalArc", L"ELLIPSE\nA\n-4,0\n4,0\n2\n0\n90\n", L"AcDbEllipse",
     [](AcDbObjectId id) {
         // Angle and parameter agree only at multiples of 90 degrees. With this ratio of 0.5, an
         // angle of 45 degrees would be the parameter atan(1 / 0.5), about 63.4 degrees.
         Reading<AcDbEllipse> e(id);
         EXPECT_NEAR(e->startAngle(), 0, kComputed);
         EXPECT_NEAR(e->endAngle(), kPi / 2, kComputed);
     }},
    {"SplineThroughFitPoints", L"SPLINE\n0,0\n1,1\n2,0\n3,1\n\n\n\n", L"AcDbSpline",
     [](AcDbObjectId id) {
         Reading<AcDbSpline> s(id);
         EXPECT_EQ(s->numFitPoints(), 4);
         AcGePoint3d start, end;
         ASSERT_EQ(s->getStartPoint(start), Acad::eOk);
         ASSERT_EQ(s->getEndPoint(end), Acad::eOk);
         expectPoint(start, 0, 0, kComputed);
         expectPoint(end, 3, 1, kComputed);
     }},
    {"XlineThroughTwoPoints", L"XLINE\n1,1\n2,2\n\n", L"AcDbXline",
     [](AcDbObjectId id) {
         // The direction (1,1) is scaled to length 1, so each component is 1 / sqrt(2).
         Reading<AcDbXline> x(id);
         expectPoint(x->basePoint(), 1, 1, kTyped);
         EXPECT_NEAR(x->unitDir().x, std::sqrt(0.5), kComputed);
         EXPECT_NEAR(x->unitDir().y, std::sqrt(0.5), kComputed);
     }},
    {"XlineHorizontal", L"XLINE\nH\n0,5\n\n", L"AcDbXline",
     [](AcDbObjectId id) {
         Reading<AcDbXline> x(id);
         expectPoint(x->basePoint(), 0, 5, kTyped);
         EXPECT_NEAR(x->unitDir().x, 1, kTyped);
     }},
    {"XlineVertical", L"XLINE\nV\n3,0\n\n", L"AcDbXline",
     [](AcDbObjectId id) { EXPECT_NEAR(Reading<AcDbXline>(id)->unitDir().y, 1, kTyped); }},
    {"Ray", L"RAY\n1,2\n1,5\n\n", L"AcDbRay",
     [](AcDbObjectId id) {
         // The second point gives only the direction: (0,3) scaled to (0,1).
         Reading<AcDbRay> r(id);
         expectPoint(r->basePoint(), 1, 2, kTyped);
         EXPECT_NEAR(r->unitDir().y, 1, kComputed);
     }},
};

// The last argument names each test after its case. GoogleTest requires these names to be unique
// within the suite and to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, DrawingCommand, testing::ValuesIn(kDrawCases),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LineCommand, MakesOneLinePerSegmentAndCloses) {
    CommandDrawing d;
    // Three points make two lines, and C adds a third from (4,3) back to (0,0), which is the last
    // one in model space.
    ASSERT_TRUE(d.run(L"LINE\n0,0\n4,0\n4,3\nC\n")) << d.transcript();
    const std::vector<AcDbObjectId> lines = d.entities();
    ASSERT_EQ(lines.size(), 3u);
    Reading<AcDbLine> closing(lines[2]);
    expectPoint(closing->startPoint(), 4, 3, kTyped);
    expectPoint(closing->endPoint(), 0, 0, kTyped);
}

TEST(LineCommand, UndoTakesBackTheLastSegment) {
    CommandDrawing d;
    // U removes the line to (4,3), and (9,9) then makes a new second line. Were the undo ignored,
    // there would be three lines and the second would end at (4,3).
    ASSERT_TRUE(d.run(L"LINE\n0,0\n4,0\n4,3\nU\n9,9\n\n")) << d.transcript();
    const std::vector<AcDbObjectId> lines = d.entities();
    ASSERT_EQ(lines.size(), 2u);
    expectPoint(Reading<AcDbLine>(lines[1])->endPoint(), 9, 9, kTyped);
}

TEST(DrawingCommands, NewEntitiesGoOnTheCurrentLayer) {
    CommandDrawing d;
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(d.db().getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Walls");
    AcDbObjectId layerId;
    // Once added, the record belongs to the database, so it is closed and never deleted. Record
    // and table are both closed before the script runs, since an object open for write cannot be
    // opened by a command.
    ASSERT_EQ(table->add(layerId, layer), Acad::eOk);
    layer->close();
    table->close();
    ASSERT_EQ(d.db().setClayer(layerId), Acad::eOk);
    ASSERT_TRUE(d.run(L"CIRCLE\n0,0\n1\n")) << d.transcript();
    // The std::wstring makes this a comparison of text; two bare character pointers would be
    // compared by address.
    EXPECT_EQ(std::wstring(Reading<AcDbEntity>(d.entities().at(0))->layer()), L"Walls");
}

// Degenerate input: a message, and nothing drawn.
struct RefusedCase {
    const char* name;
    const wchar_t* script;
    const wchar_t* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedInput : public testing::TestWithParam<RefusedCase> {};

// Both checks are needed: a command that fails silently would pass the first, and one that
// complains but still draws would pass the second.
TEST_P(RefusedInput, SaysWhyAndDrawsNothing) {
    CommandDrawing d;
    d.run(GetParam().script);  // the script may fail where the refused reply left it
    EXPECT_TRUE(d.entities().empty()) << d.transcript();
    EXPECT_TRUE(d.said(GetParam().message)) << d.transcript();
}

// For the polyline arc, the chord makes half the arc's angle with the start direction. An end
// straight behind, at 180 degrees, would need an arc of 360 degrees, whose bulge tan(90) has no
// value.
const RefusedCase kRefused[] = {
    {"ZeroLengthLine", L"LINE\n1,1\n1,1\n\n", L"Zero-length line refused"},
    {"ZeroRadiusCircle", L"CIRCLE\n0,0\n0\n\n", L"Value must be positive and nonzero."},
    {"PolylineOfOnePoint", L"PLINE\n0,0\n\n", L"at least two points"},
    {"SplineOfOnePoint", L"SPLINE\n0,0\n\n", L"at least two points"},
    {"PolylineArcEndingBehindItsStartDirection", L"PLINE\n0,0\nA\n-5,0\n\n",
     L"straight behind the arc's start direction"},
    {"FlatRectangle", L"RECTANG\n0,0\n5,0\n\n", L"differ in X and in Y"},
    {"EllipseWithoutSecondAxis", L"ELLIPSE\n0,0\n4,0\n0\n\n", L"other axis has no length"},
    {"ArcThroughCollinearPoints", L"ARC\n0,0\n1,1\n2,2\n", L"collinear"},
    {"XlineThroughItsOwnPoint", L"XLINE\n1,1\n1,1\n\n", L"coincides"},
};

// The prefix Commands is used for the drawing cases too; the full names stay distinct because the
// suite name follows it.
INSTANTIATE_TEST_SUITE_P(Commands, RefusedInput, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
