// A drawing saved as DXF and opened again holds the same entities with the same geometry to
// 1e-9: one row per entity kind, each compared field by field. Regions come back as regions
// of the same area, written as ordinary curves that other readers can use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

#include "cadhost/dxf/DxfTestSupport.h"
#include "dxf/DrawingFile.h"
#include "dxf/DxfScan.h"
#include "geometry/ShapeTools.h"
#include "os/Utf8.h"
#include "support/TestEntities.h"

namespace dxftest {
namespace {

using testsupport::closedRectangle;
using testsupport::regionOf;

// This tolerance is absolute and applies to each number of the list on its own. Counts and flags
// are in the same list as 0, 1, 2 and so on, so one that differs is off by at least 1 and fails.
constexpr double kSame = 1e-9;

// The entity's geometry as numbers, in a fixed order per class.
std::vector<double> geometryOf(const AcDbEntity& e) {
    // The test compares two of these lists index by index, so the order within a branch must not
    // depend on anything but the entity. A class without a branch gives an empty list, which
    // compares nothing, so a new kind of row needs a branch here.
    std::vector<double> v;
    auto point = [&v](const AcGePoint3d& p) { v.insert(v.end(), {p.x, p.y, p.z}); };
    auto vector = [&v](const AcGeVector3d& p) { v.insert(v.end(), {p.x, p.y, p.z}); };
    if (const AcDbLine* line = AcDbLine::cast(&e)) {
        point(line->startPoint());
        point(line->endPoint());
    } else if (const AcDbXline* x = AcDbXline::cast(&e)) {
        point(x->basePoint());
        vector(x->unitDir());
    } else if (const AcDbRay* r = AcDbRay::cast(&e)) {
        point(r->basePoint());
        vector(r->unitDir());
    } else if (const AcDbCircle* c = AcDbCircle::cast(&e)) {
        point(c->center());
        vector(c->normal());
        v.push_back(c->radius());
    } else if (const AcDbArc* a = AcDbArc::cast(&e)) {
        point(a->center());
        vector(a->normal());
        // The angles are measured in the plane given by the normal, so they mean something only
        // together with the normal pushed just before them.
        v.insert(v.end(), {a->radius(), a->startAngle(), a->endAngle()});
    } else if (const AcDbEllipse* el = AcDbEllipse::cast(&e)) {
        point(el->center());
        vector(el->normal());
        vector(el->majorAxis());
        // The major axis vector holds both direction and length, and the ratio gives the minor
        // length from it: an axis of length 4 with ratio 0.5 has a minor semi-axis of 2.
        v.insert(v.end(), {el->radiusRatio(), el->startAngle(), el->endAngle()});
    } else if (const AcDbSpline* s = AcDbSpline::cast(&e)) {
        int degree = 0;
        bool rational = false, closed = false, periodic = false;
        AcGePoint3dArray points;
        AcGeDoubleArray knots, weights;
        double ptol = 0, ktol = 0;
        s->getNurbsData(degree, rational, closed, periodic, points, knots, weights, ptol, ktol);
        // The four leading numbers fix how the rest reads. The row "Spline" gives 4 + 5 * 3
        // control point coordinates + 9 knots = 28 numbers; the rational one gives 4 + 9 + 6 + 3
        // weights = 22.
        v.insert(v.end(), {double(degree), double(rational), double(closed), double(periodic)});
        for (int i = 0; i < points.length(); ++i) point(points[i]);
        for (int i = 0; i < knots.length(); ++i) v.push_back(knots[i]);
        if (rational)
            for (int i = 0; i < weights.length(); ++i) v.push_back(weights[i]);
    } else if (const AcDbPolyline* pl = AcDbPolyline::cast(&e)) {
        // Three numbers for the whole polyline, then five per vertex, so three vertices make 18. A
        // lost or added vertex changes the length of the list and is caught before single values
        // are compared.
        v.insert(v.end(), {double(pl->numVerts()), double(pl->isClosed()), pl->elevation()});
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint2d p;
            double bulge = 0;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, bulge);
            double start = 0, end = 0;
            pl->getWidthsAt(i, start, end);
            v.insert(v.end(), {p.x, p.y, bulge, start, end});
        }
    } else if (const AcDbRegion* region = AcDbRegion::cast(&e)) {
        double area = 0, perimeter = 0;
        region->getArea(area);
        region->getPerimeter(perimeter);
        // A region is compared by totals and not curve by curve, so the order and starting point
        // of its boundary curves do not matter. The area must stay first, because the test checks
        // element 0 against handArea.
        v.insert(v.end(), {area, perimeter, double(cadhost::shapeLoops(region->shape()).size())});
    } else if (const AcDbHatch* h = AcDbHatch::cast(&e)) {
        double area = 0;
        h->getArea(area);
        // As with regions, the area goes first for the handArea check. The loop count tells a lost
        // island apart from a small error in area.
        v.insert(v.end(), {area, double(cadhost::shapeLoops(h->shape()).size())});
    }
    return v;
}

// Changes a in place and returns it; b is used up and deleted here, so the caller is left owning
// only the result. EXPECT is used because ASSERT cannot stand in a function that returns a value.
AcDbRegion* combined(AcDbRegion* a, AcDb::BoolOperType op, AcDbRegion* b) {
    EXPECT_EQ(a->booleanOper(op, b), Acad::eOk);
    delete b;
    return a;
}

// One case of the round trip. Each call of make builds a new entity, so a row can serve several
// tests. The list handArea is empty where there is no area to check, and only its first element is
// read.
struct Row {
    const char* name;
    std::function<AcDbEntity*()> make;
    std::vector<double> handArea;  // for regions and hatches: the area worked out by hand
};

const Row kRows[] = {
    // Digits that dxflib's own formatting would round away.
    {"Line",
     [] {
         // With six decimals 1e-7 / 3 would become 0 and 1.0 / 3 would be off by about 3.3e-7,
         // both far beyond kSame.
         return new AcDbLine(AcGePoint3d(0.1 + 0.2, 1.0 / 3, 1e-7 / 3),
                             AcGePoint3d(123456.789012345678, -2.0 / 3, 0));
     },
     {}},
    {"Xline",
     [] {
         auto* x = new AcDbXline;
         x->setBasePoint(AcGePoint3d(1.0 / 3, 2.0 / 7, 0));
         x->setUnitDir(AcGeVector3d(0.6, 0.8, 0));
         return x;
     },
     {}},
    {"Ray",
     [] {
         auto* r = new AcDbRay;
         r->setBasePoint(AcGePoint3d(-5, 1.0 / 7, 0));
         r->setUnitDir(AcGeVector3d(std::sqrt(0.5), -std::sqrt(0.5), 0));
         return r;
     },
     {}},
    {"Circle",
     [] {
         return new AcDbCircle(AcGePoint3d(1e-3, 7.0 / 3, 0), AcGeVector3d::kZAxis, std::sqrt(2.0));
     },
     {}},
    {"Arc", [] { return new AcDbArc(AcGePoint3d(5, 5, 0), 1.0 / 3, 0.1, 4.0); }, {}},
    // Its centre written in its plane's coordinates, its angles from that plane's X axis.
    {"TiltedArc",
     [] { return new AcDbArc(AcGePoint3d(5, -2, 3), AcGeVector3d(1, 2, 2), 1.5, 0.3, 2.0); },
     {}},
    {"FullEllipse",
     [] {
         return new AcDbEllipse(AcGePoint3d(2, 3, 0), AcGeVector3d::kZAxis, AcGeVector3d(3, 1, 0),
                                1.0 / 3);
     },
     {}},
    {"EllipticalArc",
     [] {
         // The major axis points along +Y, so 0.5 and 2.5 count from there and not from the
         // world's X axis. A reader that mixed up the two would give a different piece of the
         // ellipse.
         return new AcDbEllipse(AcGePoint3d(-2, 3, 0), AcGeVector3d::kZAxis,
                                AcGeVector3d(0, 2.5, 0), 0.4, 0.5, 2.5);
     },
     {}},
    {"Spline",
     [] {
         AcGePoint3dArray points;
         for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 2.0}, {2.5, 2.0}, {3.0, -1.0}, {5.0, 0.3}})
             points.append(AcGePoint3d(x, y, 0));
         AcGeDoubleArray knots, weights;
         // Five control points of degree 3 need 5 + 3 + 1 = 9 knots. The fourfold end knots make
         // the curve start and end on its outer control points; the inner knot is off centre, so
         // evenly spaced knots (0.5) would be noticed.
         for (double k : {0.0, 0.0, 0.0, 0.0, 0.37, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
         return new AcDbSpline(3, false, false, false, points, knots, weights);
     },
     {}},
    {"RationalSpline",
     [] {
         AcGePoint3dArray points;
         points.append(AcGePoint3d(1, 0, 0));
         points.append(AcGePoint3d(1, 1, 0));
         points.append(AcGePoint3d(0, 1, 0));
         AcGeDoubleArray knots, weights;
         for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
         // The middle weight makes this an exact quarter of the unit circle. Halfway along, x =
         // (0.25 + 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071) = 0.7071; with a weight of 1 it would be
         // 0.75.
         for (double w : {1.0, std::sqrt(0.5), 1.0}) weights.append(w);
         return new AcDbSpline(2, true, false, false, points, knots, weights);
     },
     {}},
    {"FitSpline",
     [] {
         AcGePoint3dArray fit;
         for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.5}, {3.5, 2.0}})
             fit.append(AcGePoint3d(x, y, 0));
         // Only the fit points are given here. What geometryOf compares is the degree, knots and
         // control points that getNurbsData reports for the curve through them.
         return new AcDbSpline(fit);
     },
     {}},
    {"OpenPolylineWithBulges",
     [] {
         auto* pl = new AcDbPolyline;
         // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
         // starts at its vertex. So 0.5 is an arc of about 106 degrees counterclockwise, and -1 a
         // clockwise half circle. The last vertex of an open polyline starts no segment.
         pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
         pl->addVertexAt(1, AcGePoint2d(3, 1.0 / 3), -1.0);
         pl->addVertexAt(2, AcGePoint2d(6, 0));
         pl->setElevation(1.25);
         return pl;
     },
     {}},
    {"ClosedPolyline", [] { return closedRectangle(0, 0, 4, 2.5); }, {}},
    {"PolylineWithWidths",
     [] {
         auto* pl = new AcDbPolyline;
         // Start and end width differ on both segments, so swapping the two, or shifting them by a
         // vertex, changes the compared numbers.
         pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 0.5, 1.25);
         pl->addVertexAt(1, AcGePoint2d(3, 1), 0.25, 2.0, 0.0);
         pl->addVertexAt(2, AcGePoint2d(6, 0), 0.0, 0.0, 0.0);
         return pl;
     },
     {}},
    {"PolylineOfConstantWidth",
     [] {
         AcDbPolyline* pl = closedRectangle(0, 0, 4, 2.5);
         // One width set for the whole polyline instead of vertex by vertex; geometryOf still asks
         // for it at each vertex.
         pl->setConstantWidth(0.75);
         return pl;
     },
     {}},
    // A 10 by 10 square with a hole of radius 2: 100 - 4 pi.
    {"RegionWithHole",
     [] {
         // The circle spans 3 to 7 and stays clear of the square's sides, so the cut gives a
         // second loop and not a notch in the outer one.
         return combined(regionOf(closedRectangle(0, 0, 10, 10)), AcDb::kBoolSubtract,
                         regionOf(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2)));
     },
     {100 - 4 * kPi}},
    // Two faces: a 2 by 2 square and, apart from it, a 3 by 1 rectangle: 4 + 3.
    {"RegionOfTwoFaces",
     [] {
         // The gap from x = 2 to x = 5 keeps the faces apart after the union, which leaves two
         // outer loops and no hole.
         return combined(regionOf(closedRectangle(0, 0, 2, 2)), AcDb::kBoolUnite,
                         regionOf(closedRectangle(5, 0, 8, 1)));
     },
     {7}},
    // An ellipse with semi-axes 4 and 2 around an island square 2 by 1: 8 pi - 2.
    {"RegionWithEllipseAndIsland",
     [] {
         return combined(regionOf(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis,
                                                  AcGeVector3d(4, 0, 0), 0.5)),
                         AcDb::kBoolSubtract, regionOf(closedRectangle(-1, -0.5, 1, 0.5)));
     },
     {8 * kPi - 2}},
    // A 6 by 4 hatch with a 2 by 2 island: 24 - 4.
    {"HatchWithIsland",
     [] {
         auto* h = new AcDbHatch;
         h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
         AcGePoint2dArray outer, island;
         for (auto [x, y] : {std::pair{0.0, 0.0}, {6.0, 0.0}, {6.0, 4.0}, {0.0, 4.0}})
             outer.append(AcGePoint2d(x, y));
         for (auto [x, y] : {std::pair{2.0, 1.0}, {4.0, 1.0}, {4.0, 3.0}, {2.0, 3.0}})
             island.append(AcGePoint2d(x, y));
         const AcGeDoubleArray noBulges;
         // The empty bulge list means straight edges. Both loops run counterclockwise, so
         // direction cannot mark the island; if it were lost, the area would be 24 instead of 20.
         h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, outer, noBulges);
         h->appendLoop(AcDbHatch::kPolyline, island, noBulges);
         h->evaluateHatch();
         return h;
     },
     {20}},
    // A hatch over an ellipse with semi-axes 4 and 2 around a round island of radius 1,
    // 8 pi - pi: its loops need elliptical and full circular edges.
    {"HatchOverEllipseWithRoundIsland",
     [] {
         AcDbRegion* area =
             combined(regionOf(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis,
                                               AcGeVector3d(4, 0, 0), 0.5)),
                      AcDb::kBoolSubtract,
                      regionOf(new AcDbCircle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 1)));
         auto* h = new AcDbHatch;
         h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
         // The region serves only to work out the shape, so the hatch must take the shape before
         // the region is deleted.
         h->setShape(area->shape());
         delete area;
         return h;
     },
     {7 * kPi}},
    // A pattern hatch over a rectangle with a half-circle end: 2 by 2 plus a half disc of
    // radius 1, 4 + pi/2.
    {"PatternHatchWithBulge",
     [] {
         auto* h = new AcDbHatch;
         h->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
         AcGePoint2dArray points;
         AcGeDoubleArray bulges;
         // The bulge of 1 sits on the vertex (2, 0) and so bends the side up to (2, 2): a chord of
         // 2 as a half circle has radius 1 and adds pi/2. The two arrays need one entry per vertex
         // in the same order.
         for (auto [x, y, b] :
              {std::tuple{0.0, 0.0, 0.0}, {2.0, 0.0, 1.0}, {2.0, 2.0, 0.0}, {0.0, 2.0, 0.0}}) {
             points.append(AcGePoint2d(x, y));
             bulges.append(b);
         }
         h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, points, bulges);
         h->evaluateHatch();
         return h;
     },
     {4 + kPi / 2}},
};

// An unknown name marks the test as failed but still returns the first row, so that the caller has
// something valid to work with.
const Row& rowNamed(const std::string& name) {
    for (const Row& row : kRows)
        if (row.name == name) return row;
    ADD_FAILURE() << "no row " << name;
    return kRows[0];
}

class SavedAndReopened : public ::testing::TestWithParam<Row> {};

TEST_P(SavedAndReopened, KeepsTheEntityAndItsGeometry) {
    ScratchFolder scratch("round-trip");
    AcDbDatabase original;
    AcDbEntity* made = GetParam().make();
    ASSERT_NE(made, nullptr);
    // An explicit colour, so that an entity reopened with the default colour fails the last check.
    made->setColorIndex(5);
    const AcDbObjectId id = append(original, made);
    ASSERT_FALSE(id.isNull());
    std::wstring error, note;
    const std::string path = scratch.path("drawing.dxf");
    ASSERT_TRUE(cadhost::writeDrawing(path, original, error)) << cadhost::toUtf8(error);

    AcDbDatabase reopened;
    ASSERT_TRUE(cadhost::readDrawing(path, reopened, error, note)) << cadhost::toUtf8(error);
    // An empty note means that nothing was set aside as not editable, and that no region fell back
    // to loose curves.
    EXPECT_EQ(note, L"");
    const std::vector<AcDbObjectId> ids = entitiesOf(reopened);
    // A region is written as several curves, so this also shows that they were joined into one
    // entity again. It guards the use of ids[0] below.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(className(ids[0]), className(id));

    // Declared after both databases, so these are destroyed before the databases whose entities
    // they refer to.
    Reading<AcDbEntity> before(id), after(ids[0]);
    const std::vector<double> want = geometryOf(*before), got = geometryOf(*after);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kSame) << "value " << i;
    // Comparing before with after cannot show an area that is wrong in the same way on both sides;
    // the number worked out by hand can.
    if (!GetParam().handArea.empty()) {
        EXPECT_NEAR(got[0], GetParam().handArea[0], 1e-9);
    }
    EXPECT_EQ(after->colorIndex(), 5);
}

// The row names become part of the test names, so GoogleTest needs them unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, SavedAndReopened, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// Other programs see a region's boundary as ordinary curves, each tagged with the region,
// face and loop it bounds.
TEST(SavedRegion, IsWrittenAsTaggedOrdinaryCurves) {
    ScratchFolder scratch("region-curves");
    AcDbDatabase db;
    append(db, rowNamed("RegionWithHole").make());
    std::wstring error;
    const std::string path = scratch.path("region.dxf");
    ASSERT_TRUE(cadhost::writeDrawing(path, db, error));
    cadhost::DxfScan scan;
    ASSERT_TRUE(cadhost::scanDxfFile(path, scan, error)) << cadhost::toUtf8(error);
    std::vector<std::string> kinds;
    for (const cadhost::DxfObject& o : scan.objects) {
        // The scan covers the other sections of the file too, and only drawn entities belong in
        // the count.
        if (o.section != cadhost::DxfSection::Entities) continue;
        kinds.push_back(o.type);
        // Group 1001 holds the application name that opens extended data, and 1000 a string within
        // it. The circle bounds the hole and the four lines the square, which gives the two
        // expected roles.
        EXPECT_EQ(o.value(1001), "CADHOST_REGION");
        EXPECT_EQ(o.value(1000), o.type == "CIRCLE" ? "HOLE" : "OUTER");
    }
    // Sorted so that the test does not depend on the order in which the loops are written.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"CIRCLE", "LINE", "LINE", "LINE", "LINE"}));
}

// A region whose boundary another program broke (one of its curves deleted) cannot be made
// again; its remaining curves stay in the drawing and the note says so.
TEST(SavedRegion, WithABrokenBoundaryKeepsItsCurves) {
    ScratchFolder scratch("region-broken");
    AcDbDatabase db;
    append(db, rowNamed("RegionWithHole").make());  // 4 lines and a circle
    std::wstring error, note;
    const std::string path = scratch.path("region.dxf");
    ASSERT_TRUE(cadhost::writeDrawing(path, db, error));
    std::string text = readFile(path);
    // In DXF a group code 0 starts a new record. The line breaks around LINE keep longer type
    // names that end in LINE from matching.
    const size_t line = text.find("\n  0\nLINE\n");
    ASSERT_NE(line, std::string::npos);
    // Starting one character later skips the match just found. Erasing up to the next record's
    // line break removes one whole entity and leaves the records on either side intact.
    const size_t next = text.find("\n  0\n", line + 1);
    text.erase(line, next - line);
    writeFile(path, text);

    AcDbDatabase back;
    ASSERT_TRUE(cadhost::readDrawing(path, back, error, note)) << cadhost::toUtf8(error);
    EXPECT_EQ(note,
              L"Not editable here, kept as read and saved back: 1 REGION (boundary does not close; "
              L"its curves kept)");
    EXPECT_EQ(entitiesOfClass(back, L"AcDbLine").size(), 3u);
    EXPECT_EQ(entitiesOfClass(back, L"AcDbCircle").size(), 1u);
    // The total shows that the three lines and the circle are all there is: no region was made
    // from the incomplete boundary.
    EXPECT_EQ(entitiesOf(back).size(), 4u);
}

// Several entities on several layers keep their order, layers, layer states and visibility.
TEST(SavedDrawing, KeepsOrderLayersAndLayerStates) {
    ScratchFolder scratch("layers");
    AcDbDatabase db;
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"Parts");
    layer->setColorIndex(4);
    // Off and locked are set but frozen is not, so the checks at the end can tell the three states
    // apart.
    layer->setIsOff(true);
    layer->setIsLocked(true);
    AcDbObjectId partsId;
    ASSERT_EQ(table->add(partsId, layer), Acad::eOk);
    // The record and then the table are closed before the layer is used, since an object still
    // open for writing cannot be opened elsewhere.
    layer->close();
    table->close();
    auto* circle = new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 1);
    circle->setLayer(L"Parts");
    // The line is appended before the circle although the circle was made first; the order
    // expected after reading is that of the append calls.
    append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    append(db, circle);
    auto* hiddenArc = new AcDbArc(AcGePoint3d(0, 0, 0), 2, 0, 1);
    // Visibility belongs to the entity itself and is separate from its layer being off, so it is
    // checked on an entity that is not put on Parts.
    hiddenArc->setVisibility(AcDb::kInvisible);
    append(db, hiddenArc);
    ASSERT_EQ(db.setClayer(partsId), Acad::eOk);

    std::wstring error, note;
    const std::string path = scratch.path("layers.dxf");
    ASSERT_TRUE(cadhost::writeDrawing(path, db, error)) << cadhost::toUtf8(error);
    AcDbDatabase back;
    ASSERT_TRUE(cadhost::readDrawing(path, back, error, note)) << cadhost::toUtf8(error);
    const std::vector<AcDbObjectId> ids = entitiesOf(back);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(className(ids[0]), L"AcDbLine");
    EXPECT_EQ(className(ids[1]), L"AcDbCircle");
    EXPECT_EQ(className(ids[2]), L"AcDbArc");
    {
        Reading<AcDbEntity> c(ids[1]);
        EXPECT_STREQ(c->layer(), L"Parts");
        Reading<AcDbEntity> arc(ids[2]);
        EXPECT_EQ(arc->visibility(), AcDb::kInvisible);
    }
    AcDbLayerTable* backTable = nullptr;
    ASSERT_EQ(back.getLayerTable(backTable, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* parts = nullptr;
    ASSERT_EQ(backTable->getAt(L"Parts", parts, AcDb::kForRead), Acad::eOk);
    // DXF marks a layer as off by a negative colour number, so colour 4 must come back positive
    // and the sign must turn up only as the off state.
    EXPECT_EQ(parts->colorIndex(), 4);
    EXPECT_TRUE(parts->isOff());
    EXPECT_TRUE(parts->isLocked());
    EXPECT_FALSE(parts->isFrozen());
    // The id is taken from the open record, so this comparison has to come before close.
    EXPECT_EQ(back.clayer(), parts->objectId());
    parts->close();
    backTable->close();
}

}  // namespace
}  // namespace dxftest
