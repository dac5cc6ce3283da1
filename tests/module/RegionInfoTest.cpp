// CRegionInfo::load against regions whose centroid and extents are worked out by hand, and
// the two numbered messages of a failed load.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ModuleSession.h"
#include "divide/RegionInfo.h"
#include "support/Pi.h"

namespace {

using moduletest::NameOf;
using moduletest::Session;

using testsupport::kPi;

struct LoadCase {
    const char* name;
    std::function<AcDbObjectId(Session&)> make;
    double area, cx, cy, minX, minY, maxX, maxY;
    double tolerance;  // and why, per row
};

// Shows the case by its name in test listings.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class RegionInfoLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(RegionInfoLoadTest, ReadsAreaCentroidAndExtentsInWorldXY) {
    const LoadCase& c = GetParam();
    Session session;
    const AcDbObjectId id = c.make(session);
    ASSERT_FALSE(id.isNull());
    ads_name name;
    NameOf(id, name);
    CRegionInfo info;
    ASSERT_TRUE(info.load(name));
    EXPECT_NEAR(info.area, c.area, c.tolerance);
    EXPECT_NEAR(info.centroid.x, c.cx, c.tolerance);
    EXPECT_NEAR(info.centroid.y, c.cy, c.tolerance);
    EXPECT_NEAR(info.extentsMin.x, c.minX, c.tolerance);
    EXPECT_NEAR(info.extentsMin.y, c.minY, c.tolerance);
    EXPECT_NEAR(info.extentsMax.x, c.maxX, c.tolerance);
    EXPECT_NEAR(info.extentsMax.y, c.maxY, c.tolerance);
    // What the search writes is untouched by the load.
    EXPECT_EQ(info.leftArea, 0.0);
    EXPECT_EQ(info.rightArea, 0.0);
    EXPECT_FALSE(info.hasEllipse);
    EXPECT_TRUE(session.transcript().find(L"acdbOpenAcDbEntity") == std::wstring::npos);
}

// L shape: a 10 x 2 bar (centroid (5, 1), area 20) and a 2 x 8 post on it (centroid (1, 6),
// area 16): centroid (116 / 36, 116 / 36).
// Square 10 x 10 less a circle of radius 2 at (7, 5): centroid x = (500 - 28 pi) / (100 - 4 pi).
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionInfoLoadTest,
    ::testing::Values(
        // Straight edges: exact up to rounding.
        LoadCase{
            "LShape",
            [](Session& s) {
                return s.addPolygonRegion({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
            },
            36.0, 116.0 / 36.0, 116.0 / 36.0, 0, 0, 10, 10, 1e-9},
        // Away from the origin, so a frame other than world X and Y would show.
        LoadCase{"OffsetRectangle",
                 [](Session& s) {
                     return s.addPolygonRegion({{100, 50}, {104, 50}, {104, 53}, {100, 53}});
                 },
                 12.0, 102.0, 51.5, 100, 50, 104, 53, 1e-9},
        // A circular hole: the kernel's integration over the circle is good to 1e-8.
        LoadCase{
            "SquareWithRoundHole",
            [](Session& s) {
                const AcDbObjectId outer = s.addPolygonRegion({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
                s.subtract(outer, s.addRegion({new AcDbCircle(AcGePoint3d(7, 5, 0),
                                                              AcGeVector3d(0, 0, 1), 2.0)}));
                return outer;
            },
            100.0 - 4.0 * kPi, (500.0 - 28.0 * kPi) / (100.0 - 4.0 * kPi), 5.0, 0, 0, 10, 10,
            1e-8}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(RegionInfoLoad, LineIsNotARegion) {
    Session session;
    const AcDbObjectId id =
        session.append(new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(5, 6, 0)));
    ads_name name;
    NameOf(id, name);
    CRegionInfo info;
    EXPECT_FALSE(info.load(name));
    EXPECT_EQ(session.transcript(), L"30: not a region.\n");
    EXPECT_EQ(info.centroid, AcGePoint2d(0, 0));
    EXPECT_EQ(info.extentsMin, AcGePoint2d(0, 0));
    EXPECT_EQ(info.extentsMax, AcGePoint2d(0, 0));
    // The line was closed again: it opens for write.
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->close();
}

TEST(RegionInfoLoad, ErasedEntityCannotBeOpened) {
    Session session;
    const AcDbObjectId id = session.addPolygonRegion({{0, 0}, {1, 0}, {1, 1}});
    ads_name name;
    NameOf(id, name);
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    CRegionInfo info;
    EXPECT_FALSE(info.loadFromId(id));
    EXPECT_EQ(session.transcript(), std::wstring(L"25: acdbOpenAcDbEntity() returns ") +
                                        acadErrorStatusText(Acad::eWasErased) + L".\n");
    EXPECT_EQ(info.extentsMax, AcGePoint2d(0, 0));
}

TEST(RegionInfoLoad, NameWithoutObjectIsFalseAndSilent) {
    Session session;
    ads_name name = {0, 0};
    CRegionInfo info;
    EXPECT_FALSE(info.load(name));
    EXPECT_EQ(session.transcript(), L"");
}

}  // namespace
