// Pictures of model space: valid PNG and SVG files that show the drawing's extents, filled
// regions with their holes open, only what is visible, and unbounded lines out to the edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "PictureFiles.h"
#include "cadhost/dxf/DxfTestSupport.h"
#include "os/Utf8.h"
#include "render/Picture.h"

namespace rendertest {
namespace {

using dxftest::append;
using dxftest::ScratchFolder;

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

AcDbPolyline* square(double x0, double y0, double x1, double y1) {
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(x0, y0));
    pl->addVertexAt(1, AcGePoint2d(x1, y0));
    pl->addVertexAt(2, AcGePoint2d(x1, y1));
    pl->addVertexAt(3, AcGePoint2d(x0, y1));
    pl->setClosed(true);
    return pl;
}

AcDbRegion* regionOf(AcDbCurve* curve) {
    AcDbVoidPtrArray curves, regions;
    curves.append(curve);
    EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    delete curve;
    return regions.isEmpty() ? nullptr : static_cast<AcDbRegion*>(regions[0]);
}

// The square 0..10 with the square hole 4..6 cut out.
AcDbRegion* squareWithHole() {
    AcDbRegion* outer = regionOf(square(0, 0, 10, 10));
    AcDbRegion* hole = regionOf(square(4, 4, 6, 6));
    EXPECT_EQ(outer->booleanOper(AcDb::kBoolSubtract, hole), Acad::eOk);
    delete hole;
    return outer;
}

AcDbObjectId addOffLayer(AcDbDatabase& db) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"Off");
    layer->setIsOff(true);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
}

class RegionPicture : public ::testing::Test {
protected:
    void SetUp() override {
        append(db, squareWithHole());
        // Far away on a layer that is off: neither drawn nor part of the extents.
        addOffLayer(db);
        auto* hidden = new AcDbCircle(AcGePoint3d(100, 100, 0), AcGeVector3d::kZAxis, 50);
        hidden->setLayer(L"Off");
        append(db, hidden);
        // Invisible itself: not drawn either.
        auto* invisible = square(1, 1, 3, 3);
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
    append(db, square(0, 6, 10, 10));  // outline only, to make the extents the square 0..10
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

TEST(Picture, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    ScratchFolder scratch("picture-fail");
    AcDbDatabase db;
    append(db, square(0, 0, 1, 1));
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
