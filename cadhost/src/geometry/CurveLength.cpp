// Curve lengths by Open CASCADE's adaptive Gauss-Kronrod rule (math_KronrodSingleIntegration),
// which splits the span with the largest error estimate until the whole is within tolerance.
// Each span between the curve's breaks in second derivative (a spline's knots) is integrated
// on its own, so that the integrand is smooth wherever the rule samples it.
#include "geometry/CurveLength.h"

#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <math_Function.hxx>
#include <math_KronrodSingleIntegration.hxx>

namespace cadhost {
namespace {

constexpr double kTolerance = 1e-12;  // relative, asked of the rule
constexpr double kAccepted = 1e-9;    // relative, the least a span must reach
constexpr int kPoints = 15;           // Kronrod points per rule (7 Gauss points inside)
constexpr int kMaxSplits = 2000;

// |C'(t)|, the curve's speed.
class Speed : public math_Function {
public:
    explicit Speed(const BRepAdaptor_Curve& curve) : m_curve(curve) {}
    Standard_Boolean Value(const Standard_Real t, Standard_Real& f) override {
        f = m_curve.DN(t, 1).Magnitude();
        return std::isfinite(f);
    }

private:
    const BRepAdaptor_Curve& m_curve;
};

}  // namespace

bool edgeLength(const TopoDS_Edge& edge, double& length) {
    try {
        const BRepAdaptor_Curve curve(edge);
        const int spans = curve.NbIntervals(GeomAbs_C2);
        TColStd_Array1OfReal breaks(1, spans + 1);
        curve.Intervals(breaks, GeomAbs_C2);
        Speed speed(curve);
        double sum = 0.0;
        for (int i = 1; i <= spans; ++i) {
            const double a = breaks(i), b = breaks(i + 1);
            if (!(b > a)) continue;
            math_KronrodSingleIntegration rule(speed, a, b, kPoints, kTolerance, kMaxSplits);
            if (!rule.IsDone() || !(rule.ErrorReached() <= kAccepted)) return false;
            sum += rule.Value();
        }
        length = sum;
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

}  // namespace cadhost
