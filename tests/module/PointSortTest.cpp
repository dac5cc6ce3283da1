// SortPointsByY: ascending Y by moving Y values only, so each slot keeps its X and Z.
#include <gtest/gtest.h>

#include <vector>

#include "divide/PointSort.h"

namespace {

struct SortCase {
    const char* name;
    std::vector<double> ys;
    std::vector<double> sorted;
};

// Shows the case by its name in test listings.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class SortPointsByYTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortPointsByYTest, OrdersYAndLeavesXAndZInTheirSlots) {
    const SortCase& c = GetParam();
    AcGePoint3dArray points(0, 8);
    for (size_t i = 0; i < c.ys.size(); ++i)
        points.append(AcGePoint3d(100.0 + i, c.ys[i], -1.0 - i));
    SortPointsByY(points);
    ASSERT_EQ(points.length(), static_cast<int>(c.sorted.size()));
    for (int i = 0; i < points.length(); ++i) {
        // Exact: the sort only moves values, it computes none.
        EXPECT_EQ(points[i].y, c.sorted[i]) << "slot " << i;
        EXPECT_EQ(points[i].x, 100.0 + i) << "slot " << i;
        EXPECT_EQ(points[i].z, -1.0 - i) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortPointsByYTest,
    ::testing::Values(SortCase{"Empty", {}, {}}, SortCase{"One", {7.0}, {7.0}},
                      SortCase{"ThreeOneTwo", {3.0, 1.0, 2.0}, {1.0, 2.0, 3.0}},
                      SortCase{"Descending", {5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5}},
                      SortCase{"Duplicates", {2, 1, 2, 1, 2}, {1, 1, 2, 2, 2}},
                      SortCase{"NegativeAndOdd",
                               {0.5, -3.25, 9.0, -3.25, 4.0, 1e-9, -1e9},
                               {-1e9, -3.25, -3.25, 1e-9, 0.5, 4.0, 9.0}},
                      SortCase{"AlreadySorted", {-2, -1, 0, 1}, {-2, -1, 0, 1}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

}  // namespace
