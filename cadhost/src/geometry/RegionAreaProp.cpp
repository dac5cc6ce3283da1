// AcDbRegion::getAreaProp: perimeter, area, centroid, second moments and extents of a region
// in a frame given by an origin and two axes.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax3.hxx>
#include <gp_Mat.hxx>

#include "dbentities.h"
#include "geometry/EntityArea.h"
#include "geometry/OccConvert.h"
#include "geometry/Shape2d.h"
#include "geometry/ShapeTools.h"

namespace {

double quadratic(const gp_Mat& m, const gp_XYZ& a, const gp_XYZ& b) {
    return a.Dot(m * b);
}

}  // namespace

// In the frame's coordinates (u along xAxis, v along yAxis, from origin): centroid (u, v);
// momInertia = (integral of v^2, integral of u^2) about the frame's axes; prodInertia the
// integral of u v; principal moments and axes about the centroid (axis 0 at the angle
// phi = atan2(2 Suv, Suu - Svv) / 2 of the central second moments, axis 1 a quarter turn on);
// radii of gyration sqrt(momInertia / area); extents the region's box in the frame.
// eDegenerateGeometry for an empty region, eInvalidInput for axes that are zero or not
// perpendicular.
Acad::ErrorStatus AcDbRegion::getAreaProp(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                          const AcGeVector3d& yAxis, double& perimeter,
                                          double& area, AcGePoint2d& centroid, double momInertia[2],
                                          double& prodInertia, double prinMoments[2],
                                          AcGeVector2d prinAxes[2], double radiiGyration[2],
                                          AcGePoint2d& extentsLow, AcGePoint2d& extentsHigh) const {
    assertReadEnabled();
    if (!(xAxis.length() > 0.0) || !(yAxis.length() > 0.0)) return Acad::eInvalidInput;
    const AcGeVector3d ux = xAxis.normal(), uy = yAxis.normal();
    if (std::abs(ux.dotProduct(uy)) > 1e-9) return Acad::eInvalidInput;
    if (isNull()) return Acad::eDegenerateGeometry;
    try {
        const TopoDS_Shape& s = m_shape->occ();
        const GProp_GProps surface = cadhost::surfaceProps(s);
        const double a = surface.Mass();
        if (!(a > 0.0)) return Acad::eDegenerateGeometry;
        GProp_GProps linear;
        BRepGProp::LinearProperties(s, linear);

        // Central second moments: integral of d d^T = trace(I) / 2 - I for the inertia I.
        const gp_Mat inertia = surface.MatrixOfInertia();
        gp_Mat second;
        second.SetDiagonal(1.0, 1.0, 1.0);
        second.Multiply((inertia(1, 1) + inertia(2, 2) + inertia(3, 3)) / 2.0);
        second.Subtract(inertia);
        const gp_XYZ e1(ux.x, ux.y, ux.z), e2(uy.x, uy.y, uy.z);
        const double suu = quadratic(second, e1, e1), svv = quadratic(second, e2, e2);
        const double suv = quadratic(second, e1, e2);
        const gp_XYZ g = surface.CentreOfMass().XYZ() - gp_XYZ(origin.x, origin.y, origin.z);
        const double cu = g.Dot(e1), cv = g.Dot(e2);

        const double phi = 0.5 * std::atan2(2.0 * suv, suu - svv);
        const double c = std::cos(phi), sn = std::sin(phi);
        // The moment about the axis (cos t, sin t) through the centroid.
        auto about = [&](double ct, double st) {
            return suu * st * st - 2.0 * suv * st * ct + svv * ct * ct;
        };

        // Extents: the shape seen in the frame's coordinates.
        gp_Trsf toFrame;
        const gp_XYZ n = e1.Crossed(e2);
        toFrame.SetTransformation(gp_Ax3(cadhost::toPnt(origin), gp_Dir(n), gp_Dir(e1)));
        BRepBuilderAPI_Transform inFrame(s, toFrame, true);
        if (!inFrame.IsDone()) return Acad::eGeneralModelingFailure;
        Bnd_Box box;
        BRepBndLib::AddOptimal(inFrame.Shape(), box, false, false);
        if (box.IsVoid()) return Acad::eGeneralModelingFailure;
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);

        perimeter = linear.Mass();
        // The area every command reports; the moments above are the kernel's integrals.
        if (cadhost::entityArea(*this, area) != Acad::eOk) area = a;
        centroid = AcGePoint2d(cu, cv);
        momInertia[0] = svv + a * cv * cv;
        momInertia[1] = suu + a * cu * cu;
        prodInertia = suv + a * cu * cv;
        prinMoments[0] = about(c, sn);
        prinMoments[1] = about(-sn, c);
        prinAxes[0] = AcGeVector2d(c, sn);
        prinAxes[1] = AcGeVector2d(-sn, c);
        radiiGyration[0] = std::sqrt(momInertia[0] / a);
        radiiGyration[1] = std::sqrt(momInertia[1] / a);
        extentsLow = AcGePoint2d(x0, y0);
        extentsHigh = AcGePoint2d(x1, y1);
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
}
