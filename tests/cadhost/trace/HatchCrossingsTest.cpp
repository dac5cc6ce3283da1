// AcDbHatch::intersectWith on hatches that -HATCH traced: a ray from a point gives the hatch's
// boundary-loop crossings (outer loops and islands), so crossing parity tells whether the point
// lies in the hatch, at any scale. The points' places are known by construction.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "cadhost/trace/TraceDrawing.h"

namespace {

using tracetest::lastEntity;
using tracetest::TraceDrawing;
using tracetest::traceInSet;

// A drawing in units of the unscaled one (10 across), the point the hatch is traced at, and
// probe points with whether each lies in the hatch.
struct Probe {
    double x, y;
    bool inside;
};
struct HatchCase {
    const char* name;
    std::function<std::vector<AcDbObjectId>(TraceDrawing&, std::function<double(double)>)> draw;
    double hatchX, hatchY;
    std::vector<Probe> probes;
};

void PrintTo(const HatchCase& c, std::ostream* out) {
    *out << c.name;
}

AcDbObjectId addPolygon(TraceDrawing& d, const std::function<double(double)>& at,
                        const std::vector<AcGePoint2d>& corners) {
    std::vector<AcGePoint2d> placed;
    for (const AcGePoint2d& c : corners) placed.emplace_back(at(c.x), at(c.y));
    return d.addPolygon(placed);
}

// The circle's radius scales with the drawing; `at` maps a coordinate, so at(r) - at(0) is r.
double scaled(const std::function<double(double)>& at, double length) {
    return at(length) - at(0);
}

const HatchCase kHatchCases[] = {
    // The square 0..10 less the circle of radius 2 about (5, 5); a ray a ten-millionth of the
    // drawing above the circle's top misses it.
    {"SquareWithIsland",
     [](TraceDrawing& d, std::function<double(double)> at) {
         return std::vector<AcDbObjectId>{addPolygon(d, at, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                                          d.addCircle(at(5), at(5), scaled(at, 2))};
     },
     1,
     1,
     {{1, 5, true},
      {5, 5, false},
      {5, 1, true},
      {11, 5, false},
      {-1, 5, false},
      {1, 7 + 1e-6, true}}},
    // The part of the ellipse (semi-axes 4 and 2) right of x = 2.
    {"EllipseRightOfLine",
     [](TraceDrawing& d, std::function<double(double)> at) {
         const double a = scaled(at, 4);
         const AcDbObjectId ellipse = d.add(new AcDbEllipse(
             AcGePoint3d(at(0), at(0), 0), AcGeVector3d::kZAxis, AcGeVector3d(a, 0, 0), 0.5));
         return std::vector<AcDbObjectId>{ellipse, d.addLine(at(2), at(-3), at(2), at(3))};
     },
     3,
     0,
     // At x = 3 the ellipse reaches up to y = 2 sqrt(7) / 4 = 1.32.
     {{3, 0.5, true}, {1, 0, false}, {3, 1.5, false}, {2.1, -1, true}}},
    // The diamond's right half: the ray from (6, 5) runs through the corner (10, 5), where the
    // boundary passes on from below to above; that corner comes twice, side by side. A ray a
    // ten-millionth of the drawing above it crosses the upper edge alone.
    {"RayThroughACorner",
     [](TraceDrawing& d, std::function<double(double)> at) {
         return std::vector<AcDbObjectId>{addPolygon(d, at, {{5, 0}, {10, 5}, {5, 10}, {0, 5}}),
                                          d.addLine(at(5), at(-1), at(5), at(11))};
     },
     6,
     5,
     {{6, 5, true}, {6, 5 + 1e-6, true}, {4, 5, false}, {9, 2, false}}},
};

struct Placement {
    const char* name;
    double scale, shift;
};

void PrintTo(const Placement& p, std::ostream* out) {
    *out << p.name;
}

const Placement kPlacements[] = {{"AsDrawn", 1, 0}, {"Tiny", 1e-4, 0}, {"HugeFar", 1e7, 1e5}};

using Row = std::tuple<HatchCase, Placement>;

class HatchCrossings : public ::testing::TestWithParam<Row> {};

TEST_P(HatchCrossings, ParityOfARaysCrossingsTellsInside) {
    const HatchCase& c = std::get<0>(GetParam());
    const Placement& place = std::get<1>(GetParam());
    const std::function<double(double)> at = [&](double v) {
        return place.scale * v + place.shift;
    };
    TraceDrawing d;
    const std::vector<AcDbObjectId> set = c.draw(d, at);
    ASSERT_EQ(traceInSet(L".-hatch", set, AcGePoint3d(at(c.hatchX), at(c.hatchY), 0)), RTNORM);
    AcDbHatch* hatch = nullptr;
    ASSERT_EQ(acdbOpenObject(hatch, lastEntity(), AcDb::kForRead), Acad::eOk) << d.transcript();

    // Crossings closer than a billionth of the drawing are one (a corner met by two edges).
    const double merge = 1e-9 * 10 * place.scale;
    for (const Probe& probe : c.probes) {
        SCOPED_TRACE(std::to_string(probe.x) + "," + std::to_string(probe.y));
        const AcGePoint3d from(at(probe.x), at(probe.y), 0);
        AcDbLine ray(from, AcGePoint3d(at(20), from.y, 0));
        AcGePoint3dArray points;
        ASSERT_EQ(hatch->intersectWith(&ray, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
                  Acad::eOk);
        int crossings = 0;
        for (int i = 0; i < points.length(); ++i)
            if (i == 0 || points[i].distanceTo(points[i - 1]) > merge) ++crossings;
        EXPECT_EQ(crossings % 2 == 1, probe.inside) << crossings << " crossings";
    }
    hatch->close();
}

INSTANTIATE_TEST_SUITE_P(Rows, HatchCrossings,
                         ::testing::Combine(::testing::ValuesIn(kHatchCases),
                                            ::testing::ValuesIn(kPlacements)),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
