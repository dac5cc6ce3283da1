// Pictures of model space: valid PNG and SVG files that show the drawing's extents, filled
// regions with their holes open, only what is visible, and unbounded lines out to the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PictureFiles.h"
#include "cadhost/dxf/DxfTestSupport.h"
#include "os/Utf8.h"
#include "render/Picture.h"
#include "support/TestEntities.h"

namespace rendertest {
namespace {

using dxftest::append;
using dxftest::ScratchFolder;
using testsupport::closedRectangle;
using testsupport::regionOf;

// The default picture is 1000 by 750. A drawing whose extents are the square 0..10 gets a
// margin of 5% of 10 each side: the window -0.5..10.5 is 11 units wide and tall, so the scale
// is min(1000, 750) / 11 pixels a unit and the square's centre (5,5) is the picture's centre.
constexpr int kWidth = 1000, kHeight = 750;
constexpr double kScale = 750.0 / 11.0;

int pixelX(double x) {
    return static_cast<int>(kWidth / 2.0 + (x - 5.0) * kScale);
}
int pixelY(double y) {
    return static_cast<int>(kHeight / 2.0 - (y - 5.0) * kScale);
}

// The square 0..10 with the square hole 4..6 cut out.
AcDbRegion* squareWithHole() {
    AcDbRegion* outer = regionOf(closedRectangle(0, 0, 10, 10));
    AcDbRegion* hole = regionOf(closedRectangle(4, 4, 6, 6));
    EXPECT_EQ(outer->booleanOper(AcDb::kBoolSubtract, hole), Acad::eOk);
    delete hole;
    return outer;
}

class RegionPicture : public ::testing::Test {
protected:
    void SetUp() override {
        append(db, squareWithHole());
        // Far away on a layer that is off: neither drawn nor part of the extents.
        testsupport::addLayer(db, L"Off", true);
        auto* hidden = new AcDbCircle(AcGePoint3d(100, 100, 0), AcGeVector3d::kZAxis, 50);
        hidden->setLayer(L"Off");
        append(db, hidden);
        // Invisible itself: not drawn either.
        auto* invisible = closedRectangle(1, 1, 3, 3);
        invisible->setVisibility(AcDb::kInvisible);
        append(db, invisible);
    }
    AcDbDatabase db;
    ScratchFolder scratch{"pictures"};
};

struct Spot {
    const char* where;
    double x, y;
    bool dark;  // a region's fill is half-tone: grey 127 or darker; paper is white (255)
};

TEST_F(RegionPicture, PngShowsTheRegionFilledWithItsHoleOpenAtTheDrawingsExtents) {
    const std::string path = scratch.path("region.png");
    std::wstring error;
    ASSERT_TRUE(cadhost::writePicture(path, cadhost::PictureFormat::Png, db, error))
        << cadhost::toUtf8(error);
    const PngHeader header = pngHeader(path);
    EXPECT_TRUE(header.signature);
    EXPECT_EQ(header.width, kWidth);
    EXPECT_EQ(header.height, kHeight);

    const Pixels pixels = pngPixels(path);
    ASSERT_EQ(pixels.width, kWidth);
    const Spot spots[] = {
        {"inside, near the lower left corner", 0.3, 0.3, true},
        {"inside, near the upper right corner", 9.7, 9.7, true},
        {"inside, between the hole and the edge", 2.0, 5.0, true},
        {"where the invisible square would be", 2.0, 2.0, true},  // only the region's fill
        {"in the hole", 5.0, 5.0, false},
        {"in the margin left of the region", -0.3, 5.0, false},
        {"in the margin below the region", 5.0, -0.3, false},
        {"beyond the margin, right", 12.0, 5.0, false},
    };
    for (const Spot& s : spots) {
        const int grey = pixels.darkness(pixelX(s.x), pixelY(s.y));
        if (s.dark)
            EXPECT_LE(grey, 140) << s.where;
        else
            EXPECT_EQ(grey, 255) << s.where;
    }
}

TEST_F(RegionPicture, SvgIsWellFormedAndHoldsTheDrawing) {
    const std::string path = scratch.path("region.svg");
    std::wstring error;
    ASSERT_TRUE(cadhost::writePicture(path, cadhost::PictureFormat::Svg, db, error))
        << cadhost::toUtf8(error);
    const std::string text = dxftest::readFile(path);
    std::vector<std::string> names;
    std::string why;
    ASSERT_TRUE(wellFormedXml(text, names, why)) << why;
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "svg");
    EXPECT_NE(text.find("width=\"1000pt\""), std::string::npos);
    EXPECT_NE(text.find("height=\"750pt\""), std::string::npos);
    // The region is one filled path whose hole is left open by the even-odd rule.
    EXPECT_NE(std::count(names.begin(), names.end(), "path"), 0);
    EXPECT_NE(text.find("evenodd"), std::string::npos);
}

// A solid hatch is filled solid; a construction line through the drawing runs out to both
// edges of the picture although only its base point counts for the extents.
TEST(Picture, SolidHatchAndConstructionLineReachingTheEdges) {
    ScratchFolder scratch("hatch-picture");
    AcDbDatabase db;
    auto* hatch = new AcDbHatch;
    hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    AcGePoint2dArray points;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 4.0}, {0.0, 4.0}})
        points.append(AcGePoint2d(x, y));
    hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, points, AcGeDoubleArray());
    hatch->evaluateHatch();
    append(db, hatch);
    append(db,
           closedRectangle(0, 6, 10, 10));  // outline only, to make the extents the square 0..10
    auto* xline = new AcDbXline;
    xline->setBasePoint(AcGePoint3d(5, 5, 0));
    xline->setUnitDir(AcGeVector3d(1, 0, 0));
    append(db, xline);

    const std::string path = scratch.path("hatch.png");
    std::wstring error;
    ASSERT_TRUE(cadhost::writePicture(path, cadhost::PictureFormat::Png, db, error))
        << cadhost::toUtf8(error);
    const Pixels pixels = pngPixels(path);
    ASSERT_EQ(pixels.width, kWidth);
    EXPECT_EQ(pixels.darkness(pixelX(5), pixelY(2)), 0);     // the hatch: solid black
    EXPECT_EQ(pixels.darkness(pixelX(5), pixelY(8)), 255);   // inside the outline: paper
    EXPECT_LE(pixels.darkness(0, pixelY(5)), 100);           // the line at the left edge
    EXPECT_LE(pixels.darkness(kWidth - 1, pixelY(5)), 100);  // and at the right edge
}

// A circle of radius 3 about (5,5) facing X is seen from above edge-on: the line x = 5 from
// y = 2 to 8, not a circle.
TEST(Picture, CircleFacingXIsDrawnEdgeOn) {
    ScratchFolder scratch("facing-picture");
    AcDbDatabase db;
    append(db, closedRectangle(0, 0, 10, 10));  // the extents 0..10
    append(db, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kXAxis, 3));
    const std::string path = scratch.path("facing.png");
    std::wstring error;
    ASSERT_TRUE(cadhost::writePicture(path, cadhost::PictureFormat::Png, db, error))
        << cadhost::toUtf8(error);
    const Pixels pixels = pngPixels(path);
    ASSERT_EQ(pixels.width, kWidth);
    EXPECT_LE(pixels.darkness(pixelX(5), pixelY(5)), 100);    // on the line
    EXPECT_LE(pixels.darkness(pixelX(5), pixelY(7.5)), 100);  // on the line
    EXPECT_EQ(pixels.darkness(pixelX(8), pixelY(5)), 255);    // where a flat circle would run
    EXPECT_EQ(pixels.darkness(pixelX(5), pixelY(9)), 255);    // past the line's end
}

// A polyline of constant width 2 is drawn that wide: 0.8 beside its centre line is dark; the
// same beside a polyline without width is paper.
TEST(Picture, WidePolylineIsDrawnWide) {
    ScratchFolder scratch("wide-picture");
    AcDbDatabase db;
    append(db, closedRectangle(0, 0, 10, 10));  // the extents 0..10
    auto* wide = new AcDbPolyline;
    wide->addVertexAt(0, AcGePoint2d(2, 3), 0.0, 2.0, 2.0);
    wide->addVertexAt(1, AcGePoint2d(8, 3), 0.0, 2.0, 2.0);
    append(db, wide);
    auto* thin = new AcDbPolyline;
    thin->addVertexAt(0, AcGePoint2d(2, 7));
    thin->addVertexAt(1, AcGePoint2d(8, 7));
    append(db, thin);
    const std::string path = scratch.path("wide.png");
    std::wstring error;
    ASSERT_TRUE(cadhost::writePicture(path, cadhost::PictureFormat::Png, db, error))
        << cadhost::toUtf8(error);
    const Pixels pixels = pngPixels(path);
    EXPECT_LE(pixels.darkness(pixelX(5), pixelY(3.8)), 100);  // inside the width
    EXPECT_EQ(pixels.darkness(pixelX(5), pixelY(4.2)), 255);  // beyond it
    EXPECT_LE(pixels.darkness(pixelX(5), pixelY(7)), 100);    // on the thin line
    EXPECT_EQ(pixels.darkness(pixelX(5), pixelY(7.8)), 255);  // beside it
}

// Filled regions bounded by arcs and ellipses are drawn from their exact curves: points just
// inside the boundary are dark and points just outside are paper. Each row gives the region's
// extents worked out by hand, which fix where the picture puts it.
struct CurvedRegion {
    const char* name;
    std::function<AcDbCurve*()> boundary;
    double minX, minY, maxX, maxY;  // the region's extents
    std::vector<Spot> spots;
};

const CurvedRegion kCurvedRegions[] = {
    {"Circle",
     [] { return new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 5); },
     0,
     0,
     10,
     10,
     {{"inside near the right", 9.7, 5, true},
      {"inside near the top", 5, 9.7, true},
      {"outside near the lower left corner (6.22 from the centre)", 0.6, 0.6, false},
      {"outside near the upper right corner", 9.4, 9.4, false}}},
    // Semi-axes 5 and 2.5: at x = 9 the ellipse is 1.5 above its centre.
    {"Ellipse",
     [] {
         return new AcDbEllipse(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d(5, 0, 0),
                                0.5);
     },
     0,
     2.5,
     10,
     7.5,
     {{"inside near the right end", 9.6, 5, true},
      {"inside near the top", 5, 7.3, true},
      {"inside below the boundary at x 9", 9, 6.3, true},
      {"outside above the boundary at x 9", 9, 6.8, false}}},
    // A half disc of radius 5 on the X axis: a bulge of 1 from (10,0) back to (0,0).
    {"HalfDisc",
     [] {
         auto* pl = new AcDbPolyline;
         pl->addVertexAt(0, AcGePoint2d(0, 0));
         pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
         pl->setClosed(true);
         return pl;
     },
     0,
     0,
     10,
     5,
     {{"inside near the top", 5, 4.7, true},
      {"inside near the left foot (4.12 from the centre)", 1, 1, true},
      {"outside left (5.4 from the centre)", 0.5, 3, false},
      {"outside right", 9.5, 3, false}}},
};

class CurvedRegionPicture : public ::testing::TestWithParam<CurvedRegion> {};

TEST_P(CurvedRegionPicture, IsFilledToItsExactBoundary) {
    const CurvedRegion& row = GetParam();
    ScratchFolder scratch("curved");
    AcDbDatabase db;
    append(db, regionOf(row.boundary()));
    const std::string path = scratch.path("region.png");
    std::wstring error;
    ASSERT_TRUE(cadhost::writePicture(path, cadhost::PictureFormat::Png, db, error))
        << cadhost::toUtf8(error);
    const Pixels pixels = pngPixels(path);
    ASSERT_EQ(pixels.width, kWidth);
    // The window: the extents with 5% of their larger side added all round, fitted.
    const double margin = 0.05 * std::max(row.maxX - row.minX, row.maxY - row.minY);
    const double scale = std::min(kWidth / (row.maxX - row.minX + 2 * margin),
                                  kHeight / (row.maxY - row.minY + 2 * margin));
    const double cx = (row.minX + row.maxX) / 2, cy = (row.minY + row.maxY) / 2;
    for (const Spot& s : row.spots) {
        const int x = static_cast<int>(kWidth / 2.0 + (s.x - cx) * scale);
        const int y = static_cast<int>(kHeight / 2.0 - (s.y - cy) * scale);
        if (s.dark)
            EXPECT_LE(pixels.darkness(x, y), 140) << s.where;
        else
            EXPECT_EQ(pixels.darkness(x, y), 255) << s.where;
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, CurvedRegionPicture, ::testing::ValuesIn(kCurvedRegions),
                         [](const ::testing::TestParamInfo<CurvedRegion>& info) {
                             return std::string(info.param.name);
                         });

TEST(Picture, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    ScratchFolder scratch("picture-fail");
    AcDbDatabase db;
    append(db, closedRectangle(0, 0, 1, 1));
    std::wstring error;
    const std::string missing = scratch.path("no-such-folder/picture.png");
    EXPECT_FALSE(cadhost::writePicture(missing, cadhost::PictureFormat::Png, db, error));
    EXPECT_NE(error.find(L"No such file or directory"), std::wstring::npos)
        << cadhost::toUtf8(error);

    const std::string existing = scratch.path("old.svg");
    dxftest::writeFile(existing, "old picture");
    cadhost::PictureOptions tooBig;
    tooBig.width = 100000;
    EXPECT_FALSE(cadhost::writePicture(existing, cadhost::PictureFormat::Svg, db, tooBig, error));
    EXPECT_EQ(dxftest::readFile(existing), "old picture");
}

}  // namespace
}  // namespace rendertest
