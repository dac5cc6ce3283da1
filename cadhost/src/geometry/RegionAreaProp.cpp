// AcDbRegion::getAreaProp: perimeter, area, centroid, second moments and extents of a region
// in a frame given by an origin and two axes; in closed form for regions of lines and arcs.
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
#include "geometry/FlatPieces.h"
#include "geometry/OccConvert.h"
#include "geometry/PieceArea.h"
#include "geometry/PieceMoments.h"
#include "geometry/Shape2d.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"

namespace {

// What the frame's figures are read from: the area, the centroid in world
// coordinates, the central second moments (integral of d d^T for d from the centroid) and
// the box in the frame's coordinates.
struct Props {
    double area = 0.0;
    gp_XYZ centre;
    gp_Mat second;
    double u0 = 0.0, v0 = 0.0, u1 = 0.0, v1 = 0.0;
};

double quadratic(const gp_Mat& m, const gp_XYZ& a, const gp_XYZ& b) {
    return a.Dot(m * b);
}

// By the kernel's integration, for faces with ellipses or splines.
Acad::ErrorStatus kernelProps(const TopoDS_Shape& s, const AcGePoint3d& origin, const gp_XYZ& e1,
                              const gp_XYZ& e2, Props& props) {
    const GProp_GProps surface = cadhost::surfaceProps(s);
    props.area = surface.Mass();
    if (!(props.area > 0.0)) return Acad::eDegenerateGeometry;
    props.centre = surface.CentreOfMass().XYZ();
    // Central second moments: integral of d d^T = trace(I) / 2 - I for the inertia I.
    const gp_Mat inertia = surface.MatrixOfInertia();
    props.second.SetDiagonal(1.0, 1.0, 1.0);
    props.second.Multiply((inertia(1, 1) + inertia(2, 2) + inertia(3, 3)) / 2.0);
    props.second.Subtract(inertia);
    // Extents: the shape seen in the frame's coordinates.
    gp_Trsf toFrame;
    toFrame.SetTransformation(gp_Ax3(cadhost::toPnt(origin), gp_Dir(e1.Crossed(e2)), gp_Dir(e1)));
    BRepBuilderAPI_Transform inFrame(s, toFrame, true);
    if (!inFrame.IsDone()) return Acad::eGeneralModelingFailure;
    Bnd_Box box;
    BRepBndLib::AddOptimal(inFrame.Shape(), box, false, false);
    if (box.IsVoid()) return Acad::eGeneralModelingFailure;
    double z0, z1;
    box.Get(props.u0, props.v0, z0, props.u1, props.v1, z1);
    return Acad::eOk;
}

// In closed form over the loops' pieces, moments taken about the shape's first point.
Acad::ErrorStatus flatProps(const cadhost::ShapePieces& shape, const AcGePoint3d& origin,
                            const gp_XYZ& e1, const gp_XYZ& e2, Props& props) {
    const std::vector<cadhost::FlatPiece>& pieces = shape.pieces;
    if (pieces.empty()) return Acad::eDegenerateGeometry;
    const double ox = pieces.front().x0, oy = pieces.front().y0, z = pieces.front().z;
    cadhost::AreaMoments sum;
    for (const cadhost::ShapePieces::Loop& loop : shape.loops) {
        const cadhost::AreaMoments m = cadhost::piecesMoments(pieces, loop.begin, loop.end, ox, oy);
        // Outer loops add and holes take off, whichever way their pieces run.
        sum.add(m, (m.area > 0.0) == loop.outer ? 1.0 : -1.0);
    }
    if (!(sum.area > 0.0)) return Acad::eDegenerateGeometry;
    props.area = sum.area;
    const double gx = sum.sx / sum.area, gy = sum.sy / sum.area;
    props.centre = gp_XYZ(ox + gx, oy + gy, z);
    const double cxx = sum.sxx - sum.area * gx * gx, cyy = sum.syy - sum.area * gy * gy;
    const double cxy = sum.sxy - sum.area * gx * gy;
    props.second = gp_Mat(cxx, cxy, 0.0, cxy, cyy, 0.0, 0.0, 0.0, 0.0);
    // The frame's coordinates of a point are its offsets from the origin along e1 and e2.
    const gp_XYZ o(origin.x, origin.y, origin.z);
    auto span = [&](const gp_XYZ& e, double& lo, double& hi) {
        cadhost::piecesSpan(pieces, e.X(), e.Y(), lo, hi);
        const double shift = (gp_XYZ(0.0, 0.0, z) - o).Dot(e);
        lo += shift, hi += shift;
    };
    span(e1, props.u0, props.u1);
    span(e2, props.v0, props.v1);
    return Acad::eOk;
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
    if (std::abs(ux.dotProduct(uy)) > cadhost::kPerpendicular) return Acad::eInvalidInput;
    if (isNull()) return Acad::eDegenerateGeometry;
    try {
        const gp_XYZ e1(ux.x, ux.y, ux.z), e2(uy.x, uy.y, uy.z);
        Props p;
        const cadhost::Shape2d::Pieces pieces = cadhost::shapePieces(*m_shape);
        const Acad::ErrorStatus es = pieces->flat ? flatProps(*pieces, origin, e1, e2, p)
                                                  : kernelProps(m_shape->occ(), origin, e1, e2, p);
        if (es != Acad::eOk) return es;
        const double a = p.area;
        const double suu = quadratic(p.second, e1, e1), svv = quadratic(p.second, e2, e2);
        const double suv = quadratic(p.second, e1, e2);
        const gp_XYZ g = p.centre - gp_XYZ(origin.x, origin.y, origin.z);
        const double cu = g.Dot(e1), cv = g.Dot(e2);

        const double phi = 0.5 * std::atan2(2.0 * suv, suu - svv);
        const double c = std::cos(phi), sn = std::sin(phi);
        // The moment about the axis (cos t, sin t) through the centroid.
        auto about = [&](double ct, double st) {
            return suu * st * st - 2.0 * suv * st * ct + svv * ct * ct;
        };

        // The perimeter and area every command reports.
        if (const Acad::ErrorStatus lengthStatus = cadhost::entityLength(*this, perimeter))
            return lengthStatus;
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
        extentsLow = AcGePoint2d(p.u0, p.v0);
        extentsHigh = AcGePoint2d(p.u1, p.v1);
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
}
