// The shapes of the Morvat tests and the readers of what a run printed and drew.
#include "MorvatTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <stdexcept>

#include "support/Pi.h"

namespace moduletest {

namespace {

using testsupport::kPi;

AcDbEntity* Line(double x1, double y1, double x2, double y2) {
    return new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
}

// Right half of an ellipse with semi-axes a (X) and b (Y), closed by the line x = 0: the area
// left of X is b (X sqrt(1 - X^2/a^2) + a asin(X/a)); the half of pi a b / 2 is solved for
// X by bisection on that closed form.
double HalfEllipseDividingX(double a, double b) {
    auto left = [&](double x) {
        return b * (x * std::sqrt(1.0 - x * x / (a * a)) + a * std::asin(x / a));
    };
    const double target = kPi * a * b / 4.0;
    double lo = 0.0, hi = a;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (left(mid) < target ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace

std::vector<Shape> Shapes() {
    return {
        // The first trial is the middle of the extents and already halves it exactly.
        {"Rectangle",
         [](Session& s) {
             return s.addPolygonRegion({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
         },
         L"0,2.5", 5.0, 25.0, 1e-9},
        // Right of X lies (10 - X)^2 / 2 = 25: X = 10 - sqrt(50). The search stops within EPS
        // 1e-6 of equal halves; the height there is 7, so X is within 1e-7.
        {"RightTriangle",
         [](Session& s) {
             return s.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
         },
         L"5,0", 10.0 - std::sqrt(50.0), 25.0, 1e-6},
        // Symmetric about x = 3: the first trial; arcs are traced exactly.
        {"Circle",
         [](Session& s) {
             return s.addRegion({new AcDbCircle(AcGePoint3d(3, 4, 0), AcGeVector3d(0, 0, 1), 5.0)});
         },
         L"8,4", 3.0, 25.0 * kPi / 2.0, 1e-8},
        // A 10 x 2 bar and a 2 x 8 post: area 36, and 10 X = 18 left of X = 1.8.
        {"LShape",
         [](Session& s) {
             return s.addPolygonRegion({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
         },
         L"5,0", 1.8, 18.0, 1e-6},
        // Square 10 x 10 less a circle of radius 2 at (7, 5), right of X: 10 X = 50 - 2 pi.
        {"SquareWithHole",
         [](Session& s) {
             const AcDbObjectId outer = s.addPolygonRegion({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
             s.subtract(
                 outer,
                 s.addRegion({new AcDbCircle(AcGePoint3d(7, 5, 0), AcGeVector3d(0, 0, 1), 2.0)}));
             return outer;
         },
         L"0,5", 5.0 - kPi / 5.0, 50.0 - 2.0 * kPi, 1e-6},
        // A whole ellipse with semi-axes 4 and 2 (hatch tracing), symmetric about x = 2: the
        // first trial halves its area 8 pi.
        {"Ellipse",
         [](Session& s) {
             return s.addRegion({new AcDbEllipse(AcGePoint3d(2, 1, 0), AcGeVector3d(0, 0, 1),
                                                 AcGeVector3d(4, 0, 0), 0.5)});
         },
         L"6,1", 2.0, 4.0 * kPi, 1e-6},
        // The right half of an ellipse with semi-axes 4 and 2, closed by x = 0 (hatch tracing;
        // exact elliptical edges, the kernel's integration good to 1e-6 here).
        {"HalfEllipse",
         [](Session& s) {
             return s.addRegion({new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                                                 AcGeVector3d(4, 0, 0), 0.5, -kPi / 2, kPi / 2),
                                 Line(0, 2, 0, -2)});
         },
         L"0,1", HalfEllipseDividingX(4.0, 2.0), kPi * 4.0 * 2.0 / 4.0, 1e-6},
        // A symmetric arch: an interpolating spline over a base line. What is measured is the
        // region rebuilt from the host's polyline fit of the spline, so X and the halves are
        // only as good as that fit: 1e-3 of a 10-wide, 4-high arch.
        {"SplineArch",
         [](Session& s) {
             AcGePoint3dArray fit;
             fit.append(AcGePoint3d(0, 0, 0));
             fit.append(AcGePoint3d(2.5, 3, 0));
             fit.append(AcGePoint3d(5, 4, 0));
             fit.append(AcGePoint3d(7.5, 3, 0));
             fit.append(AcGePoint3d(10, 0, 0));
             return s.addRegion({new AcDbSpline(fit), Line(10, 0, 0, 0)});
         },
         L"5,0", 5.0, -1.0, 1e-3},
        // Open to the right: arms 3 wide, opening 4. Area 72; for X > 3 the left part is
        // 30 + 6 (X - 3) = 36 at X = 4; the scan line cuts both arms there.
        {"Horseshoe",
         [](Session& s) {
             return s.addPolygonRegion(
                 {{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 7}, {10, 7}, {10, 10}, {0, 10}});
         },
         L"0,5", 4.0, 36.0, 1e-6},
    };
}

const Shape& ShapeNamed(const std::string& name) {
    static const std::vector<Shape> shapes = Shapes();
    for (const Shape& shape : shapes)
        if (name == shape.name) return shape;
    throw std::invalid_argument("no shape " + name);
}

std::optional<Printed> PrintedResult(const std::wstring& transcript) {
    const std::wstring labels[] = {L"Left area = ", L"Right area = ", L"X axis of divide-line = "};
    double values[3];
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t at = transcript.find(labels[i], from);
        if (at == std::wstring::npos) return std::nullopt;
        from = at + labels[i].size();
        values[i] = std::wcstod(transcript.c_str() + from, nullptr);
    }
    return Printed{values[0], values[1], values[2]};
}

std::vector<Xline> Xlines(Session& session) {
    std::vector<Xline> lines;
    for (const AcDbObjectId& id : session.liveEntities()) {
        AcDbXline* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        lines.push_back({line->basePoint(), line->unitDir(), line->layer()});
        line->close();
    }
    return lines;
}

int EverHeld(Session& session, const wchar_t* className) {
    int count = 0;
    for (const AcDbObjectId& id : session.allEntities()) {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) continue;
        if (std::wstring(object->isA()->name()) == className) ++count;
        object->close();
    }
    return count;
}

std::wstring MorvatScript(const wchar_t* pick) {
    return std::wstring(L"ZOOM\nE\nMorvat\n") + pick + L"\n";
}

int ScanLines(Session& session, double top) {
    int count = 0;
    for (const AcDbObjectId& id : session.allEntities()) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead, true) != Acad::eOk) continue;
        if (std::max(line->startPoint().y, line->endPoint().y) > top) ++count;
        line->close();
    }
    return count;
}

double Solve(const std::function<double(double)>& f, double lo, double hi) {
    for (int i = 0; i < 200; ++i) {
        const double middle = (lo + hi) / 2;
        if (middle == lo || middle == hi) break;
        (f(middle) < 0 ? lo : hi) = middle;
    }
    return (lo + hi) / 2;
}

}  // namespace moduletest
