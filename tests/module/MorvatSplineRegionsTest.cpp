// Morvat through the real ZOR4Morvat.arx on regions bounded by splines, drawn by cadhost scripts
// at sizes from 40 to 4e6 across and far from the origin: the region is rebuilt from PEDIT's
// polylines, and the line must halve the spline region itself. The reference is the exact
// boundary integral of the splines as drawn (Open CASCADE's curves) and of the straight sides.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MorvatTestSupport.h"
#include "geometry/EntityEdges.h"
#include "support/Narrow.h"
#include "support/Reading.h"

namespace {

using namespace moduletest;
using testsupport::Narrow;
using testsupport::Reading;

// Gauss-Legendre on [-1, 1], ten points: exact for polynomials of degree 19.
constexpr double kNodes[10] = {-0.9739065285171717, -0.8650633666889845, -0.6794095682990244,
                               -0.4333953941292472, -0.1488743389816312, 0.1488743389816312,
                               0.4333953941292472,  0.6794095682990244,  0.8650633666889845,
                               0.9739065285171717};
constexpr double kWeights[10] = {0.0666713443086881, 0.1494513491505806, 0.2190863625159820,
                                 0.2692667193099963, 0.2955242247147529, 0.2955242247147529,
                                 0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                                 0.0666713443086881};

// One boundary curve as drawn: its point and derivative at a parameter, and the parameters
// between which it is a polynomial (a spline's knots; a line's ends).
struct Piece {
    std::function<void(double, double&, double&, double&, double&)> at;  // x, y, x', y'
    std::vector<double> breaks;
};

// The area left of X of the region the pieces bound: the integral of min(x - X, 0) dy along
// the boundary, which is the integral of (x - X) dy around the part left of X (the line x = X
// adds nothing to it), that part's area. Each polynomial span is split where x crosses X and
// each part integrated by Gauss-Legendre, exactly but for rounding.
double LeftOfBoundary(const std::vector<Piece>& pieces, double x) {
    auto excess = [&](const Piece& piece, double t) {
        double px, py, dx, dy;
        piece.at(t, px, py, dx, dy);
        return px - x;
    };
    auto integral = [&](const Piece& piece, double t0, double t1) {
        const double half = (t1 - t0) / 2, middle = (t0 + t1) / 2;
        double sum = 0.0;
        for (int i = 0; i < 10; ++i) {
            double px, py, dx, dy;
            piece.at(middle + kNodes[i] * half, px, py, dx, dy);
            sum += kWeights[i] * std::min(px - x, 0.0) * dy;
        }
        return sum * half;
    };
    double area = 0.0;
    constexpr int kParts = 64;  // per span, so that x crosses X at most once in a part
    for (const Piece& piece : pieces) {
        for (size_t s = 0; s + 1 < piece.breaks.size(); ++s) {
            const double a = piece.breaks[s], b = piece.breaks[s + 1];
            for (int k = 0; k < kParts; ++k) {
                double t0 = a + (b - a) * k / kParts, t1 = a + (b - a) * (k + 1) / kParts;
                const double e0 = excess(piece, t0), e1 = excess(piece, t1);
                if ((e0 < 0) == (e1 < 0)) {
                    area += integral(piece, t0, t1);
                    continue;
                }
                double lo = t0, hi = t1;  // x - X changes sign between lo and hi
                for (int i = 0; i < 200 && lo != hi; ++i) {
                    const double mid = (lo + hi) / 2;
                    if (mid == lo || mid == hi) break;
                    ((excess(piece, mid) < 0) == (e0 < 0) ? lo : hi) = mid;
                }
                area += integral(piece, t0, lo) + integral(piece, lo, t1);
            }
        }
    }
    return area;
}

// The pieces of the curves model space holds now: splines by their kernel curves (kept alive
// by the adaptors the pieces hold), lines by their ends.
std::vector<Piece> BoundaryPieces(Session& session) {
    std::vector<Piece> pieces;
    for (const AcDbObjectId& id : session.liveEntities()) {
        if (Reading<AcDbLine> line{id}) {
            const AcGePoint3d p = line->startPoint(), q = line->endPoint();
            pieces.push_back({[p, q](double t, double& x, double& y, double& dx, double& dy) {
                                  x = p.x + (q.x - p.x) * t, y = p.y + (q.y - p.y) * t;
                                  dx = q.x - p.x, dy = q.y - p.y;
                              },
                              {0.0, 1.0}});
            continue;
        }
        Reading<AcDbSpline> spline(id);
        if (!spline) continue;
        const std::vector<TopoDS_Edge> edges = cadhost::entityEdges(*spline, 0.0);
        for (const TopoDS_Edge& edge : edges) {
            auto curve = std::make_shared<BRepAdaptor_Curve>(edge);
            const double sign = edge.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
            Piece piece{[curve, sign](double t, double& x, double& y, double& dx, double& dy) {
                            gp_Pnt p;
                            gp_Vec d;
                            curve->D1(t, p, d);
                            x = p.X(), y = p.Y(), dx = sign * d.X(), dy = sign * d.Y();
                        },
                        {curve->FirstParameter()}};
            if (curve->GetType() == GeomAbs_BSplineCurve) {
                const Handle(Geom_BSplineCurve) bspline = curve->BSpline();
                for (int i = 1; i <= bspline->NbKnots(); ++i)
                    if (bspline->Knot(i) > piece.breaks.back() &&
                        bspline->Knot(i) < curve->LastParameter())
                        piece.breaks.push_back(bspline->Knot(i));
            }
            piece.breaks.push_back(curve->LastParameter());
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// A spline region drawn at a scale and place: the curves in unit form, then REGION.
struct SplineRegionCase {
    const char* name;
    // Draws the curves at scale s moved by (ox, oy); the pick point on the region's edge.
    std::function<std::wstring(double s, double ox, double oy)> curves;
    AcGePoint2d pick;  // in unit form
    double width;      // of the unit form
    double scale;
    double ox, oy;
};

void PrintTo(const SplineRegionCase& c, std::ostream* os) {
    *os << c.name;
}

std::wstring Point(double x, double y) {
    wchar_t text[96];
    std::swprintf(text, 96, L"%.17g,%.17g\n", x, y);
    return text;
}

// A closed fit spline through eight points around a lopsided ring 20 across.
std::wstring Blob(double s, double ox, double oy) {
    const double points[8][2] = {{10, 0},  {7, 8},   {0, 11}, {-8, 6},
                                 {-10, 0}, {-6, -7}, {0, -9}, {8, -5}};
    std::wstring script = L"SPLINE\n";
    for (const auto& p : points) script += Point(p[0] * s + ox, p[1] * s + oy);
    return script + L"C\n\n";
}

// A field 40 x 25 whose lower side is an open spline dipping to 6 below it, off centre.
std::wstring Field(double s, double ox, double oy) {
    auto at = [&](double x, double y) { return Point(x * s + ox, y * s + oy); };
    return L"SPLINE\n" + at(0, 0) + at(12, -6) + at(40, 0) + L"\n\n\nLINE\n" + at(40, 0) +
           at(40, 25) + at(0, 25) + at(0, 0) + L"\n";
}

// Two open splines between the same ends, bulging either way.
std::wstring Lens(double s, double ox, double oy) {
    auto at = [&](double x, double y) { return Point(x * s + ox, y * s + oy); };
    return L"SPLINE\n" + at(0, 0) + at(13, 7) + at(27, 9) + at(40, 0) + L"\n\n\nSPLINE\n" +
           at(40, 0) + at(18, -8) + at(0, 0) + L"\n\n\n";
}

std::string Settings(double eps) {
    char text[96];
    std::snprintf(text, sizeof text, "[Region]\nEPS=%.17g\nMAXLOOP=60\n", eps);
    return text;
}

class MorvatSplineRegionTest : public ::testing::TestWithParam<SplineRegionCase> {};

// No alert; the printed halves agree within EPS; their sum is the picked region's AREA, as
// the rebuilt region keeps the splines' area; and the line halves the spline region itself.
TEST_P(MorvatSplineRegionTest, HalvesTheSplineRegion) {
    const SplineRegionCase& c = GetParam();
    // EPS at 1e-6 for a drawing 40 across, scaled with the area beyond a thousand across,
    // where 1e-6 is below what the doubles of the areas hold.
    const double s = c.scale, size = c.width * s;
    const double eps = 1e-6 * std::max(1.0, size * size / 1e6);
    Session session(std::string("spline-region-") + c.name, Settings(eps).c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(c.curves(s, c.ox, c.oy))) << Narrow(session.transcript());

    const std::vector<Piece> pieces = BoundaryPieces(session);
    // Every shape lies between a width left of ox and two widths right of it.
    const double low = c.ox - c.width * s, high = c.ox + 2 * c.width * s;
    double area = LeftOfBoundary(pieces, high);
    const double orientation = area < 0 ? -1.0 : 1.0;
    area *= orientation;
    auto leftOf = [&](double x) { return orientation * LeftOfBoundary(pieces, x); };
    const double x = Solve([&](double at) { return leftOf(at) - area / 2; }, low, high);

    ASSERT_TRUE(session.run(L"REGION\nALL\n\nZOOM\nE\n")) << Narrow(session.transcript());
    const std::vector<AcDbObjectId> regions = session.liveEntities();
    ASSERT_EQ(regions.size(), 1u) << Narrow(session.transcript());
    double picked = 0.0;
    {
        Reading<AcDbRegion> region(regions[0]);
        ASSERT_TRUE(region);
        ASSERT_EQ(region->getArea(picked), Acad::eOk);
    }
    // The host's area of the region is the boundary integral's.
    ASSERT_NEAR(picked, area, 1e-12 * area);

    session.clearTranscript();
    const std::wstring pick = Point(c.pick.x * s + c.ox, c.pick.y * s + c.oy);
    ASSERT_TRUE(session.run(L"Morvat\n" + pick)) << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    ASSERT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);
    const std::optional<Printed> printed = PrintedResult(transcript);
    ASSERT_TRUE(printed) << Narrow(transcript);

    // Each printed number is rounded to six decimals; doubles of the areas round to 1e-15 of
    // them as they are summed.
    const double printing = 5e-7 + 1e-15 * area;
    EXPECT_NEAR(printed->left, printed->right, eps + 2 * printing);
    // The rebuilt region keeps the area of the splines but for the rounding of its arcs'
    // sums, 1e-13 of the area; the module accepts a trial whose sums miss it by EPS at most.
    EXPECT_NEAR(printed->left + printed->right, picked, eps + 1e-13 * area + 2 * printing)
        << "the rebuilt region does not have the picked one's area";
    // The left half misses half the area by EPS / 2 and the rebuilt region's miss of the
    // spline region's area, at most; the chord at X turns that into a distance. The arcs
    // PEDIT makes cut by the line hold at most their 1e-10 of the size times their length
    // (1e-3 of the size) on either side: 1e-13 of the size squared.
    const double step = 1e-7 * size;
    const double chord =
        std::min(leftOf(x) - leftOf(x - step), leftOf(x + step) - leftOf(x)) / step;
    const double tolerance =
        (eps / 2 + 1e-13 * area + 2e-13 * size * size) / chord + 1e-12 * std::fabs(x) + 5e-7;
    EXPECT_NEAR(printed->x, x, tolerance) << "chord " << chord;
}

const SplineRegionCase kSplineRegions[] = {
    {"Blob", Blob, {10, 0}, 20, 1, 0, 0},
    {"BlobThousandAcross", Blob, {10, 0}, 20, 50, 0, 0},
    {"BlobFourMillionAcross", Blob, {10, 0}, 20, 2e5, 0, 0},
    {"BlobFourMillionAcrossFarOut", Blob, {10, 0}, 20, 2e5, 3e7, -2e7},
    {"BlobHundredthAcross", Blob, {10, 0}, 20, 5e-4, 0, 0},
    {"FieldThousandAcross", Field, {40, 10}, 40, 25, 0, 0},
    {"FieldFourMillionAcross", Field, {40, 10}, 40, 1e5, 0, 0},
    {"LensThousandAcrossFarOut", Lens, {0, 0}, 40, 25, 1e6, 1e6},
    {"LensTenMillionAcross", Lens, {0, 0}, 40, 2.5e5, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Splines, MorvatSplineRegionTest, ::testing::ValuesIn(kSplineRegions),
                         [](const ::testing::TestParamInfo<SplineRegionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
